/*
 * Checks how a challenge is built from a type and a record of parameters, and how its tally is
 * measured against its target. Building copies the lists, keeps single words and fills what the
 * record lacks with defaults that depend on the type. The tally calls then store the count and
 * answer whether the target is met, and the percentage is worked out from the same two numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dinerGame/data/Challenge.hpp"
#include "dinerGame/data/UserData.hpp"

using dinerGame::data::Challenge;

namespace {

rt::Value paramsWith(double target) {
  rt::Value p = rt::Value::newObject();
  p["targetAmount"] = target;
  return p;
}

TEST(Challenge, ProgressPercent) {
  struct Row {
    // The percentage is cut, not rounded, and held at 100: 2 of 3 is 66.67 and gives 66, 25 of 20
    // is 125 and gives 100. A target of 0 gives 0 instead of a division by zero.
    double tally, target, percent;
  } rows[] = {{7, 20, 35}, {2, 3, 66}, {19, 20, 95}, {25, 20, 100}, {20, 20, 100}, {5, 0, 0}};
  for (const auto& r : rows) {
    Challenge c(Challenge::PRIZE, paramsWith(r.target));
    c.setTally(r.tally);
    EXPECT_EQ(c.getProgressPercent(), r.percent) << r.tally << "/" << r.target;
  }
  Challenge noTarget(Challenge::PRIZE, rt::Value::newObject());
  // A missing target is NaN, and since comparisons with NaN are false, no tally can meet it, not
  // even 1000.
  EXPECT_TRUE(std::isnan(noTarget.targetAmount));
  EXPECT_FALSE(noTarget.addToTally(1000));
  EXPECT_EQ(noTarget.getProgressPercent(), 0);
}

TEST(Challenge, TallyAnswersWhetherTheGoalIsMet) {
  Challenge c(Challenge::RIBBON, paramsWith(5));
  EXPECT_TRUE(c.setTally(5));
  // The answer is false but 4.9 is stored all the same, which is why adding 0.1 then reaches 5.
  EXPECT_FALSE(c.setTally(4.9));
  EXPECT_TRUE(c.addToTally(0.1));
  c.setTally(12);
  c.clearTally(false);
  EXPECT_EQ(c.tally, 12);
  c.clearTally(true);
  EXPECT_EQ(c.tally, 0);
  Challenge untyped(Challenge::REWARDANY, paramsWith(9));
  // This type ignores the 9 it was given; with a target of 0 an empty tally already meets the
  // goal, though the percentage stays 0.
  EXPECT_EQ(untyped.targetAmount, 0);
  EXPECT_TRUE(untyped.addToTally(0));
  EXPECT_EQ(untyped.getProgressPercent(), 0);
}

TEST(Challenge, ListsAreCopiedAndWordsKept) {
  rt::Value p = paramsWith(2);
  rt::Value names = rt::Value::newArray({"Vizi", "Pemlin"});
  p["customers"] = names;
  Challenge c(Challenge::SERVECUSTOMERS, p);
  // Changed after the challenge was built: a shared list would now have three names and no "Vizi".
  names.array().push_back("Dod");
  names[0] = "Changed";
  ASSERT_TRUE(c.customers.isArray());
  EXPECT_EQ(c.customers.length(), 2u);
  EXPECT_TRUE(Challenge::listHolds(c.customers, "Vizi"));

  rt::Value q = paramsWith(8);
  q["upgrades"] = "poster";
  EXPECT_TRUE(Challenge::isWord(Challenge(Challenge::PURCHASES, q).upgrades, "poster"));
}

TEST(Challenge, DefaultsByType) {
  EXPECT_TRUE(Challenge::isWord(Challenge(Challenge::SERVECUSTOMERS, paramsWith(1)).customers, "all"));
  EXPECT_TRUE(Challenge::isWord(Challenge(Challenge::UNLOCKTOPPING, paramsWith(1)).toppings, "all"));
  EXPECT_TRUE(Challenge::isWord(Challenge(Challenge::UPGRADES, paramsWith(1)).upgrades, "any"));
  Challenge meter(Challenge::METER, paramsWith(1));
  EXPECT_EQ(meter.machine, "any");
  EXPECT_EQ(meter.scoreType, "any");

  rt::Value p = paramsWith(3);
  // For this type a single word becomes a list of one, unlike the "poster" above, which stays a
  // word.
  p["clothing"] = "tacohat";
  Challenge clothing(Challenge::SERVECLOTHING, p);
  EXPECT_TRUE(Challenge::isWord(clothing.customers, "any"));
  ASSERT_TRUE(clothing.clothing.isArray());
  EXPECT_EQ(clothing.clothing.length(), 1u);
  EXPECT_TRUE(Challenge::listHolds(clothing.clothing, "tacohat"));
  EXPECT_TRUE(Challenge(Challenge::SERVECLOTHING, paramsWith(3)).clothing.isUndefined());

  Challenge season(Challenge::UNLOCKSEASON, paramsWith(12));
  // The season's target is 1 whatever the record says, here 12.
  EXPECT_EQ(season.targetAmount, 1);

  Challenge bare(Challenge::RANK, paramsWith(5));
  EXPECT_EQ(bare.title, "");
  EXPECT_FALSE(bare.showTally);
  EXPECT_EQ(bare.rewardMoney, 0);
}

// A tally stops at the largest count a double holds exactly.
TEST(Challenge, ATallyStopsAtTheLargestCount) {
  Challenge c(Challenge::RIBBON, paramsWith(5));
  c.setTally(dinerGame::data::UserData::largestCount - 1);
  c.addToTally(5);
  EXPECT_EQ(c.tally, dinerGame::data::UserData::largestCount);
}

}  // namespace
