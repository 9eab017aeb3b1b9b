#include "timelines/crisporahd_interface_fla_fla/MenuPanelTimelines.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "assets/SymbolClassRegistry.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

using rt::frames::ScriptRow;

// A stop on each of the given frames.
template <int... Frame>
constexpr std::array<ScriptRow, sizeof...(Frame)> kStops = {{{Frame, {}, rt::frames::Stop()}...}};

// The bubble pops up from frame 2 and then wobbles round 10 to 61 for good.
constexpr std::array<ScriptRow, 2> kNonameBubble = {{
    {1, {}, rt::frames::Stop()},
    {61, {}, rt::frames::JumpPlay(10)},
}};

#define PKG "crisporahd_interface_fla_fla::"

// Sized by its rows, so that no row can be left empty.
constexpr MenuPanelTimeline kTimelines[] = {
    // Unlock cards.
    {UNLOCK_FADEIN_SYMBOL, kStops<5>},
    {UNLOCK_FADEOUT_SYMBOL, kStops<6>},
    {NEWHIRE_CARD_SYMBOL, kStops<120>},
    {PAYDAY_CARD_SYMBOL, kStops<120>},
    {NEWSEASON_CARD_SYMBOL, kStops<120>},
    {NEWHOLIDAY_CARD_SYMBOL, kStops<120>},
    {NEWCUSTOMER_CARD_SYMBOL, kStops<120>},
    {NEWTOPPING_CARD_SYMBOL, kStops<120>},
    {"newcustomer_notullo", kStops<85>},
    {PKG "newcustomer_circleMC_402", kStops<100>},
    {PKG "newtopping_circleMC_412", kStops<100>},
    {PKG "newtopping_anim_413", kStops<16>},
    {PKG "payday_circleMC_416", kStops<100>},
    {PAYDAY_STARBURST_SYMBOL, kStops<1, 120>},
    // Between days, start and end of day.
    {START_DAY_PANEL_SYMBOL, kStops<10, 21, 25>},
    {PARADE_TOOLTIP_SYMBOL, kStops<1, 13>},
    {DAY_SLIDER_SYMBOL, kStops<80>},
    {ENDOFDAY_TACO_SYMBOL, kStops<172>},
    {ENDOFDAY_SCORECLIP_SYMBOL, kStops<1, 24, 36, 54>},
    {ENDOFDAY_CURTAINS_SYMBOL, kStops<1, 20>},
    {FIREWORKS_SYMBOL, kStops<1, 19>},
    // Character editor.
    {PKG "newchareditor_menu_editor_tabs_65", kStops<1>},
    {PKG "newchareditor_menu_chefserver_slide_62", kStops<1>},
    {PKG "newchareditor_menu_stats_cal_box_55", kStops<1>},
    {PKG "newchareditor_menu_gender_male_42", kStops<1>},
    {PKG "newchareditor_menu_gender_female_41", kStops<1>},
    {PKG "newchareditor_menu_body_hair_dot_34", kStops<1>},
    {PKG "newchareditor_menu_body_hair_holder_32", kStops<1>},
    {PKG "newchareditor_menu_body_skincolor_39", kStops<1>},
    {PKG "newchareditor_menu_body_haircolor_37", kStops<1>},
    {NONAME_BUBBLE_SYMBOL, kNonameBubble},
    {NONAME_BUBBLE2_SYMBOL, kNonameBubble},
    // Shop and lobby editor.
    {PKG "shop_dropdown_panel_hiliter_447", kStops<9>},
    {PKG "shop_dropdown_popup_bottom_451", kStops<1>},
    {PKG "shop_noitems_584", kStops<13>},
    {FURNISHOP_PAGES_SYMBOL, kStops<6, 17>},
    {FURNIINV_PAGES_SYMBOL, kStops<6, 17>},
    // Main menu.
    {MEDALS_PANEL_SYMBOL, kStops<10, 20, 30, 40>},
    {PKG "newhelp_menu_help_insideMC_335", kStops<1>},
    {PKG "help_pattern_mc_336", kStops<1>},
    {PKG "customerfile_sealMC_328", kStops<1>},
    {PKG "menu_customer_starclip_327", kStops<1>},
    {PKG "menu_customer_topfader_333", kStops<8>},
    {PKG "menu_customer_headshotholder_330", kStops<1>},
    // Title, save slots, hiring and backups.
    {SPLASH_IRIS_SYMBOL, kStops<20, 41>},
    {PKG "saveSlotAnimMC_464", kStops<1, 2, 14, 27>},
    {CHOOSE_CHARACTER_SYMBOL, kStops<1, 14, 27>},
    {PKG "splash_enternameMC_474", kStops<1, 10, 20>},
    {"saveBackupMC", kStops<1>},
    {"loadBackupMC", kStops<1>},
    {"helpBackupMC", kStops<1>},
    {"helpNoBackupMC", kStops<1>},
};

#undef PKG

// The screens' faders rest clear on frame 1 and hold dark on their last frame; the
// between-days promotion rests hidden on frame 1 and holds on its last frame.
constexpr MenuPanelTimeline kScreenPieces[] = {
    {"startday_fader", kStops<1, 10>},
    {"startday_clickaway", kStops<1, 7>},
    {"endofday_fader", kStops<1, 10>},
    {"hire_fader", kStops<1, 30>},
};

// The choice of characters: its panels wait below the screen on frame 1, rise
// by frame 14 ("show") and sink again by 27 ("hide"). The panels move, not the
// page, so a screen can place the page where its offer needs it.
class ChooseCharacterPage : public rt::MovieClip {
 public:
  static constexpr int kShown = 14;
  static constexpr int kHidden = 27;
  static constexpr double kBelow = 700;
  explicit ChooseCharacterPage(const rt::MakeKey& key) : rt::MovieClip(key) {
    for (int frame = 1; frame <= kHidden; ++frame) {
      double y = kBelow;
      if (frame > 1 && frame <= kShown) y = kBelow * (1.0 - static_cast<double>(frame - 1) / (kShown - 1));
      if (frame > kShown) y = kBelow * static_cast<double>(frame - kShown) / (kHidden - kShown);
      const bool stops = frame == 1 || frame == kShown || frame == kHidden;
      addFrameScript(frame - 1, [this, y, stops] {
        for (const char* panel : {"zovid_panel", "davo_panel", "custom_panel"})
          if (auto p = slot<rt::DisplayObject>(panel)) p->setY(y);
        if (stops) stop();
      });
    }
  }
};

// The end-of-day score clip: the tips wait below the panel until "showtips"
// brings them up (25 to 36) to where the art places them, and "raise" lifts
// both parts away (37 to 54).
class ScoreClip : public rt::MovieClip {
 public:
  static constexpr int kPoints = 24;
  static constexpr int kTips = 36;
  static constexpr int kLast = 54;
  static constexpr double kTipsBelow = 500;
  static constexpr double kRaise = -520;
  explicit ScoreClip(const rt::MakeKey& key) : rt::MovieClip(key) {
    for (int frame = 1; frame <= kLast; ++frame) {
      double tips = 0;
      double lift = 0;
      if (frame <= kPoints) tips = kTipsBelow;
      if (frame > kPoints && frame <= kTips) tips = kTipsBelow * (kTips - frame) / (kTips - kPoints);
      if (frame > kTips) lift = kRaise * (frame - kTips) / (kLast - kTips);
      const bool stops = frame == 1 || frame == kPoints || frame == kTips || frame == kLast;
      addFrameScript(frame - 1, [this, tips, lift, stops] {
        if (auto p = slot<rt::DisplayObject>("points")) p->setY(lift);
        if (auto t = slot<rt::DisplayObject>("tips")) {
          if (!tipsTop_) tipsTop_ = t->y();
          t->setY(*tipsTop_ + tips + lift);
        }
        if (stops) stop();
      });
    }
  }

 private:
  std::optional<double> tipsTop_;
};

}  // namespace

std::span<const MenuPanelTimeline> menuPanelTimelines() { return kTimelines; }

void registerMenuPanelTimelineClasses(assets::SymbolClassRegistry& registry) {
  const auto add = [&registry](const MenuPanelTimeline& timeline) {
    const auto rows = timeline.rows;
    registry.add(timeline.symbol, [rows] { return rt::make<rt::ScriptedClip>(rows); });
  };
  for (const MenuPanelTimeline& timeline : kTimelines) {
    if (std::string_view(timeline.symbol) == CHOOSE_CHARACTER_SYMBOL)
      registry.add(timeline.symbol, [] { return rt::make<ChooseCharacterPage>(); });
    else if (std::string_view(timeline.symbol) == ENDOFDAY_SCORECLIP_SYMBOL)
      registry.add(timeline.symbol, [] { return rt::make<ScoreClip>(); });
    else
      add(timeline);
  }
  for (const MenuPanelTimeline& timeline : kScreenPieces) add(timeline);
}

}  // namespace crisporahd_interface_fla_fla
