#include "gamecenter/GameCenterStore.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iterator>

#include "rt/core/Log.hpp"
#include "rt/system/Files.hpp"

namespace gamecenter {

namespace {
double wallMs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}
}  // namespace

void MemoryGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  auto it = bestScores.find(category);
  if (it == bestScores.end() || score > it->second) bestScores[category] = score;
  history.push_back({category, score, wallMs()});
}

void MemoryGameCenterStore::recordAchievement(const std::string& id, double percent) {
  auto it = achievements.find(id);
  if (it == achievements.end() || percent > it->second) achievements[id] = percent;
}

void MemoryGameCenterStore::resetAchievements() { achievements.clear(); }

LocalGameCenterStore::LocalGameCenterStore(std::filesystem::path dataDir)
    : file_(dataDir / "gamecenter.json"), log_(dataDir / "gamecenter.log.jsonl") {
  // Every report rewrites the file; a crash in the middle leaves its temporary copy.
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

void LocalGameCenterStore::save(const std::string& logLine) {
  nlohmann::json j;
  j["bestScores"] = bestScores;
  j["achievements"] = achievements;
  j["history"] = nlohmann::json::array();
  for (const auto& e : history) j["history"].push_back({{"category", e.category}, {"score", e.score}, {"time", e.timeMs}});
  const std::string text = j.dump(1);
  rt::writeFileAtomically(file_, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // The report log is a convenience: losing its last line in a crash loses nothing else.
  std::ofstream log(log_, std::ios::app);
  log << logLine << '\n';
}

void LocalGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  MemoryGameCenterStore::recordScore(category, score);
  save(nlohmann::json{{"score", score}, {"category", category}, {"time", history.back().timeMs}}.dump());
}

void LocalGameCenterStore::recordAchievement(const std::string& id, double percent) {
  MemoryGameCenterStore::recordAchievement(id, percent);
  save(nlohmann::json{{"achievement", id}, {"percent", percent}, {"time", wallMs()}}.dump());
}

void LocalGameCenterStore::resetAchievements() {
  MemoryGameCenterStore::resetAchievements();
  save(nlohmann::json{{"reset", "achievements"}, {"time", wallMs()}}.dump());
}

}  // namespace gamecenter
