/*
 * Registers the in-day symbols as rt::ScriptedClip factories, each built over a small table of
 * frame actions. Symbols that behave alike share one table, so an edit to kRestRows or kBubbleRows
 * changes a whole group at once. Rows that jump by label depend on the label list passed when the
 * symbol is registered.
 */
#include "timelines/crisporahd_interface_fla_fla/InDayTimelines.hpp"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

using rt::frames::ScriptRow;

constexpr std::array<ScriptRow, 1> kRestRows = {{{1, {}, rt::frames::Stop()}}};
// Frame 1 has no row, so nothing here holds a bubble at its start; the only stop is at the end of
// the pop.
constexpr std::array<ScriptRow, 1> kBubbleRows = {{{8, {}, rt::frames::Stop()}}};
// One run from "show" and back to rest.
constexpr std::array<ScriptRow, 2> kMatchstarRows = {{
    {1, {}, rt::frames::Stop()},
    {33, {}, rt::frames::JumpStop(1)},
}};
// The screens move on when their scene stands on its last frame.
constexpr std::array<ScriptRow, 1> kStartDayRows = {{{144, {}, rt::frames::Stop()}}};
constexpr std::array<ScriptRow, 1> kFinishDayRows = {{{100, {}, rt::frames::Stop()}}};
// Frame 41 returns to the label "loopit" instead of stopping, so this string must match the one
// registered with OPEN_SIGN_SYMBOL below.
constexpr std::array<ScriptRow, 1> kOpenSignRows = {{{41, {}, rt::frames::LoopTo("loopit")}}};
// The pick is made by frame 1's script, and the clip then stays on the frame it landed on.
constexpr std::array<ScriptRow, 1> kComicsRows = {{{1, {}, rt::frames::RandomJumpStop()}}};

template <std::size_t N>
void addScripted(assets::SymbolClassRegistry& registry, const char* symbol, const std::array<ScriptRow, N>& rows,
                 std::vector<std::string> labels = {}) {
  registry.add(
      symbol, [&rows] { return rt::make<rt::ScriptedClip>(std::span(rows)); }, std::move(labels));
}

}  // namespace

void registerInDayTimelineClasses(assets::SymbolClassRegistry& registry) {
  for (const char* bubble : TRAINING_BUBBLE_SYMBOLS) addScripted(registry, bubble, kBubbleRows);
  addScripted(registry, LOBBY_TIPS_SYMBOL, kRestRows);
  // No row above uses "show"; it marks where a run starts, and frame 33 ends that run.
  addScripted(registry, MATCHSTAR_SYMBOL, kMatchstarRows, {"show"});
  addScripted(registry, START_DAY_SYMBOL, kStartDayRows);
  addScripted(registry, FINISH_DAY_SYMBOL, kFinishDayRows);
  for (const char* hint : {SAUCE_HINT_SYMBOL, NUMBER_HINT_SYMBOL, MEAT_HINT_SYMBOL}) addScripted(registry, hint, kRestRows);
  addScripted(registry, OPEN_SIGN_SYMBOL, kOpenSignRows, {"loopit"});
  addScripted(registry, COMICS_SYMBOL, kComicsRows);
  for (const char* still : RESTING_SYMBOLS) addScripted(registry, still, kRestRows);
}

}  // namespace crisporahd_interface_fla_fla
