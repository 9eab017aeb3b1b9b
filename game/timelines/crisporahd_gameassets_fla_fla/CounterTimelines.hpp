#pragma once
// The counter, tip and lobby art's timelines that carry scripts: the open sign
// runs once on the day's first visit and holds; the take-order and dialog
// bubbles, stars, seals, counter top, window sky, coffee cups, arrangement icon
// and backdrop trims hold the frame the code sets; the bubble backgrounds,
// star animations, fireworks and prize-ticket balls stop at the end of one run;
// the award and ribbon play on from frame 2 and stop at their ends; the score
// bubbles fire the perfect mark's fireworks on their way to rest; the tips,
// jar and starburst rest between payouts.
#include <array>

namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_gameassets_fla_fla {

inline constexpr const char* CLOSEDSIGN_SYMBOL = "crisporahd_gameassets_fla_fla::closedsignMC_274";
inline constexpr const char* OPENSIGN_MASTER_SYMBOL = "crisporahd_gameassets_fla_fla::opensign_master_275";
inline constexpr const char* TAKEORDER_BUBBLE_SYMBOL = "crisporahd_gameassets_fla_fla::takeorder_bubble_271";
inline constexpr const char* DIALOG_BUBBLE_SYMBOL = "crisporahd_gameassets_fla_fla::takeorder_dialogbubble_292";
inline constexpr const char* BUBBLE_ANIM_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_bubble_anim_295";
inline constexpr const char* CLOSER_BUBBLE_ANIM_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_closerbubble_anim_293";
inline constexpr const char* COUNTERTOP_SYMBOL = "giveorder_countertop";
inline constexpr const char* COUNTERTOP_HOLDER_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_countertop_holder_159";
inline constexpr const char* PICKUP_BG_SYMBOL = "crisporahd_gameassets_fla_fla::order_pickup_bg_158";
inline constexpr const char* STARCLIP_SYMBOL = "crisporahd_gameassets_fla_fla::customer_starclip_188";
inline constexpr const char* STAR_HILITE_SYMBOL = "crisporahd_gameassets_fla_fla::customer_star_hiliteanim_189";
inline constexpr const char* STAR_REMOVE_SYMBOL = "crisporahd_gameassets_fla_fla::customer_star_removeanim_191";
inline constexpr const char* SEAL_SYMBOL = "crisporahd_gameassets_fla_fla::customerfile_sealMC_195";
inline constexpr const char* AWARD_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_customerSeal_194";
inline constexpr const char* RIBBON_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_receiveribbon_196";
inline constexpr const char* FIREWORKS_SYMBOL = "crisporahd_gameassets_fla_fla::stars_upgradeMC_187";
inline constexpr const char* TICKETMETER_BALL_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_ticketmeter_ball_185";
inline constexpr const char* SCOREBUBBLES_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_scorebubbles_174";
inline constexpr const char* DINING_SCOREBUBBLES_SYMBOL =
    "crisporahd_gameassets_fla_fla::giveorder_dining_scorebubbles_217";
inline constexpr const char* PERFECT_SYMBOL = "crisporahd_gameassets_fla_fla::giveorder_perfectMC_176";
inline constexpr const char* TICKET_DISTRO_SYMBOL = "crisporahd_gameassets_fla_fla::ticket_distro_255";
inline constexpr const char* COFFEECUP_SYMBOL = "crisporahd_gameassets_fla_fla::glazimo_coffeecup_203";
inline constexpr const char* COFFEECUP2_SYMBOL = "crisporahd_gameassets_fla_fla::glazimo_coffeecup2_204";

// The serving screen's and the dining serving screen's own tip art, in that order.
struct TipArt {
  const char* coins;
  std::array<const char*, 5> animations;
  const char* jar;
  const char* jarContents;
  const char* starburst;
};
inline constexpr std::array<TipArt, 2> TIP_ART = {{
    {"crisporahd_gameassets_fla_fla::tip_coins_animation_163",
     {"crisporahd_gameassets_fla_fla::tip_animation_1_164", "crisporahd_gameassets_fla_fla::tip_animation_2_166",
      "crisporahd_gameassets_fla_fla::tip_animation_3_167", "crisporahd_gameassets_fla_fla::tip_animation_4_168",
      "crisporahd_gameassets_fla_fla::tip_animation_5_169"},
     "crisporahd_gameassets_fla_fla::tipjar_animation_160", "crisporahd_gameassets_fla_fla::tipjar_contents_162",
     "crisporahd_gameassets_fla_fla::tip_starburstMC_171"},
    {"crisporahd_gameassets_fla_fla::giveorder_tip_coins_animation_208",
     {"crisporahd_gameassets_fla_fla::giveorder_tip_animation_1_209",
      "crisporahd_gameassets_fla_fla::giveorder_tip_animation_2_210",
      "crisporahd_gameassets_fla_fla::giveorder_tip_animation_3_211",
      "crisporahd_gameassets_fla_fla::giveorder_tip_animation_4_212",
      "crisporahd_gameassets_fla_fla::giveorder_tip_animation_5_213"},
     "crisporahd_gameassets_fla_fla::giveorder_tipjar_animation_205",
     "crisporahd_gameassets_fla_fla::giveorder_tipjar_contents_207",
     "crisporahd_gameassets_fla_fla::giveorder_tip_starburstMC_214"},
}};

// Every symbol class this file registers (the backdrop trims included).
inline constexpr int COUNTER_TIMELINE_CLASS_COUNT = 44;

// Registers the counter art and the backdrop trims of the wallpaper document.
void registerCounterTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_gameassets_fla_fla

namespace wallpaperflooring_fla_fla {

inline constexpr const char* BACKDROP_TRIM_SYMBOL = "wallpaperflooring_fla_fla::backdrop_trim_10";
inline constexpr const char* BACKDROP_COUNTERTOP_SYMBOL = "wallpaperflooring_fla_fla::backdrop_countertop_11";
inline constexpr const char* GIVEORDER_BACKDROP_TRIM_SYMBOL = "wallpaperflooring_fla_fla::giveorder_backdrop_trim_19";

}  // namespace wallpaperflooring_fla_fla
