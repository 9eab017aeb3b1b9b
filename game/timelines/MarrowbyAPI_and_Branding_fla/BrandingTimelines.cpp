/*
 * Ties each branding symbol to a clip that stops on one given frame. A fixed table names symbol
 * and frame, a second table built from it at start-up holds the matching stop scripts, and
 * registration adds one factory per entry that makes a clip with its script.
 */
#include "timelines/MarrowbyAPI_and_Branding_fla/BrandingTimelines.hpp"

#include <array>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace MarrowbyAPI_and_Branding_fla {

namespace {

constexpr std::array<BrandingStop, 10> kStops = {{
    {"MarrowbyAPI_and_Branding_fla::api_promopanel_gamepanel1_11", 1},
    {"MarrowbyAPI_and_Branding_fla::api_promopanel_gamepanel2_12", 1},
    {"MarrowbyAPI_and_Branding_fla::api_promopanel_gamepanel3_13", 1},
    {"MarrowbyAPI_and_Branding_fla::api_promopanel_gamepanel4_8", 1},
    {"MarrowbyAPI_and_Branding_fla::api_promopanel_gamepanel5_10", 1},
    {"MarrowbyAPI_and_Branding_fla::arcadeintro_tullomodel_96", 21},
    {"MarrowbyAPI_and_Branding_fla::progress_fade_85", 14},
    {"MarrowbyAPI_and_Branding_fla::preroll_large_button_anim_79", 9},
    {"MarrowbyAPI_and_Branding_fla::arcadeintro_animation_91", 142},
    {"MarrowbyAPI_and_Branding_fla::marrowby_logo_animation_72", 172},
}};

// One script row per class, kept for the life of the program.
const std::array<rt::frames::ScriptRow, kStops.size()> kRows = [] {
  std::array<rt::frames::ScriptRow, kStops.size()> rows{};
  // Rows share their index with kStops; registration relies on this to pair a symbol with its
  // script.
  for (std::size_t i = 0; i < kStops.size(); ++i) {
    rows[i].frame = kStops[i].frame;
    rows[i].action = rt::frames::Stop();
  }
  return rows;
}();

}  // namespace

std::span<const BrandingStop> brandingStops() { return kStops; }

void registerBrandingTimelineClasses(assets::SymbolClassRegistry& registry) {
  for (std::size_t i = 0; i < kStops.size(); ++i) {
    // The factory runs after this loop has ended, so it captures a pointer to the lasting row by
    // value, and each clip gets a span of exactly that one row.
    const rt::frames::ScriptRow* row = &kRows[i];
    registry.add(kStops[i].symbol, [row] { return rt::make<rt::ScriptedClip>(std::span(row, 1)); });
  }
}

}  // namespace MarrowbyAPI_and_Branding_fla
