// Save slots: new games, loading with defaults, saving, flushing, erasing,
// labels, damaged records and a restart on the same store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/utils/SlotBackupCheck.hpp"
#include "marrowby/api/utils/BackupFile.hpp"
#include "rt/core/Errors.hpp"
#include "rt/events/NetStatusEvent.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/system/Files.hpp"
#include "rt/utils/Amf3Nesting.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "support/PathLimitFolder.hpp"
#include "support/PlayedSlots.hpp"
#include "support/ProfileGame.hpp"
#include "support/ReadOnlyStore.hpp"
#include "support/TempDir.hpp"

using dinerGame::data::UserData;
using testing_support::ProfileGame;
using testing_support::TraceCapture;

namespace {

std::vector<std::string> keysOf(const rt::Value& record) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : record.object()) keys.push_back(k);
  return keys;
}

std::string joined(const rt::Value& v) { return v.array().join(); }

// Writes a slot record straight into the store, as an older or damaged game left it.
void storeRecord(ProfileGame& g, int slot, const rt::Value& record) {
  auto so = g.registry.getLocal("tulloscrisporahd" + std::to_string(slot), "/");
  so->data().clear();
  for (const auto& [k, v] : record.object()) so->data()[k] = v;
  so->flush();
}

TEST(SaveSlots, NewGameRecordKeyForKey) {
  ProfileGame g;
  g.user().createNewSlot(2, "Zadud", "zovid");
  rt::Value r = ProfileGame(g.store).record(2);  // what a restarted game finds
  auto keys = keysOf(r);
  ASSERT_EQ(keys.size(), 47u);
  EXPECT_EQ(keys.front(), "playername");
  EXPECT_EQ(keys.back(), "trainingflags");
  EXPECT_FALSE(r.has("version"));
  EXPECT_FALSE(r.has("visitedlobby"));
  EXPECT_EQ(r["rank"].toNumber(), 1);
  EXPECT_EQ(r["day"].toNumber(), 1);
  EXPECT_EQ(r["score"].toNumber(), 0);
  EXPECT_EQ(r["tips"].toNumber(), 0);
  EXPECT_EQ(r["playername"].toText(), "Zadud");
  EXPECT_EQ(r["character"].toText(), "zovid");
  EXPECT_EQ(joined(r["hasnewclothingtypes"]), "shirt,pants");
  EXPECT_EQ(r["inventory"].length(), 2u);
  EXPECT_EQ(joined(r["inventory"].at(0)), "wall1,0,1,1,0");
  EXPECT_EQ(joined(r["inventory"].at(1)), "floor1,0,1,1,0");
  EXPECT_EQ(joined(r["bonuses"]), "0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(r["trainingflags"].length(), 0u);
  EXPECT_EQ(r["medalsEarned"].length(), 0u);
  EXPECT_EQ(r["continuedgame"], rt::Value(false));
  EXPECT_EQ(r["workerdata"]["hair"].toText(), "hair_zadud");
  EXPECT_EQ(r["waiterdata"]["hair"].toText(), "hair_short01");
  // The critic, the six closers and the first six regulars start unlocked and seen.
  EXPECT_EQ(r["unlocked"].length(), 90u);
  double unlocked = 0;
  for (const auto& v : r["unlocked"].array()) unlocked += v.toNumber();
  EXPECT_EQ(unlocked, 13);
  EXPECT_EQ(r["first"].at(13).toNumber(), 1);
  EXPECT_EQ(r["toppings"].length(), g.user().toppingIndexes.size());
  EXPECT_EQ(g.user().whichSlot, 2);
}

TEST(SaveSlots, BlankNamesTakeThePresetName) {
  struct Row {
    const char* name;
    const char* character;
    const char* result;
  } rows[] = {{"", "zovid", "Zadud"}, {" ", "zovid", "Zadud"}, {"  ", "davo", "Vovez"},
              {"  ", "custom", "Vovez"}, {"   ", "davo", "   "}, {"Pat", "davo", "Pat"}};
  for (const auto& r : rows) {
    ProfileGame g;
    g.user().createNewSlot(1, r.name, r.character);
    EXPECT_EQ(g.user().myName, r.result) << "'" << r.name << "'";
  }
  ProfileGame davo;
  davo.user().createNewSlot(3, "", "davo");
  EXPECT_EQ(davo.user().hasNewClothingTypes, (std::vector<std::string>{"shirt", "shoes", "pants"}));
  EXPECT_EQ(davo.game.workerData->gender, "female");
}

TEST(SaveSlots, LoadingFillsDefaults) {
  ProfileGame g;
  g.user().createNewSlot(1, "Pat", "zovid");
  rt::Value r = g.record(1).deepCopy();
  r["bonuses"] = rt::Value::newArray({0, 0, "alarm1"});
  r["tips"] = 4200;
  r["tickets"] = 7;
  r["lobbytrim"] = 0;
  r["lobbytop"] = 0x123456;
  r.object().erase("allmoney");
  r.object().erase("alltickets");
  r.object().erase("toppingsrevealed");
  r["toppings"][1] = 1;
  // Customers the list lacks are filled in as the unlock schedule gives them.
  r["unlocked"].array().items.resize(10);
  storeRecord(g, 1, r);

  ProfileGame restarted(g.store);
  auto& u = restarted.user();
  u.loadData(1);
  EXPECT_EQ(u.bonusUpgrades.size(), 14u);
  EXPECT_TRUE(u.hasBonus("alarm1"));
  EXPECT_EQ(u.bonusUpgrades[13].toNumber(), 0);
  EXPECT_EQ(u.totalMoneyEarned, 4200);
  EXPECT_EQ(u.totalTicketsEarned, 7);
  EXPECT_EQ(u.lobbyTrim, 0u);  // a stored 0 is black, which the colour popup gives
  EXPECT_EQ(u.lobbyTop, 0x123456u);
  EXPECT_EQ(u.toppingsRevealed, u.toppingsUnlocked);
  EXPECT_EQ(u.customersUnlocked, g.user().customersUnlocked);

  rt::Value twenty = rt::Value::newArray();
  for (int i = 0; i < 20; ++i) twenty.array().push_back(0);
  r["bonuses"] = twenty;
  storeRecord(restarted, 1, r);
  u.loadData(1);
  EXPECT_EQ(u.bonusUpgrades.size(), 20u);
}

TEST(SaveSlots, RecordMissingRequiredKeysIsNotHalfLoaded) {
  ProfileGame g;
  g.user().createNewSlot(1, "Pat", "zovid");
  const auto filler = static_cast<std::size_t>(g.game.customerData->getCustomerIndex("Dide"));
  testing_support::playCareer(g.user(), 1, false, 1);  // the second day's end brings the first filler
  ASSERT_EQ(g.user().customersUnlocked[filler], 1);
  g.user().customerVisits[12] = 9;
  g.user().saveData(false);
  rt::Value r = g.record(1).deepCopy();
  r.object().erase("stars");
  r.object().erase("score");
  r.object().erase("playername");
  r["day"] = "seven";
  storeRecord(g, 1, r);

  ProfileGame restarted(g.store);
  TraceCapture trace;
  auto& u = restarted.user();
  u.loadData(1);
  EXPECT_EQ(u.myRank, 1);
  EXPECT_EQ(u.totalScore, 0);
  // A filler at rank 1 came at the end of day 2 at the earliest: the first day's brought rank 1's rows.
  EXPECT_EQ(u.currentDay, 3);
  EXPECT_EQ(u.myName, "Anonymous");
  EXPECT_EQ(u.customerStars.size(), 90u);
  EXPECT_EQ(u.customersUnlocked[filler], 1);  // the readable lists are kept
  EXPECT_EQ(u.customerVisits[12], 9);
  EXPECT_EQ(u.clothingInventory, g.user().clothingInventory);
  EXPECT_TRUE(trace.has("\"stars\""));
  EXPECT_TRUE(trace.has("\"day\" holds String"));
}

// Numbers from outside on a game played to rank 5 on day 5: a damaged rank
// reads as the rank the rest of the slot proves, a damaged score as the points
// at which that rank began, a damaged day as the latest the slot proves, and
// infinite or NaN tips as missing; in the load and in the slot list alike.
TEST(SaveSlots, DamagedNumbersLoadInRangeAndLabelAsStandIns) {
  struct Row {
    rt::Value rank, score, tips, day;
    double loadedRank, loadedScore, loadedTips, loadedDay;
    const char* logged;
  } rows[] = {
      {1e12, 2100, 20, 5, 5, 2100, 20, 5, "\"rank\" holds 1000000000000, not a rank; the rest of the slot proves rank 5"},
      {INFINITY, NAN, INFINITY, -INFINITY, 5, 2100, 0, 5, "\"score\" holds NaN; it is read as 2100"},
      {2.5, 1e300, 7, NAN, 5, 2100, 7, 5, "\"rank\" holds 2.5, not a rank"},
      // Day 9 would bring four filler customers the slot lacks.
      {3, 1.7976931348623157e308, -1e16, 9, 5, 2100, 0, 5,
       "\"rank\" holds 3, which disagrees with the customers \"unlocked\" holds, the toppings \"toppings\" holds"},
      {-4, 0, 0, 3, 5, 2100, 0, 5, "\"day\" holds 3, before rank 5 could be reached; it is read as 5"},
      {5, 2100, 0, 2, 5, 2100, 0, 5, "\"day\" holds 2, before rank 5"},
  };
  for (const auto& row : rows) {
    ProfileGame g;
    g.user().createNewSlot(1, "Pat", "zovid");
    while (g.user().myRank < 5) {
      g.user().addToDailyScore(80, 80, 80, 80, g.user().getNextRankLimit() - g.user().totalScore, 0, 0);
      g.user().saveScores();
    }
    rt::Value r = g.record(1).deepCopy();
    r["rank"] = row.rank;
    r["score"] = row.score;
    r["tips"] = row.tips;
    r["day"] = row.day;
    storeRecord(g, 1, r);

    ProfileGame restarted(g.store);
    TraceCapture trace;
    auto& u = restarted.user();
    rt::Value label = u.loadLabelsForSlot(1);
    EXPECT_EQ(label["rank"].toNumber(), row.loadedRank) << row.logged;
    EXPECT_EQ(label["score"].toNumber(), row.loadedScore) << row.logged;
    EXPECT_EQ(label["tips"].toNumber(), row.loadedTips) << row.logged;
    EXPECT_EQ(label["day"].toNumber(), row.loadedDay) << row.logged;
    u.loadData(1);
    EXPECT_EQ(u.myRank, row.loadedRank) << row.logged;
    EXPECT_EQ(u.lastRankLimit, u.getLastRankLimit()) << row.logged;
    EXPECT_EQ(u.totalScore, row.loadedScore) << row.logged;
    EXPECT_EQ(u.totalTips, row.loadedTips) << row.logged;
    EXPECT_EQ(u.currentDay, row.loadedDay) << row.logged;
    EXPECT_TRUE(trace.has(row.logged)) << row.logged << testing::PrintToString(u.loadRepairs);
  }
}

// The fuzzer's seeds at the limits, restored and played as a player would: each
// ends on its outcome and the slot loads and saves without stalling.
TEST(SaveSlots, BackupsAtTheLimitsRestoreOrAreRefusedAndNeverStall) {
  using marrowby::api::utils::RestoreOutcome;
  const std::filesystem::path seeds =
      (std::filesystem::path(CRISPORA_TEST_DATA_DIR) / "../../fuzz/corpus/backup_restore").lexically_normal();
  const struct {
    const char* file;
    RestoreOutcome outcome;
  } rows[] = {
      {"limit_rank_1e12", RestoreOutcome::Invalid},          {"limit_rank_1e300", RestoreOutcome::Invalid},
      {"limit_rank_infinity", RestoreOutcome::Invalid},      {"limit_rank_nan", RestoreOutcome::Invalid},
      {"limit_rank_fraction", RestoreOutcome::Invalid},      {"limit_rank_past_titles", RestoreOutcome::Success},
      {"limit_numbers_not_finite", RestoreOutcome::Invalid}, {"limit_numbers_huge", RestoreOutcome::Invalid},
      {"limit_long_lists", RestoreOutcome::Success},         {"limit_long_name", RestoreOutcome::Success},
      {"limit_control_characters", RestoreOutcome::Success}, {"limit_bytes_after_record", RestoreOutcome::Failure},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    ProfileGame g;
    g.user().createNewSlot(3, "Pat", "zovid");
    const std::vector<std::uint8_t> file = rt::readWholeFile(seeds / row.file, 1 << 20);
    EXPECT_EQ(marrowby::api::utils::restoreBackup(file, "tulloscrisporahd", 3, "/",
                                                  dinerGame::utils::slotBackupRequiredMembers()),
              row.outcome);
    ProfileGame restarted(g.store);
    auto& u = restarted.user();
    rt::Value label = u.loadLabelsForSlot(3);
    EXPECT_TRUE(std::isfinite(label["score"].toNumber()));
    u.loadData(3);
    EXPECT_TRUE(UserData::isPlayableRank(u.myRank));
    EXPECT_TRUE(std::isfinite(u.getNextRankLimit()));
    u.saveData(false);
  }
}

// A key the load does not read, holding values nested past what any save can
// write (as a file damaged on disk holds them, or one an older build read and
// kept), would make every later save of the slot fail. The load drops it with
// one line and keeps the file as it came; the day played next is saved, and
// what it saved loads with nothing to say.
TEST(SaveSlots, AKeyNestedTooDeepToSaveIsDroppedAndTheNextDayIsSaved) {
  const rt::Value played = testing_support::playedRecord(testing_support::playedSlot("rank5_day7"));
  const auto key = rt::SharedObjectKey::make("tulloscrisporahd1", "/");
  // One level past the limit with the record around it, and as deep as a load
  // reads to drop just the key.
  for (const int lists : {rt::amf3::kMaxDepth, rt::amf3::kMaxDroppedDepth - 1}) {
    SCOPED_TRACE(lists);
    std::vector<std::uint8_t> file = rt::amf3Encode(played);
    file.pop_back();  // the empty name that ends the members
    file.insert(file.end(), {0x0B, 'n', 'o', 't', 'e', 's'});
    for (int i = 0; i < lists - 1; ++i) file.insert(file.end(), {0x09, 0x03, 0x01});
    file.insert(file.end(), {0x09, 0x01, 0x01, 0x01});
    auto store = std::make_shared<rt::MemoryStore>();
    store->objects[key] = file;

    ProfileGame g(store);
    TraceCapture trace;
    auto& u = g.user();
    u.loadData(1);
    const std::string line =
        "Save slot key \"notes\" held values nested deeper than 64 levels, which no save can write; it is dropped.";
    EXPECT_EQ(u.loadRepairs, std::vector<std::string>{line});
    EXPECT_EQ(std::count_if(trace.lines.begin(), trace.lines.end(),
                            [](const std::string& l) { return l.find("notes") != std::string::npos; }),
              1);
    EXPECT_EQ(u.myRank, 5);
    EXPECT_EQ(u.currentDay, 7);

    testing_support::playSlotDay(u, '.');
    EXPECT_EQ(u.currentDay, 8);
    EXPECT_FALSE(trace.has("Error saving")) << trace.lines.back();
    ASSERT_EQ(store->keptCopies.size(), 1u);
    EXPECT_EQ(store->keptCopies[0].first, "repaired");
    EXPECT_EQ(store->keptCopies[0].second, file);

    ProfileGame again(store);
    TraceCapture quiet;
    again.user().loadData(1);
    EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
    EXPECT_EQ(again.user().currentDay, 8);
    EXPECT_FALSE(again.record(1).has("notes"));
  }
}

// A record stored in slot 1, loaded and saved, and the save loaded again.
struct LoadedAndSaved {
  rt::Value read;  // the record as the load read it
  std::vector<std::string> lines, linesAgain;
  std::vector<std::uint8_t> stored;  // the file as it came
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> kept;
};
LoadedAndSaved loadAndSave(const rt::Value& record) {
  ProfileGame g;
  storeRecord(g, 1, record);
  auto store = std::static_pointer_cast<rt::MemoryStore>(g.store);
  LoadedAndSaved out;
  out.stored = store->objects.at(rt::SharedObjectKey::make("tulloscrisporahd1", "/"));
  ProfileGame loading(g.store);
  loading.user().loadData(1);
  out.read = loading.user().toRecord();
  out.lines = loading.user().loadRepairs;
  loading.user().saveData(false);
  out.kept = store->keptCopies;
  ProfileGame again(g.store);
  again.user().loadData(1);
  out.linesAgain = again.user().loadRepairs;
  return out;
}

// The keys whose value differs between two records, each key of either.
std::set<std::string> keysThatDiffer(const rt::Value& a, const rt::Value& b) {
  std::set<std::string> keys, out;
  for (const rt::Value* r : {&a, &b})
    for (const auto& [k, v] : r->object()) keys.insert(k);
  for (const auto& k : keys)
    if (!a.find(k) || !b.find(k) || !testing_support::sameValue(*a.find(k), *b.find(k))) out.insert(k);
  return out;
}

// Every key a new game writes stays in the record from then on, of its kind.
// On a game's record (a hundred days played, or a new game), each of those
// keys absent, or holding a value that tests false where a save writes no
// such value, is one line naming the key; it reads as the key's default and
// nothing else changes; the file is kept as it came, and what is saved loads
// with no line. A count of 0 and a flag of false are what play writes: no line.
TEST(SaveSlots, AKeyAGameAlwaysWritesAbsentOrOfAnotherKindIsToldOnceAndReadsAsItsDefault) {
  enum class Holds { count, colour, wholeFromOne, text, flag, list };
  using Reads = std::function<rt::Value(const rt::Value& stored, const rt::Value& soundRead)>;
  const auto is = [](rt::Value v) -> Reads { return [v](const rt::Value&, const rt::Value&) { return v; }; };
  const auto storedAt = [](const char* key) -> Reads {
    return [key](const rt::Value& stored, const rt::Value&) { return *stored.find(key); };
  };
  const auto zeros = [](std::size_t n) {
    rt::Value list = rt::Value::newArray();
    for (std::size_t i = 0; i < n; ++i) list.array().push_back(0);
    return list;
  };
  const auto lookOf = [](const std::string& which) {
    dinerGame::data::WorkerData look;
    if (which == "zovid")
      look.setupPremadeMale();
    else if (which == "davo")
      look.setupPremadeFemale();
    else
      look.setupDefaults();
    return look.getDataToSave();
  };
  const rt::Value newGame = [] {
    ProfileGame g;
    g.user().createNewSlot(1, "Pat", "zovid");
    return g.record(1).deepCopy();
  }();
  ProfileGame plain;
  const struct {
    const char* key;
    Holds holds;
    Reads reads;
  } keys[] = {
      {"playername", Holds::text, is("Anonymous")},
      {"tips", Holds::count, is(0)},
      {"tickets", Holds::count, is(0)},
      {"allmoney", Holds::count, storedAt("tips")},
      {"alltickets", Holds::count, storedAt("tickets")},
      {"character", Holds::text, is("zovid")},
      {"continuedgame", Holds::flag, is(true)},  // every load sets it
      {"visitedshop", Holds::flag, is(false)},
      {"visitedbadges", Holds::flag, is(false)},
      {"shownparade", Holds::flag, is(false)},
      {"floatsparade", Holds::count, is(0)},
      {"clicktwitter", Holds::flag, is(false)},
      {"clickfacebook", Holds::flag, is(false)},
      {"lastmonth", Holds::count, is(0)},
      {"numnapkins", Holds::count, is(0)},
      {"hasnewfurni", Holds::flag, is(false)},
      {"hasnewclothing", Holds::flag, is(false)},
      {"hasnewclothingtypes", Holds::list, is(rt::Value::newArray())},
      {"workerdata", Holds::list,
       [&](const rt::Value& r, const rt::Value&) { return lookOf(r.find("character")->toText()); }},
      {"waiterdata", Holds::list,
       [&](const rt::Value& r, const rt::Value&) { return lookOf(r.find("waiter")->toText()); }},
      {"waiter", Holds::text, is("custom")},
      {"waitername", Holds::text, is("Waiter")},
      {"didcreatewaiter", Holds::flag, is(false)},
      {"bonuses", Holds::list, is(zeros(14))},
      {"ribbon", Holds::count, is(0)},
      {"inventory", Holds::list, is(*newGame.find("inventory"))},
      {"lobby", Holds::list, is(rt::Value::newArray())},
      {"wallpaper", Holds::wholeFromOne, is(1)},
      {"flooring", Holds::wholeFromOne, is(1)},
      {"lobbytrim", Holds::colour, is(plain.user().defaultLobbyTrim)},
      {"lobbytop", Holds::colour, is(plain.user().defaultLobbyTop)},
      {"clothinginventory", Holds::list, is(*newGame.find("clothinginventory"))},  // a zovid's fresh batch
      {"medalsEarned", Holds::list, is(rt::Value::newArray())},
      {"medalProgress", Holds::list,
       [&](const rt::Value&, const rt::Value& soundRead) { return zeros(soundRead.find("medalProgress")->length()); }},
      {"minigamesPlayed", Holds::list, is(zeros(7))},
      {"minigamePrizes", Holds::list, is(zeros(7))},
      {"trainingflags", Holds::list, is(rt::Value::newArray())},
  };
  {
    // The table holds every key a new game writes but the progress the rest
    // of the slot is evidence for, which has its own tests.
    std::set<std::string> listed = {"rank",  "score", "day",    "unlocked", "toppings", "toppingsrevealed",
                                    "stars", "seals", "visits", "first"};
    for (const auto& k : keys) EXPECT_TRUE(listed.insert(k.key).second) << k.key;
    const std::vector<std::string> written = keysOf(newGame);
    EXPECT_EQ(listed, std::set<std::string>(written.begin(), written.end()));
  }
  const struct {
    const char* what;
    std::optional<rt::Value> value;  // none: the key is absent
  } values[] = {{"absent", std::nullopt}, {"null", rt::Value(nullptr)}, {"false", false}, {"0", 0.0}, {"\"\"", ""}};
  const auto isDamage = [](Holds holds, const std::optional<rt::Value>& v) {
    if (!v) return true;
    if (holds == Holds::count || holds == Holds::colour) return !v->isNumber();
    if (holds == Holds::flag) return !v->isBool();
    return true;
  };
  const struct {
    const char* what;
    rt::Value record;
  } slots[] = {{"a hundred days played", testing_support::playedRecord(testing_support::playedSlot("rank20_day101"))},
               {"a new game", newGame}};
  for (const auto& slot : slots) {
    const LoadedAndSaved sound = loadAndSave(slot.record);
    ASSERT_TRUE(sound.lines.empty()) << slot.what << ": " << sound.lines.front();
    for (const auto& key : keys) {
      for (const auto& value : values)
        [&] {
          SCOPED_TRACE(std::string(slot.what) + ", \"" + key.key + "\" " + value.what);
          rt::Value record = slot.record.deepCopy();
          if (value.value)
            record[key.key] = *value.value;
          else
            record.object().erase(key.key);
          const LoadedAndSaved loaded = loadAndSave(record);
          const bool damage = isDamage(key.holds, value.value);
          if (damage) {
            ASSERT_EQ(loaded.lines.size(), 1u) << (loaded.lines.empty() ? "" : loaded.lines.back());
            EXPECT_NE(loaded.lines[0].find(std::string("\"") + key.key + "\""), std::string::npos) << loaded.lines[0];
            ASSERT_EQ(loaded.kept.size(), 1u);
            EXPECT_EQ(loaded.kept[0].first, "repaired");
            EXPECT_EQ(loaded.kept[0].second, loaded.stored);
          } else {
            EXPECT_TRUE(loaded.lines.empty()) << loaded.lines.front();
            EXPECT_TRUE(loaded.kept.empty());
          }
          // The colour popup's black is stored as 0.
          const bool black = key.holds == Holds::colour && value.value && *value.value == rt::Value(0.0);
          const rt::Value reads = black ? rt::Value(0) : key.reads(slot.record, sound.read);
          const rt::Value* read = loaded.read.find(key.key);
          ASSERT_NE(read, nullptr);
          EXPECT_TRUE(testing_support::sameValue(*read, reads)) << read->toText() << ", not " << reads.toText();
          for (const auto& other : keysThatDiffer(loaded.read, sound.read)) EXPECT_EQ(other, key.key);
          EXPECT_TRUE(loaded.linesAgain.empty()) << loaded.linesAgain.front();
        }();
    }
  }
}

// A list whose length the tables fix, one entry short, or holding records in
// place of its numbers, on a played game: one line naming the key, however
// many entries it takes, and what is saved loads with no line.
TEST(SaveSlots, AListOneEntryShortOrOfRecordsIsOneLineNamingIt) {
  const rt::Value played = testing_support::playedRecord(testing_support::playedSlot("rank20_day101"));
  const auto oneShort = [](const char* key) { return [key](rt::Value& r) { r[key].array().items.pop_back(); }; };
  const auto records = [](const char* key) {
    return [key](rt::Value& r) { r[key] = rt::Value::newArray({rt::Value::newObject(), rt::Value::newObject()}); };
  };
  const struct {
    const char* what;
    const char* key;
    std::function<void(rt::Value&)> damage;
  } cases[] = {
      {"one customer short", "unlocked", oneShort("unlocked")},
      {"one topping short", "toppings", oneShort("toppings")},
      {"one customer short", "stars", oneShort("stars")},
      {"thirteen upgrade flags", "bonuses", oneShort("bonuses")},
      {"one mini-game short", "minigamesPlayed", oneShort("minigamesPlayed")},
      {"two records", "stars", records("stars")},
      {"two records", "unlocked", records("unlocked")},
      {"two records", "bonuses", records("bonuses")},
      {"two records", "minigamePrizes", records("minigamePrizes")},
  };
  ASSERT_EQ(played.find("bonuses")->length(), 14u);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.key + "\" " + c.what);
    rt::Value record = played.deepCopy();
    c.damage(record);
    const LoadedAndSaved loaded = loadAndSave(record);
    ASSERT_EQ(loaded.lines.size(), 1u) << (loaded.lines.empty() ? "" : loaded.lines.back());
    EXPECT_NE(loaded.lines[0].find(std::string("\"") + c.key + "\""), std::string::npos) << loaded.lines[0];
    EXPECT_TRUE(loaded.linesAgain.empty()) << loaded.linesAgain.front();
  }
}

TEST(SaveSlots, EmptySlotLoadsAsANewGame) {
  ProfileGame g;
  TraceCapture trace;
  g.user().loadData(3);
  EXPECT_TRUE(trace.has("No Existing Slot even though it thought there was, Create New Slot"));
  EXPECT_EQ(g.user().myName, "Nameless");
  EXPECT_EQ(g.record(3)["playername"].toText(), "Nameless");
  EXPECT_EQ(g.services.statsSubmitted, 1);
}

// A record of the keys given.
rt::Value object(std::initializer_list<std::pair<const char*, rt::Value>> keys) {
  rt::Value record = rt::Value::newObject();
  for (const auto& [key, value] : keys) record[key] = value;
  return record;
}

// Only a record holding nothing of a game is an empty slot: no play leaves a
// rank that tests false beside the rest of a game, and a name alone, or values
// a load would read as missing, are nothing to read a game from.
TEST(SaveSlots, ARecordIsEmptyOnlyWhenItHoldsNothingAGameWrites) {
  const struct {
    const char* what;
    rt::Value record;
    bool empty;
  } rows[] = {
      {"nothing", object({}), true},
      {"a rank of 0", object({{"rank", 0.0}}), true},
      {"a rank of 0 and the keys a save adds to a new game's",
       object({{"rank", 0.0}, {"version", "1"}, {"visitedlobby", true}, {"placedfurni", false}}), true},
      {"a rank of 0 and a day", object({{"rank", 0.0}, {"day", 5.0}}), false},
      {"no rank and a name", object({{"playername", "Pat"}}), true},
      {"a rank of null", object({{"rank", rt::Value(nullptr)}}), true},
      {"a rank of NaN, false, \"\" and undefined beside a name",
       object({{"rank", std::nan("")}, {"playername", "Pat"}, {"score", false}, {"tips", ""}, {"day", rt::Value()}}),
       true},
      {"a rank of 0 and values that test false under every key a new game writes",
       object({{"rank", 0.0},
               {"day", 0.0},
               {"tips", rt::Value(nullptr)},
               {"trainingflags", 0.0},
               {"workerdata", false},
               {"character", ""}}),
       true},
      {"a rank of 0 and the last key a new game writes, as it writes it",
       object({{"rank", 0.0}, {"trainingflags", rt::Value::newArray()}}), false},
      {"no rank and a flag set", object({{"playername", "Pat"}, {"shownparade", true}}), false},
      {"a rank", object({{"rank", 3.0}}), false},
      {"a rank below 0", object({{"rank", -1.0}}), false},
      {"a rank below 0 and a name", object({{"rank", -4.0}, {"playername", "Pat"}}), false},
      {"a rank as a text", object({{"rank", "0"}}), false},
  };
  for (const auto& row : rows) EXPECT_EQ(UserData::isEmptySlotRecord(row.record), row.empty) << row.what;
}

// A load of a record that holds nothing of a game starts a new one, with no
// repair to tell; the record is kept as it was before the new game is saved.
TEST(SaveSlots, ARecordHoldingNothingOfAGameLoadsAsANewGameAndIsKept) {
  const struct {
    const char* what;
    rt::Value record;
  } rows[] = {{"a name alone", object({{"playername", "Pat"}})},
              {"a rank of null alone", object({{"rank", rt::Value(nullptr)}})},
              {"a rank of 0, a name and a day of 0", object({{"rank", 0.0}, {"playername", "Pat"}, {"day", 0.0}})}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProfileGame g;
    storeRecord(g, 1, row.record);
    auto store = std::static_pointer_cast<rt::MemoryStore>(g.store);
    const std::vector<std::uint8_t> stored = store->objects.at(rt::SharedObjectKey::make("tulloscrisporahd1", "/"));
    ProfileGame restarted(g.store);
    EXPECT_TRUE(restarted.user().loadLabelsForSlot(1).isUndefined());
    EXPECT_TRUE(restarted.user().loadSlotDataForBackup(1).isUndefined());
    restarted.user().loadData(1);
    EXPECT_TRUE(restarted.user().loadRepairs.empty()) << restarted.user().loadRepairs.front();
    EXPECT_EQ(restarted.user().myName, "Nameless");
    EXPECT_EQ(restarted.user().myRank, 1);
    ASSERT_EQ(store->keptCopies.size(), 1u);
    EXPECT_EQ(store->keptCopies[0].first, "corrupt");
    EXPECT_EQ(store->keptCopies[0].second, stored);
  }
}

TEST(SaveSlots, ContinuedGameFlow) {
  ProfileGame g;
  g.user().createNewSlot(1, "Pat", "zovid");
  ProfileGame second(g.store);
  second.user().loadData(1);
  ASSERT_FALSE(second.services.metrics.empty());
  EXPECT_EQ(second.services.metrics.back(), std::make_pair(std::string("Continued_Game"), std::string("Slots")));
  EXPECT_TRUE(second.user().hasContinuedGame);
  second.user().saveData(false);
  EXPECT_EQ(second.record(1)["continuedgame"], rt::Value(true));
  EXPECT_EQ(second.services.statsSubmitted, 1);  // the load reports, saveData(false) does not
  ProfileGame third(g.store);
  third.user().loadData(1);
  EXPECT_EQ(third.services.metrics.back().first, "Continued_Game_Again");
}

TEST(SaveSlots, OldHairStylesAreReplaced) {
  struct Row {
    const char* hair;
    const char* loaded;
  } rows[] = {{"hair_vovez", "hair_vovez"}, {"hair_zadud", "hair_zadud"}, {"hair_nolongersold", "hair_ponytailM"}};
  for (const auto& row : rows) {
    ProfileGame g;
    g.user().createNewSlot(1, "Pat", "custom");
    g.game.workerData->hair = row.hair;
    g.game.waiterData->hair = row.hair;
    g.user().saveData(false);
    ProfileGame restarted(g.store);
    restarted.user().loadData(1);
    EXPECT_EQ(restarted.game.workerData->hair, row.loaded);
    EXPECT_EQ(restarted.game.waiterData->hair, row.loaded);
  }
}

TEST(SaveSlots, MissingLooksFallBackByCharacter) {
  struct Row {
    const char* character;
    const char* hair;
    bool logged;
  } rows[] = {{"zovid", "hair_zadud", false}, {"davo", "hair_vovez", false}, {"custom", "hair_short01", true}};
  for (const auto& row : rows) {
    ProfileGame g;
    g.user().createNewSlot(1, "Pat", row.character);
    rt::Value r = g.record(1).deepCopy();
    r.object().erase("workerdata");
    r.object().erase("clothinginventory");
    storeRecord(g, 1, r);
    ProfileGame restarted(g.store);
    TraceCapture trace;
    restarted.user().loadData(1);
    EXPECT_EQ(restarted.game.workerData->hair, row.hair) << row.character;
    EXPECT_EQ(trace.has("Could not load previously-saved custom worker data."), row.logged);
    EXPECT_TRUE(trace.has("Could not find clothing inventory on save slot!  Generate a fresh batch."));
    EXPECT_FALSE(restarted.user().clothingInventory.empty());
  }
}

TEST(SaveSlots, SavingWithNoOpenSlotWritesNothing) {
  auto store = std::make_shared<rt::MemoryStore>();
  ProfileGame g(store);
  TraceCapture trace;
  g.user().saveData(true);
  g.user().saveCharacterData();
  EXPECT_TRUE(trace.has("Saved data was missing for this save.  Generating a new one."));
  EXPECT_TRUE(trace.has("Saved data was missing for this character save.  Generating a new one."));
  EXPECT_EQ(store->writes, 0);
  EXPECT_TRUE(store->objects.empty());
  EXPECT_EQ(g.services.statsSubmitted, 0);

  // A closed slot that was open before is opened again by a save.
  g.user().createNewSlot(2, "Pat", "zovid");
  g.user().so.reset();
  g.user().currentDay = 5;
  g.user().saveData(false);
  EXPECT_EQ(g.record(2)["day"].toNumber(), 5);
}

TEST(SaveSlots, FlushOutcomes) {
  // Said plainly for a desktop: the folder refuses, and what the player loses.
  const std::string refused = UserData::cannotSaveMessage();
  ProfileGame failing(std::make_shared<rt::FailingStore>());
  TraceCapture trace;
  failing.user().createNewSlot(1, "Pat", "zovid");
  EXPECT_EQ(failing.services.messageBar, refused);
  EXPECT_TRUE(trace.has("Error saving to Save Slot, may be disabled from saving."));
  EXPECT_EQ(failing.user().myName, "Pat");  // the profile goes on in memory

  ProfileGame working;
  working.services.messageBar = refused;
  working.user().createNewSlot(1, "Pat", "zovid");
  EXPECT_EQ(working.services.messageBar, "");

  working.user().closeSaveSlot();
  EXPECT_EQ(working.user().whichSlot, 0);
  working.user().flushSaveSlot();
  EXPECT_TRUE(trace.has("Trying to Flush/Save, but there's no save slot!"));

  struct Row {
    const char* code;
    const char* bar;
  } rows[] = {{"SharedObject.Flush.Success", ""},
              {"SharedObject.Flush.Failed", "Your game progress will not be saved!"},
              {"Something.Else", "before"}};
  for (const auto& r : rows) {
    working.services.messageBar = "before";
    rt::Value info = rt::Value::newObject();
    info["code"] = r.code;
    rt::NetStatusEvent event(rt::NetStatusEvent::NET_STATUS, false, false, info);
    working.user().onFlushStatus(event);
    EXPECT_EQ(working.services.messageBar, r.bar) << r.code;
  }
}

TEST(SaveSlots, EraseLabelsAndBackup) {
  ProfileGame g;
  g.user().createNewSlot(1, "Pat", "zovid");
  g.user().createNewSlot(2, "Lee", "davo");
  for (int day = 1; day <= 3; ++day) {
    g.user().addToDailyScore(80, 80, 80, 80, day == 1 ? 0 : g.user().getNextRankLimit() - g.user().totalScore, 0, 0);
    g.user().saveScores();
  }

  rt::Value label = g.user().loadLabelsForSlot(2);
  EXPECT_EQ(label["name"].toText(), "Lee");
  EXPECT_EQ(label["rank"].toNumber(), 3);
  EXPECT_EQ(label["title"].toText(), "Fry Curler");
  EXPECT_EQ(label["day"].toNumber(), 4);

  rt::Value backup = g.user().loadSlotDataForBackup(1);
  EXPECT_EQ(backup["playername"].toText(), "Pat");
  EXPECT_EQ(g.user().whichSlot, 2);

  rt::Value r = g.record(1).deepCopy();
  r.object().erase("playername");
  storeRecord(g, 1, r);
  EXPECT_EQ(g.user().loadLabelsForSlot(1)["name"].toText(), "Anonymous");
  // A damaged name shows in the list as the slot loads it.
  const std::pair<rt::Value, std::string> damagedNames[] = {{std::string(1 << 20, 'x'), std::string(16, 'x')},
                                                            {12, "Anonymous"}};
  for (const auto& [stored, shown] : damagedNames) {
    r["playername"] = stored;
    storeRecord(g, 1, r);
    EXPECT_EQ(g.user().loadLabelsForSlot(1)["name"].toText(), shown);
    ProfileGame loaded(g.store);
    loaded.user().loadData(1);
    EXPECT_EQ(loaded.user().myName, shown);
  }

  g.user().eraseSlot(1);
  EXPECT_TRUE(g.user().loadLabelsForSlot(1).isUndefined());
  EXPECT_TRUE(g.user().loadSlotDataForBackup(1).isUndefined());
  EXPECT_TRUE(ProfileGame(g.store).user().loadLabelsForSlot(1).isUndefined());
  EXPECT_FALSE(g.user().loadLabelsForSlot(2).isUndefined());
  EXPECT_TRUE(g.user().loadLabelsForSlot(0).isUndefined());
}

TEST(SaveSlots, DamagedSlotNeverCrashesOrTouchesTheOthers) {
  auto store = std::make_shared<rt::MemoryStore>();
  {
    ProfileGame g(store);
    g.user().createNewSlot(1, "Pat", "zovid");
    g.user().createNewSlot(2, "Lee", "zovid");
  }
  auto key = rt::SharedObjectKey::make("tulloscrisporahd1", "/");
  store->objects[key] = {0x0A, 0x0B, 0xFF, 0x13, 0x37};
  ProfileGame restarted(store);
  EXPECT_NO_THROW(restarted.user().loadData(1));
  EXPECT_EQ(restarted.user().myName, "Nameless");
  EXPECT_EQ(restarted.user().loadLabelsForSlot(2)["name"].toText(), "Lee");
}

// A slot file the game may not read shows as an empty slot. A new game there, a
// continue, a save and the dressing room's save keep nothing: the player is told
// so, as when the folder refuses the write, and the file stays as it is.
// Slot 1 of a data folder holds a saved game whose file cannot be read, or is
// damaged where it cannot be moved aside: the stand-in store's read-only folder
// refuses the move, or, with the stand-in left off, the system refuses the real
// store's rename (the set-aside name would pass the path limit), as it does to root.
struct UnreadableSlot {
  enum class Fault { unreadable, damagedInReadOnlyFolder, damagedAtPathLimit };
  static rt::SharedObjectKey key() { return rt::SharedObjectKey::make("tulloscrisporahd1", "/"); }
  explicit UnreadableSlot(Fault fault = Fault::unreadable) {
    {
      ProfileGame saved(store);
      auto& u = saved.user();
      u.createNewSlot(1, "Lee", "davo");
      u.myRank = 7;
      u.currentDay = 30;
      u.totalTips = 123456;
      u.saveData(false);
    }
    file = store->pathOf(key());
    before = rt::readWholeFile(file, 1 << 20);
    if (fault == Fault::unreadable) {
      store->unreadable.insert(key());
      return;
    }
    before[7] ^= 0x40;  // the checksum no longer matches
    if (fault == Fault::damagedInReadOnlyFolder) {
      rt::writeFileAtomically(file, before);
      store->readOnly = true;
      return;
    }
    std::filesystem::remove(file);
    store = std::make_shared<testing_support::ReadOnlyAtTimes<rt::FileStore>>(
        testing_support::dataFolderAtPathLimit(data.path(), key()));
    file = store->pathOf(key());
    testing_support::writeFileBytes(file, before);
  }
  testing_support::TempDir data;
  std::shared_ptr<testing_support::ReadOnlyAtTimes<rt::FileStore>> store =
      std::make_shared<testing_support::ReadOnlyAtTimes<rt::FileStore>>(data.path());
  std::filesystem::path file;
  std::vector<std::uint8_t> before;
};

// What the player may do with slot 1 that would save there.
struct SlotAction {
  const char* what;
  std::function<void(ProfileGame&)> run;
};
const std::vector<SlotAction>& slotActions() {
  static const std::vector<SlotAction> actions = {
      {"a new game", [](ProfileGame& g) { g.user().createNewSlot(1, "Pat", "zovid"); }},
      {"a continue", [](ProfileGame& g) { g.user().loadData(1); }},
      {"a save",
       [](ProfileGame& g) {
         g.user().createNewSlot(1, "Pat", "zovid");
         g.services.removeMessageBar();
         g.user().saveData(false);
       }},
      {"the dressing room's save",
       [](ProfileGame& g) {
         g.user().createNewSlot(1, "Pat", "zovid");
         g.services.removeMessageBar();
         g.user().saveCharacterData();
       }},
  };
  return actions;
}

// Runs the action on the slot and checks that nothing was saved, that the
// player heard `message`, and that the file is as it was, alone in its folder.
void expectToldAndLeftAsItIs(UnreadableSlot& slot, const SlotAction& action, const std::string& message) {
  ProfileGame g(slot.store);
  EXPECT_TRUE(g.user().loadLabelsForSlot(1).isUndefined());
  TraceCapture trace;
  action.run(g);
  EXPECT_EQ(g.services.messageBar, message);
  EXPECT_TRUE(trace.has("Trying to Flush/Save, but there's no save slot!"));
  EXPECT_EQ(rt::readWholeFile(slot.file, 1 << 20), slot.before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(slot.file.parent_path()), {}), 1);
}

// The one file beside the slot's, checked to be a "….corrupt-<date>" copy of
// the file as it was; empty (a failure) when there is not just one.
std::filesystem::path keptAside(const UnreadableSlot& slot) {
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(slot.file.parent_path()))
    if (entry.path() != slot.file) kept.push_back(entry.path());
  if (kept.size() != 1) {
    ADD_FAILURE() << kept.size() << " files beside the slot's";
    return {};
  }
  EXPECT_NE(kept[0].filename().string().find(".corrupt-"), std::string::npos) << kept[0];
  EXPECT_EQ(rt::readWholeFile(kept[0], 1 << 20), slot.before);
  return kept[0];
}

TEST(SaveSlots, AnUnreadableSlotFileIsToldToThePlayerAndLeftAsItIs) {
  for (bool readOnlyFolder : {true, false})
    for (const auto& action : slotActions()) {
      SCOPED_TRACE(std::string(action.what) + (readOnlyFolder ? " in a read-only folder" : " in a writable folder"));
      UnreadableSlot slot;
      slot.store->readOnly = readOnlyFolder;
      expectToldAndLeftAsItIs(slot, action, UserData::cannotReadSlotMessage());
    }
}

// A damaged slot file that its folder will not let the game move aside is read,
// but cannot be kept: it shows as an empty slot and nothing is saved over it, as
// with a file the game may not read, and the player hears that it is damaged.
// Once the folder allows it, the next save sets the file aside and saves.
TEST(SaveSlots, ADamagedSlotFileThatCannotBeSetAsideIsToldToThePlayerAndLeftAsItIs) {
  using Fault = UnreadableSlot::Fault;
  for (Fault fault : {Fault::damagedInReadOnlyFolder, Fault::damagedAtPathLimit})
    for (const auto& action : slotActions()) {
      SCOPED_TRACE(std::string(action.what) +
                   (fault == Fault::damagedInReadOnlyFolder ? " in a read-only folder" : " at the path limit"));
      UnreadableSlot slot(fault);
      expectToldAndLeftAsItIs(slot, action, UserData::damagedSlotMessage());
    }

  UnreadableSlot slot(Fault::damagedInReadOnlyFolder);
  ProfileGame g(slot.store);
  g.user().createNewSlot(1, "Pat", "zovid");
  slot.store->readOnly = false;
  g.user().saveData(false);
  EXPECT_EQ(g.services.messageBar, "");
  EXPECT_FALSE(keptAside(slot).empty());
  EXPECT_EQ(ProfileGame(slot.store).record(1)["playername"].toText(), "Pat");
}

// A slot file that could not be read when a game began and can be read at a
// later save holds a game this run never loaded: it is kept as it was before
// the save writes the game being played over it.
TEST(SaveSlots, ASlotFileReadableAgainIsKeptBeforeASaveWritesOverIt) {
  for (bool dressingRoom : {false, true}) {
    SCOPED_TRACE(dressingRoom ? "the dressing room's save" : "a save");
    UnreadableSlot slot;
    auto& store = slot.store;

    ProfileGame g(store);
    g.user().createNewSlot(1, "Pat", "zovid");
    store->unreadable.erase(UnreadableSlot::key());
    TraceCapture trace;
    if (dressingRoom) g.user().saveCharacterData();
    else g.user().saveData(false);

    const std::filesystem::path kept = keptAside(slot);
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(trace.has("the file is kept as " + kept.string()));
    // The slot holds the whole game being played, not a mix of it and the one kept aside.
    ProfileGame after(store);
    after.user().loadData(1);
    EXPECT_TRUE(after.user().loadRepairs.empty()) << after.user().loadRepairs.front();
    EXPECT_EQ(after.user().myName, "Pat");
    EXPECT_EQ(after.user().whichCharacter, "zovid");
    EXPECT_EQ(after.user().myRank, 1);
    EXPECT_EQ(after.user().currentDay, 1);
    EXPECT_EQ(after.user().totalTips, 0);
  }
}

// A played game's slot file with its last 100 bytes cut off, as a disk or a copy
// cut short leaves it, or a folder where the file should be, is set aside as the
// slot list first reads it and the slot shows as empty. The player hears which
// slots, that their files are damaged and where each is kept, in one message
// however often the list is read; a store that keeps no copy names no place.
TEST(SaveSlots, SlotFilesSetAsideAreAllToldWithWhereEachIsKept) {
  namespace fs = std::filesystem;
  const auto playSlots = [](ProfileGame& g, const std::vector<int>& slots) {
    for (const int n : slots) {
      g.user().createNewSlot(n, "Kim", "davo");
      testing_support::playCareer(g.user(), 2);
    }
  };
  // The damaged slots list as empty, the others as played.
  const auto listTwice = [](ProfileGame& g, const std::vector<int>& damaged) {
    for (int visit = 0; visit < 2; ++visit)
      for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(g.user().loadLabelsForSlot(n).isUndefined(), std::ranges::count(damaged, n) == 1) << n;
  };
  const auto keyOf = [](int n) { return rt::SharedObjectKey::make("tulloscrisporahd" + std::to_string(n), "/"); };

  struct Case {
    const char* what;
    std::vector<int> damaged;
    bool folder = false;  // a folder at the slot file's path, not a file cut short
  } cases[] = {
      {"slot 2 cut short", {2}},
      {"slots 1 and 2 cut short", {1, 2}},
      {"all three cut short", {1, 2, 3}},
      {"a folder at slot 2's file", {2}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir data;
    {
      ProfileGame played(std::make_shared<rt::FileStore>(data.path()));
      playSlots(played, {1, 2, 3});
    }
    auto store = std::make_shared<rt::FileStore>(data.path());
    const fs::path folder = store->pathOf(keyOf(1)).parent_path();
    std::map<int, std::vector<std::uint8_t>> cut;
    for (const int n : c.damaged) {
      const fs::path file = store->pathOf(keyOf(n));
      std::vector<std::uint8_t>& bytes = cut[n] = rt::readWholeFile(file, 1 << 20);
      ASSERT_GT(bytes.size(), 200u);
      bytes.resize(bytes.size() - 100);
      if (!c.folder) {
        rt::writeFileAtomically(file, bytes);
        continue;
      }
      fs::remove(file);
      fs::create_directory(file);
      rt::writeFileAtomically(file / "inside", bytes);
    }

    ProfileGame g(store);
    listTwice(g, c.damaged);
    // One message a slot found, each naming those found before it too.
    ASSERT_EQ(g.services.messageBars.size(), c.damaged.size());
    const std::string& said = g.services.messageBar;
    EXPECT_EQ(said, g.services.messageBars.back());
    EXPECT_NE(said.find(c.damaged.size() == 1 ? "slot 2 is damaged" : "are damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("\n" + rt::pathForPlayer(folder) + "\n"), std::string::npos) << said;
    for (const int n : c.damaged) {
      const fs::path file = store->pathOf(keyOf(n));
      EXPECT_FALSE(fs::exists(file)) << n;
      std::vector<fs::path> kept;
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
          kept.push_back(entry.path());
      ASSERT_EQ(kept.size(), 1u) << n;
      EXPECT_EQ(rt::readWholeFile(c.folder ? kept[0] / "inside" : kept[0], 1 << 20), cut[n]) << n;
      // Each copy's name whole on a line of its own, with its slot when there are more.
      const std::string as = c.damaged.size() == 1 ? "\nas " : "\nslot " + std::to_string(n) + " as ";
      const std::string line = as + kept[0].filename().string();
      EXPECT_TRUE(said.find(line + "\n") != std::string::npos || said.ends_with(line)) << said;
    }
    // The next save of a damaged slot starts a fresh file.
    g.user().createNewSlot(c.damaged.front(), "Lee", "davo");
    EXPECT_TRUE(fs::is_regular_file(store->pathOf(keyOf(c.damaged.front()))));
  }
  {
    SCOPED_TRACE("a store that keeps no copy");
    auto store = std::make_shared<rt::MemoryStore>();
    {
      ProfileGame played(store);
      playSlots(played, {1, 2, 3});
    }
    store->objects[keyOf(2)].resize(store->objects[keyOf(2)].size() - 100);
    ProfileGame g(store);
    listTwice(g, {2});
    EXPECT_EQ(store->setAsideLog.size(), 1u);
    ASSERT_EQ(g.services.messageBars.size(), 1u);
    EXPECT_NE(g.services.messageBar.find("slot 2 is damaged"), std::string::npos) << g.services.messageBar;
    EXPECT_EQ(g.services.messageBar.find("kept"), std::string::npos) << g.services.messageBar;
  }
}

}  // namespace
