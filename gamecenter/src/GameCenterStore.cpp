#include "gamecenter/GameCenterStore.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/system/Files.hpp"

namespace gamecenter {

namespace {
double wallMs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}
}  // namespace

bool MemoryGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  auto it = bestScores.find(category);
  if (it != bestScores.end() && score <= it->second) return false;
  bestScores[category] = score;
  history.push_back({category, score, wallMs()});
  return true;
}

bool MemoryGameCenterStore::recordAchievement(const std::string& id, double percent) {
  auto it = achievements.find(id);
  if (it != achievements.end() && !(percent > it->second)) return false;
  achievements[id] = percent;
  return true;
}

bool MemoryGameCenterStore::resetAchievements() {
  if (achievements.empty()) return false;
  achievements.clear();
  return true;
}

LocalGameCenterStore::LocalGameCenterStore(std::filesystem::path dataDir)
    : file_(dataDir / "gamecenter.json"), log_(dataDir / "gamecenter.log.jsonl") {
  // A crash in the middle of a write leaves its temporary copy.
  rt::removeLeftoverWrites(dataDir);
  load();
}

void LocalGameCenterStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  try {
    std::ifstream in(file_);
    nlohmann::json j = nlohmann::json::parse(in);
    for (auto& [k, v] : j.at("bestScores").items()) bestScores[k] = v.get<std::int32_t>();
    for (auto& [k, v] : j.at("achievements").items()) achievements[k] = v.get<double>();
    for (auto& e : j.at("history")) history.push_back({e.at("category"), e.at("score"), e.at("time")});
  } catch (const std::exception& e) {
    bestScores.clear();
    achievements.clear();
    history.clear();
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    rt::log::error("Game Center records in {} cannot be read ({}); kept as {} and starting empty.", file_.string(),
                   e.what(), aside.string());
  }
}

LocalGameCenterStore::~LocalGameCenterStore() {
  try {
    flush();
  } catch (const std::exception& e) {
    rt::log::error("Game Center records could not be kept: {}", e.what());
  }
}

void LocalGameCenterStore::changed(std::string logLine) {
  dirty_ = true;
  pendingLog_ += logLine;
  pendingLog_ += '\n';
}

void LocalGameCenterStore::flush() {
  if (!dirty_) return;
  nlohmann::json j;
  j["bestScores"] = bestScores;
  j["achievements"] = achievements;
  j["history"] = nlohmann::json::array();
  for (const auto& e : history) j["history"].push_back({{"category", e.category}, {"score", e.score}, {"time", e.timeMs}});
  const std::string text = j.dump(1);
  rt::writeFileAtomically(file_, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  dirty_ = false;
  appendToLog(std::exchange(pendingLog_, {}));
}

// The report log is a convenience: losing its newest lines in a crash loses
// nothing else, so it is appended to without a sync.
void LocalGameCenterStore::appendToLog(std::string lines) {
  if (lines.empty()) return;
  std::ofstream log(log_, std::ios::app | std::ios::binary);
  log << lines;
}

bool LocalGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  if (!MemoryGameCenterStore::recordScore(category, score)) return false;
  changed(nlohmann::json{{"score", score}, {"category", category}, {"time", history.back().timeMs}}.dump());
  return true;
}

bool LocalGameCenterStore::recordAchievement(const std::string& id, double percent) {
  if (!MemoryGameCenterStore::recordAchievement(id, percent)) return false;
  changed(nlohmann::json{{"achievement", id}, {"percent", percent}, {"time", wallMs()}}.dump());
  return true;
}

bool LocalGameCenterStore::resetAchievements() {
  if (!MemoryGameCenterStore::resetAchievements()) return false;
  changed(nlohmann::json{{"reset", "achievements"}, {"time", wallMs()}}.dump());
  return true;
}

}  // namespace gamecenter
