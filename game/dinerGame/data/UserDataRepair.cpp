// A loaded slot brought into the range the game can use. A file damaged on disk,
// written by another build or made by hand must never stall a day or be written
// back as it came: every value is checked against the catalogue and its range,
// each kind of repair is logged once, and the file as it was is kept beside the
// slot before the first save replaces it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/ClothingItem.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/SlotRecordReader.hpp"
#include "dinerGame/data/SlotRepairText.hpp"
#include "dinerGame/data/UnlockData.hpp"
#include "dinerGame/data/Upgrade.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/utils/Amf3Nesting.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;

namespace {

std::string num(double v) { return rt::numberToText(v); }

// A repair's example as a log line shows it: a damaged name may be a megabyte long.
std::string shortened(std::string text) {
  constexpr std::size_t kMost = 60;
  if (text.size() > kMost) text = text.substr(0, kMost) + "…";
  return text;
}

}  // namespace

using slot_repair::keyText;
using slot_repair::tooManyEntries;

void UserData::noteRepair(const std::string& kind, const std::string& example) {
  for (auto& r : repairs_)
    if (r.kind == kind) {
      ++r.count;
      return;
    }
  repairs_.push_back({kind, shortened(example), 1});
}

void UserData::noteKeysDroppedOnRead(const rt::Value& record) {
  droppedOnRead_.clear();
  // The slot list and a backup read records of their own; only the load of the
  // open slot repairs its file.
  if (!so || &record != &so->dataRecord()) return;
  for (const std::string& key : so->membersDroppedOnRead()) {
    noteRepair(droppedLine(key));
    droppedOnRead_.insert(key);
  }
}

std::string UserData::droppedLine(const std::string& key) {
  return keyText(key) + " held values nested deeper than " + std::to_string(rt::amf3::kMaxDepth) +
         " levels, which no save can write; it is dropped";
}

std::string UserData::subjectOf(const std::string& kind) {
  // "Save slot key "K" …", "Save slot keys "K" and …", "Save slot lacks "K" …"; a
  // look's field ("workerdata.hair") belongs to its look.
  const auto open = kind.find('"');
  if (open == std::string::npos || !kind.starts_with("Save slot ")) return {};
  const auto close = kind.find('"', open + 1);
  std::string key = kind.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  return key.substr(0, key.find('.'));
}

std::string UserData::describedKind(const rt::Value& v) {
  if (v.isString() && v.asString().empty()) return "an empty text";
  return v.isNumber() ? num(v.asNumber()) : v.kindName();
}

void UserData::reportRepairs() {
  loadRepairs.clear();
  for (const auto& r : repairs_) {
    // A key dropped for its depth is told by that line alone: what the load
    // reads in its place is what a slot without it reads.
    if (droppedOnRead_.count(subjectOf(r.kind)) && r.kind != droppedLine(subjectOf(r.kind))) continue;
    std::string line = r.kind;
    if (!r.example.empty() || r.count > 1) {
      line += " (";
      if (!r.example.empty()) line += "first: " + r.example;
      if (r.count > 1) line += std::string(r.example.empty() ? "" : ", ") + std::to_string(r.count) + " in all";
      line += ")";
    }
    line += ".";
    Tracer::error(line);
    loadRepairs.push_back(line);
  }
  repairs_.clear();
}

double UserData::keptInRange(double value, double fallback, double lo, double hi, bool whole) {
  if (!std::isfinite(value) || !isPlausibleCount(value)) return fallback;
  return std::clamp(whole ? std::floor(value) : value, lo, hi);
}

double UserData::inRange(double value, double fallback, double lo, double hi, bool whole, const std::string& key,
                         bool inRows) {
  // A key holding one number names it; rows name their first bad number and count the rest.
  auto note = [&](const std::string& outcome) {
    if (inRows) noteRepair(keyText(key) + " holds numbers that " + outcome, num(value));
    else noteRepair(keyText(key) + " holds " + num(value) + "; it " + outcome);
  };
  // A count a key holds past the largest a double holds exactly stops there,
  // as play's counts do (tips, tickets, money earned, napkins).
  const bool pastTheLargestCount = !inRows && hi == largestCount && std::isfinite(value) && value > hi;
  if (!pastTheLargestCount && (!std::isfinite(value) || !isPlausibleCount(value))) {
    note(inRows ? "no game gives; they are read as missing" : "is read as missing");
    return fallback;
  }
  const double kept = pastTheLargestCount ? hi : keptInRange(value, fallback, lo, hi, whole);
  if (kept != value)
    note((inRows ? "are not whole numbers from " : "is brought into ") + num(lo) + " to " + num(hi) +
         (inRows ? "; they are brought into it" : ""));
  return kept;
}

namespace {

// A worn tag without the wearer's gender it may carry ("shirt_00_male").
std::string catalogueTag(const std::string& tag) {
  std::string plain = tag;
  if (auto at = plain.find("_male"); at != std::string::npos) plain.erase(at);
  else if (auto f = plain.find("_female"); f != std::string::npos) plain.erase(f);
  return plain;
}

}  // namespace

FurniInventoryRow* UserData::inventoryRowOf(const std::string& tag) {
  const double i = getExistingFurniIndex(tag);
  return i < 0 ? nullptr : &furniInventory[static_cast<std::size_t>(i)];
}

bool UserData::knownClothing(const std::string& tag) const {
  const ClothingData& clothing = *gameObj->clothingData;
  if (clothing.clothingExists(catalogueTag(tag), false)) return true;
  // The preset characters' starter clothes include items of their own.
  static const std::set<std::string> starters = [&] {
    std::set<std::string> tags;
    for (const char* who : {"zovid", "davo", "custom"})
      for (const char* gender : {"male", "female"})
        for (const auto& t : clothing.getSKUsForInventory(who, gender, false)) tags.insert(t);
    return tags;
  }();
  return starters.count(tag) > 0;
}

void UserData::repairLoadedLists(const SlotRecordReader& read) {
  // Entries of a list: trimmed to `longest` and each from entry `from` on brought into lo..hi.
  auto entries = [&](std::vector<double>& list, const std::string& key, std::size_t longest, double lo, double hi,
                     bool whole, std::size_t from = 0) {
    if (list.size() > longest) {
      noteRepair(tooManyEntries(key, list.size(), longest));
      list.resize(longest);
    }
    for (std::size_t i = from; i < list.size(); ++i) {
      double& v = list[i];
      if (std::isnan(v)) continue;  // no number, told as such, for the rest of the slot to give
      const double kept = keptInRange(v, 0, lo, hi, whole);
      if (kept != v) {
        noteRepair(keyText(key) + " holds entries outside " + num(lo) + " to " + num(hi) + "; they are brought into it",
                   num(v));
        v = kept;
      }
    }
  };

  // Per customer, entry 0 belonging to no one: whatever it holds is one line,
  // told before the range of the rest. A list longer than the catalogue (a
  // larger catalogue's save, or damage) would bring guests with no definition.
  // The first visits follow the settled state (bringCustomerDaysIntoAgreement)
  // and the unlocked list the schedule (storedUnlocks, bringUnlocksIntoAgreement).
  const auto customers = static_cast<std::size_t>(gameObj->customerData->getCustomerTotal()) + 1;
  const struct {
    std::vector<double>* list;
    const char* key;
    double hi;
    bool ranged = true;  // false: the entries are not brought into a range here
  } perCustomer[] = {{&customerStars, "stars", 4},  // a fifth star turns into a seal, or starts the row again
                     {&customerSeals, "seals", 3},
                     {&customerVisits, "visits", largestCount},
                     {&customerFirstVisit, "first", largestCount, false}};
  for (const auto& c : perCustomer) {
    if (!c.list->empty() && (*c.list)[0] != 0) {
      if (!std::isnan((*c.list)[0]) && !toldOf(c.key))
        noteRepair(keyText(c.key) + " holds an entry for customer 0, who does not exist; it is cleared");
      (*c.list)[0] = 0;
    }
    entries(*c.list, c.key, customers, 0, c.hi, true, c.ranged ? 1 : c.list->size());
  }

  const auto badges = static_cast<std::size_t>(gameObj->challengeManager->getNumberOfBadges());
  entries(medalsEarned, "medalsEarned", badges, 0, 1, true);
  entries(medalProgress, "medalProgress", badges, 0, largestCount, true);
  entries(trainingFlags, "trainingflags", trainingFlagNames.size(), 0, 1, true);
  const auto games = static_cast<std::size_t>(numberOfMinigames);
  for (auto [list, key] : {std::pair{&minigamesPlayed, "minigamesPlayed"}, std::pair{&minigamePrizes, "minigamePrizes"}}) {
    entries(*list, key, games, 0, largestCount, true);
    if (list->size() < games) {
      if (read.find(key)) noteRepair(slot_repair::fewerEntries(key, list->size(), games, "the games it lacks count 0"));
      list->resize(games, 0);
    }
  }

  // The fourteen upgrade flags, then the tags of bought upgrades (an older slot
  // may hold tags among the first fourteen), each bought once. Anything else can
  // only be damage; the list never needs more room than a flag or a tag for each
  // upgrade the shop sells.
  std::set<std::string> bought;
  std::vector<rt::Value> upgrades;
  upgrades.reserve(std::min(bonusUpgrades.size(), std::size_t{14} + gameObj->gameData->shopItems.size()));
  for (std::size_t i = 0; i < bonusUpgrades.size(); ++i) {
    rt::Value& v = bonusUpgrades[i];
    // A flag is 0 or 1.
    bool keep = v == rt::Value(0) || v == rt::Value(1);
    if (!keep && v.isString() && gameObj->gameData->getUpgradeFromTag(v.asString())) {
      keep = bought.insert(v.asString()).second;
      if (!keep)
        noteRepair(keyText("bonuses") + " names an upgrade bought more than once; the repeats are cleared",
                   v.asString());
    } else if (!keep) {
      noteRepair(keyText("bonuses") + " holds entries that are neither flags nor upgrades the shop sells; they are "
                 "cleared", v.toText());
    }
    if (keep) upgrades.push_back(std::move(v));
    else if (i < 14) upgrades.emplace_back(0.0);
  }
  if (const std::size_t most = 14 + gameObj->gameData->shopItems.size(); upgrades.size() > most) {
    if (!toldOf("bonuses"))
      noteRepair(keyText("bonuses") + " holds " + std::to_string(upgrades.size()) + " entries, more than the " +
               std::to_string(most) + " the shop can fill; the rest are dropped");
    upgrades.resize(most);
  }
  bonusUpgrades = std::move(upgrades);

  // Clothing the catalogue does not know can be neither drawn nor worn. An item
  // is owned or not: a prize won again appends it a second time, which is no
  // damage, but one of each is all the list needs, and all it keeps.
  std::set<std::string> ownedClothing;
  clothingTidied_ = false;
  std::erase_if(clothingInventory, [&](const std::string& tag) {
    if (!knownClothing(tag)) {
      noteRepair(keyText("clothinginventory") + " names clothing the catalogue does not know; it is dropped", tag);
      return true;
    }
    if (ownedClothing.insert(tag).second) return false;
    clothingTidied_ = true;
    return true;
  });
  // The wardrobe marks a type of clothing as holding new items once.
  static const std::set<std::string> clothingTypes = [&] {
    std::set<std::string> types = {"shirt", "pants", "shoes", "accd"};  // a new game's marks
    for (const auto& item : gameObj->clothingData->clothing) types.insert(item.type);
    return types;
  }();
  std::set<std::string> markedTypes;
  std::erase_if(hasNewClothingTypes, [&](const std::string& type) {
    if (!clothingTypes.count(type)) {
      noteRepair(keyText("hasnewclothingtypes") + " names types of clothing the catalogue does not know; they are "
                 "dropped", type);
      return true;
    }
    if (markedTypes.insert(type).second) return false;
    noteRepair(keyText("hasnewclothingtypes") + " names a type more than once; the repeats are dropped", type);
    return true;
  });
  for (const char* key : {"character", "waiter"}) {
    std::string& which = std::string_view(key) == "character" ? whichCharacter : whichWaiter;
    if (which != "zovid" && which != "davo" && which != "custom") {
      const std::string standIn = std::string_view(key) == "character" ? "zovid" : "custom";
      noteRepair(keyText(key) + " holds \"" + shortened(which) + "\", not a character; using " + standIn);
      which = standIn;
    }
  }
  repairStartingClothes();
}

void UserData::repairStartingClothes() {
  // A game owns the clothes its character starts with from the first day on,
  // and nothing takes one away. The character and the wardrobe are evidence of
  // each other: a wardrobe holding every starting item of one other character
  // alone, and not all of its own, shows the character damaged.
  static const std::map<std::string, std::vector<std::string>> startingClothes = [&] {
    std::map<std::string, std::vector<std::string>> out;
    for (const char* who : {"zovid", "davo", "custom"})
      out[who] = gameObj->clothingData->getSKUsForInventory(who, "", false);
    return out;
  }();
  auto owns = [&](const std::string& tag) {
    return std::find(clothingInventory.begin(), clothingInventory.end(), tag) != clothingInventory.end();
  };
  auto ownsAll = [&](const std::string& who) {
    const auto& tags = startingClothes.at(who);
    return std::all_of(tags.begin(), tags.end(), owns);
  };
  if (!ownsAll(whichCharacter)) {
    std::vector<std::string> shown;
    for (const auto& [who, tags] : startingClothes)
      if (who != whichCharacter && ownsAll(who)) shown.push_back(who);
    if (shown.size() == 1) {
      if (!toldOf("character"))
        noteRepair(keyText("character") + " holds \"" + whichCharacter +
                   "\", whose starting clothes the wardrobe lacks; it holds every one of the character it is read as",
                   shown.front());
      whichCharacter = shown.front();
    }
  }
  // Each starting item the wardrobe lacks is given back where a new game put it: after the one before it.
  const auto& starters = startingClothes.at(whichCharacter);
  const bool told = toldOf("clothinginventory");
  for (std::size_t k = 0; k < starters.size(); ++k) {
    if (owns(starters[k])) continue;
    std::size_t at = 0;
    for (std::size_t j = k; j-- > 0;)
      if (const auto it = std::find(clothingInventory.begin(), clothingInventory.end(), starters[j]);
          it != clothingInventory.end()) {
        at = static_cast<std::size_t>(it - clothingInventory.begin()) + 1;
        break;
      }
    if (!told)
      noteRepair(keyText("clothinginventory") + " lacks clothes the character starts with, which nothing takes away; "
                 "they are given back", starters[k]);
    clothingInventory.insert(clothingInventory.begin() + static_cast<std::ptrdiff_t>(at), starters[k]);
  }
}

bool UserData::toldOf(std::string_view key) const {
  return std::any_of(repairs_.begin(), repairs_.end(), [&](const Repair& r) { return subjectOf(r.kind) == key; });
}

void UserData::repairLobby(const std::set<std::string_view>& lost) {
  GameData& catalogue = *gameObj->gameData;
  const bool inventoryLost = lost.count("inventory") > 0;
  auto isSurface = [](const FurniData& f) { return f.type == "wallpaper" || f.type == "flooring"; };
  // A damage of the inventory is told once: what follows from it is mended under that line.
  auto noteInventory = [&](const std::string& kind, const std::string& example) {
    if (!inventoryLost && !toldOf("inventory")) noteRepair(kind, example);
  };

  // A row's numbers brought into range; a row whose shape was told (other
  // than five entries) is read under that line.
  bool misshapen = false;
  auto ranged = [&](double v, double fallback, double lo, double hi, bool whole) {
    return misshapen ? keptInRange(v, fallback, lo, hi, whole) : inRange(v, fallback, lo, hi, whole, "inventory", true);
  };
  // A freshness that is no number, or none from 0 to 1, tells nothing: it is
  // what the row's nights give it (told with the row's other numbers).
  auto freshnessAsHeld = [&](const FurniInventoryRow& row) {
    if (std::isnan(row.freshness)) return freshnessAfterNights(row.days);
    const double kept = ranged(row.freshness, 1, 0, 1, false);
    return kept == row.freshness ? kept : freshnessAfterNights(row.days);
  };

  // One row per catalogue item, its counts whole and within range. The place
  // of a row dropped is kept for a row the lobby needs, so that the others stay where they are.
  struct Freed {
    std::size_t at;  // its place among the rows kept
    FurniInventoryRow row;
    bool taken = false;
  };
  std::vector<FurniInventoryRow> rows;
  std::vector<Freed> freed;
  std::set<std::string> owned;
  for (std::size_t i = 0; i < furniInventory.size(); ++i) {
    auto row = furniInventory[i];
    if (rowsNotRows_.count(i)) {
      freed.push_back({rows.size(), row});
      continue;
    }
    if (!catalogue.getFurniFromTag(row.tag)) {
      noteRepair(keyText("inventory") + " names lobby items the catalogue does not know; they are dropped", row.tag);
      freed.push_back({rows.size(), row});
      continue;
    }
    if (!owned.insert(row.tag).second) {
      noteRepair(keyText("inventory") + " holds more than one row for an item; the later ones are dropped", row.tag);
      freed.push_back({rows.size(), row});
      continue;
    }
    misshapen = rowsMisshapen_.count(i) > 0;
    const FurniInventoryRow held = row;
    row.unplaced = ranged(row.unplaced, 0, 0, largestCount, true);
    row.placed = ranged(row.placed, 0, 0, largestCount, true);
    row.days = ranged(row.days, 0, 0, largestCount, true);
    row.freshness = freshnessAsHeld(row);
    // A row is there because a copy was bought: one counting none has lost its copy in storage.
    if (row.unplaced == 0 && row.placed == 0 && !isSurface(*catalogue.getFurniFromTag(row.tag)) &&
        !isFurniInLobby(row.tag)) {
      if (!misshapen && held.unplaced == row.unplaced && held.placed == row.placed)
        noteRepair(keyText("inventory") + " holds rows counting no copy, though a copy was bought; it is in storage",
                   row.tag);
      row.unplaced = 1;
    }
    rows.push_back(row);
  }
  misshapen = false;
  furniInventory = std::move(rows);
  auto rowOf = [&](const std::string& tag) { return inventoryRowOf(tag); };
  // A row the game needs takes the place of the first one dropped, with what it
  // held (its name was what was damaged), or comes `where` a new game puts it,
  // or last. Of an entry that held no row it takes the place alone.
  std::size_t takenPlaces = 0;
  auto addRow = [&](FurniInventoryRow row, std::optional<std::size_t> where = std::nullopt) {
    std::size_t at = where ? *where : furniInventory.size();
    for (auto& f : freed)
      if (!f.taken) {
        at = f.at + takenPlaces;
        f.taken = true;
        auto held = [&](double v, double instead) {
          return std::isnan(v) ? instead : ranged(v, instead, 0, largestCount, true);
        };
        row.unplaced = held(f.row.unplaced, row.unplaced);
        row.placed = held(f.row.placed, row.placed);
        row.days = held(f.row.days, row.days);
        if (!std::isnan(f.row.freshness) || !std::isnan(f.row.days)) {
          row.freshness = f.row.freshness;
          row.freshness = freshnessAsHeld(row);
        }
        break;
      }
    at = std::min(at, furniInventory.size());
    furniInventory.insert(furniInventory.begin() + static_cast<std::ptrdiff_t>(at), row);
    ++takenPlaces;
  };

  // Every game owns the first wallpaper and the first flooring from its start,
  // and nothing takes one away. Where the inventory has no row for one, a row
  // of its kind that the game needs for nothing else (not the one in use as
  // stored, and placed exactly when the first is in use) is that row renamed.
  const std::tuple<double*, std::string, const char*> surfaces[] = {{&lobbyWallpaper, "wall", "wallpaper"},
                                                                     {&lobbyFlooring, "floor", "flooring"}};
  for (auto [number, prefix, key] : surfaces) {
    const std::string first = prefix + "1";
    if (rowOf(first)) continue;
    const std::string inUse = prefix + num(*number);
    // (A key that names none tells nothing of which row is the first's.)
    const FurniData* named = catalogue.getFurniFromTag(inUse);
    if (!named || named->type != key) continue;
    for (auto& r : furniInventory) {
      const FurniData* f = catalogue.getFurniFromTag(r.tag);
      if (!f || f->type != key || r.tag == inUse || (r.placed >= 1) != (inUse == first)) continue;
      noteInventory(keyText("inventory") + " names another " + key + " in the row of the one every game owns from "
                        "its start, which it has no row for; it is read as " + first,
                    r.tag);
      r.tag = first;
      break;
    }
  }

  // The wallpaper and the flooring in use are catalogue items, placed once; a
  // room has one of each, so each is owned once and the others are in storage.
  // Where the inventory shows the one placed, a key that names another is the
  // damaged value, and reads as the inventory shows it.
  for (auto [number, prefix, key] : surfaces) {
    std::vector<const FurniInventoryRow*> placed;
    for (const auto& r : furniInventory)
      if (const FurniData* f = catalogue.getFurniFromTag(r.tag); f && f->type == key && r.placed >= 1)
        placed.push_back(&r);
    const FurniData* inUse = catalogue.getFurniFromTag(prefix + num(*number));
    const bool names = inUse && inUse->type == key;
    std::optional<double> shown;
    if (placed.size() == 1) shown = rt::textToNumber(placed.front()->tag.substr(prefix.size()));
    if (shown && !std::isnan(*shown) && prefix + num(*shown) == placed.front()->tag && (!names || *shown != *number)) {
      if (!toldOf(key) && !lost.count(key))
        noteRepair(keyText(key) + " holds " + num(*number) + ", though the inventory shows " + key + " " + num(*shown) +
                   " in use; it is read as " + num(*shown));
      *number = *shown;
    } else if (!names) {
      if (!toldOf(key) && !lost.count(key))
        noteRepair(keyText(key) + " holds " + num(*number) + ", which names no " + key + "; using 1");
      *number = 1;
    }
    const std::string tag = prefix + num(*number), first = prefix + "1";
    // The first comes first in a new game's inventory, the wallpaper's before the flooring's.
    const bool wallpaper = prefix == "wall";
    auto newGamesPlace = [&](const std::string& t) -> std::optional<std::size_t> {
      if (t != first) return std::nullopt;
      if (wallpaper) return 0;
      const double wall = getExistingFurniIndex("wall1");
      return static_cast<std::size_t>(wall + 1);
    };
    // The lobby shows it, so the player owns it: without its row no other one could be chosen.
    if (!rowOf(tag)) {
      noteInventory(keyText("inventory") + " has no row for the " + key + " in use; it is added, placed", tag);
      addRow({tag, 0, 1, 1, 0}, newGamesPlace(tag));
    }
    if (!rowOf(first)) {
      noteInventory(keyText("inventory") + " has no row for the " + key + " every game owns from its start; it is "
                        "added, in storage",
                    first);
      addRow({first, 1, 0, 1, 0}, newGamesPlace(first));
    }
    for (auto& r : furniInventory) {
      const FurniData* f = catalogue.getFurniFromTag(r.tag);
      if (!f || f->type != key) continue;
      const double inPlace = r.tag == tag ? 1 : 0;
      if (r.placed != inPlace || r.unplaced != 1 - inPlace) {
        if (!lost.count(key))
          noteInventory(keyText("inventory") + " counts copies of a " + key + " other than the one the game gives, " +
                            "placed while in use; they are put right",
                        r.tag);
        r.placed = inPlace;
        r.unplaced = 1 - inPlace;
      }
    }
  }

  // A piece the lobby places was bought: where the inventory has no row for it,
  // the row of one dropped is its row.
  for (const auto& p : lobbyPlacement) {
    const FurniData* f = catalogue.getFurniFromTag(p.tag);
    if (!f || isSurface(*f) || rowOf(p.tag)) continue;
    if (std::none_of(freed.begin(), freed.end(), [](const Freed& r) { return !r.taken; })) break;
    addRow({p.tag, 0, 1, 1, 0});
  }

  // An item's freshness is what its nights placed in a row give it, and no
  // item has stood more nights than the game has played. Where the freshness
  // tells the nights alone, the nights are the damaged value.
  const double nightsPlayed = currentDay >= largestCount ? largestCount : std::max(0.0, currentDay - 1);
  // Past this many nights nothing is fresh any more (freshnessAfterNights is 0 there).
  constexpr double kNightsToStale = 52;
  // Where the day as stored wins against the nights, the line names it.
  const std::string played = dayAsStored_ ? "the days ended before the \"day\" the slot holds (" + num(currentDay) + ")"
                                          : "the game has played";
  for (auto& r : furniInventory) {
    if (r.days <= nightsPlayed && freshnessAfterNights(r.days) == r.freshness) continue;
    noteInventory(keyText("inventory") + " holds an item's nights placed and freshness that disagree, or more nights "
                                         "than " + played + "; they are read as the nights its freshness tells",
                  r.tag);
    // The nights that give the freshness held, nearest those held; or, where
    // none can, the freshness of the nights held.
    std::optional<double> lo, hi;
    for (double d = 0; d <= std::min(nightsPlayed, kNightsToStale); ++d)
      if (freshnessAfterNights(d) == r.freshness) {
        if (!lo) lo = d;
        hi = d;
      }
    if (hi && *hi == kNightsToStale) hi = nightsPlayed;
    if (lo) r.days = std::clamp(r.days, *lo, *hi);
    else r.days = std::min(r.days, nightsPlayed);
    r.freshness = freshnessAfterNights(r.days);
  }

  repairLayout(lost);
}

namespace {

// The lobby's two grids as the pieces kept take their tiles. A place off a
// grid is never read or written: it is no place at all.
struct LobbyGrids {
  std::vector<std::vector<bool>> wall, floor;
  LobbyGrids()
      : wall(FurniData::WALL_GRID_ROWS, std::vector<bool>(FurniData::LOBBY_GRID_COLUMNS)),
        floor(FurniData::FLOOR_GRID_ROWS, std::vector<bool>(FurniData::LOBBY_GRID_COLUMNS)) {}
  std::vector<std::vector<bool>>& of(const FurniData& f) { return f.type == FurniData::TYPE_POSTER ? wall : floor; }
  // Whether the piece can stand with its anchor at (x, y): on whole tiles of its grid, all of them free.
  bool fits(const FurniData& f, double x, double y) {
    if (!f.fitsLobbyGrid(x, y)) return false;
    const auto& cells = of(f);
    for (std::size_t row = static_cast<std::size_t>(y); row < static_cast<std::size_t>(y + depth(f)); ++row)
      for (std::size_t column = static_cast<std::size_t>(x); column < static_cast<std::size_t>(x + f.width); ++column)
        if (row >= cells.size() || column >= cells[row].size() || cells[row][column]) return false;
    return true;
  }
  void take(const FurniData& f, double x, double y) {
    if (!fits(f, x, y)) return;
    auto& cells = of(f);
    for (std::size_t row = static_cast<std::size_t>(y); row < static_cast<std::size_t>(y + depth(f)); ++row)
      for (std::size_t column = static_cast<std::size_t>(x); column < static_cast<std::size_t>(x + f.width); ++column)
        cells[row][column] = true;
  }
  static double depth(const FurniData& f) { return f.type == FurniData::TYPE_POSTER ? f.depth : 1; }
  // The free anchor nearest the one held, changing as few of its two numbers
  // as can be: the column along the row held, the row along the column held,
  // or else the first free anchor where the lobby editor puts a new piece.
  std::optional<std::pair<double, double>> nearestFree(const FurniData& f, double x, double y) {
    if (fits(f, x, y)) return std::pair{x, y};
    const auto& cells = of(f);
    const double columns = static_cast<double>(cells.front().size()), rows = static_cast<double>(cells.size());
    auto whole = [](double v) { return std::isfinite(v) && std::floor(v) == v; };
    auto nearest = [&](double held, double count, const std::function<bool(double)>& free) -> std::optional<double> {
      std::optional<double> best;
      for (double v = 0; v < count; ++v)
        if (free(v) && (!best || (std::isfinite(held) && std::abs(v - held) < std::abs(*best - held)))) best = v;
      return best;
    };
    if (whole(y))
      if (auto column = nearest(x, columns, [&](double c) { return fits(f, c, y); })) return std::pair{*column, y};
    if (whole(x))
      if (auto row = nearest(y, rows, [&](double r) { return fits(f, x, r); })) return std::pair{x, *row};
    return f.firstLobbyAnchor([&](double column, double row) { return fits(f, column, row); });
  }
};

}  // namespace

void UserData::repairLayout(const std::set<std::string_view>& lost) {
  GameData& catalogue = *gameObj->gameData;
  const bool inventoryLost = lost.count("inventory") > 0;
  bool lobbyLost = lost.count("lobby") > 0;
  auto pieceOf = [&](const std::string& tag) -> const FurniData* {
    const FurniData* f = catalogue.getFurniFromTag(tag);
    return f && (f->type == FurniData::TYPE_FURNI || f->type == FurniData::TYPE_POSTER) ? f : nullptr;
  };
  auto rowOf = [&](const std::string& tag) { return inventoryRowOf(tag); };
  // A row whose damage its own line told, or the inventory's where the lobby follows from it, says no more.
  auto noteLobby = [&](std::size_t i, const std::string& kind, const std::string& example) {
    if (!lobbyRowsTold_.count(i) && !inventoryLost) noteRepair(kind, example);
  };

  // The rows that stand as they are: owned catalogue pieces on free tiles of
  // their grid, no more copies of one than the inventory owns (a row counting
  // none owns what the lobby shows: a row is there because a copy was bought).
  LobbyGrids grids;
  std::map<std::string, double> shown, dropped;
  enum class Row { sound, damaged, extra };
  std::vector<Row> kinds(lobbyPlacement.size(), Row::damaged);
  for (std::size_t i = 0; i < lobbyPlacement.size(); ++i) {
    const auto& p = lobbyPlacement[i];
    const FurniData* f = pieceOf(p.tag);
    const FurniInventoryRow* row = rowOf(p.tag);
    if (!f || !row || lobbyRowsTold_.count(i) || !grids.fits(*f, p.x, p.y)) continue;
    const double owned = row->unplaced + row->placed;
    if (owned > 0 && shown[p.tag] >= owned) {
      kinds[i] = Row::extra;
      continue;
    }
    grids.take(*f, p.x, p.y);
    shown[p.tag] += 1;
    kinds[i] = Row::sound;
  }

  // A damaged row is a copy the inventory counts placed that the lobby does
  // not show: its own piece where it is one, or the first such; on the tiles
  // it holds where they are free, or the nearest free ones.
  std::vector<LobbyPlacementRow> kept;
  for (std::size_t i = 0; i < lobbyPlacement.size(); ++i) {
    auto p = lobbyPlacement[i];
    if (kinds[i] == Row::sound) {
      kept.push_back(p);
      continue;
    }
    const std::string example = p.tag.substr(0, 40) + " at " + num(p.x) + "," + num(p.y);
    if (kinds[i] == Row::extra) {
      noteLobby(i, keyText("lobby") + " places more copies than the inventory owns; the extra ones are dropped",
                p.tag);
      dropped[p.tag] += 1;
      continue;
    }
    auto unshown = [&](const std::string& tag) {
      const FurniInventoryRow* row = rowOf(tag);
      return row && pieceOf(tag) && row->placed > shown[tag];
    };
    const bool owned = pieceOf(p.tag) && rowOf(p.tag);
    std::optional<std::pair<double, double>> at;
    std::string tag = p.tag;
    if (owned && unshown(p.tag)) {
      at = grids.nearestFree(*pieceOf(p.tag), p.x, p.y);
    } else {
      for (const auto& r : furniInventory)
        if (unshown(r.tag))
          if ((at = grids.nearestFree(*pieceOf(r.tag), p.x, p.y))) {
            tag = r.tag;
            break;
          }
    }
    if (owned) {
      noteLobby(i, keyText("lobby") + " places pieces off the grid, on taken tiles or more often than the inventory "
                                      "counts placed; each is moved to the nearest free tiles, or dropped where none are "
                                      "free or no copy is left",
                example);
    } else if (!(pieceOf(p.tag) && toldOf("inventory"))) {
      // (A piece whose row the inventory's line told dropped is mended under that line.)
      noteLobby(i, keyText("lobby") + " places items that are not owned lobby pieces; each is read as a piece the "
                                      "inventory counts placed that the lobby does not show, where it fits, or dropped",
                example);
    }
    if (!at) {
      if (owned) dropped[p.tag] += 1;
      continue;
    }
    p = {tag, at->first, at->second};
    grids.take(*pieceOf(tag), p.x, p.y);
    shown[tag] += 1;
    kept.push_back(p);
  }
  // A layout lost is rebuilt from the inventory: each copy it counts placed
  // stands where the lobby editor puts a new piece. So is one emptied while
  // the inventory counts pieces placed, which no play leaves.
  const bool counted = std::any_of(furniInventory.begin(), furniInventory.end(),
                                   [&](const FurniInventoryRow& r) { return pieceOf(r.tag) && r.placed > 0; });
  if (!lobbyLost && lobbyPlacement.empty() && counted && !inventoryLost) {
    noteRepair(keyText("lobby") + " holds no rows, though the inventory counts pieces placed; each stands where the "
                                  "lobby editor puts a new one");
    lobbyLost = true;
  }
  if (lobbyLost)
    for (const auto& r : furniInventory)
      for (const FurniData* f = pieceOf(r.tag); f && shown[r.tag] < r.placed;) {
        const auto at = grids.nearestFree(*f, std::nan(""), std::nan(""));
        if (!at) {
          dropped[r.tag] += r.placed - shown[r.tag];  // no room left: the rest go to storage
          break;
        }
        grids.take(*f, at->first, at->second);
        kept.push_back({r.tag, at->first, at->second});
        shown[r.tag] += 1;
      }
  lobbyPlacement = std::move(kept);

  // The inventory counts as placed exactly the pieces the lobby shows. Copies
  // whose rows were dropped, or all of them when the layout was lost, go back
  // to storage; a count that was itself the damage is put right alone.
  for (auto& r : furniInventory) {
    if (!pieceOf(r.tag)) continue;
    const double placed = shown.count(r.tag) ? shown[r.tag] : 0;
    if (r.placed == placed) continue;
    if (!lobbyLost && !toldOf("lobby") && !toldOf("inventory"))
      noteRepair(keyText("inventory") + " counts placed copies that the lobby does not show; they are put right",
                 r.tag);
    const double released = std::min(dropped[r.tag], std::max(0.0, r.placed - placed));
    r.unplaced = std::min(largestCount, r.unplaced + released);
    r.placed = placed;
    // A row is there because a copy was bought: one the lobby lost is in storage.
    if (r.unplaced == 0 && r.placed == 0) r.unplaced = 1;
  }
}

namespace {

// Whether a stored field is of the kind a save writes there, as `standIn` is:
// a finite number (a colour a whole one of 24 bits), a text, a Boolean.
bool ofItsKind(const std::string& field, const rt::Value& v, const rt::Value& standIn) {
  if (v.kind() != standIn.kind()) return false;
  if (!v.isNumber()) return true;
  const double n = v.asNumber();
  if (field == "skinTone" || field == "hairColor") return n >= 0 && n <= 0xFFFFFF && std::floor(n) == n;
  return std::isfinite(n);
}

bool isColour(const std::string& field) { return field == "skinTone" || field == "hairColor"; }

// A field of another kind as a look reads it: a text for the tags and the
// gender, a colour as an unsigned 32-bit number, a number for the face
// numbers, a truth value for the flag. None where the conversion gives nothing
// a look can hold: no finite number, or a colour past 24 bits.
std::optional<rt::Value> convertedForLook(const std::string& field, const rt::Value& v, const rt::Value& standIn) {
  if (standIn.isString()) return rt::Value(v.toText());
  if (standIn.isBool()) return rt::Value(v.toBoolean());
  const double n = v.toNumber();
  if (!std::isfinite(n)) return std::nullopt;
  if (!isColour(field)) return rt::Value(n);
  const std::uint32_t colour = rt::num::toUint32(n);
  if (colour > 0xFFFFFF) return std::nullopt;
  return rt::Value(static_cast<double>(colour));
}

std::string kindWord(const rt::Value& standIn) {
  return standIn.isString() ? "a text" : standIn.isBool() ? "a truth value" : "a number";
}

std::string valueText(const rt::Value& v) {
  if (v.isString()) return "\"" + shortened(v.asString()) + "\"";
  if (v.isBool()) return v.asBool() ? "true" : "false";
  return v.isNumber() ? num(v.asNumber()) : v.kindName();
}

// The look's worn tags, each with the field it is worn in.
std::vector<std::pair<const char*, std::string*>> wornTags(WorkerData& look) {
  return {{"shirt", &look.shirt},   {"jacket", &look.jacket},         {"pants", &look.pants}, {"hair", &look.hair},
          {"hat", &look.hat},       {"shoes", &look.shoes},           {"facialhair", &look.facialhair},
          {"bangs", &look.bangs},   {"acca", &look.acca},             {"accb", &look.accb},
          {"accc", &look.accc},     {"accd", &look.accd}};
}

}  // namespace

rt::Value UserData::lookAsStored(const std::string& key, const rt::Value& stored, const rt::Value& start) {
  rt::Value look = stored;  // shared with the record until a field needs its stand-in
  bool copied = false;
  auto standIn = [&](const std::string& field, const rt::Value& v) {
    if (!copied) {
      look = stored.deepCopy();
      copied = true;
    }
    look[field] = v;
  };
  // A look holds the fields a save writes, and no others.
  for (const auto& [field, v] : stored.object())
    if (!start.find(field))
      noteRepair(keyText(key) + " holds fields no look has; they are dropped", field);
  for (const auto& [field, startsAs] : start.object()) {
    const rt::Value* v = stored.find(field);
    if (!v) {
      // Every saved look holds every field.
      noteRepair(keyText(key) + " lacks fields every saved look holds; each reads as the look its character "
                                "starts with has it",
                 field);
      standIn(field, startsAs);
      continue;
    }
    // No look has another mouth, and the look never reads this one back.
    const bool sound = ofItsKind(field, *v, startsAs) && (field != "mouthStyle" || *v == startsAs);
    if (sound) continue;
    // A value of another kind is read as the look converts it, told once the
    // look's ranges and catalogue have had their say (repairLook).
    if (v->kind() != startsAs.kind())
      if (auto value = convertedForLook(field, *v, startsAs)) {
        convertedLookFields_[key + "." + field] = describedKind(*v) + ", which a look reads as " + kindWord(startsAs);
        standIn(field, *value);
        continue;
      }
    noteRepair(keyText(key + "." + field) + " holds " + describedKind(*v) + (isColour(field) ? ", not a colour" : "") +
               "; using the default");
    standIn(field, startsAs);
  }
  return look;
}

bool UserData::wearableAt(const std::string& field, const std::string& tag) const {
  if (tag.empty()) return true;
  // The built-in looks wear tags of their own, each in its place.
  static const std::map<std::string, std::set<std::string>> builtIn = [] {
    std::map<std::string, std::set<std::string>> tags;
    WorkerData w;
    for (auto setup : {&WorkerData::setupDefaults, &WorkerData::setupPremadeMale, &WorkerData::setupPremadeFemale}) {
      (w.*setup)();
      for (const auto& [at, worn] : wornTags(w)) tags[at].insert(*worn);
    }
    return tags;
  }();
  if (const auto it = builtIn.find(field); it != builtIn.end() && it->second.count(tag)) return true;
  // Each item is worn in the place its type names.
  const ClothingItem* item = gameObj->clothingData->getItemFromSKU(catalogueTag(tag));
  return item && item->type == field;
}

void UserData::repairLook(WorkerData& look, const std::string& key) {
  // A field read as its conversion is told in its own line, below: what the
  // rules here make of it is mended under that line.
  auto converted = [&](const char* field) { return convertedLookFields_.count(key + "." + field) > 0; };
  auto ranged = [&](double& v, const char* field, double lo, double hi, bool whole, double fallback) {
    v = converted(field) ? keptInRange(v, fallback, lo, hi, whole)
                         : inRange(v, fallback, lo, hi, whole, key + "." + field, false);
  };
  ranged(look.eyeHeight, "eyeHeight", WorkerData::EYE_HEIGHT_MIN, WorkerData::EYE_HEIGHT_MAX, true, 0);
  ranged(look.eyeSpacing, "eyeSpacing", WorkerData::EYE_SPACING_MIN, WorkerData::EYE_SPACING_MAX, true, 0);
  ranged(look.mouthHeight, "mouthHeight", WorkerData::MOUTH_HEIGHT_MIN, WorkerData::MOUTH_HEIGHT_MAX, true, 0);
  ranged(look.headForward, "headForward", WorkerData::HEAD_FORWARD_MIN, WorkerData::HEAD_FORWARD_MAX, true, 0);
  ranged(look.headHeight, "headHeight", WorkerData::HEAD_HEIGHT_MIN, WorkerData::HEAD_HEIGHT_MAX, true, 0);
  ranged(look.headScale, "headScale", WorkerData::HEAD_SCALE_MIN, WorkerData::HEAD_SCALE_MAX, false, 1);
  ranged(look.weightScale, "weightScale", WorkerData::WEIGHT_SCALE_MIN, WorkerData::WEIGHT_SCALE_MAX, false, 1);
  ranged(look.eyeStyle, "eyeStyle", 1,
         WorkerData::EYE_STYLE_MAX * static_cast<double>(WorkerData::eyeColorOptionsDark.size()), true, 1);
  ranged(look.mouthDefaultExpression, "mouthDefaultExpression", 1, WorkerData::MOUTH_DEFAULT_MAX, true, 1);
  // No look the game makes has another neck; its art stretches with it.
  ranged(look.neckScale, "neckScale", 0.5, 2, false, 1);
  const auto& eyes = WorkerData::eyeDefaultOptions;
  if (std::find(eyes.begin(), eyes.end(), look.eyeDefaultExpression) == eyes.end()) {
    if (!converted("eyeDefaultExpression"))
      noteRepair(keyText(key) + " holds an eye expression the editor does not offer; using " + num(eyes.front()),
                 num(look.eyeDefaultExpression));
    look.eyeDefaultExpression = eyes.front();
  }
  if (look.gender != WorkerData::GENDER_MALE && look.gender != WorkerData::GENDER_FEMALE) {
    if (!converted("gender"))
      noteRepair(keyText(key) + " holds a gender the game does not know; using male", look.gender);
    look.gender = WorkerData::GENDER_MALE;
  }

  // Worn clothing the catalogue knows, each in the place of its type, or a tag
  // of the built-in looks in its place: anything else cannot be drawn there.
  for (const auto& [field, tag] : wornTags(look)) {
    if (wearableAt(field, *tag)) continue;
    if (!converted(field)) {
      if (knownClothing(*tag))
        noteRepair(keyText(key) + " wears clothing where the catalogue does not have it worn; it is taken off",
                   std::string(field) + ": " + *tag);
      else
        noteRepair(keyText(key) + " wears clothing the catalogue does not know; it is taken off", *tag);
    }
    tag->clear();
  }

  // Each field read as its conversion, as the rules above leave it.
  const rt::Value read = look.getDataToSave();
  for (const auto& [field, startsAs] : read.object()) {
    const auto it = convertedLookFields_.find(key + "." + field);
    if (it == convertedLookFields_.end()) continue;
    noteRepair(keyText(it->first) + " holds " + it->second + "; it is read as " + valueText(startsAs));
  }
}

void UserData::swapHairNoLongerSold() {
  // An old hair style that is no longer sold, or a tag that is no hair style,
  // is swapped so the look still draws.
  for (auto [look, key] : {std::pair{&chefLook(), "workerdata"}, std::pair{&waiterLook(), "waiterdata"}})
    if (look->hair.empty() || !wearableAt("hair", look->hair)) {
      if (!convertedLookFields_.count(std::string(key) + ".hair"))
        noteRepair(keyText(key) + " wears a hair style the catalogue does not have; it wears hair_ponytailM",
                   "\"" + look->hair.substr(0, 40) + "\"");
      look->hair = "hair_ponytailM";
    }
}

}  // namespace dinerGame::data
