#pragma once
// Reads the values of a slot's record one key at a time, as the profile's
// load takes them: each of its kind, the default where the slot lacks a key
// or holds another kind there, and a repair line for the profile to log
// naming the key. The keys read as lost are remembered, for what follows from
// their stand-ins to be mended under the line already told.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "rt/core/Value.hpp"

namespace dinerGame::data {

class WorkerData;

class SlotRecordReader {
 public:
  // `record` must outlive the reader.
  SlotRecordReader(UserData& user, const rt::Value& record) : user_(user), record_(record) {}

  const rt::Value* find(std::string_view key) const { return record_.find(key); }
  // The keys read as lost, whose line says all there is to say of them.
  const std::set<std::string_view>& lost() const { return lost_; }
  void lose(std::string_view key) { lost_.insert(key); }

  // A key the slot lacks, read as `standIn`.
  void lacks(std::string_view key, const std::string& standIn);
  // A key holding a value of another kind, read as missing.
  void wrongType(std::string_view key, const rt::Value& v);

  // A whole number brought into lo..hi, as play leaves every count, day and
  // colour. A stored 0 within that range takes the default, as play may leave
  // it (`zeroIsDefault`; a colour of 0 is black); below the range it is damage
  // like any other number there ("wallpaper" 0 names no wallpaper). A value
  // brought to 0 reads as a stored 0 does, so that its save reads back as it is.
  double number(std::string_view key, double fallback, double lo = 0, double hi = UserData::largestCount,
                bool zeroIsDefault = true);
  // A text; no text key of the game is ever written empty (a blank name takes
  // a preset one), so an empty one is damage too.
  std::string text(std::string_view key, const std::string& fallback);
  // A name as the naming keyboard types it: a text, cut to longestName characters.
  std::string name(std::string_view key, const std::string& fallback);
  // The naming keyboard takes at most this many characters; a longer stored name
  // (a damaged file) would run out of every box that shows it.
  static constexpr std::size_t longestName = 16;
  // The name cut to longestName characters, never inside a UTF-8 sequence.
  static std::string cutName(const std::string& name);
  // A flag is a Boolean: a save writes nothing else there, not even a value
  // that tests false. `firstSaveWrites`: a key a new game leaves out.
  bool flag(std::string_view key, bool firstSaveWrites = false);
  // A list key: the stored list, or none. A list of numbers (`ofNumbers`)
  // never holds only lists and objects: that is another list nested in place
  // of its own. When it is lost (absent, or something else in its place) one
  // line says so and how it is `rebuilt`; or, where the list's reader writes
  // that line itself, what the slot holds in its place is named in `instead`
  // (empty when it holds nothing, or a value that tests false).
  const rt::Array* list(std::string_view key, std::string* instead = nullptr, bool ofNumbers = false,
                        const std::string& rebuilt = "it reads as empty");
  // The entries of a list of numbers. An entry that is no number (a NaN among
  // them) tells nothing, and reads as `missing`: 0, no count, tally or flag;
  // or NaN, for what the rest of the slot gives an entry the list lacks. One
  // past the `length` of its table is told with the entries the list holds
  // too many, not here.
  void numbersOf(std::string_view key, const rt::Array& a, std::vector<double>& out, double missing = 0,
                 std::size_t length = SIZE_MAX);
  // A list of numbers as long as its table, or `fallback` with a line saying
  // it is `rebuilt`; false when it was lost.
  bool numberList(std::string_view key, std::vector<double>& out, const std::vector<double>& fallback,
                  const std::string& rebuilt, std::size_t length = SIZE_MAX);
  // A list of texts; an entry of another kind is dropped. False when the list was lost.
  bool textList(std::string_view key, std::vector<std::string>& out, const std::string& rebuilt);
  // An unlock list as stored, as long as its table (UserData::storedUnlocks),
  // with what the slot holds in its place where it holds no list.
  UserData::StoredUnlocks unlocks(const char* key, std::size_t length);
  // A customer list ("stars", "seals", "visits", "first"), each entry its
  // customer's, for `customers` numbers; `lacked` says how a customer the list
  // lacks reads. Entries of a list of days (`ofDays`) that are no day read as
  // NaN, as do entries of the others that are no number.
  void customerList(const char* key, std::vector<double>& out, std::size_t customers, const char* lacked,
                    bool ofDays = false);
  // A look as the slot holds it, each field it lacks or holds of another kind
  // given the look its character (`which`) starts with; `failure` is logged
  // when a custom character's look is lost.
  void look(std::string_view key, WorkerData& look, const std::string& which, const char* failure);

 private:
  UserData& user_;
  const rt::Value& record_;
  std::set<std::string_view> lost_;
};

}  // namespace dinerGame::data
