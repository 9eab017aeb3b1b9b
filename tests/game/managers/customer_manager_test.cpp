/*
 * Covers the manager's day from the lineup to the last figure. A new manager decides from day,
 * rank and unlocked customers who comes, who is a dining guest and whom to announce; its frame
 * update then spawns them as the clock and the lines allow; figures move between five lines until
 * they are served or the day ends. The tests follow that order in three fixtures: one builds a
 * manager for each case, while the other two start from a fixed lineup, so that no random choice
 * decides who comes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "rt/core/NumberText.hpp"
#include "support/CustomerDay.hpp"

namespace {

using namespace customers_test;
using dinerGame::models::Customer;

// The lineup tests build their managers through decide and read the results from the public lists.
// The three lists run in parallel: entry i of diningLineup and diningBuddies belongs to customer i
// of the lineup.
struct LineupTest : CustomerDay, ::testing::Test {
  // The lineup a new manager decides for this day and rank.
  CustomerManager& decide(double day, double rank) {
    // Day and rank must be written first, since the lineup is decided while the manager is being
    // built.
    user().currentDay = day;
    user().myRank = rank;
    // This takes the place of the manager from an earlier call, so a reference that decide
    // returned before must not be used after the next call.
    game.customerManager = rt::makeOwned<CustomerManager>(&game);
    return *game.customerManager;
  }
  static std::vector<std::size_t> diningIndexes(const CustomerManager& m) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < m.diningLineup.size(); ++i)
      if (m.diningLineup[i]) out.push_back(i);
    return out;
  }
};

TEST_F(LineupTest, SizeGrowsWithRankAndTheCloserComesLast) {
  unlockRegulars(8, 60);
  const struct {
    double rank;
    std::size_t size;
  } cases[] = {{1, 4}, {2, 5}, {6, 5}, {7, 6}, {15, 6}, {16, 7}, {17, 7}, {40, 7}};
  // The cases sit on both sides of each step: 4 customers at rank 1, 5 from rank 2, 6 from rank 7
  // and 7 from rank 16, where the size stays. The closer is included in the size.
  for (const auto& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    const auto& m = decide(9, c.rank);
    ASSERT_EQ(m.customerLineup.size(), c.size);
    EXPECT_EQ(m.customerLineup.back(), 2);  // day 9 mod 7
    EXPECT_EQ(std::set<double>(m.customerLineup.begin(), m.customerLineup.end()).size(), c.size) << "a duplicate";
    EXPECT_EQ(m.diningLineup.size(), c.size);
    EXPECT_EQ(m.diningBuddies.size(), c.size);
  }
}

TEST_F(LineupTest, ADamagedRankStillGivesADay) {
  unlockRegulars(8, 60);
  // NaN compares false with every number, so a chain of rank limits could let it fall through to
  // any size. It must end at 4 customers, as rank 1 does, and so must a negative rank.
  EXPECT_EQ(decide(9, std::nan("")).customerLineup.size(), 4u);
  EXPECT_TRUE(trace.has("Rank NaN is no rank: the day gets the fewest customers."));
  EXPECT_EQ(decide(9, -3).customerLineup.size(), 4u);
}

TEST_F(LineupTest, CloserByDayTheCriticOnEverySeventhDayFromEight) {
  unlockRegulars(8, 30);
  // The closer is the day's remainder by 7, with 7 standing in for 0: day 14 brings 7, and day 22,
  // with remainder 1, brings customer 1.
  for (auto [day, closer] : std::vector<std::pair<double, double>>{{2, 2}, {7, 7}, {8, 1}, {14, 7}, {15, 1}, {22, 1}})
    EXPECT_EQ(decide(day, 5).customerLineup.back(), closer) << "day " << day;
}

TEST_F(LineupTest, TrainingDayBringsCustomersEightAndNine) {
  unlockRegulars(8, 30);
  const auto& m = decide(1, 1);
  // Day 1 also has remainder 1, but training overrides the closer rule and the usual size. A buddy
  // of -1 means that nobody comes along.
  EXPECT_EQ(m.customerLineup, (std::vector<double>{8, 9}));
  EXPECT_EQ(m.diningLineup, (std::vector<bool>{false, false}));
  EXPECT_EQ(m.diningBuddies, (std::vector<double>{-1, -1}));
  EXPECT_FALSE(m.showNewCustomer);
}

TEST_F(LineupTest, DiningGuestsFromDayThreeAtSecondAndSecondToLast) {
  unlockRegulars(8, 60);
  EXPECT_TRUE(diningIndexes(decide(2, 16)).empty());
  const struct {
    double rank;
    std::vector<std::size_t> guests;
  } cases[] = {{1, {1}}, {2, {1, 3}}, {7, {1, 4}}, {16, {1, 5}}};
  for (const auto& c : cases) {
    const auto& m = decide(3, c.rank);
    EXPECT_EQ(diningIndexes(m), c.guests) << "rank " << c.rank;
    for (std::size_t i : c.guests) {
      EXPECT_GE(m.diningBuddies[i], 8);
      EXPECT_FALSE(std::count(m.customerLineup.begin(), m.customerLineup.end(), m.diningBuddies[i]))
          << "a buddy is not one of today's customers";
    }
  }
}

TEST_F(LineupTest, AShortPoolShortensTheDayAndRunsOutOfBuddies) {
  // Three regulars are unlocked, 8 to 10, while rank 16 asks for seven customers. The lineup gets
  // shorter and does not repeat anyone, and with all three used up no buddy is left for the guest.
  unlockRegulars(8, 10);
  const auto& m = decide(3, 16);
  EXPECT_EQ(m.customerLineup.size(), 4u);  // three regulars and the closer
  EXPECT_EQ(m.customerLineup.back(), 3);
  EXPECT_EQ(m.diningBuddies[1], -1);  // every unlocked regular comes today

  unlockRegulars(8, 14);  // seven unlocked: six come, one is left for the first guest
  const auto& full = decide(3, 16);
  ASSERT_EQ(full.customerLineup.size(), 7u);
  EXPECT_GE(full.diningBuddies[1], 8) << "the first guest gets the one regular left";
  EXPECT_EQ(full.diningBuddies[5], -1) << "the second finds nobody";
}

TEST_F(LineupTest, TheNewestComesFirstAndIsAnnouncedOnlyOnItsFirstVisit) {
  unlockRegulars(8, 30);
  user().customerFirstVisit[20] = 0;  // unlocked, never came
  user().customerVisits[20] = 0;
  auto& first = decide(5, 5);
  EXPECT_EQ(first.customerLineup.front(), 20);
  EXPECT_TRUE(first.showNewCustomer);
  EXPECT_EQ(first.showNewCustomerNum, 20);

  user().customerFirstVisit[20] = 4;  // came yesterday: still the newest, not new
  auto& again = decide(5, 5);
  EXPECT_EQ(again.customerLineup.front(), 20);
  EXPECT_FALSE(again.showNewCustomer);
  // The number reads 1 although nobody is announced, so showNewCustomer has to be checked before
  // the number is used.
  EXPECT_EQ(again.showNewCustomerNum, 1);

  auto& top = decide(5, 69);  // the top rank has no newest customer
  EXPECT_FALSE(top.showNewCustomer);
  EXPECT_TRUE(trace.has("New Customer: 0."));
}

// A newly unlocked topping, not yet shown to the player, that customer 12
// orders (or not, by `newestOrdersIt`) while another unlocked regular does.
std::string unlockToppingToFeature(CustomerDay& day, bool newestOrdersIt) {
  // Returns the tag of the topping it leaves unlocked, or an empty string when none fits, which
  // the callers assert against. The change stays in the user data for the manager that is built
  // next.
  auto& u = day.user();
  auto& catalogue = *day.game.customerData;
  // Everything unlocked so far counts as shown, so the topping chosen below is the one thing left
  // to feature.
  u.toppingsRevealed = u.toppingsUnlocked;
  // The same range as the callers unlock, without customer 12, whom they make the newest.
  std::vector<double> others;
  for (double c = 8; c <= 60; ++c)
    if (c != 12) others.push_back(c);
  for (std::size_t i = 0; i < u.toppingIndexes.size(); ++i) {
    if (u.toppingsUnlocked[i] == 1) continue;
    u.toppingsUnlocked[i] = 1;
    u.toppingsRevealed[i] = 0;
    const std::string& tag = u.toppingIndexes[i];
    // Both conditions matter: customer 12 must order the topping or not, as asked, and somebody
    // else must order it, so that there is a customer the manager could add. A topping that fails
    // is locked again before the next is tried.
    if (catalogue.customersHaveTopping(12, tag) == newestOrdersIt && catalogue.getCustomerWithTopping(tag, others) > 0)
      return tag;
    u.toppingsUnlocked[i] = 0;
    u.toppingsRevealed[i] = 1;
  }
  return "";
}

TEST_F(LineupTest, AFeaturedToppingBringsTheFirstPoolCustomerWhoOrdersIt) {
  unlockRegulars(8, 60);
  // Unlocked but with no first visit, customer 12 becomes the newest and takes the front of the
  // lineup. The customer added for the topping therefore lands at index 1.
  user().customerFirstVisit[12] = 0;
  const std::string topping = unlockToppingToFeature(*this, false);
  ASSERT_FALSE(topping.empty());
  auto& m = decide(5, 5);
  ASSERT_EQ(m.customerLineup.front(), 12);
  std::vector<double> pool;
  for (double c = 8; c <= 60; ++c)
    if (c != 12) pool.push_back(c);
  const double expected = game.customerData->getCustomerWithTopping(topping, pool);
  EXPECT_EQ(m.customerLineup[1], expected);
  EXPECT_TRUE(trace.has("Add Customer " + rt::numberToText(expected) + " to order " + topping));
}

TEST_F(LineupTest, ANewestAlreadyOrderingTheFeaturedToppingAddsNobody) {
  unlockRegulars(8, 60);
  user().customerFirstVisit[12] = 0;
  const std::string topping = unlockToppingToFeature(*this, true);
  ASSERT_FALSE(topping.empty());
  decide(5, 5);
  EXPECT_TRUE(trace.has("Customer 12 is already ordering " + topping + ". Don't need to add one in for this."));
  // The message for the skipped case could appear next to an added customer, so the absence of the
  // other message is checked too.
  EXPECT_FALSE(trace.has("Add Customer "));
}

TEST_F(LineupTest, WithEveryToppingRevealedNothingIsFeatured) {
  unlockRegulars(8, 60);
  user().toppingsRevealed = user().toppingsUnlocked;
  decide(5, 5);
  EXPECT_TRUE(trace.has("No new toppings to feature."));
  EXPECT_TRUE(trace.has("Holiday Orders: . Target Holiday # to use: 0"));
}

// ----------------------------------------------------------------- spawning

struct SpawnTest : CustomerDay, ::testing::Test {
  // The day has four entries, with closer 2 at index 3. totalCustomers counts the arrivals so far
  // and is also the index of the next one, which some tests use to skip ahead.
  StandInRigManager* m = nullptr;
  void SetUp() override {
    unlockRegulars(8, 30);
    m = &startDay(2, {10, 11, 12, 2});
  }
  // Runs the manager's frame at day clock t.
  void frameAt(double t) {
    // The clock is set and not advanced, so a test can run several frames at the same time and see
    // that a change in the lines alone made the difference.
    clock() = t;
    m->updateManager();
  }
  // The front of the order line ordered and walked off into the waiting line.
  void serveFront() {
    auto front = m->orderline.front();
    // Both moves are made at once, without the walk between them, so the order line is free in the
    // same frame while the waiting line keeps the lobby from being empty.
    front->moveToLeaveLine();
    front->moveToWaitLine();
  }
};

TEST_F(SpawnTest, TheFirstComesAtOnceTheSecondAfter750OnceTheLineIsEmpty) {
  m->startSpawningCustomers();
  EXPECT_EQ(m->totalCustomers, 1);
  EXPECT_EQ(m->orderline.size(), 1u);
  frameAt(749);
  EXPECT_EQ(m->totalCustomers, 1) << "the first still stands in line";
  // The quick second arrival needs two things, and each is tested without the other: at 749 the
  // line is first occupied and then empty, and nobody comes until 750.
  serveFront();
  frameAt(749);
  EXPECT_EQ(m->totalCustomers, 1);
  frameAt(750);
  EXPECT_EQ(m->totalCustomers, 2);
  EXPECT_TRUE(trace.has("Quicker Second Customer!"));
}

TEST_F(SpawnTest, AnyCustomerComesAfter1800WhateverTheLinesHold) {
  m->startSpawningCustomers();
  frameAt(1799);
  EXPECT_EQ(m->totalCustomers, 1);
  frameAt(1800);
  EXPECT_EQ(m->totalCustomers, 2);
  EXPECT_EQ(m->lastSpawnTime, 1800);
  // The wait counts from the last spawn and not from the start of the day: after the one at 1800
  // the next is due at 3600.
  frameAt(3599);
  EXPECT_EQ(m->totalCustomers, 2);
  frameAt(3600);
  EXPECT_EQ(m->totalCustomers, 3);
}

TEST_F(SpawnTest, AnEmptyLobbyBringsTheNextOnTheNextFrameDiningLinesDontCount) {
  m->startSpawningCustomers();
  auto first = m->orderline.front();
  // Moving the figure by hand leaves the three lobby lines empty at clock 1, far short of both
  // time limits, so the next arrival can come from the empty lobby alone.
  m->orderline.clear();
  m->dining_wait_line.push_back(first);  // only a dining order in the house
  frameAt(1);
  EXPECT_EQ(m->totalCustomers, 2);
}

TEST_F(SpawnTest, TheCloserWaitsForHeldBackDiningOrdersAndTurnsTheSign) {
  m->startSpawningCustomers();
  m->totalCustomers = 3;  // the closer is next
  auto held = std::make_shared<Customer>(&game, 15, true);
  m->dining_order_line.push_back(held);
  // With the lobby empty an arrival would be due at once, so the held dining order is what keeps
  // the closer out at clock 10. Once it is gone, the next frame brings the closer.
  m->orderline.clear();
  frameAt(10);
  EXPECT_EQ(m->totalCustomers, 3);
  auto sign = counter().clip->path<rt::MovieClip>("opensign.sign");
  EXPECT_FALSE(sign->isPlaying());
  m->dining_order_line.clear();
  frameAt(11);
  EXPECT_EQ(m->totalCustomers, 4);
  EXPECT_TRUE(sign->isPlaying());
  EXPECT_EQ(m->orderline.back()->customerType, 2);
  frameAt(12);
  EXPECT_EQ(m->totalCustomers, 4) << "the lineup is used up";
}

TEST_F(SpawnTest, TrainingSpawnsOnlyAtStepsOneAndTwentyTwo) {
  // startDay sets up another day with its own manager, so m must be pointed at that one before
  // anything is spawned.
  m = &startDay(1, {8, 9});
  game.training = true;
  game.trainingStep = 1;
  m->startSpawningCustomers();
  EXPECT_EQ(m->totalCustomers, 0);
  frameAt(1);
  EXPECT_EQ(m->totalCustomers, 1) << "step 1 brings the first";
  frameAt(2);
  EXPECT_EQ(m->totalCustomers, 1) << "not while it stands in line";
  // Step 5 comes with an empty order line, which shows that the step holds the second customer
  // back and not the line. Step 22 then lets it in.
  game.trainingStep = 5;
  serveFront();
  frameAt(3);
  EXPECT_EQ(m->totalCustomers, 1);
  game.trainingStep = 22;
  frameAt(4);
  EXPECT_EQ(m->totalCustomers, 2);
}

// The arrival must not be dropped when there is no waiter, or the day would be one customer short.
TEST_F(SpawnTest, ADiningArrivalWithoutAWaiterComesAsAnOrdinaryCustomer) {
  m->diningLineup[0] = true;
  m->startSpawningCustomers();
  EXPECT_TRUE(trace.has("This was supposed to be a dining customer, but you don't have a waiter!"));
  ASSERT_EQ(m->orderline.size(), 1u);
  EXPECT_FALSE(m->orderline.front()->isWaiter);
}

TEST_F(SpawnTest, OutOfCustomersStrictAndLenient) {
  const auto one = std::make_shared<Customer>(&game, 10);
  const auto two = std::make_shared<Customer>(&game, 11);
  // Three of the four lineup entries have come, so even the lenient question gets a no. Setting 4
  // below leaves the answer to the lines.
  m->totalCustomers = 3;
  m->waitline = {one};
  EXPECT_FALSE(m->outOfCustomers(false)) << "one lineup entry still to come";
  m->totalCustomers = 4;
  const struct {
    CustomerManager::Line wait, diningWait, order, leave, diningOrder;
    bool lenient, strict;
  } cases[] = {
      {{}, {}, {}, {}, {}, true, true},           {{one}, {}, {}, {}, {}, true, false},
      {{}, {one}, {}, {}, {}, true, false},       {{one}, {two}, {}, {}, {}, false, false},
      {{one, two}, {}, {}, {}, {}, false, false}, {{}, {}, {one}, {}, {}, false, false},
      {{}, {}, {}, {one}, {}, false, false},      {{}, {}, {}, {}, {one}, false, false},
  };
  // Lenient allows one figure still waiting, strict allows none. The two waiting lines are added
  // together: in case 3 each holds one figure, and lenient says no. A figure in the order, leave
  // or dining order line means no for both.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    m->waitline = c.wait;
    m->dining_wait_line = c.diningWait;
    m->orderline = c.order;
    m->leaveline = c.leave;
    m->dining_order_line = c.diningOrder;
    EXPECT_EQ(m->outOfCustomers(false), c.lenient) << "case " << i;
    EXPECT_EQ(m->outOfCustomers(true), c.strict) << "case " << i;
  }
  // The figures were placed in these lines by hand, so they are taken out again before the fixture
  // is torn down.
  m->orderline.clear();
  m->leaveline.clear();
  m->waitline.clear();
  m->dining_wait_line.clear();
  m->dining_order_line.clear();
}

// -------------------------------------------------------------------- lines

struct LinesTest : CustomerDay, ::testing::Test {
  // Three figures, customers 10, 11 and 12, stand in the order line when each test begins. No
  // frame has run yet, so they are still at their starting points.
  StandInRigManager* m = nullptr;
  void SetUp() override {
    unlockRegulars(8, 30);
    m = &startDay(2, {10, 11, 12, 13, 14, 2});
    for (int i = 0; i < 3; ++i) m->spawnCustomer();
  }
  // How many of the five lines list the figure.
  int linesHolding(const std::shared_ptr<Customer>& c) const {
    int n = 0;
    for (const auto* line : {&m->orderline, &m->leaveline, &m->waitline, &m->dining_order_line, &m->dining_wait_line})
      n += static_cast<int>(std::count(line->begin(), line->end(), c));
    return n;
  }
};

TEST_F(LinesTest, WaitingCustomerSearchPushesAFigureStillWalkingOff) {
  auto a = m->orderline[0];
  a->moveToLeaveLine();
  // The search is more than a lookup: it finds the figure in the leave line and moves it on into
  // the waiting line, so that it can be served before its walk is over.
  EXPECT_EQ(m->getWaitingCustomer(10), a);
  EXPECT_EQ(a->currentLine, "waitline");
  EXPECT_EQ(m->waitline, CustomerManager::Line{a});
  EXPECT_TRUE(m->leaveline.empty());
  EXPECT_EQ(m->getWaitingCustomer(11), nullptr) << "a customer still in the order line is not waiting";
  EXPECT_EQ(m->getWaitingCustomer(99), nullptr);
}

TEST_F(LinesTest, APushedOnFigureLeavesOnlyItselfBehind) {
  auto a = m->orderline[0];
  auto c = m->orderline[1];
  a->moveToLeaveLine();
  c->moveToLeaveLine();
  ASSERT_EQ(m->leaveline, (CustomerManager::Line{a, c}));
  // The figure pushed on is second in the leave line. Removing the front entry in its place would
  // lose the first figure and leave this one listed in two lines.
  EXPECT_EQ(m->getWaitingCustomer(11), c);  // c is served first, while a still walks off
  EXPECT_EQ(m->leaveline, CustomerManager::Line{a});
  EXPECT_EQ(m->waitline, CustomerManager::Line{c});
  walk(200);  // a ends its leave walk and comes back in
  EXPECT_EQ(m->waitline, (CustomerManager::Line{c, a}));
  EXPECT_TRUE(m->leaveline.empty());
  for (const auto& f : {a, c}) EXPECT_EQ(linesHolding(f), 1) << f->customerName;
}

TEST_F(LinesTest, ServingTheSecondOfThreeMovesTheThirdUp) {
  for (int i = 0; i < 3; ++i) {
    // Each figure goes through the leave line straight into the waiting line, which frees the
    // front for the next round. The walk afterwards lets all three reach their places.
    m->orderline.front()->moveToLeaveLine();
    m->leaveline.front()->moveToWaitLine();
  }
  walk(200);
  ASSERT_EQ(m->waitline.size(), 3u);
  auto second = m->waitline[1];
  auto third = m->waitline[2];
  EXPECT_EQ(third->clip->x(), 141 + 2 * 85);
  // The third figure moves from 141 + 170 = 311 to 226 without a frame being run, since a standing
  // figure jumps to its new place.
  m->deleteCustomer(second);
  EXPECT_EQ(second->clip, nullptr);
  EXPECT_EQ(m->waitline.size(), 2u);
  EXPECT_EQ(third->clip->x(), 141 + 85);
  // Deleting the same figure again must leave the line alone and report it. The test's own pointer
  // keeps the figure alive for this second call.
  m->deleteCustomer(second);
  EXPECT_TRUE(trace.has("Couldn't find this customer in either the waitline OR the dining_wait_line: "));
}

TEST_F(LinesTest, TheEndOfTheDayDestroysEveryFigureInALine) {
  m->orderline.front()->moveToLeaveLine();
  // A copy of the list, taken before destroy empties the lines, keeps the figures reachable for
  // the check. One of them is in the leave line and two in the order line, so more than one line
  // has to be cleaned up.
  auto figures = m->made;
  m->destroy();
  for (const auto& f : figures) EXPECT_EQ(f->clip, nullptr);
  EXPECT_TRUE(m->orderline.empty());
  EXPECT_TRUE(m->leaveline.empty());
  EXPECT_EQ(counter().clip->mc("orderline_holder")->numChildren(), 0);
}

}  // namespace
