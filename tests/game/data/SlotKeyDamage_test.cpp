// Every key of a played slot damaged with every kind of value: each key a new
// game writes, each entry of each of its lists, each member of the two looks
// and of an inventory row, holding in turn nothing, null, a flag, numbers of
// every size (NaN and Infinity among them), texts, lists, a record and lists
// nested past what a save writes; a look's fields a tag of each clothing type.
// Each is told in one line naming its key, or leaves a state play reaches and
// loads as it is; the load rewrites no more values than restoring the damage
// would; what it leaves loads again as itself; and a day played from it saves
// what loads with no line. A slice of the cases runs every time;
// CRISPORA_EVERY_KEY_DAMAGE=1 runs them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UnlockData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "support/CareerRules.hpp"
#include "support/PlayedSlots.hpp"
#include "support/ProfileGame.hpp"
#include "support/SlotLoads.hpp"

namespace {

using dinerGame::data::UserData;
using testing_support::Loaded;
using testing_support::PlayedSlot;
using testing_support::ProfileGame;

// Where a value lies in a record: its key, then an entry's place or a member's name.
using Step = std::variant<std::string, std::size_t>;
using Path = std::vector<Step>;

std::string pathText(const Path& path) {
  std::string out;
  for (const auto& step : path)
    out += std::holds_alternative<std::string>(step) ? (out.empty() ? "" : ".") + std::get<std::string>(step)
                                                      : "[" + std::to_string(std::get<std::size_t>(step)) + "]";
  return out;
}

const std::string& keyOf(const Path& path) { return std::get<std::string>(path.front()); }

// The value at a path, or none where the record holds nothing there.
const rt::Value* at(const rt::Value& record, const Path& path) {
  const rt::Value* v = &record;
  for (const auto& step : path) {
    if (const auto* member = std::get_if<std::string>(&step)) {
      v = v->isObject() ? v->find(*member) : nullptr;
    } else {
      const std::size_t i = std::get<std::size_t>(step);
      v = v->isArray() && i < v->length() ? &v->array().items[i] : nullptr;
    }
    if (!v) return nullptr;
  }
  return v;
}

// The kinds of value each place is given in turn.
struct Kind {
  std::string name;
  std::optional<rt::Value> value;  // none: taken away
  bool nestedTooDeep = false;
};
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = [] {
    auto list = [](std::initializer_list<rt::Value> items) { return rt::Value::newArray(items); };
    std::vector<Kind> out = {
        {"absent", std::nullopt},
        {"null", rt::Value(nullptr)},
        {"false", false},
        {"true", true},
        {"0", 0},
        {"-1", -1},
        {"0.5", 0.5},
        {"5e-324", 5e-324},
        {"1", 1},
        {"2", 2},
        {"150", 150},
        {"100000", 100000},
        {"2^53 - 1", UserData::largestCount},
        {"NaN", std::nan("")},
        {"Infinity", INFINITY},
        {"\"\"", ""},
        {"\"1\"", "1"},
        {"a text", "Wings"},
        {"[]", rt::Value::newArray()},
        {"a list of lists", list({list({1, 0}), list({0, 1})})},
        {"{}", rt::Value::newObject()},
    };
    out.push_back({"nested past the limit", std::nullopt, true});
    return out;
  }();
  return all;
}

// The record with `kind` at `path`; false where that leaves it as it was.
bool damageAt(rt::Value& record, const Path& path, const Kind& kind) {
  rt::Value* v = &record;
  for (std::size_t s = 0; s + 1 < path.size(); ++s) {
    const auto& step = path[s];
    v = std::holds_alternative<std::string>(step) ? &(*v)[std::get<std::string>(step)]
                                                  : &(*v)[std::get<std::size_t>(step)];
  }
  const Step& last = path.back();
  if (!kind.value) {
    if (const auto* member = std::get_if<std::string>(&last)) return v->object().erase(*member) > 0;
    // An entry a list lacks holds nothing in its place: the entries after it stay where they are.
    (*v)[std::get<std::size_t>(last)] = rt::Value();
    return true;
  }
  rt::Value& target =
      std::holds_alternative<std::string>(last) ? (*v)[std::get<std::string>(last)] : (*v)[std::get<std::size_t>(last)];
  if (testing_support::sameValue(target, *kind.value)) return false;
  target = kind.value->deepCopy();
  return true;
}

// Every place of a record: each key, each entry of a list, each member of a
// record, each member of a list's row.
std::vector<Path> placesOf(const rt::Value& record) {
  std::vector<Path> out;
  for (const auto& [key, value] : record.object()) {
    out.push_back({key});
    if (value.isArray()) {
      for (std::size_t i = 0; i < value.length(); ++i) {
        out.push_back({key, i});
        if (value.at(i).isArray())
          for (std::size_t j = 0; j < value.at(i).length(); ++j) out.push_back({key, i, j});
      }
    } else if (value.isObject()) {
      for (const auto& [member, v] : value.object()) out.push_back({key, member});
    }
  }
  return out;
}

}  // namespace

namespace {

// --- what play leaves ---

bool isWhole(const rt::Value& v, double lo, double hi) {
  return v.isNumber() && std::floor(v.asNumber()) == v.asNumber() && v.asNumber() >= lo && v.asNumber() <= hi;
}
bool isCount(const rt::Value& v) { return isWhole(v, 0, UserData::largestCount); }
bool isBit(const rt::Value& v) { return v == rt::Value(0) || v == rt::Value(1); }

double numberAt(const rt::Value& record, const Path& path) {
  const rt::Value* v = at(record, path);
  return v && v->isNumber() ? v->asNumber() : std::nan("");
}
double entryOf(const rt::Value& record, const char* key, std::size_t i) {
  return numberAt(record, {std::string(key), i});
}

// The catalogue's rows of each customer and topping.
struct Schedule {
  struct Row {
    std::string type;
    double rank;
    double fillerAt = -1;
  };
  std::map<std::size_t, Row> customers, toppings;
  std::map<std::string, std::string> clothing;  // each item's type
  std::set<std::string> clothingTypes;
  std::map<std::string, dinerGame::data::FurniData> furni;
  Schedule() {
    ProfileGame g;
    double fillers = 0;
    for (const auto& row : g.game.gameData->unlockArray) {
      if (row.type == "customer" || row.type == "filler")
        customers[static_cast<std::size_t>(g.game.customerData->getCustomerIndex(row.tag))] = {
            row.type, static_cast<double>(row.rank), row.type == "filler" ? fillers++ : -1};
      if (row.type == "topping" || row.type == "toppingfiller")
        toppings[static_cast<std::size_t>(g.user().getToppingIndex(row.tag))] = {row.type,
                                                                                 static_cast<double>(row.rank)};
    }
    for (const auto& item : g.game.clothingData->clothing) {
      clothing[item.tag] = item.type;
      clothingTypes.insert(item.type);
    }
    for (const auto& item : g.game.gameData->furniItems) furni.emplace(item.tag, item);
  }
};
const Schedule& schedule() {
  static const Schedule s;
  return s;
}

// The earliest day a customer can first come on the slot's career, and the
// day the cheat replay marks it seen on, when it does.
double earliestVisit(const PlayedSlot& slot, const Schedule::Row& row) {
  const double replay = slot.replayRank();
  if (row.type == "filler") return replay >= 2 ? replay + 1 + row.fillerAt : row.fillerAt + 3;
  if (row.rank <= 0) return 1;
  if (row.rank == 1) return slot.cheat ? 1 : 2;
  return slot.firstDayRankedUp() || replay >= 2 ? row.rank : row.rank + 1;
}
bool markedByTheReplay(const PlayedSlot& slot, const Schedule::Row& row) {
  return slot.cheat && row.type == "customer" && (row.rank == 1 || (row.rank >= 2 && row.rank < slot.replayRank()));
}

// A customer's entries as play leaves them together: none while locked;
// seen on a day from the earliest it can come to the day being played, and
// always once served (the starters from the first day on); a star on an
// order, five of them a seal.
bool customerAsPlayLeaves(const PlayedSlot& slot, const rt::Value& r, std::size_t n) {
  const double unlocked = entryOf(r, "unlocked", n), first = entryOf(r, "first", n),
               visits = entryOf(r, "visits", n), stars = entryOf(r, "stars", n), seals = entryOf(r, "seals", n);
  for (const char* key : {"first", "visits", "stars", "seals"})
    if (!isCount(*at(r, {std::string(key), n}))) return false;
  if (n == 0) return unlocked == 0 && first == 0 && visits == 0 && stars == 0 && seals == 0;
  if (stars > 4 || seals > 3 || 5 * seals + stars > visits) return false;
  const auto row = schedule().customers.find(n);
  if (row == schedule().customers.end()) return visits == 0 && first == 0;
  if (unlocked != 1) return unlocked == 0 && first == 0 && visits == 0;
  const double day = numberAt(r, {std::string("day")});
  // The keyword alone marks the rank-1 customer seen on day 1; without the
  // replay (the same name, played as any other) it comes from day 2.
  if (slot.replayRank() == 1 && row->second.type == "customer" && row->second.rank == 1 && first >= 2)
    return first <= day;
  if (markedByTheReplay(slot, row->second)) return first == std::max(1.0, row->second.rank) && visits >= 1;
  if (first == 0) return visits == 0 && (row->second.type == "filler" || row->second.rank > 0);
  return first >= earliestVisit(slot, row->second) && first <= day;
}

// Whether some career leaving the slot's rank, day, unlocks and first visits
// ranked up at the last day's end: at rank 2 or more, past the cheat replay's
// rank, a first-day rank-up to rank 2 the last one, and none of the rank's
// customers come before the day being played.
bool mayHaveRankedUpLastNight(const PlayedSlot& slot, const rt::Value& r) {
  if (slot.rank < 2 || (slot.cheat && slot.rank <= slot.replayRank())) return false;
  if (slot.rank == 2 && slot.firstDayRankedUp() && slot.day >= 3) return false;
  for (const auto& [n, row] : schedule().customers) {
    const double first = entryOf(r, "first", n);
    if (row.type == "customer" && row.rank == slot.rank && first > 0 && first < slot.day) return false;
  }
  return true;
}

// A catalogue item worn in the place of its type.
bool isClothingTagFor(const std::string& place, const std::string& tag) {
  std::string plain = tag;
  for (const char* gender : {"_male", "_female"})
    if (auto at = plain.find(gender); at != std::string::npos) plain.erase(at);
  const auto item = schedule().clothing.find(plain);
  return item != schedule().clothing.end() && item->second == place;
}

// A layout the lobby editor can leave: each row an owned piece on whole free
// tiles of its grid, as many of each as the inventory counts placed.
bool layoutAsPlayLeaves(const rt::Value& record) {
  using dinerGame::data::FurniData;
  std::set<std::pair<bool, std::pair<double, double>>> taken;  // (on the wall, tile)
  std::map<std::string, double> shown;
  for (const auto& row : record.find("lobby")->array().items) {
    if (!row.isArray() || row.length() != 3 || !row.at(0).isString() || !row.at(1).isNumber() ||
        !row.at(2).isNumber())
      return false;
    const auto item = schedule().furni.find(row.at(0).asString());
    if (item == schedule().furni.end()) return false;
    const FurniData& f = item->second;
    const double x = row.at(1).asNumber(), y = row.at(2).asNumber();
    if (!f.fitsLobbyGrid(x, y)) return false;
    const bool wall = f.type == FurniData::TYPE_POSTER;
    for (double r = y; r < y + (wall ? f.depth : 1); ++r)
      for (double c = x; c < x + f.width; ++c)
        if (!taken.insert({wall, {c, r}}).second) return false;
    shown[f.tag] += 1;
  }
  for (const auto& row : record.find("inventory")->array().items) {
    const auto item = schedule().furni.find(row.at(0).toText());
    if (item != schedule().furni.end() &&
        (item->second.type == FurniData::TYPE_FURNI || item->second.type == FurniData::TYPE_POSTER) &&
        row.at(2) != rt::Value(shown[item->first]))
      return false;
  }
  return true;
}

// Whether the record damaged at `path` holds a state play can leave: each
// value of its kind and range, and agreeing with the rest as play keeps it.
bool playLeaves(const PlayedSlot& slot, const rt::Value& damaged, const Path& path) {
  const std::string& key = keyOf(path);
  const rt::Value* v = at(damaged, path);
  const double day = numberAt(damaged, {std::string("day")});
  // A new game leaves these to the first save.
  if (!v) return path.size() == 1 && (key == "version" || key == "visitedlobby" || key == "placedfurni");
  static const std::set<std::string> counts = {"tips", "tickets", "allmoney", "alltickets", "numnapkins"};
  static const std::set<std::string> flags = {"continuedgame", "visitedshop", "visitedbadges", "shownparade",
                                              "hasnewfurni",   "hasnewclothing", "visitedlobby", "placedfurni"};
  if (path.size() == 1) {
    if (counts.contains(key)) return isCount(*v);
    if (flags.contains(key)) return v->isBool();
    // Nothing in the game sets them.
    if (key == "clicktwitter" || key == "clickfacebook") return *v == rt::Value(false);
    // A waiter is first offered on the third day.
    if (key == "didcreatewaiter") return v->isBool() && (!v->asBool() || day >= 3);
    if (key == "lastmonth") return isWhole(*v, 0, 1);  // the game stays in its starter month
    if (key == "floatsparade") return isWhole(*v, 0, 10);
    if (key == "ribbon") return isWhole(*v, 0, day);
    if (key == "lobbytrim" || key == "lobbytop") return isWhole(*v, 0, 0xFFFFFF);
    if (key == "waiter") return *v == rt::Value("zovid") || *v == rt::Value("davo") || *v == rt::Value("custom");
    if (key == "waitername") return v->isString() && !v->asString().empty() && v->asString().size() <= 16;
    if (key == "playername") {
      if (!v->isString() || v->asString().empty() || v->asString().size() > 16) return false;
      const auto asked = UserData::cheatReplayRank(v->asString());
      return !slot.cheat || (asked && *asked == slot.replayRank());
    }
    // Lists a player empties as play goes, and badges, which are weighed by
    // their kind alone (a badge's tally or the rank it asks for is not).
    if (key == "hasnewclothingtypes" || key == "trainingflags" || key == "medalsEarned")
      return v->isArray() && v->length() == 0;
    // The last day's end may have reached the rank on points past the next limit.
    // Days without a rank-up bring nothing once every filler has come.
    if (key == "day") {
      double fillers = 0;
      for (const auto& [n, row] : schedule().customers)
        if (row.type == "filler") fillers += entryOf(damaged, "unlocked", n) == 1;
      return isCount(*v) && v->asNumber() > slot.day && fillers == 8;
    }
    // Whole points from the rank's limit, short of the next one's unless the
    // last day's end reached the rank on them; none before the first day's
    // end, and on the cheat replay's day those it gives.
    if (key == "score") {
      if (!isCount(*v)) return false;
      const double points = v->asNumber();
      if (slot.days.empty()) return points == (slot.replayRank() >= 2 ? testing_support::rankStart(slot.rank) + 1 : 0);
      return points >= testing_support::rankStart(slot.rank) &&
             (points < testing_support::rankStart(slot.rank + 1) || mayHaveRankedUpLastNight(slot, damaged));
    }
    // Every day's end saves the badges' tallies; a new game and the cheat replay save none.
    if (key == "medalProgress") return v->isArray() && v->length() == 0 && slot.days.empty();
    return false;
  }
  const std::size_t i = std::get<std::size_t>(path[1]);
  if (path.size() == 2) {
    if (key == "visits" || key == "stars" || key == "seals" || key == "first") return customerAsPlayLeaves(slot, damaged, i);
    if (key == "unlocked") {
      if (!isBit(*v) || !customerAsPlayLeaves(slot, damaged, i)) return false;
      // The cheat keyword alone gives the rank-1 rows whatever the first day
      // does: a filler more or less may be a first day either way.
      const auto row = schedule().customers.find(i);
      return slot.replayRank() == 1 && row != schedule().customers.end() && row->second.type == "filler";
    }
    if (key == "toppingsrevealed") {
      // An unlocked topping's card, shown or waiting between a day's results and its cards.
      const auto row = schedule().toppings.find(i);
      return isBit(*v) && entryOf(damaged, "toppings", i) == 1 && row != schedule().toppings.end() &&
             row->second.rank > 0;
    }
    if (key == "medalsEarned" || key == "trainingflags") return isBit(*v);
    if (key == "medalProgress" || key == "minigamesPlayed" || key == "minigamePrizes") return isCount(*v);
    if (key == "bonuses") return i < 14 && isBit(*v);
    if (key == "hasnewclothingtypes") return v->isString() && schedule().clothingTypes.contains(v->asString());
    return false;
  }
  if (key == "lobby") return layoutAsPlayLeaves(damaged);
  if (key == "inventory") {
    // A room's one wallpaper and flooring, each owned once and placed while
    // in use; its nights placed in a row no more than the game's and its
    // freshness what they give. (Which nights an item stood is weighed by that
    // alone.)
    const std::size_t member = std::get<std::size_t>(path[2]);
    const rt::Value& row = *at(damaged, {key, i});
    // A piece or a poster may have been bought any number of times.
    const auto item = schedule().furni.find(row.at(0).toText());
    const bool piece = item != schedule().furni.end() && (item->second.type == dinerGame::data::FurniData::TYPE_FURNI ||
                                                         item->second.type == dinerGame::data::FurniData::TYPE_POSTER);
    if (member == 1 && piece) return isCount(row.at(1)) && (row.at(1).asNumber() > 0 || row.at(2) != rt::Value(0));
    if (member == 0 || member == 1 || member == 2) return false;
    const rt::Value &freshness = row.at(3), &days = row.at(4);
    return isWhole(days, 0, day - 1) && freshness.isNumber() &&
           dinerGame::data::freshnessAfterNights(days.asNumber()) == freshness.asNumber();
  }
  return false;
}

// A look's member as the editor makes it: of its kind and in its range.
bool lookMemberAsPlayLeaves(const std::string& member, const rt::Value& v) {
  using dinerGame::data::WorkerData;
  const struct {
    const char* name;
    double lo, hi;
    bool whole;
  } numbers[] = {
      {"eyeHeight", WorkerData::EYE_HEIGHT_MIN, WorkerData::EYE_HEIGHT_MAX, true},
      {"eyeSpacing", WorkerData::EYE_SPACING_MIN, WorkerData::EYE_SPACING_MAX, true},
      {"mouthHeight", WorkerData::MOUTH_HEIGHT_MIN, WorkerData::MOUTH_HEIGHT_MAX, true},
      {"headForward", WorkerData::HEAD_FORWARD_MIN, WorkerData::HEAD_FORWARD_MAX, true},
      {"headHeight", WorkerData::HEAD_HEIGHT_MIN, WorkerData::HEAD_HEIGHT_MAX, true},
      {"headScale", WorkerData::HEAD_SCALE_MIN, WorkerData::HEAD_SCALE_MAX, false},
      {"weightScale", WorkerData::WEIGHT_SCALE_MIN, WorkerData::WEIGHT_SCALE_MAX, false},
      {"neckScale", 0.5, 2, false},
      {"eyeStyle", 1, WorkerData::EYE_STYLE_MAX * 4, true},
      {"mouthDefaultExpression", 1, WorkerData::MOUTH_DEFAULT_MAX, true},
      {"mouthStyle", 1, 1, true},
      {"skinTone", 0, 0xFFFFFF, true},
      {"hairColor", 0, 0xFFFFFF, true},
  };
  for (const auto& n : numbers)
    if (member == n.name)
      return v.isNumber() && v.asNumber() >= n.lo && v.asNumber() <= n.hi &&
             (!n.whole || std::floor(v.asNumber()) == v.asNumber());
  if (member == "eyeDefaultExpression")
    return v.isNumber() && std::find(WorkerData::eyeDefaultOptions.begin(), WorkerData::eyeDefaultOptions.end(),
                                     v.asNumber()) != WorkerData::eyeDefaultOptions.end();
  if (member == "gender") return v == rt::Value("male") || v == rt::Value("female");
  if (member == "isBulky") return v.isBool();
  return v.isString() && (v.asString().empty() ? member != "hair" : isClothingTagFor(member, v.asString()));
}

// What a look reads of a value of another kind than its field's: converted to
// the field's type, or none where that gives nothing a look can hold (no
// finite number, a colour past 24 bits).
std::optional<rt::Value> lookConversion(const std::string& member, const rt::Value& v, const rt::Value& ofItsKind) {
  if (ofItsKind.isString()) return rt::Value(v.toText());
  if (ofItsKind.isBool()) return rt::Value(v.toBoolean());
  const double n = v.toNumber();
  if (!std::isfinite(n)) return std::nullopt;
  if (member != "skinTone" && member != "hairColor") return rt::Value(n);
  const std::uint32_t colour = rt::num::toUint32(n);
  return colour <= 0xFFFFFF ? std::optional<rt::Value>(static_cast<double>(colour)) : std::nullopt;
}

// The look a slot's character starts with, as a save writes it.
rt::Value startingLook(const rt::Value& record, const std::string& look) {
  using dinerGame::data::WorkerData;
  const rt::Value* who = record.find(look == "workerdata" ? "character" : "waiter");
  WorkerData w;
  if (who && *who == rt::Value("zovid")) w.setupPremadeMale();
  else if (who && *who == rt::Value("davo")) w.setupPremadeFemale();
  return w.getDataToSave();
}

// A look's member given a value of another kind reads as the look converts
// it, held to the editor's ranges and the catalogue; or, where the conversion
// gives nothing a look can hold, as the look its character starts with has it.
void expectLookMemberReadAsConverted(const rt::Value& sound, const rt::Value& read, const Path& path,
                                     const rt::Value& damagedValue) {
  const std::string& look = keyOf(path);
  const std::string& member = std::get<std::string>(path[1]);
  const rt::Value* kindOf = at(sound, path);
  if (!kindOf || damagedValue.kind() == kindOf->kind()) return;
  const rt::Value* got = at(read, path);
  ASSERT_TRUE(got);
  const std::optional<rt::Value> converted = lookConversion(member, damagedValue, *kindOf);
  if (!converted) {
    EXPECT_EQ(*got, *startingLook(sound, look).find(member)) << "reads as the look its character starts with";
  } else if (lookMemberAsPlayLeaves(member, *converted) && member != "mouthStyle") {
    EXPECT_EQ(*got, *converted) << "reads as the look converts it";
  } else {
    EXPECT_TRUE(lookMemberAsPlayLeaves(member, *got)) << got->toText() << " is no value the editor leaves";
  }
}

// Clothing worn in a place of another type: an item of each type the catalogue has.
const std::vector<Kind>& clothingKinds() {
  static const std::vector<Kind> all = [] {
    std::vector<Kind> out;
    for (const std::string& type : schedule().clothingTypes)
      for (const auto& [tag, itsType] : schedule().clothing)
        if (itsType == type) {
          out.push_back({"a " + type + "'s tag", rt::Value(tag)});
          break;
        }
    return out;
  }();
  return all;
}

// A record as the game reads it though play leaves it so: "allmoney" and
// "alltickets" of 0 take the tips and the tickets, a load marks the game
// continued, the first save writes what a new game leaves out, and a save
// writes every badge's tally.
rt::Value asTheGameReadsIt(const rt::Value& record, const rt::Value& read) {
  rt::Value out = record.deepCopy();
  for (auto [total, in] : {std::pair{"allmoney", "tips"}, std::pair{"alltickets", "tickets"}})
    if (const rt::Value* v = record.find(total); v && *v == rt::Value(0) && record.find(in)) out[total] = *record.find(in);
  out["continuedgame"] = true;
  for (const char* key : {"version", "visitedlobby", "placedfurni"})
    if (!record.find(key) && read.find(key)) out[key] = *read.find(key);
  if (const rt::Value* v = record.find("medalProgress"); v && v->isArray() && v->length() == 0 && read.find("medalProgress"))
    out["medalProgress"] = *read.find("medalProgress");
  return out;
}

}  // namespace

namespace {

// One damage at one place of a slot as a load reads it.
void expectDamageToldOnceAndLoadsAsItIs(const PlayedSlot& slot, const rt::Value& sound, const Path& path,
                                        const Kind& kind, bool playOn) {
  rt::Value damaged = sound.deepCopy();
  std::vector<std::uint8_t> file;
  if (kind.nestedTooDeep) {
    damaged.object().erase(keyOf(path));
    file = testing_support::fileWithKeyNestedTooDeep(damaged, keyOf(path));
  } else {
    if (!damageAt(damaged, path, kind)) return;
    file = rt::amf3Encode(damaged);
  }
  SCOPED_TRACE(pathText(path) + " " + kind.name);
  const std::string& key = keyOf(path);
  const Loaded read = testing_support::loadFrom(testing_support::storeHolding(file));
  const std::size_t restoring = testing_support::valuesApart(damaged, sound),
                    rewritten = testing_support::valuesApart(damaged, read.record);
  EXPECT_LE(rewritten, restoring) << testing_support::differences(read.record, sound);
  const bool lookMember = path.size() == 2 && (key == "workerdata" || key == "waiterdata");
  if (read.lines.empty()) {
    const bool reached = lookMember ? at(damaged, path) && lookMemberAsPlayLeaves(std::get<std::string>(path[1]),
                                                                                 *at(damaged, path))
                                    : playLeaves(slot, damaged, path);
    EXPECT_TRUE(reached) << "told by no line, though play never leaves it";
    const rt::Value asRead = asTheGameReadsIt(damaged, read.record);
    EXPECT_EQ(testing_support::valuesApart(asRead, read.record), 0u) << testing_support::differences(read.record, asRead);
  } else {
    EXPECT_EQ(read.lines.size(), 1u) << testing::PrintToString(read.lines);
    for (const auto& line : read.lines)
      EXPECT_TRUE(line.find('"' + key + '"') != std::string::npos || line.find('"' + key + '.') != std::string::npos)
          << line << " does not name \"" << key << "\"";
  }
  if (lookMember && kind.value) expectLookMemberReadAsConverted(sound, read.record, path, *kind.value);
  testing_support::expectLoadsAsItIs(read.record);
  if (playOn)
    for (char day : {'.', 'U'})
      testing_support::expectADayPlayedOnSavesWhatLoadsAsItIs(testing_support::storeHolding(file), day);
}

bool everyCase() { return std::getenv("CRISPORA_EVERY_KEY_DAMAGE") != nullptr; }

class EveryKeyDamage : public testing::TestWithParam<const char*> {};

// Every place with every kind of value; each run takes every key whole, and a
// slice of the entries and members that moves from slot to slot, and plays a
// day on from one case in 40 (from every case, with CRISPORA_EVERY_KEY_DAMAGE).
TEST_P(EveryKeyDamage, EachIsToldOnceAndWhatTheLoadLeavesLoadsAsItIs) {
  const PlayedSlot& slot = testing_support::playedSlot(GetParam());
  const rt::Value& sound = testing_support::loadedSoundRecordOf(slot);
  testing_support::expectLoadsAsItIs(sound);
  const std::vector<Path> places = placesOf(sound);
  const auto& slots = testing_support::playedSlots();
  const std::size_t turn = static_cast<std::size_t>(&slot - slots.data());
  std::size_t n = 0;
  for (const Path& path : places) {
    const bool lookMember = path.size() == 2 && (keyOf(path) == "workerdata" || keyOf(path) == "waiterdata");
    std::vector<Kind> kindsHere = kinds();
    if (lookMember) kindsHere.insert(kindsHere.end(), clothingKinds().begin(), clothingKinds().end());
    for (const Kind& kind : kindsHere) {
      if (kind.nestedTooDeep && path.size() > 1) continue;  // the key holding it is dropped whole
      const bool taken = everyCase() || path.size() == 1 || (n + turn) % 17 == 0;
      ++n;
      if (!taken) continue;
      expectDamageToldOnceAndLoadsAsItIs(slot, sound, path, kind, everyCase() || n % 40 == turn % 40);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PlayedSlots, EveryKeyDamage, testing::ValuesIn(testing_support::playedSlotNames()),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
