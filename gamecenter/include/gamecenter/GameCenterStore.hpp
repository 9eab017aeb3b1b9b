#pragma once
// Where the local Game Center keeps what the game reports: the best score of
// each leaderboard and the highest percent of each achievement.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gamecenter {

struct ScoreEntry {
  std::string category;
  std::int32_t score = 0;
  double timeMs = 0;  // wall-clock time of the report, ms since 1970
};

class GameCenterStore {
 public:
  // The history keeps the newest new bests: the leaderboard view shows the last
  // ten of a board, and the game makes a new best at most once a day (the total
  // points at the end of one), so this is years of play in about 70 KB.
  static constexpr std::size_t kMaxHistory = 1000;

  virtual ~GameCenterStore() = default;
  // Each answers whether the records changed: a new leaderboard or a score
  // above its best, a new achievement or a percent above its highest, a reset
  // that cleared anything. A report that changes nothing is only answered.
  // A percent outside 0 to 100 (NaN too) is refused with std::invalid_argument.
  virtual bool recordScore(const std::string& category, std::int32_t score) = 0;
  virtual bool recordAchievement(const std::string& id, double percent) = 0;
  virtual bool resetAchievements() = 0;
  // Keeps the changes recorded since the last flush; rt::IOError when they
  // cannot be kept, and then they wait for the next flush.
  virtual void flush() {}

  std::map<std::string, std::int32_t> bestScores;
  std::map<std::string, double> achievements;  // highest percent reported
  std::vector<ScoreEntry> history;             // the newest kMaxHistory new bests, oldest first
};

// In memory only (tests, and runs without a data folder).
class MemoryGameCenterStore : public GameCenterStore {
 public:
  bool recordScore(const std::string& category, std::int32_t score) override;
  bool recordAchievement(const std::string& id, double percent) override;
  bool resetAchievements() override;
};

// <dataDir>/gamecenter.json holds the records, and each change is also a line
// of <dataDir>/gamecenter.log.jsonl. Changes are kept in memory until flush(),
// which replaces the file atomically once for however many came before it, and
// the destructor flushes what is left. The file is written compactly as a
// stream (yajl's generator) straight into the file, holding no copy of it, and never
// larger than kMaxRecordBytes, so that the next start reads it: records that
// would not fit lose what matters least until they do, with one logged error:
// the oldest history entries, then the achievements from the lowest percent up
// (the game reports every badge it has again after each save and load), then
// the best scores from the lowest up. A leaderboard or an achievement whose
// name is not UTF-8 could not be written, and is refused as it is reported:
// the call answers false and logs an error. A file holding more history than
// kMaxHistory entries is read to its newest ones. When the log would grow past
// kLogLimit it is replaced, atomically, by its newest whole lines up to
// kLogKept, and lines there that are not whole JSON objects are dropped.
// Damage is logged once and never crashes or stops the game; what was damaged
// is kept as it was beside it as "<name>.corrupt-YYYYMMDD-HHMMSS" ("-2", "-3"…
// after a copy of the same second), never replacing an earlier copy:
// - a records file that is not JSON, not an object, not a regular file (a
//   FIFO) or larger than kMaxRecordBytes is moved there and the store starts
//   empty; so is a report log that is not a regular file;
// - a value that no record can hold (a score past 32 bits, a fraction, a
//   string, a list, a percent outside 0 to 100, a number past the range of a
//   double, a history entry with any of them) is dropped with the rest kept:
//   the file is copied there, and the next flush replaces it with what was kept.
// The file is read as a stream (yajl), and only what the records keep is
// built: a list or an object where no record lies is passed over, so neither
// the depth nor the length of a file costs more than in line with its size.
// A records file that cannot be read (permission denied), or that could not be
// moved or copied aside, is left where it is and is not written over in this
// run: the records of the run stay in memory (and in the report log).
// Temporary files of a write killed before its rename are removed when the
// store opens, once their writer is gone.
class LocalGameCenterStore : public MemoryGameCenterStore {
 public:
  static constexpr std::size_t kLogLimit = 256 * 1024;
  // Less than the limit, so that a trimmed log takes many appends before the next trim.
  static constexpr std::size_t kLogKept = 192 * 1024;
  // Far past any real records (a few KB): a larger file is damage, and none is written.
  static constexpr std::size_t kMaxRecordBytes = std::size_t{4} << 20;

  explicit LocalGameCenterStore(std::filesystem::path dataDir);
  ~LocalGameCenterStore() override;
  LocalGameCenterStore(const LocalGameCenterStore&) = delete;
  LocalGameCenterStore& operator=(const LocalGameCenterStore&) = delete;

  bool recordScore(const std::string& category, std::int32_t score) override;
  bool recordAchievement(const std::string& id, double percent) override;
  bool resetAchievements() override;
  void flush() override;
  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& logFile() const { return log_; }

 private:
  void load();
  // Renames path to its dated "corrupt" name beside it; answers that name, or "" when it stayed.
  static std::string setAside(const std::filesystem::path& path);
  void changed(std::string logLine);
  void appendToLog(std::string lines);
  std::filesystem::path file_;
  std::filesystem::path log_;
  bool dirty_ = false;
  bool keepOff_ = false;    // the file there was not read or kept aside: never written over this run
  std::string pendingLog_;  // the lines of the changes not yet flushed
};

}  // namespace gamecenter
