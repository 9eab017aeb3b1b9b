// Five days in a row from a new game as a player plays them, headless and by
// pointer only: the first day's lesson, the hiring day and days with the dining
// room, each served to its results, then every screen up to the next day's
// first customer. After each day the profile follows the rules of points, ranks and
// unlocks, and the slot on disk comes back as the game holds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "support/CareerRules.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/TempDir.hpp"

namespace {

using testing_support::Progress;

TEST(MultiDay, FiveDaysInARowFromANewGameFollowTheRulesAndTheSlotOnDiskKeepsUp) {
  testing_support::TempDir data;
  testing_support::HeadlessCareer career(data.path());
  auto& game = career.game();
  auto& p = *career.player;
  ASSERT_TRUE(p.startNewGame(1)) << p.failure;
  ASSERT_TRUE(game.training);

  bool rankedUp = false;
  for (int n = 0; n < 5; ++n) {
    const Progress atStart = Progress::of(game);
    ASSERT_TRUE(p.playDay()) << "day " << atStart.day << ": " << p.failure << " (after " << p.ordersServed
                             << " orders, frame " << p.framesRun << ")";
    auto* results = dynamic_cast<dinerGame::screens::EndOfDayScreen*>(p.panel("EndOfDay")->gameClass.get());
    ASSERT_NE(results, nullptr);
    EXPECT_GT(results->customersToday, 0);
    const Progress atResults = Progress::of(game);
    testing_support::expectDayCommitted(game, atStart, atResults, results->scoreToday);
    rankedUp = rankedUp || atResults.rank > atStart.rank;
    testing_support::expectSavedSlot(data.path(), 1, game);

    ASSERT_TRUE(p.playBetweenDays()) << "after day " << atStart.day << ": " << p.failure;
    const Progress atNextDay = Progress::of(game);
    testing_support::expectBetweenDays(game, atResults, atNextDay, p.between,
                                       atResults.customers != atStart.customers);
    testing_support::expectRankAndPayDayBadges(atNextDay, static_cast<int>(atNextDay.day) / 7);
  }
  EXPECT_EQ(game.userData->currentDay, 6);
  EXPECT_TRUE(rankedUp) << "five days of service raise the rank";
}

}  // namespace
