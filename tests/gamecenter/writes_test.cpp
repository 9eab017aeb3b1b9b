// How often the stand-in's records reach the disk when the game drives it: a
// report that changes nothing writes nothing, the changes reported in one tick
// are written once, and the report log stays within its limit.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gamecenter/GameCenter.hpp"
#include "gamecenter/GameCenterStore.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using gamecenter::GameCenter;
using gamecenter::GameCenterEvent;
using gamecenter::LocalGameCenterStore;

// The lines the platform logs at one level while it lives.
struct LoggedAt {
  explicit LoggedAt(rt::log::Level level)
      : sink(rt::log::addSink([this, level](rt::log::Level l, std::string_view m) {
          if (l == level) lines.emplace_back(m);
        })) {}
  ~LoggedAt() { stop(); }
  LoggedAt(const LoggedAt&) = delete;
  LoggedAt& operator=(const LoggedAt&) = delete;
  void stop() {
    if (sink >= 0) rt::log::removeSink(std::exchange(sink, -1));
  }
  std::vector<std::string> lines;
  int sink;
};

constexpr std::size_t kLogLimit = 256 * 1024;
constexpr int kBadges = 90;

// Counts the files of a folder replaced by a rename, as every atomic write ends.
class Replacements {
 public:
  explicit Replacements(const fs::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO) < 0)
      throw std::runtime_error("cannot watch " + dir.string());
  }
  ~Replacements() { ::close(fd_); }
  Replacements(const Replacements&) = delete;
  Replacements& operator=(const Replacements&) = delete;

  // The times each file was replaced since the last call.
  std::map<std::string, int> take() {
    std::map<std::string, int> counts;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (const char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        if (event->len > 0) ++counts[event->name];
        p += sizeof(inotify_event) + event->len;
      }
    }
    return counts;
  }

 private:
  int fd_;
};

std::string badge(int i) { return "CrisporaHDBadge" + std::to_string(i); }

std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string textOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stand-in as the game has it: signed in, on a headless runtime, keeping
// its records in a fresh folder that is watched for replaced files.
class GameCenterWrites : public ::testing::Test {
 protected:
  GameCenterWrites() { start(); }
  ~GameCenterWrites() override { GameCenter::reset(); }

  void start() {
    GameCenter::reset();
    GameCenter::configure({}, std::make_shared<LocalGameCenterStore>(dir.path()));
    GameCenter& gc = GameCenter::create();
    gc.addEventListener(GameCenterEvent::ACHIEVEMENT_REPORT_SUCCEEDED, [this](rt::Event&) { ++answered; });
    gc.authenticateLocalUser(false);
    host.runFrames(1);
  }
  GameCenter& gc() { return *GameCenter::gameCenter(); }
  // What a save reports: badge i at percents[i] for each badge, in one go.
  void report(const std::vector<double>& percents) {
    for (std::size_t i = 0; i < percents.size(); ++i) gc().reportAchievement(badge(static_cast<int>(i)), percents[i]);
  }
  fs::path records() const { return dir.path() / "gamecenter.json"; }
  fs::path log() const { return dir.path() / "gamecenter.log.jsonl"; }

  testing_support::TempDir dir;
  rt::HeadlessHost host;
  Replacements replaced{dir.path()};
  int answered = 0;
};

TEST_F(GameCenterWrites, ReportsThatChangeNothingWriteNothing) {
  std::vector<double> earned(kBadges, 100.0);
  earned[3] = 40;
  report(earned);
  gc().reportScoreForCategory(500, "board");
  host.runFrames(1);
  ASSERT_EQ(replaced.take()["gamecenter.json"], 1);
  const std::string recordsText = textOf(records()), logText = textOf(log());
  ASSERT_EQ(linesOf(log()).size(), static_cast<std::size_t>(kBadges + 1));

  struct Row {
    const char* name;
    std::function<void(GameCenter&)> report;
  } rows[] = {
      {"every earned badge again, as each save does",
       [&](GameCenter& g) {
         for (int i = 0; i < kBadges; ++i)
           if (earned[i] == 100) g.reportAchievement(badge(i), 100);
       }},
      {"a badge at the percent it has", [](GameCenter& g) { g.reportAchievement(badge(3), 40); }},
      {"a badge below the percent it has", [](GameCenter& g) { g.reportAchievement(badge(3), 25); }},
      {"the best score again", [](GameCenter& g) { g.reportScoreForCategory(500, "board"); }},
      {"a score below the best", [](GameCenter& g) { g.reportScoreForCategory(20, "board"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.report(gc());
    host.runFrames(2);
    EXPECT_TRUE(replaced.take().empty());
    EXPECT_TRUE(textOf(records()) == recordsText);
    EXPECT_EQ(linesOf(log()).size(), static_cast<std::size_t>(kBadges + 1));
  }
  // Nothing is left to write at the end either, and the game still hears every report answered.
  answered = 0;
  report(earned);
  host.runFrames(1);
  EXPECT_EQ(answered, kBadges);
  GameCenter::reset();
  EXPECT_TRUE(replaced.take().empty());
  EXPECT_TRUE(textOf(log()) == logText);
}

TEST_F(GameCenterWrites, TheChangesOfOneTickAreWrittenOnce) {
  std::vector<double> progress;
  for (int i = 0; i < kBadges; ++i) progress.push_back(i + 1);
  report(progress);
  gc().reportScoreForCategory(1234, "board");
  // Nothing reaches the disk while the reports come in.
  EXPECT_FALSE(fs::exists(records()));
  EXPECT_FALSE(fs::exists(log()));
  host.runFrames(1);
  EXPECT_EQ(replaced.take(), (std::map<std::string, int>{{"gamecenter.json", 1}}));
  const auto lines = linesOf(log());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kBadges + 1));
  for (int i = 0; i < kBadges; ++i) {
    const auto line = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(line.at("achievement"), badge(i));
    EXPECT_EQ(line.at("percent"), i + 1.0);
  }
  EXPECT_EQ(nlohmann::json::parse(lines.back()).at("score"), 1234);
  host.runFrames(3);
  EXPECT_TRUE(replaced.take().empty());
  {
    LocalGameCenterStore again(dir.path());
    EXPECT_EQ(again.achievements.size(), static_cast<std::size_t>(kBadges));
    EXPECT_EQ(again.achievements.at(badge(89)), 90);
    EXPECT_EQ(again.bestScores.at("board"), 1234);
  }

  // A second save that moves a few badges on writes once more, with only those.
  progress[0] = 100;
  progress[7] = 50;
  report(progress);
  host.runFrames(1);
  EXPECT_EQ(replaced.take(), (std::map<std::string, int>{{"gamecenter.json", 1}}));
  EXPECT_EQ(linesOf(log()).size(), static_cast<std::size_t>(kBadges + 3));
}

TEST_F(GameCenterWrites, ChangesNotYetWrittenAreKeptWhenTheGameEnds) {
  gc().reportAchievement(badge(5), 100);
  gc().reportScoreForCategory(77, "board");
  GameCenter::reset();  // before the tick that would have written them
  LocalGameCenterStore again(dir.path());
  EXPECT_EQ(again.achievements.at(badge(5)), 100);
  EXPECT_EQ(again.bestScores.at("board"), 77);
  EXPECT_EQ(linesOf(log()).size(), 2u);
}

TEST_F(GameCenterWrites, ChangesThatCannotBeWrittenWaitForTheNextWrite) {
  // The data folder is taken by a file: the records cannot be written there.
  const fs::path folder = dir.path() / "data";
  std::ofstream(folder) << "in the way";
  GameCenter::reset();
  GameCenter::configure({}, std::make_shared<LocalGameCenterStore>(folder));
  GameCenter::create().authenticateLocalUser(false);
  host.runFrames(1);
  LoggedAt errors(rt::log::Level::Error);
  gc().reportAchievement(badge(1), 30);
  host.runFrames(1);
  errors.stop();
  EXPECT_EQ(errors.lines.size(), 1u);
  fs::remove(folder);
  GameCenter::reset();
  EXPECT_EQ(LocalGameCenterStore(folder).achievements.at(badge(1)), 30);
  EXPECT_EQ(linesOf(folder / "gamecenter.log.jsonl").size(), 1u);
}

// The records are written as they are made, straight into the temporary file:
// a write the disk refuses halfway (here: past the largest file the process
// may write) leaves the file as it was and nothing beside it, and the next
// write keeps everything.
TEST(GameCenterStoreWrites, AWriteRefusedHalfwayLeavesTheFileAsItWas) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "gamecenter.json";
  std::vector<std::uint8_t> before;
  {
    LocalGameCenterStore store(dir.path());
    store.recordScore("first", 1);
    store.flush();
    before = testing_support::readFileBytes(file);
  }
  LocalGameCenterStore store(dir.path());
  for (int i = 0; i < 20000; ++i) store.recordScore("board" + std::to_string(i), i);  // about 400 KB
  {
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    small.rlim_cur = 200 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(store.flush(), rt::IOError);
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
  }
  EXPECT_EQ(testing_support::readFileBytes(file), before);
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename() != "gamecenter.json" && entry.path().filename() != "gamecenter.log.jsonl")
      beside.push_back(entry.path().filename().string());
  EXPECT_TRUE(beside.empty()) << beside.front();
  store.flush();
  EXPECT_EQ(LocalGameCenterStore(dir.path()).bestScores.size(), 20001u);
}

// The log is cut down to its newest whole lines once it would pass its limit;
// the lines the reports added are whole and in order at its end.
TEST_F(GameCenterWrites, TheLogKeepsItsNewestWholeLinesWithinItsLimit) {
  const std::string oldLine = R"({"achievement":"CrisporaHDBadge0","percent":1,"time":0})";
  std::string pastTheLimit;
  while (pastTheLimit.size() < 4 * kLogLimit) pastTheLimit += oldLine + "\n";
  struct Row {
    const char* name;
    std::string before;  // the log as an older run left it
    int saves;           // each moves 450 achievements on by a hundredth of a percent
    bool cut;            // whether the log was cut down
  } rows[] = {
      {"grown by many saves", "", 12, true},
      {"left past the limit", pastTheLimit, 1, true},
      {"its last line cut short by a crash", oldLine + "\n" + R"({"achievement":"Cris)", 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameCenter::reset();
    fs::remove(records());
    fs::remove(log());
    if (!row.before.empty()) std::ofstream(log(), std::ios::binary) << row.before;
    start();
    std::vector<std::pair<std::string, double>> sent;
    for (int s = 1; s <= row.saves; ++s) {
      std::vector<double> percents(450, s / 100.0);
      report(percents);
      host.runFrames(1);
      for (int i = 0; i < 450; ++i) sent.emplace_back(badge(i), s / 100.0);
    }
    GameCenter::reset();

    const std::string text = textOf(log());
    EXPECT_LE(text.size(), kLogLimit);
    if (row.cut) {
      EXPECT_GE(text.size(), kLogLimit / 2);
    }
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // Every line is a whole old line or a report, and the reports are the newest ones, in order.
    std::set<std::string> oldLines;
    std::istringstream before(row.before);
    for (std::string l; std::getline(before, l);) oldLines.insert(l);
    const auto lines = linesOf(log());
    std::size_t firstReport = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto line = nlohmann::json::parse(lines[i], nullptr, false);
      if (!line.is_discarded() && line.at("time") != 0) {
        firstReport = i;
        break;
      }
      EXPECT_TRUE(oldLines.contains(lines[i])) << lines[i];
    }
    const std::size_t reports = lines.size() - firstReport;
    ASSERT_GT(reports, 0u);
    ASSERT_LE(reports, sent.size());
    if (!row.cut) {
      EXPECT_EQ(reports, sent.size());
    }
    for (std::size_t i = 0; i < reports; ++i) {
      const auto line = nlohmann::json::parse(lines[firstReport + i], nullptr, false);
      ASSERT_FALSE(line.is_discarded()) << lines[firstReport + i];
      const auto& [id, percent] = sent[sent.size() - reports + i];
      EXPECT_EQ(line.at("achievement"), id);
      EXPECT_EQ(line.at("percent"), percent);
    }
  }
}

// A log damaged by random bytes between its lines: the cut keeps the newest
// whole reports and drops every line that is not one.
TEST_F(GameCenterWrites, CuttingTheLogDropsLinesThatAreNotReports) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string before;
  int oldReports = 0;
  while (before.size() < 2 * kLogLimit) {
    before += R"({"achievement":"CrisporaHDBadge0","percent":1,"time":0,"n":)" + std::to_string(oldReports++) + "}\n";
    for (int i = 0; i < 80; ++i) before += static_cast<char>(byte(random));
    before += '\n';
  }
  GameCenter::reset();
  std::ofstream(log(), std::ios::binary) << before;
  start();
  LoggedAt warnings(rt::log::Level::Warn);
  std::vector<double> percents(450, 5);
  report(percents);
  host.runFrames(1);
  warnings.stop();
  EXPECT_EQ(warnings.lines.size(), 1u);

  const std::string text = textOf(log());
  EXPECT_LE(text.size(), kLogLimit);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // The old reports kept are the newest, none missing between them; the new ones follow, all of them.
  const auto lines = linesOf(log());
  int expectedOld = -1, kept = 0;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    const auto line = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_TRUE(line.is_object()) << i << ": " << lines[i];
    if (!line.contains("n")) break;
    if (expectedOld >= 0) {
      EXPECT_EQ(line.at("n"), expectedOld);
    }
    expectedOld = line.at("n").get<int>() + 1;
    ++kept;
  }
  EXPECT_GT(kept, 0);
  EXPECT_EQ(expectedOld, oldReports);
  ASSERT_EQ(lines.size() - i, percents.size());
  for (int b = 0; i < lines.size(); ++i, ++b) {
    const auto line = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_TRUE(line.is_object()) << i << ": " << lines[i];
    EXPECT_EQ(line.at("achievement"), badge(b));
  }
}

// A log line nested 100,000 deep among the newest lines is read when the log is
// cut down, with neither recursion nor a crash: a whole one is a report kept,
// one cut short is dropped.
TEST_F(GameCenterWrites, CuttingTheLogReadsLinesNestedDeep) {
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  std::string before;
  for (int n = 0; before.size() + deep.size() * 3 / 2 < kLogLimit - 4096; ++n)
    before += R"({"achievement":"CrisporaHDBadge0","percent":1,"time":0,"n":)" + std::to_string(n) + "}\n";
  before += R"({"deep":)" + deep + "}\n";
  before += R"({"cut":)" + deep.substr(0, deep.size() / 2) + "\n";
  GameCenter::reset();
  std::ofstream(log(), std::ios::binary) << before;
  start();
  LoggedAt warnings(rt::log::Level::Warn);
  report(std::vector<double>(kBadges, 5));
  host.runFrames(1);
  warnings.stop();
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("held 1 lines"), std::string::npos) << warnings.lines[0];
  const std::string text = textOf(log());
  EXPECT_LE(text.size(), kLogLimit);
  EXPECT_NE(text.find(R"({"deep":)" + deep + "}\n"), std::string::npos);
  EXPECT_EQ(text.find(R"({"cut":)"), std::string::npos);
}

}  // namespace
