// The profile's save slots: creating, loading, saving, erasing and listing
// them, and the conversion between the typed fields and a slot's record.
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <set>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/SlotRecordReader.hpp"
#include "dinerGame/data/SlotRepairText.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/events/NetStatusEvent.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/system/DataDir.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;
using slot_repair::entryText;
using slot_repair::keyText;

namespace {

std::string num(double v) { return rt::numberToText(v); }

// A count as a save writes it: one that play has pushed past the largest a
// load accepts stops there, so that the next load reads it as it was rather
// than as damage (tips and points gone, the day back to the first).
double count(double v) { return std::min(v, UserData::largestCount); }

rt::Value numbers(const std::vector<double>& list) {
  rt::Value out = rt::Value::newArray();
  for (double v : list) out.array().push_back(count(v));
  return out;
}

rt::Value texts(const std::vector<std::string>& list) {
  rt::Value out = rt::Value::newArray();
  for (const auto& v : list) out.array().push_back(v);
  return out;
}

using Writer = rt::Value (*)(const UserData&);
struct SlotKey {
  std::string_view key;
  Writer write;
};

// Every key a slot can hold and where its value comes from.
const SlotKey kSlotKeys[] = {
    {"rank", [](const UserData& u) -> rt::Value { return u.myRank; }},
    {"score", [](const UserData& u) -> rt::Value { return count(u.totalScore); }},
    {"tips", [](const UserData& u) -> rt::Value { return count(u.totalTips); }},
    {"day", [](const UserData& u) -> rt::Value { return count(u.currentDay); }},
    {"playername", [](const UserData& u) -> rt::Value { return u.myName; }},
    {"allmoney", [](const UserData& u) -> rt::Value { return count(u.totalMoneyEarned); }},
    {"character", [](const UserData& u) -> rt::Value { return u.whichCharacter; }},
    {"waiter", [](const UserData& u) -> rt::Value { return u.whichWaiter; }},
    {"waitername", [](const UserData& u) -> rt::Value { return u.waiterName; }},
    {"didcreatewaiter", [](const UserData& u) -> rt::Value { return u.didCreateWaiter; }},
    {"bonuses",
     [](const UserData& u) -> rt::Value {
       rt::Value out = rt::Value::newArray();
       for (const auto& v : u.bonusUpgrades) out.array().push_back(v);
       return out;
     }},
    {"inventory",
     [](const UserData& u) -> rt::Value {
       rt::Value out = rt::Value::newArray();
       for (const auto& r : u.furniInventory)
         out.array().push_back(
             rt::Value::newArray({r.tag, count(r.unplaced), count(r.placed), r.freshness, count(r.days)}));
       return out;
     }},
    {"lobby",
     [](const UserData& u) -> rt::Value {
       rt::Value out = rt::Value::newArray();
       for (const auto& r : u.lobbyPlacement) out.array().push_back(rt::Value::newArray({r.tag, r.x, r.y}));
       return out;
     }},
    {"wallpaper", [](const UserData& u) -> rt::Value { return u.lobbyWallpaper; }},
    {"flooring", [](const UserData& u) -> rt::Value { return u.lobbyFlooring; }},
    {"lobbytrim", [](const UserData& u) -> rt::Value { return u.lobbyTrim; }},
    {"lobbytop", [](const UserData& u) -> rt::Value { return u.lobbyTop; }},
    {"toppings", [](const UserData& u) -> rt::Value { return numbers(u.toppingsUnlocked); }},
    {"toppingsrevealed", [](const UserData& u) -> rt::Value { return numbers(u.toppingsRevealed); }},
    {"minigamesPlayed", [](const UserData& u) -> rt::Value { return numbers(u.minigamesPlayed); }},
    {"minigamePrizes", [](const UserData& u) -> rt::Value { return numbers(u.minigamePrizes); }},
    {"ribbon", [](const UserData& u) -> rt::Value { return count(u.lastRibbon); }},
    {"tickets", [](const UserData& u) -> rt::Value { return count(u.totalTickets); }},
    {"alltickets", [](const UserData& u) -> rt::Value { return count(u.totalTicketsEarned); }},
    {"numnapkins", [](const UserData& u) -> rt::Value { return count(u.numNapkins); }},
    {"lastmonth", [](const UserData& u) -> rt::Value { return u.lastMonthSeen; }},
    {"unlocked", [](const UserData& u) -> rt::Value { return numbers(u.customersUnlocked); }},
    {"stars", [](const UserData& u) -> rt::Value { return numbers(u.customerStars); }},
    {"seals", [](const UserData& u) -> rt::Value { return numbers(u.customerSeals); }},
    {"visits", [](const UserData& u) -> rt::Value { return numbers(u.customerVisits); }},
    {"first", [](const UserData& u) -> rt::Value { return numbers(u.customerFirstVisit); }},
    {"workerdata", [](const UserData& u) -> rt::Value { return u.chefLook().getDataToSave(); }},
    {"waiterdata", [](const UserData& u) -> rt::Value { return u.waiterLook().getDataToSave(); }},
    {"clothinginventory", [](const UserData& u) -> rt::Value { return texts(u.clothingInventory); }},
    {"medalsEarned", [](const UserData& u) -> rt::Value { return numbers(u.medalsEarned); }},
    {"medalProgress", [](const UserData& u) -> rt::Value { return numbers(u.medalProgress); }},
    {"hasnewclothing", [](const UserData& u) -> rt::Value { return u.hasNewClothing; }},
    {"hasnewclothingtypes", [](const UserData& u) -> rt::Value { return texts(u.hasNewClothingTypes); }},
    {"hasnewfurni", [](const UserData& u) -> rt::Value { return u.hasNewFurni; }},
    {"trainingflags", [](const UserData& u) -> rt::Value { return numbers(u.trainingFlags); }},
    {"continuedgame", [](const UserData& u) -> rt::Value { return u.hasContinuedGame; }},
    {"shownparade", [](const UserData& u) -> rt::Value { return u.didShowParade; }},
    {"floatsparade", [](const UserData& u) -> rt::Value { return count(u.seenFloatsInParade); }},
    {"clicktwitter", [](const UserData& u) -> rt::Value { return u.didClickTwitter; }},
    {"clickfacebook", [](const UserData& u) -> rt::Value { return u.didClickFacebook; }},
    {"visitedshop", [](const UserData& u) -> rt::Value { return u.hasVisitedUpgradeShop; }},
    {"visitedbadges", [](const UserData& u) -> rt::Value { return u.hasVisitedBadgesScreen; }},
    {"visitedlobby", [](const UserData& u) -> rt::Value { return u.hasVisitedLobbyEditor; }},
    {"placedfurni", [](const UserData& u) -> rt::Value { return u.hasPlacedFurniture; }},
    {"version", [](const UserData& u) -> rt::Value { return u.saveSlotVersion; }},
};

// The keys each writer stores, in its order. "trainingflags" closes a new game.
const std::vector<std::string_view> kNewGameKeys = {
    "playername", "rank", "day", "score", "tips", "tickets", "allmoney", "alltickets", "character",
    "continuedgame", "visitedshop", "visitedbadges", "shownparade", "floatsparade", "clicktwitter",
    "clickfacebook", "lastmonth", "numnapkins", "hasnewfurni", "hasnewclothing", "hasnewclothingtypes",
    "workerdata", "waiterdata", "waiter", "waitername", "didcreatewaiter", "unlocked", "stars", "seals", "visits",
    "first", "toppings", "toppingsrevealed", "bonuses", "ribbon", "inventory", "lobby", "wallpaper", "flooring",
    "lobbytrim", "lobbytop", "clothinginventory", "medalsEarned", "medalProgress", "minigamesPlayed",
    "minigamePrizes", "trainingflags"};
const std::vector<std::string_view> kSaveKeys = {
    "day", "rank", "tips", "tickets", "score", "allmoney", "alltickets", "lastmonth", "playername", "workerdata",
    "waiterdata", "waiter", "waitername", "didcreatewaiter", "unlocked", "stars", "seals", "visits", "first",
    "bonuses", "ribbon", "numnapkins", "inventory", "lobby", "wallpaper", "flooring", "lobbytrim", "lobbytop",
    "clothinginventory", "hasnewclothing", "hasnewclothingtypes", "hasnewfurni", "toppings", "toppingsrevealed",
    "medalsEarned", "medalProgress", "minigamesPlayed", "minigamePrizes", "version", "continuedgame",
    "visitedshop", "visitedbadges", "visitedlobby", "placedfurni", "shownparade", "floatsparade", "clicktwitter",
    "clickfacebook", "trainingflags"};
const std::vector<std::string_view> kCharacterKeys = {"workerdata", "waiterdata", "waiter", "waitername",
                                                      "didcreatewaiter", "playername", "hasnewclothing",
                                                      "hasnewclothingtypes"};

bool isBlankName(const std::string& name) { return name.empty() || name == " " || name == "  "; }

}  // namespace

// --- the record ---

// A save stores the badges' current tallies, not the ones last loaded.
rt::Value UserData::liveTallies() const { return numbers(gameObj->challengeManager->getMedalProgressArray()); }

rt::Value UserData::valueForKey(std::string_view key) const {
  for (const auto& k : kSlotKeys)
    if (k.key == key) return k.write(*this);
  return rt::Value();
}

void UserData::writeKeys(rt::Object& record, const std::vector<std::string_view>& keys) const {
  for (auto key : keys) record[key] = valueForKey(key);
}

WorkerData& UserData::chefLook() const { return scratchChef_ ? *scratchChef_ : *gameObj->workerData; }
WorkerData& UserData::waiterLook() const { return scratchWaiter_ ? *scratchWaiter_ : *gameObj->waiterData; }

bool UserData::writeKeysTheLoadChanged(rt::Object& record) const {
  if (!loadRepairs.empty()) {
    // The tallies as loaded: the badges have not been given them yet.
    writeKeys(record, kSaveKeys);
    record["character"] = whichCharacter;
    return true;
  }
  if (clothingTidied_) writeKeys(record, {"clothinginventory"});
  return clothingTidied_;
}

std::unique_ptr<UserData> UserData::scratchLoaded(const rt::Value& record) const {
  auto scratch = std::make_unique<UserData>(gameObj);
  scratch->scratchChef_ = std::make_unique<WorkerData>();
  scratch->scratchWaiter_ = std::make_unique<WorkerData>();
  scratch->fromRecord(record);
  return scratch;
}

rt::Value UserData::repairedRecord(const rt::Value& record) const {
  const auto scratch = scratchLoaded(record);
  rt::Value mended = record.deepCopy();
  return scratch->writeKeysTheLoadChanged(mended.object()) ? mended : record;
}

rt::Value UserData::toRecord() const {
  rt::Value record = rt::Value::newObject();
  writeKeys(record.object(), kSaveKeys);
  record["medalProgress"] = liveTallies();
  record["character"] = whichCharacter;
  return record;
}

void UserData::fromRecord(const rt::Value& given) {
  const rt::Value record = given.isObject() ? given : rt::Value::newObject();
  repairs_.clear();
  convertedLookFields_.clear();
  noteKeysDroppedOnRead(given);
  SlotRecordReader read(*this, record);

  // The rank, the score and the day as stored; they are settled together once
  // the unlock lists are read (settleLoadedSlot).
  const StoredProgress progress = storedProgress(record);
  myRank = progress.rank.sound ? progress.rank.value : 1;
  totalScore = 0;
  currentDay = 1;
  totalTips = read.number("tips", 0);
  myName = read.name("playername", "Anonymous");
  const rt::Value* storedName = record.find("playername");
  nameKnown_ = storedName && storedName->isString() && !storedName->asString().empty();
  totalMoneyEarned = read.number("allmoney", totalTips);
  whichCharacter = read.text("character", "zovid");
  whichWaiter = read.text("waiter", "custom");
  waiterName = read.name("waitername", "Waiter");
  didCreateWaiter = read.flag("didcreatewaiter");
  readBonuses(read);
  readInventory(read);
  readLobbyPlacement(read);
  lobbyWallpaper = read.number("wallpaper", 1, 1);
  lobbyFlooring = read.number("flooring", 1, 1);
  // The colour popup's palette holds pure black, which is stored as 0.
  lobbyTrim = rt::num::toUint32(read.number("lobbytrim", defaultLobbyTrim, 0, 0xFFFFFF, false));
  lobbyTop = rt::num::toUint32(read.number("lobbytop", defaultLobbyTop, 0, 0xFFFFFF, false));

  // The topping lists as stored; what they lack or hold damaged is filled in
  // from the unlock schedule once the rank and the day are settled.
  const StoredUnlocks toppingsStored = read.unlocks("toppings", toppingIndexes.size());
  const StoredUnlocks revealedStored = read.unlocks("toppingsrevealed", toppingIndexes.size());
  const auto games = static_cast<std::size_t>(numberOfMinigames);
  read.numberList("minigamesPlayed", minigamesPlayed, std::vector<double>(games, 0), "every mini-game counts 0 played",
                  games);
  read.numberList("minigamePrizes", minigamePrizes, std::vector<double>(games, 0), "every mini-game counts 0 prizes",
                  games);
  lastRibbon = read.number("ribbon", 0);
  totalTickets = read.number("tickets", 0);
  totalTicketsEarned = read.number("alltickets", totalTickets);
  numNapkins = read.number("numnapkins", 0);
  // The months the between-days screens have handled: the game stays in its first one.
  lastMonthSeen = read.number("lastmonth", 0, 0, getMonth());

  // The customer lists have no default, and each holds an entry for every
  // customer. What one lacks, whole or in part, is rebuilt once the unlocks
  // are settled (bringCustomerDaysIntoAgreement): no stars, seal or served
  // order, and a first visit where the schedule has unlocked the customer.
  // Which customers are unlocked is the schedule's to say, where the slot
  // lacks it. A first visit that is no day reads as one the list lacks.
  const auto customers = static_cast<std::size_t>(gameObj->customerData->getCustomerTotal()) + 1;
  const StoredUnlocks unlockedStored = read.unlocks("unlocked", customers);
  read.customerList("stars", customerStars, customers, "with no stars");
  read.customerList("seals", customerSeals, customers, "with no seal");
  read.customerList("visits", customerVisits, customers, "with no order served");
  read.customerList("first", customerFirstVisit, customers,
                    "first seen on the earliest day the schedule lets them come, or never where it has not unlocked "
                    "them",
                    true);

  read.look("workerdata", chefLook(), whichCharacter, "Could not load previously-saved custom worker data.");
  read.look("waiterdata", waiterLook(), whichWaiter, "Could not load previously-saved custom waiter data.");
  swapHairNoLongerSold();
  if (!read.textList("clothinginventory", clothingInventory, "a fresh batch is given")) {
    Tracer::info("Could not find clothing inventory on save slot!  Generate a fresh batch.");
    clothingInventory = gameObj->clothingData->getSKUsForInventory(whichCharacter, chefLook().gender, false);
  }
  const auto badges = static_cast<std::size_t>(gameObj->challengeManager->getNumberOfBadges());
  read.numberList("medalsEarned", medalsEarned, {}, "no badge is earned", badges);
  const bool talliesStored =
      read.numberList("medalProgress", medalProgress, {}, "every badge's tally counts 0", badges);
  talliesHeldEmpty_ = talliesStored && medalProgress.empty();
  hasNewClothing = read.flag("hasnewclothing");
  read.textList("hasnewclothingtypes", hasNewClothingTypes, "no type of clothing is marked new");
  hasNewFurni = read.flag("hasnewfurni");
  read.numberList("trainingflags", trainingFlags, {}, "no lesson is done", trainingFlagNames.size());

  const bool continuedBefore = read.flag("continuedgame");
  hasContinuedGame = true;
  trackCustomMetric(continuedBefore ? "Continued_Game_Again" : "Continued_Game", "Slots");
  didShowParade = read.flag("shownparade");
  seenFloatsInParade = read.number("floatsparade", 0, 0, paradeFloats);
  didClickTwitter = read.flag("clicktwitter");
  didClickFacebook = read.flag("clickfacebook");
  for (auto [key, set] : {std::pair{"clicktwitter", &didClickTwitter}, std::pair{"clickfacebook", &didClickFacebook}})
    if (*set) {
      noteRepair(keyText(key) + " holds true, which nothing in the game sets; it is read as false");
      *set = false;
    }
  hasVisitedUpgradeShop = read.flag("visitedshop");
  hasVisitedBadgesScreen = read.flag("visitedbadges");
  hasVisitedLobbyEditor = read.flag("visitedlobby", true);
  hasPlacedFurniture = read.flag("placedfurni", true);
  // Every save writes this game's "version" and no load reads it: anything
  // else there is not what a save of this game leaves.
  if (const rt::Value* v = record.find("version"); v && *v != rt::Value(saveSlotVersion))
    noteRepair(versionDamage(*v, ""));

  settleLoadedSlot(read, progress, {unlockedStored, toppingsStored, revealedStored}, talliesStored);
}

void UserData::readBonuses(SlotRecordReader& read) {
  // Fourteen upgrade flags, then the tags of those bought: a new game writes
  // the flags, so a list holding fewer has lost some of them, or the tags.
  bonusUpgrades.clear();
  if (const rt::Array* a = read.list("bonuses", nullptr, true, "no upgrade is bought and its fourteen flags read as 0")) {
    bonusUpgrades = a->items;
    if (bonusUpgrades.size() < 14)
      noteRepair(slot_repair::fewerEntries("bonuses", bonusUpgrades.size(), 14,
                                           "the flags it lacks read as 0, as no upgrade sets them"));
  }
  while (bonusUpgrades.size() < 14) bonusUpgrades.emplace_back(0);
}

void UserData::readInventory(SlotRecordReader& read) {
  furniInventory.clear();
  rowsNotRows_.clear();
  rowsMisshapen_.clear();
  const std::string ownsOnlyTheSurfaces = "the lobby owns only the wallpaper and the flooring in use";
  const rt::Array* a = read.list("inventory", nullptr, false, ownsOnlyTheSurfaces);
  if (!a) return;
  // Every game owns a wallpaper and a flooring from the start.
  if (a->items.empty()) {
    read.lose("inventory");
    noteRepair(keyText("inventory") + " is empty; " + ownsOnlyTheSurfaces);
  }
  for (const auto& row : a->items) {
    if (!row.isArray() || row.length() == 0) {
      // Its place is kept, for a row the lobby needs to take.
      noteRepair(keyText("inventory") + " holds rows that are not rows of a lobby item; they are dropped",
                 entryText(row));
      rowsNotRows_.insert(furniInventory.size());
      furniInventory.push_back({"", std::nan(""), std::nan(""), std::nan(""), std::nan("")});
      continue;
    }
    const auto& e = row.array().items;
    const bool named = e[0].isString();
    if (!named) {
      noteRepair(keyText("inventory") + " holds rows that name no lobby item; they are dropped", entryText(e[0]));
      rowsNotRows_.insert(furniInventory.size());
    } else if (e.size() != 5) {
      // Every row holds its tag, its two counts, its freshness and its nights.
      rowsMisshapen_.insert(furniInventory.size());
      noteRepair(keyText("inventory") + " holds rows of other than five entries; each is read as its entries stand, "
                                        "what it lacks as a new row's",
                 e[0].asString() + " with " + std::to_string(e.size()));
    }
    // A count that is no number (a NaN among them) reads as a new row's; a
    // freshness as its nights give it (NaN, for the lobby's repair to give).
    auto at = [&](std::size_t i, double fallback) {
      if (i >= e.size()) return fallback;
      if (e[i].isNumber() && !std::isnan(e[i].asNumber())) return e[i].asNumber();
      if (named)
        noteRepair(keyText("inventory") + " holds counts that are not numbers; each reads as a new row's, and a "
                                          "freshness as its nights give it",
                   e[i].isNumber() ? "NaN" : e[i].kindName());
      return i == 3 ? std::nan("") : fallback;
    };
    // Rows shorter than four entries count as fully fresh.
    const bool full = e.size() >= 4;
    furniInventory.push_back({e[0].toText(), at(1, 1), at(2, 0), full ? at(3, 1) : 1, full ? at(4, 0) : 0});
  }
}

void UserData::readLobbyPlacement(SlotRecordReader& read) {
  lobbyPlacement.clear();
  lobbyRowsTold_.clear();
  const rt::Array* a =
      read.list("lobby", nullptr, false, "every piece the inventory counts placed stands where the lobby editor "
                                          "puts a new one");
  if (!a) return;
  // What the lobby repair makes of a row told here is mended under this line.
  const std::string outcome = "; each is read as a piece the inventory counts placed that the lobby does not show, "
                              "where it fits, or dropped";
  for (const auto& row : a->items) {
    if (!row.isArray() || row.length() == 0) {
      noteRepair(keyText("lobby") + " holds rows that are not rows" + outcome, entryText(row));
      lobbyRowsTold_.insert(lobbyPlacement.size());
      lobbyPlacement.push_back({"", std::nan(""), std::nan("")});
      continue;
    }
    const auto& e = row.array().items;
    // Every row holds a piece's tag and the tile it stands on.
    if (e.size() != 3) {
      noteRepair(keyText("lobby") + " holds rows of other than three entries" + outcome,
                 e[0].toText().substr(0, 40) + " with " + std::to_string(e.size()));
      lobbyRowsTold_.insert(lobbyPlacement.size());
    }
    // A position that is not a number takes the piece off the grid.
    auto at = [&](std::size_t i) { return i < e.size() && e[i].isNumber() ? e[i].asNumber() : std::nan(""); };
    lobbyPlacement.push_back({e[0].toText(), at(1), at(2)});
  }
}

void UserData::settleLoadedSlot(const SlotRecordReader& read, const StoredProgress& progress,
                                const StoredUnlockLists& stored, bool talliesStored) {
  // A ribbon is won on a day: one that is no whole day reads as its whole part.
  if (lastRibbon != std::floor(lastRibbon)) {
    noteRepair(keyText("ribbon") + " holds " + num(lastRibbon) + ", no whole day; it is read as " +
               num(std::floor(lastRibbon)));
    lastRibbon = std::floor(lastRibbon);
  }

  const SlotEvidence evidence =
      slotEvidence(progress, stored.customers, stored.toppings, stored.revealed, customerVisits);
  const SettledProgress settled = settleProgress(evidence);
  takeProgress(progress, evidence, settled);
  // The name is one piece of the evidence: where the rest of the slot shows a
  // cheat replay the name does not ask for, the name is the damaged value,
  // told in its one line, and reads as the name that asks for that replay.
  if (settled.cheatReplay() && !(evidence.replayRank && *evidence.replayRank == settled.replayRank)) {
    const rt::Value* storedName = read.find("playername");
    const std::string held = !storedName             ? std::string("nothing")
                             : storedName->isString() ? "\"" + SlotRecordReader::cutName(storedName->asString()) + "\""
                                                      : describedKind(*storedName);
    std::erase_if(repairs_, [](const Repair& r) {
      return subjectOf(r.kind) == "playername" && r.kind != droppedLine("playername");
    });
    myName = cheatNameFor(settled.replayRank);
    noteRepair(keyText("playername") + " holds " + held + ", which does not ask for the cheat replay to rank " +
               num(settled.replayRank) + " that the rest of the slot shows; it is read as \"" + myName + "\"");
  }
  lastRankLimit = getLastRankLimit();
  if (didCreateWaiter && currentDay < GameData::DAY_TO_HIRE) {
    noteRepair(keyText("didcreatewaiter") + " holds true on day " + num(currentDay) +
               ", before a waiter is first offered on day " + num(GameData::DAY_TO_HIRE) + "; it is read as false");
    didCreateWaiter = false;
  }
  // No ribbon can have been won after the day being played: one ahead would
  // pay its tip on every order for days.
  if (lastRibbon > currentDay) {
    noteRepair(keyText("ribbon") + " holds day " + num(lastRibbon) + ", " + afterTheDay() + "; it is read as never won");
    lastRibbon = 0;
  }

  // Entries a customer list lacks start at 0; the first visits and the
  // visits the unlocks give are rebuilt below.
  const auto customers = static_cast<std::size_t>(gameObj->customerData->getCustomerTotal()) + 1;
  for (auto* l : {&customerStars, &customerSeals, &customerVisits, &customerFirstVisit})
    if (l->size() < customers) l->resize(customers, 0);

  repairLoadedLists(read);
  // Every day's end saves a tally for each badge. A new game writes none, and
  // so does the cheat replay, which ends on its rank's day: a stored list of
  // some tallies, or of none after a day's end since, has lost the rest.
  // Tallies read as missing count 0, each written, so that a save of the load
  // reads back with nothing lost.
  if (const auto badges = static_cast<std::size_t>(gameObj->challengeManager->getNumberOfBadges());
      medalProgress.size() < badges && (!medalProgress.empty() || SlotEvidence::dayEndedSinceTheStart(settled))) {
    if (talliesStored)
      noteRepair(slot_repair::fewerEntries("medalProgress", medalProgress.size(), badges,
                                           "the badges it lacks count 0"));
    medalProgress.resize(badges, 0);
  }
  // The schedule is the only way a customer or a topping is unlocked, and it
  // follows the rank: a customer of a later rank would order only toppings the
  // slot lacks, and a starting dip locked stalls every order that asks for it.
  const std::string settledText = settledAs();
  bringUnlocksIntoAgreement(customersUnlocked, "unlocked", stored.customers, evidence, settled, settledText);
  bringUnlocksIntoAgreement(toppingsUnlocked, "toppings", stored.toppings, evidence, settled, settledText);
  if (stored.revealed.present) {
    bringUnlocksIntoAgreement(toppingsRevealed, "toppingsrevealed", stored.revealed, evidence, settled, settledText);
  } else {
    noteRepair(slot_repair::listLost("toppingsrevealed", stored.revealed.instead,
                                     "every unlocked topping counts as revealed"));
    toppingsRevealed = toppingsUnlocked;
  }
  bringCustomerDaysIntoAgreement(evidence, settled);
  bringCustomerRecordsIntoAgreement();
  repairLobby(read.lost());
  repairLook(chefLook(), "workerdata");
  repairLook(waiterLook(), "waiterdata");
  reportRepairs();
}

// --- slots ---

bool UserData::isEmptySlotRecord(const rt::Value& record) {
  const rt::Value* rank = record.find("rank");
  if (rank && rank->toBoolean()) return false;
  // No play leaves a rank that tests false: erasing a slot takes every key
  // away, and a new game writes rank 1 with the rest, among them a day, a look
  // and lists, which test true. A name alone, or values a load would read as
  // missing, hold nothing of a game to read.
  return std::none_of(kNewGameKeys.begin(), kNewGameKeys.end(), [&](std::string_view key) {
    const rt::Value* v = key == "rank" || key == "playername" ? nullptr : record.find(key);
    return v && v->toBoolean();
  });
}

void UserData::checkKeysLeftByNewGame(rt::Object& record) const {
  // A new game leaves these keys of the record it replaces until the next save;
  // a damaged one is written as a load would read it.
  for (const char* key : {"visitedlobby", "placedfurni"})
    if (const rt::Value* v = record.find(key); v && !v->isBool()) {
      Tracer::error("Save slot key \"" + std::string(key) + "\" left from the replaced record holds " +
                    describedKind(*v) + "; it is written as false.");
      record[key] = false;
    }
  if (const rt::Value* v = record.find("version"); v && *v != rt::Value(saveSlotVersion)) {
    Tracer::error(versionDamage(*v, " left from the replaced record") + ".");
    record["version"] = saveSlotVersion;
  }
}

std::string UserData::versionDamage(const rt::Value& stored, std::string_view where) const {
  const std::string held = stored.isString() ? "\"" + stored.asString().substr(0, 40) + "\"" : describedKind(stored);
  return "Save slot key \"version\"" + std::string(where) + " holds " + held + ", not this game's; it is written as " +
         saveSlotVersion;
}

namespace {
bool isSlotNumber(double slot) { return slot == 1 || slot == 2 || slot == 3; }
}  // namespace

std::shared_ptr<rt::SharedObject> UserData::openSlot(double slot, bool* damaged) const {
  if (damaged) *damaged = false;
  if (!isSlotNumber(slot)) {
    Tracer::error("No such save slot: " + num(slot));
    return nullptr;
  }
  try {
    auto so = rt::SharedObject::getLocal(saveSlotPrefix + num(slot), "/");
    // Whichever screen first reads a damaged file, the player learns that the
    // slot lost its game and where the file went, not only the log. The slot
    // list reads all three at once: the bar names every slot set aside so far,
    // not only the last.
    if (auto keptAs = so->takeSetAsideCopy()) {
      setAsideTold_.push_back({slot, std::move(*keptAs)});
      showMessageBar(setAsideSlotsMessage(setAsideTold_));
    }
    return so;
  } catch (const std::exception& e) {
    if (damaged) *damaged = dynamic_cast<const rt::DamagedCopyError*>(&e) != nullptr;
    Tracer::error("Could not open save slot " + num(slot) + ".", e);
    return nullptr;
  }
}

void UserData::createNewSlot(double slot, std::string name, const std::string& character) {
  gameObj->challengeManager->resetAllTallies();
  if (isBlankName(name)) name = character == "zovid" ? "Zadud" : "Vovez";
  whichSlot = slot;
  Tracer::info("Create New Slot: " + num(slot));
  loadRepairs.clear();
  so = openSlot(slot, &slotFileDamaged_);
  // A record already in the slot is a game the slot list could not show (its
  // rank 0, say): its file is kept as it is before the new game is flushed over it.
  if (so && !so->dataRecord().object().empty()) so->keepStoredCopyBeforeFlush("corrupt");

  myRank = 1;
  totalScore = totalTips = totalTickets = totalMoneyEarned = totalTicketsEarned = lastRankLimit = 0;
  currentDay = 1;
  myName = name;
  whichCharacter = character;
  hasNewClothing = true;
  lastMonthSeen = 0;
  if (character == "zovid") hasNewClothingTypes = {"shirt", "pants"};
  else if (character == "davo") hasNewClothingTypes = {"shirt", "shoes", "pants"};
  else hasNewClothingTypes = {"accd"};
  didCreateWaiter = false;
  whichWaiter = "custom";
  waiterName = "Waiter";
  hasNewFurni = false;
  didShowParade = hasContinuedGame = hasVisitedUpgradeShop = hasVisitedBadgesScreen = false;
  hasPlacedFurniture = hasVisitedLobbyEditor = didClickTwitter = didClickFacebook = false;
  seenFloatsInParade = 0;
  lastRibbon = 0;
  numNapkins = 0;
  furniInventory.clear();
  clothingInventory.clear();
  lobbyPlacement.clear();
  medalsEarned.clear();
  medalProgress.clear();
  lobbyTrim = defaultLobbyTrim;
  lobbyTop = defaultLobbyTop;
  minigamesPlayed.assign(7, 0);
  minigamePrizes.assign(7, 0);
  bonusUpgrades.assign(14, 0);

  WorkerData& chef = *gameObj->workerData;
  if (character == "zovid") {
    chef.setupPremadeMale();
    clothingInventory = gameObj->clothingData->getSKUsForInventory("zovid", "male", false);
  } else if (character == "davo") {
    chef.setupPremadeFemale();
    clothingInventory = gameObj->clothingData->getSKUsForInventory("davo", "female", false);
  } else {
    clothingInventory = gameObj->clothingData->getSKUsForInventory("custom", chef.gender, false);
  }
  gameObj->waiterData->setupDefaults();

  furniInventory = {{"wall1", 0, 1, 1, 0}, {"floor1", 0, 1, 1, 0}};
  lobbyWallpaper = 1;
  lobbyFlooring = 1;

  setupDefaultCustomerData();
  setupDefaultToppingData();
  checkForCheats(name);

  trainingFlags.clear();
  if (so) {
    writeKeys(so->data(), kNewGameKeys);
    checkKeysLeftByNewGame(so->data());
  }
  flushSaveSlot();
  clearScoresForToday();
}

void UserData::loadData(double slot) {
  whichSlot = slot;
  gameObj->challengeManager->resetAllTallies();
  so = openSlot(slot, &slotFileDamaged_);
  if (!so || isEmptySlotRecord(so->dataRecord())) {
    Tracer::error("No Existing Slot even though it thought there was, Create New Slot");
    createNewSlot(slot, "Nameless", "zovid");
  } else {
    Tracer::debug("Load from Existing Slot " + num(slot));
    fromRecord(so->dataRecord());
    // The record in memory is what every later flush writes: a partial save
    // writes only its own keys, so the repaired values go in now.
    writeKeysTheLoadChanged(so->data());
    // A repaired slot's file as it came is kept beside it before the first flush writes over it.
    if (!loadRepairs.empty()) so->keepStoredCopyBeforeFlush("repaired");
  }
  gameObj->challengeManager->populateMedalProgress(medalProgress);
  gameObj->challengeManager->syncMochiAchievements();
  clearScoresForToday();
  submitStats();
}

void UserData::saveData(bool withStats) {
  if (!so) {
    Tracer::error("Saved data was missing for this save.  Generating a new one.");
    // With no slot chosen there is nothing to write to: slot 0 is never read.
    if (!reopenSlot()) return;
  }
  rt::Object& record = so->data();
  writeKeys(record, kSaveKeys);
  record["medalProgress"] = liveTallies();
  // A save leaves "character" alone, unless a load had to repair it.
  if (const rt::Value* stored = so->dataRecord().find("character"); stored && *stored != rt::Value(whichCharacter))
    record["character"] = whichCharacter;
  flushSaveSlot();
  if (withStats) submitStats();
}

void UserData::saveCharacterData() {
  if (!so) {
    Tracer::error("Saved data was missing for this character save.  Generating a new one.");
    if (!reopenSlot()) return;
  }
  writeKeys(so->data(), kCharacterKeys);
  flushSaveSlot();
}

bool UserData::reopenSlot() {
  so = openSlot(whichSlot, &slotFileDamaged_);
  if (!so) {
    flushSaveSlot();  // says that nothing is saved
    return false;
  }
  // The game being played was not read from this file (it could not be read
  // when the game began): a record there is kept as it is before the save
  // writes over it, and the save writes the whole game, since a partial one
  // over that record would leave a mix of both games.
  if (!so->dataRecord().object().empty()) so->keepStoredCopyBeforeFlush("corrupt");
  const rt::Value whole = toRecord();
  rt::Object& record = so->data();
  record.clear();
  for (const auto& [key, value] : whole.object()) record[key] = value;
  return true;
}

void UserData::flushSaveSlot() {
  if (!so) {
    Tracer::error("Trying to Flush/Save, but there's no save slot!");
    // A chosen slot has no storage when its file may not be read, or is damaged and
    // could not be set aside: the file stays as it is, and the player hears which,
    // and that nothing is saved.
    if (isSlotNumber(whichSlot)) showMessageBar(slotFileDamaged_ ? damagedSlotMessage() : cannotReadSlotMessage());
    return;
  }
  std::string status;
  try {
    status = so->flush(static_cast<int>(saveSlotMaxSize));
  } catch (const std::exception& e) {
    // Nothing on disk changed; the profile stays in memory and the next save tries again.
    reportKeptCopy();
    Tracer::error("Error saving to Save Slot, may be disabled from saving.", e);
    showMessageBar(cannotSaveMessage());
    return;
  }
  reportKeptCopy();
  if (status == rt::SharedObjectFlushStatus::PENDING) {
    showMessageBar("You need to Allow this site to save your game progress in the pop-up.");
    Tracer::info("Asking the player to increase storage size...");
    scope.listen(*so, rt::NetStatusEvent::NET_STATUS, this, &UserData::onFlushStatus);
  } else if (status == rt::SharedObjectFlushStatus::FLUSHED) {
    removeMessageBar();
    Tracer::info("Saved.");
  }
}

void UserData::reportKeptCopy() {
  const auto kept = so ? so->takeKeptCopy() : std::nullopt;
  if (!kept) return;
  if (kept->label == "repaired")
    Tracer::info("The save slot as it was before its repairs is kept as " + kept->path + ".");
  else
    Tracer::error("Save slot " + num(whichSlot) +
                  " held a record that is not an empty slot's; the game being played replaces it, and the file is kept as " +
                  kept->path + ".");
}

void UserData::onFlushStatus(rt::NetStatusEvent& event) {
  const rt::Value* code = event.info.find("code");
  std::string text = code ? code->toText() : std::string();
  if (text == "SharedObject.Flush.Success") {
    Tracer::info("Granted Permission to Save, data will now save.");
    removeMessageBar();
  } else if (text == "SharedObject.Flush.Failed") {
    showMessageBar("Your game progress will not be saved!");
    Tracer::info("Denied Permission to Save, no progress will be saved!");
  }
  if (so) scope.unlisten(*so, rt::NetStatusEvent::NET_STATUS, this, &UserData::onFlushStatus);
}

void UserData::eraseSlot(double slot) {
  if (auto slotObject = openSlot(slot)) slotObject->clear();
}

void UserData::closeSaveSlot() {
  Tracer::info("(Close Save Slot)");
  whichSlot = 0;
  so.reset();
}

rt::Value UserData::loadLabelsForSlot(double slot) const {
  auto slotObject = openSlot(slot);
  if (!slotObject) return rt::Value();
  const rt::Value& record = slotObject->dataRecord();
  if (isEmptySlotRecord(record)) return rt::Value();
  // The slot as a load would read it: a damaged value shows as the load's
  // stand-in, never as "NaN POINTS", and the repairs are logged by the load
  // itself, not each time the list is shown.
  struct Quiet {
    int level = Tracer::level;
    Quiet() { Tracer::level = Tracer::OFF; }
    ~Quiet() { Tracer::level = level; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
  };
  const auto loaded = [&] {
    const Quiet quiet;
    return scratchLoaded(record);
  }();
  rt::Value label = rt::Value::newObject();
  const rt::Value* name = record.find("playername");
  label["name"] = name && name->isString() && name->toBoolean() ? loaded->myName : "Anonymous";
  label["score"] = loaded->totalScore;
  label["tips"] = loaded->totalTips;
  label["rank"] = loaded->myRank;
  label["title"] = getRankTitle(loaded->myRank);
  label["day"] = loaded->currentDay;
  return label;
}

rt::Value UserData::loadSlotDataForBackup(double slot) const {
  auto slotObject = openSlot(slot);
  if (!slotObject) return rt::Value();
  const rt::Value& record = slotObject->dataRecord();
  if (isEmptySlotRecord(record)) return rt::Value();
  // A damaged slot is backed up as a load reads it: a file holding its damage
  // as it came could never be restored.
  return repairedRecord(record);
}

// --- the library's services ---

void UserData::submitStats() {
  if (services) services->submitStats();
}

void UserData::showMessageBar(const std::string& text) const {
  if (services) services->showMessageBar(text, false);
}

namespace {
// The data folder as the player would look for it, after a blank; empty when it cannot be told.
std::string dataFolderForPlayer() {
  try {
    return " " + rt::pathForPlayer(rt::currentDataDir());
  } catch (const std::exception&) {
    return {};
  }
}
}  // namespace

std::string UserData::cannotSaveMessage() {
  return "The game cannot save to its data folder" + dataFolderForPlayer() +
         " (full or read-only?). Progress since the last save will be lost if you quit now; the game tries again "
         "at the next save.";
}

std::string UserData::cannotReadSlotMessage() {
  return "The game may not read its save file in" + dataFolderForPlayer() +
         ", so nothing is saved. Progress will be lost if you quit now; the game tries again at the next save.";
}

std::string UserData::damagedSlotMessage() {
  return "The save file in" + dataFolderForPlayer() +
         " is damaged and its folder will not let it be set aside, so nothing is saved. Progress will be lost if you "
         "quit now; the game tries again at the next save.";
}

std::string UserData::setAsideSlotsMessage(std::vector<SetAsideSlot> slots) {
  std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
  const bool one = slots.size() == 1;
  std::string named;
  for (std::size_t i = 0; i < slots.size(); ++i)
    named += (i == 0 ? "" : i + 1 == slots.size() ? " and " : ", ") + num(slots[i].slot);
  std::string text = one ? "The save file of slot " + named + " is damaged, so the slot shows as empty."
                         : "The save files of slots " + named + " are damaged, so those slots show as empty.";
  // Each copy's folder once, before the copies it holds (every slot's is the same
  // folder unless the store says otherwise), then each copy's name.
  std::string folder;
  bool firstKept = true;
  for (const auto& s : slots) {
    if (s.keptAs.empty()) continue;
    const std::filesystem::path kept(s.keptAs);
    if (firstKept) text += one ? " The file is kept in" : " The files are kept in";
    firstKept = false;
    if (const std::string in = rt::pathForPlayer(kept.parent_path()); in != folder) text += "\n" + (folder = in);
    text += "\n" + (one ? std::string("as ") : "slot " + num(s.slot) + " as ") + kept.filename().string();
  }
  return text;
}

void UserData::removeMessageBar() {
  if (services) services->removeMessageBar();
}

}  // namespace dinerGame::data
