#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamecenter/GameCenterStore.hpp"
#include "rt/core/Log.hpp"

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

}  // namespace
