/*
 * Checks what the mini-games share: the choice of prize from the number already won, the sorting
 * of a prize list into kinds, and the starting level. Base puts a scripted game on an opened
 * slider screen, and the cases then change the user's or the game's data at index 2, the slider's
 * entry, before calling the method under test. The final case needs no game: it plays clips from
 * the art library and checks the frame or label they reach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "MiniGameFixture.hpp"

namespace {

using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;
using minigames_test::ScriptedGame;

// Opens with one ticket on day 2. The destructor body runs before the members and the fixture base
// go, so the game is destroyed while its screen still exists.
struct Base : MiniGameFixture {
  Base() : MiniGameFixture(1, 2) {
    auto& screen = open("slider");
    made = MiniGame::create<ScriptedGame>(&screen, screen.clip->mc("holder"), "slider");
  }
  ~Base() { made->destroy(); }
  // Sixteen prizes: "p0".."p15", repeatable where `repeatable` says.
  void prizes(const std::vector<int>& repeatable) {
    // The four lists run in parallel by index and must stay the same length. Each name carries its
    // index, so a test can read back from the SKU which entry was picked.
    made->prizeSKUs.clear();
    made->prizeIsClothing.assign(16, false);
    made->prizeClothingMode.assign(16, "");
    made->allowedForRandom.assign(16, 0);
    for (int i = 0; i < 16; ++i) made->prizeSKUs.push_back("p" + std::to_string(i));
    for (int i : repeatable) made->allowedForRandom[static_cast<std::size_t>(i)] = 1;
  }
  std::unique_ptr<MiniGame> made;
};

TEST(MiniGameBase, PrizeByPrizesWon) {
  struct Row {
    double won;
    std::vector<int> repeatable;
    int index;  // -1: a random repeatable one
    const char* line;
  };
  // The rows fit rounds of fourteen. The remainder of wins by 14 is the prize index, as 26 gives
  // 12 and 100 gives 2; remainder 13 is a big prize, at index 13, 14 and 15 for 13, 27 and 41
  // wins. After the first round a prize that isn't repeatable gives way to a random one that is.
  // At 55 wins the big prizes are used up, so that draw is random too.
  const std::vector<Row> rows = {
      {0, {}, 0, "Regular Prize"},           {12, {}, 12, "Regular Prize"},
      {13, {}, 13, "BIG BRONZE PRIZE"},       {14, {0, 4}, 0, "Duplicate Prize (#0)"},
      {14, {3, 4}, -1, "Random Prize"},       {26, {12}, 12, "Duplicate Prize (#12)"},
      {27, {}, 14, "BIG SILVER PRIZE"},       {41, {}, 15, "BIG GOLD PRIZE"},
      {55, {0, 1, 2, 13}, -1, "Random Prize"}, {100, {2, 5}, 2, "Duplicate Prize (#2)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.won);
    testing_support::TraceCapture trace;
    Base b;
    b.game.userData->minigamePrizes[2] = row.won;
    b.prizes(row.repeatable);
    // A random row is drawn fifty times, so that a pick outside the permitted set is likely to
    // show; a fixed row needs one draw.
    for (int draw = 0; draw < (row.index < 0 ? 50 : 1); ++draw) {
      b.made->decidePrize();
      ASSERT_TRUE(b.made->skuToWin);
      const int k = std::stoi(b.made->skuToWin->substr(1));
      if (row.index >= 0) {
        EXPECT_EQ(k, row.index);
      } else {
        // The row with 55 wins marks index 13 as repeatable, yet a big prize must not come out of
        // a random draw.
        EXPECT_LT(k, 13);
        EXPECT_EQ(b.made->allowedForRandom[static_cast<std::size_t>(k)], 1) << k;
      }
      EXPECT_EQ(b.made->amountToWin, 1);
    }
    EXPECT_TRUE(trace.has(row.line));
    EXPECT_TRUE(trace.has("(" + *b.made->skuToWin + ")"));
  }
  // With the big prizes gone and nothing repeatable, there is no prize at all, and the amount is 0
  // to match.
  Base none;
  none.game.userData->minigamePrizes[2] = 55;
  none.prizes({});
  none.made->decidePrize();
  EXPECT_FALSE(none.made->skuToWin);
  EXPECT_EQ(none.made->amountToWin, 0);
}

TEST(MiniGameBase, PrizeListClasses) {
  testing_support::TraceCapture trace;
  Base b;
  auto& clothing = *b.game.clothingData;
  const std::string plain = clothing.clothing.front().tag;
  // Taken by value, because pushing into the same vector below can move its elements and would
  // leave a reference dangling.
  auto twin = clothing.clothing.front();
  for (const char* gender : {"_male", "_female"}) {
    auto variant = twin;
    // Just the two suffixed tags are added, so the list's plain "twincap" has to be recognised
    // through them, which gives it the "gender" mode.
    variant.tag = "twincap" + std::string(gender);
    clothing.clothing.push_back(variant);
  }
  b.game.gameData->minigamePrizes[2] = {plain, "twincap", "wall5", "floor7", "furni_bookshelf", "no_such_prize"};
  // The lists are emptied so that the comparisons see the six entries of this call and nothing
  // from before.
  b.made->prizeSKUs.clear();
  b.made->prizeIsClothing.clear();
  b.made->prizeClothingMode.clear();
  b.made->allowedForRandom.clear();
  b.made->setupPrizes("slider");
  EXPECT_EQ(b.made->prizeSKUs, (std::vector<std::string>{plain, "twincap", "wall5", "floor7", "furni_bookshelf",
                                                          "no_such_prize"}));
  EXPECT_EQ(b.made->prizeIsClothing, (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_EQ(b.made->prizeClothingMode, (std::vector<std::string>{"", "gender", "", "", "", ""}));
  // Of these six only the known furniture may be repeated. The unknown tag keeps its place in the
  // lists, so the indexes stay aligned, and is reported in the trace.
  EXPECT_EQ(b.made->allowedForRandom, (std::vector<double>{0, 0, 0, 0, 1, 0}));
  EXPECT_TRUE(trace.has("GENDERED CLOTHING STILL EXISTS?????? twincap"));
  EXPECT_TRUE(trace.has("ERROR - UNKNOWN FURNI FOR MINIGAME: no_such_prize"));
}

TEST(MiniGameBase, StartingLevel) {
  // Counts from 0 to 13 are returned as they are, while 20 and -3 fall outside and give 14. A
  // profile with no entry for this game, as below, gives 14 too.
  const std::vector<std::pair<double, double>> rows = {{0, 0}, {13, 13}, {20, 14}, {-3, 14}};
  for (const auto& [won, level] : rows) {
    Base b;
    b.game.userData->minigamePrizes[2] = won;
    EXPECT_EQ(b.made->getStartingLevel(), level) << won;
  }
  Base missing;
  missing.game.userData->minigamePrizes.resize(1);
  EXPECT_EQ(missing.made->getStartingLevel(), 14);
}

TEST(MiniGameArt, RunsEndWhereTheGamesExpect) {
  MiniGameFixture f;
  const auto& art = assets::library();
  // Plays a clip from a label for more than long enough, then expects it stopped on its rest
  // frame. A run that loops or stops elsewhere fails.
  const auto runTo = [&](const char* symbol, const char* label, int frames, int restFrame) {
    SCOPED_TRACE(std::string(symbol) + " " + label);
    auto clip = art.newMovieClip(symbol);
    f.host.runFrames(1);
    clip->gotoAndPlay(label);
    f.host.runFrames(frames);
    EXPECT_EQ(clip->currentFrame(), restFrame);
    EXPECT_FALSE(clip->isPlaying());
  };
  for (const char* bumper : {"pachinko_olive", "pachinko_mushroom", "pachinko_sausage", "pachinko_pepperoni",
                             "pachinko_pepper", "pachinko_onion", "pachinko_anchovy"})
    runTo(bumper, "bounce", 20, 1);
  for (const char* bump : {"hitright", "hitleft", "hitdown", "hitup"})
    runTo("minigames_fla_fla::minigame_slider_ball_127", bump, 20, 1);
  runTo("minigames_fla_fla::minigame_slider_ball_127", "jump", 30, 51);
  runTo("minigames_fla_fla::minigame_hallway_door_57", "open", 30, 13);
  runTo("minigames_fla_fla::minigame_pachinko_ballreload_103", "drop2", 30, 18);

  auto host = art.newMovieClip("minigame_dirirar");
  // This run isn't meant to stop: it passes from its own label into "stand" and goes on playing
  // there.
  host->gotoAndPlay("okaytostand");
  f.host.runFrames(10);
  EXPECT_EQ(host->currentLabel(), "stand");
  EXPECT_TRUE(host->isPlaying());
}

}  // namespace
