#pragma once
// The branding art's timelines that carry a script: each stops on one frame.
#include <span>

namespace assets {
class SymbolClassRegistry;
}

namespace MarrowbyAPI_and_Branding_fla {

struct BrandingStop {
  const char* symbol;  // the library symbol the class is registered under
  int frame;           // the frame it stops on, from 1
};

// The ten classes, in the order they are registered.
std::span<const BrandingStop> brandingStops();
void registerBrandingTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace MarrowbyAPI_and_Branding_fla
