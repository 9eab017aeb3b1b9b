#pragma once
// Where the local Game Center keeps what the game reports: the best score of
// each leaderboard and the highest percent of each achievement.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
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
  virtual ~GameCenterStore() = default;
  // Each throws rt::IOError when the record cannot be kept.
  virtual void recordScore(const std::string& category, std::int32_t score) = 0;
  virtual void recordAchievement(const std::string& id, double percent) = 0;
  virtual void resetAchievements() = 0;

  std::map<std::string, std::int32_t> bestScores;
  std::map<std::string, double> achievements;  // highest percent reported
  std::vector<ScoreEntry> history;
};

// In memory only (tests, and runs without a data folder).
class MemoryGameCenterStore : public GameCenterStore {
 public:
  void recordScore(const std::string& category, std::int32_t score) override;
  void recordAchievement(const std::string& id, double percent) override;
  void resetAchievements() override;
};

// <dataDir>/gamecenter.json, written atomically after every report, and every
// report appended to <dataDir>/gamecenter.log.jsonl. A damaged file is logged,
// set aside and the store starts empty. Temporary files of a write killed
// before its rename are removed when the store opens, once their writer is gone.
class LocalGameCenterStore : public MemoryGameCenterStore {
 public:
  explicit LocalGameCenterStore(std::filesystem::path dataDir);
  void recordScore(const std::string& category, std::int32_t score) override;
  void recordAchievement(const std::string& id, double percent) override;
  void resetAchievements() override;
  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  void save(const std::string& logLine);
  std::filesystem::path file_;
  std::filesystem::path log_;
};

}  // namespace gamecenter
