#include "gamecenter/GameCenterStore.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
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

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Text for a log line, cut when long.
std::string cut(std::string text, std::size_t most = 40) {
  if (text.size() > most) text = text.substr(0, most - 3) + "...";
  return text;
}

// A value as a log line shows it: a list or a record by its kind alone, since
// writing one out goes down as deep as it is nested; a long text cut.
std::string shortText(const nlohmann::json& v) {
  if (v.is_array()) return "an array";
  if (v.is_object()) return "an object";
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    return cut(nlohmann::json(text.substr(0, 40)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  return cut(v.dump());
}

std::string quoted(const std::string& key) { return shortText(nlohmann::json(key)); }

// A score is a whole number that 32 bits hold; 500.0 and 5e2 are 500 too.
std::optional<std::int32_t> scoreOf(const nlohmann::json& v) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
    return static_cast<std::int32_t>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return static_cast<std::int32_t>(i);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi) || d != std::trunc(d)) return std::nullopt;
    return static_cast<std::int32_t>(d);
  }
  return std::nullopt;
}

// A percent lies between 0 and 100, as the store takes it.
std::optional<double> percentOf(const nlohmann::json& v) {
  if (!v.is_number()) return std::nullopt;
  const double p = v.get<double>();
  if (!(p >= 0 && p <= 100)) return std::nullopt;
  return p;
}

// A time of a report lies within the range of a date: 100,000,000 days either
// side of 1970, in milliseconds.
std::optional<double> timeOf(const nlohmann::json& v) {
  constexpr double kMaxDateMs = 8.64e15;
  if (!v.is_number()) return std::nullopt;
  const double t = v.get<double>();
  if (!(t >= -kMaxDateMs && t <= kMaxDateMs)) return std::nullopt;
  return t;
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

namespace {
// Nothing a record holds is nested deeper than a history entry's field, so
// lists and objects below that are not built: a file nested deeper is damaged
// all the same, and its depth costs neither memory nor time.
constexpr int kDeepestList = 3;

// The parser's callback that leaves them out. A history entry's field that is
// a list or an object is left out too; left to itself, the parser would then
// drop the field's name (or keep it without a value, for a list), and the
// damage would read as a missing field or as no kind at all. So its entry is
// given an empty one of the field's kind in its place.
nlohmann::json::parser_callback_t leavingOutDeepLists() {
  using Event = nlohmann::json::parse_event_t;
  struct Fields {
    std::string last;                            // the name read last in the entry being read
    std::map<std::string, nlohmann::json> left;  // its fields left out, as empty ones of their kinds
  };
  auto fields = std::make_shared<Fields>();
  return [fields](int depth, Event event, nlohmann::json& parsed) {
    const bool opens = event == Event::array_start || event == Event::object_start;
    const bool closes = event == Event::array_end || event == Event::object_end;
    if (depth == kDeepestList - 1 && (opens || closes)) {
      if (event == Event::object_end)
        for (auto& [name, empty] : fields->left) parsed[name] = std::move(empty);
      fields->left.clear();
    }
    if (depth == kDeepestList && event == Event::key) {
      fields->last = parsed.get<std::string>();
      fields->left.erase(fields->last);  // of two values under one name, the later counts
    }
    if (depth < kDeepestList || !opens) return true;
    if (depth == kDeepestList)
      fields->left[fields->last] = event == Event::array_start ? nlohmann::json::array() : nlohmann::json::object();
    return false;
  };
}
}  // namespace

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

  nlohmann::json j;
  try {
    j = nlohmann::json::parse(bytes.begin(), bytes.end(), leavingOutDeepLists());
    if (!j.is_object()) throw std::runtime_error("the records are " + shortText(j) + ", not an object");
  } catch (const std::exception& e) {
    // A parser's message quotes what it last read, which may be long.
    return damagedWhole(cut(e.what(), 160));
  }

  // Each value is checked on its own: a damaged one is dropped and the others are kept.
  std::vector<std::string> damaged;
  const auto section = [&](const char* name, bool (nlohmann::json::*isKind)() const) -> const nlohmann::json* {
    auto it = j.find(name);
    if (it != j.end() && ((*it).*isKind)()) return &*it;
    damaged.push_back(std::string(name) + (it == j.end() ? " is missing" : " = " + shortText(*it)));
    return nullptr;
  };
  if (const auto* scores = section("bestScores", &nlohmann::json::is_object)) {
    for (const auto& [k, v] : scores->items()) {
      if (auto score = scoreOf(v)) bestScores[k] = *score;
      else damaged.push_back("bestScores[" + quoted(k) + "] = " + shortText(v));
    }
  }
  if (const auto* percents = section("achievements", &nlohmann::json::is_object)) {
    for (const auto& [k, v] : percents->items()) {
      if (auto percent = percentOf(v)) achievements[k] = *percent;
      else damaged.push_back("achievements[" + quoted(k) + "] = " + shortText(v));
    }
  }
  if (const auto* entries = section("history", &nlohmann::json::is_array)) {
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const nlohmann::json& e = (*entries)[i];
      const std::string at = "history[" + std::to_string(i) + "]";
      if (!e.is_object()) {
        damaged.push_back(at + " = " + shortText(e));
        continue;
      }
      // The first field that is missing or holds what it cannot names the damage.
      std::optional<std::int32_t> score;
      std::optional<double> time;
      const char* bad = !e.contains("category") || !e.at("category").is_string() ? "category"
                        : !e.contains("score") || !(score = scoreOf(e.at("score"))) ? "score"
                        : !e.contains("time") || !(time = timeOf(e.at("time")))     ? "time"
                                                                                    : nullptr;
      if (bad) damaged.push_back(at + "." + bad + (e.contains(bad) ? " = " + shortText(e.at(bad)) : " is missing"));
      else history.push_back({e.at("category").get<std::string>(), *score, *time});
    }
  }
  if (damaged.empty()) return;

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
  std::string what = damaged.front();
  if (damaged.size() > 1) what += fmt::format(" and {} more", damaged.size() - 1);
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
  nlohmann::json j;
  j["bestScores"] = bestScores;
  j["achievements"] = achievements;
  j["history"] = nlohmann::json::array();
  for (const auto& e : history) j["history"].push_back({{"category", e.category}, {"score", e.score}, {"time", e.timeMs}});
  const std::string text = j.dump(1);
  rt::writeFileAtomically(file_, bytesOf(text));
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
