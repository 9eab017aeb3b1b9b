/*
 * Checks the squirting game in three layers: the fixed enemy tables, the movement of single
 * targets, and whole plays by pointer. A target starts as a model without a game; clone ties a
 * copy to the running one, and repeated updates bring it into view, move it and take it off the
 * game's enemies list. Shots enter as pointer presses and end either as a hit on a target, a push
 * on the sign or a mark on the wall bitmap. Shooting starts only after the intro, so tests that
 * shoot at targets step past it first. Most timings are exact frame counts, while the sign swings
 * by the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MiniGameFixture.hpp"
#include "dinerGame/models/HotshotEnemy.hpp"
#include "dinerGame/screens/minigames/MiniGameHotshot.hpp"
#include "rt/core/Clock.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/geom/Point.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::models::HotshotEnemy;
using dinerGame::screens::MiniGameHotshot;
using minigames_test::MiniGameFixture;

constexpr int kIndex = 4;  // the game's place in the rotation and the profile's counts

struct Hotshot : minigames_test::GameFixture<MiniGameHotshot> {
  // The level follows from the prizes: n prizes won start level n + 1, so the default is level 1.
  explicit Hotshot(double prizesWon = 0) : GameFixture(kIndex, "hotshot", prizesWon) {}
  // Runs the early wait and the intro: the next frame is the first of shooting.
  void skipIntro() {
    while (g->isIntro) g->updateScreen();
  }
  // A real press at (x, y) of the game clip.
  void pressAt(double x, double y) {
    // The host takes stage coordinates, while the tests think in those of the game clip, so the
    // point is converted first.
    const rt::Point at = g->clip->localToGlobal(rt::Point(x, y));
    host.pointerDown(at.x, at.y);
    host.pointerUp(at.x, at.y);
  }
  // The wall's pixel under (x, y) of the game clip.
  uint32_t wallAt(double x, double y) {
    // The wall bitmap is larger than the clip by the upscale factor: at a factor of 2, point (100,
    // 50) reads pixel (200, 100). The value includes alpha, so 0 means no splat there.
    const double f = game.upscaleAmount;
    return g->splatBMP->getPixel32(static_cast<int>(x * f), static_cast<int>(y * f));
  }
};

TEST(MiniGameHotshot, LevelTablesMatchTheirTotals) {
  // The four kinds (h, g, p, c) and the four actions each add up to targets. Level 1 has 8 + 1 + 0
  // + 1 and 8 + 2, both 10. The back column counts background targets and lies across both splits.
  struct Row {
    int targets, need, h, g, p, c, popup, walk, fly, jump, back, lastStart;
  };
  const std::vector<Row> rows = {
      {10, 10, 8, 1, 0, 1, 8, 2, 0, 0, 0, 250},    {13, 11, 11, 1, 0, 1, 6, 6, 1, 0, 6, 210},
      {11, 10, 2, 1, 5, 3, 5, 1, 0, 5, 2, 245},    {11, 10, 6, 1, 2, 2, 3, 6, 2, 0, 0, 260},
      {14, 12, 10, 1, 0, 3, 8, 6, 0, 0, 4, 180},   {18, 15, 16, 0, 1, 1, 16, 0, 1, 1, 15, 230},
      {15, 13, 9, 3, 1, 2, 10, 3, 1, 1, 7, 220},   {12, 11, 6, 1, 1, 4, 7, 2, 2, 1, 3, 250},
      {13, 11, 5, 2, 2, 4, 8, 0, 3, 2, 8, 230},    {17, 15, 7, 4, 4, 2, 10, 1, 2, 4, 3, 261},
      {17, 15, 13, 0, 3, 1, 11, 2, 1, 3, 3, 220},  {26, 22, 18, 2, 4, 2, 16, 4, 2, 4, 13, 316},
      {22, 19, 11, 2, 4, 5, 13, 3, 2, 4, 10, 276}, {24, 21, 15, 4, 2, 3, 18, 3, 1, 2, 6, 330},
  };
  const auto sets = MiniGameHotshot::buildEnemySets();
  const auto needs = MiniGameHotshot::buildHitAmounts();
  ASSERT_EQ(sets.size(), 15u);
  ASSERT_EQ(needs.size(), 15u);
  // Entry 0 is an empty filler, so a level number indexes the sets directly; the rows here start
  // at 0 and need level - 1.
  EXPECT_TRUE(sets[0].empty());
  EXPECT_EQ(needs[0], 0);
  std::map<std::string, int> all;
  int total = 0, back = 0;
  for (std::size_t level = 1; level <= 14; ++level) {
    const Row& r = rows[level - 1];
    std::map<std::string, int> n;
    int bg = 0;
    // The first value is far above any start time, so the first target replaces it.
    double last = 0, first = 1e9;
    for (const auto& e : sets[level]) {
      // Kinds and actions share one map because their names do not overlap. A name that never
      // occurs reads as 0, which the zero columns depend on.
      ++n[e->type], ++n[e->action], ++all[e->type], ++all[e->action];
      bg += e->bg;
      last = std::max(last, e->startTime);
      first = std::min(first, e->startTime);
      // The table entries are models with no game attached; playing copies come from clone.
      EXPECT_EQ(e->minigame, nullptr);
      // Hop height and period belong to jumping targets alone; in the others both are expected to
      // be left at zero.
      if (e->action != HotshotEnemy::ACTION_JUMP) {
        EXPECT_EQ(e->jumpHeight + e->jumpPeriod, 0) << level;
      }
    }
    total += static_cast<int>(sets[level].size());
    back += bg;
    EXPECT_EQ(static_cast<int>(sets[level].size()), r.targets) << level;
    EXPECT_EQ(needs[level], r.need) << level;
    EXPECT_EQ(n["habandito"], r.h) << level;
    EXPECT_EQ(n["guacamonster"], r.g) << level;
    EXPECT_EQ(n["pinto"], r.p) << level;
    EXPECT_EQ(n["chilifeather"], r.c) << level;
    EXPECT_EQ(n["popup"], r.popup) << level;
    EXPECT_EQ(n["walk"], r.walk) << level;
    EXPECT_EQ(n["fly"], r.fly) << level;
    EXPECT_EQ(n["jump"], r.jump) << level;
    EXPECT_EQ(bg, r.back) << level;
    EXPECT_EQ(last, r.lastStart) << level;
    EXPECT_EQ(first, 5) << level;
  }
  EXPECT_EQ(total, 223);
  EXPECT_EQ(back, 80);
  EXPECT_EQ(all["habandito"], 137);
  EXPECT_EQ(all["guacamonster"], 23);
  EXPECT_EQ(all["pinto"], 29);
  EXPECT_EQ(all["chilifeather"], 34);
  EXPECT_EQ(all["popup"], 139);
  EXPECT_EQ(all["walk"], 39);
  EXPECT_EQ(all["fly"], 18);
  EXPECT_EQ(all["jump"], 27);
}

TEST(MiniGameHotshot, UnshotLevelsEmptyOnTheirLastExitBeforeTheTimeLimit) {
  // The game timer when each level ends with no shot fired. Level 1 starts its last target at 250
  // and is over at 330.
  const double lastExit[] = {330, 256, 315, 316, 240, 296, 256, 286, 280, 307, 290, 361, 361, 380};
  for (int level = 1; level <= 14; ++level) {
    Hotshot f(level - 1);
    ASSERT_EQ(f.g->whichDifficulty, level);
    EXPECT_EQ(f.g->clip->tf("hits_txt")->text(), "Hit 0/" + std::to_string(f.g->enemies.size()));
    f.skipIntro();
    // The cap of 500 frames lies well above the longest level, 380, so reaching it means that a
    // target failed to leave.
    for (int i = 0; i < 500 && !f.g->isDone; ++i) f.g->updateScreen();
    ASSERT_TRUE(f.g->isDone) << level;
    EXPECT_EQ(f.g->gameTimer, lastExit[level - 1]) << level;
    EXPECT_FALSE(f.g->skuToWin) << level;
    EXPECT_EQ(f.g->clip->mc("enemyholder")->numChildren() + f.g->clip->mc("bgenemyholder")->numChildren(), 0) << level;
  }
}

TEST(MiniGameHotshot, TheArtHoldsEveryChildAndTarget) {
  Hotshot f;
  auto& clip = *f.g->clip;
  // The game looks these children up by name, so a renamed or missing one in the art shows up
  // here, named in the failure message.
  for (const char* name :
       {"counter.inside.num_txt", "counter.shadow", "reticule", "gun.middle", "gun.logo", "gun.particles", "particles",
        "jet", "enemyholder", "bgenemyholder", "bgsplatholder", "ground", "hits_txt", "need_txt"})
    EXPECT_TRUE(clip.pathObject(name)) << name;
  EXPECT_EQ(clip.totalFrames(), 14);
  EXPECT_EQ(clip.mc("ground")->totalFrames(), 3);
  EXPECT_EQ(clip.mc("gun")->totalFrames(), 20);
  EXPECT_EQ(f.g->clip->tf("need_txt")->text(), "Need 10");
  EXPECT_GT(f.g->splatMC->totalFrames(), 1);
  // Every kind comes up with its hidden splat mark, in view at its resting points.
  for (const auto& kind :
       {HotshotEnemy::TYPE_PEPPER, HotshotEnemy::TYPE_GUAC, HotshotEnemy::TYPE_PINTO, HotshotEnemy::TYPE_FLYER}) {
    auto e = HotshotEnemy(0, 30, nullptr, kind, "popup", false, 320, kind == HotshotEnemy::TYPE_FLYER ? -99 : 330)
                 .clone(f.g);
    e->initEnemy();
    ASSERT_TRUE(e->clip->child("splat")) << kind;
    EXPECT_FALSE(e->clip->child("splat")->visible()) << kind;
    // The box is measured in the game clip's coordinates and only has to overlap the height from 0
    // to 480; part of the target may lie outside.
    const auto box = e->clip->getBounds(f.g->clip);
    EXPECT_TRUE(box.y + box.height > 0 && box.y < 480) << kind;
    e->destroy();
  }
}

TEST(HotshotEnemy, ElasticEasingEndsExactlyAndWobblesInPlace) {
  // The arguments are time, start value, change and duration. From 7 with a change of 100 the
  // curve must end on exactly 107, and easing in by -100 on exactly -93, since later positions
  // build on these ends.
  EXPECT_EQ(HotshotEnemy::easeOut(0, 7, 100, 15), 7);
  EXPECT_EQ(HotshotEnemy::easeOut(15, 7, 100, 15), 107);
  EXPECT_EQ(HotshotEnemy::easeIn(15, 7, -100, 15), -93);
  // With a change of 0 the curve still swings around its start value. The largest swing over the
  // inner frames must be visible, above 1, yet stay within 15.
  double most = 0;
  for (int t = 1; t < 15; ++t) {
    most = std::max(most, std::abs(HotshotEnemy::easeOut(t, 50, 0, 15) - 50));
    most = std::max(most, std::abs(HotshotEnemy::easeIn(t, 50, 0, 15) - 50));
  }
  EXPECT_GT(most, 1);
  EXPECT_LE(most, 15);
  EXPECT_DOUBLE_EQ(HotshotEnemy::quadEaseOut(15, 0, 100, 15), 100);
  EXPECT_DOUBLE_EQ(HotshotEnemy::quadEaseIn(15, 100, -100, 15), 0);
}

// With a duration of 30, the target is up after 15 updates, back down at 45, which is 30 + 15, and
// removed on update 46.
TEST(HotshotEnemy, PopupsRiseHoldSinkAndLeave) {
  Hotshot f;
  // The given y is the resting point. The constructor puts the start 120 below it, so 330 gives a
  // start of 450.
  HotshotEnemy model(0, 30, nullptr, "habandito", "popup", false, 256, 330);
  EXPECT_EQ(model.startY, 450);
  EXPECT_EQ(model.endY, 330);
  f.g->enemies = {model.clone(f.g)};
  // Keeps a reference of its own, so the target can still be examined after it has left the list.
  auto e = f.g->enemies[0];
  EXPECT_EQ(e->startY, 450);  // the clone does not sink it twice
  EXPECT_EQ(e->endX, 256);
  // Matches the model's start time of 0, so the target is due on the very next update.
  f.g->gameTimer = 0;
  e->updateEnemy();  // comes into view
  ASSERT_TRUE(e->clip);
  EXPECT_EQ(e->clip->parent(), f.g->clip->mc("enemyholder").get());
  for (int t = 1; t <= 15; ++t) e->updateEnemy();
  EXPECT_EQ(e->clip->y(), 330);
  for (int t = 16; t <= 45; ++t) e->updateEnemy();
  EXPECT_EQ(e->clip->y(), 450);
  EXPECT_EQ(f.g->enemies.size(), 1u);
  e->updateEnemy();  // frame duration + 16
  EXPECT_TRUE(f.g->enemies.empty());
  EXPECT_FALSE(e->clip);
}

TEST(HotshotEnemy, HopsPeakHalfwayAndLandOnThePeriod) {
  Hotshot f;
  f.g->enemies = {HotshotEnemy(0, 200, nullptr, "pinto", "jump", true, 600, 330, 0, 330, 0, 100, 30).clone(f.g)};
  auto e = f.g->enemies[0];
  e->updateEnemy();
  EXPECT_EQ(e->clip->parent(), f.g->clip->mc("bgenemyholder").get());
  EXPECT_EQ(e->clip->scaleX(), 1);  // moving left: the art's own way
  // Entry i holds the height above the path after update i + 1, so the indexes below are one less
  // than the frame.
  std::vector<double> lift;
  for (int t = 1; t <= 46; ++t) {
    e->updateEnemy();
    lift.push_back(330 - e->clip->y());
  }
  // A hop of height 100 and period 30 peaks on update 15 and lands on 30. Update 31 is spent on
  // the ground, so the whole cycle takes 31 frames and the next peak is on 46.
  EXPECT_DOUBLE_EQ(lift[14], 100);
  EXPECT_NEAR(lift[29], 0, 1e-9);
  EXPECT_NEAR(lift[30], 0, 1e-9);   // one frame on the path
  EXPECT_DOUBLE_EQ(lift[45], 100);  // the next hop peaks 31 frames later
}

TEST(HotshotEnemy, AHitTargetSpinsOutOnceWhateverItsTiming) {
  Hotshot f;
  f.g->enemies = {HotshotEnemy(0, 15, nullptr, "guacamonster", "popup", false, 300, 300).clone(f.g)};
  auto e = f.g->enemies[0];
  for (int t = 0; t <= 14; ++t) e->updateEnemy();
  // The first shot counts and the same shot again does not, so one target cannot score twice.
  EXPECT_TRUE(e->checkHittingEnemy(e->clip->x(), e->clip->y() - 20));
  EXPECT_FALSE(e->checkHittingEnemy(e->clip->x(), e->clip->y() - 20));
  EXPECT_TRUE(e->clip->child("splat")->visible());
  // Unshot, this target would leave at 15 + 16 = 31 updates. The 14 timed ones before the hit and
  // these 29 go past that, yet the fall keeps it in the list until its own 30th frame.
  for (int h = 1; h < 30; ++h) e->updateEnemy();
  EXPECT_EQ(f.g->enemies.size(), 1u);  // past its own end, still falling
  e->updateEnemy();
  EXPECT_TRUE(f.g->enemies.empty());
}

TEST(MiniGameHotshot, TheResultIsThePrizeTipsOrNothing) {
  struct Row {
    double hits;
    bool prize;
    double tips;
  };
  // Level 1 needs 10 hits. Reaching that wins a prize, 7 hits fall short and pay 10 in tips for
  // each, and no hits pay nothing.
  for (const Row& r : std::vector<Row>{{10, true, 0}, {7, false, 70}, {0, false, 0}}) {
    Hotshot f;
    f.g->enemiesHit = r.hits;
    f.g->checkSuccess();
    if (r.prize) {
      EXPECT_TRUE(f.g->skuToWin && *f.g->skuToWin != "tips");
      EXPECT_EQ(f.count("customer_happy.wav"), 1);
    } else {
      // An empty result is read as "none", so one comparison covers both the tips and the nothing
      // case.
      EXPECT_EQ(f.g->skuToWin.value_or("none"), r.tips > 0 ? "tips" : "none");
      EXPECT_EQ(f.g->amountToWin, r.tips);
      EXPECT_EQ(f.count("customer_decent.wav"), 1);
    }
  }
}

TEST(MiniGameHotshot, PressesHitTheFirstShapeUnderThePointerOrSplatTheWall) {
  Hotshot f;
  f.skipIntro();
  // Two targets resting on one spot; the first in the list takes the squirt.
  f.g->enemies = {HotshotEnemy(0, 100, nullptr, "habandito", "popup", false, 200, 300).clone(f.g),
                  HotshotEnemy(0, 100, nullptr, "pinto", "popup", false, 200, 300).clone(f.g)};
  // The list was replaced by hand, so the total must follow it; the "Hit 1/2" text takes its
  // second number from here.
  f.g->totalEnemies = 2;
  // One frame brings the targets into view and 15 more raise them to their resting point.
  for (int i = 0; i < 16; ++i) f.g->updateScreen();
  auto first = f.g->enemies[0], second = f.g->enemies[1];
  // The corner of the round target's box is off its shape: a miss that splats.
  const auto box = first->clip->getBounds(f.g->clip);
  f.pressAt(box.x + 2, box.y + 2);
  EXPECT_EQ(f.g->enemiesHit, 0);
  EXPECT_NE(f.wallAt(box.x + 2, box.y + 2), 0u);
  f.pressAt(200, 300 - 30);
  EXPECT_TRUE(first->didHit);
  EXPECT_FALSE(second->didHit);
  EXPECT_EQ(f.g->clip->tf("hits_txt")->text(), "Hit 1/2");
  EXPECT_EQ(f.count("minigame_hotshot_hit.wav"), 1);
  // Both presses squirt, the miss as well as the hit, while the hit sound above is heard once.
  EXPECT_EQ(f.count("hotshotsquirt.wav"), 2);
}

TEST(MiniGameHotshot, TheSignSwingsWhenSquirtedInTheIntroOnly) {
  Hotshot f;
  while (f.g->introTimer < 30) f.g->updateScreen();
  auto counter = f.g->clip->mc("counter");
  ASSERT_EQ(counter->y(), 117);
  f.pressAt(counter->x(), counter->y());
  EXPECT_TRUE(f.g->hittingSign);
  // The sign takes the squirt, so no mark lands on the wall behind it.
  EXPECT_EQ(f.wallAt(counter->x(), counter->y()), 0u);
  f.skipIntro();
  // After the intro the sign is parked above the view. A press where it used to hang now reaches
  // the wall.
  EXPECT_EQ(counter->y(), -200);
  EXPECT_EQ(f.g->hittingSignDir, 0);
  f.pressAt(320, 117);
  EXPECT_NE(f.wallAt(320, 117), 0u);
}

TEST(MiniGameHotshot, ASquirtedSignSwingsBackAndSettlesByTheClock) {
  Hotshot f;
  rt::ManualClock clock;
  // Puts the hand-set clock in place of the real one for this scope, so the swing can be read at
  // exact times.
  rt::ContextScope timed(&clock, nullptr);
  clock.set(1000);
  while (f.g->introTimer < 30) f.g->updateScreen();
  // A squirt halfway to the sign's right edge, at 1000 ms.
  f.g->hittingSign = true;
  f.g->hittingSignDir = 0.5;
  f.g->hitSignTime = rt::getTimer();
  const double dir = 0.5;
  // With the push at 0.5, both full turns are 25 degrees: the tilt shrinks as the push moves off
  // centre and the sideways turn grows with it.
  const double p = (1 - dir) * 50, y = dir * 50;
  struct Row {
    double ms, share;  // of the full turn, about each axis
  };
  // At 75 ms the share is 0.75, so insideX is 18.75, insideY is -18.75 and the shadow turns half
  // as far. The full turn comes at 150 ms, level at 300, a third of it the other way at 450, and
  // rest at 600.
  for (const Row& r : std::vector<Row>{{75, 0.75}, {150, 1}, {300, 0}, {450, -1.0 / 3}, {600, 0}}) {
    clock.set(1000 + r.ms);
    f.g->updateScreen();
    EXPECT_NEAR(f.g->signAngles.insideX, r.share * p, 1e-9) << r.ms;
    EXPECT_NEAR(f.g->signAngles.shadowX, r.share * p / 2, 1e-9) << r.ms;
    EXPECT_NEAR(f.g->signAngles.insideY, -r.share * y, 1e-9) << r.ms;
    EXPECT_NEAR(f.g->signAngles.shadowY, -r.share * y / 2, 1e-9) << r.ms;
  }
  // Plants a value the swing would overwrite. At 700 ms after the squirt it must survive an
  // update.
  f.g->signAngles.insideX = 7;
  clock.set(1700);
  f.g->updateScreen();
  EXPECT_EQ(f.g->signAngles.insideX, 7);  // settled: nothing is set any more
}

TEST(MiniGameHotshot, TheGunFrameStaysOnTheGun) {
  // The pointer's x over a width of 640 is spread across the 20 frames, so 320 gives frame 10.
  // Both ends are clamped, as x = 0 would otherwise give frame 0 and 800 a frame past the last.
  EXPECT_EQ(MiniGameHotshot::gunFrame(-50, 20), 1);
  EXPECT_EQ(MiniGameHotshot::gunFrame(0, 20), 1);
  EXPECT_EQ(MiniGameHotshot::gunFrame(320, 20), 10);
  EXPECT_EQ(MiniGameHotshot::gunFrame(640, 20), 20);
  EXPECT_EQ(MiniGameHotshot::gunFrame(800, 20), 20);
}

TEST(MiniGameHotshot, AWonPlayByPointerPaysAndReportsChilifeathersOnce) {
  MiniGameFixture f(1, kIndex);
  // Registered before the game is opened and played, so it is in place when the hits are reported.
  auto& badge = f.addBadge("chilifeather");
  auto& screen = f.open();
  ASSERT_TRUE(f.play());
  auto* g = dynamic_cast<MiniGameHotshot*>(screen.miniGame.get());
  ASSERT_TRUE(g);
  bool looked = false;
  // Plays until the screen leaves the game label; the cap only keeps a stuck game from looping
  // forever.
  for (int i = 0; i < 1000 && f.label() == "showgame"; ++i) {
    for (const auto& e : g->enemies) {
      // Squirt the first target in view once it has come fully up.
      if (!e->clip || e->didHit || e->durationTimer < 15) continue;
      // Bounds with no reference clip are in stage coordinates, so they go to the pointer without
      // conversion.
      const auto box = e->clip->getBounds(nullptr);
      f.host.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
      f.host.pointerUp(box.x + box.width / 2, box.y + box.height / 2);
      // One squirt a frame, and the loop does not go on over a list that the press may have
      // changed.
      break;
    }
    if (!looked && g->enemiesHit >= 4) {
      f.snapshot("hotshot");
      looked = true;
    }
    f.host.runFrames(1);
  }
  ASSERT_EQ(f.label(), "finishgame");
  // Level 1 has ten targets, one of them a chilifeather, so a full score means 10 hits and a badge
  // tally of exactly 1.
  EXPECT_EQ(g->enemiesHit, 10);
  EXPECT_EQ(g->chilifeathersHit, 1);
  EXPECT_EQ(badge.tally, 1);
  EXPECT_EQ(f.count("customer_happy.wav"), 1);
  ASSERT_TRUE(f.runUntil("showprize"));
  EXPECT_TRUE(screen.wonPrizeSKU);
  ASSERT_TRUE(f.runUntil("(closed)"));
}

}  // namespace
