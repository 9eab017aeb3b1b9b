#pragma once
// Records stored in slot 1 and loaded as a started game loads them: what the
// load reads and the lines it logs, how far two records lie apart, and the
// checks that what a load leaves loads again as it is and plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayedSlots.hpp"
#include "ProfileGame.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/utils/Amf3Nesting.hpp"
#include "rt/utils/Amf3Writer.hpp"

namespace testing_support {

inline void storeRecord(ProfileGame& g, const rt::Value& record) {
  auto so = g.registry.getLocal("tulloscrisporahd1", "/");
  so->data().clear();
  for (const auto& [k, v] : record.object()) so->data()[k] = v;
  so->flush();
}

// What a load reads of a record (a save of it), and the lines it logged.
struct Loaded {
  rt::Value record;
  std::vector<std::string> lines;
};

inline Loaded loadFrom(const std::shared_ptr<rt::MemoryStore>& store) {
  ProfileGame g(store);
  g.user().loadData(1);
  return {g.user().toRecord(), g.user().loadRepairs};
}

inline Loaded load(const rt::Value& record) {
  ProfileGame g;
  storeRecord(g, record);
  g.user().loadData(1);
  return {g.user().toRecord(), g.user().loadRepairs};
}

// The file of a record with one more member, `key`, that holds lists nested
// one level past what any save writes: a file damaged on disk.
inline std::vector<std::uint8_t> fileWithKeyNestedTooDeep(const rt::Value& record, const std::string& key) {
  std::vector<std::uint8_t> file = rt::amf3Encode(record);
  file.pop_back();  // the empty name that ends the members
  file.push_back(static_cast<std::uint8_t>(key.size() << 1 | 1));
  file.insert(file.end(), key.begin(), key.end());
  for (int i = 0; i < rt::amf3::kMaxDepth - 1; ++i) file.insert(file.end(), {0x09, 0x03, 0x01});
  file.insert(file.end(), {0x09, 0x01, 0x01, 0x01});
  return file;
}

inline std::shared_ptr<rt::MemoryStore> storeHolding(std::vector<std::uint8_t> file) {
  auto store = std::make_shared<rt::MemoryStore>();
  store->objects[rt::SharedObjectKey::make("tulloscrisporahd1", "/")] = std::move(file);
  return store;
}

// The sound slots, each played once, and each as a load reads it.
inline const rt::Value& soundRecordOf(const PlayedSlot& slot) {
  static std::map<std::string, rt::Value> records;
  auto [it, added] = records.try_emplace(slot.name);
  if (added) it->second = playedRecord(slot);
  return it->second;
}
inline const rt::Value& loadedSoundRecordOf(const PlayedSlot& slot) {
  static std::map<std::string, rt::Value> records;
  auto [it, added] = records.try_emplace(slot.name);
  if (added) it->second = load(soundRecordOf(slot)).record;
  return it->second;
}

inline rt::Value valueAt(const rt::Value& record, const char* key) {
  return record.find(key) ? *record.find(key) : rt::Value();
}

// The keys two records hold otherwise, each with both values.
inline std::string differences(const rt::Value& read, const rt::Value& expected) {
  std::string out;
  for (const auto& [key, value] : expected.object()) {
    const rt::Value got = read.find(key) ? *read.find(key) : rt::Value();
    if (!sameValue(got, value))
      out += "\n  " + key + " reads " + got.toText().substr(0, 300) + ", not " + value.toText().substr(0, 300);
  }
  return out;
}

// A list of texts, whose order says nothing: the clothes owned, the types marked new.
inline bool isListOfTexts(const rt::Value& v) {
  return v.isArray() && v.length() > 0 &&
         std::all_of(v.array().items.begin(), v.array().items.end(), [](const rt::Value& e) { return e.isString(); });
}

// How many stored values two records differ in: each number, text or flag
// one, each entry of a list one (an entry one of them lacks counts), each
// field of an object one; a list in place of another value counts its entries.
// Where one of two lists holds texts alone, an entry taken away or added
// counts as itself, wherever it stood.
inline std::size_t valuesApart(const rt::Value& a, const rt::Value& b) {
  auto size = [](const rt::Value& v) -> std::size_t {
    if (v.isArray()) return std::max<std::size_t>(1, v.length());
    if (v.isObject()) return std::max<std::size_t>(1, v.object().size());
    return 1;
  };
  if (a.isArray() && b.isArray() && (isListOfTexts(a) || isListOfTexts(b))) {
    // The fewest entries taken away, added or changed.
    const std::size_t n = a.length(), m = b.length();
    std::vector<std::size_t> row(m + 1), next(m + 1);
    row[0] = 0;
    for (std::size_t j = 1; j <= m; ++j) row[j] = row[j - 1] + size(b.at(j - 1));
    for (std::size_t i = 1; i <= n; ++i) {
      next[0] = row[0] + size(a.at(i - 1));
      for (std::size_t j = 1; j <= m; ++j)
        next[j] = std::min({row[j] + size(a.at(i - 1)), next[j - 1] + size(b.at(j - 1)),
                            row[j - 1] + valuesApart(a.at(i - 1), b.at(j - 1))});
      std::swap(row, next);
    }
    return row[m];
  }
  if (a.isArray() && b.isArray()) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::max(a.length(), b.length()); ++i)
      n += i < a.length() && i < b.length() ? valuesApart(a.at(i), b.at(i)) : 1;
    return n;
  }
  if (a.isObject() && b.isObject()) {
    std::size_t n = 0;
    for (const auto& [key, v] : a.object()) n += b.find(key) ? valuesApart(v, *b.find(key)) : size(v);
    for (const auto& [key, v] : b.object())
      if (!a.find(key)) n += size(v);
    return n;
  }
  if (sameValue(a, b)) return 0;
  return std::max(size(a), size(b));
}

// The keys whose values two records differ in.
inline std::vector<std::string> keysApart(const rt::Value& a, const rt::Value& b) {
  std::vector<std::string> keys;
  for (const auto& [key, v] : a.object())
    if (!b.find(key) || !sameValue(v, *b.find(key))) keys.push_back(key);
  for (const auto& [key, v] : b.object())
    if (!a.find(key)) keys.push_back(key);
  return keys;
}

// A record saved, loaded and saved again: what loads with no line.
inline void expectLoadsAsItIs(const rt::Value& record) {
  const Loaded again = load(record);
  EXPECT_TRUE(again.lines.empty()) << again.lines.front();
  EXPECT_EQ(differences(again.record, record), "");
}

// What a load settles plays on: a day to its end (`kind`: 'U' ranks up, '.'
// does not) and its cards, saved; the save loads with no line and reads as
// it was saved, the day's filler kept.
inline void expectADayPlayedOnSavesWhatLoadsAsItIs(const std::shared_ptr<rt::MemoryStore>& store, char kind) {
  ProfileGame g(store);
  auto& u = g.user();
  u.loadData(1);
  playSlotDay(u, kind);
  u.saveData(false);
  const rt::Value saved = u.toRecord();
  ProfileGame again(g.store);
  again.user().loadData(1);
  EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
  EXPECT_EQ(differences(again.user().toRecord(), saved), "");
}
inline void expectADayPlayedOnSavesWhatLoadsAsItIs(const rt::Value& record, char kind) {
  ProfileGame g;
  storeRecord(g, record);
  expectADayPlayedOnSavesWhatLoadsAsItIs(std::static_pointer_cast<rt::MemoryStore>(g.store), kind);
}

}  // namespace testing_support
