#pragma once
// The serving scenes' animated art (assets/data/serving.json): the star panel's
// pieces, the score bubbles, the tips, the jar, the burst and the meter's balls
// rest on their first frame and hold the last frame of each run the screen
// starts.
namespace assets {
class SymbolClassRegistry;
}

void registerServingTimelineClasses(assets::SymbolClassRegistry& registry);
