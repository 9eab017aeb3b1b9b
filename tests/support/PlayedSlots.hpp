#pragma once
// Slots played by the game's own end-of-day rules at a few ranks, for tests
// that damage one of their values: what each is, and the latest day its rank,
// its filler customers and its first visits prove.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ProfileGame.hpp"

namespace testing_support {

struct PlayedSlot {
  const char* name;
  double rank;
  bool rankUpOnDayOne;
  int daysWithout;  // after the rank is reached
  double day;       // the day it is saved for
  double provenDay;
};

// Rank 1 after two days; rank 5 ranked up on its first day; rank 20 on day 23
// (35 customers, 27 toppings) and on day 101 (every filler customer); rank 69,
// past the schedule's last rank.
inline const std::vector<PlayedSlot>& playedSlots() {
  static const std::vector<PlayedSlot> slots = {
      {"rank1_day3", 1, false, 1, 3, 3},        {"rank5_day7", 5, true, 2, 7, 7},
      {"rank20_day23", 20, false, 2, 23, 23},   {"rank20_day101", 20, false, 80, 101, 29},
      {"rank69_day80", 69, false, 10, 80, 78},
  };
  return slots;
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

// The slot's record: the lessons done, the blue ribbon won on the first day,
// 17 points on each day without a rank-up, and a waiter hired when the day
// that offers one has passed.
inline rt::Value playedRecord(const PlayedSlot& slot) {
  ProfileGame g;
  auto& u = g.user();
  u.createNewSlot(1, "Pat", "zovid");
  for (const auto& name : u.trainingFlagNames) u.setTrained(name);
  u.earnBlueRibbon();
  playCareer(u, slot.rank, slot.rankUpOnDayOne, slot.daysWithout, 17);
  if (u.currentDay > 3) {
    u.setWaiter("Vovez", "davo", {});
    u.saveData(false);
  }
  EXPECT_EQ(u.currentDay, slot.day) << slot.name;
  return g.record(1).deepCopy();
}

}  // namespace testing_support
