/*
 * Ties the HUD and training symbols to tables of frame scripts. Each row pairs a frame number with
 * an action, and each symbol is registered with a factory that makes an rt::ScriptedClip over its
 * table, so behaviour is changed by editing rows rather than by writing a clip class. The frame
 * numbers must stay in step with the art's own timelines.
 */
#include "timelines/crisporahd_interface_fla_fla/HudTimelines.hpp"

#include <array>
#include <memory>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

using rt::frames::ScriptRow;

// Frame 20 demonstrates dragging the ticket: from 100 pixels inside the visible
// right edge, at height 140, to the plate at (50, 222).
constexpr std::array<rt::frames::ChildProp, 6> kDraggerProps = {{
    {"startX", 100},
    {"startY", 140},
    {"startOffsetStyle", 0, "right"},
    {"endX", 50},
    {"endY", 222},
    {"endOffsetStyle", 0, "none"},
}};

constexpr std::array<ScriptRow, 2> kTrainingRows = {{
    {1, {}, rt::frames::Stop()},
    {20, {}, rt::frames::ChildProps("dragger", kDraggerProps)},
}};

// Each stop ends one run and is where the next one starts. The first three runs are equally long
// (1 to 92, 92 to 183 and 183 to 274 are 91 steps each), while the last takes only 3.
constexpr std::array<ScriptRow, 5> kWarningRows = {{
    {1, {}, rt::frames::Stop()},
    {92, {}, rt::frames::Stop()},
    {183, {}, rt::frames::Stop()},
    {274, {}, rt::frames::Stop()},
    {277, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 1> kMouseRows = {{{1, {}, rt::frames::Stop()}}};

constexpr std::array<ScriptRow, 2> kGlowRows = {{
    {1, {}, rt::frames::Stop()},
    {35, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 2> kArrowRows = {{
    {1, {}, rt::frames::Stop()},
    {57, {}, rt::frames::Stop()},
}};

// Empty: the alert repeats its animation until the HUD or the counter stops it.
constexpr std::array<ScriptRow, 1> kDoorchimeRows = {{{1, {}, rt::frames::Empty()}}};

// Unlike the glow and the arrow, which stay on their last frame, this run ends by going back to
// frame 1, so the next one can start from rest.
constexpr std::array<ScriptRow, 2> kPhotoPopupRows = {{
    {1, {}, rt::frames::Stop()},
    {91, {}, rt::frames::JumpStop(1)},
}};

template <std::size_t N>
void addScripted(assets::SymbolClassRegistry& registry, const char* symbol, const std::array<ScriptRow, N>& rows) {
  // The lambda refers to the caller's array instead of copying it, so rows must have static
  // storage, as the constexpr tables above do; a local array would dangle once the factory ran
  // later.
  registry.add(symbol, [&rows] { return rt::make<rt::ScriptedClip>(std::span(rows)); });
}

}  // namespace

void registerHudTimelineClasses(assets::SymbolClassRegistry& registry) {
  addScripted(registry, TRAINING_SYMBOL, kTrainingRows);
  addScripted(registry, TRAINING_WARNING_SYMBOL, kWarningRows);
  addScripted(registry, TRAINING_MOUSE_SYMBOL, kMouseRows);
  addScripted(registry, TRAINING_GLOW_SYMBOL, kGlowRows);
  addScripted(registry, TRAINING_ARROW_SYMBOL, kArrowRows);
  addScripted(registry, DOORCHIME_SYMBOL, kDoorchimeRows);
  addScripted(registry, PHOTOPOPUP_SYMBOL, kPhotoPopupRows);
}

}  // namespace crisporahd_interface_fla_fla
