#pragma once
// The art timelines of the screens between days and outside the day: unlock
// cards and their fades and circles, the between-days panel, the start-of-day
// day slider, the end-of-day board, the character editor's menu pieces, the
// shop and lobby-editor panels, the main menu's badge, help and customer pages,
// the title and save-slot animations and the backup panels. Every script is a
// stop, but for the two "no name" bubbles, which jump back and play from 10.
#include <span>

#include "rt/display/FrameScripts.hpp"

namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

// Exported symbols, created by class name.
inline constexpr const char* UNLOCK_FADEIN_SYMBOL = "unlockfadein_screen";
inline constexpr const char* UNLOCK_FADEOUT_SYMBOL = "unlockfadeout_screen";
inline constexpr const char* NEWHIRE_CARD_SYMBOL = "newhire_screen";
inline constexpr const char* PAYDAY_CARD_SYMBOL = "payday_screen";
inline constexpr const char* NEWSEASON_CARD_SYMBOL = "newseason_screen";
inline constexpr const char* NEWHOLIDAY_CARD_SYMBOL = "newholiday_screen";
inline constexpr const char* NEWCUSTOMER_CARD_SYMBOL = "newcustomer_screen";
inline constexpr const char* NEWTOPPING_CARD_SYMBOL = "newtopping_screen";
inline constexpr const char* START_DAY_PANEL_SYMBOL = "startDayPanelMC";
inline constexpr const char* SHOP_PANEL_THUMB_SYMBOL = "shop_panel_thumb";
inline constexpr const char* SHOP_DROPDOWN_PANEL_SYMBOL = "shop_dropdown_panel";

// Nested symbols, placed by their parents.
inline constexpr const char* PAYDAY_STARBURST_SYMBOL = "crisporahd_interface_fla_fla::payday_starburstMC_405";
inline constexpr const char* DAY_SLIDER_SYMBOL = "crisporahd_interface_fla_fla::startofday_dayslider_498";
inline constexpr const char* ENDOFDAY_TACO_SYMBOL = "crisporahd_interface_fla_fla::endofday_taco_holder_182";
inline constexpr const char* ENDOFDAY_SCORECLIP_SYMBOL = "crisporahd_interface_fla_fla::endofday_scoreclip_196";
inline constexpr const char* ENDOFDAY_CURTAINS_SYMBOL = "crisporahd_interface_fla_fla::endofday_curtaincloser_206";
inline constexpr const char* FIREWORKS_SYMBOL = "crisporahd_interface_fla_fla::fireworks_stars_upgradeMC_200";
inline constexpr const char* PARADE_TOOLTIP_SYMBOL = "crisporahd_interface_fla_fla::parade_lock_tooltip_508";
inline constexpr const char* FURNISHOP_PAGES_SYMBOL = "crisporahd_interface_fla_fla::furnishop_panelholder_586";
inline constexpr const char* FURNIINV_PAGES_SYMBOL = "crisporahd_interface_fla_fla::furniinv_panelholder_286";
inline constexpr const char* MEDALS_PANEL_SYMBOL = "crisporahd_interface_fla_fla::medals_panel_366";
inline constexpr const char* NONAME_BUBBLE_SYMBOL = "crisporahd_interface_fla_fla::newchareditor_chareditor_noname_bubble_48";
inline constexpr const char* NONAME_BUBBLE2_SYMBOL = "crisporahd_interface_fla_fla::chareditor_noname_bubble_74";
inline constexpr const char* SPLASH_IRIS_SYMBOL = "crisporahd_interface_fla_fla::splashTransitionMC_551";
inline constexpr const char* CHOOSE_CHARACTER_SYMBOL = "crisporahd_interface_fla_fla::chooseCharacterAnimMC_456";

// One symbol class: its name and its frame scripts.
struct MenuPanelTimeline {
  const char* symbol;
  std::span<const rt::frames::ScriptRow> rows;
};

// All of them, in the order they are registered.
std::span<const MenuPanelTimeline> menuPanelTimelines();

void registerMenuPanelTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
