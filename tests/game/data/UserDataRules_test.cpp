// Progression rules of the profile that need no catalogue: ranks, money text,
// payday, averages, ribbon, toppings, closers, calendar, flags and the seeded
// generator.
#include <gtest/gtest.h>

#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"

using dinerGame::data::UserData;

namespace {

// Googletest builds a new fixture for each test, so profile changes made in one test never reach
// the next. Tests write the public fields directly and then query, and any field they leave alone
// keeps its default.
struct Profile : ::testing::Test {
  dinerGame::core::GameModule game;
  // Must stay declared after game: members are constructed in order and destroyed in reverse, so
  // the pointer refers to a live module for the whole life of user.
  UserData user{&game};
};

// The step from rank r to r+1 is 150 * (r + 1) points until it reaches 1800 at rank 11, then stays
// there. Rank 4 needs 300 + 450 + 600 = 1350; rank 69 needs 11550 + 57 * 1800 = 114150.
TEST_F(Profile, RankLimitTotals) {
  struct Row {
    double rank, lastLimit;
  } rows[] = {{1, 0}, {2, 300}, {3, 750}, {4, 1350}, {5, 2100}, {10, 8100}, {12, 11550}, {13, 13350}, {69, 114150}};
  for (auto r : rows) {
    user.myRank = r.rank;
    EXPECT_EQ(user.getLastRankLimit(), r.lastLimit) << "rank " << r.rank;
  }
  user.myRank = 1;
  EXPECT_EQ(user.getNextRankLimit(), 300);
  // Rank 11 is the first with the full 1800 step, and rank 40 shows that the step no longer grows.
  user.myRank = 11;
  EXPECT_EQ(user.getNextRankLimit() - user.getLastRankLimit(), 1800);
  user.myRank = 40;
  EXPECT_EQ(user.getNextRankLimit() - user.getLastRankLimit(), 1800);
}

// Ranks read from a damaged file must not stall the game: the limit is a sum
// over every rank, and a counting loop never reaches 1e12 (nor ends past 2^53).
TEST_F(Profile, RankLimitOfHugeAndBrokenRanksAnswersAtOnce) {
  struct Row {
    // The closed form past rank 12: 77 is 2 + 3 + ... + 12, the growing steps in units of 150, and
    // each later rank adds 12 units, or 1800 points. A fractional 2.5 gets the limit of rank 2;
    // zero, negative and NaN ranks get 0.
    double rank, lastLimit;
  } rows[] = {{1e12, 150 * (77 + (1e12 - 12) * 12)}, {2.5, 300}, {0, 0}, {-5, 0}, {NAN, 0}};
  for (auto r : rows) {
    user.myRank = r.rank;
    EXPECT_DOUBLE_EQ(user.getLastRankLimit(), r.lastLimit) << "rank " << r.rank;
  }
  // Only a lower bound is checked here, because an infinite rank has no exact limit to compare
  // with.
  for (double rank : {1e300, double(INFINITY)}) {
    user.myRank = rank;
    EXPECT_GT(user.getNextRankLimit(), 1e12) << rank;
  }
}

// Playable means a whole number from 1 to 9999. Ranks above 69 count too, although the title list
// ends there.
TEST_F(Profile, PlayableRanks) {
  struct Row {
    double rank;
    bool playable;
  } rows[] = {{1, true},      {69, true},   {70, true},       {9999, true}, {10000, false},    {1e12, false},
              {INFINITY, false}, {0, false}, {-3, false},      {2.5, false}, {NAN, false},      {-INFINITY, false}};
  for (auto r : rows) EXPECT_EQ(UserData::isPlayableRank(r.rank), r.playable) << r.rank;
}

// The rank whose limit a score has reached: what a slot's points prove of its rank.
TEST_F(Profile, TheRankAScoreHasReached) {
  const struct {
    // Pairs such as 299/300 and 13349/13350 pin the boundary: reaching a limit exactly already
    // grants the rank. The last row shows that the largest count stops at highestRank.
    double score, rank;
  } rows[] = {{0, 1},          {299, 1},      {300, 2},        {749, 2},
              {750, 3},        {11550, 12},   {13349, 12},     {13350, 13},
              {25950, 20},     {27749, 20},   {114150, 69},    {UserData::largestCount, UserData::highestRank}};
  for (const auto& r : rows) {
    EXPECT_EQ(user.rankReachedBy(r.score), r.rank) << r.score;
    // Ties the lookup to its inverse: the limit of the rank returned may not exceed the score it
    // came from.
    EXPECT_LE(user.rankLimitAt(r.rank), r.score) << r.score;
  }
}

// The profile starts at rank 1, whose next limit is 300. With 250 saved and 100 earned today, 300
// - 350 gives -50 points left, while the percentage stops at 1. Today's score always counts
// towards the percentage, but towards the remaining points only when the argument is true.
TEST_F(Profile, PointsUntilNextRankIsUnclampedButPercentageIsClamped) {
  user.totalScore = 250;
  user.todayScore = 100;
  EXPECT_EQ(user.getPointsUntilNextRank(false), 50);
  EXPECT_EQ(user.getPointsUntilNextRank(true), -50);
  EXPECT_EQ(user.getCurrentPointPercentage(), 1);
  user.totalScore = 0;
  user.todayScore = 0;
  EXPECT_EQ(user.getCurrentPointPercentage(), 0);
  user.todayScore = 150;
  EXPECT_DOUBLE_EQ(user.getCurrentPointPercentage(), 0.5);
}

TEST_F(Profile, RankTitles) {
  ASSERT_EQ(user.rankTitles.size(), 70u);
  user.myRank = 3;
  // A negative argument asks for the title of the current rank, here 3. Arguments past the end of
  // the list get the last title.
  EXPECT_EQ(user.getRankTitle(-1), "Fry Curler");
  EXPECT_EQ(user.getRankTitle(0), "!");
  EXPECT_EQ(user.getRankTitle(69), "Better Than Tullo!");
  EXPECT_EQ(user.getRankTitle(90), "Better Than Tullo!");
}

// Amounts are in cents, so 7 needs a padding zero to become $0.07, and the separator repeats every
// three digits of the dollar part.
TEST_F(Profile, MoneyTextHasThousandsSeparators) {
  struct Row {
    double cents;
    const char* text;
  } rows[] = {{7, "$0.07"},       {5, "$0.05"},         {10000, "$100.00"},
              {123456, "$1,234.56"}, {123456789, "$1,234,567.89"}, {100000, "$1,000.00"}};
  for (auto r : rows) EXPECT_EQ(UserData::moneyText(r.cents), r.text) << r.cents;
}

// Payday falls on every multiple of 7 among these days: day 1 is 6 days short of day 7, and day 10
// is 4 short of 14. The wage replaces the plain wording only on payday itself and when asked for.
TEST_F(Profile, PaydayMessagesAndWage) {
  struct Row {
    double day;
    bool withWage;
    const char* text;
  } rows[] = {{14, true, "Payday! $100.00"},
              {14, false, "Payday Today!"},
              {13, true, "Payday in 1 Day!"},
              {1, true, "Payday in 6 Days!"},
              {10, true, "Payday in 4 Days!"}};
  for (auto r : rows) {
    user.currentDay = r.day;
    EXPECT_EQ(user.getPaydayMessage(r.withWage), r.text) << r.day;
    EXPECT_EQ(user.isPayday(), r.day == 14) << r.day;
  }
  user.myRank = 5;
  EXPECT_EQ(user.getWeeklyWage(), 12000);
  EXPECT_EQ(user.getWeeklyWageText(), "$120.00");
}

TEST_F(Profile, TicketsNeverGoNegative) {
  user.totalTickets = 2;
  user.useTicket(3);
  EXPECT_EQ(user.totalTickets, 0);
  // The total of 0 plus today's -5 is clamped when read.
  user.todayTickets = -5;
  EXPECT_EQ(user.getTicketsTotal(true), 0);
}

TEST_F(Profile, AveragesWithNoCustomersAreZero) {
  user.todayWaitScore = 300;
  // Zero customers would mean a division by zero, so the averages answer 0 even though waiting
  // points are already stored.
  EXPECT_EQ(user.getTodayWaitingAverage(), 0);
  EXPECT_EQ(user.getTodayTotalAverage(), 0);
  EXPECT_EQ(user.getCurrentPercentQuality(0), 0);
  user.addToDailyScore(0, 90, 80, 70, 0, 0, 0);
  // Averages divide by this count and round down: 90 / 4 = 22.5 gives 22. The four stations sum to
  // 540 points, so the total is 540 / 16 = 33.75, hence 33; spread over 10 customers it is 540 /
  // 40 = 13.5, hence 13.
  user.todayCustomers = 4;
  EXPECT_EQ(user.getTodayWaitingAverage(), 75);
  EXPECT_EQ(user.getTodayGrillAverage(), 22);
  EXPECT_EQ(user.getTodaySauceAverage(), 20);
  EXPECT_EQ(user.getTodayBuildAverage(), 17);
  EXPECT_EQ(user.getTodayTotalAverage(), 33);
  // Customers not yet served count as 0.
  EXPECT_EQ(user.getCurrentPercentQuality(10), 13);
}

// Customer numbers index the parallel lists directly. Customer 2 is new, so it is unlocked and
// dated day 9, while customer 1 keeps its first visit on day 3. Number 500 lies outside the lists:
// it still counts as an arrival but leaves them unchanged.
TEST_F(Profile, CustomerArrivalUnlocksAndDates) {
  user.customersUnlocked = {0, 1, 0};
  user.customerFirstVisit = {0, 3, 0};
  user.customerVisits = {0, 2, 0};
  user.currentDay = 9;
  user.addToCustomersToday(2);
  user.addToCustomersToday(1);
  user.addToCustomersToday(500);
  EXPECT_EQ(user.todayCustomers, 3);
  EXPECT_EQ(user.customersUnlocked, (std::vector<double>{0, 1, 1}));
  EXPECT_EQ(user.customerFirstVisit, (std::vector<double>{0, 3, 9}));
  // Lookups outside the lists, negative ones included, answer 0 or false.
  EXPECT_EQ(user.getCustomerSeal(200), 0);
  EXPECT_EQ(user.getCustomerStars(-1), 0);
  EXPECT_TRUE(user.alreadyEarnedCustomer(1));
  EXPECT_FALSE(user.alreadyEarnedCustomer(40));
}

// The day of winning counts as well, so a ribbon from day 10 shows on days 10 to 13.
TEST_F(Profile, RibbonLastsThreeDaysAfterItWasWon) {
  user.lastRibbon = 10;
  for (double day = 10; day <= 15; ++day) {
    user.currentDay = day;
    EXPECT_EQ(user.hasRibbon(), day <= 13) << day;
  }
}

TEST_F(Profile, ToppingsUnlockedAndRevealed) {
  // The three lists are parallel: position i in each describes the same topping. Passing true to
  // hasTopping also demands that the topping was revealed, not just unlocked.
  user.toppingIndexes = {"wing", "bbq", "boneless", "spicygarlic"};
  user.toppingsUnlocked = {1, 1, 0, 1};
  user.toppingsRevealed = {1, 1, 0, 0};
  EXPECT_TRUE(user.hasTopping("bbq", true));
  EXPECT_FALSE(user.hasTopping("boneless", false));
  EXPECT_FALSE(user.hasTopping("nosuch", false));
  EXPECT_TRUE(user.hasTopping("spicygarlic", false));
  EXPECT_FALSE(user.hasTopping("spicygarlic", true));
  // "boneless" is unrevealed too, but it is still locked and so is passed over.
  EXPECT_EQ(user.getToppingToReveal(), "spicygarlic");
  user.rememberRevealedTopping("spicygarlic");
  user.rememberRevealedTopping("nosuch");
  EXPECT_TRUE(user.hasTopping("spicygarlic", true));
  EXPECT_EQ(user.getToppingToReveal(), "none");
}

// The closer cycles through 1 to 7 by day. The home team changes weekly among 12: days 1 to 7 give
// team 1, day 8 gives team 2, and day 85, after 12 full weeks, is back at team 1.
TEST_F(Profile, CloserRotationAndTeams) {
  struct Row {
    double day, closer;
  } rows[] = {{1, 1}, {6, 6}, {7, 7}, {8, 1}, {14, 7}, {15, 1}};
  for (auto r : rows) {
    user.currentDay = r.day;
    EXPECT_EQ(user.getCloserCustomer(), r.closer) << r.day;
  }
  user.currentDay = 7;
  EXPECT_EQ(user.getHomeTeam(), 1);
  user.currentDay = 85;
  EXPECT_EQ(user.getHomeTeam(), 1);
  for (double day = 1; day <= 100; ++day) {
    user.currentDay = day;
    double away = user.getAwayTeam();
    EXPECT_NE(away, user.getHomeTeam()) << day;
    EXPECT_GE(away, 1);
    EXPECT_LE(away, 12);
    // Asking again on the same day must give the same opponent, so the choice may not vary from
    // call to call.
    EXPECT_EQ(user.getAwayTeam(), away) << day;
  }
  user.currentDay = 8;
  EXPECT_EQ(user.getHomeTeam(), 2);
}

TEST_F(Profile, CalendarStaysInTheStarterMonth) {
  // Days before the start and far past a year still map to month 1, so nothing seasonal is ever
  // triggered.
  for (double day : {-1.0, 1.0, 31.0, 400.0}) {
    EXPECT_EQ(user.getMonth(day), 1);
    EXPECT_FALSE(user.isNewYear(day));
    EXPECT_FALSE(user.isBeyondNewJanuary(day));
  }
  EXPECT_EQ(user.getHolidayThemeThisMonth(), "nothing");
  EXPECT_EQ(user.getHolidayMonth(), 0);
  EXPECT_FALSE(user.readyToShowTullo());
}

TEST_F(Profile, TrainingFlagsGrowTheList) {
  ASSERT_EQ(user.trainingFlagNames.size(), 21u);
  EXPECT_EQ(user.trainingFlagNames[20], "server");
  EXPECT_FALSE(user.hasTrained("ticket"));
  user.setTrained("ticket");
  EXPECT_TRUE(user.hasTrained("ticket"));
  // "ticket" sits at index 8, so setting it pads the empty list with zeros up to nine entries.
  // Flags beyond the stored length read as untrained, and unknown names neither grow the list nor
  // count as trained.
  EXPECT_EQ(user.trainingFlags, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(user.hasTrained("furni"));
  user.setTrained("nosuch");
  EXPECT_EQ(user.trainingFlags.size(), 9u);
  EXPECT_FALSE(user.isValidTrainingFlag("nosuch"));
  EXPECT_FALSE(user.hasTrained("nosuch"));
}

// A multiplicative generator: each step multiplies the seed by 16807 modulo 2^31 - 1. Setting seed
// 1 already takes one step, and the next gives 16807 * 16807 = 282475249. The value returned is
// the seed / (2^31 - 1) plus 0.000000000233.
TEST_F(Profile, SeededGenerator) {
  user.setRandomSeed(1);
  EXPECT_EQ(user.randomSeed, 16807);
  double v = user.randomize();
  EXPECT_EQ(user.randomSeed, 282475249);
  EXPECT_NEAR(v, 0.1315377884, 1e-10);
  // Passing false must leave the seeded sequence where it was.
  user.randomize(false);
  EXPECT_EQ(user.randomSeed, 282475249);
  // Zero times the multiplier stays zero, so this seed never moves and only the small constant
  // offset comes back.
  user.setRandomSeed(0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(user.randomize(), 0.000000000233);
}

TEST_F(Profile, OwnershipQueries) {
  // The list holds numbers and names side by side; zeros are empty slots and own nothing.
  user.bonusUpgrades.assign(14, 0);
  EXPECT_FALSE(user.hasBonus("alarm1"));
  user.bonusUpgrades.push_back("alarm1");
  EXPECT_TRUE(user.hasBonus("alarm1"));
  EXPECT_EQ(user.getAvailableBonuses().size(), 13u);
  user.furniInventory = {{"wall1", 0, 1, 1, 0}, {"plant", 2, 1, 0.5, 4}};
  user.lobbyPlacement = {{"plant", 3, 4}};
  EXPECT_TRUE(user.alreadyOwnsFurniture("plant"));
  EXPECT_FALSE(user.alreadyOwnsFurniture("sofa"));
  // The two plants in the inventory plus the one placed in the lobby make 3; passing false leaves
  // the lobby out.
  EXPECT_EQ(user.getFurniAmount("plant", true), 3);
  EXPECT_EQ(user.getFurniAmount("plant", false), 2);
  EXPECT_EQ(user.getFurniItemFreshness("sofa"), 0);
  EXPECT_TRUE(user.isFurniInLobby("plant"));
  user.clothingInventory = {"shirt_00"};
  EXPECT_TRUE(user.alreadyOwnsClothing("shirt_00"));
  EXPECT_FALSE(user.alreadyOwnsClothing("hat_01"));
}

}  // namespace
