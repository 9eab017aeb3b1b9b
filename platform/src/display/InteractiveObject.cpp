#include "rt/display/InteractiveObject.hpp"

#include "rt/display/DisplayChanges.hpp"
#include "rt/display/Stage.hpp"

namespace rt {

namespace {
std::uint64_t g_pointerFlagChanges = 0;
}  // namespace

std::uint64_t pointerFlagChangeCount() { return g_pointerFlagChanges; }
void notePointerFlagChange(const DisplayObject& changed) {
  const DisplayObject* at = &changed;
  // A cycle of button states made after the fact must not hang.
  for (int hops = 0; hops < 4096; ++hops) {
    const DisplayObject* up = drawnParent(*at);
    if (!up) break;
    at = up;
  }
  if (dynamic_cast<const Stage*>(at)) ++g_pointerFlagChanges;
}

}  // namespace rt
