// A hundred days in a row from a new game, headless and by pointer only,
// through every screen between days; the slot is saved at each day's end, and every ten days the
// game is started afresh (a new runtime and game) from the slot on disk. No
// step may fail, no error may be logged, the resident memory may not creep, and
// ranks, unlocks and badges follow the rules all the way.
//
// Long: it runs only with CRISPORA_SOAK set (scripts/test --soak).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Log.hpp"
#include "support/CareerRules.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/Resident.hpp"
#include "support/TempDir.hpp"

namespace {

using testing_support::Progress;

constexpr int kDays = 100;
constexpr int kDaysPerRun = 10;
// How far the resident memory may rise above its level at the end of day 10.
constexpr double kMemoryGrowthMiB = 8;

using testing_support::kSanitized;

// Resident memory in MiB, once the allocator has handed back what it keeps free:
// what the game holds, not what it held at its busiest moment.
double residentMiB() {
  malloc_trim(0);
  return testing_support::residentMiB();
}

// The one error the game logs by design: the character editor's table of bangs
// for a random look names a style the clothing catalogue does not have, and the
// editor says so each time it is built (the between-days panel builds one).
bool knownError(const std::string& line) {
  return line.ends_with("ERROR - Could not find hairparts_b_bettie for randomizer");
}

// Every error line of the game's logger and of the platform's, for the life of
// the object; any at all fail the test, however it ends.
struct ErrorLines {
  std::vector<std::string> lines;
  int platformSink = 0;
  ErrorLines() {
    marrowby::api::utils::Tracer::setOutputSink([this](const std::string& l) {
      if (l.starts_with("3:") && !knownError(l)) lines.push_back(l);
    });
    platformSink = rt::log::addSink([this](rt::log::Level level, std::string_view m) {
      if (level == rt::log::Level::Error) lines.emplace_back(m);
    });
  }
  ~ErrorLines() {
    marrowby::api::utils::Tracer::setOutputSink({});
    rt::log::removeSink(platformSink);
    std::string firstFew;
    for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 10); ++i) firstFew += "\n  " + lines[i];
    EXPECT_TRUE(lines.empty()) << lines.size() << " error lines, the first:" << firstFew;
  }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
};

TEST(Soak, AHundredDaysInARowWithAFreshStartEveryTenDays) {
  if (!std::getenv("CRISPORA_SOAK")) GTEST_SKIP() << "the soak runs with CRISPORA_SOAK=1 (scripts/test --soak)";
  testing_support::TempDir data;
  ErrorLines errors;
  double memoryAtDay10 = 0, memoryHighest = 0;
  int played = 0, payDays = 0;
  std::optional<Progress> lastResults;
  bool lastDayUnlockedACustomer = false;

  while (played < kDays) {
    testing_support::HeadlessCareer career(data.path());
    auto& game = career.game();
    auto& p = *career.player;
    if (played == 0) {
      ASSERT_TRUE(p.startNewGame(1)) << p.failure;
    } else {
      ASSERT_TRUE(p.continueSavedGame(1)) << "after day " << played << ": " << p.failure;
    }
    for (int inRun = 0; inRun < kDaysPerRun && played < kDays; ++inRun) {
      const Progress atStart = Progress::of(game);
      SCOPED_TRACE("day " + std::to_string(static_cast<int>(atStart.day)));
      if (lastResults) {
        payDays += static_cast<long>(atStart.day) % 7 == 0 ? 1 : 0;
        testing_support::expectBetweenDays(game, *lastResults, atStart, p.between, lastDayUnlockedACustomer);
        testing_support::expectRankAndPayDayBadges(atStart, payDays);
      }

      ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders)";
      auto* results = dynamic_cast<dinerGame::screens::EndOfDayScreen*>(p.panel("EndOfDay")->gameClass.get());
      ASSERT_NE(results, nullptr);
      const Progress atResults = Progress::of(game);
      testing_support::expectDayCommitted(game, atStart, atResults, results->scoreToday);
      lastResults = atResults;
      lastDayUnlockedACustomer = atResults.customers != atStart.customers;
      ++played;

      const double memory = residentMiB();
      if (played == kDaysPerRun) memoryAtDay10 = memory;
      if (played > kDaysPerRun) memoryHighest = std::max(memoryHighest, memory);
      if (inRun + 1 < kDaysPerRun && played < kDays) {
        ASSERT_TRUE(p.playBetweenDays()) << p.failure;
      }
    }
    std::printf("[ soak     ] day %d: rank %g, resident memory %.1f MiB\n", played, game.userData->myRank,
                residentMiB());
    std::fflush(stdout);
    // The next run starts from what this one left on disk.
    testing_support::expectSavedSlot(data.path(), 1, game);
    if (HasFailure()) return;
  }

  const Progress end = *lastResults;
  EXPECT_EQ(end.day, 1 + kDays);
  std::printf("[ soak     ] %d days: rank %g, %g points, %zu badges; resident memory %.1f MiB after day %d, "
              "at most %.1f MiB after\n",
              played, end.rank, end.totalScore, end.badges.size(), memoryAtDay10, kDaysPerRun, memoryHighest);
  // The sanitizers hold freed memory back on purpose: their figures say nothing of leaks here.
  if (!kSanitized) {
    EXPECT_LE(memoryHighest - memoryAtDay10, kMemoryGrowthMiB);
  }
}

}  // namespace
