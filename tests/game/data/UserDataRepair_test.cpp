// Damaged slots brought into range on load: every repair logged once, the file
// as it came kept beside the slot before the first save, sound slots untouched;
// and saves that the data folder refuses, told plainly and tried again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/utils/SlotBackupCheck.hpp"
#include "marrowby/api/utils/BackupFile.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/ByteArray.hpp"
#include "support/ProfileGame.hpp"
#include "support/ReadOnlyStore.hpp"
#include "support/TempDir.hpp"

using dinerGame::data::UserData;
using testing_support::ProfileGame;
using testing_support::TraceCapture;

namespace {

const rt::SharedObjectKey kSlot1 = rt::SharedObjectKey::make("tulloscrisporahd1", "/");

void storeRecord(ProfileGame& g, const rt::Value& record) {
  auto so = g.registry.getLocal("tulloscrisporahd1", "/");
  so->data().clear();
  for (const auto& [k, v] : record.object()) so->data()[k] = v;
  so->flush();
}

int linesWith(const TraceCapture& trace, const std::string& text) {
  int n = 0;
  for (const auto& l : trace.lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// Any number in a record that is not finite.
bool holdsNonFinite(const rt::Value& v) {
  if (v.isNumber()) return !std::isfinite(v.asNumber());
  if (v.isArray()) return std::any_of(v.array().begin(), v.array().end(), holdsNonFinite);
  if (v.isObject())
    return std::any_of(v.object().begin(), v.object().end(), [](const auto& m) { return holdsNonFinite(m.second); });
  return false;
}

// A slot with a second day ahead, a table bought and placed, the way play leaves it.
rt::Value soundRecord(ProfileGame& g) {
  auto& u = g.user();
  u.createNewSlot(1, "Pat", "zovid");
  u.totalTips = 100000;
  EXPECT_TRUE(u.purchaseFurniture("furni_crisporatable_small", true));
  EXPECT_TRUE(u.placeFurniInLobby("furni_crisporatable_small", 2, 1));
  EXPECT_TRUE(u.purchaseFurniture("poster_buffalo", true));
  u.saveScores();  // the first day, played without a rank-up
  return g.record(1).deepCopy();
}

// A sound slot stored with `change` made to it.
void storeSoundRecordWith(ProfileGame& g, const std::function<void(rt::Value&)>& change) {
  rt::Value record = soundRecord(g);
  change(record);
  storeRecord(g, record);
}

// An entry of a topping list, by the topping's tag.
double toppingEntry(const UserData& u, const std::vector<double>& list, const char* tag) {
  const double i = u.getToppingIndex(tag);
  return i >= 0 && i < static_cast<double>(list.size()) ? list[static_cast<std::size_t>(i)] : -1;
}

TEST(SlotRepairs, EachDamageIsBroughtIntoRangeAndLoggedOnce) {
  ProfileGame catalogue;
  auto toppingAt = [&](const char* tag) { return static_cast<std::size_t>(catalogue.user().getToppingIndex(tag)); };
  // Customers by name: a new game's first regular, rank 1's, rank 4's, rank 5's, rank 6's and rank 18's.
  const auto customer = [&](const char* name) {
    return static_cast<std::size_t>(catalogue.game.customerData->getCustomerIndex(name));
  };
  const std::size_t pemlin = customer("Pemlin"), didade = customer("Didade"), duzu = customer("Duzu"),
                    vodor = customer("Vodor"), vivur = customer("Vivur"), temani = customer("Temani");
  // Filler customers, whom any day without a rank-up may have brought.
  const std::size_t fillers[] = {customer("Dide"), customer("Duvudede"), customer("Dive"), customer("Rizav")};
  struct Row {
    const char* what;
    std::function<void(rt::Value&)> damage;
    const char* logged;
    std::function<void(const UserData&)> expect;
  } rows[] = {
      {"stars of 6 and more, and below 0",
       [](rt::Value& r) {
         for (int i = 8; i < 14; ++i) r["stars"][i] = 6 + i;
         r["stars"][14] = -1;
       },
       "\"stars\" holds entries outside 0 to 4",
       [](const UserData& u) {
         // A fifth star turns into a seal, and each star takes an order served.
         EXPECT_EQ(u.customerStars[8], std::min(4.0, u.customerVisits[8]));
         EXPECT_EQ(u.customerStars[14], 0);
       }},
      {"seals and visits out of range",
       [](rt::Value& r) {
         r["seals"][9] = 7;
         r["visits"][9] = -3;
         r["visits"][10] = INFINITY;
       },
       "\"seals\" holds entries outside 0 to 3",
       [](const UserData& u) {
         // A seal takes five orders served, and the customer has none.
         EXPECT_EQ(u.customerSeals[9], 0);
         EXPECT_EQ(u.customerVisits[9], 0);
         EXPECT_EQ(u.customerVisits[10], 0);
       }},
      {"an unlocked list longer than the catalogue",
       [](rt::Value& r) {
         for (int i = 0; i < 40; ++i) r["unlocked"].array().push_back(1);
       },
       "\"unlocked\" holds 130 entries, more than the 90",
       [](const UserData& u) { EXPECT_EQ(u.customersUnlocked.size(), 90u); }},
      {"infinite and huge inventory counts",
       [](rt::Value& r) {
         r["inventory"][2][2] = INFINITY;
         r["inventory"][2][3] = -INFINITY;
         r["inventory"][3][1] = 1e300;
       },
       "\"inventory\" holds numbers that no game gives",
       [](const UserData& u) {
         for (const auto& row : u.furniInventory) {
           EXPECT_TRUE(std::isfinite(row.placed) && std::isfinite(row.unplaced) && std::isfinite(row.freshness));
           EXPECT_LE(row.freshness, 1);
         }
         // A count no game gives reads as missing, but the row is there because a copy was bought.
         EXPECT_EQ(u.getFurniAmount("poster_buffalo", false), 1);
         EXPECT_TRUE(std::isfinite(u.getLobbyPercent()));
       }},
      // A list converts to the number it holds, as a look reads it; no save writes one there.
      {"a list under a look's number",
       [](rt::Value& r) { r["workerdata"]["eyeHeight"] = rt::Value::newArray({3}); },
       "Save slot key \"workerdata.eyeHeight\" holds Array, which a look reads as a number; it is read as 3",
       [](const UserData& u) { EXPECT_EQ(u.gameObj->workerData->eyeHeight, 3); }},
      {"negative tips", [](rt::Value& r) { r["tips"] = -500; }, "\"tips\" holds -500; it is brought into 0",
       [](const UserData& u) { EXPECT_EQ(u.totalTips, 0); }},
      {"a rank of the wrong type", [](rt::Value& r) { r["rank"] = "5"; }, "\"rank\" holds String",
       [](const UserData& u) { EXPECT_EQ(u.myRank, 1); }},
      {"a huge head",
       [](rt::Value& r) {
         r["workerdata"]["headScale"] = 1e300;
         r["workerdata"]["eyeHeight"] = 40;
       },
       "\"workerdata.headScale\" holds 1e+300",
       [](const UserData& u) {
         EXPECT_EQ(u.gameObj->workerData->headScale, 1);
         EXPECT_EQ(u.gameObj->workerData->eyeHeight, dinerGame::data::WorkerData::EYE_HEIGHT_MAX);
       }},
      {"a colour of Infinity",
       [](rt::Value& r) { r["waiterdata"]["hairColor"] = INFINITY; },
       "\"waiterdata.hairColor\" holds Infinity, not a colour",
       [](const UserData& u) { EXPECT_EQ(u.gameObj->waiterData->hairColor, dinerGame::data::WorkerData().hairColor); }},
      // A damaged entry of an unlock list reads as the schedule has it: a
      // starting customer unlocked, no filler on the slot's second day.
      {"customers unlocked by entries that are not numbers",
       [&](rt::Value& r) {
         r["unlocked"][fillers[0]] = true;
         r["unlocked"][fillers[1]] = "1";
         r["unlocked"][fillers[2]] = rt::Value::newArray({1});
         r["unlocked"][fillers[3]] = -1;
         r["unlocked"][pemlin] = "x";
       },
       "\"unlocked\" lacks entries, holds entries other than 0 and 1 or disagrees with the unlock schedule; they are "
       "set as the schedule gives them at rank 1 on day 2 (first: entry 8 holds String, 5 in all)",
       [&](const UserData& u) {
         for (std::size_t filler : fillers) EXPECT_EQ(u.customersUnlocked[filler], 0);
         EXPECT_EQ(u.customersUnlocked[pemlin], 1);
       }},
      {"a flag of the wrong type", [](rt::Value& r) { r["didcreatewaiter"] = "yes"; },
       "\"didcreatewaiter\" holds String", [](const UserData& u) { EXPECT_FALSE(u.didCreateWaiter); }},
      {"a megabyte of name", [](rt::Value& r) { r["playername"] = std::string(1 << 20, 'x'); },
       "\"playername\" holds a name longer than 16 characters",
       [](const UserData& u) { EXPECT_EQ(u.myName, std::string(16, 'x')); }},
      {"a long name in letters of two bytes", [](rt::Value& r) { r["waitername"] = "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"; },
       "\"waitername\" holds a name longer than 16 characters",
       [](const UserData& u) { EXPECT_EQ(u.waiterName.size(), 32u); }},
      {"a character the game does not know", [](rt::Value& r) { r["character"] = "wizard"; },
       "\"character\" holds \"wizard\", not a character", [](const UserData& u) {
         EXPECT_EQ(u.whichCharacter, "zovid");
       }},
      {"unknown clothing",
       [](rt::Value& r) {
         r["clothinginventory"].array().push_back("shirt_from_elsewhere");
         r["workerdata"]["shirt"] = "shirt_from_elsewhere";
       },
       "\"clothinginventory\" names clothing the catalogue does not know",
       [](const UserData& u) {
         EXPECT_FALSE(u.alreadyOwnsClothing("shirt_from_elsewhere"));
         EXPECT_EQ(u.gameObj->workerData->shirt, "");
       }},
      // The inventory counts it placed: it stands on the nearest free tiles, along the row it held.
      {"a piece off the grid",
       [](rt::Value& r) {
         r["lobby"][0][1] = 40;
       },
       "\"lobby\" places pieces off the grid",
       [](const UserData& u) {
         ASSERT_EQ(u.lobbyPlacement.size(), 1u);
         const double width = u.gameObj->gameData->getFurniFromTag("furni_crisporatable_small")->width;
         EXPECT_EQ(u.lobbyPlacement[0].x, dinerGame::data::FurniData::LOBBY_GRID_COLUMNS - width);
         EXPECT_EQ(u.getFurniAmount("furni_crisporatable_small", false), 0);
       }},
      {"5,000 lobby pieces",
       [](rt::Value& r) {
         for (int i = 0; i < 5000; ++i)
           r["lobby"].array().push_back(rt::Value::newArray({"furni_crisporatable_small", i % 16, i % 3}));
       },
       "\"lobby\" places more copies than the inventory owns",
       [](const UserData& u) {
         EXPECT_EQ(u.lobbyPlacement.size(), 1u);
         EXPECT_EQ(u.getFurniAmount("furni_crisporatable_small", true), 1);
       }},
      {"a type of new clothing marked 100,000 times",
       [](rt::Value& r) {
         for (int i = 0; i < 100000; ++i) r["hasnewclothingtypes"].array().push_back("shirt");
       },
       "\"hasnewclothingtypes\" names a type more than once",
       [](const UserData& u) {
         EXPECT_EQ(std::count(u.hasNewClothingTypes.begin(), u.hasNewClothingTypes.end(), "shirt"), 1);
       }},
      {"types of new clothing the catalogue does not know",
       [](rt::Value& r) {
         for (int i = 0; i < 1000; ++i) r["hasnewclothingtypes"].array().push_back("cape" + std::to_string(i));
       },
       "\"hasnewclothingtypes\" names types of clothing the catalogue does not know",
       [](const UserData& u) { EXPECT_EQ(u.hasNewClothingTypes, (std::vector<std::string>{"shirt", "pants"})); }},
      {"an upgrade bought 100,000 times",
       [](rt::Value& r) {
         for (int i = 0; i < 100000; ++i) r["bonuses"].array().push_back("doorbell");
       },
       "\"bonuses\" names an upgrade bought more than once",
       [](const UserData& u) {
         EXPECT_EQ(u.bonusUpgrades.size(), 15u);
         EXPECT_TRUE(u.hasBonus("doorbell"));
       }},
      {"100,000 upgrade flags",
       [](rt::Value& r) {
         for (int i = 0; i < 100000; ++i) r["bonuses"].array().push_back(0);
       },
       "\"bonuses\" holds 100014 entries, more than the",
       [](const UserData& u) { EXPECT_LE(u.bonusUpgrades.size(), 14 + u.gameObj->gameData->shopItems.size()); }},
      {"a lobby item the catalogue does not know",
       [](rt::Value& r) {
         r["inventory"].array().push_back(rt::Value::newArray({"furni_from_elsewhere", 1, 0, 1, 0}));
       },
       "\"inventory\" names lobby items the catalogue does not know",
       [](const UserData& u) { EXPECT_FALSE(u.alreadyOwnsFurniture("furni_from_elsewhere")); }},
      // A topping the rank has given stays unlocked however its entry is lost:
      // orders ask for it (a starting dip above all). Entries of 0 and 1 stay as stored.
      {"topping lists cut short",
       [](rt::Value& r) {
         r["toppings"].array().items.resize(3);
         r["toppingsrevealed"].array().items.resize(3);
       },
       "Save slot key \"toppings\" lacks entries",
       [](const UserData& u) {
         for (const auto* list : {&u.toppingsUnlocked, &u.toppingsRevealed}) {
           ASSERT_EQ(list->size(), u.toppingIndexes.size());
           for (const char* given : {"wing", "ranch", "bluecheese", "celery", "spicygarlic"})
             EXPECT_EQ(toppingEntry(u, *list, given), 1) << given;
           for (const char* later : {"boneless", "calypso", "wasabi", "zestypesto"})
             EXPECT_EQ(toppingEntry(u, *list, later), 0) << later;
         }
       }},
      {"topping entries other than 0 and 1",
       [&](rt::Value& r) {
         r["toppings"][toppingAt("ranch")] = "1";
         r["toppings"][toppingAt("spicygarlic")] = std::nan("");
         r["toppings"][toppingAt("calypso")] = 7;
         r["toppings"][toppingAt("carrot")] = 0.5;
         r["toppings"][toppingAt("bbq")] = 0;
         r["toppingsrevealed"][toppingAt("celery")] = rt::Value(nullptr);
       },
       "Save slot key \"toppings\" lacks entries, holds entries other than 0 and 1 or disagrees with the unlock "
       "schedule; they are set as the schedule gives them at rank 1 on day 2, the \"rank\" and the \"day\" the slot "
       "holds (first: entry 8 holds NaN, 5 in all)",
       [](const UserData& u) {
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "ranch"), 1);
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "spicygarlic"), 1);
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "calypso"), 0);  // rank 3's
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "carrot"), 1);
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "bbq"), 1);  // a new game's
         EXPECT_EQ(toppingEntry(u, u.toppingsRevealed, "celery"), 1);
       }},
      {"a topping list longer than the topping table",
       [](rt::Value& r) { r["toppings"].array().push_back(1); },
       "\"toppings\" holds 35 entries, more than the 34 the game knows",
       [](const UserData& u) { EXPECT_EQ(u.toppingsUnlocked.size(), u.toppingIndexes.size()); }},
      // The schedule is the only way to unlock, and it follows the rank: a
      // customer of a later rank orders toppings the slot lacks, a locked
      // starting dip stalls every order that asks for one.
      {"unlock lists that disagree with the rank",
       [&](rt::Value& r) {
         r["unlocked"][pemlin] = 0;
         r["unlocked"][temani] = 1;
         r["unlocked"][didade] = 0;  // rank 1's, which a rank-1 slot has after its first day
         r["toppings"][toppingAt("ranch")] = 0;
         r["toppings"][toppingAt("boneless")] = 1;
         r["toppingsrevealed"][toppingAt("ranch")] = 0;  // a starter, which a new game reveals
         r["toppingsrevealed"][toppingAt("shrimp")] = 1;
       },
       "Save slot key \"unlocked\" lacks entries, holds entries other than 0 and 1 or disagrees with the unlock "
       "schedule; they are set as the schedule gives them at rank 1 on day 2",
       [&](const UserData& u) {
         EXPECT_EQ(u.customersUnlocked[pemlin], 1);
         EXPECT_EQ(u.customersUnlocked[temani], 0);
         EXPECT_EQ(u.customersUnlocked[didade], 1);
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "ranch"), 1);
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "boneless"), 0);
         EXPECT_EQ(toppingEntry(u, u.toppingsRevealed, "ranch"), 1);
         EXPECT_EQ(toppingEntry(u, u.toppingsRevealed, "shrimp"), 0);
         EXPECT_EQ(u.loadRepairs.size(), 3u);
       }},
      // Each rank's toppings and customers, its own rank's among them.
      {"a rank-5 slot's lists of a new game",
       [](rt::Value& r) {
         r["rank"] = 5;
         r["day"] = 6;
         r["score"] = 2100;
         r["toppings"].array().items.clear();
       },
       "Save slot key \"toppings\" lacks entries, holds entries other than 0 and 1 or disagrees with the unlock "
       "schedule; they are set as the schedule gives them at rank 5 on day 6",
       [&](const UserData& u) {
         for (const char* given : {"ranch", "spicygarlic", "curlyfry", "calypso", "redpepper", "boneless"})
           EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, given), 1) << given;
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "smokybacon"), 0);
         EXPECT_EQ(u.customersUnlocked[duzu], 1);
         EXPECT_EQ(u.customersUnlocked[vodor], 1);
         EXPECT_EQ(u.customersUnlocked[vivur], 0);
       }},
      {"customers an unlocked list lacks",
       [](rt::Value& r) { r["unlocked"].array().items.resize(3); },
       "\"unlocked\" lacks entries, holds entries other than 0 and 1 or disagrees with the unlock schedule; they are "
       "set as the schedule gives them at rank 1 on day 2 (first: it holds 3 of 90 entries)",
       [&](const UserData& u) {
         for (std::size_t c : {pemlin, didade}) EXPECT_EQ(u.customersUnlocked[c], 1) << c;
         EXPECT_EQ(u.customersUnlocked[duzu], 0);
       }},
      // A damaged day reads as the earliest day the rest of the slot allows:
      // rank 1's rows came at the end of the first. Days the slot stores run no later than its own.
      {"a day damaged", [](rt::Value& r) { r["day"] = std::nan(""); },
       "Save slot key \"day\" holds NaN; it is read as 2, the earliest day the rest of the slot allows",
       [](const UserData& u) { EXPECT_EQ(u.currentDay, 2); }},
      {"a day of 0", [](rt::Value& r) { r["day"] = 0; }, "Save slot key \"day\" holds 0; it is read as 2",
       [](const UserData& u) { EXPECT_EQ(u.currentDay, 2); }},
      // No ribbon can have been won on a day not yet played, nor a customer
      // first seen then: where the day and the fillers outvote it, it is the
      // ribbon or the first visit that is damaged.
      {"a ribbon ahead of the slot's day", [&](rt::Value& r) { r["ribbon"] = 500; },
       "Save slot key \"ribbon\" holds day 500, after the \"day\" the slot holds (2); it is read as never won",
       [&](const UserData& u) {
         EXPECT_EQ(u.lastRibbon, 0);
         EXPECT_FALSE(u.hasRibbon());
         EXPECT_EQ(u.currentDay, 2);
       }},
      {"a first visit ahead of the slot's day", [&](rt::Value& r) { r["first"][pemlin] = 4000; },
       "Save slot key \"first\" holds first visits after the \"day\" the slot holds (2)",
       [&](const UserData& u) {
         EXPECT_EQ(u.customerFirstVisit[pemlin], 2);
         EXPECT_EQ(u.currentDay, 2);
       }},
      {"a first day's topping list cut short",
       [&](rt::Value& r) {
         r["day"] = 1;
         r["unlocked"][didade] = 0;
         r["toppings"].array().items.resize(3);
       },
       "\"toppings\" lacks entries, holds entries other than 0 and 1 or disagrees with the unlock schedule; they are "
       "set as the schedule gives them at rank 1 on day 1",
       [](const UserData& u) {
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "ranch"), 1);
         EXPECT_EQ(toppingEntry(u, u.toppingsUnlocked, "spicygarlic"), 0);  // the first day's end brings it
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProfileGame g;
    storeSoundRecordWith(g, row.damage);
    auto store = std::static_pointer_cast<rt::MemoryStore>(g.store);
    const std::vector<std::uint8_t> damaged = store->objects.at(kSlot1);

    ProfileGame restarted(g.store);
    TraceCapture trace;
    auto& u = restarted.user();
    u.loadData(1);
    EXPECT_EQ(linesWith(trace, row.logged), 1) << testing::PrintToString(u.loadRepairs);
    row.expect(u);
    ASSERT_FALSE(u.loadRepairs.empty());

    // The file as it came is kept once, before the first save replaces it.
    EXPECT_TRUE(store->keptCopies.empty());
    u.saveData(false);
    u.saveData(false);
    ASSERT_EQ(store->keptCopies.size(), 1u);
    EXPECT_EQ(store->keptCopies[0].first, "repaired");
    EXPECT_EQ(store->keptCopies[0].second, damaged);

    // What was saved loads without a repair.
    ProfileGame again(g.store);
    again.user().loadData(1);
    EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
  }
}

// A look's stored value of another kind than a save writes there (a numeric
// text under a number, a number under a flag) is read as a look reads it,
// converted to its field's type and then held to the look's ranges and
// catalogue, in one line naming the field and what it is read as; where the
// conversion gives nothing a look can hold (a text that is no number, a colour
// past 24 bits) it reads as the look the slot's character starts with has it.
// No save writes such a value, so the file as it came is kept.
TEST(SlotRepairs, ALooksValuesOfAnotherKindAreReadAsItsFieldsTypes) {
  using dinerGame::data::WorkerData;
  WorkerData zovid;
  zovid.setupPremadeMale();
  const rt::Value starts = zovid.getDataToSave();
  const struct {
    const char* field;
    rt::Value value;
    rt::Value read;  // undefined: as the character starts
    const char* told;
  } rows[] = {
      {"isBulky", 1, true, "holds 1, which a look reads as a truth value; it is read as true"},
      {"isBulky", "", false, "holds an empty text, which a look reads as a truth value; it is read as false"},
      {"isBulky", rt::Value::newArray(), true, "it is read as true"},
      {"eyeHeight", "3", 3, "holds String, which a look reads as a number; it is read as 3"},
      // The editor's range holds for a converted value as for any other.
      {"eyeHeight", "9", 4, "it is read as 4"},
      {"eyeSpacing", true, 1, "holds Boolean, which a look reads as a number; it is read as 1"},
      {"mouthHeight", nullptr, 0, "holds null, which a look reads as a number; it is read as 0"},
      {"headScale", " 1.05 ", 1.05, "it is read as 1.05"},
      {"skinTone", "15511933", 15511933, "it is read as 15511933"},
      {"hairColor", "0x262626", 0x262626, "it is read as 2500134"},
      {"gender", rt::Value::newArray({"female"}), "female", "holds Array, which a look reads as a text; it is read as \"female\""},
      // A number under a tag is no catalogue item: nothing is worn there, and the hair takes the swap's style.
      {"shirt", 0, "", "holds 0, which a look reads as a text; it is read as \"\""},
      {"hair", 0, "hair_ponytailM", "it is read as \"hair_ponytailM\""},
      // Nothing a look can hold.
      {"eyeHeight", "three", rt::Value(), "\"workerdata.eyeHeight\" holds String; using the default"},
      {"skinTone", "16777216", rt::Value(), "\"workerdata.skinTone\" holds String, not a colour; using the default"},
      {"skinTone", "-1", rt::Value(), "not a colour"},
      {"mouthHeight", rt::Value(), rt::Value(), "holds undefined; using the default"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " = " + row.value.toText());
    ProfileGame g;
    rt::Value record = soundRecord(g);
    record["workerdata"][row.field] = row.value;
    storeRecord(g, record);
    ProfileGame restarted(g.store);
    restarted.user().loadData(1);
    const auto& lines = restarted.user().loadRepairs;
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("\"workerdata." + std::string(row.field) + "\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(row.told), std::string::npos) << lines[0];
    const rt::Value read = restarted.game.workerData->getDataToSave();
    EXPECT_EQ(*read.find(row.field), row.read.isUndefined() ? *starts.find(row.field) : row.read);
    restarted.user().saveData(false);
    EXPECT_EQ(std::static_pointer_cast<rt::MemoryStore>(g.store)->keptCopies.size(), 1u);
    ProfileGame again(g.store);
    again.user().loadData(1);
    EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
  }
}

// A field the look lacks reads as the look the slot's character starts with
// has it, all the lacking ones in one line, and the file as it came is kept.
TEST(SlotRepairs, ALooksFieldsItLacksReadAsTheCharactersLookHasThem) {
  using dinerGame::data::WorkerData;
  WorkerData zovid;
  zovid.setupPremadeMale();
  const rt::Value starts = zovid.getDataToSave();
  for (const std::vector<const char*>& fields :
       std::vector<std::vector<const char*>>{{"shirt"}, {"shirt", "eyeStyle", "hairColor"}}) {
    SCOPED_TRACE(fields.front());
    ProfileGame g;
    rt::Value record = soundRecord(g);
    for (const char* field : fields) record["workerdata"].object().erase(field);
    storeRecord(g, record);
    ProfileGame restarted(g.store);
    restarted.user().loadData(1);
    ASSERT_EQ(restarted.user().loadRepairs.size(), 1u) << testing::PrintToString(restarted.user().loadRepairs);
    EXPECT_NE(restarted.user().loadRepairs[0].find("\"workerdata\" lacks"), std::string::npos);
    const rt::Value read = restarted.game.workerData->getDataToSave();
    for (const char* field : fields) EXPECT_EQ(*read.find(field), *starts.find(field)) << field;
    restarted.user().saveData(false);
    EXPECT_EQ(std::static_pointer_cast<rt::MemoryStore>(g.store)->keptCopies.size(), 1u);
  }
}

// A count at the largest a load accepts loads as it is; a day played on it
// stops there rather than passing it, so that the next load reads it as it was
// rather than as damage (tips and points gone, a ranked game back on day 1).
TEST(SlotRepairs, CountsAtTheTopStayThereThroughADayAndItsSave) {
  constexpr double top = UserData::largestCount;
  ProfileGame catalogue;
  std::vector<std::size_t> fillers;
  for (const auto& row : catalogue.game.gameData->unlockArray)
    if (row.type == "filler")
      fillers.push_back(static_cast<std::size_t>(catalogue.game.customerData->getCustomerIndex(row.tag)));
  const struct {
    const char* key;
    std::function<void(rt::Value&)> set;
    std::function<rt::Value(rt::Value)> read;
  } rows[] = {
      // So many days without a rank-up have brought every filler customer.
      {"day",
       [&](rt::Value& r) {
         r["day"] = top;
         for (std::size_t filler : fillers) r["unlocked"][filler] = 1;
       },
       [](rt::Value r) { return r["day"]; }},
      {"tips", [](rt::Value& r) { r["tips"] = top; }, [](rt::Value r) { return r["tips"]; }},
      // Only a day's end that ranked up can leave points past the next rank's
      // limit: here the second day's, to rank 2.
      {"score",
       [&](rt::Value& r) {
         r["score"] = top;
         r["rank"] = 2;
         r["day"] = 3;
         for (const auto& row : catalogue.game.gameData->unlockArray) {
           if (row.rank != 2) continue;
           if (row.type == "customer")
             r["unlocked"][static_cast<std::size_t>(catalogue.game.customerData->getCustomerIndex(row.tag))] = 1;
           if (row.type == "topping")
             for (const char* key : {"toppings", "toppingsrevealed"})
               r[key][static_cast<std::size_t>(catalogue.user().getToppingIndex(row.tag))] = 1;
         }
       },
       [](rt::Value r) { return r["score"]; }},
      {"tickets", [](rt::Value& r) { r["tickets"] = top; }, [](rt::Value r) { return r["tickets"]; }},
      {"allmoney", [](rt::Value& r) { r["allmoney"] = top; }, [](rt::Value r) { return r["allmoney"]; }},
      {"alltickets", [](rt::Value& r) { r["alltickets"] = top; }, [](rt::Value r) { return r["alltickets"]; }},
      {"visits", [](rt::Value& r) { r["visits"][8] = top; }, [](rt::Value r) { return r["visits"][8]; }},
      {"medalProgress",
       [](rt::Value& r) {
         for (auto& tally : r["medalProgress"].array()) tally = top;
       },
       [](rt::Value r) {
         const auto& tallies = r["medalProgress"].array().items;
         const bool allTop = std::all_of(tallies.begin(), tallies.end(), [](const rt::Value& t) { return t == top; });
         return rt::Value(allTop ? top : 0);
       }},
      // No item stands more nights than days have ended, so the day is at the top as well.
      {"inventory days",
       [&](rt::Value& r) {
         r["day"] = top;
         for (std::size_t filler : fillers) r["unlocked"][filler] = 1;
         for (auto& row : r["inventory"].array()) {
           row[3] = 0;
           row[4] = top - 1;
         }
       },
       [](rt::Value r) { return r["inventory"][0][4]; }},
      {"the highest rank, its points at the top",
       [](rt::Value& r) {
         r["rank"] = UserData::highestRank;
         r["day"] = top;
         r["score"] = top;
         // Every customer and topping a slot of that rank has been given.
         for (const char* key : {"unlocked", "toppings", "toppingsrevealed"})
           for (auto& entry : r[key].array()) entry = 1;
         r["unlocked"][0] = 0;
       },
       [](rt::Value r) { return rt::Value(r["rank"] == UserData::highestRank ? top : 0); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    ProfileGame g;
    storeSoundRecordWith(g, row.set);
    {
      ProfileGame playing(g.store);
      auto& u = playing.user();
      u.loadData(1);
      EXPECT_TRUE(u.loadRepairs.empty()) << u.loadRepairs.front();
      u.addToCustomersToday(8);
      u.recordCustomerVisit(8);
      u.addToDailyScore(80, 80, 80, 80, 260, 2000, 1);
      u.saveScores();
    }
    ProfileGame again(g.store);
    TraceCapture trace;
    again.user().loadData(1);
    EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
    EXPECT_EQ(row.read(again.record(1)), rt::Value(top));
    EXPECT_NE(again.user().currentDay, 1);
  }
}

// Whatever unlock lists a slot holds, what its load leaves serves every
// customer: over every rank, a slot holding every customer it can (rank 1's
// left out above rank 1, as a first day's rank-up leaves them, and every
// filler, as its days have brought them) and the fewest toppings a slot of
// that rank can hold (none stored) gives each customer it holds an order that
// is not empty and names only toppings the slot has.
TEST(SlotRepairs, EveryCustomerALoadedSlotHoldsHasAnOrderItCanServe) {
  ProfileGame g;
  rt::Value record = soundRecord(g);
  const auto didade = static_cast<std::size_t>(g.game.customerData->getCustomerIndex("Didade"));
  for (auto& entry : record["unlocked"].array()) entry = 1;
  for (auto& entry : record["toppings"].array()) entry = 0;
  for (auto& entry : record["toppingsrevealed"].array()) entry = 0;
  int pairs = 0;
  for (int rank = 1; rank <= 70; ++rank) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    record["rank"] = rank;
    record["score"] = g.user().rankLimitAt(rank);
    // Eight days without a rank-up bring every filler; at rank 1 the first day brought rank 1's rows.
    record["day"] = rank == 1 ? 10 : rank + 8;
    record["unlocked"][didade] = rank == 1 ? 1 : 0;
    storeRecord(g, record);
    ProfileGame loaded(g.store);
    auto& u = loaded.user();
    u.loadData(1);
    ASSERT_EQ(u.myRank, rank);
    // At rank 1 the first day cannot have ranked up.
    EXPECT_EQ(u.hasTopping("spicygarlic"), rank == 1);
    for (std::size_t n = 1; n < u.customersUnlocked.size(); ++n) {
      if (u.customersUnlocked[n] != 1) continue;
      ++pairs;
      const auto order = loaded.game.customerData->getCustomerOrderData(static_cast<double>(n));
      EXPECT_FALSE(order.wings.empty() && order.sides.empty() && order.dips.empty()) << "customer " << n;
      std::vector<std::string> named;
      for (const auto& row : order.wings) named.insert(named.end(), {row.meat, row.sauce});
      for (const auto& row : order.sides) named.push_back(row.side);
      for (const auto& row : order.dips) named.push_back(row.dip);
      for (const auto& tag : named) EXPECT_TRUE(u.hasTopping(tag)) << "customer " << n << " orders " << tag;
    }
  }
  EXPECT_GT(pairs, 70 * 20);
}

TEST(SlotRepairs, HundredsOfOneDamageMakeOneLine) {
  ProfileGame g;
  rt::Value record = soundRecord(g);
  for (int i = 8; i < 90; ++i) record["stars"][i] = 9;
  for (int i = 0; i < 300; ++i) record["clothinginventory"].array().push_back("gone_" + std::to_string(i));
  storeRecord(g, record);
  ProfileGame restarted(g.store);
  TraceCapture trace;
  restarted.user().loadData(1);
  EXPECT_EQ(restarted.user().loadRepairs.size(), 2u);
  EXPECT_EQ(linesWith(trace, "\"stars\""), 1);
  EXPECT_EQ(linesWith(trace, "82 in all"), 1);
  EXPECT_EQ(linesWith(trace, "300 in all"), 1);
}

// Whichever way a damaged record reaches the disk again (the dressing room's
// save of the looks alone, a whole save, a backup restored into a slot), the
// file holds nothing a load would have to mend.
TEST(SlotRepairs, NoSaveWritesBackWhatTheLoadRepaired) {
  const double nan = std::nan("");
  const struct {
    const char* what;
    std::function<void(rt::Value&)> damage;
    bool restorable = true;  // a backup holding it passes the restore's own check
  } damages[] = {
      {"tips of NaN", [&](rt::Value& r) { r["tips"] = nan; }, false},
      {"tips of -1e12", [](rt::Value& r) { r["tips"] = -1e12; }},
      {"a table placed Infinity times", [](rt::Value& r) { r["inventory"][2][2] = INFINITY; }},
      {"a lobby place at Infinity", [](rt::Value& r) { r["lobby"][0][1] = INFINITY; }},
      {"inventory counts of NaN", [&](rt::Value& r) { r["inventory"][3][1] = nan; }},
      {"negative stars, visits of -Infinity",
       [](rt::Value& r) {
         r["stars"][9] = -4;
         r["visits"][10] = -INFINITY;
       }},
      {"a list longer than the catalogue",
       [](rt::Value& r) {
         for (int i = 0; i < 40; ++i) r["unlocked"].array().push_back(1);
       }},
      {"napkins and tickets below 0",
       [](rt::Value& r) {
         r["numnapkins"] = -3;
         r["tickets"] = -INFINITY;
       }},
      {"a chef the game does not know", [](rt::Value& r) { r["character"] = "wizard"; }},
      {"a shirt owned 100,000 times",
       [](rt::Value& r) {
         const rt::Value shirt = r["clothinginventory"][0];
         for (int i = 0; i < 100000; ++i) r["clothinginventory"].array().push_back(shirt);
       }},
      {"money ever earned, tickets and tickets ever earned of NaN",
       [&](rt::Value& r) {
         r["allmoney"] = nan;
         r["tickets"] = nan;
         r["alltickets"] = nan;
       }},
      {"a version of NaN", [&](rt::Value& r) { r["version"] = nan; }},
      {"a shirt owned and a type of new clothing marked 100,000 times",
       [](rt::Value& r) {
         const rt::Value shirt = r["clothinginventory"][0];
         for (int i = 0; i < 100000; ++i) {
           r["clothinginventory"].array().push_back(shirt);
           r["hasnewclothingtypes"].array().push_back("shirt");
         }
       }},
  };
  const struct {
    const char* what;
    int slot;  // where the path leaves the record
    std::function<void(ProfileGame&, const rt::Value& damaged)> save;
  } paths[] = {
      {"the dressing room's save", 1,
       [](ProfileGame& g, const rt::Value&) {
         g.user().loadData(1);
         g.user().saveCharacterData();
       }},
      {"a whole save", 1,
       [](ProfileGame& g, const rt::Value&) {
         g.user().loadData(1);
         g.user().saveData(false);
       }},
      {"a restored backup", 2,
       [](ProfileGame& g, const rt::Value& damaged) {
         rt::Value file = damaged.deepCopy();
         file["gameSKU"] = "tulloscrisporahd";
         marrowby::api::utils::restoreBackup(marrowby::api::utils::encodeBackup(file), "tulloscrisporahd", 2, "/",
                                             dinerGame::utils::slotBackupRequiredMembers(),
                                             [&g](const rt::Value& r) { return g.user().repairedRecord(r); });
       }},
  };
  for (const auto& path : paths) {
    for (const auto& damage : damages) {
      SCOPED_TRACE(std::string(path.what) + ", " + damage.what);
      ProfileGame g;
      rt::Value record = soundRecord(g);
      const std::size_t soundSize = std::static_pointer_cast<rt::MemoryStore>(g.store)->objects.at(kSlot1).size();
      damage.damage(record);
      storeRecord(g, record);

      ProfileGame restarted(g.store);
      path.save(restarted, record);
      auto store = std::static_pointer_cast<rt::MemoryStore>(g.store);
      const auto key = rt::SharedObjectKey::make("tulloscrisporahd" + std::to_string(path.slot), "/");
      if (!damage.restorable && path.slot == 2) {
        EXPECT_FALSE(store->objects.count(key));  // refused whole
        continue;
      }
      ASSERT_TRUE(store->objects.count(key));
      // No list keeps more entries than play could give it: the slot stays its sound size.
      EXPECT_LT(store->objects.at(key).size(), 3 * soundSize);
      rt::ByteArray bytes(store->objects.at(key));
      EXPECT_FALSE(holdsNonFinite(rt::Amf3Reader(bytes).read()));
      ProfileGame again(g.store);
      again.user().loadData(path.slot);
      EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
    }
  }
}

// A slot the game wrote loads with no repair and saves byte for byte as it was.
TEST(SlotRepairs, SoundSlotsLoadAndSaveUnchanged) {
  const std::function<void(UserData&)> games[] = {
      [](UserData& u) { u.createNewSlot(1, "Zadud", "zovid"); },
      [](UserData& u) { u.createNewSlot(1, "Vovez", "davo"); },
      [](UserData& u) {
        u.gameObj->workerData->setupDefaults();
        u.gameObj->workerData->randomizeFace();
        u.createNewSlot(1, "Sam", "custom");
        // A waiter is hired on the day one is first offered.
        testing_support::playDaysUntil(u, dinerGame::data::GameData::DAY_TO_HIRE);
        u.setWaiter("Vovez", "davo", {});
        u.gameObj->waiterData->setupPremadeFemale();
        u.saveData(false);
      },
      [](UserData& u) {
        // The cheat replay to rank 30, which only a name asking for it gets.
        u.gameObj->isCheatMode = true;
        u.createNewSlot(1, "Zolvimest30", "zovid");
        u.gameObj->isCheatMode = false;
        u.totalTips = 500000;
        const struct {
          const char* tag;
          double x, y;
        } pieces[] = {{"poster_window", 1, 0},           {"poster_buffalo", 5, 1},
                      {"furni_crisporatable_medium", 0, 0}, {"furni_gumball_cloudberry", 6, 0},
                      {"furni_crisporatable_small", 11, 1}, {"furni_comicbooks", 13, 2}};
        for (const auto& p : pieces) {
          ASSERT_TRUE(u.purchaseFurniture(p.tag, true));
          ASSERT_TRUE(u.placeFurniInLobby(p.tag, p.x, p.y));
        }
        ASSERT_TRUE(u.purchaseFurniture("wall8", true));
        ASSERT_TRUE(u.placeWallpaperInLobby("wall8", 8));
        u.updateFurniFreshness();
        u.saveData(false);
      },
  };
  for (std::size_t i = 0; i < std::size(games); ++i) {
    SCOPED_TRACE(i);
    ProfileGame g;
    games[i](g.user());
    auto store = std::static_pointer_cast<rt::MemoryStore>(g.store);
    ProfileGame restarted(g.store);
    restarted.user().loadData(1);
    EXPECT_TRUE(restarted.user().loadRepairs.empty()) << restarted.user().loadRepairs.front();
    // One save settles "continuedgame"; from then on load and save change nothing.
    restarted.user().saveData(false);
    const std::vector<std::uint8_t> saved = store->objects.at(kSlot1);
    ProfileGame third(g.store);
    third.user().loadData(1);
    third.user().saveData(false);
    EXPECT_EQ(store->objects.at(kSlot1), saved);
    EXPECT_TRUE(store->keptCopies.empty());
  }
}

// The wallpaper and the flooring in use each have their inventory row, the only
// one of its kind placed, so the lobby editor can still swap them.
TEST(SlotRepairs, TheWallpaperAndFlooringInUseArePlacedOnceAndCanStillBeChanged) {
  auto rowOf = [](rt::Value& r, const std::string& tag) -> rt::Value& {
    for (auto& row : r["inventory"].array())
      if (row[0].toText() == tag) return row;
    throw std::runtime_error("no row for " + tag);
  };
  auto dropRow = [](rt::Value& r, const std::string& tag) {
    std::erase_if(r["inventory"].array().items, [&](const rt::Value& row) { return row.array()[0].toText() == tag; });
  };
  auto counts = [&](rt::Value& r, const std::string& tag, double unplaced, double placed) {
    rowOf(r, tag)[1] = unplaced;
    rowOf(r, tag)[2] = placed;
  };
  const struct {
    const char* what;
    std::function<void(rt::Value&)> damage;
    const char* wallInUse;
    const char* floorInUse;
    bool othersOwned = true;  // whether the surfaces bought are still owned, to change to
  } rows[] = {
      {"the wallpaper in use has no row", [&](rt::Value& r) { dropRow(r, "wall1"); }, "wall1", "floor1"},
      {"the flooring in use has no row", [&](rt::Value& r) { dropRow(r, "floor1"); }, "wall1", "floor1"},
      // The inventory shows the ones placed: the keys are the damaged values.
      {"keys naming surfaces the inventory has no row for, and others placed",
       [&](rt::Value& r) {
         r["wallpaper"] = 8;
         r["flooring"] = 2;
         dropRow(r, "wall8");
         dropRow(r, "floor2");
       },
       "wall1", "floor1", false},
      {"a wallpaper that does not exist and no row for the stand-in",
       [&](rt::Value& r) {
         r["wallpaper"] = 999;
         dropRow(r, "wall1");
       },
       "wall1", "floor1"},
      {"the rows in use are in storage",
       [&](rt::Value& r) {
         counts(r, "wall1", 1, 0);
         counts(r, "floor1", 1, 0);
       },
       "wall1", "floor1"},
      {"two rows of each placed",
       [&](rt::Value& r) {
         counts(r, "wall8", 0, 1);
         counts(r, "floor2", 0, 1);
       },
       "wall1", "floor1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProfileGame g;
    auto& made = g.user();
    made.createNewSlot(1, "Pat", "zovid");
    made.totalTips = 100000;
    for (const char* tag : {"wall8", "floor2"}) ASSERT_TRUE(made.purchaseFurniture(tag, true)) << tag;
    made.saveData(false);
    rt::Value record = g.record(1).deepCopy();
    row.damage(record);
    storeRecord(g, record);
    auto store = std::static_pointer_cast<rt::MemoryStore>(g.store);
    const std::vector<std::uint8_t> damaged = store->objects.at(kSlot1);

    ProfileGame restarted(g.store);
    auto& u = restarted.user();
    u.loadData(1);
    EXPECT_FALSE(u.loadRepairs.empty());
    // Of each surface, only the one in use is placed, and once.
    auto expectInUse = [&](const std::string& type, const std::string& tag) {
      SCOPED_TRACE(type + " " + tag);
      int placedRows = 0;
      for (const auto& r : u.furniInventory) {
        if (u.gameObj->gameData->getFurniFromTag(r.tag)->type != type || r.placed == 0) continue;
        ++placedRows;
        EXPECT_EQ(r.tag, tag);
        EXPECT_EQ(r.placed, 1);
        EXPECT_EQ(r.unplaced, 0);
      }
      EXPECT_EQ(placedRows, 1);
      const auto listed = u.getFurniAvailable(type);
      EXPECT_NE(std::find(listed.begin(), listed.end(), tag), listed.end());
    };
    expectInUse("wallpaper", row.wallInUse);
    expectInUse("flooring", row.floorInUse);
    EXPECT_EQ("wall" + rt::numberToText(u.lobbyWallpaper), row.wallInUse);
    EXPECT_EQ("floor" + rt::numberToText(u.lobbyFlooring), row.floorInUse);

    // The lobby editor can change both to another one owned.
    if (row.othersOwned) {
      const bool wall1 = std::string(row.wallInUse) == "wall1", floor1 = std::string(row.floorInUse) == "floor1";
      EXPECT_TRUE(u.placeWallpaperInLobby(wall1 ? "wall8" : "wall1", wall1 ? 8 : 1));
      EXPECT_TRUE(u.placeFlooringInLobby(floor1 ? "floor2" : "floor1", floor1 ? 2 : 1));
      expectInUse("wallpaper", wall1 ? "wall8" : "wall1");
      expectInUse("flooring", floor1 ? "floor2" : "floor1");
    }

    // The slot as it came is kept, and what was saved loads without a repair.
    u.saveData(false);
    EXPECT_EQ(store->keptCopies.size(), 1u);
    if (!store->keptCopies.empty()) {
      EXPECT_EQ(store->keptCopies[0].second, damaged);
    }
    ProfileGame again(g.store);
    again.user().loadData(1);
    EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
  }
}

TEST(SlotRepairs, ASaveTheFolderRefusesIsToldPlainlyAndTriedAgainAtTheNextSave) {
  auto store = std::make_shared<testing_support::ReadOnlyAtTimes<rt::MemoryStore>>();
  ProfileGame g(store);
  rt::Value record = soundRecord(g);
  record["tips"] = -1;  // a repair, so the first save keeps a copy too
  storeRecord(g, record);
  const std::vector<std::uint8_t> before = store->objects.at(kSlot1);

  ProfileGame restarted(store);
  auto& u = restarted.user();
  u.loadData(1);
  store->readOnly = true;
  u.totalTips = 5000;
  u.saveData(false);
  const std::string& bar = restarted.services.messageBar;
  EXPECT_NE(bar.find("cannot save to its data folder"), std::string::npos) << bar;
  EXPECT_NE(bar.find("Progress since the last save will be lost"), std::string::npos) << bar;
  EXPECT_EQ(bar.find("Right-click"), std::string::npos) << bar;
  EXPECT_EQ(store->objects.at(kSlot1), before);
  EXPECT_TRUE(store->keptCopies.empty());

  // Still refused at the next save point: still told, nothing lost on disk.
  u.saveData(false);
  EXPECT_EQ(restarted.services.messageBars.size(), 2u);
  EXPECT_EQ(store->objects.at(kSlot1), before);

  store->readOnly = false;
  u.saveData(false);
  EXPECT_EQ(restarted.services.messageBar, "");
  ASSERT_EQ(store->keptCopies.size(), 1u);
  EXPECT_EQ(store->keptCopies[0].second, before);
  EXPECT_EQ(ProfileGame(store).record(1)["tips"].toNumber(), 5000);
}

// A prize won again appends an item the player owns already: a sound save, so
// its next load keeps one of each without a repair or a kept copy, and no save
// or backup writes the repeats back.
TEST(SlotRepairs, AClothingItemOwnedTwiceIsKeptOnceWithoutARepair) {
  const struct {
    const char* what;
    int repeats;
  } cases[] = {{"a prize won twice", 1}, {"a shirt listed 100,000 times", 100000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileGame g;
    rt::Value record = soundRecord(g);
    const std::size_t soundSize = std::static_pointer_cast<rt::MemoryStore>(g.store)->objects.at(kSlot1).size();
    const rt::Value shirt = record["clothinginventory"][0];
    if (c.repeats == 1) {
      // As play leaves it: the prize is appended whether or not it is owned.
      g.user().loadData(1);
      const std::string prize = shirt.toText();
      g.user().earnMinigameClothing(prize, 0);
      record = g.record(1).deepCopy();
      ASSERT_EQ(std::count_if(record["clothinginventory"].array().begin(), record["clothinginventory"].array().end(),
                              [&](const rt::Value& t) { return t.toText() == prize; }),
                2);
    } else {
      for (int i = 0; i < c.repeats; ++i) record["clothinginventory"].array().push_back(shirt);
      storeRecord(g, record);
    }
    auto store = std::static_pointer_cast<rt::MemoryStore>(g.store);

    ProfileGame restarted(g.store);
    TraceCapture trace;
    auto& u = restarted.user();
    u.loadData(1);
    EXPECT_TRUE(u.loadRepairs.empty()) << u.loadRepairs.front();
    EXPECT_EQ(linesWith(trace, "clothinginventory"), 0);
    EXPECT_EQ(std::count(u.clothingInventory.begin(), u.clothingInventory.end(), shirt.toText()), 1);
    EXPECT_TRUE(u.alreadyOwnsClothing(shirt.toText()));

    // The dressing room's save writes the looks alone, and still the list goes back as loaded.
    u.saveCharacterData();
    EXPECT_TRUE(store->keptCopies.empty());
    EXPECT_LT(store->objects.at(kSlot1).size(), 2 * soundSize);
    rt::Value saved = ProfileGame(g.store).record(1);
    EXPECT_EQ(std::count_if(saved["clothinginventory"].array().begin(), saved["clothinginventory"].array().end(),
                            [&](const rt::Value& t) { return t.toText() == shirt.toText(); }),
              1);
    storeRecord(g, record);
    rt::Value backup = ProfileGame(g.store).user().loadSlotDataForBackup(1);
    EXPECT_EQ(backup["clothinginventory"].array().size(), u.clothingInventory.size());
  }
}

// Every key a load reads, given each value that is not one of its kind. Each
// is a repair, logged once, the file as it came kept beside the slot: a value
// that tests false (0, false, null, undefined, an empty text) reads as the
// key's default, but no save writes one in place of a value of the key's kind.
// A look's field takes what converts to its type (a text, a truth value, a
// finite number) without a word. Whichever way the slot goes back to disk (the
// dressing room's save, a backup, a restored one) no NaN or Infinity is
// written and what was written loads with nothing to mend.
TEST(SlotRepairs, EveryKeyGivenAValueNotOfItsKindIsMendedOrReadAsMissing) {
  using K = rt::ValueKind;
  struct Key {
    std::string name;
    K kind;
    // How the load names a value that tests false, where not as held.
    std::string whenMissing;
  };
  std::vector<Key> keys;
  auto add = [&](K kind, std::initializer_list<const char*> names) {
    for (const char* n : names) keys.push_back({n, kind, ""});
  };
  add(K::Number, {"rank", "score", "tips", "day"});
  add(K::String, {"playername"});
  add(K::Array, {"unlocked", "stars", "seals", "visits", "first", "toppings", "toppingsrevealed"});
  add(K::Number, {"allmoney", "wallpaper", "flooring", "lobbytrim", "lobbytop", "ribbon", "tickets", "alltickets",
                  "numnapkins", "lastmonth", "floatsparade"});
  add(K::String, {"character", "waiter", "waitername"});
  add(K::Boolean, {"didcreatewaiter", "hasnewclothing", "hasnewfurni", "continuedgame", "shownparade", "clicktwitter",
                   "clickfacebook", "visitedshop", "visitedbadges", "visitedlobby", "placedfurni"});
  add(K::Array, {"inventory", "lobby", "bonuses", "minigamesPlayed", "minigamePrizes", "clothinginventory",
                 "medalsEarned", "medalProgress", "hasnewclothingtypes", "trainingflags"});
  add(K::Object, {"workerdata", "waiterdata"});
  // Written by every save and never read back: a text, or damage.
  add(K::String, {"version"});

  ProfileGame maker;
  const rt::Value sound = soundRecord(maker);
  {
    // The table holds every key a slot holds, and nothing else.
    std::set<std::string> stored, listed;
    for (const auto& [k, v] : sound.object()) stored.insert(k);
    for (const auto& k : keys) listed.insert(k.name);
    ASSERT_EQ(stored, listed);
  }
  // The look's fields, each of the kind the game writes there.
  for (const auto& [field, v] : sound.find("workerdata")->object())
    keys.push_back({"workerdata." + field, v.kind(), ""});

  const struct {
    const char* what;
    rt::Value value;
    const char* named;  // how the log line names it
    bool testsFalse;
  } damages[] = {
      {"NaN", std::nan(""), "NaN", false},
      {"Infinity", INFINITY, "Infinity", false},
      {"-Infinity", -INFINITY, "-Infinity", false},
      {"0", 0.0, "0", true},
      {"false", false, "Boolean", true},
      {"null", rt::Value(nullptr), "null", true},
      {"undefined", rt::Value(), "undefined", true},
      {"an empty text", "", "an empty text", true},
      {"a text", "12abc", "String", false},
      {"true", true, "Boolean", false},
      {"a list", rt::Value::newArray({"x"}), "Array", false},
      {"an object", [] {
         rt::Value o = rt::Value::newObject();
         o["x"] = 1;
         return o;
       }(), "Object", false},
  };
  auto store = std::make_shared<rt::MemoryStore>();
  const auto slot2 = rt::SharedObjectKey::make("tulloscrisporahd2", "/");
  for (const auto& key : keys) {
    for (const auto& damage : damages) {
      // A value of the key's kind is no damage of its kind (what it holds is
      // checked elsewhere), but a NaN or an Infinity is never a number a save writes.
      const bool nonFinite = damage.value.isNumber() && !std::isfinite(damage.value.asNumber());
      if (damage.value.kind() == key.kind && !nonFinite) continue;
      SCOPED_TRACE(key.name + " = " + damage.what);
      const auto dot = key.name.find('.');
      const bool lookField = dot != std::string::npos;
      const bool kindRepair = true;
      rt::Value record = sound.deepCopy();
      if (!lookField) record[key.name] = damage.value;
      else record[key.name.substr(0, dot)][key.name.substr(dot + 1)] = damage.value;
      store->objects.clear();
      store->keptCopies.clear();
      {
        ProfileGame writer(store);
        storeRecord(writer, record);
      }
      const std::vector<std::uint8_t> damaged = store->objects.at(kSlot1);
      // How the log names the damage.
      const std::string named = damage.testsFalse && !key.whenMissing.empty()
                                    ? key.whenMissing
                                    : "\"" + key.name + "\" holds " + damage.named;

      // The dressing room's save, after a load.
      ProfileGame played(store);
      bool repair = kindRepair;
      {
        TraceCapture trace;
        played.user().loadData(1);
        if (lookField) {
          repair = !played.user().loadRepairs.empty();
          EXPECT_TRUE(repair || !kindRepair);
        } else {
          EXPECT_EQ(played.user().loadRepairs.empty(), !repair);
        }
        if (kindRepair) {
          EXPECT_EQ(linesWith(trace, named), 1);
        } else {
          EXPECT_EQ(linesWith(trace, named), 0);
        }
      }
      played.user().saveCharacterData();
      EXPECT_EQ(store->keptCopies.size(), repair ? 1u : 0u);
      if (repair && !store->keptCopies.empty()) {
        EXPECT_EQ(store->keptCopies[0].second, damaged);
      }
      {
        ProfileGame again(store);
        EXPECT_FALSE(holdsNonFinite(again.record(1)));
        again.user().loadData(1);
        EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
      }

      // A backup of the damaged slot, and that backup restored; and the damaged
      // record itself restored, as a backup an older build made would be.
      ProfileGame backingUp(store);
      store->objects[kSlot1] = damaged;
      rt::Value backup = backingUp.user().loadSlotDataForBackup(1);
      ASSERT_TRUE(backup.isObject());
      EXPECT_FALSE(holdsNonFinite(backup));
      for (const rt::Value* file : {&backup, &record}) {
        rt::Value withSku = file->deepCopy();
        withSku["gameSKU"] = "tulloscrisporahd";
        store->objects.erase(slot2);
        const auto outcome = marrowby::api::utils::restoreBackup(
            marrowby::api::utils::encodeBackup(withSku), "tulloscrisporahd", 2, "/",
            dinerGame::utils::slotBackupRequiredMembers(),
            [&backingUp](const rt::Value& r) { return backingUp.user().repairedRecord(r); });
        if (file == &backup) {
          ASSERT_EQ(outcome, marrowby::api::utils::RestoreOutcome::Success);
        }
        if (outcome != marrowby::api::utils::RestoreOutcome::Success) {
          EXPECT_FALSE(store->objects.count(slot2));
          continue;
        }
        EXPECT_FALSE(holdsNonFinite(ProfileGame(store).record(2)));
        ProfileGame again(store);
        again.user().loadData(2);
        EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
      }
    }
  }
}

// A store that writes but cannot keep a copy of what it holds.
struct CopiesRefused : rt::FileStore {
  using rt::FileStore::FileStore;
  std::string keepCopy(const Key& key, std::string_view) override {
    throw rt::IOError(2038, "Could not copy " + key.text() + ": No space left on device");
  }
};

// A played game whose rank alone is damaged, lost or 0 is a played game: the
// slot list shows it and it loads. Only an erased slot reads as empty; a new
// game or a restored backup over a record keeps the file as it was beside the
// slot before writing over it. Nothing a load would mend goes back to disk.
TEST(DamagedRank, APlayedGameIsLoadedOrKeptAsItWasNeverWrittenOverUnkept) {
  const struct {
    const char* what;
    rt::Value rank;
    bool played;  // the slot list shows a game
    bool erased = false;
  } ranks[] = {
      {"NaN", std::nan(""), true},   {"null", rt::Value(nullptr), true}, {"an empty text", "", true},
      {"false", false, true},        {"a text", "12abc", true},         {"0", 0.0, true},
      {"an erased slot", 0.0, false, true},
  };
  std::vector<std::uint8_t> backup;
  {
    ProfileGame other;
    other.user().createNewSlot(1, "Bo", "davo");
    rt::Value file = other.record(1).deepCopy();
    file["gameSKU"] = "tulloscrisporahd";
    backup = marrowby::api::utils::encodeBackup(file);
  }
  enum Path { Load, NewGame, Restore, NewGameCopyRefused };
  const struct {
    const char* what;
    Path path;
  } paths[] = {{"the slot list and a load", Load},
               {"a new game", NewGame},
               {"a restored backup", Restore},
               {"a new game where no copy can be made", NewGameCopyRefused}};
  for (const auto& path : paths) {
    for (const auto& rank : ranks) [&] {
      SCOPED_TRACE(std::string(path.what) + ", rank " + rank.what);
      testing_support::TempDir dir;
      auto store = path.path == NewGameCopyRefused ? std::make_shared<CopiesRefused>(dir.path())
                                                   : std::make_shared<rt::FileStore>(dir.path());
      const std::filesystem::path slotFile = store->pathOf(kSlot1);
      {
        ProfileGame g(store);
        rt::Value record = soundRecord(g);
        record["score"] = 268;
        record["rank"] = rank.rank;
        // What a new game leaves of the record it replaces, damaged too.
        record["version"] = std::nan("");
        record["visitedlobby"] = INFINITY;
        record["placedfurni"] = std::nan("");
        storeRecord(g, record);
        if (rank.erased) g.user().eraseSlot(1);
      }
      const std::vector<std::uint8_t> original = testing_support::readFileBytes(slotFile);
      ASSERT_EQ(original.empty(), rank.erased);

      ProfileGame restarted(store);
      auto& u = restarted.user();
      // Its backup holds the game as a load reads it, so it can be restored.
      rt::Value forBackup = u.loadSlotDataForBackup(1);
      ASSERT_EQ(forBackup.isUndefined(), !rank.played);
      if (rank.played) {
        forBackup["gameSKU"] = "tulloscrisporahd";
        EXPECT_TRUE(marrowby::api::utils::isRestorable(forBackup, "tulloscrisporahd",
                                                       dinerGame::utils::slotBackupRequiredMembers()));
      }
      TraceCapture trace;
      EXPECT_EQ(u.loadLabelsForSlot(1).isUndefined(), !rank.played);
      switch (path.path) {
        case Load:
          u.loadData(1);
          if (rank.played) {
            EXPECT_EQ(u.currentDay, 2);
            EXPECT_EQ(u.totalScore, 268);
            EXPECT_EQ(u.myRank, 1);
            EXPECT_FALSE(u.lobbyPlacement.empty());
            EXPECT_EQ(linesWith(trace, "not a rank"), 1);
          } else {
            EXPECT_EQ(u.myName, "Nameless");
          }
          u.saveData(false);
          break;
        case NewGame:
        case NewGameCopyRefused:
          u.createNewSlot(1, "Zadud", "zovid");
          // What it leaves of the record is named as a load names it.
          EXPECT_EQ(linesWith(trace, "\"version\" left from the replaced record holds NaN"), rank.erased ? 0 : 1);
          EXPECT_EQ(linesWith(trace, "\"visitedlobby\" left from the replaced record holds Infinity"),
                    rank.erased ? 0 : 1);
          break;
        case Restore:
          EXPECT_EQ(marrowby::api::utils::restoreBackup(backup, "tulloscrisporahd", 1, "/",
                                                        dinerGame::utils::slotBackupRequiredMembers(),
                                                        [&u](const rt::Value& r) { return u.repairedRecord(r); }),
                    marrowby::api::utils::RestoreOutcome::Success);
          break;
      }

      // Beside the slot: the file as it was, byte for byte, unless it was erased.
      std::vector<std::filesystem::path> beside;
      for (const auto& entry : std::filesystem::directory_iterator(slotFile.parent_path()))
        if (entry.path().filename().string().rfind("tulloscrisporahd1.rtso.", 0) == 0) beside.push_back(entry.path());
      const std::vector<std::uint8_t> now = testing_support::readFileBytes(slotFile);
      if (path.path == NewGameCopyRefused) {
        // No copy, so the new game stays in memory: the file is as it was.
        EXPECT_TRUE(beside.empty());
        EXPECT_EQ(now == original, !rank.erased);
        EXPECT_EQ(restarted.services.messageBar.empty(), rank.erased);
        return;
      }
      if (rank.erased) {
        EXPECT_TRUE(beside.empty());
        EXPECT_EQ(linesWith(trace, "kept as"), 0);
      } else {
        ASSERT_EQ(beside.size(), 1u);
        EXPECT_TRUE(testing_support::readFileBytes(beside[0]) == original);
        const bool loaded = path.path == Load && rank.played;
        EXPECT_NE(beside[0].filename().string().find(loaded ? ".repaired-" : ".corrupt-"), std::string::npos);
        EXPECT_EQ(linesWith(trace, "kept as " + beside[0].string()), 1);
      }
      // What the slot holds now loads with nothing to mend.
      std::string why;
      auto payload = rt::decodeStoreFile(now, why);
      ASSERT_TRUE(payload) << why;
      rt::ByteArray bytes(*payload);
      EXPECT_FALSE(holdsNonFinite(rt::Amf3Reader(bytes).read()));
      ProfileGame again(store);
      again.user().loadData(1);
      EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
      EXPECT_EQ(again.user().myName,
                path.path == Restore ? "Bo" : path.path == NewGame ? "Zadud" : rank.played ? "Pat" : "Nameless");
    }();
  }
}

}  // namespace
