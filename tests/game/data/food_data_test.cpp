/*
 * Pins down the fixed rules of FoodData: which piece count a dial angle selects, which tags are
 * meats, sides or dips, which frame a sauce uses, and the cook times. The queries are static and
 * take plain values, so no game objects are set up.
 */
#include <gtest/gtest.h>

#include "dinerGame/data/FoodData.hpp"

using dinerGame::data::FoodData;

TEST(FoodData, SauceDialPositions) {
  struct Case {
    double angle;
    int pieces;
  } cases[] = {{0, 12},   {14.9, 12}, {15, 1},   {44.9, 1},   {45, 2},  {180, 6},  {344.9, 11},
               {345, 12}, {350, 12},  {360, 12}, {374.9, 12}, {390, 1}, {-30, 11}, {-1, 12}};
  // Each count owns 30 degrees centred on its multiple: 15 up to just under 45 gives 1, and the
  // stretch around 0 gives 12. One turn brings 390 back to 30, so 1, and -30 to 330, so 11.
  for (const auto& c : cases) EXPECT_EQ(FoodData::getSauceNumberAmount(c.angle), c.pieces) << c.angle;
  // A single correction: two turns out is not folded back a second time.
  EXPECT_EQ(FoodData::getSauceNumberAmount(750), 12);
}

TEST(FoodData, TagQueriesAreExactAndCaseSensitive) {
  EXPECT_TRUE(FoodData::isMeat("wing"));
  EXPECT_FALSE(FoodData::isMeat("Wing"));
  EXPECT_FALSE(FoodData::isMeat("bbq"));
  EXPECT_TRUE(FoodData::isSide("fry"));
  EXPECT_FALSE(FoodData::isDip("fry"));
  EXPECT_TRUE(FoodData::isDip("awesomesauce"));
  EXPECT_FALSE(FoodData::isSide(""));
}

TEST(FoodData, SauceFramesFollowTheFrameTable) {
  const auto sauces = FoodData::getSauces();
  ASSERT_EQ(sauces.size(), 14u);
  EXPECT_EQ(sauces.front(), "bbq");
  EXPECT_EQ(sauces.back(), "scorchberry");
  // Every sauce has its own frame in 1..14.
  std::vector<bool> seen(15, false);
  for (const auto& s : sauces) {
    const int f = FoodData::getSauceFrame(s);
    ASSERT_GE(f, 1);
    ASSERT_LE(f, 14);
    EXPECT_FALSE(seen[static_cast<std::size_t>(f)]) << s;
    seen[static_cast<std::size_t>(f)] = true;
  }
  EXPECT_EQ(FoodData::getSauceFrame("parmesan"), 1);
  EXPECT_EQ(FoodData::getSauceFrame("bbq"), 3);
  EXPECT_EQ(FoodData::getSauceFrame("scorchberry"), 14);
  // A tag that is no sauce falls back to frame 1, which is also parmesan's, so frame 1 alone does
  // not identify a sauce.
  EXPECT_EQ(FoodData::getSauceFrame("ranch"), 1);
  EXPECT_EQ(FoodData::getSauceFrame(""), 1);
}

TEST(FoodData, CookTimesAreTheSameForEveryMeat) {
  for (const char* meat : {"wing", "tofu", "anything"}) {
    EXPECT_EQ(FoodData::getMaxCookTime(meat), 3600);
    EXPECT_EQ(FoodData::getTargetCookTime(meat), 1800);
  }
  EXPECT_EQ(FoodData::getSafeRemoveBuffer(), 210);
}
