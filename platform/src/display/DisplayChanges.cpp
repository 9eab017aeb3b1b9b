#include "rt/display/DisplayChanges.hpp"

namespace rt {

namespace {
std::uint64_t g_displayChanges = 0;
}  // namespace

std::uint64_t displayChangeCount() { return g_displayChanges; }
void noteDisplayChange() { ++g_displayChanges; }

}  // namespace rt
