/*
 * Turns a table of symbols and stop frames into scripted clips. kRows is derived from kStops,
 * index for index, and registration pairs each symbol with a view of its own rows, so a new clip
 * needs only a new line in kStops.
 */
#include "timelines/crisporahd_interface_fla_fla/PrerollTimelines.hpp"

#include <array>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

constexpr std::array<PrerollStops, 13> kStops = {{
    {SPONSOR_LOGO_SYMBOL, {156, 0}},
    {STUDIO_LOGO_SYMBOL, {178, 0}},
    {LOADING_SYMBOL, {28, 65}},
    {"sponsor_logo_large", {1, 0}},
    {"sponsor_logo_small", {1, 0}},
    {"api_getthisgame_bigbutton", {1, 0}},
    {CLICKAWAY_SYMBOL, {1, 7}},
    {CLICKAWAY_INSIDE_SYMBOL, {1, 0}},
    {PHOTO_FLASHER_SYMBOL, {7, 0}},
    {PHOTO_FADER_SYMBOL, {30, 0}},
    {FADER_SYMBOL, {7, 25}},
    {FADER_ALT_SYMBOL, {7, 25}},
    {"leaving_boxMC", {1, 0}},
}};

// Two script rows per class (the second unused for one stop), kept for the life of the program.
const std::array<std::array<rt::frames::ScriptRow, 2>, kStops.size()> kRows = [] {
  std::array<std::array<rt::frames::ScriptRow, 2>, kStops.size()> rows{};
  for (std::size_t i = 0; i < kStops.size(); ++i)
    for (std::size_t k = 0; k < 2; ++k) {
      // A 0 in the table still fills a row here, for frame 0, which registration has to leave out.
      rows[i][k].frame = kStops[i].stops[k];
      rows[i][k].action = rt::frames::Stop();
    }
  return rows;
}();

}  // namespace

std::span<const PrerollStops> prerollStops() { return kStops; }

void registerPrerollTimelineClasses(assets::SymbolClassRegistry& registry) {
  for (std::size_t i = 0; i < kStops.size(); ++i) {
    // The second entry alone decides the count, so a lone stop must stand first: {28, 65} gives 2
    // rows, {156, 0} gives 1.
    const std::size_t count = kStops[i].stops[1] > 0 ? 2 : 1;
    const rt::frames::ScriptRow* rows = kRows[i].data();
    registry.add(kStops[i].symbol, [rows, count] { return rt::make<rt::ScriptedClip>(std::span(rows, count)); });
  }
}

}  // namespace crisporahd_interface_fla_fla
