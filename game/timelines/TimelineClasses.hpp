#pragma once
// Every symbol class of the art timelines, registered by symbol name. Called once
// at start-up, and by assetcheck and symbolview; each group of timelines adds its
// own register function here.
namespace assets {
class SymbolClassRegistry;
}

void registerTimelineClasses(assets::SymbolClassRegistry& registry);
