#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamecenter/GameCenterStore.hpp"
#include "rt/core/Log.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(LocalGameCenterStore, KeepsBestScoresAndHighestPercentsAcrossRuns) {
  fs::path dir = fs::temp_directory_path() / ("crispora-gc-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    gamecenter::LocalGameCenterStore store(dir);
    store.recordScore("board", 500);
    store.recordScore("board", 300);
    store.recordAchievement("badge1", 40);
    store.recordAchievement("badge1", 20);
  }
  gamecenter::LocalGameCenterStore again(dir);
  EXPECT_EQ(again.bestScores.at("board"), 500);
  EXPECT_EQ(again.achievements.at("badge1"), 40);
  // The lower score and the lower percent changed nothing, and are neither kept nor logged.
  EXPECT_EQ(again.history.size(), 1u);
  int logLines = 0;
  std::ifstream log(dir / "gamecenter.log.jsonl");
  for (std::string l; std::getline(log, l);) ++logLines;
  EXPECT_EQ(logLines, 2);

  // A damaged file is set aside, reported and replaced by an empty store.
  std::ofstream(dir / "gamecenter.json") << "{ not json";
  std::vector<std::string> errors;
  int sink = rt::log::addSink([&](rt::log::Level l, std::string_view m) {
    if (l == rt::log::Level::Error) errors.emplace_back(m);
  });
  gamecenter::LocalGameCenterStore damaged(dir);
  rt::log::removeSink(sink);
  EXPECT_TRUE(damaged.bestScores.empty());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "gamecenter.json.corrupt"));
  fs::remove_all(dir);
}

// A crash in the middle of a write leaves "gamecenter.json.tmp-<pid>".
// The next start removes those of writers that are gone, and nothing else.
TEST(LocalGameCenterStore, StartingRemovesTemporaryFilesOfCrashedWrites) {
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);

  fs::path dir = fs::temp_directory_path() / ("crispora-gc-tmp-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The store's own writes use this process's id; another running process stands for a second game.
  const std::string dead = std::to_string(gone), running = std::to_string(::getppid());
  for (const std::string& name : {"gamecenter.json.tmp-" + dead, "gamecenter.json.tmp-" + running,
                                  "gamecenter.json.tmp-" + dead + "x", std::string("notes.txt")})
    std::ofstream(dir / name) << "{";
  {
    gamecenter::LocalGameCenterStore store(dir);
    store.recordAchievement("badge1", 50);
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept = {"gamecenter.json", "gamecenter.json.tmp-" + running,
                                   "gamecenter.json.tmp-" + dead + "x", "gamecenter.log.jsonl", "notes.txt"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
  EXPECT_EQ(gamecenter::LocalGameCenterStore(dir).achievements.at("badge1"), 50);
  fs::remove_all(dir);
}

// A records file written by hand, and the errors logged while a store reads it.
class DamagedRecords : public ::testing::Test {
 protected:
  ~DamagedRecords() override { rt::log::removeSink(sink_); }
  fs::path records() const { return dir.path() / "gamecenter.json"; }
  void write(const std::string& text) const { std::ofstream(records(), std::ios::binary) << text; }

  testing_support::TempDir dir;
  std::vector<std::string> errors;

 private:
  int sink_ = rt::log::addSink([this](rt::log::Level l, std::string_view m) {
    if (l == rt::log::Level::Error) errors.emplace_back(m);
  });
};

// One value in a place of the records that no record can hold: it is dropped,
// every other record is kept, the file as it was is kept aside, one error is
// logged, and the records written next read back clean.
TEST_F(DamagedRecords, AValueNoRecordCanHoldIsDroppedAndTheRestKept) {
  const std::map<std::string, std::int32_t> scores = {
      {"board", 500}, {"low", std::numeric_limits<std::int32_t>::min()}, {"high", std::numeric_limits<std::int32_t>::max()}};
  const std::map<std::string, double> percents = {{"badge1", 40}, {"badge2", 100}, {"badge3", 0}, {"badge4", 12.5}};
  const std::string goodScores = R"("board":500,"low":-2147483648,"high":2.147483647e9)";
  const std::string goodPercents = R"("badge1":40,"badge2":100,"badge3":0,"badge4":12.5)";
  const std::string goodEntry = R"({"category":"board","score":500,"time":1700000000000})";
  struct Row {
    const char* where;  // a value in a record, or a whole section
    const char* value;  // nullptr: the section is missing
  } rows[] = {
      {"score", "3000000000"}, {"score", "2147483648"}, {"score", "-2147483649"}, {"score", "1e20"},
      {"score", "-5e9"},       {"score", "12.5"},       {"score", R"("12")"},     {"score", "null"},
      {"score", "true"},       {"score", "[500]"},      {"score", "{}"},
      {"percent", "150"},      {"percent", "-1"},       {"percent", R"("40")"},   {"percent", "null"},
      {"percent", "false"},
      {"history score", "3000000000"}, {"history score", "1e20"}, {"history score", "-5e9"},
      {"history score", "0.5"},        {"history score", R"("7")"}, {"history score", "null"},
      {"history time", R"("noon")"},   {"history time", "null"},    {"history time", "1e300"},
      {"history category", "5"},       {"history category", "null"},
      {"history entry", "5"},          {"history entry", "null"},   {"history entry", R"({"category":"board"})"},
      {"bestScores", "[500]"},         {"bestScores", "7"},         {"bestScores", nullptr},
      {"achievements", R"("all")"},    {"achievements", nullptr},
      {"history", "{}"},               {"history", "null"},         {"history", nullptr},
  };
  for (const Row& row : rows) {
    const std::string where = row.where, value = row.value ? row.value : "(missing)";
    SCOPED_TRACE(where + " = " + value);
    std::map<std::string, std::string> sections = {{"bestScores", "{" + goodScores + "}"},
                                                   {"achievements", "{" + goodPercents + "}"},
                                                   {"history", "[" + goodEntry + "]"}};
    if (where == "score") sections["bestScores"] = "{" + goodScores + R"(,"bad":)" + value + "}";
    if (where == "percent") sections["achievements"] = "{" + goodPercents + R"(,"bad":)" + value + "}";
    if (where == "history score")
      sections["history"] = "[" + goodEntry + R"(,{"category":"board","score":)" + value + R"(,"time":1700000000001}])";
    if (where == "history time")
      sections["history"] = "[" + goodEntry + R"(,{"category":"board","score":600,"time":)" + value + "}]";
    if (where == "history category")
      sections["history"] = "[" + goodEntry + R"(,{"category":)" + value + R"(,"score":600,"time":1700000000001}])";
    if (where == "history entry") sections["history"] = "[" + value + "," + goodEntry + "]";
    if (sections.contains(where)) {
      if (row.value) sections[where] = value;
      else sections.erase(where);
    }
    std::string text = "{";
    for (const auto& [name, section] : sections) text += (text.size() > 1 ? ",\n\"" : "\"") + name + "\": " + section;
    text += "}";
    fs::remove(dir.path() / "gamecenter.json.corrupt");
    write(text);
    errors.clear();

    const auto expectKept = [&](const gamecenter::GameCenterStore& store) {
      EXPECT_EQ(store.bestScores, where == "bestScores" ? decltype(scores){} : scores);
      EXPECT_EQ(store.achievements, where == "achievements" ? decltype(percents){} : percents);
      if (where == "history") {
        EXPECT_TRUE(store.history.empty());
      } else if (store.history.size() == 1) {
        EXPECT_EQ(store.history[0].category, "board");
        EXPECT_EQ(store.history[0].score, 500);
        EXPECT_EQ(store.history[0].timeMs, 1700000000000.0);
      } else {
        ADD_FAILURE() << store.history.size() << " history entries";
      }
    };
    {
      gamecenter::LocalGameCenterStore store(dir.path());
      expectKept(store);
      EXPECT_EQ(errors.size(), 1u);
      std::ifstream aside(dir.path() / "gamecenter.json.corrupt", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
    }
    errors.clear();
    gamecenter::LocalGameCenterStore again(dir.path());
    expectKept(again);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// A percent the records could not read back is refused, and nothing is recorded.
TEST_F(DamagedRecords, APercentOutsideZeroToHundredIsRefused) {
  {
    gamecenter::LocalGameCenterStore store(dir.path());
    store.recordAchievement("badge1", 40);
    for (double percent : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0, 100.5}) {
      SCOPED_TRACE(percent);
      EXPECT_THROW(store.recordAchievement("badge2", percent), std::invalid_argument);
      EXPECT_THROW(store.recordAchievement("badge1", percent), std::invalid_argument);
    }
    EXPECT_EQ(store.achievements, (std::map<std::string, double>{{"badge1", 40}}));
  }
  EXPECT_EQ(gamecenter::LocalGameCenterStore(dir.path()).achievements, (std::map<std::string, double>{{"badge1", 40}}));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
