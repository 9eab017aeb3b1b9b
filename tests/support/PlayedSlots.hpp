#pragma once
// Slots played by the game's own end-of-day rules, for tests that damage their
// values: careers that rank up on every day or on some, first days that rank
// up and first days that do not, long stays at one rank, days whose points
// pass two limits, cheat replays with days after them, and a hundred-day game.
// Customers come every day (the closer, the newest customer, one more in
// turn), so the first visits are days as a career leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProfileGame.hpp"

namespace testing_support {

struct PlayedSlot {
  const char* name;
  double rank;
  double day;  // the day it is saved for
  // A letter for each day played: 'U' ranks up, its points just reaching the
  // next limit; 'D' ranks up with points reaching the limit after it too; '.'
  // does not, with 17 points.
  std::string days;
  const char* cheat = nullptr;    // the name of a new game made in cheat mode
  std::set<double> ribbons = {};  // the days on which the blue ribbon is won
  bool asNewGameWroteIt = false;  // no save since the new game: no lesson done, no badge tallied
  // The day before which the lobby is furnished (0: never): a flooring put
  // down, a poster and a table placed, a palm tree kept in storage.
  double furnishedOnDay = 0;
  bool firstDayRankedUp() const { return !cheat && !days.empty() && days.front() != '.'; }
  // The rank the cheat replay went to; 0 without one.
  double replayRank() const { return cheat ? *dinerGame::data::UserData::cheatReplayRank(cheat) : 0; }
};

inline std::string daysOf(std::initializer_list<std::pair<int, char>> runs) {
  std::string days;
  for (const auto& [count, kind] : runs) days.append(static_cast<std::size_t>(count), kind);
  return days;
}

inline const std::vector<PlayedSlot>& playedSlots() {
  static const std::vector<PlayedSlot> slots = {
      {"rank1_day1", 1, 1, ""},  // a new game
      {"rank1_day2", 1, 2, "."},
      {"rank1_day3", 1, 3, ".."},
      {"rank1_day11", 1, 11, daysOf({{10, '.'}}), nullptr, {4}},
      // A first day past two limits, its points past rank 3's.
      {"rank2_day2", 2, 2, "D"},
      {"rank2_day3", 2, 3, ".U"},
      {"rank2_day4", 2, 4, "U.."},
      {"rank2_day9", 2, 9, ".U......"},
      {"rank5_day6", 5, 6, ".UUUU"},
      {"rank5_day7", 5, 7, "UUUU.."},
      // Irregular, its last day passing two limits.
      {"rank12_day19", 12, 19, ".U.UU.UU.UUU..U.UD"},
      {"rank20_day23", 20, 23, daysOf({{1, '.'}, {19, 'U'}, {2, '.'}})},
      {"rank20_day101", 20, 101, daysOf({{1, '.'}, {19, 'U'}, {80, '.'}}), nullptr, {1, 100}},
      // Furnished: the pieces placed long enough to lose some freshness, or a few nights.
      {"rank20_day101_lobby", 20, 101, daysOf({{1, '.'}, {19, 'U'}, {80, '.'}}), nullptr, {1, 100}, false, 60},
      {"rank12_day19_lobby", 12, 19, ".U.UU.UU.UUU..U.UD", nullptr, {}, false, 16},
      {"rank28_day28", 28, 28, daysOf({{27, 'U'}})},
      // Past the topping rows, with every filler.
      {"rank41_day51", 41, 51, daysOf({{40, 'U'}, {10, '.'}})},
      {"rank69_day80", 69, 80, daysOf({{1, '.'}, {68, 'U'}, {10, '.'}})},
      {"rank75_day80", 75, 80, daysOf({{74, 'U'}, {5, '.'}})},
      {"rank90_day93", 90, 93, daysOf({{1, '.'}, {88, 'U'}, {2, '.'}, {1, 'U'}})},
      {"rank90_day96", 90, 96, daysOf({{1, '.'}, {88, 'U'}, {5, '.'}, {1, 'D'}})},
      {"cheat1_day4", 1, 4, "...", "zolvimest"},
      // The cheat keyword alone, nine days without a rank-up, then a day past two limits.
      {"cheat1_rank2_day11", 2, 11, daysOf({{9, '.'}, {1, 'D'}}), "zolvimest"},
      {"cheat2_day2", 2, 2, "", "zolvimest2"},
      // A replay's own day as the new game wrote it: no save has tallied the badges.
      {"cheat12_day12", 12, 12, "", "zolvimest12", {}, true},
      {"cheat12_day15", 12, 15, "...", "zolvimest12"},
      {"cheat12_rank13_day14", 13, 14, "U.", "zolvimest12"},
      {"cheat12_rank14_day19", 14, 19, ".U..U..", "zolvimest12"},
  };
  return slots;
}

// The played slots' names, one for each instance of a test over them.
inline std::vector<const char*> playedSlotNames() {
  std::vector<const char*> out;
  for (const auto& slot : playedSlots()) out.push_back(slot.name);
  return out;
}

inline const PlayedSlot& playedSlot(const std::string& name) {
  for (const auto& slot : playedSlots())
    if (slot.name == name) return slot;
  throw std::invalid_argument("no played slot " + name);
}

// The filler customers' numbers, in schedule order.
inline std::vector<std::size_t> fillerNumbers() {
  ProfileGame g;
  std::vector<std::size_t> numbers;
  for (const auto& row : g.game.gameData->unlockArray)
    if (row.type == "filler")
      numbers.push_back(static_cast<std::size_t>(g.game.customerData->getCustomerIndex(row.tag)));
  return numbers;
}

// One day of a played slot: its customers, its points, the ribbon on its
// days, its end, and the cards that reveal the toppings it unlocked.
inline void playSlotDay(dinerGame::data::UserData& u, char kind, const std::set<double>& ribbons = {}) {
  auto arrive = [&](double n) {
    u.addToCustomersToday(n);
    u.recordCustomerVisit(n);
  };
  arrive(u.getCloserCustomer());
  if (const double newest = u.getNewestCustomer(); newest > 0) arrive(newest);
  std::vector<double> regulars;
  for (std::size_t n = 8; n < u.customersUnlocked.size(); ++n)
    if (u.customersUnlocked[n] == 1) regulars.push_back(static_cast<double>(n));
  if (!regulars.empty()) arrive(regulars[static_cast<std::size_t>(u.currentDay * 7) % regulars.size()]);
  if (ribbons.contains(u.currentDay)) u.earnBlueRibbon();
  const double points = kind == 'U'   ? u.getNextRankLimit() - u.totalScore
                        : kind == 'D' ? std::max(0.0, u.rankLimitAt(u.myRank + 2) - u.totalScore)
                                      : 17;
  u.addToDailyScore(80, 80, 80, 80, points, 2000, 1);
  u.saveScores();
  for (const auto& tag : u.getAllToppingsToReveal()) u.rememberRevealedTopping(tag);
}

// Between days, from the day's tips: what the shop buys and the lobby editor places.
inline void furnishLobby(dinerGame::data::UserData& u) {
  for (const char* tag : {"floor2", "poster_buffalo", "furni_crisporatable_medium", "furni_palm_tree"})
    ASSERT_TRUE(u.purchaseFurniture(tag, true)) << tag;
  u.hasVisitedLobbyEditor = true;
  ASSERT_TRUE(u.placeFlooringInLobby("floor2", 2));
  ASSERT_TRUE(u.placeFurniInLobby("poster_buffalo", 0, 0));
  ASSERT_TRUE(u.placeFurniInLobby("furni_crisporatable_medium", 2, 1));
  u.hasPlacedFurniture = true;
}

// The slot's record: the lessons done and a waiter hired when the day that
// offers one has passed.
inline rt::Value playedRecord(const PlayedSlot& slot) {
  ProfileGame g;
  auto& u = g.user();
  g.game.isCheatMode = slot.cheat != nullptr;
  u.createNewSlot(1, slot.cheat ? slot.cheat : "Pat", "zovid");
  g.game.isCheatMode = false;
  if (slot.asNewGameWroteIt) return g.record(1).deepCopy();
  for (const auto& name : u.trainingFlagNames) u.setTrained(name);
  for (const char kind : slot.days) {
    if (u.currentDay == slot.furnishedOnDay) furnishLobby(u);
    playSlotDay(u, kind, slot.ribbons);
    if (u.currentDay == 3) u.setWaiter("Vovez", "davo", {});
  }
  u.saveData(false);
  EXPECT_EQ(u.currentDay, slot.day) << slot.name;
  EXPECT_EQ(u.myRank, slot.rank) << slot.name;
  return g.record(1).deepCopy();
}

}  // namespace testing_support
