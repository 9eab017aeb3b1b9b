// A slot as evidence: slots played by the game's own rules, each with one value
// damaged, read the damaged value as the rest of the slot proves it and every
// other value as it is stored; what a load settles plays on into saves that
// load with nothing to mend; and every slot the game's own play leaves loads
// with no line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

using dinerGame::data::UserData;
using testing_support::PlayedSlot;
using testing_support::ProfileGame;

namespace {

void storeRecord(ProfileGame& g, const rt::Value& record) {
  auto so = g.registry.getLocal("tulloscrisporahd1", "/");
  so->data().clear();
  for (const auto& [k, v] : record.object()) so->data()[k] = v;
  so->flush();
}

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

// What a load reads of a record, and the lines it logged.
struct Loaded {
  rt::Value record;
  std::vector<std::string> lines;
};
Loaded load(const rt::Value& record) {
  ProfileGame g;
  storeRecord(g, record);
  g.user().loadData(1);
  return {g.user().toRecord(), g.user().loadRepairs};
}

// The sound slots, each played once.
const rt::Value& soundRecordOf(const PlayedSlot& slot) {
  static std::map<std::string, rt::Value> records;
  auto [it, added] = records.try_emplace(slot.name);
  if (added) it->second = testing_support::playedRecord(slot);
  return it->second;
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

rt::Value valueAt(const rt::Value& record, const char* key) {
  return record.find(key) ? *record.find(key) : rt::Value();
}

std::string differences(const rt::Value& read, const rt::Value& expected) {
  std::string out;
  for (const auto& [key, value] : expected.object()) {
    const rt::Value got = read.find(key) ? *read.find(key) : rt::Value();
    if (!testing_support::sameValue(got, value))
      out += "\n  " + key + " reads " + got.toText().substr(0, 300) + ", not " + value.toText().substr(0, 300);
  }
  return out;
}

// A record saved, loaded and saved again: what loads with no line.
void expectLoadsAsItIs(const rt::Value& record) {
  const Loaded again = load(record);
  EXPECT_TRUE(again.lines.empty()) << again.lines.front();
  EXPECT_EQ(differences(again.record, record), "");
}

using Apply = std::function<void(rt::Value&, const PlayedSlot&)>;
using On = std::function<bool(const PlayedSlot&, const rt::Value&)>;

struct Damage {
  std::string what;
  Apply apply;
  // What the damaged keys read as, on the sound slot as loaded (`day`: the day
  // the load reads); none when every key reads as the sound slot's.
  std::function<void(rt::Value&, const PlayedSlot&, double day)> proves = nullptr;
  On on = nullptr;          // the slots it applies to; every one when none
  std::size_t lines = 1;    // one for each value damaged
  bool dayUnknown = false;  // the slot's day is lost: the rest of it tells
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
  auto reads = [](const char* key, rt::Value v) {
    return [key, v](rt::Value& r, const PlayedSlot&, double) { r[key] = v; };
  };
  const auto theScoreRankBegins = [](rt::Value& r, const PlayedSlot& s, double) {
    r["score"] = names().limitOf(s.rank);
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
      {"rank - 1", plus("rank", -1), nullptr, aboveRankOne},
      {"rank + 5", plus("rank", 5)},
      {"rank - 5", plus("rank", -5), nullptr, [](const PlayedSlot& s, const rt::Value&) { return s.rank > 5; }},
      {"rank - 11", plus("rank", -11), nullptr, [](const PlayedSlot& s, const rt::Value&) { return s.rank > 11; }},
      // No play leaves a rank of 0, nor a game without one.
      {"rank 0", set("rank", 0)},
      {"no rank", drop({"rank"})},
      {"score NaN", set("score", nan), theScoreRankBegins},
      {"score as a text", set("score", "25950"), theScoreRankBegins},
      {"score -5", set("score", -5), theScoreRankBegins},
      {"no score", drop({"score"}), theScoreRankBegins},
      {"a score short of the rank", set("score", 5), theScoreRankBegins, aboveRankOne},
      {"a score that is no whole number", plus("score", 0.5)},
      {"a score of 5e-324", set("score", 5e-324), theScoreRankBegins},
      // Where no day's end can have ranked up to the rank, a day's end would
      // have ranked up on such points.
      {"a score past the next rank's limit",
       [](rt::Value& r, const PlayedSlot& s) { r["score"] = names().limitOf(s.rank + 1) + 4000; },
       [](rt::Value& r, const PlayedSlot& s, double) { r["score"] = names().limitOf(s.rank + 1) - 1; },
       [](const PlayedSlot& s, const rt::Value&) {
         return s.rank == 1 || (s.rank == 2 && s.firstDayRankedUp() && s.day >= 3);
       }},
      {"day NaN", set("day", nan), nullptr, nullptr, 1, true},
      {"day 0", set("day", 0), nullptr, nullptr, 1, true},
      {"day -3", set("day", -3), nullptr, nullptr, 1, true},
      {"day as a text", set("day", "23"), nullptr, nullptr, 1, true},
      {"no day", drop({"day"}), nullptr, nullptr, 1, true},
      {"a day before the rank", [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.rank - 1; }, nullptr, aboveRankOne,
       1, true},
      {"day equal to the rank", [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.rank; }, nullptr,
       [](const PlayedSlot& s, const rt::Value&) { return s.day != s.rank; }, 1, true},
      {"day + 1", plus("day", 1)},
      {"day - 1", plus("day", -1), nullptr, [](const PlayedSlot& s, const rt::Value&) { return s.day > s.rank; }},
      {"day + 1000", plus("day", 1000)},
      {"day 50", set("day", 50), nullptr, [](const PlayedSlot& s, const rt::Value&) { return s.day > 60; }, 1, true},
      {"a day that is no whole number", plus("day", 0.5)},
      // Read as its whole part, a day back, which the fillers disprove (with
      // every filler come, nothing does).
      {"a day that is no whole number, its whole part a day back", plus("day", -0.5), nullptr,
       [](const PlayedSlot& s, const rt::Value& r) { return s.day > s.rank && fillersHeld(r) < 8; }},
      // A first visit is a day played, the one being played at the latest.
      {"day NaN, a customer first seen on the day being played",
       [](rt::Value& r, const PlayedSlot& s) {
         r["day"] = std::nan("");
         r["first"][pemlin] = s.day;
       },
       [](rt::Value& r, const PlayedSlot& s, double) { r["first"][pemlin] = s.day; }},
      {"day NaN, a first visit that is no day",
       [](rt::Value& r, const PlayedSlot& s) {
         r["day"] = std::nan("");
         r["first"][pemlin] = s.day + 10.5;
       },
       [](rt::Value& r, const PlayedSlot&, double day) { r["first"][pemlin] = day; }, nullptr, 2, true},
      // A new game's first visits are the new-game list: with them lost too,
      // nothing but the lists tells its day.
      {"day NaN and no first visits", drop({"day", "first"}), nullptr,
       [](const PlayedSlot& s, const rt::Value&) { return s.days.empty(); }, 2, true},
      // Only the cheat replay marks a rank-1 customer first seen on day 1; one
      // the slot has not unlocked has never been seen.
      {"a locked rank-1 customer first seen on day 1", [](rt::Value& r, const PlayedSlot&) { r["first"][didade] = 1; },
       nullptr, [](const PlayedSlot&, const rt::Value& r) { return r.find("unlocked")->array().items[didade] == rt::Value(0); }},
      {"a ribbon that is no whole day", plus("ribbon", 0.5), nullptr, ribbonWon},
      {"a ribbon of 5e-324", set("ribbon", 5e-324), reads("ribbon", 0)},
      {"a ribbon won after the day being played", [](rt::Value& r, const PlayedSlot& s) { r["ribbon"] = s.day + 3; },
       reads("ribbon", 0)},
      {"\"Didade\" flipped",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][didade] = r["unlocked"][didade] == rt::Value(1) ? 0 : 1; }},
      {"\"spicygarlic\" flipped",
       [](rt::Value& r, const PlayedSlot&) {
         r["toppings"][spicygarlic] = r["toppings"][spicygarlic] == rt::Value(1) ? 0 : 1;
       }},
      {"the next filler unlocked",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][fillers()[fillersHeld(r)]] = 1; }, nullptr, fillersToCome},
      {"the last filler locked",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][fillers()[fillersHeld(r) - 1]] = 0; }, nullptr,
       [](const PlayedSlot&, const rt::Value& r) { return fillersHeld(r) > 0; }},
      {"every filler customer unlocked",
       [](rt::Value& r, const PlayedSlot&) {
         for (std::size_t f : fillers()) r["unlocked"][f] = 1;
       },
       nullptr, fillersToCome},
      {"no filler customer unlocked",
       [](rt::Value& r, const PlayedSlot&) {
         for (std::size_t f : fillers()) r["unlocked"][f] = 0;
       },
       nullptr, [](const PlayedSlot&, const rt::Value& r) { return fillersHeld(r) > 0; }},
      {"a locked filler's entry damaged",
       [](rt::Value& r, const PlayedSlot&) { r["unlocked"][fillers()[fillersHeld(r)]] = "x"; }, nullptr,
       fillersToCome},
      {"a starter topping unrevealed", [](rt::Value& r, const PlayedSlot&) { r["toppingsrevealed"][wing] = 0; }},
      {"no unlocked list", drop({"unlocked"})},
      {"no topping lists", drop({"toppings", "toppingsrevealed"}), nullptr, nullptr, 2},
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
       nullptr, nullptr, 2},
  };
  static const std::vector<Damage> all = [&] {
    std::vector<Damage> out = list;
    // A customer the slot lacks has no stars, seal or served order: what the
    // stars, the seals and the visits held is lost. The cheat replay marks
    // its rank-1 customers visited once.
    auto noneFrom = [](const char* key, bool cheatVisits) {
      return [key, cheatVisits](rt::Value& r, const PlayedSlot& s, std::size_t held) {
        for (std::size_t n = held; n < r[key].length(); ++n) {
          const auto row = customerRows().find(n);
          const bool marked =
              cheatVisits && s.cheat && row != customerRows().end() && !row->second.filler && row->second.rank == 1;
          r[key][n] = marked ? 1 : 0;
        }
      };
    };
    // An unlocked customer the first visits lack is first seen on the
    // earliest day the schedule lets it come, a locked one never: the days it
    // came are lost. At rank 1 only the first visits tell the cheat replay.
    auto earliestFrom = [](rt::Value& r, const PlayedSlot& s, std::size_t held) {
      for (std::size_t n = held; n < r["first"].length(); ++n) {
        const auto row = customerRows().find(n);
        double day = 0;
        if (row != customerRows().end() && r["unlocked"][n] == rt::Value(1)) {
          const CustomerRow& c = row->second;
          day = c.filler ? std::max(c.fillerAt + 3, c.rank + 1)
                : c.rank == 0 ? 1
                : c.rank == 1 ? (s.cheat && s.rank > 1 ? 1 : 2)
                              : c.rank;
        }
        r["first"][n] = day;
      }
    };
    auto tallies = [](rt::Value& r, const PlayedSlot&, std::size_t held) {
      for (std::size_t n = held; n < r["medalProgress"].length(); ++n) r["medalProgress"][n] = 0;
    };
    using Rebuilt = std::function<void(rt::Value&, const PlayedSlot&, std::size_t held)>;
    const rt::Value nested = rt::Value::newArray({rt::Value::newArray({1, 0})});
    const struct {
      const char* key;
      rt::Value instead;
      Rebuilt rebuilt = nullptr;  // none: the rest of the slot rebuilds it as it was
      On emptiable = nullptr;
    } fixed[] = {
        {"unlocked", nested},
        {"toppings", INFINITY},
        {"toppingsrevealed", nested},
        {"first", 0.75, earliestFrom},
        {"visits", nested, noneFrom("visits", true)},
        {"stars", INFINITY, noneFrom("stars", false)},
        {"seals", 0.75, noneFrom("seals", false)},
        // A new game writes no tallies, nor does the cheat replay; each day's end writes them all.
        {"medalProgress", 0.75, tallies,
         [](const PlayedSlot& s, const rt::Value&) { return s.day > 1 && !s.cheat; }},
        {"bonuses", nested},
        {"minigamesPlayed", INFINITY},
        {"minigamePrizes", nested},
    };
    for (const auto& f : fixed) {
      const std::string key = f.key;
      // What the damaged list reads as: rebuilt from entry `held` on, or as it was.
      using Proves = std::function<void(rt::Value&, const PlayedSlot&, double)>;
      auto rebuiltFrom = [rebuilt = f.rebuilt](std::function<std::size_t(const rt::Value&)> held) -> Proves {
        if (!rebuilt) return nullptr;
        return [rebuilt, held](rt::Value& r, const PlayedSlot& s, double) { rebuilt(r, s, held(r)); };
      };
      out.push_back({key + " cut to half",
                     [key](rt::Value& r, const PlayedSlot&) { r[key] = cutTo(r[key], halfOf(r, key.c_str())); },
                     rebuiltFrom([key](const rt::Value& r) { return halfOf(r, key.c_str()); })});
      for (bool emptied : {true, false})
        out.push_back({key + (emptied                 ? " emptied"
                              : f.instead.isArray() ? " nested in a list"
                                                    : " = " + f.instead.toText()),
                       [key, v = emptied ? rt::Value::newArray() : f.instead](rt::Value& r, const PlayedSlot&) {
                         r[key] = v.deepCopy();
                       },
                       rebuiltFrom([](const rt::Value&) { return std::size_t{0}; }), emptied ? f.emptiable : nullptr});
    }
    return out;
  }();
  return all;
}

// A lost day on a slot that holds every filler is bounded only from below: it
// reads as the earliest day its rank, its fillers, its first visits and its
// ribbon allow (day 100 is the day-101 game's ribbon). Elsewhere the fillers
// give it exactly.
const std::map<std::string, double> kEarliestDay = {
    {"rank1_day11", 10}, {"rank20_day101", 100}, {"rank41_day51", 49}, {"rank69_day80", 78}};

// Where the rest of the slot cannot outvote a damaged rank or day, one piece
// of evidence against one: the stored value stands and the rest is brought
// into agreement with it.
struct Tie {
  const char* slot;
  const char* damage;
  const char* key;
  const char* why;
};
const Tie kTies[] = {
    {"rank69_day80", "rank + 1", "rank", "past the schedule's last rank, with every filler come, only the score tells"},
    {"rank75_day80", "rank - 1", "rank", "past the schedule's last rank, only the fillers tell"},
    {"rank75_day80", "rank - 5", "rank", "past the schedule's last rank, only the fillers tell"},
    {"rank90_day96", "rank + 1", "rank", "the last day passed rank 91's limit, so only the fillers tell"},
    {"rank90_day96", "rank - 1", "rank", "past the schedule's last rank, only the fillers tell"},
    {"rank90_day96", "rank - 5", "rank", "past the schedule's last rank, only the fillers tell"},
    {"rank90_day96", "rank - 11", "rank", "past the schedule's last rank, only the fillers tell"},
    // With every filler come, the first day's end is told by the rank-1 rows
    // alone: the one held stays, and the other follows it.
    {"rank41_day51", "\"Didade\" flipped", "unlocked", "a rank-1 row held against one not held"},
    {"rank41_day51", "\"spicygarlic\" flipped", "toppings", "a rank-1 row held against one not held"},
};

// Where nothing else in the slot tells a damaged value from the sound one: it
// reads as stored, with no line.
const Tie kUntold[] = {
    {"rank69_day80", "rank - 1", "rank", "rank 68 holds every row of the schedule"},
    {"cheat12_day15", "the last filler locked", "unlocked",
     "the cheat keyword alone, then a first day without a rank-up, leaves one filler fewer"},
    {"cheat12_rank14_day19", "the last filler locked", "unlocked",
     "the cheat keyword alone, then a first day without a rank-up, leaves one filler fewer"},
    {"cheat12_day15", "day + 1", "day",
     "the cheat keyword alone, then a first day without a rank-up, takes a day more for as many fillers"},
    {"cheat12_rank14_day19", "day + 1", "day",
     "the cheat keyword alone, then a first day without a rank-up, takes a day more for as many fillers"},
};

// Ties in which the stored day would take away what the slot holds: fillers
// unlocked past its own, or a ribbon won after it where the fillers cannot
// tell. The slot keeps them, and the day is the earliest that holds them.
std::optional<double> dayFollowingWhatIsKept(const std::string& what, const rt::Value& played,
                                             const rt::Value& record, bool pinned) {
  const double day = valueAt(played, "day").toNumber();
  if (what == "the next filler unlocked" || what == "every filler customer unlocked")
    return day + fillersHeld(record) - fillersHeld(played);
  if (what == "a ribbon won after the day being played" && !pinned) return valueAt(record, "ribbon").toNumber();
  return std::nullopt;
}

template <std::size_t N>
const Tie* findIn(const Tie (&table)[N], const PlayedSlot& s, const Damage& d) {
  for (const auto& t : table)
    if (std::string(t.slot) == s.name && std::string(t.damage) == d.what) return &t;
  return nullptr;
}

TEST(PlayedSlots, OneDamagedValueReadsAsTheSoundSlotReadsIt) {
  std::set<std::string> tiesMet;
  for (const auto& slot : testing_support::playedSlots()) {
    SCOPED_TRACE(slot.name);
    const rt::Value& played = soundRecordOf(slot);
    const Loaded sound = load(played);
    ASSERT_TRUE(sound.lines.empty()) << sound.lines.front();
    const bool pinned = fillersHeld(played) < 8;
    EXPECT_EQ(pinned, !kEarliestDay.contains(slot.name));
    for (const auto& damage : singleDamages()) {
      if (damage.on && !damage.on(slot, played)) continue;
      SCOPED_TRACE(damage.what);
      rt::Value record = played.deepCopy();
      damage.apply(record, slot);
      const Loaded read = load(record);
      // A whole day moved is told by the fillers alone, one piece against one,
      // and by nothing once every filler has come: it stands.
      const std::string what = damage.what;
      // On a new game's slot the rank-1 rows it lacks tell any later day.
      const bool newGame = slot.days.empty();
      const bool dayMoved = !newGame && (what == "day + 1" || what == "day + 1000");
      const bool dayBack = what == "day - 1";
      const Tie* tie = findIn(kTies, slot, damage);
      const Tie* untold = findIn(kUntold, slot, damage);
      const std::optional<double> dayKept =
          newGame ? std::nullopt : dayFollowingWhatIsKept(what, played, record, pinned);
      if (untold || ((dayMoved || dayBack) && !pinned)) {
        SCOPED_TRACE(untold ? untold->why : "every filler has come");
        if (untold) tiesMet.insert(std::string(untold->slot) + untold->damage);
        EXPECT_TRUE(read.lines.empty()) << read.lines.front();
        const char* key = untold ? untold->key : "day";
        EXPECT_TRUE(testing_support::sameValue(valueAt(read.record, key), valueAt(record, key))) << key;
      } else if (tie || dayMoved) {
        SCOPED_TRACE(tie ? tie->why : "only the fillers tell the day");
        if (tie) tiesMet.insert(std::string(tie->slot) + tie->damage);
        const char* key = tie ? tie->key : "day";
        EXPECT_TRUE(testing_support::sameValue(valueAt(read.record, key), valueAt(record, key))) << key;
        EXPECT_EQ(read.lines.size(), 1u) << (read.lines.empty() ? "" : read.lines.front());
        if (!tie) {
          // The fillers follow the day: one for each day more, none past the eighth.
          const double more = valueAt(record, "day").toNumber() - valueAt(played, "day").toNumber();
          EXPECT_EQ(fillersHeld(read.record), std::clamp(fillersHeld(played) + more, 0.0, 8.0));
        }
      } else if (dayKept) {
        SCOPED_TRACE("one piece against one, and only one side takes nothing away: the day follows what it keeps");
        EXPECT_EQ(valueAt(read.record, "day").toNumber(), *dayKept);
        EXPECT_EQ(fillersHeld(read.record), fillersHeld(record));
        EXPECT_EQ(valueAt(read.record, "ribbon").toNumber(), valueAt(record, "ribbon").toNumber());
        EXPECT_EQ(valueAt(read.record, "rank").toNumber(), valueAt(record, "rank").toNumber());
        EXPECT_EQ(read.lines.size(), 1u) << (read.lines.empty() ? "" : read.lines.front());
      } else {
        const double day =
            damage.dayUnknown && !pinned ? kEarliestDay.at(slot.name) : valueAt(sound.record, "day").toNumber();
        rt::Value expected = sound.record.deepCopy();
        expected["day"] = day;
        if (damage.proves) damage.proves(expected, slot, day);
        EXPECT_EQ(differences(read.record, expected), "");
        EXPECT_EQ(read.lines.size(), damage.lines) << (read.lines.empty() ? "" : read.lines.back());
      }
      expectLoadsAsItIs(read.record);
    }
  }
  for (const auto& t : kTies) EXPECT_TRUE(tiesMet.contains(std::string(t.slot) + t.damage)) << t.slot << t.damage;
  for (const auto& t : kUntold) EXPECT_TRUE(tiesMet.contains(std::string(t.slot) + t.damage)) << t.slot << t.damage;
}

}  // namespace

namespace {

// What a load settles plays on: a day to its end (`kind`: 'U' ranks up, '.'
// does not) and its cards, saved; the save loads with no line and reads as
// it was saved, the day's filler kept.
void expectADayPlayedOnSavesWhatLoadsAsItIs(const rt::Value& record, char kind) {
  ProfileGame g;
  storeRecord(g, record);
  auto& u = g.user();
  u.loadData(1);
  testing_support::playSlotDay(u, kind);
  u.saveData(false);
  const rt::Value saved = u.toRecord();
  ProfileGame again(g.store);
  again.user().loadData(1);
  EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
  EXPECT_EQ(differences(again.user().toRecord(), saved), "");
}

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
// highest rank whose customers the list still holds.
TEST(PlayedSlots, WithTheRankAndTheScoreLostTheRankIsTheHighestTheRestProves) {
  const struct {
    const char* slot;
    bool cut;  // "unlocked" cut to 50 entries too
    double rank;
  } rows[] = {
      {"rank5_day7", false, 5},    {"rank20_day101", false, 20}, {"rank69_day80", false, 68},
      {"rank75_day80", false, 75}, {"rank90_day96", false, 90},  {"cheat12_day15", false, 12},
      {"rank69_day80", true, 28},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.slot) + (row.cut ? ", unlocked cut to 50 entries" : ""));
    rt::Value record = soundRecordOf(testing_support::playedSlot(row.slot)).deepCopy();
    record["rank"] = std::nan("");
    record["score"] = std::nan("");
    if (row.cut) record["unlocked"].array().items.resize(50);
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
// reads as the earliest day the rest allows, and the fillers, the first visits
// and the ribbon stay as played.
TEST(PlayedSlots, ADayTheFillersTheFirstVisitsAndTheRibbonDisproveFalls) {
  const struct {
    const char* slot;
    double day, read;
  } rows[] = {{"rank20_day101", 21, 100}, {"rank1_day11", 2.5, 10}, {"rank12_day19", 12.5, 19}};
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
  // Customers of rank 30, 40 and 68: a rank rises once a day at most.
  const struct {
    const char* name;
    double first;
  } rows[] = {{"Melbito", 30}, {"Zod", 40}, {"Tullo Benvo", 68}};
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
