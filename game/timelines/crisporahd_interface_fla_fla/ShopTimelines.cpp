#include "timelines/crisporahd_interface_fla_fla/ShopTimelines.hpp"

#include <array>
#include <span>
#include <string>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

constexpr std::array<rt::frames::ScriptRow, 1> kRestRows = {{{1, {}, rt::frames::Stop()}}};

// Rests clear on frame 1; a purchase plays it from frame 2 and it comes back to rest.
constexpr int kFireworksFrames = 16;
constexpr std::array<rt::frames::ScriptRow, 2> kFireworksRows = {{
    {1, {}, rt::frames::Stop()},
    {kFireworksFrames, {}, rt::frames::JumpStop(1)},
}};

// Plays once and holds on its last frame.
constexpr int kNoticeFrames = 10;
constexpr std::array<rt::frames::ScriptRow, 1> kNoticeRows = {{{kNoticeFrames, {}, rt::frames::Stop()}}};

constexpr const char* kRestingSymbols[] = {
    "shop_tabbg",       "shop_theme_icon", "shop_dropdown_bottomcap", "shop_dropdown_panel", "shop_lobby_theme",
    "shop_panel_thumb", "wallpaper_holder", "flooring_chunk",         "lobby_tabbg",         "lobby_trainingtips",
};

// Hidden at rest; "show" pops it up over its frames and it rests hidden again.
class MatchStar : public rt::MovieClip {
 public:
  static constexpr int kFrames = 24;
  explicit MatchStar(const rt::MakeKey& key) : rt::MovieClip(key) {
    addFrameScript(0, [this] {
      setVisible(false);
      stop();
    });
    addFrameScript(1, [this] { setVisible(true); });
    addFrameScript(kFrames - 1, [this] { gotoAndStop(1); });
  }
};

// The page strip: frames 1-6 bring a page in from the right, 7-11 take it out to
// the left, 12-17 bring one in from the left, 18-22 take it out to the right.
// A page rests on 6 and 17; the screens swap the contents on 11 and 22.
class PanelStrip : public rt::MovieClip {
 public:
  static constexpr int kFrames = 22;
  static constexpr double kTravel = 700;
  explicit PanelStrip(const rt::MakeKey& key) : rt::MovieClip(key) {
    for (int frame = 1; frame <= kFrames; ++frame)
      addFrameScript(frame - 1, [this, frame] {
        place(offset(frame));
        if (frame == 6 || frame == 17) stop();
      });
  }

  static double offset(int frame) {
    if (frame <= 6) return kTravel * (6 - frame) / 5;
    if (frame <= 11) return -kTravel * (frame - 6) / 5;
    if (frame <= 17) return -kTravel * (17 - frame) / 5;
    return kTravel * (frame - 17) / 5;
  }

 private:
  // Each panel keeps its own place in the page; only the offset moves.
  void place(double dx) {
    for (int i = 0; i < numChildren(); ++i) {
      auto child = getChildAt(i);
      if (child->name().rfind("panel", 0) != 0) continue;
      const rt::Value* home = child->findProp("homeX");
      if (!home) {
        child->prop("homeX") = child->x();
        home = child->findProp("homeX");
      }
      child->setX(home->toNumber() + dx);
    }
  }
};

}  // namespace

void registerShopTimelineClasses(assets::SymbolClassRegistry& registry) {
  for (const char* symbol : kRestingSymbols)
    registry.add(symbol, [] { return rt::make<rt::ScriptedClip>(std::span(kRestRows)); });
  registry.add("shop_fireworks", [] { return rt::make<rt::ScriptedClip>(std::span(kFireworksRows)); });
  registry.add("shop_noitems", [] { return rt::make<rt::ScriptedClip>(std::span(kNoticeRows)); });
  registry.add("lobby_matchstar", [] { return rt::make<MatchStar>(); });
  registry.add(SHOP_PANELS_SYMBOL, [] { return rt::make<PanelStrip>(); });
  registry.add(LOBBY_PANELS_SYMBOL, [] { return rt::make<PanelStrip>(); });
}

}  // namespace crisporahd_interface_fla_fla
