// The working day's per-frame cycle: the clock, the HUD, the customers and the
// eight stations, in a fixed order; pausing and the closed day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "support/ShellGame.hpp"

using testing_support::HudDouble;
using testing_support::ShellGame;

namespace {

const std::vector<std::string> kOneFrame = {"hud.update",       "customers.update",       "takeOrder.update",
                                            "giveOrder.update", "diningGiveOrder.update", "diningTakeOrder.update",
                                            "order.update",     "sauce.update",           "grill.update",
                                            "build.update"};

// A day built and started: the cycle runs on the game stage's frames.
struct RunningDay : ShellGame {
  RunningDay() {
    game.setupGame();
    game.startGame();
    log.take();
  }
  double clock() const { return game.controls->gameplayTimer; }
  HudDouble& hud() { return static_cast<HudDouble&>(*game.hud); }
};

TEST(GameCycle, EachFrameAdvancesTheClockThenUpdatesHudCustomersAndStationsInOrder) {
  RunningDay d;
  d.host.runFrames(1);
  EXPECT_EQ(d.clock(), 1);
  EXPECT_EQ(d.log.take(), kOneFrame);
  d.host.runFrames(2);
  EXPECT_EQ(d.clock(), 3);
  EXPECT_EQ(d.log.calls.size(), 2 * kOneFrame.size());
}

TEST(GameCycle, PauseFreezesTheClockExactlyAndUpdatesNothing) {
  RunningDay d;
  d.host.runFrames(5);
  d.log.take();
  d.game.showMenuScreen();
  d.host.runFrames(7);
  EXPECT_EQ(d.clock(), 5);
  EXPECT_TRUE(d.log.calls.empty());
  d.game.removeMenuScreen();
  d.host.runFrames(1);
  EXPECT_EQ(d.clock(), 6);
  EXPECT_EQ(d.log.take(), kOneFrame);
}

TEST(GameCycle, TheBackgroundPausesTheDayLikeTheMenu) {
  RunningDay d;
  d.host.runFrames(2);
  d.log.take();
  d.game.isDeactivated = true;  // a frame that arrives before the frame rate drops
  d.host.runFrames(3);
  EXPECT_EQ(d.clock(), 2);
  EXPECT_TRUE(d.log.calls.empty());
}

TEST(GameCycle, AfterTheDayClosedOnlyTheClockAndTheHudGoOn) {
  RunningDay d;
  d.game.dayIsOver = true;
  d.host.runFrames(3);
  EXPECT_EQ(d.clock(), 3);
  EXPECT_EQ(d.log.take(), (std::vector<std::string>{"hud.update", "hud.update", "hud.update"}));
}

TEST(GameCycle, TheFrameRateReadoutGoesIntoTheHudsHiddenField) {
  RunningDay d;
  d.host.runFrames(2);
  EXPECT_EQ(d.hud().fpsText(), "30 fps");
  // Two steps on the same millisecond: an infinite rate, written as the runtime writes it.
  rt::Event frame(rt::Event::ENTER_FRAME);
  d.game.controls->gameCycle(frame);
  d.game.controls->gameCycle(frame);
  EXPECT_EQ(d.hud().fpsText(), "Infinity fps");
  EXPECT_EQ(d.clock(), 4);
}

TEST(GameCycle, BeforeStartGameAndAfterRemovalNothingRuns) {
  ShellGame s;
  s.game.userData->currentDay = 1;
  s.game.setupGame();
  s.log.take();
  s.host.runFrames(3);
  EXPECT_TRUE(s.log.calls.empty());
  EXPECT_EQ(s.game.controls->gameplayTimer, 0);

  // Never registered: removing is harmless; destroy likewise.
  dinerGame::events::GameControls idle(&s.game);
  idle.removeGameCycle();
  idle.destroy();

  s.game.startGame();
  s.game.controls->destroy();
  s.log.take();
  s.host.runFrames(2);
  EXPECT_TRUE(s.log.calls.empty());
}

TEST(GameCycle, StartingTheCycleGivesTheStageTheKeyboardFocus) {
  RunningDay d;
  EXPECT_EQ(d.host.stage().focus().get(), &d.host.stage());
}

}  // namespace
