// Screens where nothing moves cost nothing: once a screen has come to rest,
// its frames draw nothing until something a player can see changes. Each
// screen is reached by pointer as the player would, at a 4:3 and a 16:9 window.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "LayoutCheck.hpp"
#include "ScreenWalk.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/TempDir.hpp"

namespace {

using testing_support::DayPlayer;

struct StillScreen {
  const char* name;
  const char* savedSlot;  // a folder of the test data, "shopper", or null for a new game
  std::function<bool(DayPlayer&, dinerGame::core::GameModule&)> reach;
};

bool pauseMenu(DayPlayer& p) {
  return p.startNewGame(1) && p.press("menu_btn") &&
         p.runUntil([&] { return p.panel("MainMenu") && !p.panel("MainMenu")->isAnimating(); }, 600, "the menu");
}

bool menuSection(DayPlayer& p, const char* section, int nextPresses = 0, const char* next = "next_btn") {
  if (!pauseMenu(p) || !layout_test::pressStrip(p, "MainMenu", section)) return false;
  for (int i = 0; i < nextPresses; ++i)
    if (!p.press(next)) return false;
  return true;
}

bool shopTab(DayPlayer& p, const std::string& tab) {
  return layout_test::openBetweenDays(p) && layout_test::pressStrip(p, "StartDayPanel", "Visit Shop") &&
         p.runUntil([&] { return p.panel("ShopScreen") != nullptr; }, 600, "the shop") && p.press(tab + "_btn");
}

// A mini-game's offer, or its first prize as if won.
bool miniGame(DayPlayer& p, dinerGame::core::GameModule& game, const std::string& type, bool prize) {
  if (!layout_test::openBetweenDays(p)) return false;
  game.apiHelper->api->removeScreen("StartDayPanel");
  game.showMiniGameScreen(type);
  auto& screen = *game.miniGameScreen;
  auto label = [&] { return screen.clip->currentLabel().value_or(""); };
  if (!p.runUntil([&] { return label() == "waiting"; }, 600, "the offer")) return false;
  if (!prize) return true;
  if (!p.pressObject(*screen.clip->child("play_btn")) ||
      !p.runUntil([&] { return label() == "showgame" && screen.miniGame; }, 600, "the game"))
    return false;
  const auto& won = *screen.miniGame;
  screen.finishMiniGame(won.prizeSKUs.front(), 1, won.prizeIsClothing.front(), won.prizeClothingMode.front());
  return p.runUntil([&] { return label() == "showprize"; }, 600, "the prize");
}

using dinerGame::screens::MiniGame;
const StillScreen kStillScreens[] = {
    {"pauseMenu", nullptr, [](DayPlayer& p, auto&) { return pauseMenu(p); }},
    {"menuInfo", nullptr, [](DayPlayer& p, auto&) { return menuSection(p, "INFO"); }},
    {"menuCustomers", nullptr, [](DayPlayer& p, auto&) { return menuSection(p, "CUSTOMERS"); }},
    {"menuBadges", nullptr, [](DayPlayer& p, auto&) { return menuSection(p, "BADGES"); }},
    {"menuBadgesPage2", nullptr, [](DayPlayer& p, auto&) { return menuSection(p, "BADGES", 1); }},
    {"menuHelp", nullptr, [](DayPlayer& p, auto&) { return menuSection(p, "HELP"); }},
    {"menuHelpPage3", nullptr, [](DayPlayer& p, auto&) { return menuSection(p, "HELP", 3, "panel.next_btn"); }},
    {"menuCredits", nullptr, [](DayPlayer& p, auto&) { return menuSection(p, "CREDITS"); }},
    {"results", nullptr,
     [](DayPlayer& p, auto&) {
       // At rest once counted up: Continue answers then.
       return p.startNewGame(1) && p.playDay() &&
              p.runUntil([&] { return p.panel("EndOfDay")->largeButton->isEnabled; }, 1200, "the results counted");
     }},
    {"betweenDays", "days_after_day2", [](DayPlayer& p, auto&) { return layout_test::openBetweenDays(p); }},
    {"shopUpgrades", "shopper", [](DayPlayer& p, auto&) { return shopTab(p, "upgrades"); }},
    {"shopFurniture", "shopper", [](DayPlayer& p, auto&) { return shopTab(p, "furniture"); }},
    {"shopPosters", "shopper", [](DayPlayer& p, auto&) { return shopTab(p, "poster"); }},
    {"shopWallAndFloor", "shopper", [](DayPlayer& p, auto&) { return shopTab(p, "wallfloor"); }},
    {"shopClothing", "shopper", [](DayPlayer& p, auto&) { return shopTab(p, "clothing"); }},
    {"lobbyEditor", "shopper",
     [](DayPlayer& p, dinerGame::core::GameModule& g) {
       return layout_test::openBetweenDays(p) && layout_test::pressStrip(p, "StartDayPanel", "Decorate Lobby") &&
              p.runUntil([&] { return g.lobbyEditorScreen != nullptr; }, 600, "the lobby editor");
     }},
    {"miniGameOffer", "shopper", [](DayPlayer& p, auto& g) { return miniGame(p, g, MiniGame::TYPE_PACHINKO, false); }},
    {"miniGamePrize", "shopper", [](DayPlayer& p, auto& g) { return miniGame(p, g, MiniGame::TYPE_PACHINKO, true); }},
};

// What may move on a still screen: the chef's eyes blink now and then, a few
// small frames a second at most.
bool blinks(const std::string& path) { return path.find(".(worker_eyes_") != std::string::npos; }

// Hidden clips the game keeps playing on purpose: the figures of a paused day and
// of the chef's mirror run their poses as the game drives them, and the "new"
// markers of the wardrobe's tabs; each costs one frame step.
bool mayPlayHidden(const rt::DisplayObject& clip) {
  const std::string path = layout_test::pathOf(clip);
  for (const char* kept : {"(workerModel)", "(customerMC)", ".newstar", "clickawayMC.inside"})
    if (path.ends_with(kept)) return true;
  return false;
}

bool underHidden(const rt::DisplayObject& object) {
  for (const rt::DisplayObject* o = &object; o; o = o->parent())
    if (!o->visible()) return true;
  return false;
}

struct WindowSize {
  int w, h;
};

class EachStillScreen : public testing::TestWithParam<StillScreen> {};

TEST_P(EachStillScreen, DrawsNothingOnceAtRest) {
  const StillScreen& screen = GetParam();
  for (const WindowSize size : {WindowSize{1024, 768}, WindowSize{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    testing_support::TempDir data;
    if (screen.savedSlot && std::string(screen.savedSlot) == "shopper")
      layout_test::shopperSlot(data.path());
    else if (screen.savedSlot)
      std::filesystem::copy(std::filesystem::path(CRISPORA_TEST_DATA_DIR) / screen.savedSlot, data.path(),
                            std::filesystem::copy_options::recursive);
    rt::RuntimeOptions window = testing_support::window1024x768();
    window.stageWidth = size.w;
    window.stageHeight = size.h;
    window.seed = 7;
    // Drawn as the window draws: what changed is noted per object, and named here.
    int draws = 0, blinkDraws = 0;
    std::set<std::string> changed;
    testing_support::HeadlessCareer career(data.path(), window);
    career.host.runtime().renderHook = [&](rt::Stage& stage) {
      // A frame counts as a blink when all it changed that still exists is the eyes
      // (the blink's own parts come and go with it).
      bool overflow = false, blink = false, other = false;
      for (const auto& n : stage.changes().take(overflow)) {
        const auto o = n.object.lock();
        if (o && blinks(layout_test::pathOf(*o))) {
          blink = true;
        } else if (o) {
          other = true;
          changed.insert(layout_test::pathOf(*o));
        }
      }
      if (overflow) changed.insert("(too many to list)");
      ++(blink && !other && !overflow ? blinkDraws : draws);
    };
    DayPlayer& p = *career.player;
    ASSERT_TRUE(screen.reach(p, career.game())) << p.failure;
    for (int i = 0; i < 150; ++i) p.frame();  // panels slide in, fades end
    draws = blinkDraws = 0;
    changed.clear();
    const auto picks = career.host.runtime().rollOverPicks();
    for (int i = 0; i < 90; ++i) p.frame();
    // The pointer rests where the walk left it: what lies under it is looked for
    // again only when something seen changed (a blink, at most).
    EXPECT_LE(career.host.runtime().rollOverPicks() - picks, static_cast<std::uint64_t>(blinkDraws));
    // Nor does anything keep playing where no one sees it: a hidden clip looping
    // through its frames remakes their children every frame for nothing.
    std::set<std::string> hiddenPlaying;
    rt::MovieClip::forEachLive([&](rt::MovieClip& c) {
      if (c.isPlaying() && c.totalFrames() > 1 && c.stage() && underHidden(c) && !mayPlayHidden(c))
        hiddenPlaying.insert(layout_test::pathOf(c));
    });
    EXPECT_EQ(hiddenPlaying, std::set<std::string>{});
    std::string names;
    for (const auto& n : changed) names += "\n  " + n;
    EXPECT_EQ(draws, 0) << "changed:" << names;
    EXPECT_LE(blinkDraws, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(StillScreens, EachStillScreen, testing::ValuesIn(kStillScreens),
                         [](const testing::TestParamInfo<StillScreen>& info) { return info.param.name; });

}  // namespace
