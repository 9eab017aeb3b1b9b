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

// The report log is a convenience: losing its newest lines in a crash or a
// failed write loses nothing else, so it is appended to without a sync and only
// replaced atomically when it is cut down to size.
void LocalGameCenterStore::appendToLog(std::string lines) {
  if (lines.empty()) return;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(log_, ec);
  const std::size_t have = ec ? 0 : static_cast<std::size_t>(size);
  try {
    std::string text;  // the end of the log, from byte `from`
    std::size_t from = 0;
    if (have > 0) {
      // Appending needs the last byte. Cutting down needs the old lines that can
      // stay, among the last kLogKept bytes, and one byte more that tells
      // whether the first of them starts a line.
      const bool cut = have + lines.size() >= kLogLimit;
      from = !cut ? have - 1 : have > kLogKept ? have - kLogKept - 1 : 0;
      std::ifstream in(log_, std::ios::binary);
      in.seekg(static_cast<std::streamoff>(from));
      text.assign(std::istreambuf_iterator<char>(in), {});
      if (!in.eof() && in.fail()) throw rt::IOError(2038, "Could not read " + log_.string());
    }
    // A line cut short by a crash ends where it stopped.
    const bool cutShort = !text.empty() && text.back() != '\n';
    if (have + lines.size() + (cutShort ? 1 : 0) <= kLogLimit) {
      std::ofstream log(log_, std::ios::app | std::ios::binary);
      if (cutShort) log << '\n';
      log << lines;
      log.flush();
      if (!log) throw rt::IOError(2038, "Could not write " + log_.string());
      return;
    }
    if (cutShort) text += '\n';
    text += lines;
    std::size_t start = text.size() > kLogKept ? text.size() - kLogKept : 0;
    if (start > 0) {
      // Only whole lines are kept.
      const std::size_t newline = text.find('\n', start - 1);
      start = newline == std::string::npos ? text.size() : newline + 1;
    }
    const std::string_view kept = std::string_view(text).substr(start);
    rt::writeFileAtomically(log_, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()),
                            {}, rt::FileAccess::Usual);
  } catch (const std::exception& e) {
    rt::log::warn("The Game Center report log {} could not be written: {}", log_.string(), e.what());
  }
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
