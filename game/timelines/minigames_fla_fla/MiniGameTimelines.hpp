#pragma once
// The mini-game art's timelines that carry scripts: the mini-game screen rests
// at the ends of its segments (waiting for a choice, while a game runs, at the
// end) and falls back into its fade-out; the host loops its standing pose; the
// HUD, logo, stars, boxes, check marks and drop icons hold the frame last set;
// bumpers, the slider ball's bumps and the bursts return to rest or stop on
// their last frame.
namespace assets {
class SymbolClassRegistry;
}

namespace minigames_fla_fla {

inline constexpr const char* SCREEN_SYMBOL = "miniGameScreenMC";
inline constexpr const char* HOST_SYMBOL = "minigame_dirirar";
inline constexpr const char* HUD_SYMBOL = "crisporahd_interface_fla_fla::minigame_hud_389";
inline constexpr const char* LOGO_SYMBOL = "crisporahd_interface_fla_fla::minigame_logoholder_385";
inline constexpr const char* STAR_SYMBOL = "crisporahd_interface_fla_fla::minigame_prize_star_392";
inline constexpr const char* BIG_STAR_SYMBOL = "crisporahd_interface_fla_fla::minigame_prize_starbig_393";
inline constexpr const char* PACHINKO_RELOAD_SYMBOL = "minigames_fla_fla::minigame_pachinko_ballreload_103";
inline constexpr const char* PACHINKO_FIREWORKS_SYMBOL = "minigames_fla_fla::minigame_pachinko_fireworks_101";
inline constexpr const char* SLIDER_BALL_SYMBOL = "minigames_fla_fla::minigame_slider_ball_127";
inline constexpr const char* SLIDER_INSIDE_SYMBOL = "minigames_fla_fla::minigame_slider_ball_arrow_inside_129";
inline constexpr const char* SLIDER_BOX_SYMBOL = "minigames_fla_fla::minigame_slider_box_124";
inline constexpr const char* SLIDER_SMASH_SYMBOL = "minigames_fla_fla::minigame_slider_breakbox_137";
inline constexpr const char* SLIDER_GOAL_SYMBOL = "minigames_fla_fla::minigame_slider_goal_125";
inline constexpr const char* HOTSHOT_SYMBOL = "minigameHotshotMC";
inline constexpr const char* HOTSHOT_PINTO_SYMBOL = "minigame_hotshot_pinto";
inline constexpr const char* HOTSHOT_JET_SYMBOL = "minigames_fla_fla::minigame_hotshot_jet_86";
inline constexpr const char* HOTSHOT_PARTICLES_SYMBOL = "minigames_fla_fla::minigame_hotshot_particleeffect_76";
inline constexpr const char* HOTSHOT_GUN4_SYMBOL = "minigames_fla_fla::minigame_hotshot_gun4_80";
inline constexpr const char* HOTSHOT_GUN5_SYMBOL = "minigames_fla_fla::minigame_hotshot_gun5_81";
inline constexpr const char* HALLWAY_DOOR_SYMBOL = "minigames_fla_fla::minigame_hallway_door_57";
inline constexpr const char* HALLWAY_COLORS_SYMBOL = "minigames_fla_fla::minigame_hallway_colors_51";
inline constexpr const char* HALLWAY_TIMER_SYMBOL = "minigames_fla_fla::minigame_hallway_timermain_61";
inline constexpr const char* MESS_CHECK_SYMBOL = "minigames_fla_fla::minigame_tidymess_check_96";
inline constexpr const char* ZOZUDODEVED_DROPICON_SYMBOL = "minigames_fla_fla::minigame_zozudodeved_dropicon_43";
// The bar and the six bumpers of the pachinko board, made by name.
inline constexpr const char* PACHINKO_PIECES[] = {"pachinko_anchovy", "pachinko_mushroom", "pachinko_olive",
                                                  "pachinko_onion",   "pachinko_pepper",   "pachinko_pepperoni",
                                                  "pachinko_sausage"};

void registerMiniGameTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace minigames_fla_fla
