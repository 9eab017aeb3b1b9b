// Played slots whose unlock lists, rank or day disagree with one another, as
// damage or a hand-edited file leaves them: a customer of a later rank
// unlocked, a starting dip locked, a rank lost, customers missing, a day
// below the rank; and counts at the largest a load reads. Each is continued
// from the title and played by pointer through a whole day to its results,
// with a few seeds: the load brings the lists into agreement with the rank,
// every order of the day can be served, and what the day saved loads with
// nothing to mend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/PlayedSlots.hpp"
#include "support/ProfileGame.hpp"

namespace {

using testing_support::ProfileGame;

// A slot played by the game's own end-of-day rules to `rank`, ranking up on
// every day it can and then playing two days more without: the lesson done,
// the waiter hired, filler customers come.
rt::Value playedRecord(int rank) {
  ProfileGame g;
  auto& u = g.user();
  u.createNewSlot(1, "Pat", "zovid");
  for (const auto& name : u.trainingFlagNames) u.setTrained(name);
  auto playDay = [&](bool rankUp) {
    const double points = rankUp ? u.getNextRankLimit() - u.totalScore : 0;
    u.addToDailyScore(80, 80, 80, 80, points, 2000, 1);
    u.saveScores();
    if (u.currentDay == 3) u.setWaiter("Vovez", "davo", {});
  };
  while (u.myRank < rank) playDay(true);
  playDay(false);
  playDay(false);
  EXPECT_EQ(u.myRank, rank);
  return g.record(1).deepCopy();
}

struct Damage {
  const char* what;
  std::function<void(rt::Value&)> apply;
  int fromRank = 1;  // a damaged day reads as the rank: on a rank-1 slot that is the first day's lesson
};

// Entries that convert to 1.
rt::Value truthy(std::size_t length) {
  const rt::Value kinds[] = {true, "1", rt::Value::newArray({7})};
  rt::Value list = rt::Value::newArray({0});
  for (std::size_t i = 1; i < length; ++i) list.array().push_back(kinds[i % std::size(kinds)]);
  return list;
}

rt::Value filled(std::size_t length, std::size_t ones) {
  rt::Value list = rt::Value::newArray();
  for (std::size_t i = 0; i < length; ++i) list.array().push_back(i < ones ? 1 : 0);
  return list;
}

const Damage kDamages[] = {
    {"unlocked filled with entries that convert to 1",
     [](rt::Value& r) { r["unlocked"] = truthy(r["unlocked"].length()); }},
    {"unlocked all 1", [](rt::Value& r) { r["unlocked"] = filled(r["unlocked"].length(), r["unlocked"].length()); }},
    {"topping lists all 0",
     [](rt::Value& r) {
       r["toppings"] = filled(r["toppings"].length(), 0);
       r["toppingsrevealed"] = filled(r["toppingsrevealed"].length(), 0);
     }},
    {"topping lists with only their first 7 entries 1",
     [](rt::Value& r) {
       r["toppings"] = filled(r["toppings"].length(), 7);
       r["toppingsrevealed"] = filled(r["toppingsrevealed"].length(), 7);
     }},
    {"rank NaN and the topping lists empty",
     [](rt::Value& r) {
       r["rank"] = std::nan("");
       r["toppings"] = rt::Value::newArray();
       r["toppingsrevealed"] = rt::Value::newArray();
     }},
    {"unlocked cut to its first 3 entries", [](rt::Value& r) { r["unlocked"].array().items.resize(3); }},
    {"counts at the largest a load reads",
     [](rt::Value& r) {
       for (const char* key : {"day", "score", "tips", "tickets", "allmoney", "alltickets"})
         // A day's end at rank 1 ranks up on rank 2's points: none leaves them.
         if (key != std::string_view("score") || r["rank"].toNumber() > 1)
           r[key] = dinerGame::data::UserData::largestCount;
       // Every customer seen served that often (entry 0 belongs to no customer).
       auto& visits = r["visits"].array().items;
       const auto& first = r["first"].array().items;
       for (std::size_t n = 1; n < visits.size() && n < first.size(); ++n)
         if (first[n].toNumber() > 0) visits[n] = dinerGame::data::UserData::largestCount;
       // So many days have brought every filler customer.
       for (std::size_t filler : testing_support::fillerNumbers()) r["unlocked"][filler] = 1;
     }},
    {"day NaN", [](rt::Value& r) { r["day"] = std::nan(""); }, 2},
    {"day 0", [](rt::Value& r) { r["day"] = 0; }, 2},
};

struct Slot {
  int rank;
  std::uint64_t seed;
};

void PrintTo(const Slot& slot, std::ostream* os) { *os << "rank " << slot.rank << ", seed " << slot.seed; }

class DisagreeingSlot : public testing::TestWithParam<Slot> {};

// Every damage in one game, back at the title between them as a player goes.
TEST_P(DisagreeingSlot, EveryDayIsServedToItsResultsAndItsSaveLoadsAsItIs) {
  const auto [rank, seed] = GetParam();
  const rt::Value played = playedRecord(rank);
  auto store = std::make_shared<rt::MemoryStore>();
  rt::RuntimeOptions window = testing_support::window1024x768();
  window.seed = seed;
  testing_support::HeadlessCareer career(store, window);
  auto& p = *career.player;
  auto& game = career.game();
  auto slot = career.saves.getLocal("tulloscrisporahd1", "/");
  for (const auto& damage : kDamages) {
    if (rank < damage.fromRank) continue;
    SCOPED_TRACE(damage.what);
    rt::Value record = played.deepCopy();
    damage.apply(record);
    slot->data().clear();
    for (const auto& [k, v] : record.object()) slot->data()[k] = v;
    slot->flush();

    testing_support::TraceCapture trace;
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    const auto& user = *game.userData;
    const bool atTheTop = user.currentDay == dinerGame::data::UserData::largestCount;
    EXPECT_EQ(user.loadRepairs.empty(), atTheTop) << (user.loadRepairs.empty() ? "" : user.loadRepairs.front());
    const double day = user.currentDay;
    EXPECT_GE(day, user.myRank) << "a rank takes a day to rise";
    for (const char* dip : {"ranch", "bluecheese"}) EXPECT_TRUE(user.hasTopping(dip)) << dip;

    ASSERT_TRUE(p.playDay()) << p.failure << " after " << p.ordersServed << " orders";
    EXPECT_FALSE(trace.has("Uncaught error"));
    {
      ProfileGame after(store);
      after.user().loadData(1);
      EXPECT_TRUE(after.user().loadRepairs.empty()) << after.user().loadRepairs.front();
      EXPECT_EQ(after.user().currentDay, atTheTop ? day : day + 1) << "a count stops at the top";
      if (atTheTop) {
        EXPECT_EQ(after.user().totalTips, dinerGame::data::UserData::largestCount);
      }
      EXPECT_EQ(after.user().customersUnlocked, user.customersUnlocked);
      EXPECT_EQ(after.user().toppingsUnlocked, user.toppingsUnlocked);
    }
    auto* results = p.panel("EndOfDay");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(p.pressObject(*results->topButton, 3000)) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return !p.panel("EndOfDay"); }, 600, "the title")) << p.failure;
  }
}

INSTANTIATE_TEST_SUITE_P(RanksAndSeeds, DisagreeingSlot,
                         testing::Values(Slot{1, 11}, Slot{1, 12}, Slot{1, 13}, Slot{5, 21}, Slot{5, 22},
                                         Slot{5, 23}, Slot{20, 31}, Slot{20, 32}, Slot{20, 33}),
                         [](const testing::TestParamInfo<Slot>& info) {
                           return "rank" + std::to_string(info.param.rank) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
