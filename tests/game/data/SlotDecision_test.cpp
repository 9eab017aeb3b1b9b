// The load's decision, one rule at a time: slots the game's own play leaves,
// each damaged where a single rule of the weighing decides what the player
// finds. Each reads as the sound slot with only the values that rule gives
// changed, says so in a line, and then loads as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/PlayedSlots.hpp"
#include "support/ProfileGame.hpp"

using testing_support::PlayedSlot;
using testing_support::ProfileGame;

namespace {

struct Read {
  rt::Value record;
  std::vector<std::string> lines;
};

// What a load of slot 1 holding `record` saves, and the lines it tells.
Read readOf(const rt::Value& record) {
  ProfileGame g;
  auto slot = g.registry.getLocal("tulloscrisporahd1", "/");
  for (const auto& [key, value] : record.object()) slot->data()[key] = value;
  slot->flush();
  g.user().loadData(1);
  return {g.user().toRecord(), g.user().loadRepairs};
}

using Edit = std::function<void(rt::Value&)>;

TEST(SlotDecision, EachRuleOfTheWeighingDecidesWhatTheSlotReads) {
  ProfileGame tables;
  auto customer = [&](const char* name) {
    return static_cast<std::size_t>(tables.game.customerData->getCustomerIndex(name));
  };
  auto limitOf = [&](double rank) { return tables.user().rankLimitAt(rank); };
  const std::size_t didade = customer("Didade"), vizi = customer("Vizi"), lumasto = customer("Lumasto"),
                    tulloBenvo = customer("Tullo Benvo");
  const auto spicygarlic = static_cast<std::size_t>(tables.user().getToppingIndex("spicygarlic"));
  const std::size_t secondFiller = testing_support::fillerNumbers()[1];

  const PlayedSlot replayedTo12{"the cheat replay to rank 12", 12, 12, "", "zolvimest12"};
  const PlayedSlot replayedTo4{"the cheat replay to rank 4", 4, 4, "", "zolvimest4"};
  const PlayedSlot replayedTo4AndADay{"the cheat replay to rank 4 and a day", 4, 5, ".", "zolvimest4"};
  PlayedSlot rank90WithARibbon = testing_support::playedSlot("rank90_day93");
  rank90WithARibbon.ribbons = {92};
  auto played = [](const char* name) { return testing_support::playedSlot(name); };

  auto set = [](const char* key, rt::Value v) { return [key, v](rt::Value& r) { r[key] = v; }; };
  auto entry = [](const char* key, std::size_t at, rt::Value v) {
    return [key, at, v](rt::Value& r) { r[key][at] = v; };
  };
  auto lose = [](std::vector<const char*> keys) {
    return [keys](rt::Value& r) {
      for (const char* key : keys) r.object().erase(key);
    };
  };
  auto all = [](std::vector<Edit> edits) {
    return [edits](rt::Value& r) {
      for (const auto& edit : edits) edit(r);
    };
  };
  const Edit asPlayed = [](rt::Value&) {};
  // The wallpaper and the flooring put up last night, so that the nights the
  // lobby's items have stood tell nothing of the day that the rule weighed does not.
  const Edit surfacesNew = [](rt::Value& r) {
    for (auto& row : r["inventory"].array().items) {
      row[3] = 1;
      row[4] = 0;
    }
  };
  // The rank-90 career (its first day without a rank-up, two fillers come)
  // with its rank, score and day lost: the day three after the rank, and no
  // earlier than day 92, its last first visit and its ribbon.
  const Edit rank89OnDay92 = all({set("rank", 89), set("score", limitOf(89)), set("day", 92)});

  const struct {
    const char* what;
    PlayedSlot slot;
    Edit damage;
    Edit reads;                 // the sound slot's values as the damaged one reads
    const char* told;           // what a line says
    bool firstRebuilt = false;  // the first visits are rebuilt from nothing, and not compared
  } rows[] = {
      {"on the cheat replay's own day the points are the ones it gave", replayedTo12, set("score", limitOf(12) + 500),
       asPlayed, "the day the cheat replay to rank 12 leaves"},
      {"points past the cheat replay's tell that a day has ended since, the day and the unlocks lost",
       replayedTo4AndADay, lose({"day", "unlocked"}), asPlayed, "lacks \"day\"; it is read as 5"},
      {"a ribbon won after the day disproves it: a fractional day short of the ribbon reads as its day",
       played("rank20_day101"), all({surfacesNew, set("day", 99.5)}), all({surfacesNew, set("day", 100)}),
       "it is read as 100"},
      // The rank-68 customer's first visit lost too, so that rank 68 reached at
      // the last day's end could hold the points: the points still prove 69.
      {"past the schedule's rows the points tell a lost rank", played("rank69_day80"),
       all({set("rank", std::nan("")), entry("first", tulloBenvo, "x")}), asPlayed, "proves rank 69"},
      {"where either reading rewrites one value, the one with the rank-1 rows", played("rank2_day2"),
       all({set("day", 3), lose({"unlocked"})}),
       all({set("day", 3), entry("unlocked", didade, 1), entry("toppings", spicygarlic, 1)}),
       "\"spicygarlic\" is locked, though the schedule has given it"},
      {"past the rows, the rank, the score and the day lost: the last first visit bounds the day",
       played("rank90_day93"), all({surfacesNew, lose({"rank", "score", "day"})}), all({surfacesNew, rank89OnDay92}),
       "proves rank 89"},
      {"past the rows, the rank, the score and the day lost, a first visit far ahead: the others bound the day",
       played("rank90_day93"), all({surfacesNew, lose({"rank", "score", "day"}), entry("first", vizi, 100000)}),
       all({surfacesNew, rank89OnDay92, entry("first", vizi, 92)}), "proves rank 89"},
      {"past the rows, the rank, the score, the day and the first visits lost: the ribbon bounds the day",
       rank90WithARibbon, all({surfacesNew, lose({"rank", "score", "day", "first"})}),
       all({surfacesNew, rank89OnDay92}), "proves rank 89", true},
      {"visits past any count are none: the customer stays unseen", played("rank5_day7"),
       entry("visits", secondFiller, 1e300), asPlayed, "\"visits\" holds entries outside"},
      {"visits that are no whole count are their whole part: the customer served has been seen", played("rank5_day7"),
       entry("visits", secondFiller, 2.5), all({entry("visits", secondFiller, 2), entry("first", secondFiller, 4)}),
       "\"first\" holds no first visit for customers \"visits\" counts served"},
      {"points at the next rank's limit read as one short of it", played("rank1_day2"), set("score", limitOf(2)),
       set("score", limitOf(2) - 1), "the most rank 1 holds"},
      {"a fractional day is never the stored day: on the cheat replay's own day, with a marked customer lost",
       replayedTo4, all({set("day", 5.5), entry("first", lumasto, 0)}), asPlayed, "\"day\" holds 5.5"},
      {"a ribbon after a fractional day is after the day being played, not the stored one", played("rank5_day7"),
       all({set("day", 7.5), set("ribbon", 8)}), set("ribbon", 0), "after the day being played (7)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const Read sound = readOf(testing_support::playedRecord(row.slot));
    ASSERT_TRUE(sound.lines.empty()) << sound.lines.front();
    rt::Value damaged = sound.record.deepCopy();
    row.damage(damaged);
    const Read read = readOf(damaged);
    rt::Value expected = sound.record.deepCopy();
    row.reads(expected);
    if (row.firstRebuilt) expected["first"] = *read.record.find("first");
    for (const auto& [key, value] : expected.object()) {
      const rt::Value* got = read.record.find(key);
      EXPECT_TRUE(got && testing_support::sameValue(*got, value))
          << key << " reads " << (got ? got->toText() : "nothing") << ", not " << value.toText();
    }
    EXPECT_TRUE(std::any_of(read.lines.begin(), read.lines.end(), [&](const std::string& line) {
      return line.find(row.told) != std::string::npos;
    })) << testing::PrintToString(read.lines);
    const Read again = readOf(read.record);
    EXPECT_TRUE(again.lines.empty()) << again.lines.front();
  }
}

}  // namespace
