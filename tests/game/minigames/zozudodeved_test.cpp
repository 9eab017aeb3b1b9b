#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/Challenge.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/screens/minigames/MiniGameZozudodeved.hpp"
#include "MiniGameFixture.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::screens::MiniGameZozudodeved;
using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;

constexpr int kIndex = 6;  // the game's place in the rotation and the profile's counts

struct Zozudodeved : minigames_test::GameFixture<MiniGameZozudodeved> {
  explicit Zozudodeved(double prizesWon = 0) : GameFixture(kIndex, "zozudodeved", prizesWon) {}
  // The chef standing still at x, play under way, no timed drops; returns the pile top.
  double standAt(double x) {
    z->isIntro = false;
    z->shouldFollow = false;
    z->dropTimer = -1e6;
    z->clip->mc("worker")->setX(x);
    z->updateScreen();
    return z->clip->mc("worker")->y() + z->holderY - z->currentStackHeight;
  }
  MiniGameZozudodeved* z = g;
};

// A badge counting "zozudodeved" reports.
dinerGame::data::Challenge& addBadge(MiniGameFixture& f) { return f.addBadge("zozudodeved"); }

TEST(MiniGameZozudodeved, LevelsFollowPrizesWon) {
  struct Row {
    double prizes;
    double level, interval, max, misses, target;
  };
  const std::vector<Row> rows = {
      {0, 1, 35, 40, 4, 280},   {1, 2, 30, 40, 4, 260},   {4, 5, 20, 28, 3, 220}, {7, 8, 20, 25, 3, 200},
      {8, 9, 15, 20, 2, 170},   {12, 13, 14, 16, 2, 150}, {13, 14, 13, 15, 1, 150},
  };
  for (const Row& r : rows) {
    Zozudodeved f(r.prizes);
    const auto& z = *f.z;
    EXPECT_EQ(z.whichDifficulty, r.level) << r.prizes;
    EXPECT_EQ(z.dropTimerInterval, r.interval) << r.prizes;
    EXPECT_EQ(z.dropTimerMax, r.max) << r.prizes;
    EXPECT_EQ(z.allowedMisses, r.misses) << r.prizes;
    EXPECT_EQ(z.clip->child("line")->y(), r.target) << r.prizes;
    EXPECT_EQ(z.clip->child("training")->visible(), r.prizes == 0);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(z.clip->child("drop_" + std::to_string(k))->visible(), k < r.misses);
  }
  for (int i = 0; i < 10; ++i) {
    Zozudodeved later(40);
    EXPECT_GE(later.z->whichDifficulty, 1);
    EXPECT_LE(later.z->whichDifficulty, 14);
  }
}

TEST(MiniGameZozudodeved, TheArtHoldsEveryPartAndChild) {
  Zozudodeved f;
  auto& z = *f.z;
  for (const char* name : {"worker.inside", "worker.stackholder", "holder", "dot", "line", "training"})
    EXPECT_TRUE(z.clip->pathObject(name)) << name;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(z.clip->mc("drop_" + std::to_string(k))->totalFrames(), 2);
  for (const auto& part : z.toppingOptions) z.dropNewTopping(part, 320);
  EXPECT_EQ(z.fallingParts.size(), z.toppingOptions.size());
  EXPECT_EQ(z.fallingParts.back().myHeight, 1);
}

TEST(MiniGameZozudodeved, DropPositionsStayNearTheLastDrop) {
  Zozudodeved f;
  auto& z = *f.z;
  struct Row {
    double last, height, candidate, x;
  };
  const std::vector<Row> rows = {
      {320, 0, 565, 520},    {320, 0, 75, 120},  {320, 50, 565, 470}, {320, 100, 75, 220},
      {320, 300, 565, 420},  {500, 0, 565, 565}, {100, 0, 75, 75},    {320, 0, 400, 400},
  };
  for (const Row& r : rows) {
    z.lastDropX = r.last;
    z.currentStackHeight = r.height;
    EXPECT_EQ(z.limitDropX(r.candidate), r.x) << r.last << " " << r.height << " " << r.candidate;
  }
  // "any" never drops the top bun; every drop lands inside the drop range.
  for (int i = 0; i < 200; ++i) z.dropNewTopping();
  for (const auto& p : z.fallingParts) {
    EXPECT_NE(p.myHeight, 1);  // the top bun's height
    EXPECT_GE(p.clip->x(), 75);
    EXPECT_LE(p.clip->x(), 565);
  }
}

TEST(MiniGameZozudodeved, CatchesAndKnocksOff) {
  struct Row {
    double dx, below;  // the part's x from the chef's and its y below the pile top after the frame
    bool caught;
    double spin;       // when not caught
    double placedX;    // when caught, x on the plate
  };
  const std::vector<Row> rows = {
      {0, 0, true, 0, 0},        {49.9, 5, true, 0, 35},     {-49.9, 23.9, true, 0, -35},
      {10, 24, false, 1, 0},     {-10, 30, false, -1, 0},    {50, 2, false, 1, 0},
      {-50, 2, false, -1, 0},    {200, 2, false, 0, 0},
  };
  for (const Row& r : rows) {
    Zozudodeved f(3);
    const double top = f.standAt(320);
    f.z->dropNewTopping("patty", 320 + r.dx);
    f.z->fallingParts.back().clip->setY(top + r.below - f.z->dropSpeed);
    f.z->updateScreen();
    const std::string at = std::to_string(r.dx) + " " + std::to_string(r.below);
    if (r.caught) {
      ASSERT_EQ(f.z->stackedParts.size(), 1u) << at;
      EXPECT_EQ(f.z->currentStackHeight, 9) << at;
      EXPECT_NEAR(f.z->stackedParts[0].clip->x(), r.placedX, 1e-9) << at;
      EXPECT_EQ(f.count("droptopping.wav"), 1) << at;
    } else {
      ASSERT_EQ(f.z->fallingParts.size(), 1u) << at;
      EXPECT_EQ(f.z->fallingParts[0].shouldRotateDir, r.spin) << at;
      EXPECT_EQ(f.count("boing.wav"), r.spin != 0 ? 1 : 0) << at;
    }
  }
}

// Follows the lowest part still to be caught with the pointer, frame by frame.
void chaseParts(MiniGameFixture& f, MiniGameZozudodeved& z, int limit) {
  for (int i = 0; i < limit && f.label() == "showgame"; ++i) {
    double x = 320, lowest = -1e9;
    for (const auto& p : z.fallingParts)
      if (p.shouldRotateDir == 0 && p.clip->y() > lowest) lowest = p.clip->y(), x = p.clip->x();
    f.host.pointerMove(x, 300);
    f.host.runFrames(1);
  }
}

TEST(MiniGameZozudodeved, AWonPlayByPointerLiftsTheBurgerAndPays) {
  MiniGameFixture f(1, kIndex);
  auto& badge = addBadge(f);
  auto& screen = f.open();
  ASSERT_TRUE(f.play());
  auto* z = dynamic_cast<MiniGameZozudodeved*>(screen.miniGame.get());
  ASSERT_TRUE(z);
  chaseParts(f, *z, 200);
  f.snapshot("zozudodeved");
  chaseParts(f, *z, 3000);
  ASSERT_EQ(f.label(), "finishgame");
  EXPECT_EQ(z->currentMisses, 0);
  EXPECT_EQ(z->stackedParts.back().myHeight, 1);  // the top bun crowns the pile
  EXPECT_EQ(z->raiseTimer, 40);
  EXPECT_EQ(f.count("customer_happy.wav"), 1);
  EXPECT_EQ(badge.tally, 1);
  ASSERT_TRUE(f.runUntil("showprize"));
  EXPECT_TRUE(screen.wonPrizeSKU);
  ASSERT_TRUE(f.runUntil("(closed)"));
}

TEST(MiniGameZozudodeved, OneMissEndsTheTopLevelWithNothing) {
  MiniGameFixture f(1, kIndex);
  auto& badge = addBadge(f);
  f.game.userData->minigamePrizes[kIndex] = 13;
  auto& screen = f.open();
  ASSERT_TRUE(f.play());
  auto* z = dynamic_cast<MiniGameZozudodeved*>(screen.miniGame.get());
  ASSERT_TRUE(z);
  ASSERT_EQ(z->whichDifficulty, 14);
  // The chef waits at the far left: the bottom bun, dropped at 320, is missed.
  f.host.pointerMove(0, 300);
  int frames = 0;
  while (f.label() == "showgame" && frames < 400) f.host.runFrames(1), ++frames;
  EXPECT_EQ(f.label(), "finishgame");
  // Parts still in the air fell out after the plate dropped and were not counted.
  EXPECT_EQ(z->currentMisses, 1);
  EXPECT_EQ(z->clip->tf("misses_txt")->text(), "Missed 1");
  EXPECT_EQ(z->clip->mc("drop_0")->currentFrame(), 2);
  EXPECT_TRUE(z->isDroppingPlate);
  EXPECT_EQ(f.count("minigame_burger_dropplate.wav"), 1);
  EXPECT_FALSE(z->skuToWin);
  EXPECT_EQ(z->amountToWin, 0);
  EXPECT_EQ(badge.tally, 0);
  EXPECT_FALSE(screen.wonPrizeSKU);
  ASSERT_TRUE(f.runUntil("(closed)"));  // the screen is gone after this
}

}  // namespace
