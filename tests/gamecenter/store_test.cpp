#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
  EXPECT_EQ(again.history.size(), 2u);
  int logLines = 0;
  std::ifstream log(dir / "gamecenter.log.jsonl");
  for (std::string l; std::getline(log, l);) ++logLines;
  EXPECT_EQ(logLines, 4);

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

}  // namespace
