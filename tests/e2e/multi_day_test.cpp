// Five days in a row as a player plays them, headless and by pointer only: each
// day served to its results, then every screen up to the next day's first
// customer. After each day the profile follows the rules of points, ranks and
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

// Off until the player serves the dining room's guests, who come from day 3 on.
TEST(MultiDay, DISABLED_FiveDaysInARowFollowTheRulesAndTheSlotOnDiskKeepsUp) {
  testing_support::TempDir data;
  testing_support::HeadlessCareer career(data.path());
  auto& game = career.game();
  auto& p = *career.player;
  game.userData->createNewSlot(1, "Pat", "zovid");
  game.userData->currentDay = 2;
  game.userData->saveData();
  ASSERT_TRUE(p.continueSavedGame(1)) << p.failure;
  ASSERT_EQ(game.userData->currentDay, 2);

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
  // Day 7 has begun, after its pay-day card.
  EXPECT_EQ(game.userData->currentDay, 7);
  EXPECT_TRUE(rankedUp) << "five days of service raise the rank";
}

}  // namespace
