#pragma once
// The pre-roll, menu and panel art whose timelines only stop: the sponsor and
// studio logos and the loading clip hold their last frames for the screens that
// wait on them; the menu library's sponsor logos and big button, the leaving
// box and the promotion pictures rest on frame 1; the promotion panel rests
// closed on frame 1 and holds open on 7; the photo's flash and fade hold on
// their ends; the screens' faders end each of their runs ("fadein", "fadeout",
// "quickfadeout") on a stop, the fade-outs on the last frame.
#include <span>

namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

inline constexpr const char* SPONSOR_LOGO_SYMBOL = "sponsorLogoMC";
inline constexpr const char* STUDIO_LOGO_SYMBOL = "marrowbyLogoMC";
inline constexpr const char* LOADING_SYMBOL = "loadingMC";
inline constexpr const char* CLICKAWAY_SYMBOL = "crisporahd_interface_fla_fla::clickawayMC_510";
inline constexpr const char* CLICKAWAY_INSIDE_SYMBOL = "crisporahd_interface_fla_fla::clickaway_inside_511";
inline constexpr const char* PHOTO_FLASHER_SYMBOL = "crisporahd_interface_fla_fla::poloroid_flasher_83";
inline constexpr const char* PHOTO_FADER_SYMBOL = "crisporahd_interface_fla_fla::poloroid_fader_78";
inline constexpr const char* FADER_SYMBOL = "crisporahd_interface_fla_fla::animated_fader_84";
inline constexpr const char* FADER_ALT_SYMBOL = "crisporahd_interface_fla_fla::animated_fader_281";

struct PrerollStops {
  const char* symbol;  // the library symbol the class is registered under
  int stops[2];        // the frames it stops on, from 1; 0 for none
};

// The classes, in the order they are registered.
std::span<const PrerollStops> prerollStops();
void registerPrerollTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
