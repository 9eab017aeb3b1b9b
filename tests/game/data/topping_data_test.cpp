/*
 * Checks what ToppingData answers when it has no holiday toppings to offer, and that the long
 * argument list of ToppingItem ends up in the right fields.
 */
#include <gtest/gtest.h>

#include "dinerGame/data/ToppingData.hpp"

using dinerGame::data::ToppingData;
using dinerGame::data::ToppingItem;

TEST(ToppingData, NoMonthHasToppers) {
  ToppingData toppings(nullptr);
  const std::vector<std::string> empty3 = {"topper_empty", "topper_empty", "topper_empty"};
  EXPECT_TRUE(toppings.getHolidayToppers(0).empty());
  // Month 0 gives an empty list, while the other months tried, even -1, give three placeholder
  // tags, so callers cannot rely on emptiness alone.
  EXPECT_EQ(toppings.getHolidayToppers(1), empty3);
  EXPECT_EQ(toppings.getHolidayToppers(1, true), empty3);
  EXPECT_EQ(toppings.getHolidayToppers(10), empty3);
  EXPECT_EQ(toppings.getHolidayToppers(-1), empty3);
  EXPECT_TRUE(toppings.getHolidayToppingData(0).empty());
  EXPECT_EQ(toppings.getToppingItemData("topping"), nullptr);
}

TEST(ToppingData, ItemArgumentsLandInTheirFields) {
  // The numbers are all different, so two swapped arguments would show up below.
  const ToppingItem plain("sprinkle", "piece_a", 10, 30, 11, 8, 6, 2, 14);
  EXPECT_EQ(plain.month, 10);
  EXPECT_EQ(plain.capacity, 30);
  EXPECT_EQ(plain.collisionPaddingX, 11);
  EXPECT_EQ(plain.collisionPaddingY, 8);
  EXPECT_EQ(plain.nudgeAmount, 6);
  EXPECT_EQ(plain.dropRate, 2);
  EXPECT_EQ(plain.maxSpeed, 14);
  EXPECT_FALSE(plain.isSauce);
  EXPECT_TRUE(plain.sauceColors.empty());
  // With the optional arguments left out, the item gets six thickness entries of 3 and a full 360
  // degree range.
  EXPECT_EQ(plain.sauceThicknessDone, std::vector<double>(6, 3));
  EXPECT_EQ(plain.rotationMax, 360);

  const std::vector<std::uint32_t> colors = {0xFF0000, 0x00FF00};
  const ToppingItem sauce("drizzle", "piece_b", 2, 20, 10, 7, 5, 1, 12, true, &colors, 0x123456, 15, 90);
  EXPECT_TRUE(sauce.isSauce);
  EXPECT_EQ(sauce.sauceColors, colors);
  EXPECT_EQ(sauce.sauceGlowColor, 0x123456u);
  EXPECT_EQ(sauce.rotationMin, 15);
  EXPECT_EQ(sauce.rotationMax, 90);
}
