/*
 * Turns the loosely typed values of a save slot's record into numbers, texts, flags, lists and
 * looks that the load can use even when the record is damaged. Each reader finds its key, checks
 * the kind of value there, and either passes on what is stored or notes a repair on the UserData
 * and supplies a substitute. For single values and looks, lacks and wrongType note the repair and
 * enter the key in lost_; list does both itself, unless its caller asks to word the repair. The
 * record is only read, and the list readers work through pointers into it.
 */
#include "dinerGame/data/SlotRecordReader.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/data/SlotRepairText.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;
using slot_repair::entryText;
using slot_repair::keyText;

namespace {

std::string num(double v) { return rt::numberToText(v); }

}  // namespace

// Every key a new game writes is in every game's record from then on, and of
// its own kind: one that is absent is damage, as much as a value of another
// kind, and reads as the key's default: a damaged record is not half-loaded,
// and the load goes on. Only "version", "visitedlobby" and "placedfurni" wait
// for the first save.
void SlotRecordReader::lacks(std::string_view key, const std::string& standIn) {
  // The set stores the view, not a copy of the text, so a key must outlive the reader; a string
  // literal does.
  lost_.insert(key);
  user_.noteRepair("Save slot lacks \"" + std::string(key) + "\"; using " + standIn);
}

void SlotRecordReader::wrongType(std::string_view key, const rt::Value& v) {
  lost_.insert(key);
  user_.noteRepair(keyText(std::string(key)) + " holds " + UserData::describedKind(v) + "; it is read as missing");
}

// A number that is merely out of range does not enter lost_; only an absent key or a value of
// another kind does.
double SlotRecordReader::number(std::string_view key, double fallback, double lo, double hi, bool zeroIsDefault) {
  const rt::Value* v = find(key);
  if (!v) {
    lacks(key, num(fallback));
    return fallback;
  }
  if (!v->isNumber()) {
    wrongType(key, *v);
    return fallback;
  }
  const double stored = v->asNumber();
  // With lo at 1 a stored 0 is not taken here but goes on to inRange. Returning 0.0 instead of
  // stored also turns a negative zero into a plain one.
  if (stored == 0 && lo <= 0) return zeroIsDefault ? fallback : 0.0;
  // Catches a number that becomes 0 only once rounded down and clamped: 0.4 with lo 0 and fallback
  // 5, if isPlausibleCount accepts it, has floor 0 and so returns 5. NaN and the infinities fail
  // the finite test and go to inRange.
  if (zeroIsDefault && fallback != 0 && std::isfinite(stored) && UserData::isPlausibleCount(stored) &&
      std::clamp(std::floor(stored), lo, hi) == 0) {
    user_.noteRepair(keyText(std::string(key)) + " holds " + num(stored) + "; it is brought into " + num(lo) + " to " +
                     num(hi) + ", where a 0 reads as " + num(fallback));
    return fallback;
  }
  return user_.inRange(stored, fallback, lo, hi, true, std::string(key));
}

std::string SlotRecordReader::text(std::string_view key, const std::string& fallback) {
  const rt::Value* v = find(key);
  if (!v) {
    lacks(key, fallback);
    return fallback;
  }
  if (!v->isString()) {
    wrongType(key, *v);
    return fallback;
  }
  if (v->asString().empty()) {
    lost_.insert(key);
    user_.noteRepair(keyText(std::string(key)) + " holds an empty text; using " + fallback);
    return fallback;
  }
  return v->asString();
}

std::string SlotRecordReader::cutName(const std::string& name) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted. The cut
    // falls at the lead byte of the 17th character: seventeen two-byte letters are cut at i = 32,
    // while a name of exactly 16 comes back whole.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
    if (++chars > longestName) return name.substr(0, i);
  }
  return name;
}

std::string SlotRecordReader::name(std::string_view key, const std::string& fallback) {
  std::string read = text(key, fallback);
  if (std::string cut = cutName(read); cut != read) {
    user_.noteRepair(keyText(std::string(key)) + " holds a name longer than " + std::to_string(longestName) +
                     " characters; it is cut");
    read = std::move(cut);
  }
  return read;
}

bool SlotRecordReader::flag(std::string_view key, bool firstSaveWrites) {
  const rt::Value* v = find(key);
  if (!v) {
    // Absence is ordinary for a key the first save writes, so it reads as false with no repair and
    // no entry in lost_. A value of another kind is still reported.
    if (!firstSaveWrites) lacks(key, "false");
    return false;
  }
  if (!v->isBool()) {
    wrongType(key, *v);
    return false;
  }
  return v->asBool();
}

const rt::Array* SlotRecordReader::list(std::string_view key, std::string* instead, bool ofNumbers,
                                        const std::string& rebuilt) {
  const rt::Value* v = find(key);
  std::string held;
  if (v && v->isArray()) {
    // One plain entry is enough to accept the list: [[1, 2], 3] passes and its bad entry is left
    // to the entry reader, while [[1, 2], [3]] is refused whole. Emptiness is tested first because
    // all_of holds for no entries and would refuse an empty list.
    const auto& items = v->array().items;
    if (!ofNumbers || items.empty() ||
        !std::all_of(items.begin(), items.end(), [](const rt::Value& e) { return e.isArray() || e.isObject(); }))
      return &v->array();
    held = "a list of lists";
  } else if (v) {
    held = UserData::describedKind(*v);
  }
  // A caller that passes instead takes over the reporting: nothing is noted and the key stays out
  // of lost_.
  if (instead) {
    *instead = held;
    return nullptr;
  }
  lost_.insert(key);
  user_.noteRepair(slot_repair::listLost(std::string(key), held, rebuilt));
  return nullptr;
}

void SlotRecordReader::numbersOf(std::string_view key, const rt::Array& a, std::vector<double>& out, double missing,
                                 std::size_t length) {
  out.clear();
  // A bad entry is replaced, not dropped, so index i in out still matches index i in the record.
  // Entries from length on are converted too, but not reported. Infinity passes as a number.
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const rt::Value& e = a.items[i];
    const bool number = e.isNumber() && !std::isnan(e.asNumber());
    if (!number && i < length)
      user_.noteRepair(keyText(std::string(key)) + " holds entries that are not numbers; each reads as " +
                           (std::isnan(missing) ? "the rest of the slot gives it" : num(missing)),
                       "entry " + std::to_string(i) + " holds " + (e.isNumber() ? num(e.asNumber()) : entryText(e)));
    out.push_back(number ? e.asNumber() : missing);
  }
}

// The length only limits which bad entries are reported. A list that was found keeps its stored
// size in out, shorter or longer, so check the size before indexing.
bool SlotRecordReader::numberList(std::string_view key, std::vector<double>& out, const std::vector<double>& fallback,
                                  const std::string& rebuilt, std::size_t length) {
  const rt::Array* a = list(key, nullptr, true, rebuilt);
  if (!a) {
    out = fallback;
    return false;
  }
  numbersOf(key, *a, out, 0, length);
  return true;
}

bool SlotRecordReader::textList(std::string_view key, std::vector<std::string>& out, const std::string& rebuilt) {
  const rt::Array* a = list(key, nullptr, false, rebuilt);
  out.clear();
  if (!a) return false;
  // Dropping an entry moves the later ones forward: "a", 3, "b" gives "a", "b", so positions in
  // out need not match the record's.
  for (const auto& e : a->items) {
    if (e.isString()) {
      out.push_back(e.asString());
      continue;
    }
    user_.noteRepair(keyText(std::string(key)) + " holds entries that are not texts; they are dropped", entryText(e));
  }
  return true;
}

UserData::StoredUnlocks SlotRecordReader::unlocks(const char* key, std::size_t length) {
  std::string instead;
  UserData::StoredUnlocks stored = user_.storedUnlocks(list(key, &instead, true), key, length);
  // list fills instead while the arguments above are evaluated, so it can be moved only after that
  // call. It stays empty when a list was found.
  stored.instead = std::move(instead);
  return stored;
}

void SlotRecordReader::customerList(const char* key, std::vector<double>& out, std::size_t customers,
                                    const char* lacked, bool ofDays) {
  std::string instead;
  const rt::Array* a = list(key, &instead, true);
  // Cleared before the null test, so a lost list leaves out empty rather than holding earlier
  // values. A short list is not padded either: an index past the end means the customer is lacked.
  out.clear();
  if (!a) {
    user_.noteRepair(slot_repair::listLost(key, instead, std::string("every customer reads as ") + lacked));
    return;
  }
  if (ofDays) {
    for (std::size_t i = 0; i < a->items.size(); ++i) {
      const rt::Value& e = a->items[i];
      const bool day = e.isNumber() && UserData::isDayNumber(e.asNumber());
      // Entry 0 belongs to no customer: whatever it holds is cleared, with this line or its own.
      if (!day && i < customers)
        user_.noteRepair(keyText(key) + " holds entries that are no day; each reads as the day the rest of the slot "
                                        "gives its customer",
                         "entry " + std::to_string(i) + " holds " + entryText(e));
      out.push_back(day ? e.asNumber() : std::nan(""));
    }
  } else {
    numbersOf(key, *a, out, std::nan(""), customers);
  }
  if (const std::size_t held = std::min(out.size(), customers); held < customers)
    user_.noteRepair(slot_repair::fewerEntries(key, held, customers,
                                               std::string("the customers it lacks read as ") + lacked));
}

void SlotRecordReader::look(std::string_view key, WorkerData& look, const std::string& which, const char* failure) {
  const rt::Value* v = find(key);
  auto startingLook = [&](WorkerData& w) {
    if (which == "zovid") w.setupPremadeMale();
    else if (which == "davo") w.setupPremadeFemale();
    else w.setupDefaults();
  };
  if (v && v->isObject() && !v->object().empty()) {
    // A field the look lacks is the one its character starts with.
    WorkerData start;
    startingLook(start);
    // Stored fields are combined with the saved form of the starting look. This path returns
    // early, so a look that only lacks some fields does not log failure.
    look.populateWorkerData(user_.lookAsStored(std::string(key), *v, start.getDataToSave()));
    return;
  }
  if (v && v->isObject()) {
    lost_.insert(key);
    user_.noteRepair(keyText(std::string(key)) +
                     " holds a look with nothing in it; using the look its character starts with");
  } else if (v) {
    wrongType(key, *v);
  } else {
    lacks(key, "the look its character starts with");
  }
  // The two premade looks can be set up again from their names, but a custom one is replaced by
  // the defaults, so only that loss is logged as an error.
  if (which != "zovid" && which != "davo") Tracer::error(failure);
  startingLook(look);
}

}  // namespace dinerGame::data
