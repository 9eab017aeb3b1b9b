/*
 * Checks a hidden-object game at two depths. Most cases build the game alone through Mess, set its
 * state by hand and drive it with updateScreen and pressAt, so that frame counts and press
 * positions are exact. One case instead plays through the whole screen with pointer events, up to
 * the prize panel and closing. In both, the order is the same: an intro of thirty frames, then a
 * search that runs until the objects are found, the time is gone or the third miss is made. The
 * last case ties the art to the grid of object positions used here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/screens/minigames/MiniGameMess.hpp"
#include "MiniGameFixture.hpp"
#include "rt/text/TextField.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/geom/Rectangle.hpp"

namespace {

using dinerGame::screens::MiniGameMess;
using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;

constexpr int kIndex = 1;  // the game's place in the rotation and the profile's counts

// The prize count passed in decides the level the game is built at, so it has to be known at
// construction. The clock is spread over two text fields, and clock() joins them to compare the
// whole reading at once.
struct Mess : minigames_test::GameFixture<MiniGameMess> {
  explicit Mess(double prizesWon = 0) : GameFixture(kIndex, "mess", prizesWon) {}
  std::string clock() { return m->clip->tf("time_txt")->text() + m->clip->tf("cents_txt")->text(); }
  MiniGameMess* m = g;
};

// Where object n stands in the picture.
double objectX(int n) { return 40 + (n % 10) * 62 + ((n / 10) % 2) * 20; }
// Ten objects stand in a row, and odd rows are shifted right by 20. Object 42 is column 2 of row
// 4, at (164, 292); object 73 is column 3 of row 7, at (246, 412).
double objectY(int n) { return 132 + (n / 10) * 40; }

TEST(MiniGameMess, LevelsFollowPrizesWon) {
  struct Row {
    double prizes, level, objects, time;
  };
  // The level is the prize count plus one, held at 14, which is why 13 and 30 prizes give the same
  // row. Objects and time don't grow steadily: level 5 has six objects and 600 frames, level 6
  // five objects and 540.
  const std::vector<Row> rows = {{0, 1, 3, 600},  {1, 2, 3, 540},  {2, 3, 4, 540},  {3, 4, 4, 480},  {4, 5, 6, 600},
                                 {5, 6, 5, 540},  {6, 7, 5, 480},  {7, 8, 6, 600},  {13, 14, 6, 600}, {30, 14, 6, 600}};
  for (const Row& r : rows) {
    Mess f(r.prizes);
    const auto& m = *f.m;
    EXPECT_EQ(m.whichDifficulty, r.level) << r.prizes;
    EXPECT_EQ(m.numObjects, r.objects) << r.prizes;
    EXPECT_EQ(m.maxTime, r.time) << r.prizes;
    EXPECT_EQ(m.colorthumbs.size(), r.objects) << r.prizes;
    EXPECT_EQ(m.clip->child("trainer")->visible(), r.level == 1);
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(m.clip->child("thumb" + std::to_string(s))->visible(), s <= r.objects);
    // Sorted in a copy, because std::unique only finds equal neighbours and the real slot order is
    // still needed for the level 1 check.
    std::vector<double> sorted = m.whichObjects;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "repeats at " << r.prizes;
    // The first level has a fixed set in a fixed order, which the pointer test below relies on.
    // Later levels are only held to having no repeats.
    if (r.level == 1) {
      EXPECT_EQ(m.whichObjects, (std::vector<double>{40, 64, 42}));
    }
  }
}

TEST(MiniGameMess, ClockAndTimeUp) {
  Mess f(7);
  auto& m = *f.m;
  // Time is in frames, thirty to the second, and the hundredths are rounded down: 599 is 19
  // seconds and 29 frames, and 29 * 100 / 30 gives 96.
  for (const auto& [t, text] : std::vector<std::pair<double, std::string>>{
           {600, "20:00"}, {599, "19:96"}, {1, "00:03"}, {0, "00:00"}, {330, "11:00"}, {45, "01:50"}}) {
    m.formatTime(t);
    EXPECT_EQ(f.clock(), text) << t;
  }
  // The loop above left 01:50 on the clock, so the full time is put back before frames are
  // counted.
  m.formatTime(m.maxTime);
  for (int frame = 1; frame <= 28; ++frame) m.updateScreen();
  EXPECT_EQ(f.clock(), "20:00");
  m.updateScreen();  // the 29th frame
  EXPECT_FALSE(m.isRunning);
  m.updateScreen();  // the 30th: the search starts and the clock counts at once
  EXPECT_EQ(f.clock(), "19:96");
  // Frame 30 left 599, and these 598 frames take it down to 1, the last reading at which the
  // search still runs.
  for (int frame = 31; frame <= 628; ++frame) m.updateScreen();
  EXPECT_EQ(f.clock(), "00:03");
  EXPECT_TRUE(m.isRunning);
  m.updateScreen();  // the 629th
  EXPECT_EQ(f.clock(), "00:00");
  EXPECT_TRUE(m.isOutro);
  EXPECT_FALSE(m.skuToWin);
  EXPECT_EQ(f.count("customer_decent.wav"), 1);
}

TEST(MiniGameMess, PressesFindTheEarlierSlotAndReadOnlyInsideTheMap) {
  Mess f(7);
  auto& m = *f.m;
  // Clearing the intro flag and starting the search by hand skips the thirty frames of waiting.
  m.isIntro = false;
  m.startSearch();
  const auto key = [&](std::size_t k) { return m.colorthumbs[k]->getPixel32(2, 2); };
  // A small map: slots 1 and 0 side by side, slot 2 at the very corner.
  m.imageColors = std::make_shared<rt::BitmapData>(100, 100, true, 0);
  // Slot 1 covers x 40 to 49 and slot 0 covers 52 to 61, so a press at x 51 lies in the gap and
  // can only hit through the square read around it. A scan from the left would meet slot 1 first.
  m.imageColors->fillRect(rt::Rectangle(40, 40, 10, 10), key(1));
  m.imageColors->fillRect(rt::Rectangle(52, 40, 10, 10), key(0));
  m.imageColors->fillRect(rt::Rectangle(0, 0, 4, 4), key(2));
  m.pressAt(51, 45);
  EXPECT_EQ(m.foundObjects, (std::vector<bool>{true, false, false, false, false, false}));
  // Slot 0 is found already and no longer counts, so the same press now gives slot 1, whose tick
  // is check2 because the clips are numbered from 1.
  m.pressAt(51, 45);
  EXPECT_EQ(m.foundObjects, (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_EQ(m.clip->mc("check2")->currentFrame() >= 2, true);
  EXPECT_EQ(f.count("getstar.wav"), 2);
  m.pressAt(51, 45);  // both found already: a miss
  EXPECT_EQ(m.currentMisses, 1);
  EXPECT_EQ(m.clip->mc("strike_1")->currentFrame(), 2);
  EXPECT_EQ(m.clip->mc("strike_2")->currentFrame(), 1);
  m.pressAt(-15, -15);  // the square's corner reaches into the map
  EXPECT_TRUE(m.foundObjects[2]);
  m.pressAt(-40, -40);
  m.pressAt(140, 140);  // outside the map: nothing read, a miss
  EXPECT_EQ(m.currentMisses, 3);
  EXPECT_FALSE(m.isRunning);
  EXPECT_TRUE(m.isOutro);
  EXPECT_FALSE(m.skuToWin);
  m.pressAt(51, 45);  // after the end: nothing
  EXPECT_EQ(m.currentMisses, 3);
}

TEST(MiniGameMess, AFirstPlayByPointerFindsTheThreeObjectsAndPays) {
  MiniGameFixture f(1, kIndex);
  auto& screen = f.open();
  ASSERT_TRUE(f.play());
  auto* m = dynamic_cast<MiniGameMess*>(screen.miniGame.get());
  ASSERT_TRUE(m);
  f.host.runFrames(31);
  ASSERT_TRUE(m->isRunning);
  // The lowest row of objects stands at y 412, so this point is well clear of them.
  f.host.pointerDown(600, 460);  // an empty spot: a miss
  f.host.pointerUp(600, 460);
  EXPECT_EQ(m->currentMisses, 1);
  f.snapshot("mess");
  // The reverse of the slot order, since objects may be found in any order.
  for (int n : {42, 64, 40}) {
    f.host.pointerDown(objectX(n), objectY(n));
    f.host.pointerUp(objectX(n), objectY(n));
  }
  EXPECT_TRUE(m->foundAllObjects);
  EXPECT_TRUE(m->isOutro);
  EXPECT_EQ(f.count("customer_happy.wav"), 1);
  // The win is shown for a while before the screen moves on: 39 frames later it is still on the
  // game, and the change must come within the next three.
  f.host.runFrames(39);
  EXPECT_EQ(f.label(), "showgame");
  ASSERT_TRUE(f.runUntil("finishgame", 3));
  ASSERT_TRUE(f.runUntil("showprize"));
  EXPECT_TRUE(screen.wonPrizeSKU);
  ASSERT_TRUE(f.runUntil("(closed)"));
}

TEST(MiniGameMess, TheArtHoldsEverySlotAndEveryObjectsKey) {
  Mess f(7);
  auto& m = *f.m;
  for (int s = 1; s <= 6; ++s) {
    EXPECT_TRUE(m.clip->slot<rt::MovieClip>("thumb" + std::to_string(s)));
    EXPECT_EQ(m.clip->mc("check" + std::to_string(s))->totalFrames(), 13);
  }
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.clip->mc("strike_" + std::to_string(i))->totalFrames(), 2);
  ASSERT_TRUE(m.tileSheet && m.tileColors && m.imageColors);
  EXPECT_EQ(m.tileSheet->width(), 37 * 72);
  EXPECT_EQ(m.tileSheet->height(), 2 * 72);
  EXPECT_EQ(m.tileColors->width(), 37 * 45);
  EXPECT_EQ(m.tileColors->height(), 2 * 45);
  // Each object's key tile matches the map at the object and nowhere at the others.
  std::vector<uint32_t> keys;
  for (int n = 0; n < 74; ++n) {
    // Tiles lie 37 to a row, and the sample is taken two pixels inside the tile. Object 40 is
    // column 3 of the second row, read at (137, 47).
    const uint32_t key = m.tileColors->getPixel32((n % 37) * 45 + 2, (n / 37) * 45 + 2);
    EXPECT_EQ(key >> 24, 0xFFu) << n;
    EXPECT_EQ(m.imageColors->getPixel32(static_cast<int>(objectX(n)), static_cast<int>(objectY(n))), key) << n;
    EXPECT_EQ(std::find(keys.begin(), keys.end(), key), keys.end()) << n;
    keys.push_back(key);
  }
}

}  // namespace
