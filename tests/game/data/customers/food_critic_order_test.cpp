/*
 * Checks the orders that getFoodCriticOrder makes for a given day. The fixture routes the Tracer's
 * lines into a log, and order() reads the pattern number back from it. Toppings, rank and current
 * day are set on the user first; the order is then drawn and compared with the rules of its
 * pattern. Rows are mostly compared through layout(), a text of amounts and arrangements that
 * leaves out which toppings were drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueFixture.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"

using dinerGame::data::CustomerOrder;
using marrowby::api::utils::Tracer;

class FoodCriticOrder : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    Tracer::setOutputSink([this](const std::string& line) { log.push_back(line); });
  }
  // The sink must not outlive the fixture: it captures this, and a later trace line would write
  // into a destroyed log.
  void TearDown() override { Tracer::setOutputSink({}); }

  // The critic's order of `day` and the pattern the log names for it.
  CustomerOrder order(double day, int& pattern) {
    // Clearing first ties the log to this one call; tests that search it afterwards see the lines
    // of the latest order alone.
    log.clear();
    CustomerOrder result = catalogue().getFoodCriticOrder(day);
    pattern = -1;
    for (const auto& line : log) {
      auto at = line.find("Food Critic Pattern ");
      // The search text is 20 characters long, so the substring starts at the number and stoi
      // stops at whatever follows it. With no such line the pattern stays -1, which no expectation
      // accepts.
      if (at != std::string::npos) pattern = std::stoi(line.substr(at + 20));
    }
    return result;
  }
  int patternOf(double day) {
    int pattern;
    order(day, pattern);
    return pattern;
  }

  std::vector<std::string> log;
};

namespace {

// Rows in the order they were added: "W3distroall" per wing row, then "S..." per side.
std::string layout(const CustomerOrder& o) {
  std::string text;
  for (const auto& w : o.wings) text += "W" + rt::numberToText(w.amount) + w.distro + " ";
  for (const auto& s : o.sides) text += "S" + rt::numberToText(s.amount) + s.distro + " ";
  return text;
}

// A wing row costs 2 and a side row 1, so two batches and three sides spend 7.
double cost(const CustomerOrder& o) { return 2 * static_cast<double>(o.wings.size()) + static_cast<double>(o.sides.size()); }

}  // namespace

TEST_F(FoodCriticOrder, WeeklyPatterns) {
  unlockAll();
  struct Case {
    double rank;
    double currentDay;
    double day;
    int pattern;
  };
  // The pattern follows the week, the day divided by 7 and rounded down: week 0 gives 0, then 1 to
  // 5 repeat, so day 36 is week 5 and pattern 5, and day 43 is week 6 and pattern 1 again. A
  // negative day means the current day, and there rank counts: at rank 5 day 22 gives pattern 1,
  // at rank 6 its regular pattern 3. A day passed explicitly keeps its pattern even at rank 1.
  for (const Case& c : {Case{1, 5, 8, 1}, Case{1, 5, 15, 2}, Case{1, 5, 22, 3}, Case{1, 5, 29, 4},
                        Case{1, 5, 36, 5}, Case{1, 5, 43, 1}, Case{1, 5, 3, 0}, Case{1, 5, 0, 0},
                        Case{5, 22, -1, 1}, Case{5, 36, -1, 1}, Case{6, 22, -1, 3}, Case{6, 36, -1, 5},
                        Case{6, 6, -1, 0}, Case{6, 22, -7, 3}}) {
    user().myRank = c.rank;
    user().currentDay = c.currentDay;
    EXPECT_EQ(patternOf(c.day), c.pattern) << c.rank << " " << c.currentDay << " " << c.day;
  }
  // The log names the current day even for another day's order.
  user().currentDay = 5;
  patternOf(22);
  EXPECT_EQ(log.front(), "Day 5: Food Critic Pattern 3");
  EXPECT_EQ(log.back().rfind("Got Food Critic Order: ", 0), 0u);
}

TEST_F(FoodCriticOrder, ADayAlwaysGivesTheSameOrder) {
  unlockAll();
  // Above rank 5, so that the lookup of the current day at the end uses day 22's own pattern.
  user().myRank = 10;
  user().currentDay = 5;
  const CustomerOrder day22 = catalogue().getFoodCriticOrder(22);
  EXPECT_EQ(catalogue().getFoodCriticOrder(22), day22);
  user().currentDay = 40;
  EXPECT_EQ(catalogue().getFoodCriticOrder(22), day22);
  user().currentDay = 22;
  EXPECT_EQ(catalogue().getFoodCriticOrder(-1), day22);
  // Day 23 lies in the same week and has the same pattern, so the difference comes from the draw,
  // not from the pattern.
  EXPECT_NE(catalogue().getFoodCriticOrder(23), day22);
}

TEST_F(FoodCriticOrder, DayZeroDrawsAlmostNothingAndOrdersNothing) {
  unlockAll();
  int pattern;
  EXPECT_EQ(order(0, pattern), CustomerOrder());
  EXPECT_EQ(pattern, 0);
  EXPECT_EQ(log.back(), "Got Food Critic Order: ");
}

// Every order over many days keeps the pattern's rules, for a full and two
// small sets of unlocked toppings.
TEST_F(FoodCriticOrder, OrdersKeepTheirPatternsRules) {
  const std::string A = "distroall", L = "distroleft", R = "distroright";
  struct UnlockSet {
    const char* name;
    std::initializer_list<std::string> tags;
    std::set<std::string> pattern3;
  };
  // In each layout two rows of 3 lie on the whole plate and one on each half. The costs are 6, 6,
  // 5 and 7, all within the budget of 7.
  const std::set<std::string> allPattern3 = {"W3" + A + " W3" + A + " S3" + L + " S3" + R + " ",
                                             "W3" + A + " W3" + L + " S3" + A + " S3" + R + " ",
                                             "W3" + L + " S3" + A + " S3" + A + " S3" + R + " ",
                                             "W3" + A + " W3" + A + " W3" + L + " S3" + R + " "};
  const UnlockSet sets[] = {
      {"all", {}, allPattern3},
      // Two sauces: n is lowered to 2, a third batch finds no sauce. One side.
      {"starter",
       {"wing", "bbq", "buffalo", "celery", "ranch"},
       {"W3" + A + " W3" + A + " S3" + L + " ", "W3" + A + " W3" + L + " S3" + A + " ", "W3" + L + " S3" + A + " ",
        "W3" + A + " W3" + A + " S3" + R + " "}},
      {"some",
       {"wing", "boneless", "bbq", "buffalo", "spicygarlic", "teriyaki", "celery", "fry", "carrot", "ranch",
        "bluecheese"},
       allPattern3},
  };
  for (const UnlockSet& set : sets) {
    if (set.tags.size() == 0) {
      unlockAll();
    } else {
      unlockOnly(set.tags);
    }
    std::set<std::string> seenPattern3;
    std::map<int, int> patterns;
    int biggerSides = 0;
    for (double day = 1; day <= 420; ++day) {
      int pattern;
      const CustomerOrder o = order(day, pattern);
      ++patterns[pattern];
      const std::string what = std::string(set.name) + " day " + rt::numberToText(day) + " pattern " +
                               std::to_string(pattern) + ": " + layout(o);
      std::set<std::string> sauces, sides;
      for (const auto& w : o.wings) {
        EXPECT_TRUE(user().hasTopping(w.meat) && user().hasTopping(w.sauce)) << what;
        EXPECT_TRUE(sauces.insert(w.sauce).second) << what;
      }
      for (const auto& s : o.sides) {
        EXPECT_TRUE(user().hasTopping(s.side)) << what;
        EXPECT_TRUE(sides.insert(s.side).second) << what;
      }
      for (const auto& d : o.dips) EXPECT_TRUE(user().hasTopping(d.dip)) << what;
      EXPECT_LE(o.dips.size(), 4u) << what;
      // Patterns 1 to 3 spend a budget of 7; a spent budget leaves no room for dips.
      EXPECT_TRUE(pattern > 3 || cost(o) <= 7) << what;
      EXPECT_TRUE(pattern > 3 || cost(o) < 7 || o.dips.empty()) << what;

      switch (pattern) {
        case 0:
          EXPECT_TRUE(o.wings.empty() && o.sides.empty()) << what;
          break;
        case 1: {
          ASSERT_FALSE(o.wings.empty()) << what;
          EXPECT_LE(o.wings.size(), 2u) << what;
          for (const auto& w : o.wings) EXPECT_EQ(w.distro, A) << what;
          for (const auto& s : o.sides) EXPECT_EQ(s.distro, A) << what;
          const double amount = o.wings[0].amount;
          if (o.wings.size() == 1) {
            EXPECT_TRUE(amount == 6 || amount == 8) << what;
            EXPECT_TRUE(amount == 6 ? (o.sides.size() == 1 || o.sides.size() == 2) : o.sides.size() == 1) << what;
          } else {
            EXPECT_TRUE(amount == 3 || amount == 4 || amount == 6) << what;
            // The second batch equals the first or doubles it, 3 to 6 or 4 to 8; after a first
            // batch of 6 it must also be 6.
            EXPECT_TRUE(o.wings[1].amount == amount || (amount <= 4 && o.wings[1].amount == 2 * amount)) << what;
            EXPECT_EQ(o.sides.size(), 1u) << what;
          }
          // The first side may be a double portion next to small batches, never after a doubled batch.
          const bool doubled = o.wings.size() == 2 && o.wings[1].amount != amount;
          for (std::size_t i = 0; i < o.sides.size(); ++i) {
            const double side = o.sides[i].amount;
            const bool bigger = i == 0 && !doubled && ((amount == 4 && side == 8) || (amount == 3 && side == 6));
            EXPECT_TRUE(side == amount || bigger) << what;
            biggerSides += bigger ? 1 : 0;
          }
          break;
        }
        case 2: {
          ASSERT_FALSE(o.wings.empty()) << what;
          const double amount = o.wings[0].amount;
          EXPECT_EQ(o.wings[0].distro, L) << what;
          if (amount >= 5) {
            EXPECT_TRUE(o.sides.empty()) << what;
          } else {
            ASSERT_GE(o.sides.size(), 1u) << what;
            EXPECT_EQ(o.sides[0].distro, L) << what;
          }
          // With all toppings the small case is fixed: amount 4 gives W4 left, W4 right, S4 left,
          // S4 right.
          if (set.tags.size() == 0 && amount <= 4) {
            EXPECT_EQ(layout(o), "W" + rt::numberToText(amount) + L + " W" + rt::numberToText(amount) + R + " S" +
                                     rt::numberToText(amount) + L + " S" + rt::numberToText(amount) + R + " ")
                << what;
          }
          break;
        }
        case 3:
          EXPECT_EQ(set.pattern3.count(layout(o)), 1u) << what;
          seenPattern3.insert(layout(o));
          break;
        case 4:
        case 5: {
          // Pattern 4 puts 4 on the whole plate and 6 on each half, 16 in all; pattern 5 puts 6 on
          // the whole plate and 3 on each half, 12 in all.
          const std::string big = pattern == 4 ? "4" : "6", small = pattern == 4 ? "6" : "3";
          const std::set<std::string> allowed = {
              "W" + big + A + " W" + small + L + " W" + small + R + " ",
              "W" + big + A + " W" + small + L + " S" + small + R + " ",
              "W" + small + L + " W" + small + R + " S" + big + A + " ",
          };
          EXPECT_TRUE(set.tags.size() > 0 || allowed.count(layout(o)) == 1) << what;
          break;
        }
        default:
          ADD_FAILURE() << what;
      }
    }
    // Equality works both ways: no layout outside the set, and each one in it drawn at least once.
    EXPECT_EQ(seenPattern3, set.pattern3) << set.name;
    EXPECT_EQ(patterns[0], 6) << set.name;
    EXPECT_GT(biggerSides, 0) << set.name;
    // Days 1 to 6 have pattern 0. The other 414 days are 59 full weeks plus day 420, which gives
    // patterns 1 to 4 twelve weeks or 84 days each, and pattern 5 eleven weeks and a day, 78.
    for (int p = 1; p <= 5; ++p) EXPECT_GE(patterns[p], 70) << set.name << " " << p;
  }
}

// With a single sauce the right half finds no batch, and a full left half then
// gets two sides on the right.
TEST_F(FoodCriticOrder, HalfPlatesWithASingleSauce) {
  unlockOnly({"wing", "bbq", "carrot", "celery", "fry", "ranch"});
  const std::string L = "distroleft", R = "distroright";
  std::set<double> amounts;
  // Pattern 2 starts on day 14 and comes back after 5 patterns of 7 days, hence the step of 35;
  // the inner loop walks the week.
  for (double day = 14; day <= 400; day += 35) {
    for (double d = day; d < day + 7; ++d) {
      int pattern;
      const CustomerOrder o = order(d, pattern);
      ASSERT_EQ(pattern, 2);
      ASSERT_EQ(o.wings.size(), 1u);
      const double amount = o.wings[0].amount;
      const std::string a = rt::numberToText(amount);
      amounts.insert(amount);
      // An amount of 4 reads W4 left, S4 left, S4 right, S4 right; from 5 up the batch stands
      // alone.
      EXPECT_EQ(layout(o), amount <= 4 ? "W" + a + L + " S" + a + L + " S" + a + R + " S" + a + R + " " : "W" + a + L + " ")
          << d;
    }
  }
  EXPECT_EQ(amounts, (std::set<double>{3, 4, 5, 6}));
}

// The starting toppings always give the critic something to order; a profile
// without them gets the rows it can fill, never a row with an empty tag.
TEST_F(FoodCriticOrder, MissingCandidatesLeaveRowsOutWithALoggedError) {
  int twoBatchDays = 0;
  for (double day = 7; day <= 13; ++day) {
    unlockOnly({"bbq", "buffalo", "celery"});  // no meat, no dip
    int pattern;
    CustomerOrder o = order(day, pattern);
    ASSERT_EQ(pattern, 1);
    EXPECT_TRUE(o.wings.empty() && o.dips.empty()) << layout(o);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("3:", 0) == 0; }));

    unlockOnly({"wing", "bbq", "celery", "ranch"});  // one sauce for up to two batches
    o = order(day, pattern);
    ASSERT_EQ(o.wings.size(), 1u) << day;
    EXPECT_EQ(o.wings[0].sauce, "bbq");
    // order() cleared the log, so a "3:" line here belongs to the second order. It appears when a
    // second batch was wanted and bbq, the one sauce, was already taken; the day then adds one.
    twoBatchDays += std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("3:", 0) == 0; });
  }
  EXPECT_GT(twoBatchDays, 0);
}
