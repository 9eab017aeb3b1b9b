#include "gamecenter/GameCenterStore.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "GameCenterRecords.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/system/Files.hpp"

namespace gamecenter {

namespace {
double wallMs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void keepNewestHistory(std::vector<ScoreEntry>& history) {
  constexpr std::size_t most = GameCenterStore::kMaxHistory;
  if (history.size() > most) history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(most));
}

// A name the file cannot hold is refused as it comes in: kept, it would fail
// every later write of the run, and the records made after it with them.
bool refusedName(const char* what, const std::string& name) {
  if (detail::isUtf8(name)) return false;
  rt::log::error("Game Center refused the {} {}: the name is not UTF-8, which the records cannot hold.", what,
                 detail::quoted(name));
  return true;
}
}  // namespace

bool MemoryGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  auto it = bestScores.find(category);
  if (it != bestScores.end() && score <= it->second) return false;
  bestScores[category] = score;
  history.push_back({category, score, wallMs()});
  keepNewestHistory(history);
  return true;
}

bool MemoryGameCenterStore::recordAchievement(const std::string& id, double percent) {
  // A NaN would be written as null, and the records read back damaged.
  if (!(percent >= 0 && percent <= 100))
    throw std::invalid_argument(fmt::format("The percent {} of {} is not between 0 and 100.", percent, id));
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
  // Only a regular file is appended to: anything else would wait for a reader.
  std::error_code ec;
  const auto logType = std::filesystem::status(log_, ec).type();
  if (logType != std::filesystem::file_type::not_found && logType != std::filesystem::file_type::regular && !ec) {
    const std::string kept = setAside(log_);
    rt::log::error("The Game Center report log {} is not a regular file; {}.", log_.string(),
                   kept.empty() ? "it could not be set aside, and reports are not logged" : "it was kept as " + kept);
  }
}

std::string LocalGameCenterStore::setAside(const std::filesystem::path& path) {
  const auto aside = rt::datedNameBeside(path, "corrupt");
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  return ec ? std::string() : aside.string();
}

void LocalGameCenterStore::load() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto type = fs::status(file_, ec).type();
  if (type == fs::file_type::not_found) return;
  // A file that is there but cannot be read is no damage: it stays as it is,
  // and this run does not write over it.
  const auto unreadable = [&](const std::string& why) {
    keepOff_ = true;
    rt::log::error("Game Center records in {} cannot be read ({}); they are left as they are, and this run "
                   "keeps its records without writing them.",
                   file_.string(), why);
  };
  // A file that holds no records goes aside as it was, and the store starts empty.
  const auto damagedWhole = [&](const std::string& why) {
    const std::string kept = setAside(file_);
    if (kept.empty()) keepOff_ = true;
    rt::log::error("Game Center records in {} cannot be read ({}); {} and starting empty.", file_.string(), why,
                   kept.empty() ? "they could not be set aside, are left as they are and not written over"
                                : "kept as " + kept);
  };
  if (ec) return unreadable(ec.message());
  if (type != fs::file_type::regular) return damagedWhole("not a regular file");
  const auto size = fs::file_size(file_, ec);
  if (!ec && size > kMaxRecordBytes)
    return damagedWhole("larger than " + std::to_string(kMaxRecordBytes >> 20) + " MiB");
  std::vector<std::uint8_t> bytes;
  try {
    bytes = rt::readWholeFile(file_, kMaxRecordBytes);
  } catch (const std::exception& e) {
    return unreadable(e.what());
  }

  // Each value is checked on its own: a damaged one is dropped and the others are kept.
  detail::Damage damage;
  try {
    detail::ReadRecords read = detail::readRecords(bytes);
    damage = std::move(read.damage);
    bestScores = std::move(read.records.bestScores);
    achievements = std::move(read.records.achievements);
    history = std::move(read.records.history);
    keepNewestHistory(history);
  } catch (const std::exception& e) {
    // A parser's message may quote what it last read, which may be long.
    return damagedWhole(detail::cut(e.what(), 160));
  }
  if (damage.count == 0) return;

  // The file stays where it is until the kept records replace it, so that
  // they are never only in memory; the copy keeps it as it was. Without the
  // copy, the file is not replaced.
  std::string kept;
  try {
    const auto aside = rt::datedNameBeside(file_, "corrupt");
    rt::writeFileAtomically(aside, bytes);
    kept = aside.string();
    dirty_ = true;
  } catch (const std::exception& e) {
    keepOff_ = true;
    kept = e.what();
  }
  std::string what = damage.first;
  if (damage.count > 1) what += fmt::format(" and {} more", damage.count - 1);
  rt::log::error("Game Center records in {} hold values that cannot be read ({}); {}, dropping them and keeping the rest.",
                 file_.string(), what,
                 dirty_ ? "kept as " + kept
                        : "the file could not be copied aside (" + kept + ") and is left as it is, not written over");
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
  if (keepOff_) {
    // The file there could not be read or kept aside: this run's records stay in memory.
    dirty_ = false;
    appendToLog(std::exchange(pendingLog_, {}));
    return;
  }
  // A file larger than the next start reads would be set aside there, and every record lost with it.
  std::size_t bytes = detail::recordsBytes(*this);
  if (bytes > kMaxRecordBytes) {
    const std::string dropped = detail::dropToFit(*this, bytes - kMaxRecordBytes);
    bytes = detail::recordsBytes(*this);
    rt::log::error(
        "Game Center records in {} would be larger than the {} MiB a start reads; dropped {}, keeping the rest.",
        file_.string(), kMaxRecordBytes >> 20, dropped);
  }
  if (bytes > kMaxRecordBytes) throw std::logic_error("Game Center records still too large to write");
  // Written as they are made: the file is never held whole.
  rt::writeFileAtomicallyAsMade(file_, [&](const rt::ByteSink& sink) {
    if (detail::writeRecords(*this, sink) != bytes)
      throw std::logic_error("Game Center records changed size while written");
  });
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
      const bool cutDown = have + lines.size() >= kLogLimit;
      from = !cutDown ? have - 1 : have > kLogKept ? have - kLogKept - 1 : 0;
      const auto tail = rt::readFileFrom(log_, from, kLogLimit);
      text.assign(tail.begin(), tail.end());
    }
    // A line cut short by a crash ends where it stopped.
    const bool cutShort = !text.empty() && text.back() != '\n';
    if (have + lines.size() + (cutShort ? 1 : 0) <= kLogLimit) {
      if (cutShort) lines.insert(lines.begin(), '\n');
      rt::appendToFile(log_, bytesOf(lines), rt::FileAccess::Usual);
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
    // Only whole reports: a line that is not a JSON object is damage, and goes.
    std::string kept;
    kept.reserve(text.size() - start);
    std::size_t dropped = 0;
    for (std::size_t at = start; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      const std::string_view line = std::string_view(text).substr(at, end - at);
      at = end == std::string::npos ? text.size() : end + 1;
      const std::size_t first = line.find_first_not_of(" \t\r");
      if (first != std::string_view::npos && line[first] == '{' && nlohmann::json::accept(line.begin(), line.end())) {
        kept += line;
        kept += '\n';
      } else {
        ++dropped;
      }
    }
    if (dropped > 0)
      rt::log::warn("The Game Center report log {} held {} lines that are not reports; they were dropped.",
                    log_.string(), dropped);
    rt::writeFileAtomically(log_, bytesOf(kept), {}, rt::FileAccess::Usual);
  } catch (const std::exception& e) {
    rt::log::warn("The Game Center report log {} could not be written: {}", log_.string(), e.what());
  }
}

bool LocalGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  if (refusedName("leaderboard", category) || !MemoryGameCenterStore::recordScore(category, score)) return false;
  changed(nlohmann::json{{"score", score}, {"category", category}, {"time", history.back().timeMs}}.dump());
  return true;
}

bool LocalGameCenterStore::recordAchievement(const std::string& id, double percent) {
  if (refusedName("achievement", id) || !MemoryGameCenterStore::recordAchievement(id, percent)) return false;
  changed(nlohmann::json{{"achievement", id}, {"percent", percent}, {"time", wallMs()}}.dump());
  return true;
}

bool LocalGameCenterStore::resetAchievements() {
  if (!MemoryGameCenterStore::resetAchievements()) return false;
  changed(nlohmann::json{{"reset", "achievements"}, {"time", wallMs()}}.dump());
  return true;
}

}  // namespace gamecenter
