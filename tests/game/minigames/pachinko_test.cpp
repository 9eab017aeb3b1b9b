#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dinerGame/models/Ramp.hpp"
#include "dinerGame/screens/minigames/MiniGamePachinko.hpp"
#include "rt/events/MouseEvent.hpp"
#include "MiniGameFixture.hpp"

namespace {

using dinerGame::models::Ramp;
using dinerGame::screens::MiniGamePachinko;
using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;

TEST(PachinkoRamp, Queries) {
  struct Row {
    Ramp ramp;
    double slope, angle, leftX, leftY, rightX, rightY;
  };
  const double pi = std::acos(-1);
  const std::vector<Row> rows = {
      {Ramp(0, 0, 10, 5, 0.5), 0.5, std::atan2(5, 10), 0, 0, 10, 5},
      {Ramp(10, 5, 0, 0, 0.5), 0.5, std::atan2(-5, -10), 0, 0, 10, 5},
      {Ramp(3, 0, 3, 9, 0.5), 1000000, pi / 2, 3, 9, 3, 9},
      {Ramp(3, 9, 3, 0, 0.5), -1000000, -pi / 2, 3, 0, 3, 0},
  };
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(r.ramp.getSlope(), r.slope);
    EXPECT_DOUBLE_EQ(r.ramp.getAngle(), r.angle);
    EXPECT_EQ(r.ramp.getLeftX(), r.leftX);
    EXPECT_EQ(r.ramp.getLeftY(), r.leftY);
    EXPECT_EQ(r.ramp.getRightX(), r.rightX);
    EXPECT_EQ(r.ramp.getRightY(), r.rightY);
  }
  EXPECT_DOUBLE_EQ(Ramp(0, 2, 4, 4, 0.5).getIntercept(), 2);
}

struct Pachinko : MiniGameFixture {
  explicit Pachinko(double prizesWon = 0) : MiniGameFixture(1, 3) {
    game.userData->minigamePrizes[3] = prizesWon;
    auto& screen = open("pachinko");
    made = MiniGame::create<MiniGamePachinko>(&screen, screen.clip->mc("holder"), "pachinko");
    p = static_cast<MiniGamePachinko*>(made.get());
  }
  ~Pachinko() { made->destroy(); }
  // A new ball on the slide at x, as if the last one had never been dropped.
  void newBallAt(double x) {
    p->isDonePlaying = false;
    p->usingWhichBall = 0;
    p->landedWhichHole = {0, 0, 0, 0, 0};
    p->didDropBelow = false;
    p->dropBelowTimer = 0;
    p->resetBall();
    p->ball->setX(x);
  }
  // The hole the ball landed in, -1 for none.
  int hole() const {
    for (int h = 0; h < 5; ++h)
      if (p->landedWhichHole[static_cast<std::size_t>(h)] > 0) return h;
    return -1;
  }
  // Drops the ball at x and runs until it lands (or `limit` frames).
  int dropAt(double x, int limit = 2000) {
    p->ball->setX(x);
    p->didLaunch = true;
    int frames = 0;
    while (!p->isDonePlaying && frames < limit) p->updateScreen(), ++frames;
    return frames;
  }
  std::unique_ptr<MiniGame> made;
  MiniGamePachinko* p;
};

TEST(MiniGamePachinko, LevelsFollowPrizesWon) {
  Pachinko seventh(6);
  EXPECT_EQ(seventh.p->whichDifficulty, 7);
  EXPECT_EQ(seventh.p->ramps.size(), 15u);
  EXPECT_TRUE(seventh.p->banks.empty());
  EXPECT_EQ(seventh.p->bumpers.size(), 24u);
  Pachinko first;
  ASSERT_EQ(first.p->banks.size(), 6u);
  EXPECT_EQ(first.p->banks[0]->x(), 64);
  EXPECT_NEAR(first.p->banks[0]->rotation(), MiniGamePachinko::radsToDegrees(std::atan2(51, 59)), 1e-9);
  for (int i = 0; i < 20; ++i) {
    Pachinko later(30);
    EXPECT_GE(later.p->whichDifficulty, 1);
    EXPECT_LE(later.p->whichDifficulty, 14);
  }
}

TEST(MiniGamePachinko, CircleAndSegmentCrossings) {
  Pachinko f;
  const auto& p = *f.p;
  EXPECT_TRUE(p.getSingleRampIntersectionArray(0, 0, Ramp(40, -50, 40, 50, 0.5)).empty());  // too far
  EXPECT_TRUE(p.getSingleRampIntersectionArray(0, 0, Ramp(20, 0, 60, 0, 0.5)).empty());     // both beyond one end
  const auto inside = p.getSingleRampIntersectionArray(0, 0, Ramp(-5, 2, 6, 3, 0.5));
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside[0].x, -5);
  EXPECT_EQ(inside[1].x, 6);
  EXPECT_TRUE(p.getSingleRampIntersectionArray(0, 0, Ramp(17, 0, 40, 0, 0.5)).empty());  // a root of exactly 0
  const auto chord = p.getSingleRampIntersectionArray(0, 0, Ramp(-40, 8, 40, 8, 0.5));
  ASSERT_EQ(chord.size(), 2u);
  EXPECT_NEAR(chord[0].x, -std::sqrt(17.0 * 17 - 64), 1e-9);
  EXPECT_NEAR(chord[1].x, std::sqrt(17.0 * 17 - 64), 1e-9);
}

TEST(MiniGamePachinko, HolesAndPayouts) {
  const std::vector<std::tuple<double, int, const char*, double>> rows = {
      {160.9, 0, "tips", 50}, {161, 1, "tips", 100}, {300, 2, nullptr, 1}, {347, 3, "tips", 100}, {450, 4, "tips", 50}};
  for (const auto& [x, hole, sku, amount] : rows) {
    SCOPED_TRACE(x);
    EXPECT_EQ(MiniGamePachinko::holeAt(x), hole);
    Pachinko f;
    f.p->landedWhichHole[static_cast<std::size_t>(hole)] = 1;
    f.p->checkSuccess();
    if (sku)
      EXPECT_EQ(*f.p->skuToWin, sku);
    else
      EXPECT_EQ(*f.p->skuToWin, f.game.gameData->minigamePrizes[3][0]);
    EXPECT_EQ(f.p->amountToWin, amount);
  }
  Pachinko none;
  none.p->checkSuccess();
  EXPECT_FALSE(none.p->skuToWin);
}

TEST(MiniGamePachinko, SlidingDroppingAndLanding) {
  Pachinko f;
  EXPECT_EQ(f.p->whichDifficulty, 1);
  for (int i = 0; i < 60; ++i) f.p->updateScreen();
  EXPECT_EQ(f.p->ball->x(), 617);
  f.p->updateScreen();
  EXPECT_EQ(f.p->ball->x(), 623);
  EXPECT_EQ(f.p->ballDirection, -1);
  f.p->updateScreen();
  EXPECT_EQ(f.p->ball->x(), 613);

  // A drop through the pointer: straight down at first, never faster than 20.
  f.host.pointerDown(300, 300);
  f.host.pointerUp(300, 300);
  EXPECT_TRUE(f.p->didLaunch);
  EXPECT_EQ(f.p->ballSpeedX, 0);
  f.p->ball->setX(613);
  f.p->updateScreen();
  EXPECT_EQ(f.p->ballSpeedY, 1);
  EXPECT_EQ(f.p->ball->x(), 613);
  f.p->ballSpeedY = 20;
  f.p->updateScreen();
  EXPECT_LE(f.p->ballSpeedY, 20);

  // Sinking below 430 and rising again within 15 frames restarts the count.
  Pachinko g;
  g.p->didLaunch = true;
  g.p->gravity = 0;
  g.p->ball->setX(320);
  g.p->ball->setY(431);
  g.p->ballSpeedY = 0;
  g.p->updateScreen();  // crosses
  for (int i = 0; i < 10; ++i) g.p->updateScreen();
  g.p->ball->setY(420);
  g.p->updateScreen();
  EXPECT_FALSE(g.p->didDropBelow);
  g.p->ball->setY(431);
  for (int i = 0; i < 15; ++i) g.p->updateScreen();
  EXPECT_FALSE(g.p->isDonePlaying);
  g.p->updateScreen();
  EXPECT_TRUE(g.p->isDonePlaying);
  EXPECT_EQ(g.p->landedWhichHole[2], 1);
}

TEST(MiniGamePachinko, CornersBumpersAndWalls) {
  Pachinko f;
  // A ball falling straight onto a bumper leaves sideways; the sound waits two frames.
  f.p->didLaunch = true;
  const auto& first = f.p->bumperCoords[1][0];  // pepperoni at (380, 347)
  f.p->ball->setX(first.x);
  f.p->ball->setY(first.y - 37 - 3);
  f.p->ballSpeedX = 0;
  f.p->ballSpeedY = 5;
  f.sounds.clear();
  f.p->gameTimer = 10;
  EXPECT_TRUE(f.p->checkIntersectingBumpers());
  EXPECT_EQ(std::abs(f.p->ballSpeedX), 0.1);
  EXPECT_NEAR(f.p->ballSpeedY, -5.0 * 39 / 41, 0.01);
  EXPECT_EQ(f.p->lastPlayedSoundOnFrame, 10);
  f.p->gameTimer = 11;
  f.p->ball->setY(first.y - 40);
  f.p->ballSpeedX = 0;
  f.p->ballSpeedY = 5;
  EXPECT_TRUE(f.p->checkIntersectingBumpers());
  EXPECT_EQ(f.count("boing.wav"), 1);

  // A flat wall reflects without the sideways minimum.
  f.p->ramps = {Ramp(0, 200, 640, 200, 0.5)};
  f.p->ball->setX(320);
  f.p->ball->setY(190);
  f.p->ballSpeedX = 0;
  f.p->ballSpeedY = 6;
  EXPECT_TRUE(f.p->checkIntersectingRamps());
  EXPECT_EQ(f.p->ballSpeedX, 0);
  EXPECT_DOUBLE_EQ(f.p->ballSpeedY, -3);
  EXPECT_NEAR(f.p->ball->y(), 200 - 17, 1e-9);

  // A corner: the end of a segment, straight below.
  f.p->ramps = {Ramp(320, 200, 400, 200, 0.5)};
  f.p->ball->setX(320);
  f.p->ball->setY(180);
  f.p->ballSpeedX = 0;
  f.p->ballSpeedY = 4;
  EXPECT_TRUE(f.p->checkIntersectingRamps());
  EXPECT_EQ(std::abs(f.p->ballSpeedX), 0.1);
}

TEST(MiniGamePachinko, ALeftwardBallMeetsTheBarsBeforeTheWalls) {
  Pachinko f;
  // Two segments both cut by the ball: the later one in the list is met first.
  f.p->ramps = {Ramp(0, 100, 640, 100, 0.5), Ramp(280, 80, 320, 120, 0.5, true)};
  f.p->banks.clear();
  f.p->ball->setX(300);
  f.p->ball->setY(100);
  f.p->ballSpeedX = -1;
  f.p->ballSpeedY = 0;
  f.p->checkIntersectingRamps();
  const double leftward = f.p->ball->y();
  f.p->ball->setX(300);
  f.p->ball->setY(100);
  f.p->ballSpeedX = 1;
  f.p->ballSpeedY = 0;
  f.p->checkIntersectingRamps();
  EXPECT_NE(f.p->ball->y(), leftward);
}

// Whole drops on fixed levels, reviewed once: where the ball lands and when.
TEST(MiniGamePachinko, GoldenDrops) {
  struct Drop {
    double level, x;
    int hole;
    int frames;
  };
  const std::vector<Drop> drops = {{1, 100, 2, 88}, {7, 320, 3, 128}, {13, 500, 1, 119}};
  for (const auto& d : drops) {
    Pachinko f(d.level - 1);
    ASSERT_EQ(f.p->whichDifficulty, d.level);
    const int frames = f.dropAt(d.x);
    int hole = -1;
    for (int h = 0; h < 5; ++h)
      if (f.p->landedWhichHole[static_cast<std::size_t>(h)] > 0) hole = h;
    EXPECT_TRUE(f.p->isDonePlaying);
    EXPECT_EQ(hole, d.hole);
    EXPECT_EQ(frames, d.frames);
  }
}

// Every drop the game can make on every board lands: from each x the sliding
// ball reaches, going right (17, 27 ... 617) and left (623, 613 ... 23). Five of
// them used to be caught for good (wedged beside a bar's end, or rattling between
// two onions); they are nudged free, and no other ball is touched.
TEST(MiniGamePachinko, EveryDropOnEveryBoardLands) {
  std::set<double> slide;
  {
    Pachinko f;
    for (int frame = 0; frame < 250; ++frame) f.p->updateScreen(), slide.insert(f.p->ball->x());
  }
  ASSERT_EQ(slide.size(), 122u);
  const std::set<std::pair<int, double>> wereCaught = {{1, 563}, {3, 33}, {3, 197}, {3, 307}, {8, 513}};
  constexpr int kBound = 600;  // 20 seconds
  std::set<std::pair<int, double>> nudged;
  for (int level = 0; level <= 14; ++level) {
    Pachinko f;
    f.p->whichDifficulty = level;  // 0 is the bare board a draw of exactly 0 gives
    f.p->setupWalls();
    f.p->setupBumpers();
    for (double x : slide) {
      f.newBallAt(x);
      rt::MouseEvent tap(rt::MouseEvent::MOUSE_DOWN);
      f.p->clickScreen(tap);
      int frames = 0;
      while (!f.p->isDonePlaying && frames < kBound) f.p->updateScreen(), ++frames;
      EXPECT_TRUE(f.p->isDonePlaying) << "level " << level << ", x " << x << ": still at " << f.p->ball->x() << ", "
                                      << f.p->ball->y();
      EXPECT_GE(f.hole(), 0);
      if (f.p->nudgesGiven > 0) nudged.insert({level, x});
    }
  }
  EXPECT_EQ(nudged, wereCaught);
}

// A ball shut in where no nudge frees it goes down into the hole below it.
TEST(MiniGamePachinko, ABallNoNudgeFreesDropsIntoTheHoleBelow) {
  Pachinko f;
  f.p->ramps.erase(f.p->ramps.begin() + MiniGamePachinko::WALL_COUNT, f.p->ramps.end());
  for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
           {180, 180, 220, 180}, {220, 180, 220, 220}, {220, 220, 180, 220}, {180, 220, 180, 180}})
    f.p->ramps.emplace_back(x1, y1, x2, y2, 0.5);
  f.newBallAt(200);
  f.p->ball->setY(200);
  f.p->didLaunch = true;
  int frames = 0;
  while (!f.p->isDonePlaying && frames < 1000) f.p->updateScreen(), ++frames;
  EXPECT_TRUE(f.p->isDonePlaying);
  EXPECT_EQ(f.p->nudgesGiven, MiniGamePachinko::NUDGES_BEFORE_DROP);
  EXPECT_EQ(f.hole(), 1);
  EXPECT_LE(frames, (MiniGamePachinko::NUDGES_BEFORE_DROP + 1) * MiniGamePachinko::STUCK_FRAMES + 60);
}

TEST(MiniGamePachinko, APlayByPointerEndsWithItsPayout) {
  MiniGameFixture f(1, 3);
  auto& screen = f.open();
  ASSERT_TRUE(f.play());
  auto* p = dynamic_cast<MiniGamePachinko*>(screen.miniGame.get());
  ASSERT_TRUE(p);
  f.host.runFrames(20);
  f.host.pointerDown(320, 300);
  f.host.pointerUp(320, 300);
  EXPECT_TRUE(p->didLaunch);
  f.host.runFrames(8);
  f.snapshot("pachinko");
  ASSERT_TRUE(f.runUntil("finishgame", 3000));
  const bool prize = p->landedWhichHole[2] > 0;
  EXPECT_GE(prize ? 1 : p->amountToWin, 1);
  ASSERT_TRUE(f.runUntil("showprize"));
  EXPECT_TRUE(screen.wonPrizeSKU);
  ASSERT_TRUE(f.runUntil("(closed)"));
}

}  // namespace
