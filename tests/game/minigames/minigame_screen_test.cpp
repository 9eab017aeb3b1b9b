/*
 * Follows the mini-game screen from its offer to its closing, through the labels of its clip:
 * intro, waiting, the game, the prize and the fade. The real games are mostly replaced through the
 * screen's make hook by scripted ones with a set result, so each case controls what is won, how
 * long it takes and whether it throws. The cases then check what the screen leaves behind in the
 * user's data: tickets, play counts, tips and prizes. Since presses count only in the waiting
 * state, a case runs to that label before pressing a button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dinerGame/data/Challenge.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "MiniGameFixture.hpp"
#include "rt/text/TextField.hpp"

namespace {

using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;
using minigames_test::MiniGameScreen;
using minigames_test::ScriptedGame;

TEST(MiniGameRotation, DayTable) {
  // The games repeat every seven days, so day 7 is the same as day 0 and day 8 wraps to 1. Day -1
  // must count back to 6, where a plain remainder would stay at -1.
  const std::vector<std::pair<double, std::string>> rows = {
      {2, "slider"}, {3, "pachinko"}, {4, "hotshot"}, {5, "hallway"}, {6, "zozudodeved"}, {7, "cravings"}, {8, "mess"},
      {0, "cravings"}, {-1, "zozudodeved"}};
  for (const auto& [day, game] : rows) EXPECT_EQ(MiniGameScreen::gameForDay(day), game) << day;
}

TEST(MiniGameRotation, TheScreenOffersTheDaysGameOrTheForcedOne) {
  // Day 9 wraps to 2, the slider's day.
  MiniGameFixture f(1, 9);
  EXPECT_EQ(f.open().whichGame, "slider");
  EXPECT_EQ(f.screen()->clip->mc("logo")->currentFrameLabel(), "slider");
  f.game.removeMiniGameScreen();
  // A name given to open wins over the day, which is still 9.
  EXPECT_EQ(f.open("cravings").whichGame, "cravings");
}

// Makes every game a scripted one reporting `result`.
void scripted(minigames_test::TestScreen& screen, std::optional<std::string> result, double amount,
              std::vector<ScriptedGame*>* made = nullptr) {
  // The screen keeps this function after scripted() has returned, so result and amount are
  // captured by value. The screen itself and the caller's vector are only pointed to and must
  // outlive the plays.
  screen.make = [&screen, result, amount, made](const std::string& type) {
    auto game = MiniGame::create<ScriptedGame>(&screen, screen.clip->mc("holder"), type);
    auto* g = static_cast<ScriptedGame*>(game.get());
    g->result = result;
    g->amount = amount;
    // These pointers own nothing. Once the screen has let a game go, only their number may be
    // used, not what they point to.
    if (made) made->push_back(g);
    return game;
  };
}

TEST(MiniGameScreenPaths, NoTicketsOffersOnlySkipAndSpendsNothing) {
  MiniGameFixture f(0);
  auto& screen = f.open();
  EXPECT_EQ(screen.clip->mc("logo")->currentFrameLabel(), "notickets");
  EXPECT_FALSE(screen.clip->child("play_btn")->visible());
  EXPECT_EQ(f.label(), "notickets");
  ASSERT_TRUE(f.runUntil("waiting"));
  // Skip is the one way out here, and it still has to lead to a single setupGames call, with the
  // seven play counts untouched.
  f.press("skip_btn");
  ASSERT_TRUE(f.runUntil("(closed)"));
  EXPECT_EQ(f.game.setupGames, 1);
  EXPECT_EQ(f.game.userData->totalTickets, 0);
  EXPECT_EQ(f.game.userData->minigamesPlayed, std::vector<double>(7, 0));
}

TEST(MiniGameScreenPaths, PressesCountOnlyWhileWaitingAndSkipSpendsNothing) {
  MiniGameFixture f(3);
  auto& screen = f.open();
  // Five frames in, the intro is still running, so the press below has to be ignored rather than
  // remembered for later.
  f.host.runFrames(5);
  f.press("play_btn");  // during the intro
  EXPECT_EQ(f.label(), "intro");
  ASSERT_TRUE(f.runUntil("waiting"));
  EXPECT_TRUE(screen.clip->child("trainingclip")->visible());
  f.press("skip_btn");
  EXPECT_EQ(f.label(), "hidetitle");
  EXPECT_FALSE(screen.clip->child("trainingclip")->visible());
  f.press("play_btn");  // no longer waiting
  EXPECT_FALSE(screen.clickedPlay);
  ASSERT_TRUE(f.runUntil("fadeout"));
  ASSERT_TRUE(f.runUntil("(closed)"));
  EXPECT_EQ(f.game.userData->totalTickets, 3);
  EXPECT_EQ(f.game.userData->minigamesPlayed, std::vector<double>(7, 0));
  // Skipping is enough to mark the training as seen; no game has to be played for it.
  EXPECT_TRUE(f.game.userData->hasTrained("minigame"));
}

TEST(MiniGameScreenPaths, OneTicketPlaysOnceThenFadesOut) {
  MiniGameFixture f(1, 2);  // slider, index 2
  auto& screen = f.open();
  std::vector<ScriptedGame*> made;
  // No result means nothing won, so the screen goes to the fade without a prize panel.
  scripted(screen, std::nullopt, 0, &made);
  ASSERT_TRUE(f.play());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(screen.clip->path<rt::TextField>("hud.title_txt")->text(), "Scripted");
  // The ticket is taken when the play starts, so the counter shows 0 while the game is still
  // running, and the play is counted by then as well.
  EXPECT_EQ(screen.clip->path<rt::TextField>("hud.count.tickets_txt")->text(), "0");
  EXPECT_EQ(f.game.userData->minigamesPlayed[2], 1);
  ASSERT_TRUE(f.runUntil("fadeout"));
  EXPECT_FALSE(screen.miniGame);
  EXPECT_FALSE(screen.clip->path("hud.title_txt")->visible());
  ASSERT_TRUE(f.runUntil("(closed)"));
  EXPECT_EQ(f.game.setupGames, 1);
  EXPECT_EQ(f.game.userData->totalTickets, 0);
}

TEST(MiniGameScreenPaths, ThreeTicketsPlayThreeTimesWithOneWelcomeApplause) {
  MiniGameFixture f(3, 7);  // cravings
  auto& screen = f.open();
  std::vector<ScriptedGame*> made;
  scripted(screen, "tips", 150, &made);
  // Each pass starts from a new offer, which the screen makes as long as tickets are left. Amounts
  // are in cents: 150 shows as $1.50, and three plays add up to 450.
  for (int play = 0; play < 3; ++play) {
    ASSERT_TRUE(f.runUntil("waiting")) << play;
    f.press("play_btn");
    ASSERT_TRUE(f.runUntil("showprize")) << play;
    EXPECT_EQ(screen.clip->path<rt::TextField>("prizepanel.tipspanel.tips_txt")->text(), "$1.50");
  }
  ASSERT_TRUE(f.runUntil("(closed)"));
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(f.game.userData->minigamesPlayed[0], 3);
  EXPECT_EQ(f.game.userData->totalTickets, 0);
  EXPECT_EQ(f.game.userData->totalTips, 450);
  // One at the first offer and one at the end of each play.
  EXPECT_EQ(f.count("applause.wav"), 4);
}

TEST(MiniGameScreenPaths, MusicCrossFadesInTwentyFramesEachWay) {
  MiniGameFixture f(1);
  auto& screen = f.open();
  std::vector<ScriptedGame*> made;
  scripted(screen, std::nullopt, 0, &made);
  ASSERT_TRUE(f.play());
  // Keeps the scripted game from ending by itself in the middle of the fade.
  made.back()->framesToFinish = 1000;
  EXPECT_TRUE(screen.shouldPlayMusic);
  f.host.runFrames(19);
  EXPECT_LT(screen.musicVolume, 1);
  f.host.runFrames(1);
  // The running value is only held to having reached 1, while the volumes passed on to the two
  // sounds must be 1 and 0, each the complement of the other.
  EXPECT_GE(screen.musicVolume, 1);
  EXPECT_DOUBLE_EQ(screen.minigameMusic->soundTransform().volume, 1);
  EXPECT_DOUBLE_EQ(screen.minigameFiller->soundTransform().volume, 0);
  // Called by hand to start the fade back at a known frame.
  screen.finishMiniGame();
  f.host.runFrames(19);
  EXPECT_GT(screen.musicVolume, 0);
  f.host.runFrames(1);
  EXPECT_LE(screen.musicVolume, 0);
  EXPECT_DOUBLE_EQ(screen.minigameFiller->soundTransform().volume, 1);
}

TEST(MiniGameScreenPaths, AFailingGameIsLoggedAndTheScreenEnds) {
  testing_support::TraceCapture trace;
  MiniGameFixture f(2);
  auto& screen = f.open();
  std::vector<ScriptedGame*> made;
  scripted(screen, "tips", 100, &made);
  ASSERT_TRUE(f.play());
  // The exception leaves the game's update inside the screen's frame, and the screen has to catch
  // it, log it and drop the game.
  made.back()->throwInUpdate = true;
  ASSERT_TRUE(f.runUntil("fadeout"));  // no prize, and no second offer of a failing game
  EXPECT_TRUE(trace.has("Error updating mini-game"));
  EXPECT_FALSE(screen.miniGame);
  ASSERT_TRUE(f.runUntil("(closed)"));
  EXPECT_EQ(f.game.userData->totalTips, 0);
  // The ticket of the failed play isn't given back, so one of the two is left.
  EXPECT_EQ(f.game.userData->totalTickets, 1);

  // A game that cannot be built ends the screen and costs no ticket.
  MiniGameFixture g(2);
  auto& broken = g.open();
  // Here the failure comes while the game is being built, before the ticket is taken and the play
  // counted, so both stay as they were.
  broken.make = [](const std::string&) -> std::unique_ptr<MiniGame> { throw std::runtime_error("no art"); };
  ASSERT_TRUE(g.runUntil("waiting"));
  g.press("play_btn");
  ASSERT_TRUE(g.runUntil("(closed)"));
  EXPECT_TRUE(trace.has("Error starting mini-game"));
  EXPECT_EQ(g.game.setupGames, 1);
  EXPECT_EQ(g.game.userData->totalTickets, 2);
  EXPECT_EQ(g.game.userData->minigamesPlayed[3], 0);
}

TEST(MiniGameScreenPaths, ARarePrizeIsRecordedAtTheGamesEndBeforeTheAward) {
  MiniGameFixture f(1, 2);
  dinerGame::data::Challenge rare(dinerGame::data::Challenge::TAGGED, rt::Value::newObject());
  rare.tagName = "rareprize";
  // A target far above one, so that a single win shows as a tally of 1 without reaching it.
  rare.targetAmount = 100;
  f.game.challengeManager->badges.push_back(rare);
  auto& screen = f.open();
  // Index 13 is the first of the big prizes in the slider's list.
  const std::string tag = f.game.gameData->minigamePrizes[2][13];
  scripted(screen, tag, 1);
  ASSERT_TRUE(f.runUntil("waiting"));
  f.press("play_btn");
  ASSERT_TRUE(f.runUntil("finishgame"));
  // The order matters here: at the game's end the challenge has already counted the win while the
  // prize count is still 0. It rises to 1 only once the prize is shown.
  EXPECT_EQ(f.game.challengeManager->badges.back().tally, 1);
  EXPECT_EQ(f.game.userData->minigamePrizes[2], 0);
  ASSERT_TRUE(f.runUntil("showprize"));
  EXPECT_EQ(f.game.userData->minigamePrizes[2], 1);
  EXPECT_TRUE(screen.clip->path("prizepanel.rarelabel")->visible());
  EXPECT_FALSE(screen.clip->path("prizepanel.furnipanel.own_txt")->visible());
}

}  // namespace
