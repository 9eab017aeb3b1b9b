#include "rt/display/InteractiveObject.hpp"

namespace rt {

namespace {
std::uint64_t g_pointerFlagChanges = 0;
}  // namespace

std::uint64_t pointerFlagChangeCount() { return g_pointerFlagChanges; }
void notePointerFlagChange() { ++g_pointerFlagChanges; }

}  // namespace rt
