// A slot as evidence: slots played by the game's own rules, each with one value
// damaged, read the damaged value as the rest of the slot proves it and every
// other value as it is stored; what a load settles plays on into saves that
// load with nothing to mend; and every slot the game's own play leaves loads
// with no line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dinerGame/data/UnlockData.hpp"
#include "rt/core/NumberText.hpp"
#include "support/CareerRules.hpp"
#include "support/PlayedSlots.hpp"
#include "support/ProfileGame.hpp"
#include "support/SlotLoads.hpp"

using dinerGame::data::UserData;
using testing_support::PlayedSlot;
using testing_support::ProfileGame;
using testing_support::differences;
using testing_support::expectADayPlayedOnSavesWhatLoadsAsItIs;
using testing_support::expectLoadsAsItIs;
using testing_support::keysApart;
using testing_support::load;
using testing_support::Loaded;
using testing_support::loadedSoundRecordOf;
using testing_support::soundRecordOf;
using testing_support::storeRecord;
using testing_support::valueAt;
using testing_support::valuesApart;

namespace {

// Customer numbers and topping places by name, on the shipped catalogue.
struct Names {
  ProfileGame g;
  std::size_t customer(const char* name) {
    return static_cast<std::size_t>(g.game.customerData->getCustomerIndex(name));
  }
  std::size_t topping(const char* tag) { return static_cast<std::size_t>(g.user().getToppingIndex(tag)); }
  double limitOf(double rank) { return g.user().rankLimitAt(rank); }
};
Names& names() {
  static Names n;
  return n;
}

const std::vector<std::size_t>& fillers() {
  static const std::vector<std::size_t> numbers = testing_support::fillerNumbers();
  return numbers;
}

int fillersHeld(const rt::Value& record) {
  const rt::Value* unlocked = record.find("unlocked");
  if (!unlocked || !unlocked->isArray()) throw std::invalid_argument("the record holds no unlocked list");
  int n = 0;
  for (std::size_t f : fillers()) n += f < unlocked->length() && unlocked->at(f) == rt::Value(1) ? 1 : 0;
  return n;
}

using Apply = std::function<void(rt::Value&, const PlayedSlot&)>;
using On = std::function<bool(const PlayedSlot&, const rt::Value&)>;

struct Damage {
  std::string what;
  Apply apply;
  On on = nullptr;        // the slots it applies to; every one when none
  std::size_t lines = 1;  // one for each value damaged
};

// The rows of the schedule that give each customer, by customer number, with
// each filler's place among the fillers.
struct CustomerRow {
  bool filler;
  int rank;
  int fillerAt;
};
const std::map<std::size_t, CustomerRow>& customerRows() {
  static const std::map<std::size_t, CustomerRow> rows = [] {
    std::map<std::size_t, CustomerRow> out;
    int fillers = 0;
    for (const auto& row : names().g.game.gameData->unlockArray) {
      if (row.type != "customer" && row.type != "filler") continue;
      const bool filler = row.type == "filler";
      out[names().customer(row.tag.c_str())] = {filler, row.rank, filler ? fillers++ : -1};
    }
    return out;
  }();
  return rows;
}

// A list whose length the tables fix, damaged as a whole: cut to half its
// length, emptied, or something else in its place.
rt::Value cutTo(const rt::Value& list, std::size_t length) {
  rt::Value out = list.deepCopy();
  out.array().items.resize(length);
  return out;
}
std::size_t halfOf(const rt::Value& r, const char* key) {
  const rt::Value* list = r.find(key);
  if (!list || !list->isArray()) throw std::invalid_argument(std::string("the record holds no list ") + key);
  return list->length() / 2;
}

const std::vector<Damage>& singleDamages();
// How many of singleDamages() damage the progress values one by one, before those of whole lists.
std::size_t progressDamages();

const std::vector<Damage>& singleDamages() {
  static const std::size_t pemlin = names().customer("Pemlin"), vodor = names().customer("Vodor"),
                           didade = names().customer("Didade");
  static const std::size_t ranch = names().topping("ranch"), boneless = names().topping("boneless"),
                           spicygarlic = names().topping("spicygarlic"), wing = names().topping("wing");
  const rt::Value nan = std::nan("");
  auto set = [](const char* key, rt::Value v) { return [key, v](rt::Value& r, const PlayedSlot&) { r[key] = v; }; };
  auto drop = [](std::vector<const char*> keys) {
    return [keys](rt::Value& r, const PlayedSlot&) {
      for (const char* k : keys) r.object().erase(k);
    };
  };
  auto plus = [](const char* key, double by) {
    return [key, by](rt::Value& r, const PlayedSlot&) { r[key] = r[key].toNumber() + by; };
  };
  const On aboveRankOne = [](const PlayedSlot& s, const rt::Value&) { return s.rank > 1; };
  const On ribbonWon = [](const PlayedSlot&, const rt::Value& r) { return r.find("ribbon")->toNumber() > 0; };
  const On fillersToCome = [](const PlayedSlot&, const rt::Value& r) { return fillersHeld(r) < 8; };
  static const std::vector<Damage> list = {
      {"rank NaN", set("rank", nan)},
      {"rank -1", set("rank", -1)},
      {"rank null", set("rank", rt::Value(nullptr))},
      {"rank true", set("rank", true)},
      {"rank as a text", [](rt::Value& r, const PlayedSlot& s) { r["rank"] = rt::numberToText(s.rank); }},
      {"rank Infinity", set("rank", INFINITY)},
      {"rank 1e300", set("rank", 1e300)},
      {"rank 10000", set("rank", 10000)},
      {"a rank the score and the day cannot have reached",
       [](rt::Value& r, const PlayedSlot& s) { r["rank"] = s.day + 30; }},
      {"rank + 1", plus("rank", 1)},
      {"rank - 1", plus("rank", -1), aboveRankOne},
      {"rank + 5", plus("rank", 5)},
      {"rank - 5", plus("rank", -5), [](const PlayedSlot& s, const rt::Value&) { return s.rank > 5; }},
      {"rank - 11", plus("rank", -11), [](const PlayedSlot& s, const rt::Value&) { return s.rank > 11; }},
      // No play leaves a rank of 0, nor a game without one.
      {"rank 0", set("rank", 0)},
      {"no rank", drop({"rank"})},
      {"score NaN", set("score", nan)},
      {"score as a text", set("score", "25950")},
      {"score -5", set("score", -5)},
      {"no score", drop({"score"})},
      {"a score short of the rank", set("score", 5), aboveRankOne},
      {"a score that is no whole number", plus("score", 0.5)},
      {"a score of 5e-324", set("score", 5e-324)},
      {"a score past the next rank's limit",
       [](rt::Value& r, const PlayedSlot& s) { r["score"] = names().limitOf(s.rank + 1) + 4000; }},
      {"day NaN", set("day", nan)},
      {"day 0", set("day", 0)},
      {"day -3", set("day", -3)},
      {"day as a text", set("day", "23")},
      {"no day", drop({"day"})},
      {"a day before the rank", [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.rank - 1; }, aboveRankOne},
      {"day equal to the rank", [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.rank; },
       [](const PlayedSlot& s, const rt::Value&) { return s.day != s.rank; }},
      {"day + 1", plus("day", 1)},
      {"day - 1", plus("day", -1), [](const PlayedSlot& s, const rt::Value&) { return s.day > s.rank; }},
      {"day + 1000", plus("day", 1000)},
      {"day 50", set("day", 50), [](const PlayedSlot& s, const rt::Value&) { return s.day > 60; }},
      {"a day that is no whole number", plus("day", 0.5)},
      {"a day that is no whole number, its whole part a day back", plus("day", -0.5),
       [](const PlayedSlot& s, const rt::Value& r) { return s.day > s.rank && fillersHeld(r) < 8; }},
      // A first visit is a day played, the one being played at the latest.
      {"day NaN, a customer first seen on the day being played",
       [](rt::Value& r, const PlayedSlot& s) {
         r["day"] = std::nan("");
         r["first"][pemlin] = s.day;
       }},
      {"day NaN, a first visit that is no day",
       [](rt::Value& r, const PlayedSlot& s) {
         r["day"] = std::nan("");
         r["first"][pemlin] = s.day + 10.5;
       },
       nullptr, 2},
      // A new game's first visits are the new-game list: with them lost too,
      // nothing but the lists tells its day.
      {"day NaN and no first visits", drop({"day", "first"}),
       [](const PlayedSlot& s, const rt::Value&) { return s.days.empty(); }, 2},
      // Only the cheat replay marks a rank-1 customer first seen on day 1; one
      // the slot has not unlocked has never been seen.
      {"a locked rank-1 customer first seen on day 1", [](rt::Value& r, const PlayedSlot&) { r["first"][didade] = 1; },
       [](const PlayedSlot&, const rt::Value& r) { return r.find("unlocked")->array().items[didade] == rt::Value(0); }},
      {"a ribbon that is no whole day", plus("ribbon", 0.5), ribbonWon},
      {"a ribbon of 5e-324", set("ribbon", 5e-324)},
      {"a ribbon won after the day being played", [](rt::Value& r, const PlayedSlot& s) { r["ribbon"] = s.day + 3; }},
      {"\"Didade\" flipped",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][didade] = r["unlocked"][didade] == rt::Value(1) ? 0 : 1; }},
      {"\"spicygarlic\" flipped",
       [](rt::Value& r, const PlayedSlot&) {
         r["toppings"][spicygarlic] = r["toppings"][spicygarlic] == rt::Value(1) ? 0 : 1;
       }},
      {"the next filler unlocked",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][fillers()[fillersHeld(r)]] = 1; }, fillersToCome},
      {"the last filler locked",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][fillers()[fillersHeld(r) - 1]] = 0; },
       [](const PlayedSlot&, const rt::Value& r) { return fillersHeld(r) > 0; }},
      {"every filler customer unlocked",
       [](rt::Value& r, const PlayedSlot&) {
         for (std::size_t f : fillers()) r["unlocked"][f] = 1;
       },
       fillersToCome},
      {"no filler customer unlocked",
       [](rt::Value& r, const PlayedSlot&) {
         for (std::size_t f : fillers()) r["unlocked"][f] = 0;
       },
       [](const PlayedSlot&, const rt::Value& r) { return fillersHeld(r) > 0; }},
      {"a locked filler's entry damaged",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][fillers()[fillersHeld(r)]] = "x"; }, fillersToCome},
      {"a starter topping unrevealed", [](rt::Value& r, const PlayedSlot&) { r["toppingsrevealed"][wing] = 0; }},
      {"no unlocked list", drop({"unlocked"})},
      {"no topping lists", drop({"toppings", "toppingsrevealed"}), nullptr, 2},
      {"no toppingsrevealed", drop({"toppingsrevealed"})},
      {"unlocked cut to 50 entries", [](rt::Value& r, const PlayedSlot&) { r["unlocked"].array().items.resize(50); }},
      {"toppings cut to 10 entries", [](rt::Value& r, const PlayedSlot&) { r["toppings"].array().items.resize(10); }},
      {"damaged unlock entries",
       [](rt::Value& r, const PlayedSlot&) {
         r["unlocked"][pemlin] = "x";
         r["unlocked"][vodor] = std::nan("");
         r["unlocked"][fillers()[0]] = 0.5;
         r["toppings"][ranch] = -1;
         r["toppings"][boneless] = "1";
       },
       nullptr, 2},
  };
  static const std::vector<Damage> all = [&] {
    std::vector<Damage> out = list;
    // The damages of the rank, the score, the day, the ribbon and the unlock
    // lists' entries come first; the lists damaged as a whole after them.
    const rt::Value nested = rt::Value::newArray({rt::Value::newArray({1, 0})});
    const struct {
      const char* key;
      rt::Value instead;
      On emptiable = nullptr;
    } fixed[] = {
        {"unlocked", nested},
        {"toppings", INFINITY},
        {"toppingsrevealed", nested},
        {"first", 0.75},
        {"visits", nested},
        {"stars", INFINITY},
        {"seals", 0.75},
        // A new game writes no tallies, nor does the cheat replay; each day's end writes them all.
        {"medalProgress", 0.75, [](const PlayedSlot& s, const rt::Value&) { return s.day > 1 && !s.cheat; }},
        {"bonuses", nested},
        {"minigamesPlayed", INFINITY},
        {"minigamePrizes", nested},
    };
    // A list's shape damaged once: an entry taken out, the ones after it
    // moving up; one entry that is no number past its table; cut to three
    // entries, the first of them belonging to no customer; longer than its
    // table, the entries past it out of range.
    auto apply = [](auto edit) { return [edit](rt::Value& r, const PlayedSlot&) { edit(r); }; };
    for (const char* key : {"first", "visits", "unlocked", "toppings"})
      out.push_back({std::string(key) + " with an entry taken out", apply([key](rt::Value& r) {
                       auto& items = r[key].array().items;
                       items.erase(items.begin() + static_cast<std::ptrdiff_t>(items.size() / 3));
                     })});
    out.push_back({"an inventory row with an entry taken out", apply([](rt::Value& r) {
                     auto& row = r["inventory"][0].array().items;
                     row.erase(row.begin() + 2);
                   })});
    for (auto [key, extra] : {std::pair{"stars", rt::Value(true)}, std::pair{"visits", rt::Value(nullptr)},
                              std::pair{"seals", rt::Value(true)}, std::pair{"medalProgress", rt::Value(nullptr)},
                              std::pair{"minigamesPlayed", rt::Value("x")}, std::pair{"minigamePrizes", rt::Value(true)}})
      out.push_back({std::string(key) + " grown by an entry that is no number",
                     apply([key, extra](rt::Value& r) { r[key].array().push_back(extra); })});
    for (const char* key : {"unlocked", "stars", "seals", "visits", "first"})
      out.push_back({std::string(key) + " cut to three entries, customer 0's not 0", apply([key](rt::Value& r) {
                       r[key].array().items.resize(3);
                       r[key][0] = 1;
                     })});
    out.push_back({"first cut to 23 entries", apply([](rt::Value& r) { r["first"].array().items.resize(23); })});
    for (const char* key : {"toppings", "toppingsrevealed", "bonuses"})
      out.push_back({std::string(key) + " longer than its table, out of range past it", apply([key](rt::Value& r) {
                       for (int i = 0; i < 40; ++i) r[key].array().push_back(7);
                     })});
    // Damage nothing else shows: a look's field no look has, a row short of its
    // nights, a count past the largest.
    out.push_back({"a look holding a field no look has", apply([](rt::Value& r) { r["workerdata"]["cape"] = 1; })});
    out.push_back({"an inventory row short of its nights",
                   apply([](rt::Value& r) { r["inventory"][0].array().items.pop_back(); })});
    // (Where no tip is earned yet, the money earned of 0 reads as the tips, as it always does.)
    out.push_back({"tips past the largest count", apply([](rt::Value& r) { r["tips"] = 9007199254740992.0; }),
                   [](const PlayedSlot&, const rt::Value& r) { return r.find("allmoney")->toNumber() > 0; }});
    for (const auto& f : fixed) {
      const std::string key = f.key;
      out.push_back({key + " cut to half",
                     [key](rt::Value& r, const PlayedSlot&) { r[key] = cutTo(r[key], halfOf(r, key.c_str())); }});
      for (bool emptied : {true, false})
        out.push_back({key + (emptied                 ? " emptied"
                              : f.instead.isArray() ? " nested in a list"
                                                    : " = " + f.instead.toText()),
                       [key, v = emptied ? rt::Value::newArray() : f.instead](rt::Value& r, const PlayedSlot&) {
                         r[key] = v.deepCopy();
                       },
                       emptied ? f.emptiable : nullptr});
    }
    return out;
  }();
  return all;
}

std::size_t progressDamages() {
  const auto& all = singleDamages();
  return static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(), [](const Damage& d) { return d.what == "no unlocked list"; }) - all.begin());
}

// The schedule's rank of each topping, by its place.
const std::map<std::size_t, int>& toppingRanks() {
  static const std::map<std::size_t, int> ranks = [] {
    std::map<std::size_t, int> out;
    for (const auto& row : names().g.game.gameData->unlockArray)
      if (row.type == "topping") out[names().topping(row.tag.c_str())] = row.rank;
    return out;
  }();
  return ranks;
}

// Each entry of the unlock lists and of the first visits switched: an unlock
// or a card the other way, a first visit taken away or one on day 1 given.
// `near` keeps the rows whose rank lies at most two past the slot's, the
// rank-1 rows, the starters and the fillers.
std::vector<Damage> switchedEntries(const PlayedSlot& slot, const rt::Value& sound, bool near) {
  std::vector<Damage> out;
  auto keep = [&](int rank) { return !near || rank <= slot.rank + 2; };
  for (const char* key : {"unlocked", "toppings", "toppingsrevealed", "first"}) {
    const std::string k = key;
    const std::size_t length = sound.find(key)->length();
    for (std::size_t i = 0; i < length; ++i) {
      const bool customers = k == "unlocked" || k == "first";
      if (customers) {
        const auto row = customerRows().find(i);
        if (row == customerRows().end() || !keep(row->second.rank)) continue;
      } else if (!keep(toppingRanks().at(i))) {
        continue;
      }
      out.push_back({k + " entry " + std::to_string(i) + " switched", [k, i](rt::Value& r, const PlayedSlot&) {
                       rt::Value& entry = r[k][i];
                       if (k == "first") entry = entry.toNumber() != 0 ? 0 : 1;
                       else entry = entry == rt::Value(1) ? 0 : 1;
                     }});
    }
  }
  return out;
}

// Damages that leave a state play reaches: nothing tells them from a slot so
// played, and they load as they are.
bool leavesAStatePlayReaches(const PlayedSlot& slot, const rt::Value& sound, const std::string& what,
                             const rt::Value& damaged) {
  const bool everyFiller = fillersHeld(sound) == 8;
  const bool dayMoved = what == "day + 1" || what == "day + 1000" || what == "day - 1";
  const bool fillerMoved = what == "the next filler unlocked" || what == "the last filler locked" ||
                           (what.starts_with("unlocked entry ") &&
                            customerRows().at(std::stoul(what.substr(15))).filler);
  const struct {
    const char* why;
    bool holds;
  } rules[] = {
      {"days without a rank-up bring nothing once every filler has come", everyFiller && dayMoved},
      {"past the schedule's last rank, a rank back holds every row and filler",
       std::string(slot.name) == "rank69_day80" && what == "rank - 1"},
      {"the last day's end can have reached the rank on points past the next limit",
       what == "a score past the next rank's limit"},
      // The cheat keyword alone gives the rank-1 rows whatever the first day
      // does, so a day or a filler more or less may be a first day that ranked
      // up or one that did not, or a first day with nothing served.
      {"the cheat keyword alone, a first day either way",
       slot.replayRank() == 1 && (dayMoved || fillerMoved || what == "day equal to the rank")},
  };
  for (const auto& rule : rules)
    if (rule.holds) return true;
  // An unlocked topping waiting for its card, or shown it, between a day's results and its cards.
  if (what.starts_with("toppingsrevealed entry ")) {
    const std::size_t i = std::stoul(what.substr(std::string("toppingsrevealed entry ").size()));
    return damaged.find("toppings")->at(i) == rt::Value(1) && toppingRanks().at(i) > 0;
  }
  return false;
}

// One damaged value, on a slot as a load reads it: the load rewrites no more
// stored values than restoring the damaged one would, and tells it in exactly
// one line naming the damaged key, unless the damage leaves a state play
// reaches; and what it reads loads as it is.
void expectOneDamageRewritesOnlyItself(const PlayedSlot& slot, const rt::Value& sound, const Damage& damage,
                                       bool andLoadsAsItIs = true) {
  rt::Value damaged = sound.deepCopy();
  damage.apply(damaged, slot);
  if (testing_support::sameValue(damaged, sound)) return;
  const Loaded read = load(damaged);
  const std::size_t restoring = valuesApart(damaged, sound), rewritten = valuesApart(damaged, read.record);
  EXPECT_LE(rewritten, restoring) << differences(read.record, sound);
  const std::vector<std::string> keys = keysApart(damaged, sound);
  if (read.lines.empty()) {
    EXPECT_TRUE(leavesAStatePlayReaches(slot, sound, damage.what, damaged)) << "told by no line";
    EXPECT_EQ(rewritten, 0u);
  } else {
    EXPECT_EQ(read.lines.size(), damage.lines) << testing::PrintToString(read.lines);
    for (const auto& line : read.lines)
      EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                              [&](const std::string& key) { return line.find('"' + key + '"') != std::string::npos; }))
          << line << " names none of " << testing::PrintToString(keys);
  }
  if (andLoadsAsItIs) expectLoadsAsItIs(read.record);
}

// The single damages of a slot; for a short career (`near`) those of its
// progress alone, its rows near its rank switched.
std::vector<Damage> damagesOf(const PlayedSlot& slot, const rt::Value& sound, bool near) {
  std::vector<Damage> out;
  const auto& all = singleDamages();
  for (const auto& d : all) {
    if (near && &d - all.data() >= static_cast<std::ptrdiff_t>(progressDamages())) break;
    try {
      if (d.on && !d.on(slot, sound)) continue;
    } catch (const std::exception&) {
      continue;
    }
    out.push_back(d);
  }
  for (auto& d : switchedEntries(slot, sound, near)) out.push_back(std::move(d));
  return out;
}

class SingleDamage : public testing::TestWithParam<const char*> {};

TEST_P(SingleDamage, RewritesNoMoreValuesThanRestoringItAndIsToldOnce) {
  const PlayedSlot& slot = testing_support::playedSlot(GetParam());
  const Loaded first = load(soundRecordOf(slot));
  EXPECT_TRUE(first.lines.empty()) << first.lines.front();
  const rt::Value& sound = loadedSoundRecordOf(slot);
  expectLoadsAsItIs(sound);
  for (const auto& damage : damagesOf(slot, sound, false)) {
    SCOPED_TRACE(damage.what);
    expectOneDamageRewritesOnlyItself(slot, sound, damage);
  }
}

INSTANTIATE_TEST_SUITE_P(PlayedSlots, SingleDamage, testing::ValuesIn(testing_support::playedSlotNames()),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Every short career: each of its days ranking up or not (the first also past
// two limits), and the cheat keyword alone or to rank 3 with days after it;
// every single damage of its progress on each.
class ShortCareers : public testing::TestWithParam<int> {};

TEST_P(ShortCareers, OneDamagedValueRewritesOnlyItself) {
  const int length = GetParam();
  std::vector<PlayedSlot> careers;
  std::vector<std::string> names;
  for (int bits = 0; bits < (1 << length); ++bits) {
    std::string days;
    for (int d = 0; d < length; ++d) days += (bits >> d) & 1 ? 'U' : '.';
    names.push_back(days);
    // A day past two limits is the last: the next day's end would rank up.
    if (length > 0 && days.back() == 'U') names.push_back(days.substr(0, days.size() - 1) + "D");
  }
  for (const auto& days : names) {
    const double ups = static_cast<double>(std::count(days.begin(), days.end(), 'U') +
                                           std::count(days.begin(), days.end(), 'D'));
    careers.push_back({"played", 1 + ups, 1 + static_cast<double>(length), days});
    if (length <= 3) careers.push_back({"cheat", 1 + ups, 1 + static_cast<double>(length), days, "zolvimest"});
    if (length <= 2) careers.push_back({"cheat3", 3 + ups, 3 + static_cast<double>(length), days, "zolvimest3"});
  }
  for (const auto& career : careers) {
    SCOPED_TRACE(std::string(career.name) + " " + career.days);
    const rt::Value sound = load(testing_support::playedRecord(career)).record;
    expectLoadsAsItIs(sound);
    for (const auto& damage : damagesOf(career, sound, true)) {
      SCOPED_TRACE(damage.what);
      expectOneDamageRewritesOnlyItself(career, sound, damage, false);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(UpToFiveDays, ShortCareers, testing::Range(0, 6));

}  // namespace

namespace {

TEST(PlayedSlots, ADayPlayedFromWhatALoadSettlesSavesWhatLoadsAsItIs) {
  const auto& slots = testing_support::playedSlots();
  const auto& damages = singleDamages();
  auto applies = [](const Damage& d, const PlayedSlot& s, const rt::Value& r) {
    try {
      return !d.on || d.on(s, r);
    } catch (const std::exception&) {
      return false;  // a key an earlier damage took away
    }
  };
  for (const auto& slot : slots) {
    SCOPED_TRACE(slot.name);
    const rt::Value& played = soundRecordOf(slot);
    for (char kind : {'.', 'U'}) expectADayPlayedOnSavesWhatLoadsAsItIs(played, kind);
    for (const auto& damage : damages) {
      if (!applies(damage, slot, played)) continue;
      SCOPED_TRACE(damage.what);
      rt::Value record = played.deepCopy();
      damage.apply(record, slot);
      for (char kind : {'.', 'U'}) expectADayPlayedOnSavesWhatLoadsAsItIs(record, kind);
    }
  }
  // Two to four damages at once, anywhere.
  std::mt19937 random(62);
  for (int n = 0; n < 300; ++n) {
    const PlayedSlot& slot = slots[random() % slots.size()];
    rt::Value record = soundRecordOf(slot).deepCopy();
    std::string what = slot.name;
    const auto count = 2 + random() % 3;
    for (std::size_t i = 0; i < count; ++i) {
      const Damage& damage = damages[random() % damages.size()];
      rt::Value damaged = record.deepCopy();
      try {
        if (!applies(damage, slot, damaged)) continue;
        damage.apply(damaged, slot);
      } catch (const std::exception&) {
        continue;
      }
      record = std::move(damaged);
      what += std::string(", ") + damage.what;
    }
    SCOPED_TRACE(what);
    const char kind = random() % 2 ? 'U' : '.';
    if (UserData::isEmptySlotRecord(record)) continue;  // nothing a game writes is left
    expectADayPlayedOnSavesWhatLoadsAsItIs(record, kind);
  }
}

// With the rank and the score both lost, the rank is the highest a list
// proves reached, where the fillers do not give it exactly: past the
// schedule's last rank its last, and with the customers cut short the
// highest rank whose customers the first visits hold seen, or else the list.
TEST(PlayedSlots, WithTheRankAndTheScoreLostTheRankIsTheHighestTheRestProves) {
  const struct {
    const char* slot;
    int cut;  // 1: "unlocked" cut to 50 entries too; 2: and "first"
    double rank;
  } rows[] = {
      {"rank5_day7", 0, 5},    {"rank20_day101", 0, 20}, {"rank69_day80", 0, 68}, {"rank75_day80", 0, 75},
      {"rank90_day96", 0, 90}, {"cheat12_day15", 0, 12}, {"rank69_day80", 1, 68}, {"rank69_day80", 2, 28},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.slot) + (row.cut == 1 ? ", unlocked cut to 50 entries" : "") +
                 (row.cut == 2 ? ", unlocked and first cut to 50 entries" : ""));
    rt::Value record = soundRecordOf(testing_support::playedSlot(row.slot)).deepCopy();
    record["rank"] = std::nan("");
    record["score"] = std::nan("");
    if (row.cut >= 1) record["unlocked"].array().items.resize(50);
    if (row.cut >= 2) record["first"].array().items.resize(50);
    const Loaded read = load(record);
    EXPECT_EQ(valueAt(read.record, "rank").toNumber(), row.rank);
    EXPECT_EQ(valueAt(read.record, "score").toNumber(), names().limitOf(row.rank));
    EXPECT_EQ(valueAt(read.record, "day").toNumber(), valueAt(record, "day").toNumber());
    expectLoadsAsItIs(read.record);
  }
}

// The ranks a list's rows prove are those that explain the most of them, and
// no rank between: a rank with its own customer locked explains one entry
// fewer than the ranks either side do, and is disproved; of those two, the
// higher takes nothing away.
TEST(PlayedSlots, ARankBetweenTheRanksAListProvesIsDisproved) {
  const struct {
    const char* slot;
    double rank;
    const char* customer;  // the rank's own
  } rows[] = {{"rank20_day101", 19, "Zizaza"}, {"rank41_day51", 40, "Zod"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.slot);
    const rt::Value& played = soundRecordOf(testing_support::playedSlot(row.slot));
    rt::Value record = played.deepCopy();
    record["rank"] = row.rank;
    record["unlocked"][names().customer(row.customer)] = 0;
    const Loaded read = load(record);
    EXPECT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(differences(read.record, load(played).record), "");
  }
}

// A day two pieces or more disprove falls, whatever a fraction made of it: it
// reads as the earliest day the rest allows, which the nights the lobby's
// items have stood make the day played; and the fillers, the first visits,
// the ribbon and the lobby stay as played. Day 50 on the day-101 game falls
// so too: the ribbon and the nights tell against it.
TEST(PlayedSlots, ADayTheFillersTheFirstVisitsAndTheRibbonDisproveFalls) {
  const struct {
    const char* slot;
    double day, read;
  } rows[] = {{"rank20_day101", 21, 101}, {"rank1_day11", 2.5, 11}, {"rank12_day19", 12.5, 19},
              {"rank20_day101", 50, 101}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.slot) + ", day " + rt::numberToText(row.day));
    const rt::Value& played = soundRecordOf(testing_support::playedSlot(row.slot));
    rt::Value record = played.deepCopy();
    record["day"] = row.day;
    const Loaded read = load(record);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_NE(read.lines[0].find("it is read as " + rt::numberToText(row.read)), std::string::npos) << read.lines[0];
    rt::Value expected = load(played).record;
    expected["day"] = row.read;
    EXPECT_EQ(differences(read.record, expected), "");
  }
}

// States play never leaves, as damage makes them: each loads as one play
// reaches, so a day played on saves what loads as it is, its filler kept.
TEST(PlayedSlots, AStatePlayNeverLeavesLoadsAsOnePlayReaches) {
  const std::size_t didade = names().customer("Didade"), spicygarlic = names().topping("spicygarlic");
  auto from = [](const char* slot, const std::function<void(rt::Value&)>& damage) {
    rt::Value record = soundRecordOf(testing_support::playedSlot(slot)).deepCopy();
    damage(record);
    return record;
  };
  const struct {
    const char* what;
    rt::Value record;
    double day;
  } rows[] = {
      {"rank 1 on day 1 with rank 1's rows and a filler", from("rank1_day3", [](rt::Value& r) { r["day"] = 1; }), 3},
      {"rank 2 on day 2 with rank 1's rows",
       from("rank5_day7",
            [&](rt::Value& r) {
              ProfileGame g;
              g.user().createNewSlot(1, "Pat", "zovid");
              testing_support::playCareer(g.user(), 2, true);
              r = g.record(1).deepCopy();
              r["unlocked"][didade] = 1;
              r["toppings"][spicygarlic] = 1;
              r["toppingsrevealed"][spicygarlic] = 1;
            }),
       3},
      {"rank 20 with two fillers on day 20", from("rank20_day23", [](rt::Value& r) { r["day"] = 20; }), 23},
      {"a career that ranked up every day, with a rank-1 row",
       from("rank28_day28", [&](rt::Value& r) { r["toppings"][spicygarlic] = 1; }), 28},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const Loaded read = load(row.record);
    EXPECT_FALSE(read.lines.empty());
    EXPECT_EQ(valueAt(read.record, "day").toNumber(), row.day);
    for (char kind : {'.', 'U'}) expectADayPlayedOnSavesWhatLoadsAsItIs(row.record, kind);
  }
}

}  // namespace
namespace {

// Customer lists of 50 entries: each is told on its own line, the customers
// the unlocked list lacks take the schedule's value (a list padded with 0
// would lock a rank's own customers and the ones of rank 0), and those the
// first visits lack are first seen on the earliest day the schedule lets
// them come, not unseen.
TEST(PlayedSlots, CustomerListsOf50EntriesReadTheOthersFromTheSchedule) {
  Names names;
  rt::Value record = testing_support::playedRecord(testing_support::playedSlot("rank69_day80"));
  record["unlocked"].array().items.resize(50);
  for (const char* key : {"stars", "seals", "visits", "first"}) record[key].array().items.resize(50);
  ProfileGame g;
  storeRecord(g, record);
  auto& u = g.user();
  u.loadData(1);
  ASSERT_EQ(u.loadRepairs.size(), 5u);
  for (const char* key : {"\"unlocked\" lacks entries", "\"stars\" holds 50 of its 90 entries",
                          "\"seals\" holds 50 of its 90 entries", "\"visits\" holds 50 of its 90 entries",
                          "\"first\" holds 50 of its 90 entries"})
    EXPECT_TRUE(std::any_of(u.loadRepairs.begin(), u.loadRepairs.end(),
                            [&](const std::string& l) { return l.find(key) != std::string::npos; }))
        << key;
  ASSERT_EQ(u.customersUnlocked.size(), 90u);
  for (std::size_t n = 1; n < 90; ++n) EXPECT_EQ(u.customersUnlocked[n], 1) << n;
  for (const auto* list : {&u.customerStars, &u.customerSeals, &u.customerVisits}) {
    ASSERT_EQ(list->size(), 90u);
    EXPECT_EQ(list->back(), 0);
  }
  // Customers of rank 30, 40 and 68: a rank rises once a day at most, and
  // this career's first day ended without a rank-up.
  const struct {
    const char* name;
    double first;
  } rows[] = {{"Melbito", 31}, {"Zod", 41}, {"Tullo Benvo", 69}};
  for (const auto& row : rows) {
    const std::size_t n = names.customer(row.name);
    ASSERT_GE(n, 50u) << row.name;
    EXPECT_EQ(u.customerFirstVisit[n], row.first) << row.name;
  }
}

// Filler toppings come with the calendar, so a slot may hold one or not: an
// entry of 0 or 1 stays as stored, a damaged or missing one reads as locked.
TEST(PlayedSlots, AFillerToppingIsKeptAsStoredAndReadsAsLockedWhenDamaged) {
  ProfileGame g;
  g.game.gameData->unlockArray.emplace_back(3, "toppingfiller", "fry", "French Fries", 10);
  auto& tables = *g.game.gameData;
  std::erase_if(tables.unlockArray,
                [](const dinerGame::data::UnlockData& row) { return row.type == "topping" && row.tag == "fry"; });
  g.user().setupToppingIndexes();
  auto& u = g.user();
  u.createNewSlot(1, "Pat", "zovid");
  testing_support::playCareer(u, 5, false, 1);
  const auto fry = static_cast<std::size_t>(u.getToppingIndex("fry"));
  ASSERT_LT(fry, u.toppingsUnlocked.size());
  const struct {
    rt::Value stored;
    double read;
    bool repaired;
  } rows[] = {{1, 1, false}, {0, 0, false}, {std::nan(""), 0, true}, {"1", 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored.toText());
    rt::Value record = g.record(1).deepCopy();
    record["toppings"][fry] = row.stored;
    record["toppingsrevealed"][fry] = row.stored;
    storeRecord(g, record);
    u.loadData(1);
    EXPECT_EQ(u.toppingsUnlocked[fry], row.read);
    EXPECT_EQ(u.toppingsRevealed[fry], row.read);
    EXPECT_EQ(u.loadRepairs.empty(), !row.repaired) << (u.loadRepairs.empty() ? "" : u.loadRepairs.front());
  }
}

// The cheat replay's slot is a day short of one played to its rank: without
// its day it reads the cheat's day, not one later.
TEST(PlayedSlots, ACheatReplaysSlotWithoutItsDayReadsItsDay) {
  const struct {
    const char* name;
    double day;
  } rows[] = {{"zolvimest", 1}, {"zolvimest12", 12}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProfileGame g;
    g.game.isCheatMode = true;
    g.user().createNewSlot(1, row.name, "zovid");
    ASSERT_EQ(g.user().currentDay, row.day);
    rt::Value record = g.record(1).deepCopy();
    record.object().erase("day");
    storeRecord(g, record);
    ProfileGame again(g.store);
    again.user().loadData(1);
    EXPECT_EQ(again.user().currentDay, row.day);
    EXPECT_EQ(again.user().loadRepairs.size(), 1u);
  }
}

// The end of a day, the cheat replay, the cards between days, a ribbon: every
// slot the game's own play leaves loads with no line.
TEST(PlayedSlots, EverySlotTheGamesOwnPlayLeavesLoadsWithNoLine) {
  using testing_support::playCareer;
  const struct {
    const char* what;
    bool cheatMode;
    const char* name;
    std::function<void(UserData&)> play;
  } games[] = {
      {"a rank-up on the first day", false, "Pat", [](UserData& u) { playCareer(u, 2, true); }},
      {"a rank-up on the first day, then days without", false, "Pat", [](UserData& u) { playCareer(u, 4, true, 5); }},
      {"twelve days of filler customers", false, "Pat", [](UserData& u) { playCareer(u, 1, false, 12); }},
      {"a career to rank 11", false, "Pat", [](UserData& u) { playCareer(u, 11, false, 3, 40); }},
      {"saved between the results and the unlock cards", false, "Pat",
       [](UserData& u) {
         playCareer(u, 6);
         u.addToDailyScore(80, 80, 80, 80, u.getNextRankLimit() - u.totalScore, 0, 0);
         u.saveScores();
         ASSERT_FALSE(u.getAllToppingsToReveal().empty());
       }},
      {"a ribbon won on the day saved", false, "Pat",
       [](UserData& u) {
         playCareer(u, 3);
         u.earnBlueRibbon();
         u.saveData(false);
       }},
      {"a ribbon won on the day just ended", false, "Pat",
       [](UserData& u) {
         playCareer(u, 3);
         u.earnBlueRibbon();
         u.saveScores();
       }},
      {"the cheat keyword alone", true, "zolvimest", [](UserData&) {}},
      {"the cheat keyword alone, then days", true, "zolvimest", [](UserData& u) { playCareer(u, 1, false, 4); }},
      {"the cheat replay to rank 12", true, "zolvimest12", [](UserData&) {}},
      {"the cheat replay to rank 12, then days without a rank-up", true, "zolvimest12",
       [](UserData& u) { playCareer(u, 12, false, 9); }},
      {"the cheat replay to rank 12, then rank-ups and days without", true, "zolvimest12",
       [](UserData& u) { playCareer(u, 15, false, 2); }},
      {"the cheat replay to rank 500", true, "zolvimest500", [](UserData& u) { playCareer(u, 69, false, 3); }},
  };
  for (const auto& game : games) {
    SCOPED_TRACE(game.what);
    ProfileGame g;
    g.game.isCheatMode = game.cheatMode;
    g.user().createNewSlot(1, game.name, "zovid");
    game.play(g.user());
    g.user().saveData(false);
    const auto before = testing_support::Progress::of(g.game);
    ProfileGame again(g.store);
    again.user().loadData(1);
    EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
    EXPECT_EQ(testing_support::Progress::of(again.game), before);
  }
}

}  // namespace

namespace {

// A damage on a played slot as a load reads it: one line, naming `key`; the
// record as the sound one with `reads` made to it; and a day played from it,
// with a rank-up or without, saves what loads with no line. A first visit
// list read back whole is compared only where `reads` sets it.
void expectReadsAndPlaysOn(const char* slot, const std::function<void(rt::Value&)>& damage, const char* key,
                           const std::function<void(rt::Value&)>& reads, bool listRebuilt = false) {
  const rt::Value& sound = loadedSoundRecordOf(testing_support::playedSlot(slot));
  rt::Value record = sound.deepCopy();
  damage(record);
  const Loaded read = load(record);
  ASSERT_EQ(read.lines.size(), 1u) << testing::PrintToString(read.lines);
  EXPECT_NE(read.lines[0].find('"' + std::string(key) + '"'), std::string::npos) << read.lines[0];
  rt::Value expected = sound.deepCopy();
  reads(expected);
  if (listRebuilt) {
    rt::Value firsts = read.record;
    reads(firsts);
    EXPECT_EQ(differences(firsts, read.record), "");
    expected["first"] = valueAt(read.record, "first");
  }
  EXPECT_EQ(differences(read.record, expected), "");
  for (char kind : {'.', 'U'}) expectADayPlayedOnSavesWhatLoadsAsItIs(record, kind);
}

// The damages named in the reports on earlier loads: each reads as its sound
// slot does but for the damaged value, told in one line naming its key; and
// a day played from it, with a rank-up or without, saves what loads with no line.
TEST(PlayedSlots, TheNamedDamagesReadAsTheSoundSlotButTheDamagedValue) {
  const std::size_t vizi = names().customer("Vizi"), vodor = names().customer("Vodor"),
                    leskin = names().customer("Leskin"), didade = names().customer("Didade");
  auto fillerOn = [](std::size_t at, double value) {
    return [at, value](rt::Value& r) { r["unlocked"][fillers()[at]] = value; };
  };
  auto setTo = [](const char* key, rt::Value v) { return [key, v](rt::Value& r) { r[key] = v; }; };
  auto firstOf = [](std::size_t n, double day) { return [n, day](rt::Value& r) { r["first"][n] = day; }; };
  auto none = [](rt::Value&) {};
  auto entryOf = [](const char* key, std::size_t n, double value) {
    return [key, n, value](rt::Value& r) { r[key][n] = value; };
  };
  const struct {
    const char* what;
    const char* slot;
    std::function<void(rt::Value&)> damage;
    const char* key;                           // the damaged key, which its line names
    std::function<void(rt::Value&)> reads;     // the damaged value as it reads
    bool firstVisitsRebuilt = false;           // the first visits read as they are rebuilt
  } rows[] = {
      {"a ribbon of 150 on the day-101 game", "rank20_day101", setTo("ribbon", 150), "ribbon", setTo("ribbon", 0)},
      {"a ribbon of 5,000", "rank20_day101", setTo("ribbon", 5000), "ribbon", setTo("ribbon", 0)},
      {"a ribbon of 2^53 - 1", "rank20_day101", setTo("ribbon", UserData::largestCount), "ribbon",
       setTo("ribbon", 0)},
      {"a first visit of day 100,000", "rank20_day101", firstOf(vizi, 100000), "first", firstOf(vizi, 101)},
      {"a first visit of day 102 on a locked customer", "rank20_day101", firstOf(leskin, 102), "first",
       firstOf(leskin, 0)},
      {"the rank-90 career with two fillers, its rank set to 79", "rank90_day93", setTo("rank", 79), "rank", none},
      {"a cheat replay's first filler switched off", "cheat12_day15", fillerOn(0, 0), "unlocked", none},
      {"a cheat replay's filler switched off, a day up and a day without", "cheat12_rank13_day14", fillerOn(0, 0),
       "unlocked", none},
      {"a later filler switched on", "rank5_day7", fillerOn(3, 1), "unlocked", none},
      {"a played rank-1 customer first seen on day 1", "rank2_day9", firstOf(didade, 1), "first", none},
      {"a first day past two limits, the day a day on", "rank2_day2", setTo("day", 3), "day", none},
      {"a rank 11 low on the rank-41 career", "rank41_day51", setTo("rank", 30), "rank", none},
      {"a day one early on a slot with some fillers", "rank12_day19", setTo("day", 18), "day", none},
      {"\"first\" with an entry for customer 0", "rank5_day7", firstOf(0, 3), "first", none},
      {"\"unlocked\" of texts in place of numbers", "rank5_day7",
       [](rt::Value& r) {
         for (auto& e : r["unlocked"].array().items) e = e.toText();
       },
       "unlocked", none},
      // A first visit the slot lacks is the earliest day its state lets it come.
      {"the first visits lost after a first day without a rank-up and four rank-ups", "rank5_day6",
       setTo("first", rt::Value::newArray()), "first",
       [&](rt::Value& r) {
         r["first"][vizi] = 3;
         r["first"][vodor] = 6;
       }},
      {"the first visits lost after the cheat replay to rank 12 and three days", "cheat12_day15",
       setTo("first", rt::Value::newArray()), "first",
       [](rt::Value& r) {
         for (std::size_t j = 0; j < 3; ++j) r["first"][fillers()[j]] = 13 + static_cast<double>(j);
       }},
      {"the first visits as texts", "rank5_day7",
       [](rt::Value& r) {
         for (auto& e : r["first"].array().items) e = e.toText();
       },
       "first", none, true},
      // Orders, stars and seals are won by serving, and a customer still locked has never been served.
      {"a served count on a customer still locked", "rank5_day7", entryOf("visits", leskin, 3), "visits", none},
      {"stars on a customer never served", "rank5_day7", entryOf("stars", leskin, 2), "stars", none},
      {"a seal on a customer never served", "rank5_day7", entryOf("seals", vodor, 1), "seals", none},
      {"an upgrade flag of 2", "rank5_day7", entryOf("bonuses", 3, 2), "bonuses", none},
      // A day's end since the replay saves every badge's tally.
      {"the tallies emptied after days since the cheat replay", "cheat12_day15",
       setTo("medalProgress", rt::Value::newArray()), "medalProgress",
       [](rt::Value& r) {
         for (auto& tally : r["medalProgress"].array().items) tally = 0;
       }},
      {"a look holding its gender alone", "rank5_day7",
       [](rt::Value& r) {
         rt::Value look = rt::Value::newObject();
         look["gender"] = "male";
         r["workerdata"] = look;
       },
       "workerdata", none},
      // The marks of the cheat replay to rank 12 and the days after it stand; the name is the damaged value.
      {"no player name on the cheat replay's slot", "cheat12_rank14_day19",
       [](rt::Value& r) { r.object().erase("playername"); }, "playername", none},
      {"another name on the cheat replay's slot", "cheat12_rank14_day19", setTo("playername", "Pat"), "playername",
       none},
      // A replay to rank 20 cannot leave rank 14.
      {"another rank's keyword on the cheat replay's slot", "cheat12_rank14_day19",
       setTo("playername", "zolvimest20"), "playername", none},
      // A replay to rank 13 would rewrite a first visit the replay to rank 12 marks: the marks are play's.
      {"the next rank's keyword on the cheat replay's slot", "cheat12_rank14_day19",
       setTo("playername", "zolvimest13"), "playername", none},
      // A replay to rank 11 and a day since would have tallied every badge.
      {"the rank before's keyword on the cheat replay's own day, no badge tallied", "cheat12_day12",
       [](rt::Value& r) {
         r["playername"] = "zolvimest11";
         r["medalProgress"] = rt::Value::newArray();
       },
       "playername", none},
      // The inventory counts the poster placed: the row is that copy, on the tiles it held or the nearest free ones.
      {"a poster at x -1", "rank12_day19_lobby", [](rt::Value& r) { r["lobby"][0][1] = -1; }, "lobby", none},
      {"a poster at x 0.5", "rank12_day19_lobby", [](rt::Value& r) { r["lobby"][0][1] = 0.5; }, "lobby", none},
      {"a lobby row naming no lobby item", "rank12_day19_lobby", [](rt::Value& r) { r["lobby"][0][0] = "Wings"; },
       "lobby", none},
      {"a lobby row that is no row", "rank12_day19_lobby", [](rt::Value& r) { r["lobby"][0] = 5; }, "lobby", none},
      // Every game owns the first wallpaper and flooring from its start.
      {"the first wallpaper's row naming the second", "rank12_day19_lobby",
       [](rt::Value& r) { r["inventory"][0][0] = "wall2"; }, "inventory", none},
      {"no row for the first flooring, in storage", "rank12_day19_lobby",
       [](rt::Value& r) { r["inventory"].array().items.erase(r["inventory"].array().items.begin() + 1); },
       "inventory", none},
      {"no row for the first wallpaper, in use", "rank12_day19_lobby",
       [](rt::Value& r) { r["inventory"].array().items.erase(r["inventory"].array().items.begin()); }, "inventory",
       [](rt::Value& r) { r["inventory"][0] = rt::Value::newArray({"wall1", 0, 1, 1, 0}); }},
      // The inventory shows the wallpaper and the flooring in use.
      {"the wallpaper one off", "rank5_day7", setTo("wallpaper", 2), "wallpaper", none},
      {"the flooring one off", "rank5_day7", setTo("flooring", 2), "flooring", none},
      // The stored day wins against the replay's one mark, and its line names it: a
      // player so named may have played without the replay.
      {"day 3 on the cheat replay to rank 2", "cheat2_day2", setTo("day", 3), "day",
       [&](rt::Value& r) {
         r["day"] = 3;
         r["first"][didade] = 2;
       }},
      // The stored day wins against the fillers alone, and brings its own.
      {"a day on, on the cheat replay's slot", "cheat12_day15", setTo("day", 16), "day",
       [](rt::Value& r) {
         r["day"] = 16;
         r["unlocked"][fillers()[3]] = 1;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    expectReadsAndPlaysOn(row.slot, row.damage, row.key, row.reads,
                          row.firstVisitsRebuilt || std::string(row.what).starts_with("the first visits lost"));
  }
}

// Each bound of the load at its edge: the last value play leaves loads with no
// line, and the first one past it is told in one line and read as the bound
// gives it; and a day played from either saves what loads with no line.
TEST(PlayedSlots, EachBoundOfTheLoadHoldsAtItsEdge) {
  auto setTo = [](const char* key, rt::Value v) { return [key, v](rt::Value& r) { r[key] = v; }; };
  auto lookField = [](const char* field, rt::Value v) {
    return [field, v](rt::Value& r) { r["workerdata"][field] = v; };
  };
  auto none = [](rt::Value&) {};
  const double nan = std::nan("");
  // A regular customer the slot has served, and its orders.
  const std::size_t served = names().customer("Vizi");
  const struct {
    const char* what;
    const char* slot;
    std::function<void(rt::Value&)> damage;
    const char* key;                        // the key its line names; none when play leaves it
    std::function<void(rt::Value&)> reads;  // the sound slot's values as the damaged one reads, with a line
  } rows[] = {
      {"every parade float seen", "rank5_day7", setTo("floatsparade", 10), nullptr, none},
      {"a float past the parade's", "rank5_day7", setTo("floatsparade", 11), "floatsparade",
       setTo("floatsparade", 10)},
      {"the last skin tone of 24 bits", "rank5_day7", lookField("skinTone", 0xFFFFFF), nullptr, none},
      {"a skin tone past 24 bits", "rank5_day7", lookField("skinTone", 0x1000000), "workerdata.skinTone", none},
      {"the thinnest neck", "rank5_day7", lookField("neckScale", 0.5), nullptr, none},
      {"the thickest neck", "rank5_day7", lookField("neckScale", 2), nullptr, none},
      {"a neck thinner", "rank5_day7", lookField("neckScale", 0.25), "workerdata.neckScale",
       lookField("neckScale", 0.5)},
      {"a neck thicker", "rank5_day7", lookField("neckScale", 2.5), "workerdata.neckScale", lookField("neckScale", 2)},
      {"the largest count of tips", "rank5_day7", setTo("tips", UserData::largestCount), nullptr, none},
      {"tips past the largest count", "rank5_day7", setTo("tips", 9007199254740992.0), "tips",
       setTo("tips", UserData::largestCount)},
      {"a tally that is no number", "rank5_day7", [nan](rt::Value& r) { r["medalProgress"][3] = nan; },
       "medalProgress", none},
      {"a star that is no number", "rank5_day7", [nan, served](rt::Value& r) { r["stars"][served] = nan; }, "stars",
       none},
      {"stars past the orders a seal took", "rank5_day7",
       [served](rt::Value& r) {
         r["visits"][served] = 7;
         r["seals"][served] = 1;
         r["stars"][served] = 4;
       },
       "stars",
       [served](rt::Value& r) {
         r["visits"][served] = 7;
         r["seals"][served] = 1;
         r["stars"][served] = 2;
       }},
      {"a second row for the first flooring", "rank12_day19_lobby",
       [](rt::Value& r) { r["inventory"].array().push_back(r["inventory"][1].deepCopy()); }, "inventory", none},
      {"two floorings placed", "rank12_day19_lobby",
       [](rt::Value& r) { r["inventory"][1] = rt::Value::newArray({"floor1", 0, 1, 1, 0}); }, "inventory", none},
      // The wallpaper stands every night: it is stale, and its nights are as many as the days ended.
      {"a stale wallpaper's nights past the days ended", "rank20_day101", [](rt::Value& r) { r["inventory"][0][4] = 150; },
       "inventory", none},
      // Prizes may give the other preset character's clothes.
      {"a wardrobe also holding the other character's starting clothes", "rank5_day7",
       [](rt::Value& r) {
         for (const char* tag : {"shirt_15", "hair_vovez_1", "belt_02", "shoes5", "pants_03"})
           r["clothinginventory"].array().push_back(tag);
       },
       nullptr, none},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.key) {
      expectReadsAndPlaysOn(row.slot, row.damage, row.key, row.reads);
      continue;
    }
    rt::Value record = loadedSoundRecordOf(testing_support::playedSlot(row.slot)).deepCopy();
    row.damage(record);
    const Loaded read = load(record);
    EXPECT_TRUE(read.lines.empty()) << testing::PrintToString(read.lines);
    EXPECT_EQ(differences(read.record, record), "");
    for (char kind : {'.', 'U'}) expectADayPlayedOnSavesWhatLoadsAsItIs(record, kind);
  }
}

// Where one stored value tells against one other alone, and restoring either
// rewrites one value: the stored rank and day win, and the line names them.
TEST(PlayedSlots, AStoredDayAgainstOneOtherValueStandsAndItsLineNamesIt) {
  const struct {
    const char* what;
    const char* slot;
    std::function<void(rt::Value&)> damage;
    std::function<void(rt::Value&)> reads;
  } rows[] = {
      // A day more brings one filler more.
      {"day + 1 on a slot with fillers to come", "rank5_day7", [](rt::Value& r) { r["day"] = 8; },
       [](rt::Value& r) {
         r["day"] = 8;
         r["unlocked"][fillers()[2]] = 1;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    expectReadsAndPlaysOn(row.slot, row.damage, "day", row.reads);
  }
}

}  // namespace
namespace {

// Careers drawn at random: days ranking up or not (the last one maybe past two
// limits), sometimes after the cheat keyword alone or to a rank, ribbons won
// on some days; every single damage of each reads no further than restoring it.
// CRISPORA_RANDOM_CAREERS draws that many instead of eight, for a longer search.
TEST(PlayedSlots, OneDamagedValueOfACareerDrawnAtRandomRewritesOnlyItself) {
  const int careers = std::getenv("CRISPORA_RANDOM_CAREERS") ? std::atoi(std::getenv("CRISPORA_RANDOM_CAREERS")) : 8;
  std::mt19937 random(68);
  for (int n = 0; n < careers; ++n) {
    std::string days;
    const int length = static_cast<int>(random() % 24);
    for (int d = 0; d < length; ++d) days += random() % 3 == 0 ? 'U' : '.';
    if (!days.empty() && days.back() == 'U' && random() % 2) days.back() = 'D';
    const char* cheats[] = {nullptr, nullptr, "zolvimest", "zolvimest4", "zolvimest12"};
    const char* cheat = cheats[random() % std::size(cheats)];
    const double replay = cheat ? *UserData::cheatReplayRank(cheat) : 1;
    const double ups = static_cast<double>(std::count_if(days.begin(), days.end(), [](char c) { return c != '.'; }));
    std::set<double> ribbons;
    for (int k = 0; k < 2; ++k)
      if (random() % 2) ribbons.insert(replay + static_cast<double>(random() % (days.size() + 1)));
    const PlayedSlot career{"random", replay + ups, replay + static_cast<double>(days.size()), days, cheat, ribbons};
    SCOPED_TRACE(std::string(cheat ? cheat : "played") + " " + days);
    const rt::Value sound = load(testing_support::playedRecord(career)).record;
    expectLoadsAsItIs(sound);
    for (const auto& damage : damagesOf(career, sound, true)) {
      SCOPED_TRACE(damage.what);
      expectOneDamageRewritesOnlyItself(career, sound, damage, false);
    }
  }
}

}  // namespace
