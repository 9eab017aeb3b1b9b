#pragma once
// The records file of LocalGameCenterStore: its reader, its writer and what
// the two share. Internal to the gamecenter library.
#include <yajl/yajl_common.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamecenter/GameCenterStore.hpp"
#include "rt/system/Files.hpp"

namespace gamecenter::detail {

// What the store keeps of a records file.
struct Records {
  std::map<std::string, std::int32_t> bestScores;
  std::map<std::string, double> achievements;
  std::vector<ScoreEntry> history;
};

// The values no record can hold: how many, and the first of them, in the
// order the records are read back (bestScores, achievements, each by name, and
// history by place). Only the first is described: the log line names it alone.
struct Damage {
  std::size_t count = 0;
  std::string first;
  template <class Describe>
  void add(std::size_t n, Describe describe) {
    if (n > 0 && count == 0) first = describe();
    count += n;
  }
};

struct ReadRecords {
  Records records;
  Damage damage;
};

// Reads a records file (GameCenterRecordReader.cpp). Throws std::runtime_error
// saying why when the text is not JSON or not an object.
ReadRecords readRecords(std::span<const std::uint8_t> bytes);

// The bytes the records of `s` take in the file (GameCenterRecordWriter.cpp).
std::size_t recordsBytes(const GameCenterStore& s);
// Writes them to `sink` as they are made; answers the bytes written.
std::size_t writeRecords(const GameCenterStore& s, const rt::ByteSink& sink);
// Drops what matters least from the records until they are `over` bytes
// smaller: the oldest history entries, then the achievements from the lowest
// percent up (the game reports every badge it has again after each save and
// load, so a dropped one comes back), then the best scores from the lowest up.
// Answers what went, for the log.
std::string dropToFit(GameCenterStore& s, std::size_t over);

// Whether a name is UTF-8 that the records can hold and read back: neither
// overlong nor a surrogate nor past U+10FFFF.
bool isUtf8(std::string_view text);

// Text for a log line, cut when long.
std::string cut(std::string text, std::size_t most = 40);
// A value as a log line shows it: a list or a record by its kind alone, since
// writing one out goes down as deep as it is nested; a long text cut.
std::string shortText(const nlohmann::json& v);
// A name as a log line shows it, quoted.
std::string quoted(const std::string& key);

// yajl's memory, for its parser and its generator.
yajl_alloc_funcs yajlMemory();

}  // namespace gamecenter::detail
