/*
 * Plays the stretch from one day's results to the next day's start and checks what the screens
 * show, save and hand on. Days prepares a slot with nothing new pending, so a test adds just the
 * state it is about; events go straight to a panel's clip, and frames are run until the hand-over.
 * Where one of the shell's real flags is off, the next step is looked for as an entry in the call
 * log. The advertising tests build on the same slot through AdPanel and FakeAds, which keeps the
 * panel's callbacks so that a test decides when and how a request ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BetweenDaysGame.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "dinerGame/screens/StartDayPanel.hpp"
#include "dinerGame/screens/StartDayScreen.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/events/Event.hpp"
#include "rt/net/HttpService.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::screens::EndOfDayScreen;
using dinerGame::screens::StartDayPanel;
using dinerGame::screens::StartDayScreen;
using dinerGame::screens::UnlockScreen;
using screens_test::BetweenDaysShell;

struct Days : BetweenDaysShell {
  dinerGame::data::UserData& user = *game.userData;
  explicit Days(double day = 2) {
    user.createNewSlot(1, "Pat", "zovid");
    user.currentDay = day;
    user.lastMonthSeen = 1;
    // With every topping marked as revealed no topping card joins a lineup by itself; a test that
    // wants one sets its unlocked flag and clears its revealed flag.
    std::fill(user.toppingsRevealed.begin(), user.toppingsRevealed.end(), 1.0);
  }
  // Sets the waiter straight in the user data, so a hiring day counts as done without the hire
  // screen.
  void hire() {
    user.didCreateWaiter = true;
    user.waiterName = "Sam";
  }
  // Sends the event to the panel's clip as if a strip button had raised it, whether or not that
  // button is enabled. When no open panel has the label nothing is sent, and the test sees it only
  // in what fails to follow.
  void press(const std::string& label, const std::string& eventType) {
    rt::Event e(eventType);
    for (const auto& p : game.apiHelper->api->screenSet)
      if (p->getLabel() == label) p->clip->dispatchEvent(e);
  }
  // Strip buttons of the open panel by their labels, with whether each is enabled.
  std::vector<std::pair<std::string, bool>> buttons(const std::string& label) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& p : game.apiHelper->api->screenSet) {
      if (p->getLabel() != label) continue;
      for (const auto& child : p->buttonStrip->children())
        if (auto b = child.template as<marrowby::api::assets::SmartButton>()) out.emplace_back(b->getLabel(), b->isEnabled);
    }
    return out;
  }
  double customer(const char* name) { return game.customerData->getCustomerIndex(name); }
};

// --- unlock cards ---

TEST(UnlockCards, LineupTable) {
  struct Row {
    const char* what;
    double day;
    bool waiter;
    bool fromHire;
    std::vector<std::string> kinds;
  };
  // The hire card comes before the wage: day 7 straight from hiring gives hire, then payday, while
  // day 7 without the hire behind it gives payday alone, as the next test shows. Without a waiter
  // the lineup stays quite empty, even of the fades.
  const std::vector<Row> rows = {
      {"hiring day without a waiter", 3, false, false, {}},
      {"hiring day with a waiter", 3, true, false, {"fadein", "hire", "fadeout"}},
      {"back from hiring", 3, true, true, {"fadein", "hire", "fadeout"}},
      {"nothing new", 4, true, false, {}},
      {"pay day", 14, true, false, {"fadein", "payday", "fadeout"}},
      {"after hiring on a pay day", 7, true, true, {"fadein", "hire", "payday", "fadeout"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Days t(row.day);
    if (row.waiter) t.hire();
    t.user.lastMonthSeen = 0;
    const double tips = t.user.totalTips;
    UnlockScreen screen(&t.game, row.fromHire);
    EXPECT_EQ(screen.lineupTypes, row.kinds);
    EXPECT_EQ(screen.shouldShowNewHire, !row.waiter);
    // No month is recorded before the hire; month 1 of no new year gives no card but is seen.
    EXPECT_EQ(t.user.lastMonthSeen, row.waiter ? 1 : 0);
    EXPECT_EQ(t.user.totalTips, tips);  // the wage is paid as its card comes up
    screen.destroy();
  }
}

// Amounts are in cents: the 1000 already held, 14500 for the $145.00 on the card and 1000 for the
// badge make 16500.
TEST(UnlockCards, PayDayPaysTheWageOfTheRank) {
  Days t(7);
  t.hire();
  t.user.myRank = 10;
  t.user.totalTips = 1000;
  UnlockScreen screen(&t.game, false);
  EXPECT_EQ(screen.lineupTypes, (std::vector<std::string>{"fadein", "payday", "fadeout"}));
  // These two calls step from the fade-in to the pay-day card by hand, without running frames; the
  // wage is paid in the second.
  screen.destroyCurrentUnlock();
  screen.setupNewUnlock();
  EXPECT_EQ(screen.subclip->path<rt::TextField>("starburst.burst.money")->text(), "$145.00");
  EXPECT_EQ(t.user.totalTips, 1000 + 14500 + 1000);  // with the first paycheck's badge
  screen.destroy();
}

// Tips at the largest count stay there through the wage of a pay day whose badges are earned already.
TEST(UnlockCards, TheWageStopsAtTheLargestCount) {
  Days t(7);
  t.hire();
  // The list is grown to 90 entries if it is shorter, and never cut, so that the two marks below
  // have a place to go. With those badges already earned, the wage alone pushes the tips up.
  t.user.medalsEarned.resize(std::max<std::size_t>(t.user.medalsEarned.size(), 90), 0);
  t.user.medalsEarned[37] = 1;
  t.user.medalsEarned[38] = 1;
  // Only 100 cents are left below the limit, so a larger wage has to be cut off there.
  t.user.totalTips = dinerGame::data::UserData::largestCount - 100;
  UnlockScreen screen(&t.game, false);
  screen.destroyCurrentUnlock();
  screen.setupNewUnlock();
  EXPECT_EQ(t.user.totalTips, dinerGame::data::UserData::largestCount);
  screen.destroy();
}

TEST(UnlockCards, ToppingsInScheduleOrderAreRevealed) {
  Days t(5);
  t.hire();
  t.game.realStartDay = false;
  // Two toppings unlocked but not yet revealed, given out of schedule order.
  for (const char* tag : {"curlyfry", "boneless"}) {
    const auto i = static_cast<std::size_t>(t.user.getToppingIndex(tag));
    t.user.toppingsUnlocked[i] = 1;
    t.user.toppingsRevealed[i] = 0;
  }
  t.game.showUnlockScreen(false);
  UnlockScreen& screen = *t.game.unlockScreen;
  EXPECT_EQ(screen.lineupTypes, (std::vector<std::string>{"fadein", "topping", "topping", "fadeout"}));
  // Entry 0 belongs to the fade-in, so the toppings stand at 1 and 2. They were unlocked as
  // curlyfry, boneless and must come out the other way round.
  EXPECT_EQ(screen.lineupDetails[1].toText(), "boneless");
  EXPECT_EQ(screen.lineupDetails[2].toText(), "curlyfry");
  // The lineup is read before this wait, because the wait ends with the unlock screen gone and the
  // reference to it no longer usable.
  ASSERT_TRUE(t.runUntil([&] { return !t.game.unlockScreen; }, 400));
  EXPECT_TRUE(t.user.getAllToppingsToReveal().empty());
  EXPECT_TRUE(t.called("startDay"));
}

// Each card runs to its last frame and the next starts in that frame; the coin
// burst starts once, on frame 40 of the pay-day card; then the day's scene follows.
TEST(UnlockCards, CardsAdvanceOnTheirLastFrame) {
  Days t(7);
  t.hire();
  t.game.realStartDay = false;
  t.game.showUnlockScreen(false);
  UnlockScreen& screen = *t.game.unlockScreen;
  std::vector<std::pair<std::string, int>> switches;  // kind shown, last frame of the previous card
  std::string kind = "fadein";
  int previousFrame = 0;
  int coins = 0;
  for (int i = 0; i < 300 && t.game.unlockScreen; ++i) {
    // Frame and length are taken before the step, since a switch replaces subclip within it. A
    // fade-in of 5 frames is seen at frame 4, and after the step the pay-day card is already up; 4
    // + 1 equals the total, so no frame was lost between the cards.
    previousFrame = screen.subclip->currentFrame();
    const int total = screen.subclip->totalFrames();
    t.host.runFrames(1);
    // The last card's end removes the screen inside the step, so this has to be asked before
    // anything is read through the reference.
    if (!t.game.unlockScreen) break;
    const std::string now = screen.lineupTypes[static_cast<std::size_t>(screen.currentLineupIndex)];
    if (now != kind) {
      EXPECT_EQ(previousFrame + 1, total) << now;
      switches.emplace_back(now, previousFrame + 1);
      kind = now;
    }
    // A playing burst passes frame 2 once per start, so counting the steps that find it there
    // counts its starts.
    if (kind == "payday" && screen.subclip->mc("starburst")->currentFrame() == 2) ++coins;
  }
  // The end of the fade-out makes no entry, because the loop leaves when the screen goes.
  EXPECT_EQ(switches, (std::vector<std::pair<std::string, int>>{{"payday", 5}, {"fadeout", 120}}));
  EXPECT_EQ(coins, 1);
  EXPECT_FALSE(t.game.unlockScreen);
  EXPECT_TRUE(t.called("startDay"));
}

TEST(UnlockCards, EmptyLineupCoversOneFrameAndGoesOn) {
  Days t(4);
  t.hire();
  t.game.realStartDay = false;
  t.game.soundManager->switchMusic("order");
  t.game.showUnlockScreen(false);
  // Even without a card something covers the stage, so the change of scene is not bare.
  EXPECT_EQ(t.game.gameOverlay->numChildren(), 1);
  t.host.runFrames(2);
  EXPECT_TRUE(t.trace.has("No unlocks."));
  EXPECT_TRUE(t.called("startDay"));
  EXPECT_FALSE(t.game.unlockScreen);
  // The track may still be fading in after two frames, so either field may hold it; what matters
  // is that the unlock screen did not switch the music.
  EXPECT_EQ(t.game.soundManager->playingWhichTrack == "order" || t.game.soundManager->fadingWhichTrack == "order",
            true);

  // Day 3 without a waiter has an empty lineup as well, but it must lead to hiring and not start
  // the day.
  Days hiring(3);
  hiring.game.showUnlockScreen(false);
  hiring.host.runFrames(2);
  EXPECT_TRUE(hiring.trace.has("Show the NEW HIRE screen before doing anything!"));
  EXPECT_TRUE(hiring.called("new hire"));
  EXPECT_FALSE(hiring.called("startDay"));
}

// --- the between-days panel ---

TEST(StartDayPanel, DecorateLobbyNeedsAThirdInventoryRow) {
  for (const bool third : {false, true}) {
    SCOPED_TRACE(third);
    Days t;
    ASSERT_EQ(t.user.furniInventory.size(), 2U);
    // The third row is a copy of the first: the number of rows opens the button, not the variety
    // of furniture.
    if (third) t.user.furniInventory.push_back(t.user.furniInventory.front());
    t.game.showStartDayPanel();
    // Taken before any frame has run, while the panel is still on its way in; no button may answer
    // until it has arrived.
    const auto closed = t.buttons(StartDayPanel::PANEL);
    for (const auto& [label, enabled] : closed) EXPECT_FALSE(enabled) << label;
    t.host.runFrames(12);
    // Every other button must be enabled in both rounds; for Decorate Lobby the expected value
    // comes down to third.
    for (const auto& [label, enabled] : t.buttons(StartDayPanel::PANEL))
      EXPECT_EQ(enabled, label != "Decorate Lobby" || third) << label;
  }
}

TEST(StartDayPanel, ExitsRunOnceAtTheLastFrame) {
  struct Row {
    const char* event;
    const char* call;
  };
  for (const Row& row : {Row{"clickContinue", "unlock(false)"}, Row{"clickQuit", "title(iris)"},
                         Row{"clickParade", "new parade"}, Row{"clickShop", ""}}) {
    SCOPED_TRACE(row.event);
    Days t;
    t.game.realUnlock = false;
    t.game.showStartDayPanel();
    t.host.runFrames(12);
    t.press(StartDayPanel::PANEL, row.event);
    // Throws away what was logged up to and including the press, so a call counted below can only
    // come from the frames of the exit.
    t.log.take();
    ASSERT_TRUE(t.runUntil([&] { return !t.panel<StartDayPanel>(StartDayPanel::PANEL); }, 200));
    // The extra frames after the panel has gone would bring out an exit that runs a second time.
    t.host.runFrames(10);
    const auto calls = t.log.take();
    // The shop row names no call; it is only checked for not starting the unlock cards.
    if (*row.call) {
      EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(row.call)), 1);
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("unlock(false)")),
              std::string(row.event) == "clickContinue" ? 1 : 0);
  }
}

// Zovid and Davo belong to one float, so two visits count 1, and Little Omessu brings the second.
// The count follows the user data while the panel is open, without opening it again.
TEST(StartDayPanel, FloatsCountOncePerGroup) {
  Days t;
  t.game.showStartDayPanel();
  StartDayPanel& panel = *t.panel<StartDayPanel>(StartDayPanel::PANEL);
  EXPECT_EQ(panel.getFloatsInParade(), 0);
  t.user.recordCustomerVisit(t.customer("Zovid"));
  t.user.recordCustomerVisit(t.customer("Davo"));
  EXPECT_EQ(panel.getFloatsInParade(), 1);
  t.user.recordCustomerVisit(t.customer("Little Omessu"));
  EXPECT_EQ(panel.getFloatsInParade(), 2);
}

// A new float and a new lobby item each put a star on the game's top layer;
// closing the panel takes both away.
TEST(StartDayPanel, StarsLiveOnTheTopLayerUntilTheEnd) {
  Days t;
  t.user.recordCustomerVisit(t.customer("Dod"));
  t.user.hasNewFurni = true;
  t.game.showStartDayPanel();
  StartDayPanel& panel = *t.panel<StartDayPanel>(StartDayPanel::PANEL);
  // These references keep the clips alive past the panel, so their parents can still be asked for
  // after it is removed. The stars are children of resizerClip and not of the panel, so they do
  // not leave along with the panel's own clip.
  auto parade = panel.paradestar;
  auto furni = panel.newstar;
  EXPECT_EQ(parade->parent(), t.game.resizerClip.get());
  EXPECT_EQ(furni->parent(), t.game.resizerClip.get());
  EXPECT_TRUE(parade->visible());
  EXPECT_TRUE(t.trace.has("Show New Float!"));
  t.game.removeStartDayPanel();
  EXPECT_EQ(parade->parent(), nullptr);
  EXPECT_EQ(furni->parent(), nullptr);

  // Without news both stars still exist but stay hidden.
  Days none;
  none.game.showStartDayPanel();
  EXPECT_FALSE(none.panel<StartDayPanel>(StartDayPanel::PANEL)->paradestar->visible());
  EXPECT_FALSE(none.panel<StartDayPanel>(StartDayPanel::PANEL)->newstar->visible());
}

// A day has been played, so the ad is due when the panel opens. The flag is read straight after
// the press, with no frame in between: an exit other than Continue must drop the ad at once, not
// on its way out.
TEST(StartDayPanel, OnlyContinueKeepsTheAdvertisingFlags) {
  for (const char* event : {"clickContinue", "clickShop", "clickParade", "clickQuit", "clickEditLobby"}) {
    SCOPED_TRACE(event);
    Days t(5);
    t.user.playedALevel = true;
    t.game.showStartDayPanel();
    StartDayPanel& panel = *t.panel<StartDayPanel>(StartDayPanel::PANEL);
    EXPECT_TRUE(panel.shouldShowAd);
    t.host.runFrames(12);
    t.press(StartDayPanel::PANEL, event);
    EXPECT_EQ(panel.shouldShowAd, std::string(event) == "clickContinue");
  }
}

TEST(StartDayPanel, DecoratingClearsTheNewFurnitureMark) {
  Days t;
  t.user.hasNewFurni = true;
  t.user.furniInventory.push_back(t.user.furniInventory.front());
  t.game.showStartDayPanel();
  t.host.runFrames(12);
  t.press(StartDayPanel::PANEL, "clickEditLobby");
  // Mark and training are settled by the press itself; the lobby follows only once the panel has
  // played out.
  EXPECT_FALSE(t.user.hasNewFurni);
  EXPECT_TRUE(t.user.hasTrained("decorate"));
  ASSERT_TRUE(t.runUntil([&] { return t.called("new lobby"); }, 200));
}

// --- the start of the day ---

TEST(StartDayScreen, ActivityBounds) {
  // The values stand on both sides of each bound, and a bound belongs to the upper band: 0.29
  // still gives the newspaper, 0.3 already the comics. Gum is chewed without a prop.
  const struct {
    double r;
    std::string label, prop;
  } rows[] = {{0, "readpaper1", "newspaper"},   {0.29, "readpaper1", "newspaper"}, {0.3, "readpaper1", "comics"},
              {0.59, "readpaper1", "comics"},   {0.6, "chewgum3", ""},             {0.79, "chewgum3", ""},
              {0.8, "drinkcoffee4", "soda"},    {0.99, "drinkcoffee4", "soda"}};
  for (const auto& row : rows) {
    const auto a = StartDayScreen::activityFor(row.r);
    EXPECT_EQ(a.label, row.label) << row.r;
    EXPECT_EQ(a.propLabel, row.prop) << row.r;
  }
}

// Three different customers, none the art-less 0 nor the last; a small screen
// leaves the foreground customer undressed. The day starts on the scene's last frame.
TEST(StartDayScreen, CustomersAndTheHandOver) {
  for (const bool small : {false, true}) {
    SCOPED_TRACE(small);
    Days t(4);
    t.game.isSmallScreen = small;
    // setupGame comes first because the lineup is written into the customer manager it leaves
    // behind. It also opens the between-days panel, which has to go before the scene is shown.
    t.game.setupGame();
    t.game.customerManager->customerLineup = {89, 62, 3};
    t.game.removeStartDayPanel();
    t.game.showStartDayScreen();
    StartDayScreen& screen = *t.game.startDayScreen;
    const double total = t.game.customerData->getCustomerTotal();
    EXPECT_EQ(screen.customersShown.front(), 89);
    EXPECT_EQ(screen.customersShown.size(), small ? 2U : 3U);
    // A set drops duplicates, so equal sizes mean that no customer is shown twice.
    EXPECT_EQ(std::set<double>(screen.customersShown.begin(), screen.customersShown.end()).size(),
              screen.customersShown.size());
    // Starts at 1 because the first customer is the head of the lineup, 89, and is checked above;
    // the others need only lie from 1 up to below the total.
    for (std::size_t i = 1; i < screen.customersShown.size(); ++i) {
      EXPECT_GE(screen.customersShown[i], 1);
      EXPECT_LT(screen.customersShown[i], total);
    }
    EXPECT_EQ(screen.clip->path<rt::MovieClip>("customerfg.body")->numChildren(), small ? 0 : 1);
    EXPECT_EQ(screen.clip->path<rt::TextField>("dayMC.notulloclip.day_text")->text(), "4");
    EXPECT_TRUE(screen.clip->child("sauce_hint3")->visible());

    // Holding the clip lets its frame and parent be read after the screen has been removed.
    auto clip = screen.clip;
    t.log.take();
    // Zero means not started yet, as clip frames count from 1. The log is emptied after each
    // frame, so the spawn is found in the very frame that made it.
    int startFrame = 0;
    for (int i = 0; i < 200 && !startFrame; ++i) {
      t.host.runFrames(1);
      const auto calls = t.log.take();
      if (std::find(calls.begin(), calls.end(), "customers.spawn") != calls.end()) startFrame = clip->currentFrame();
    }
    EXPECT_EQ(startFrame, clip->totalFrames());
    EXPECT_FALSE(t.game.startDayScreen);
    EXPECT_EQ(clip->parent(), nullptr);
  }
}

// From the end of day 2 to the start of day 3 with the hire between, the slot
// saved at the right day on the way.
TEST(BetweenDays, EndOfDayToTheNextStartWithTheHire) {
  Days t(2);
  t.user.addToDailyScore(90, 90, 90, 90, 400, 1200, 0);
  t.user.todayCustomers = 4;
  t.game.startEndOfDay();
  EndOfDayScreen* results = t.panel<EndOfDayScreen>(EndOfDayScreen::PANEL);
  ASSERT_TRUE(results);
  // The day moves on as the results open, not when the player leaves them, so a game left at this
  // point would already be on day 3.
  EXPECT_EQ(t.user.currentDay, 3);
  // Continue is pressed only after the score has been revealed through to the next rank.
  ASSERT_TRUE(t.runUntil([&] { return results->clip->path<rt::MovieClip>("scoreclip.points.nextrank")->visible(); }));
  t.press(EndOfDayScreen::PANEL, "clickContinue");
  ASSERT_TRUE(t.runUntil([&] { return t.called("new minigame()"); }));
  EXPECT_FALSE(t.panel<EndOfDayScreen>(EndOfDayScreen::PANEL));

  {  // The game started again finds the slot at day 3.
    // A second game on the same store can know only what was written to the slot, so this checks
    // the saving and not the state in memory.
    testing_support::ProfileGame again(t.store);
    again.user().loadData(1);
    EXPECT_EQ(again.user().currentDay, 3);
    EXPECT_EQ(again.user().myRank, 2);
  }

  t.game.setupGame();
  ASSERT_TRUE(t.panel<StartDayPanel>(StartDayPanel::PANEL));
  t.host.runFrames(12);
  t.press(StartDayPanel::PANEL, "clickContinue");
  // The unlock screen is real here: on day 3 without a waiter it finds no cards, passes on to the
  // hire and is gone.
  ASSERT_TRUE(t.runUntil([&] { return t.called("new hire"); }, 200));
  EXPECT_FALSE(t.game.unlockScreen);

  // The hire screen is only recorded, so its result is put in by hand: the waiter is set, the
  // screen removed and the unlock screen opened as back from hiring.
  t.user.setWaiter("Sam", "davo", {});
  t.game.removeNewHireScreen();
  t.game.showUnlockScreen(true);
  EXPECT_EQ(t.game.unlockScreen->lineupTypes, (std::vector<std::string>{"fadein", "hire", "fadeout"}));
  ASSERT_TRUE(t.runUntil([&] { return t.game.startDayScreen != nullptr; }, 300));
  ASSERT_TRUE(t.runUntil([&] { return t.called("customers.spawn"); }, 300));
  EXPECT_EQ(t.user.currentDay, 3);
}

}  // namespace

// --- the panel's advertising ---

namespace ads {

// Answers nothing by itself: it notes each request and stores its callbacks, so a test can finish,
// fail or answer late in whatever order it needs.
struct FakeAds : StartDayPanel::AdServices {
  std::vector<std::string> asked;
  std::function<void()> finished, failed;
  Failure getFailed, imageFailed;
  std::function<void(const std::string&)> reply;
  std::function<void(std::shared_ptr<rt::BitmapData>)> picture;
  void showInterstitial(const std::function<void()>& done, const std::function<void()>& fail) override {
    asked.push_back("interstitial");
    finished = done;
    failed = fail;
  }
  void get(const std::string& url, const std::function<void(const std::string&)>& done, const Failure& fail) override {
    // The time code differs on every run and is cut off; an address without one is kept whole,
    // since find then gives npos.
    asked.push_back("get " + url.substr(0, url.find("&timecode=")));
    reply = done;
    getFailed = fail;
  }
  void loadImage(const std::string& url, const std::function<void(std::shared_ptr<rt::BitmapData>)>& done,
                 const Failure& fail) override {
    asked.push_back("image " + url);
    picture = done;
    imageFailed = fail;
  }
};

// Opens the panel with the given flags and settings and leaves it by Continue up to frame 21.
struct AdPanel : Days {
  FakeAds fake;
  StartDayPanel* sdp = nullptr;
  AdPanel(bool allowed, bool promotion, double day = 5, bool playedADay = true) : Days(day) {
    user.playedALevel = playedADay;
    // This is the number that returns as views=2 in the house-ad request.
    user.playedLevelsToday = 2;
    game.realUnlock = false;
    game.showStartDayPanel();
    sdp = t_panel();
    // The fake and the two settings go in after the panel is built but before Continue, so they
    // are in place when the ad frame is reached.
    sdp->adServices = &fake;
    sdp->advertisingAllowed = allowed;
    sdp->promotionInsteadOfAds = promotion;
    host.runFrames(12);
    press(StartDayPanel::PANEL, "clickContinue");
    runUntil([&] { return sdp->clip->currentFrame() >= sdp->adFrame; }, 40);
    // A panel that waits for an ad still stands on adFrame after two more frames, while one that
    // plays on has moved past it; playedOn tells them apart by that.
    host.runFrames(2);
  }
  StartDayPanel* t_panel() { return panel<StartDayPanel>(StartDayPanel::PANEL); }
  // A panel already removed has played on too; asking that first keeps sdp from being read once
  // the panel is gone.
  bool playedOn() { return !t_panel() || sdp->clip->currentFrame() > sdp->adFrame; }
  bool promotionShown() { return sdp->clip->child("clickawayMC")->visible() && sdp->whichClickaway >= 1; }
};

}  // namespace ads

// An ad needs a played day in every case. With ads allowed, day 5 asks for the interstitial but
// day 3 shows the promotion; with neither setting on, the panel just goes on.
TEST(StartDayPanelAds, SettingsMatrix) {
  const struct {
    bool allowed, promotion;
    double day;
    bool played;
    const char* outcome;
  } rows[] = {
      {false, false, 5, true, "on"},         {false, false, 3, true, "on"},
      {true, false, 5, true, "interstitial"}, {true, false, 3, true, "promotion"},
      {true, false, 5, false, "on"},         {false, true, 5, true, "promotion"},
      {false, true, 5, false, "on"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.allowed) + std::to_string(r.promotion) + " day " + std::to_string(r.day));
    ads::AdPanel t(r.allowed, r.promotion, r.day, r.played);
    const std::string outcome = std::string(r.outcome);
    EXPECT_EQ(t.playedOn(), outcome == "on");
    EXPECT_EQ(!t.fake.asked.empty() && t.fake.asked.front() == "interstitial", outcome == "interstitial");
    // promotionShown reads through the panel, so it is asked only while the panel is held at the
    // ad frame.
    if (!t.playedOn()) {
      EXPECT_EQ(t.promotionShown(), outcome == "promotion");
    }
  }
}

// The component fails, the house ad is asked for and shown centred; a late
// "finished" from the component is ignored, the close button plays on.
TEST(StartDayPanelAds, FailureChainToTheHouseAd) {
  ads::AdPanel t(true, false);
  ASSERT_TRUE(t.fake.failed);
  t.fake.failed();
  EXPECT_EQ(t.fake.asked.back(), std::string("get ") + StartDayPanel::SERVE_URL + "?views=2");
  // The blanks around the image address must be trimmed and the &amp; in the link decoded, as the
  // expectations below show.
  t.fake.reply("<ad><image> https://ads.example.org/a.png </image><imagelink>https://shop.example.org/x?a=1&amp;b=2</imagelink></ad>");
  EXPECT_EQ(t.fake.asked.back(), "image https://ads.example.org/a.png");
  t.fake.picture(std::make_shared<rt::BitmapData>(400, 300));
  // Centred on the 640 by 480 stage: (640 - 400) / 2 is 120 and (480 - 300) / 2 is 90.
  EXPECT_EQ(t.sdp->asset->x(), 120);
  EXPECT_EQ(t.sdp->asset->y(), 90);
  EXPECT_EQ(t.sdp->asseturl, "https://shop.example.org/x?a=1&b=2");
  // The component has already failed by now; if this late call counted, the panel would play on
  // over the house ad.
  t.fake.finished();
  t.host.runFrames(3);
  EXPECT_FALSE(t.playedOn());
  rt::Event click("click");
  t.sdp->closeClickaway(click);
  t.host.runFrames(1);
  EXPECT_TRUE(t.playedOn());
}

// Each row breaks the chain at another point, from the request to the picture, and all must end
// alike: promotion up, no asset kept and the panel still waiting. A bad link is enough to turn
// down an ad whose image address is good.
TEST(StartDayPanelAds, HouseAdFailuresShowThePromotion) {
  const struct {
    const char* what;
    std::function<void(ads::FakeAds&)> step;
  } rows[] = {
      {"request error", [](ads::FakeAds& f) { f.getFailed("Error #2032"); }},
      {"empty image", [](ads::FakeAds& f) { f.reply("<ad><image></image><imagelink>https://a.example</imagelink></ad>"); }},
      {"not a reply", [](ads::FakeAds& f) { f.reply("garbage"); }},
      {"link not on the web",
       [](ads::FakeAds& f) { f.reply("<ad><image>https://a.example/i.png</image><imagelink>javascript:x()</imagelink></ad>"); }},
      {"image fails",
       [](ads::FakeAds& f) {
         f.reply("<ad><image>https://a.example/i.png</image><imagelink>https://a.example</imagelink></ad>");
         // The image callback exists only once a usable reply has made the panel ask for the
         // picture, so the reply has to come first.
         f.imageFailed("Error #2035");
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ads::AdPanel t(true, false);
    t.fake.failed();
    row.step(t.fake);
    EXPECT_TRUE(t.promotionShown());
    EXPECT_FALSE(t.sdp->asset);
    EXPECT_FALSE(t.playedOn());
  }
}

// A house-ad picture the game cannot decode (a JPEG) fails through the real
// picture loader: one log line names it, the promotion shows instead, and its
// close button lets the panel play on.
TEST(StartDayPanelAds, AJpegPictureIsLoggedOnceAndThePromotionShows) {
  struct JpegServer : rt::HttpService {
    void get(const std::string&, std::size_t, Done done, Failed) override {
      // The length is given because the data contains zero bytes; without it the string would end
      // at the first one, after 4 of the 11 bytes.
      done({200, std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)});
    }
  } server;
  rt::HttpServiceScope serving(server);
  struct RealPictures : ads::FakeAds {
    void loadImage(const std::string& url, const std::function<void(std::shared_ptr<rt::BitmapData>)>& done,
                   const Failure& fail) override {
      // Only pictures go through the real loader, and from there to the server above; the other
      // requests stay faked.
      StartDayPanel::AdServices::loadImage(url, done, fail);
    }
  } pictures;
  ads::AdPanel t(true, false);
  // The interstitial was asked of the first fake while AdPanel was built, so its failure is raised
  // there. The house-ad request that follows goes to the new services, which is why the reply is
  // given through pictures. They are declared before the panel and so outlive it.
  t.sdp->adServices = &pictures;
  t.fake.failed();
  ASSERT_TRUE(pictures.reply);
  pictures.reply("<ad><image>https://ads.example.org/a.jpg</image><imagelink>https://a.example</imagelink></ad>");
  t.host.runFrames(2);
  std::vector<std::string> errors;
  for (const auto& line : t.trace.lines)
    if (line.find("Asset Error") != std::string::npos) errors.push_back(line);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("JPEG"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("https://ads.example.org/a.jpg"), std::string::npos) << errors[0];
  EXPECT_TRUE(t.promotionShown());
  EXPECT_FALSE(t.sdp->asset);
  EXPECT_FALSE(t.playedOn());
  rt::Event click("click");
  t.sdp->closeClickaway(click);
  t.host.runFrames(1);
  EXPECT_TRUE(t.playedOn());
}

// The time is a double and has to be written with all its digits, without an exponent. For
// addresses the scheme may be in capitals and the path may be absent, but the host may be neither
// empty nor contain a blank.
TEST(StartDayPanelAds, AddressesAndRequest) {
  EXPECT_EQ(StartDayPanel::serveRequestUrl("https://s.example/serve", 2, 1765951234567.0),
            "https://s.example/serve?views=2&timecode=1765951234567");
  const struct {
    const char* url;
    bool web;
  } rows[] = {{"https://a.example/x", true},  {"HTTP://A.example", true},   {"http://a.example?q", true},
              {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"https://", false},
              {"//a.example", false},         {"https://a b.example", false}, {"ftp://a.example", false},
              {"", false}};
  for (const auto& r : rows) EXPECT_EQ(StartDayPanel::isWebAddress(r.url), r.web) << r.url;
}
