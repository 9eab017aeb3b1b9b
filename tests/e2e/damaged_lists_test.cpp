// A played slot whose lists are damaged, one list key at a time: cut short, as
// a write broken off leaves it, or filled with entries of other kinds. Each is
// continued from the title and played by pointer through a whole day to its
// results: the load mends what it must, and no damage leaves a day that cannot
// be served or a slot that the day's save leaves damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/ProfileGame.hpp"

namespace {

using testing_support::ProfileGame;

// Every list a slot holds.
const char* const kListKeys[] = {"bonuses", "inventory", "lobby", "toppings", "toppingsrevealed",
                                 "minigamesPlayed", "minigamePrizes", "unlocked", "stars", "seals", "visits",
                                 "first", "clothinginventory", "medalsEarned", "medalProgress",
                                 "hasnewclothingtypes", "trainingflags"};

// A slot after two days of play by the game's own rules: rank 2, the third day
// ahead with a waiter hired, a furnished lobby, an upgrade bought, a badge, two
// mini-games played and the lesson done. Every list holds more than three entries.
rt::Value playedRecord() {
  ProfileGame g;
  auto& u = g.user();
  u.createNewSlot(1, "Pat", "zovid");
  u.totalTips = 500000;
  const struct {
    const char* tag;
    double x, y;
  } pieces[] = {{"poster_window", 1, 0}, {"poster_buffalo", 5, 1}, {"furni_crisporatable_small", 2, 1},
                {"furni_crisporatable_medium", 6, 0}};
  for (const auto& p : pieces) {
    EXPECT_TRUE(u.purchaseFurniture(p.tag, true)) << p.tag;
    EXPECT_TRUE(u.placeFurniInLobby(p.tag, p.x, p.y)) << p.tag;
  }
  EXPECT_TRUE(u.purchaseBonus("doorbell", true));
  u.earnBadge(5, "badge", 0, 0);
  u.recordMinigamePlayed(0);
  u.recordMinigamePlayed(3);
  u.addNewClothingFlag("hat");
  u.addNewClothingFlag("shoes");
  for (const auto& name : u.trainingFlagNames) u.setTrained(name);
  for (double customer : {8, 9}) {
    u.recordCustomerVisit(customer);
    u.earnCustomerStar(customer, 1);
    u.addToDailyScore(80, 80, 80, 80, 260, 2000, 1);
    u.saveScores();
  }
  u.setWaiter("Vovez", "davo", {});
  u.saveData(false);
  EXPECT_EQ(u.myRank, 2);
  EXPECT_EQ(u.currentDay, 3);
  rt::Value record = g.record(1).deepCopy();
  for (const char* key : kListKeys) {
    EXPECT_TRUE(record.find(key) && record[key].isArray()) << key;
    EXPECT_GT(record[key].length(), 3u) << key;
  }
  return record;
}

// Entries of every other kind, and numbers no game writes.
rt::Value junk(std::size_t length) {
  rt::Value object = rt::Value::newObject();
  object["x"] = 1;
  const rt::Value kinds[] = {"junk", rt::Value(nullptr), object, rt::Value::newArray({7}), std::nan(""), 1e300,
                             -5,     INFINITY,           true};
  rt::Value list = rt::Value::newArray();
  for (std::size_t i = 0; i < length; ++i) list.array().push_back(kinds[i % std::size(kinds)]);
  return list;
}

int linesWith(const testing_support::TraceCapture& trace, const std::string& text) {
  int n = 0;
  for (const auto& l : trace.lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

class DamagedList : public testing::TestWithParam<const char*> {};

// Both damages of one key in one game, quit to the title between them as a
// player would; one game for every key would take minutes under the sanitizers.
TEST_P(DamagedList, CutShortOrFilledWithJunkTheSlotPlaysAWholeDay) {
  static const rt::Value played = playedRecord();
  const std::string key = GetParam();
  const bool toppingList = key == "toppings" || key == "toppingsrevealed";
  struct Row {
    const char* what;
    rt::Value record;
    bool junk;
  } rows[] = {{"cut to 3 entries", played.deepCopy(), false}, {"filled with junk", played.deepCopy(), true}};
  rows[0].record[key].array().items.resize(3);
  rows[1].record[key] = junk(played.find(key)->length());

  auto store = std::make_shared<rt::MemoryStore>();
  testing_support::HeadlessCareer career(store);
  auto& p = *career.player;
  auto& game = career.game();
  auto slot = career.saves.getLocal("tulloscrisporahd1", "/");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    slot->data().clear();
    for (const auto& [k, v] : row.record.object()) slot->data()[k] = v;
    slot->flush();
    const std::size_t keptBefore = store->keptCopies.size();
    const std::vector<std::uint8_t> damaged = store->objects.at(rt::SharedObjectKey::make("tulloscrisporahd1", "/"));

    testing_support::TraceCapture trace;
    ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
    const auto& user = *game.userData;
    if (row.junk) {
      EXPECT_FALSE(user.loadRepairs.empty());
    }
    if (toppingList) {
      // Missing and damaged entries as the schedule gives them at rank 2, past day 1.
      EXPECT_EQ(linesWith(trace, "Save slot key \"" + key + "\" lacks entries"), 1);
      const bool revealed = key == "toppingsrevealed";
      EXPECT_TRUE(user.hasTopping("ranch", revealed));
      EXPECT_TRUE(user.hasTopping("spicygarlic", revealed));
      EXPECT_FALSE(user.hasTopping("calypso"));
    }

    // The day closes after the customer who has come in: a day of one order is
    // a whole day, and keeps the table quick under the sanitizers.
    auto& customers = *game.customerManager;
    const auto come = static_cast<std::size_t>(customers.totalCustomers);
    ASSERT_GE(come, 1u);
    customers.customerLineup.resize(come);
    customers.diningLineup.resize(come);
    customers.diningBuddies.resize(come);
    ASSERT_TRUE(p.playDay()) << p.failure << " after " << p.ordersServed << " orders";
    EXPECT_FALSE(trace.has("Uncaught error"));
    if (!user.loadRepairs.empty()) {
      // The slot as it came is kept beside it.
      ASSERT_EQ(store->keptCopies.size(), keptBefore + 1);
      EXPECT_EQ(store->keptCopies.back().first, "repaired");
      EXPECT_EQ(store->keptCopies.back().second, damaged);
    }

    // What the day saved loads as it is.
    {
      ProfileGame after(store);
      after.user().loadData(1);
      EXPECT_TRUE(after.user().loadRepairs.empty()) << after.user().loadRepairs.front();
      EXPECT_EQ(after.user().currentDay, 4);
    }
    auto* results = p.panel("EndOfDay");
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(p.pressObject(*results->topButton, 3000)) << p.failure;
    ASSERT_TRUE(p.runUntil([&] { return !p.panel("EndOfDay"); }, 600, "the title")) << p.failure;
  }
}

INSTANTIATE_TEST_SUITE_P(EachListKey, DamagedList, testing::ValuesIn(kListKeys),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
