#pragma once
// In-day art whose timelines carry scripts, beside the HUD's: the hint bubbles
// that pop up and hold, the lobby editor's tips pages and theme-match star, the
// start-of-day and closing scenes that hold their last frame (their screens wait
// for it), the outside scenes' order hints and open sign, the comic that shows a
// random picture, and small pieces of art that rest on their first frame.
namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

inline constexpr const char* START_DAY_SYMBOL = "startDayMC";
inline constexpr const char* FINISH_DAY_SYMBOL = "finishDayMC";
inline constexpr const char* MATCHSTAR_SYMBOL = "crisporahd_interface_fla_fla::decorate_matchstar_274";
inline constexpr const char* LOBBY_TIPS_SYMBOL = "crisporahd_interface_fla_fla::lobbyeditor_trainingoverlay_317";
inline constexpr const char* OPEN_SIGN_SYMBOL = "crisporahd_interface_fla_fla::crisporahd_outside_open_491";
inline constexpr const char* COMICS_SYMBOL = "crisporahd_interface_fla_fla::customer_comics_136";
inline constexpr const char* SAUCE_HINT_SYMBOL = "crisporahd_interface_fla_fla::crisporahd_outside_saucehint_480";
inline constexpr const char* NUMBER_HINT_SYMBOL = "crisporahd_interface_fla_fla::crisporahd_outside_numberhint_481";
inline constexpr const char* MEAT_HINT_SYMBOL = "crisporahd_interface_fla_fla::crisporahd_outside_meathint_482";
// The hint bubbles pop up over frames 1 to 8 and hold there.
inline constexpr const char* TRAINING_BUBBLE_SYMBOLS[] = {
    "crisporahd_interface_fla_fla::training_bg_bubbleMC_round_556",
    "crisporahd_interface_fla_fla::training_bg_bubbleMC_huge_318",
    "crisporahd_interface_fla_fla::training_bg_bubbleMC_wide_395",
    "crisporahd_interface_fla_fla::training_bg_bubbleMC_round_warning_555"};
// Art inside other symbols that only rests on frame 1.
inline constexpr const char* RESTING_SYMBOLS[] = {
    "crisporahd_interface_fla_fla::keyboard_overlay_177",         "crisporahd_interface_fla_fla::mouse_icon_559",
    "crisporahd_interface_fla_fla::tipjar_contents_601",          "crisporahd_interface_fla_fla::furniture_badges_7",
    "crisporahd_interface_fla_fla::customer_menu_starclip_376",   "crisporahd_interface_fla_fla::customer_closercritic_label_332",
    "crisporahd_interface_fla_fla::customermodel_hand_129",       "crisporahd_interface_fla_fla::customermodel_hand2_121",
    "crisporahd_interface_fla_fla::customermodel_foot_122",       "crisporahd_interface_fla_fla::customermodel_handextras_134",
    "crisporahd_interface_fla_fla::customer_bleacheraccessory_130"};

void registerInDayTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
