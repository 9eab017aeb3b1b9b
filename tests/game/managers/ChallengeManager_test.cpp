/*
 * Exercises the badge manager through a small game that holds just user data and a
 * ChallengeManager. The record calls raise a badge's tally, and a badge that meets its target is
 * entered in the user data, its reward paid into the user's totals and its index put on
 * badgeQueue. The tests address badges by fixed index, so the order of the list is part of what
 * they check. The rest covers loading saved tallies and the getters that the badge pages read.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"

using dinerGame::data::Challenge;
using dinerGame::data::UserData;
using dinerGame::managers::ChallengeManager;

namespace {

// The user data and the manager hang on the same game object. googletest builds a new fixture for
// each test, so tallies, owned badges and edits to the badge list don't carry over from one test
// to the next.
struct Badges : ::testing::Test {
  dinerGame::core::GameModule game;
  Badges() {
    game.userData = rt::makeOwned<UserData>(&game);
    game.challengeManager = rt::makeOwned<ChallengeManager>(&game);
  }
  ChallengeManager& manager() { return *game.challengeManager; }
  UserData& user() { return *game.userData; }
};

TEST_F(Badges, ListTotals) {
  const auto& badges = manager().badges;
  ASSERT_EQ(manager().getNumberOfBadges(), 90);
  EXPECT_EQ(badges.front().title, "Work up the Ranks");
  EXPECT_EQ(badges.back().title, "Strong Flavor");

  // Counts per type and sums over the whole list act as a checksum: a changed reward or target
  // shows up here even when no single-badge check covers it. The expected type counts add up to
  // the 90 badges asserted above.
  std::map<std::string, int> types;
  double money = 0;
  double tickets = 0;
  double targets = 0;
  for (const auto& b : badges) {
    ++types[b.challengeType];
    money += b.rewardMoney;
    tickets += b.tickets;
    targets += b.targetAmount;
  }
  std::map<std::string, int> expected = {
      {Challenge::USETOPPING, 40}, {Challenge::RANK, 7},   {Challenge::SEALS, 6},          {Challenge::PURCHASES, 5},
      {Challenge::SCORE, 5},       {Challenge::SERVECUSTOMERS, 5}, {Challenge::UNLOCKTOPPING, 4},
      {Challenge::UPGRADES, 3},    {Challenge::TAGGED, 3}, {Challenge::RIBBON, 2},         {Challenge::SERVICEQUALITY, 2},
      {Challenge::PAYDAY, 2},      {Challenge::PRIZE, 2},  {Challenge::MULTIPRIZE, 2},     {Challenge::UNLOCKCUSTOMER, 1},
      {Challenge::MINIGAME, 1}};
  EXPECT_EQ(types, expected);
  EXPECT_EQ(money, 468500);
  EXPECT_EQ(tickets, 41);
  EXPECT_EQ(targets, 2152);
  EXPECT_EQ(badges[22].targetAmount, 89);
  EXPECT_EQ(badges[36].targetAmount, 89);
  EXPECT_EQ(badges[34].customers.length(), 17u);
  EXPECT_EQ(badges[34].targetAmount, 17);
  EXPECT_EQ(badges[35].customers.length(), 7u);
  EXPECT_EQ(badges[13].upgrades.length(), 13u);
  EXPECT_EQ(badges[7].tickets, 10);
  EXPECT_FALSE(badges[16].showTally);
  EXPECT_TRUE(badges[9].showTally);
}

TEST_F(Badges, PayingHappensOnceInIndexOrder) {
  // One call can pay several badges. Rank 12 meets the first two: badge 0 pays 3000, so badge 1
  // accounts for the other 5000 of the 8000.
  manager().recordRank(12);
  EXPECT_TRUE(user().hasBadge(0));
  EXPECT_TRUE(user().hasBadge(1));
  EXPECT_FALSE(user().hasBadge(2));
  EXPECT_EQ(user().totalTips, 8000);
  EXPECT_EQ(user().totalTickets, 1);
  EXPECT_EQ(manager().badgeQueue, (std::vector<double>{0, 1}));
  // Repeating the rank must not pay again, because the badges are already owned. The last check
  // also shows that rewards go into totalTips and leave totalMoneyEarned alone.
  manager().recordRank(12);
  EXPECT_EQ(user().totalTips, 8000);
  EXPECT_EQ(user().totalMoneyEarned, 0);
}

TEST_F(Badges, PurchaseUpgradeSealAndRibbonHooks) {
  // An upgrade and a purchase are recorded by separate calls and feed different badges. After
  // these three calls badge 8 stands at 2 and badge 15 at 1, while badge 12 ignores booster1 and
  // needs the napkin calls below.
  manager().recordUpgrade("booster1");
  manager().recordPurchase("upgrade");
  manager().recordPurchase("wallfloor");
  EXPECT_EQ(manager().badges[11].tally, 1);
  EXPECT_EQ(manager().badges[12].tally, 0);
  EXPECT_EQ(manager().badges[13].tally, 1);
  EXPECT_EQ(manager().badges[8].tally, 2);
  EXPECT_EQ(manager().badges[15].tally, 1);
  manager().recordUpgrade("napkin");
  manager().recordUpgrade("napkin");
  EXPECT_TRUE(user().hasBadge(12));

  // Three seals leave badges 19, 20 and 22 at 1 each, so each of them picks out one of the calls,
  // and badge 17 takes none. The customer number and the seal text both vary here to tell the
  // filters apart.
  manager().recordCustomerSeal(2, "");
  manager().recordCustomerSeal(4, "");
  manager().recordCustomerSeal(4, "gold");
  EXPECT_EQ(manager().badges[19].tally, 1);
  EXPECT_EQ(manager().badges[17].tally, 0);
  EXPECT_EQ(manager().badges[20].tally, 1);
  EXPECT_EQ(manager().badges[22].tally, 1);

  manager().recordRibbon();
  EXPECT_TRUE(user().hasBadge(28));
  EXPECT_FALSE(user().hasBadge(29));
}

TEST_F(Badges, MiniGameCounts) {
  // recordEarningPrize takes no argument and works from this array, so it must be filled first.
  // The entries add up to 3 + 1 + 2 = 6, the tally of badge 43.
  user().minigamePrizes = {3, 0, 1, 0, 0, 2, 0};
  manager().recordEarningPrize();
  EXPECT_EQ(manager().badges[41].tally, 3);
  EXPECT_EQ(manager().badges[43].tally, 6);
  EXPECT_TRUE(user().hasBadge(40));
  // Six of the seven games have been played, so the tally is 6 and the badge stays unpaid.
  user().minigamesPlayed = {1, 1, 1, 1, 1, 1, 0};
  manager().recordPlayingMinigame();
  EXPECT_EQ(manager().badges[39].tally, 6);
  EXPECT_FALSE(user().hasBadge(39));
}

TEST_F(Badges, UnlockToppingRecountsAndQuietPaysWithoutNotice) {
  user().toppingIndexes = {"wing", "boneless", "shrimp", "strips", "tofu", "hogwing", "bbq"};
  // The flags run parallel to toppingIndexes. Six of them are 1, yet badge 46 counts 5, so one
  // unlocked topping is outside its set. Index 5, hogwing, is the one it still lacks.
  user().toppingsUnlocked = {1, 1, 1, 1, 1, 0, 1};
  manager().recordUnlockTopping(true);
  EXPECT_EQ(manager().badges[46].tally, 5);
  EXPECT_FALSE(user().hasBadge(46));
  user().toppingsUnlocked[5] = 1;
  manager().recordUnlockTopping(true);
  EXPECT_TRUE(user().hasBadge(46));
  EXPECT_TRUE(manager().badgeQueue.empty());
}

TEST_F(Badges, TalliesSaveAndLoad) {
  manager().badges[9].tally = 3;
  auto saved = manager().getMedalProgressArray();
  ASSERT_EQ(saved.size(), 90u);
  manager().resetAllTallies();
  EXPECT_EQ(manager().badges[9].tally, 0);
  // A saved list need not match the 90 badges in length. This one stops at 80 and the next runs to
  // 120, and both must load the entries that have a badge.
  std::vector<double> shortList(80, 0);
  shortList[9] = 3;
  shortList[40] = 5;  // meets the target of one prize badge, but loading never pays
  manager().populateMedalProgress(shortList);
  EXPECT_EQ(manager().badges[9].tally, 3);
  EXPECT_FALSE(user().hasBadge(40));
  manager().populateMedalProgress(std::vector<double>(120, 1));
  EXPECT_EQ(manager().badges[89].tally, 1);
}

}  // namespace

namespace {

// What the badge pages read: each getter answers "", 0 or false outside the list.
TEST_F(Badges, PageGettersAndTheLockRule) {
  EXPECT_EQ(manager().getChallengeTitle(0), "Work up the Ranks");
  EXPECT_EQ(manager().getChallengeDescription(0), "Reach Rank 5");
  EXPECT_EQ(manager().getChallengeRewardAmount(0), 3000);
  EXPECT_EQ(manager().getChallengeTicketAmount(7), 10);
  // These are the nearest indexes on either side of the valid range 0 to 89.
  for (double outside : {-1.0, 90.0}) {
    EXPECT_EQ(manager().getChallengeTitle(outside), "");
    EXPECT_EQ(manager().getChallengeDescription(outside), "");
    EXPECT_EQ(manager().getChallengeRewardAmount(outside), 0);
    EXPECT_EQ(manager().getChallengeTicketAmount(outside), 0);
    EXPECT_FALSE(manager().shouldLockBadge(outside));
  }
  EXPECT_EQ(manager().getBadgeTallyString(90), "");

  // A tally shows only while it is short of the target, and only where the badge shows one.
  manager().badges[9].tally = 3;
  EXPECT_EQ(manager().getBadgeTallyString(9), "(3/8)");
  manager().badges[9].tally = 8;
  EXPECT_EQ(manager().getBadgeTallyString(9), "");
  manager().badges[0].tally = 1;
  EXPECT_EQ(manager().getBadgeTallyString(0), "");

  ASSERT_EQ(manager().badges[60].topping, "hogwing");
  // The lock follows the topping's flag at the same position in the two arrays: hogwing sits at
  // index 1, so changing the second flag from 0 to 1 unlocks the badge.
  user().toppingIndexes = {"wing", "hogwing"};
  user().toppingsUnlocked = {1, 0};
  EXPECT_TRUE(manager().shouldLockBadge(60));
  EXPECT_FALSE(manager().shouldLockBadge(0));
  user().toppingsUnlocked = {1, 1};
  EXPECT_FALSE(manager().shouldLockBadge(60));

  // The clothing badge of "burnsanta" waits for rank 56.
  manager().badges[0] = Challenge(Challenge::TAGGED, rt::Value::newObject());
  manager().badges[0].tagName = "burnsanta";
  user().myRank = 55;
  EXPECT_TRUE(manager().shouldLockBadge(0));
  user().myRank = 56;
  EXPECT_FALSE(manager().shouldLockBadge(0));
}

}  // namespace
