// Slots played by the game's own rules at ranks 1, 5, 20 and 69, and a cheat
// replay's with days after it, each with one value damaged (the rank, the
// score, the day's fraction, an unlock list, a rank-1 row, the filler
// customers, the ribbon's day), continued from the title and played by pointer through a
// whole day: the day's save holds the rank, the day and the unlock lists the
// sound slot's day saves on the same seed (the slot as it reads, where a tie
// keeps what the damage added), and a score no lower than its rank needs. A stand-in taken from the rest of the slot plays as the value it
// stands in for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "rt/core/NumberText.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/CareerRules.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/PlayedSlots.hpp"
#include "support/ProfileGame.hpp"

namespace {

using testing_support::PlayedSlot;
using testing_support::Progress;

struct Damage {
  const char* what;
  std::function<void(rt::Value&, const PlayedSlot&)> apply;
  // The damaged score's own effect: fewer points, so the day may rank up later.
  bool score = false;
  // A cheat replay's slot a filler short reads as the cheat keyword's alone,
  // then a first day without a rank-up: nothing tells them apart.
  bool onCheatSlots = true;
  // A tie the load settles by keeping what the damage added, which the slot
  // cannot tell from earned: the day plays as the slot read so does.
  bool kept = false;
};

const std::vector<Damage>& damages() {
  static const std::vector<Damage> list = {
      {"rank NaN", [](rt::Value& r, const PlayedSlot&) { r["rank"] = std::nan(""); }},
      {"rank as a text", [](rt::Value& r, const PlayedSlot& s) { r["rank"] = rt::numberToText(s.rank); }},
      {"rank 10000", [](rt::Value& r, const PlayedSlot&) { r["rank"] = 10000; }},
      {"a rank the score and the day cannot have reached",
       [](rt::Value& r, const PlayedSlot& s) { r["rank"] = s.day + 30; }},
      {"score NaN", [](rt::Value& r, const PlayedSlot&) { r["score"] = std::nan(""); }, true},
      {"no unlocked list", [](rt::Value& r, const PlayedSlot&) { r.object().erase("unlocked"); }},
      {"no topping lists",
       [](rt::Value& r, const PlayedSlot&) {
         r.object().erase("toppings");
         r.object().erase("toppingsrevealed");
       }},
      {"every filler customer unlocked",
       [](rt::Value& r, const PlayedSlot&) {
         for (std::size_t f : testing_support::fillerNumbers()) r["unlocked"][f] = 1;
       },
       false, true, true},
      {"a ribbon won after the day being played",
       [](rt::Value& r, const PlayedSlot& s) { r["ribbon"] = s.day + 2; }, false, true, true},
      {"a rank-1 customer flipped",
       [](rt::Value& r, const PlayedSlot&) {
         static const auto didade =
             static_cast<std::size_t>(testing_support::ProfileGame().game.customerData->getCustomerIndex("Didade"));
         r["unlocked"][didade] = r["unlocked"][didade] == rt::Value(1) ? 0 : 1;
       }},
      {"the last filler customer locked",
       [](rt::Value& r, const PlayedSlot&) {
         const auto fillers = testing_support::fillerNumbers();
         for (auto f = fillers.rbegin(); f != fillers.rend(); ++f)
           if (r["unlocked"][*f] == rt::Value(1)) {
             r["unlocked"][*f] = 0;
             break;
           }
       },
       false, false},
      {"a day that is no whole number", [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.day + 0.5; }},
  };
  return list;
}

struct Career {
  const char* slot;
  std::uint64_t seed;
};

void PrintTo(const Career& c, std::ostream* os) { *os << c.slot << ", seed " << c.seed; }

class DamagedProgress : public testing::TestWithParam<Career> {
 protected:
  // Continues the record from the title with the seed, plays the day to its
  // results, and answers what its save holds.
  Progress playDayFrom(const rt::Value& record) {
    auto store = std::make_shared<rt::MemoryStore>();
    {
      testing_support::ProfileGame writer(store);
      auto so = writer.registry.getLocal("tulloscrisporahd1", "/");
      for (const auto& [k, v] : record.object()) so->data()[k] = v;
      so->flush();
    }
    rt::RuntimeOptions window = testing_support::window1024x768();
    window.seed = GetParam().seed;
    {
      testing_support::HeadlessCareer career(store, window);
      auto& p = *career.player;
      EXPECT_TRUE(p.continueSavedGame(1)) << p.failure;
      EXPECT_TRUE(p.playDay()) << p.failure << " after " << p.ordersServed << " orders";
    }
    testing_support::ProfileGame after(store);
    after.user().loadData(1);
    EXPECT_TRUE(after.user().loadRepairs.empty()) << after.user().loadRepairs.front();
    return Progress::of(after.game);
  }

  // The record as a load reads it and saves it again.
  static rt::Value asLoaded(const rt::Value& record) {
    testing_support::ProfileGame g;
    auto so = g.registry.getLocal("tulloscrisporahd1", "/");
    for (const auto& [k, v] : record.object()) so->data()[k] = v;
    so->flush();
    g.user().loadData(1);
    g.user().saveData(false);
    return g.record(1).deepCopy();
  }

  Progress sound;  // the sound slot's day
};

TEST_P(DamagedProgress, TheDaysSaveHoldsWhatTheSoundSlotsDaySaves) {
  const PlayedSlot& slot = testing_support::playedSlot(GetParam().slot);
  const rt::Value played = testing_support::playedRecord(slot);
  sound = playDayFrom(played);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(sound.day, slot.day + 1);
  for (const auto& damage : damages()) {
    if (slot.cheat && !damage.onCheatSlots) continue;
    SCOPED_TRACE(damage.what);
    rt::Value record = played.deepCopy();
    damage.apply(record, slot);
    const Progress saved = playDayFrom(record);
    const Progress reference = damage.kept ? playDayFrom(asLoaded(record)) : sound;
    EXPECT_EQ(saved.day, reference.day);
    EXPECT_GE(saved.totalScore, testing_support::rankStart(saved.rank)) << "rank " << saved.rank;
    if (damage.score) {
      // Its points start where the rank began: the day may not reach the rank the sound day reaches.
      EXPECT_GE(saved.rank, slot.rank);
      EXPECT_LE(saved.rank, reference.rank);
      if (saved.rank != reference.rank) continue;
    }
    EXPECT_EQ(saved.rank, reference.rank);
    EXPECT_EQ(saved.customers, reference.customers);
    EXPECT_EQ(saved.toppings, reference.toppings);
  }
}

INSTANTIATE_TEST_SUITE_P(RanksAndSeeds, DamagedProgress,
                         testing::Values(Career{"rank1_day3", 41}, Career{"rank1_day3", 42},
                                         Career{"rank5_day7", 51}, Career{"rank5_day7", 52},
                                         Career{"rank20_day23", 61}, Career{"rank20_day23", 62},
                                         Career{"rank69_day80", 71}, Career{"rank69_day80", 72},
                                         Career{"cheat12_day15", 81}),
                         [](const testing::TestParamInfo<Career>& info) {
                           return std::string(info.param.slot) + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
