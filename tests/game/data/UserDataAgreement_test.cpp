// A slot as evidence: slots played by the game's own rules, each with one value
// damaged, read the damaged value as the rest of the slot proves it and every
// other value as it is stored; and every slot the game's own play leaves loads
// with nothing to mend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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
};

TEST(PlayedSlots, OneDamagedValueReadsAsTheRestOfTheSlotProvesItAndNothingElseMoves) {
  Names names;
  const std::vector<std::size_t> fillers = testing_support::fillerNumbers();
  const std::size_t pemlin = names.customer("Pemlin"), vodor = names.customer("Vodor");
  const std::size_t ranch = names.topping("ranch"), boneless = names.topping("boneless");
  const rt::Value nan = std::nan("");
  auto limitOf = [&](double rank) { return names.g.user().rankLimitAt(rank); };
  auto fillersHeld = [&](const rt::Value& r) {
    int n = 0;
    for (std::size_t f : fillers) n += r.find("unlocked")->at(f) == rt::Value(1) ? 1 : 0;
    return n;
  };

  using Apply = std::function<void(rt::Value&, const PlayedSlot&)>;
  // What the damaged keys read as, from the sound slot as loaded; the sound values when none.
  using Proves = std::function<void(rt::Value&, const PlayedSlot&)>;
  using On = std::function<bool(const PlayedSlot&)>;
  const On everywhere = [](const PlayedSlot&) { return true; };
  const On aboveRankOne = [](const PlayedSlot& s) { return s.rank > 1; };
  const Proves theScoreRankBegins = [&](rt::Value& r, const PlayedSlot& s) { r["score"] = limitOf(s.rank); };
  const Proves theProvenDay = [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.provenDay; };
  auto set = [](const char* key, rt::Value v) { return [key, v](rt::Value& r, const PlayedSlot&) { r[key] = v; }; };
  auto drop = [](std::vector<const char*> keys) {
    return [keys](rt::Value& r, const PlayedSlot&) {
      for (const char* k : keys) r.object().erase(k);
    };
  };
  const struct {
    const char* what;
    Apply apply;
    Proves proves;
    On on;
    std::size_t lines = 1;  // one for each list damaged
  } damages[] = {
      {"rank NaN", set("rank", nan), nullptr, everywhere},
      {"rank -1", set("rank", -1), nullptr, everywhere},
      {"rank null", set("rank", rt::Value(nullptr)), nullptr, everywhere},
      {"rank true", set("rank", true), nullptr, everywhere},
      {"rank as a text", [](rt::Value& r, const PlayedSlot& s) { r["rank"] = rt::numberToText(s.rank); }, nullptr,
       everywhere},
      {"rank Infinity", set("rank", INFINITY), nullptr, everywhere},
      {"rank 1e300", set("rank", 1e300), nullptr, everywhere},
      {"rank 10000", set("rank", 10000), nullptr, everywhere},
      {"a rank the score and the day cannot have reached",
       [](rt::Value& r, const PlayedSlot& s) { r["rank"] = s.day + 30; }, nullptr, everywhere},
      {"a rank below, whose lists it does not hold", [](rt::Value& r, const PlayedSlot& s) { r["rank"] = s.rank - 1; },
       nullptr, [](const PlayedSlot& s) { return s.rank > 1 && s.rank <= 68; }},
      {"score NaN", set("score", nan), theScoreRankBegins, everywhere},
      {"score as a text", set("score", "25950"), theScoreRankBegins, everywhere},
      {"score -5", set("score", -5), theScoreRankBegins, everywhere},
      {"no score", drop({"score"}), theScoreRankBegins, everywhere},
      {"a score short of the rank", set("score", 5), theScoreRankBegins, aboveRankOne},
      {"day NaN", set("day", nan), theProvenDay, everywhere},
      {"day 0", set("day", 0), theProvenDay, everywhere},
      {"day -3", set("day", -3), theProvenDay, everywhere},
      {"day as a text", set("day", "23"), theProvenDay, everywhere},
      {"no day", drop({"day"}), theProvenDay, everywhere},
      {"a day before the rank", [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.rank - 1; }, theProvenDay,
       aboveRankOne},
      {"a day that is no whole number", [](rt::Value& r, const PlayedSlot& s) { r["day"] = s.day + 0.5; }, nullptr,
       everywhere},
      // A first visit is a day played: the last one at the latest.
      {"day NaN, a customer first seen on the last day played",
       [&](rt::Value& r, const PlayedSlot& s) {
         r["day"] = nan;
         r["first"][pemlin] = s.day - 1;
       },
       [&](rt::Value& r, const PlayedSlot& s) {
         r["day"] = std::max(s.provenDay, s.day - 1);
         r["first"][pemlin] = s.day - 1;
       },
       everywhere},
      {"day NaN, a first visit that is no day",
       [&](rt::Value& r, const PlayedSlot& s) {
         r["day"] = nan;
         r["first"][pemlin] = s.day + 10.5;
       },
       [&](rt::Value& r, const PlayedSlot& s) {
         r["day"] = s.provenDay;
         r["first"][pemlin] = s.provenDay;  // brought to the day being played
       },
       everywhere, 2},
      // With two values damaged, the rank is the highest the lists prove: past
      // the schedule's last rank, its last.
      {"rank and score NaN",
       [&](rt::Value& r, const PlayedSlot&) {
         r["rank"] = nan;
         r["score"] = nan;
       },
       [&](rt::Value& r, const PlayedSlot& s) {
         r["rank"] = std::min(s.rank, 68.0);
         r["score"] = limitOf(std::min(s.rank, 68.0));
       },
       everywhere, 2},
      {"no unlocked list", drop({"unlocked"}), nullptr, everywhere},
      {"no topping lists", drop({"toppings", "toppingsrevealed"}), nullptr, everywhere, 2},
      {"no toppingsrevealed", drop({"toppingsrevealed"}), nullptr, everywhere},
      // The first day's rank-up, or not, is then a guess: its rows came.
      {"no unlock lists", drop({"unlocked", "toppings", "toppingsrevealed"}), nullptr,
       [](const PlayedSlot& s) { return !s.rankUpOnDayOne; }, 3},
      {"every filler customer unlocked",
       [&](rt::Value& r, const PlayedSlot&) {
         for (std::size_t f : fillers) r["unlocked"][f] = 1;
       },
       nullptr, [&](const PlayedSlot& s) { return s.provenDay == s.day; }},
      {"no filler customer unlocked",
       [&](rt::Value& r, const PlayedSlot&) {
         for (std::size_t f : fillers) r["unlocked"][f] = 0;
       },
       nullptr, [](const PlayedSlot& s) { return s.day > s.rank + 1; }},
      {"damaged unlock entries",
       [&](rt::Value& r, const PlayedSlot&) {
         r["unlocked"][pemlin] = "x";
         r["unlocked"][vodor] = nan;
         r["unlocked"][fillers[0]] = 0.5;
         r["toppings"][ranch] = -1;
         r["toppings"][boneless] = "1";
       },
       nullptr, everywhere, 2},
      {"a ribbon won after the day being played",
       [](rt::Value& r, const PlayedSlot& s) { r["ribbon"] = s.day + 3; },
       [](rt::Value& r, const PlayedSlot&) { r["ribbon"] = 0; }, everywhere},
  };

  for (const auto& slot : testing_support::playedSlots()) {
    SCOPED_TRACE(slot.name);
    const rt::Value played = testing_support::playedRecord(slot);
    rt::Value sound;
    {
      ProfileGame g;
      storeRecord(g, played);
      g.user().loadData(1);
      ASSERT_TRUE(g.user().loadRepairs.empty()) << g.user().loadRepairs.front();
      sound = g.user().toRecord();
      EXPECT_EQ(fillersHeld(sound), std::min(8.0, slot.provenDay - slot.rank - (slot.rankUpOnDayOne ? 0 : 1)));
    }
    for (const auto& damage : damages) {
      if (!damage.on(slot)) continue;
      SCOPED_TRACE(damage.what);
      rt::Value record = played.deepCopy();
      damage.apply(record, slot);
      ProfileGame g;
      storeRecord(g, record);
      auto& u = g.user();
      u.loadData(1);
      EXPECT_EQ(u.loadRepairs.size(), damage.lines) << (u.loadRepairs.empty() ? "" : u.loadRepairs.back());
      EXPECT_EQ(u.lastRankLimit, u.getLastRankLimit());
      rt::Value expected = sound.deepCopy();
      if (damage.proves) damage.proves(expected, slot);
      const rt::Value loaded = u.toRecord();
      for (const auto& [key, value] : expected.object()) {
        const rt::Value read = loaded.find(key) ? *loaded.find(key) : rt::Value();
        EXPECT_TRUE(testing_support::sameValue(read, value))
            << key << " reads " << read.toText().substr(0, 300) << ", not " << value.toText().substr(0, 300);
      }

      // What the load made of it saves and loads again as it is.
      u.saveData(false);
      ProfileGame again(g.store);
      again.user().loadData(1);
      EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
    }
  }
}

// A list of 50 customers, as a slot of a smaller catalogue would hold: the
// customers it lacks take the schedule's value, and it says so (a list
// padded with 0 would lock a rank's own customers and the ones of rank 0).
TEST(PlayedSlots, AnUnlockedListOf50EntriesReadsTheOthersFromTheSchedule) {
  Names names;
  rt::Value record = testing_support::playedRecord(testing_support::playedSlot("rank69_day80"));
  record["unlocked"].array().items.resize(50);
  for (const char* key : {"stars", "seals", "visits", "first"}) record[key].array().items.resize(50);
  ProfileGame g;
  storeRecord(g, record);
  auto& u = g.user();
  u.loadData(1);
  ASSERT_EQ(u.loadRepairs.size(), 1u);
  EXPECT_NE(u.loadRepairs[0].find("\"unlocked\" lacks entries"), std::string::npos) << u.loadRepairs[0];
  EXPECT_NE(u.loadRepairs[0].find("it holds 50 of 90 entries"), std::string::npos) << u.loadRepairs[0];
  ASSERT_EQ(u.customersUnlocked.size(), 90u);
  for (std::size_t n = 1; n < 90; ++n) EXPECT_EQ(u.customersUnlocked[n], 1) << n;
  // The other lists are padded with 0, as customers the slot has not met yet.
  for (const auto* list : {&u.customerStars, &u.customerVisits, &u.customerFirstVisit}) {
    ASSERT_EQ(list->size(), 90u);
    EXPECT_EQ(list->back(), 0);
  }
}

// Filler toppings come with the calendar, so a slot may hold one or not: an
// entry of 0 or 1 stays as stored, a damaged or missing one reads as locked.
TEST(PlayedSlots, AFillerToppingIsKeptAsStoredAndReadsAsLockedWhenDamaged) {
  ProfileGame g;
  g.game.gameData->unlockArray.emplace_back(3, "toppingfiller", "fry", "French Fries", 10);
  auto& tables = *g.game.gameData;
  std::erase_if(tables.unlockArray, [](const dinerGame::data::UnlockData& row) {
    return row.type == "topping" && row.tag == "fry";
  });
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
