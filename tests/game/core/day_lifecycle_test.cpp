// Building, starting and releasing a working day; story screens and named
// panels opened and closed through the game object; the pause menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/display/Stage.hpp"
#include "support/ShellGame.hpp"

using testing_support::ShellGame;
using Calls = std::vector<std::string>;

namespace {

// Drives a game object whose screens and managers write their calls to a shared log, then compares
// that log, the open panel counts and the game's flags with what each step should leave. Taking
// the log also empties it, so a test takes it just before the step it measures. A day goes through
// setupGame, startGame and removeGame or startEndOfDay. This list is the creation order setupGame
// must keep, and since it is compared whole, an extra, missing or swapped entry fails the test.
const Calls kDayObjects = {"new customers",      "new tickets", "new hud",       "new order",     "new sauce",
                           "new grill",          "new build",   "new takeOrder", "new giveOrder", "new diningGiveOrder",
                           "new diningTakeOrder"};

// Taking the log in the constructor drops whatever start-up wrote, so each test begins with an
// empty one.
struct Day : ShellGame {
  Day() { log.take(); }
  void onDay(double day, bool played = false) {
    game.userData->currentDay = day;
    game.userData->playedALevel = played;
  }
  // True while even one of the day's pointers is still set, so a false result proves that all of
  // them were cleared. The controls are included here although their creation leaves no entry in
  // the log.
  bool hasDayObjects() const {
    const auto& g = game;
    return g.controls || g.customerManager || g.ticketManager || g.hud || g.orderScreen || g.sauceScreen ||
           g.grillScreen || g.buildScreen || g.takeOrderScreen || g.giveOrderScreen || g.diningGiveOrderScreen ||
           g.diningTakeOrderScreen;
  }
};

TEST(DayLifecycle, DayOneTurnsTrainingOnAndGoesStraightToTheStartOfDay) {
  Day d;
  d.onDay(1);
  // A stale step, so that the 1 expected below has to come from setupGame.
  d.game.trainingStep = 9;
  d.game.setupGame();
  EXPECT_TRUE(d.game.training);
  EXPECT_EQ(d.game.trainingStep, 1);
  Calls expected = kDayObjects;
  expected.push_back("new startDay");
  EXPECT_EQ(d.log.take(), expected);
  // The controls don't appear in kDayObjects, so their creation is checked through the pointer.
  EXPECT_TRUE(d.game.controls);
  EXPECT_EQ(d.openPanels("StartDayPanel"), 0);
}

TEST(DayLifecycle, LaterDaysOpenTheBetweenDaysPanelWithTrainingOff) {
  Day d;
  d.onDay(2, true);
  // Training starts switched on, so the false below shows that setupGame turns it off and doesn't
  // merely leave it alone.
  d.game.training = true;
  d.game.setupGame();
  EXPECT_FALSE(d.game.training);
  EXPECT_EQ(d.log.take(), kDayObjects);
  EXPECT_EQ(d.openPanels("StartDayPanel"), 1);
  EXPECT_FALSE(d.game.startDayScreen);
}

// With a level played, days 2 and 3 give showAd=false plus showClickaway, and day 4 gives
// showAd=true alone. Without one, showAd stays false even on day 9 and showClickaway is absent, so
// both the day and the played flag matter.
TEST(DayLifecycle, BetweenDaysPanelParameters) {
  struct Row {
    double day;
    bool played;
    const char* expected;  // the parameters as name=value, in order
  };
  for (const Row& r : std::vector<Row>{{2, true, "showAd=false showClickaway=true"},
                                       {3, true, "showAd=false showClickaway=true"},
                                       {4, true, "showAd=true"},
                                       {9, false, "showAd=false"},
                                       {2, false, "showAd=false"}}) {
    // A new game for each row keeps the panel of an earlier row out of the lookup.
    Day d;
    d.onDay(r.day, r.played);
    d.game.showStartDayPanel();
    std::string seen;
    rt::Value params = d.panelParams("StartDayPanel");
    // Joins the parameters in iteration order with single spaces, so the order and the absence of
    // further parameters are tested too: day 2 played becomes "showAd=false showClickaway=true".
    for (const auto& [name, value] : params.object()) seen += (seen.empty() ? "" : " ") + name + "=" + value.toText();
    EXPECT_EQ(seen, r.expected) << "day " << r.day << (r.played ? ", played" : "");
  }
}

TEST(DayLifecycle, StartGameStartsTheCycleUpgradesTheStationsThenHudAndCustomers) {
  Day d;
  d.onDay(1);
  d.game.setupGame();
  // Set beforehand to show that startGame reopens a closed day.
  d.game.dayIsOver = true;
  d.log.take();
  d.game.startGame();
  EXPECT_FALSE(d.game.dayIsOver);
  // Stations get their upgrades before the HUD starts and the first customers spawn. The upgrade
  // order differs from the creation order: sauce comes first and order fourth. No startDay.destroy
  // appears, so startGame leaves the start-of-day screen to removeStartDayScreen.
  EXPECT_EQ(d.log.take(), (Calls{"sauce.upgrades", "grill.upgrades", "build.upgrades", "order.upgrades",
                                 "giveOrder.upgrades", "diningGiveOrder.upgrades", "diningTakeOrder.upgrades",
                                 "takeOrder.upgrades", "hud.start", "customers.spawn"}));
  EXPECT_TRUE(d.game.gameStage->hasEventListener(rt::Event::ENTER_FRAME));
}

TEST(DayLifecycle, RemoveGameDestroysTheDayInOrderAndClearsIt) {
  Day d;
  d.onDay(1);
  d.game.setupGame();
  d.game.startGame();
  d.log.take();
  d.game.removeGame();
  // Destruction follows the same order as creation in kDayObjects. The start-of-day screen made by
  // setupGame is not among the entries, because removeGame doesn't release it.
  EXPECT_EQ(d.log.take(), (Calls{"customers.destroy", "tickets.destroy", "hud.destroy", "order.destroy",
                                 "sauce.destroy", "grill.destroy", "build.destroy", "takeOrder.destroy",
                                 "giveOrder.destroy", "diningGiveOrder.destroy", "diningTakeOrder.destroy"}));
  EXPECT_FALSE(d.hasDayObjects());
  EXPECT_FALSE(d.game.gameStage->hasEventListener(rt::Event::ENTER_FRAME));
}

TEST(DayLifecycle, WithoutADayRemovingItAndLeavingForTheTitleAreSafe) {
  Day d;
  d.game.removeGame();
  d.game.startEndOfDay();
  EXPECT_EQ(d.openPanels("EndOfDay"), 1);
  d.game.quitToTitle();
  EXPECT_EQ(d.openPanels("EndOfDay"), 0);
  // The title is the sole entry: with no day built, neither removeGame nor startEndOfDay logs a
  // destroy.
  EXPECT_EQ(d.log.take(), (Calls{"title(iris)"}));
}

TEST(DayLifecycle, TheEndOfTheDayReleasesItAndOpensTheResults) {
  Day d;
  d.onDay(1);
  d.game.setupGame();
  d.game.startEndOfDay();
  EXPECT_FALSE(d.hasDayObjects());
  EXPECT_EQ(d.openPanels("EndOfDay"), 1);
}

TEST(DayLifecycle, QuittingFromThePauseMenuLeavesNoPauseBehind) {
  Day d;
  d.onDay(2, true);
  d.game.setupGame();
  // On day 2 setupGame has already opened StartDayPanel, so with the shop and the menu quitToTitle
  // has several panels to close at once.
  d.game.showShopScreen();
  d.game.showMenuScreen();
  d.log.take();
  d.game.quitToTitle();
  for (const char* panel : {"ShopScreen", "StartDayPanel", "MainMenu", "LobbyHelp"})
    EXPECT_EQ(d.openPanels(panel), 0) << panel;
  EXPECT_FALSE(d.hasDayObjects());
  EXPECT_FALSE(d.game.isPaused);
  // The pause state saved when the menu opened must go as well, or it could be carried into the
  // next day.
  EXPECT_FALSE(d.game.wasPaused);
  EXPECT_TRUE(d.game.gameStage->visible());
  // The title comes last, after the day's objects have been destroyed.
  EXPECT_EQ(d.log.calls.back(), "title(iris)");
}

TEST(DayLifecycle, TheMiniGameReleasesTheDayOnceAndTheNextDayRemovesIt) {
  Day d;
  d.onDay(2, true);
  d.game.setupGame();
  d.game.startEndOfDay();
  d.log.take();
  d.game.showMiniGameScreen("slider");
  // startEndOfDay has already released the day, so a single entry here means that nothing is
  // destroyed a second time.
  EXPECT_EQ(d.log.take(), (Calls{"new minigame(slider)"}));
  EXPECT_EQ(d.openPanels("EndOfDay"), 0);

  // A second request while it plays does nothing at all.
  d.game.apiHelper->api->showScreen("EndOfDay");
  // The panel reopened above shows that the refused request returns before it closes anything:
  // EndOfDay stays open and the log stays empty.
  d.game.showMiniGameScreen("mess");
  EXPECT_TRUE(d.log.calls.empty());
  EXPECT_EQ(d.openPanels("EndOfDay"), 1);

  d.onDay(3, true);
  d.game.setupGame();
  // The old mini game is destroyed before the first object of the new day is created.
  EXPECT_EQ(d.log.take().front(), "minigame(slider).destroy");
  EXPECT_FALSE(d.game.miniGameScreen);
  EXPECT_EQ(d.openPanels("EndOfDay"), 0);
}

TEST(StoryScreens, TheTitleIsMadeOnceAndReturningToItClearsThePause) {
  ShellGame s(true);
  ASSERT_TRUE(s.game.splashScreen);
  auto* title = s.game.splashScreen.get();
  s.game.apiHelper->api->showScreen("EndOfDay");
  s.game.isPaused = s.game.wasPaused = true;
  s.game.showSplashScreen(true);
  // The same pointer means that the existing title was reused, not replaced.
  EXPECT_EQ(s.game.splashScreen.get(), title);
  EXPECT_EQ(s.log.calls.back(), "title");  // made once, at start-up
  EXPECT_EQ(s.openPanels("EndOfDay"), 0);
  EXPECT_FALSE(s.game.isPaused || s.game.wasPaused);
  s.game.removeSplashScreen();
  EXPECT_FALSE(s.game.splashScreen);
  // The second removal finds no title and must simply return.
  s.game.removeSplashScreen();
}

TEST(StoryScreens, AShownScreenIsNotMadeAgainExceptTheStartOfDay) {
  Day d;
  d.game.showUnlockScreen(false);
  // The differing argument is ignored while the screen is up, which is why the log holds
  // unlock(false) and no unlock(true).
  d.game.showUnlockScreen(true);
  d.game.showNewHireScreen();
  d.game.showNewHireScreen();
  d.game.showParadeScreen(true);
  d.game.showParadeScreen(true);
  d.game.showLobbyEditorScreen();
  d.game.showLobbyEditorScreen();
  d.game.showStartDayScreen();
  d.game.showStartDayScreen();
  // Showing the start of day twice replaces it, and the old screen is destroyed before the new one
  // is made. The others log one creation for two requests.
  EXPECT_EQ(d.log.take(), (Calls{"new unlock(false)", "new hire", "new parade", "new lobby", "new startDay",
                                 "startDay.destroy", "new startDay"}));
  d.game.removeUnlockScreen();
  // Repeated on purpose: the log below holds one unlock destroy for the two calls.
  d.game.removeUnlockScreen();
  d.game.removeNewHireScreen();
  d.game.removeParadeScreen();
  d.game.removeLobbyEditorScreen();
  d.game.removeStartDayScreen();
  EXPECT_EQ(d.log.take(),
            (Calls{"unlock(false).destroy", "hire.destroy", "parade.destroy", "lobby.destroy", "startDay.destroy"}));
  EXPECT_FALSE(d.game.unlockScreen || d.game.hireWaiterScreen || d.game.paradeScreen || d.game.lobbyEditorScreen ||
               d.game.startDayScreen);
}

TEST(StoryScreens, LeavingTheStartOfDayGivesTheStageTheKeysBack) {
  Day d;
  d.onDay(1);
  d.game.setupGame();
  // Moves the focus off the stage first, so that the check below depends on the removal handing it
  // back.
  d.host.stage().setFocus(d.game.clip.get());
  d.game.removeStartDayScreen();
  EXPECT_EQ(d.host.stage().focus().get(), &d.host.stage());
}

TEST(Panels, CharacterEditorsOpenByWhoIsMadeAndCloseTogether) {
  Day d;
  d.game.showCharacterEditorScreen(-1, true);
  ASSERT_EQ(d.openPanels("WaiterEditor"), 1);
  EXPECT_EQ(d.openPanels("CharacterEditor"), 0);
  rt::Value p = d.panelParams("WaiterEditor");
  EXPECT_EQ(p["selectedSlot"].toNumber(), -1);
  EXPECT_TRUE(p["firsttime"].toBoolean());
  EXPECT_TRUE(p["firstwaiter"].toBoolean());

  d.game.showCharacterEditorScreen(2, false);
  ASSERT_EQ(d.openPanels("CharacterEditor"), 1);
  EXPECT_EQ(d.panelParams("CharacterEditor")["selectedSlot"].toNumber(), 2);
  EXPECT_FALSE(d.panelParams("CharacterEditor")["firstwaiter"].toBoolean());

  d.game.removeCharacterEditorScreen();
  // A sum of zero covers both editors, so one remove call closes whichever kinds were opened.
  EXPECT_EQ(d.openPanels("WaiterEditor") + d.openPanels("CharacterEditor"), 0);
}

// Opening the menu saves the current pause state and closing it puts that state back: false
// returns to false in the first half, true to true in the second.
TEST(PauseMenu, HidesTheWorldPausesAndRestoresThePreviousPause) {
  Day d;
  d.game.showMenuScreen();
  EXPECT_FALSE(d.game.gameStage->visible());
  EXPECT_TRUE(d.game.isPaused);
  EXPECT_TRUE(d.game.isShowingMenu);
  EXPECT_EQ(d.openPanels("MainMenu"), 1);
  d.game.removeMenuScreen();
  EXPECT_TRUE(d.game.gameStage->visible());
  EXPECT_FALSE(d.game.isPaused);
  EXPECT_FALSE(d.game.isShowingMenu);
  EXPECT_EQ(d.openPanels("MainMenu"), 0);

  // Opened while already paused, closing it leaves the game paused.
  d.game.isPaused = true;
  d.game.showMenuScreen();
  d.game.removeMenuScreen();
  EXPECT_TRUE(d.game.isPaused);
}

// The section name picks a different panel in place of MainMenu, yet the same removeMenuScreen
// closes it.
TEST(PauseMenu, TheHelpSectionOpensTheLobbyHelpOnItsPage) {
  Day d;
  d.game.showMenuScreen("help");
  EXPECT_EQ(d.openPanels("MainMenu"), 0);
  ASSERT_EQ(d.openPanels("LobbyHelp"), 1);
  EXPECT_EQ(d.panelParams("LobbyHelp")["useSection"].toText(), "help");
  d.game.removeMenuScreen();
  EXPECT_EQ(d.openPanels("LobbyHelp"), 0);
}

TEST(PauseMenu, ThePendingMenuStillResumesAndQuits) {
  Day d;
  d.onDay(1);
  d.game.setupGame();
  d.game.startGame();
  d.game.showMenuScreen();
  rt::Event back("clickBackToGame", true);
  // The event goes to the clip of the first open panel, which has to be the menu. Day 1 opens no
  // StartDayPanel that could come before it.
  d.game.apiHelper->api->screenSet.front()->clip->dispatchEvent(back);
  EXPECT_FALSE(d.game.isPaused);
  EXPECT_EQ(d.openPanels("MainMenu"), 0);

  d.game.showMenuScreen();
  d.log.take();
  rt::Event quit("clickQuit", true);
  // The panel is looked up again because the earlier menu was closed and this is a new one.
  d.game.apiHelper->api->screenSet.front()->clip->dispatchEvent(quit);
  // The quit asks first; YES ends the day.
  EXPECT_TRUE(d.hasDayObjects());
  auto* menu =
      dynamic_cast<dinerGame::screens::MainMenuScreen*>(d.game.apiHelper->api->screenSet.front()->gameClass.get());
  // The cast gives null if the first panel is some other screen, and the assertion then ends the
  // test before the pointer is used.
  ASSERT_NE(menu, nullptr);
  rt::Event yes("clickYesQuit", true);
  menu->confirmYesButton->dispatchEvent(yes);
  EXPECT_FALSE(d.hasDayObjects());
  EXPECT_EQ(d.openPanels("MainMenu"), 0);
  EXPECT_EQ(d.log.calls.back(), "title(iris)");
}

}  // namespace
