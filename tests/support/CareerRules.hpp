#pragma once
// The rules of a career between two days, as checks on the profile: a day's
// points committed with at most one rank gained, the day's unlocks, the cards
// and the wage before the next day, the badges of ranks and pay days, and the
// slot on disk holding what the game holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DayPlayer.hpp"
#include "ProfileGame.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "rt/net/SharedObjectStore.hpp"

namespace testing_support {

// What the profile holds of a career at one moment.
struct Progress {
  double day = 0, rank = 0, totalScore = 0, lastRankLimit = 0, totalTips = 0, totalTickets = 0;
  bool hasWaiter = false;
  std::set<int> customers, badges;
  std::set<std::string> toppings, revealed;
  std::vector<double> tallies;

  static Progress of(const dinerGame::core::GameModule& game) {
    const auto& user = *game.userData;
    Progress p;
    p.day = user.currentDay;
    p.rank = user.myRank;
    p.totalScore = user.totalScore;
    p.lastRankLimit = user.lastRankLimit;
    p.totalTips = user.totalTips;
    p.totalTickets = user.totalTickets;
    p.hasWaiter = user.didCreateWaiter;
    for (std::size_t i = 0; i < user.customersUnlocked.size(); ++i)
      if (user.customersUnlocked[i] == 1) p.customers.insert(static_cast<int>(i));
    for (std::size_t i = 0; i < user.medalsEarned.size(); ++i)
      if (user.medalsEarned[i] == 1) p.badges.insert(static_cast<int>(i));
    for (const auto& tag : user.toppingIndexes) {
      if (user.hasTopping(tag)) p.toppings.insert(tag);
      if (user.hasTopping(tag, true)) p.revealed.insert(tag);
    }
    p.tallies = game.challengeManager->getMedalProgressArray();
    return p;
  }
  bool operator==(const Progress&) const = default;
};

template <class T>
std::set<T> added(const std::set<T>& before, const std::set<T>& after) {
  std::set<T> out;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(out, out.end()));
  return out;
}

// Points at which a rank begins: 150 for each step up to it, a step costing
// its rank's number of times 150 up to rank 12 and 1800 from there on.
inline double rankStart(double rank) {
  double points = 0;
  for (int c = 2; c <= rank; ++c) points += 150 * std::min(c, 12);
  return points;
}

// The badges of ranks and their ranks.
inline const std::vector<std::pair<int, double>>& rankBadges() {
  static const std::vector<std::pair<int, double>> badges = {{0, 5},  {1, 10}, {2, 20}, {3, 30},
                                                             {4, 40}, {5, 50}, {6, 60}};
  return badges;
}

// The badges that follow from the rank and the pay days so far (the wage is
// paid before the day whose number is a multiple of 7).
inline void expectRankAndPayDayBadges(const Progress& p, double payDaysSoFar) {
  for (const auto& [badge, rank] : rankBadges())
    EXPECT_EQ(p.badges.contains(badge), p.rank >= rank) << "rank badge " << badge << " at rank " << p.rank;
  EXPECT_EQ(p.badges.contains(37), payDaysSoFar >= 1) << payDaysSoFar << " pay days";
  EXPECT_EQ(p.badges.contains(38), payDaysSoFar >= 4) << payDaysSoFar << " pay days";
}

// The end of a day, seen at its results: its points added to the total, the
// next day number, at most one rank gained, and that day's unlocks: the new
// rank's customer and topping, or on a day without a rank-up the rank-1 rows
// after day 1 and the next filler customer after later days.
inline void expectDayCommitted(const dinerGame::core::GameModule& game, const Progress& before,
                               const Progress& after, double scoreToday) {
  SCOPED_TRACE("the end of day " + std::to_string(static_cast<int>(before.day)));
  EXPECT_EQ(after.day, before.day + 1);
  EXPECT_EQ(after.totalScore, before.totalScore + scoreToday);
  const bool rankedUp = after.totalScore >= rankStart(before.rank + 1);
  EXPECT_EQ(after.rank, before.rank + (rankedUp ? 1 : 0));
  EXPECT_EQ(after.lastRankLimit, rankStart(after.rank));
  EXPECT_TRUE(std::includes(after.badges.begin(), after.badges.end(), before.badges.begin(), before.badges.end()))
      << "a badge once earned stays earned";

  const auto& tables = *game.gameData;
  const auto& people = *game.customerData;
  std::set<int> customers;
  std::set<std::string> toppings;
  if (rankedUp || before.day == 1) {
    for (const auto& row : tables.getUnlocksAtRank(rankedUp ? static_cast<int>(after.rank) : 1)) {
      if (row.type == "customer") customers.insert(static_cast<int>(people.getCustomerIndex(row.tag)));
      if (row.type == "topping" && !before.toppings.contains(row.tag)) toppings.insert(row.tag);
    }
  } else {
    for (const auto& row : tables.getUnlocksAtRank(static_cast<int>(after.rank), true)) {
      const int n = static_cast<int>(people.getCustomerIndex(row.tag));
      if (!before.customers.contains(n)) {
        customers.insert(n);
        break;
      }
    }
  }
  EXPECT_EQ(added(before.customers, after.customers), customers);
  EXPECT_EQ(added(before.toppings, after.toppings), toppings);
}

// Between the results and the next day's first customer: the hire card on the
// hiring day, the pay-day card and the wage on pay days, the new customer's
// card after a day that unlocked one, a card for each topping not yet revealed
// (and then revealed), and no other change of tips than the wage and the
// rewards of badges earned on the way.
inline void expectBetweenDays(const dinerGame::core::GameModule& game, const Progress& before,
                              const Progress& after, const DayPlayer::BetweenDays& walk,
                              bool dayUnlockedACustomer) {
  SCOPED_TRACE("the screens before day " + std::to_string(static_cast<int>(after.day)));
  EXPECT_EQ(after.day, before.day);
  const bool payDay = static_cast<long>(after.day) % 7 == 0;
  const double wage = 10000 + 500 * (after.rank - 1);
  std::vector<std::string> expected;
  if (after.day == 3) expected.push_back("hire");
  if (payDay) expected.push_back("payday");
  const std::set<std::string> toReveal = added(before.revealed, before.toppings);
  for (std::size_t i = 0; i < toReveal.size(); ++i) expected.push_back("topping");
  std::vector<std::string> shown = walk.unlockCards;
  const auto customerCard = std::find(shown.begin(), shown.end(), "customer");
  if (dayUnlockedACustomer) {
    EXPECT_NE(customerCard, shown.end()) << "a new customer's card";
  }
  if (customerCard != shown.end()) shown.erase(customerCard);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(after.revealed, after.toppings) << "every unlocked topping has had its card";
  EXPECT_EQ(after.hasWaiter, after.day >= 3);

  double rewards = 0;
  for (int badge : added(before.badges, after.badges)) rewards += game.challengeManager->getChallengeRewardAmount(badge);
  EXPECT_EQ(after.totalTips, before.totalTips + (payDay ? wage : 0) + rewards);
}

// The slot as the game left it on disk, loaded by the game started again,
// holds what the running game holds.
inline void expectSavedSlot(const std::filesystem::path& dataDir, int slot, const dinerGame::core::GameModule& live) {
  ProfileGame again(std::make_shared<rt::FileStore>(dataDir));
  again.user().loadData(slot);
  const Progress saved = Progress::of(again.game);
  const Progress now = Progress::of(live);
  EXPECT_EQ(saved.day, now.day);
  EXPECT_EQ(saved.rank, now.rank);
  EXPECT_EQ(saved.totalScore, now.totalScore);
  EXPECT_EQ(saved.lastRankLimit, now.lastRankLimit);
  EXPECT_EQ(saved.totalTips, now.totalTips);
  EXPECT_EQ(saved.totalTickets, now.totalTickets);
  EXPECT_EQ(saved.hasWaiter, now.hasWaiter);
  EXPECT_EQ(saved.customers, now.customers);
  EXPECT_EQ(saved.toppings, now.toppings);
  EXPECT_EQ(saved.revealed, now.revealed);
  EXPECT_EQ(saved.badges, now.badges);
  EXPECT_EQ(saved.tallies, now.tallies);
}

}  // namespace testing_support
