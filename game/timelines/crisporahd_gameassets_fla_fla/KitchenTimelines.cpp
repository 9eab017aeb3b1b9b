#include "timelines/crisporahd_gameassets_fla_fla/KitchenTimelines.hpp"

#include <memory>
#include <span>
#include <vector>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_gameassets_fla_fla {

namespace {

using rt::frames::ScriptRow;

// Shelf pose, lid open for the dial, and the last frame of the pour.
constexpr std::array<ScriptRow, 3> kFryBinRows = {{
    {1, {}, rt::frames::Stop()},
    {11, {}, rt::frames::Stop()},
    {55, {}, rt::frames::Stop()},
}};

// A pose the code sets, or frame 1 after a pour that ran past the end.
constexpr std::array<ScriptRow, 1> kRestRows = {{{1, {}, rt::frames::Stop()}}};

constexpr std::array<ScriptRow, 3> kOilRows = {{
    {1, {}, rt::frames::Stop()},
    {43, {}, rt::frames::LoopTo("loop")},
    {51, {}, rt::frames::JumpStop("static")},
}};

constexpr std::array<ScriptRow, 2> kNumPulserRows = {{
    {1, {}, rt::frames::Stop()},
    {35, {}, rt::frames::JumpStop(1)},
}};

constexpr std::array<ScriptRow, 2> kSpinPulserRows = {{
    {1, {}, rt::frames::Stop()},
    {11, {}, rt::frames::JumpStop(1)},
}};

// No stop of its own on frame 1: the sauce station stops it there.
constexpr std::array<ScriptRow, 1> kMessageRows = {{{60, {}, rt::frames::Stop()}}};

// Open at rest, closed at rest, and the end of "open" back to the first frame.
constexpr std::array<ScriptRow, 3> kSideBinRows = {{
    {1, {}, rt::frames::Stop()},
    {5, {}, rt::frames::Stop()},
    {8, {}, rt::frames::JumpStop(1)},
}};

constexpr std::array<ScriptRow, 3> kDipBinRows = {{
    {1, {}, rt::frames::Stop()},
    {5, {}, rt::frames::Stop()},
    {7, {}, rt::frames::JumpStop(1)},
}};

constexpr std::array<ScriptRow, 2> kLettuceRows = {{
    {1, {}, rt::frames::Stop()},
    {6, {}, rt::frames::Stop()},
}};

template <std::size_t N>
void addScripted(assets::SymbolClassRegistry& registry, const std::string& symbol,
                 const std::array<ScriptRow, N>& rows, std::vector<std::string> labels = {}) {
  registry.add(
      symbol, [&rows] { return rt::make<rt::ScriptedClip>(std::span(rows)); }, std::move(labels));
}

}  // namespace

void registerKitchenTimelineClasses(assets::SymbolClassRegistry& registry) {
  for (const auto& bin : FRY_BIN_SYMBOLS) addScripted(registry, bin.symbol, kFryBinRows);
  addScripted(registry, FRY_BASKET_ORIGINAL_SYMBOL, kRestRows);
  addScripted(registry, FRY_BASKET_NEW_SYMBOL, kRestRows);
  addScripted(registry, FRY_OIL_SYMBOL, kOilRows, {"loop", "static"});
  addScripted(registry, FRYMETER_BG_SYMBOL, kRestRows);
  addScripted(registry, FRYMETER_GREENBAR_SYMBOL, kRestRows);
  for (const char* sauce : SAUCE_TAGS) addScripted(registry, std::string("sauce_") + sauce, kRestRows);
  addScripted(registry, SAUCE_NUM_PULSER_SYMBOL, kNumPulserRows);
  addScripted(registry, SPIN_BTN_PULSER_SYMBOL, kSpinPulserRows);
  addScripted(registry, SAUCE_MESSAGE_SYMBOL, kMessageRows);
  for (const auto& bin : SIDE_BIN_SYMBOLS) addScripted(registry, bin.symbol, kSideBinRows);
  for (const char* dip : DIP_TAGS) addScripted(registry, std::string("build_side_") + dip, kDipBinRows);
  addScripted(registry, LETTUCE_SYMBOL, kLettuceRows);
}

}  // namespace crisporahd_gameassets_fla_fla
