// The profile's progression on the real catalogue: end of day, unlocks, lobby,
// purchases, prizes, the waiter and the cheat, and a whole game saved and
// loaded back after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rt/core/Context.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

using testing_support::ProfileGame;
using testing_support::sameValue;
using testing_support::TraceCapture;

namespace {

// Runs a player's profile through days, purchases, prizes and saves, and compares the counters,
// lists and stored record that result. The fixture creates slot 1 in its constructor, so a test
// using it begins on day 1 with rank 1 and no money. Tests often set fields such as the score or
// tips directly, then call the method that reacts to them, usually the end of day, where ranks,
// unlocks and totals are settled together. The cheat and restart tests build their own games,
// because the cheat flag must precede slot creation and a restart needs a second game on one
// store.
struct NewGame : ::testing::Test {
  ProfileGame g;
  // A reference into g, so g has to stay declared above it: members are initialised in declaration
  // order.
  dinerGame::data::UserData& user = g.user();
  NewGame() { user.createNewSlot(1, "Pat", "zovid"); }
  // The index comes back as a double, so callers cast it before subscripting. A negative index for
  // an unknown name would turn into a huge subscript.
  double customer(const std::string& name) { return g.game.customerData->getCustomerIndex(name); }
  double badgeTally(int i) { return g.badges().badges[static_cast<std::size_t>(i)].tally; }
  // Ends the day with these points, without a rank-up unless they reach the next limit.
  double endDay(double points) {
    // Replaces the day's points rather than adding to them. Tips and tickets gathered by
    // addToDailyScore are left for saveScores to commit.
    user.todayScore = points;
    return user.saveScores();
  }
};

TEST_F(NewGame, EndOfDayRanksUpAtMostOnce) {
  // 5000 points pass both the 300 limit of rank 2 and the 750 limit of rank 3, yet one day's end
  // gives a single rank.
  endDay(5000);
  EXPECT_EQ(user.myRank, 2);
  EXPECT_EQ(user.lastRankLimit, 300);
  EXPECT_EQ(user.currentDay, 2);
  EXPECT_EQ(user.todayScore, 0);
  // No new points are needed: the 5000 already in the total exceed 750, so the rank held back
  // yesterday arrives now.
  endDay(0);
  EXPECT_EQ(user.myRank, 3);
  EXPECT_EQ(user.lastRankLimit, 750);
  EXPECT_EQ(g.record(1)["day"].toNumber(), 3);
  EXPECT_EQ(g.services.statsSubmitted, 2);

  ProfileGame other;
  other.user().createNewSlot(1, "Lee", "zovid");
  // One point short of the 300 limit, to pin the boundary from below.
  other.user().todayScore = 299;
  EXPECT_EQ(other.user().saveScores(), 1);
}

TEST_F(NewGame, EndOfDayCommitsMoneyAndTickets) {
  // The last three arguments are points, tips and tickets. The 950 and the 2 must reach both the
  // spendable totals and the totals ever earned, after which today's tips return to 0.
  user.addToDailyScore(80, 70, 60, 50, 120, 950, 2);
  endDay(120);
  EXPECT_EQ(user.totalTips, 950);
  EXPECT_EQ(user.totalMoneyEarned, 950);
  EXPECT_EQ(user.totalTickets, 2);
  EXPECT_EQ(user.totalTicketsEarned, 2);
  EXPECT_EQ(user.todayTips, 0);
}

TEST_F(NewGame, FirstDayUnlocksTheRankOneRows) {
  double didade = customer("Didade");
  // Stops the test before the index is used as a subscript below.
  ASSERT_GT(didade, 0);
  EXPECT_FALSE(user.hasTopping("spicygarlic"));
  EXPECT_EQ(user.customersUnlocked[static_cast<std::size_t>(didade)], 0);
  endDay(10);
  EXPECT_TRUE(user.hasTopping("spicygarlic"));
  // With true as second argument the topping must also have been revealed. The unlock alone does
  // not do that, which is why the reveal list still holds it.
  EXPECT_FALSE(user.hasTopping("spicygarlic", true));
  EXPECT_EQ(user.customersUnlocked[static_cast<std::size_t>(didade)], 1);
  EXPECT_EQ(user.getAllToppingsToReveal(), (std::vector<std::string>{"spicygarlic"}));
  EXPECT_EQ(user.getNewestCustomer(), didade);
}

TEST_F(NewGame, FillersArriveOneADayInOrderThenRunOut) {
  endDay(10);  // day 1: the rank-1 rows
  const char* fillers[] = {"Dide", "Duvudede", "Dive", "Rizav", "Davo", "Duvero", "Zudora", "Divod"};
  for (const char* name : fillers) {
    // Taken before each day's end, so the +1 below proves that the named filler came and nobody
    // else did.
    double before = user.getStatCustomersUnlocked();
    endDay(0);
    EXPECT_EQ(user.customersUnlocked[static_cast<std::size_t>(customer(name))], 1) << name;
    EXPECT_EQ(user.getStatCustomersUnlocked(), before + 1) << name;
  }
  // The eight fillers are used up and the total is still 10 points, far from a rank-up, so another
  // day brings nobody.
  double before = user.getStatCustomersUnlocked();
  endDay(0);
  EXPECT_EQ(user.getStatCustomersUnlocked(), before);
}

TEST_F(NewGame, RankFiveBringsBonelessAndVodorAndNoFiller) {
  user.myRank = 4;
  // The limit depends on the rank, so myRank has to be set first. With the total already on the
  // limit, a day of 0 points is enough to reach rank 5.
  user.totalScore = user.getNextRankLimit();
  user.currentDay = 9;
  double before = user.getStatCustomersUnlocked();
  EXPECT_FALSE(user.hasTopping("boneless"));
  endDay(0);
  EXPECT_EQ(user.myRank, 5);
  EXPECT_TRUE(user.hasTopping("boneless"));
  EXPECT_EQ(user.customersUnlocked[static_cast<std::size_t>(customer("Vodor"))], 1);
  // Exactly one arrival, Vodor: a day that ranks up brings that rank's customers and no filler,
  // though fillers are still waiting in this slot.
  EXPECT_EQ(user.getStatCustomersUnlocked(), before + 1);
  EXPECT_TRUE(user.hasBadge(0));  // "Work up the Ranks"
}

TEST_F(NewGame, CustomerPool) {
  std::fill(user.customersUnlocked.begin(), user.customersUnlocked.end(), 0);
  std::fill(user.customerSeals.begin(), user.customerSeals.end(), 0);
  // Three customers without seals, 9, 12 and 20, against four with three seals below. The pool
  // takes the unsealed first and fills the remaining places from the sealed.
  for (int n : {9, 12, 20}) user.customersUnlocked[static_cast<std::size_t>(n)] = 1;
  for (int n : {10, 11, 30, 31}) {
    user.customersUnlocked[static_cast<std::size_t>(n)] = 1;
    user.customerSeals[static_cast<std::size_t>(n)] = 3;
  }
  user.customersUnlocked[3] = 1;  // a closer is never in the pool
  rt::Random random(7);
  // Makes the seeded generator current for the draws below, so a failing run can be repeated.
  rt::ContextScope scope(nullptr, &random);
  for (int run = 0; run < 20; ++run) {
    // Five places: 9, 12 and 20 are certain, and two of 10, 11, 30 and 31 are drawn at random.
    // Hence the loop checks size, order and the certain three, not an exact list.
    auto pool = user.getCustomerPool(5, false);
    ASSERT_EQ(pool.size(), 5u);
    EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));
    for (double n : {9.0, 12.0, 20.0}) EXPECT_NE(std::find(pool.begin(), pool.end(), n), pool.end());
  }
  EXPECT_EQ(user.getCustomerPool(3, false), (std::vector<double>{9, 12, 20}));
  // Asking for more than the seven eligible customers gives those seven once each, without padding
  // or repeats.
  EXPECT_EQ(user.getCustomerPool(20, false), (std::vector<double>{9, 10, 11, 12, 20, 30, 31}));
}

TEST_F(NewGame, LobbyScoreOfTheStarterLobby) {
  EXPECT_EQ(user.getLobbyFreshness(), 1);
  EXPECT_EQ(user.getLobbyMaxPoints(), 20);
  // Nothing stands in a new lobby but its wallpaper and flooring. They form one theme group of
  // two, and its 15 points return as the second addend in the theme test below.
  EXPECT_EQ(user.getLobbyMatchingPoints(), 15);
  EXPECT_DOUBLE_EQ(user.getLobbyPercent(), 0.91675);
  EXPECT_EQ(user.getLobbyItemsPerTheme(), (std::vector<double>{2}));
  EXPECT_EQ(user.getLobbyMatchingInTheme("g"), 2);
}

TEST_F(NewGame, LobbyThemeGroups) {
  // Crispora items: the medium table is worth 30 points, the small table and the flag 20 each.
  struct Row {
    std::vector<std::string> placed;
    // The Crispora group plus the 15 of the wallpaper and flooring. Three pieces count in full, 30
    // + 20 + 20 = 70; two count three quarters, 50 * 0.75 = 37.5, expected as 38; a lone piece
    // counts half, 30 / 2 = 15.
    double matching;
  } rows[] = {{{"furni_crisporatable_medium", "furni_crisporatable_small", "furni_flag1"}, 70 + 15},
              {{"furni_crisporatable_medium", "furni_crisporatable_small"}, 38 + 15},
              {{"furni_crisporatable_medium"}, 15 + 15}};
  for (const auto& r : rows) {
    user.lobbyPlacement.clear();
    // Placed without an inventory row, so the matching points must come from the placement list
    // alone.
    for (const auto& tag : r.placed) user.lobbyPlacement.push_back({tag, 0, 0});
    EXPECT_EQ(user.getLobbyMatchingPoints(), r.matching) << r.placed.size();
  }
}

TEST_F(NewGame, FreshnessAgesAndRecovers) {
  struct Row {
    int nights;
    // The first two nights cost nothing, then each takes 0.02: after 27 nights 1 - 25 * 0.02 =
    // 0.5, and after 52 nothing is left.
    double freshness;
  } rows[] = {{2, 1}, {3, 0.98}, {27, 0.5}, {52, 0}, {60, 0}};
  for (const auto& r : rows) {
    // Row order is tag, copies in storage, copies placed, freshness, nights standing. A new row
    // for each case keeps the ageing from adding up across cases.
    user.furniInventory = {{"plant", 0, 1, 1, 0}};
    for (int i = 0; i < r.nights; ++i) user.updateFurniFreshness();
    EXPECT_NEAR(user.getFurniItemFreshness("plant"), r.freshness, 1e-9) << r.nights;
    // The tolerance above would let a tiny negative rounding remainder through, so the floor of 0
    // is checked separately.
    EXPECT_GE(user.getFurniItemFreshness("plant"), 0);
  }
  // In storage a single night restores full freshness and clears the night count, however worn the
  // item was.
  user.furniInventory[0].placed = 0;
  user.updateFurniFreshness();
  EXPECT_EQ(user.furniInventory[0], (dinerGame::data::FurniInventoryRow{"plant", 0, 0, 1, 0}));

  // The average is weighted by placed copies: two at 1 and one at 0.5 give 2.5 / 3. The four
  // stored copies of c do not count.
  user.furniInventory = {{"a", 0, 2, 1, 0}, {"b", 0, 1, 0.5, 0}, {"c", 4, 0, 0.1, 0}};
  EXPECT_DOUBLE_EQ(user.getLobbyFreshness(), (2 * 1 + 0.5) / 3);
}

TEST_F(NewGame, PlacingAndRemoving) {
  user.totalTips = 100000;
  ASSERT_TRUE(user.purchaseFurniture("furni_flag1", true));
  ASSERT_TRUE(user.purchaseFurniture("furni_flag1", true));
  // A second copy raises the stored count of the existing row. The two other rows are the starting
  // wallpaper and flooring.
  EXPECT_EQ(user.furniInventory.back(), (dinerGame::data::FurniInventoryRow{"furni_flag1", 2, 0, 1, 0}));
  EXPECT_EQ(user.furniInventory.size(), 3u);
  EXPECT_TRUE(user.placeFurniInLobby("furni_flag1", 1, 2));
  EXPECT_TRUE(user.placeFurniInLobby("furni_flag1", 3, 2));
  // Each placement moves one copy out of storage, and both are standing by now.
  EXPECT_FALSE(user.placeFurniInLobby("furni_flag1", 5, 2));
  EXPECT_FALSE(user.placeFurniInLobby("furni_unowned", 5, 2));
  EXPECT_EQ(user.lobbyPlacement.size(), 2u);
  EXPECT_TRUE(user.getFurniAvailable("furni").empty());
  // Removal needs the exact position. Owning and having placed the item is not enough.
  EXPECT_FALSE(user.removeFurniFromLobby("furni_flag1", 9, 9));
  EXPECT_TRUE(user.removeFurniFromLobby("furni_flag1", 1, 2));
  EXPECT_EQ(user.getFurniAmount("furni_flag1", false), 1);
  EXPECT_EQ(user.getFurniAvailable("furni"), (std::vector<std::string>{"furni_flag1"}));
  // Unlike furniture, wallpaper is listed even while its only copy is in use.
  EXPECT_EQ(user.getFurniAvailable("wallpaper"), (std::vector<std::string>{"wall1"}));
}

TEST_F(NewGame, WallpaperSwap) {
  user.totalTips = 100000;
  ASSERT_TRUE(user.purchaseFurniture("wall8", true));
  EXPECT_TRUE(user.placeWallpaperInLobby("wall8", 8));
  EXPECT_EQ(user.lobbyWallpaper, 8);
  // The swap moves both counts together: wall1 goes back into storage as wall8 comes out, leaving
  // one wallpaper placed.
  EXPECT_EQ(user.furniInventory[0], (dinerGame::data::FurniInventoryRow{"wall1", 1, 0, 1, 0}));
  EXPECT_EQ(user.furniInventory[2], (dinerGame::data::FurniInventoryRow{"wall8", 0, 1, 1, 0}));
  EXPECT_EQ(user.getFurniAvailable("wallpaper"), (std::vector<std::string>{"wall8", "wall1"}));
  user.lobbyFlooring = 40;  // no owned row for the flooring in use
  EXPECT_FALSE(user.placeFlooringInLobby("floor1", 1));
  EXPECT_EQ(user.lobbyFlooring, 40);
}

TEST_F(NewGame, BuyingUpgrades) {
  user.totalTips = 9999;
  EXPECT_FALSE(user.purchaseBonus("booster1"));
  EXPECT_EQ(user.totalTips, 9999);
  // Exactly the price, which must be enough. The refused attempt above must not have taken
  // anything.
  user.totalTips = 12000;
  EXPECT_TRUE(user.purchaseBonus("booster1"));
  EXPECT_EQ(user.totalTips, 0);
  EXPECT_TRUE(user.hasBonus("booster1"));
  EXPECT_EQ(badgeTally(11), 1);
  EXPECT_EQ(badgeTally(8), 1);
  // Read from the stored record: the purchase saves by itself.
  EXPECT_EQ(g.record(1)["tips"].toNumber(), 0);
  EXPECT_EQ(g.services.metrics.back(), std::make_pair(std::string("Purchased Cook Booster 1"), std::string("Purchases")));

  user.totalTips = 1000000;
  double napkinsBefore = user.numNapkins;
  for (int i = 0; i < 3; ++i) user.purchaseBonus("napkin", true);
  user.purchaseBonus("napkinholder", true);
  // Napkins can be bought repeatedly. The stock grows with each purchase while the upgrade list
  // names them once.
  EXPECT_EQ(user.numNapkins, napkinsBefore + 25);
  EXPECT_EQ(std::count(user.bonusUpgrades.begin(), user.bonusUpgrades.end(), rt::Value("napkin")), 1);
  EXPECT_EQ(user.getAvailableBonuses().size(), 13u);
  EXPECT_FALSE(user.purchaseBonus("nosuchupgrade"));
}

TEST_F(NewGame, BuyingLobbyItemsAndClothing) {
  user.totalTips = 1000000;
  EXPECT_TRUE(user.purchaseFurniture("wall8"));
  EXPECT_TRUE(user.purchaseFurniture("poster_bbq"));
  EXPECT_EQ(badgeTally(15), 1);  // "wallfloor"
  EXPECT_EQ(badgeTally(9), 1);   // "poster"
  EXPECT_TRUE(user.hasNewFurni);

  // Clears marks the slot already carries, so the list below shows only what these purchases add.
  user.hasNewClothingTypes.clear();
  const auto* shirt = g.game.clothingData->getItemFromSKU(g.game.clothingData->getAvailableClothingTags("shirt", "male")[0]);
  const auto* shirt2 = g.game.clothingData->getItemFromSKU(g.game.clothingData->getAvailableClothingTags("shirt", "male")[1]);
  ASSERT_TRUE(shirt && shirt2);
  double tips = user.totalTips;
  EXPECT_TRUE(user.purchaseClothing(shirt->tag));
  EXPECT_TRUE(user.purchaseClothing(shirt2->tag));
  EXPECT_EQ(user.totalTips, tips - shirt->price - shirt2->price);
  // Two shirts mark their type once, whereas the badge tally below counts both.
  EXPECT_EQ(user.hasNewClothingTypes, (std::vector<std::string>{"shirt"}));
  EXPECT_TRUE(user.alreadyOwnsClothing(shirt->tag));
  EXPECT_EQ(badgeTally(14), 2);
  user.removeNewClothingFlag("shirt");
  EXPECT_FALSE(user.hasNewClothingFlag("shirt"));
  user.totalTips = 0;
  EXPECT_FALSE(user.purchaseClothing(shirt->tag));
}

TEST_F(NewGame, BonusWaitOffsetAndScoreItems) {
  EXPECT_EQ(user.getBonusWaitOffset(), 0);
  user.furniInventory.push_back({"poster_window", 0, 2, 1, 0});
  // Both lists are filled by hand and agree on two posters. Each placed window poster adds 3,
  // giving 6.
  user.lobbyPlacement = {{"poster_window", 1, 1}, {"poster_window", 3, 1}};
  EXPECT_EQ(user.getBonusWaitOffset(), 6);
  EXPECT_FALSE(user.hasBonusFurniture("build", "bbq"));
  // Has no inventory row: standing in the lobby is what grants the bonus, and only for its own
  // station.
  user.lobbyPlacement.push_back({"poster_bbq", 5, 1});
  EXPECT_TRUE(user.hasBonusFurniture("build", "bbq"));
  EXPECT_FALSE(user.hasBonusFurniture("sauce", "bbq"));
}

TEST_F(NewGame, MiniGamesAndPrizes) {
  auto played = user.minigamesPlayed;
  // A negative index is ignored: neither the play counts nor the badge tally, still 1 after the
  // next call, may move.
  user.recordMinigamePlayed(-1);
  EXPECT_EQ(user.minigamesPlayed, played);
  user.recordMinigamePlayed(2);
  EXPECT_EQ(user.minigamesPlayed[2], 1);
  EXPECT_EQ(badgeTally(39), 1);

  double tickets = user.totalTickets;
  user.earnMinigameTickets(3);
  user.earnMinigameTips(500);
  EXPECT_EQ(user.totalTickets, tickets + 3);
  // Mini-game winnings can be spent but do not enter the totals ever earned.
  EXPECT_EQ(user.totalTicketsEarned, 0);
  EXPECT_EQ(user.totalMoneyEarned, 0);
  EXPECT_EQ(g.record(1)["tips"].toNumber(), user.totalTips);

  // With index -1 the item is still handed over, but no game's prize count rises.
  user.earnMinigameFurniture("furni_flag1", -1);
  EXPECT_EQ(user.minigamePrizes, std::vector<double>(7, 0));
  EXPECT_EQ(user.getFurniAmount("furni_flag1", true), 1);
  EXPECT_TRUE(user.hasBadge(40));  // "Winner!"
  user.earnMinigameFurniture("furni_flag1", 4);
  EXPECT_EQ(user.minigamePrizes[4], 1);
  EXPECT_EQ(user.getFurniAmount("furni_flag1", true), 2);
}

TEST_F(NewGame, WaiterChoice) {
  user.clothingInventory = {"shirt_00", "b"};
  int stats = g.services.statsSubmitted;
  int writes = static_cast<rt::MemoryStore&>(*g.store).writes;
  user.setWaiter("Vovez", "davo", {"a", "b", "a"});
  // Of the outfit a, b, a only one a is added, since b is owned already and the repeat is dropped.
  EXPECT_EQ(user.clothingInventory, (std::vector<std::string>{"shirt_00", "b", "a"}));
  EXPECT_TRUE(user.didCreateWaiter);
  EXPECT_EQ(user.whichWaiter, "davo");
  EXPECT_EQ(g.services.statsSubmitted, stats + 1);
  // Choosing a waiter changes memory only, so the caller has to save afterwards.
  EXPECT_EQ(static_cast<rt::MemoryStore&>(*g.store).writes, writes);
}

// A count at the largest a double holds exactly stays there while the game
// runs, whatever adds to it: a ticket past it would no longer count, and a
// load would read the count as damage.
TEST_F(NewGame, EveryAdditionToACountStopsAtTheLargest) {
  constexpr double top = dinerGame::data::UserData::largestCount;
  const struct {
    const char* what;
    std::function<void(dinerGame::data::UserData&)> add;
    // Pointers to members let a row name the counters its action raises, so one loop can set and
    // check them.
    std::vector<double dinerGame::data::UserData::*> counts;
  } rows[] = {
      {"a badge's reward", [](auto& u) { u.earnBadge(3, "Badge", 100, 2); },
       {&dinerGame::data::UserData::totalTips, &dinerGame::data::UserData::totalTickets}},
      {"the end of a day",
       [](auto& u) {
         u.addToDailyScore(80, 80, 80, 80, 500, 2000, 3);
         u.saveScores();
       },
       {&dinerGame::data::UserData::totalScore, &dinerGame::data::UserData::totalTips,
        &dinerGame::data::UserData::totalMoneyEarned, &dinerGame::data::UserData::totalTickets,
        &dinerGame::data::UserData::totalTicketsEarned, &dinerGame::data::UserData::currentDay}},
      {"a served order's points, tip and tickets", [](auto& u) { u.addToDailyScore(80, 80, 80, 80, 500, 2000, 3); },
       {&dinerGame::data::UserData::todayScore, &dinerGame::data::UserData::todayTips,
        &dinerGame::data::UserData::todayTickets}},
      {"a prize ticket of the meter", [](auto& u) { u.earnExtraDailyTicket(2); },
       {&dinerGame::data::UserData::todayTickets}},
      {"a mini-game's tips", [](auto& u) { u.earnMinigameTips(500); }, {&dinerGame::data::UserData::totalTips}},
      {"a mini-game's tickets", [](auto& u) { u.earnMinigameTickets(2); }, {&dinerGame::data::UserData::totalTickets}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Starting one below the top, a larger addition would overshoot. The day grows by just 1 and
    // would land on the top even without a stop, so it starts there.
    for (auto count : row.counts) user.*count = count == &dinerGame::data::UserData::currentDay ? top : top - 1;
    row.add(user);
    for (auto count : row.counts) EXPECT_EQ(user.*count, top);
  }
  user.customerVisits[8] = top;
  user.recordCustomerVisit(8);
  EXPECT_EQ(user.customerVisits[8], top);
}

TEST(Cheat, LevellingOnlyInCheatMode) {
  struct Row {
    bool cheatMode;
    const char* name;
    // The score is one point past the rank's limit, for example 750 + 1 = 751 at rank 3. The
    // cheat's 100000 tips and 90 tickets do not depend on the number in the name.
    double rank, day, score, tips, tickets;
  } rows[] = {{true, "ZOLVIMEST12", 12, 12, 11551, 100000, 90},
              {true, "Pat zolvimest 3 zolvimest", 3, 3, 751, 100000, 90},
              {true, "zolvimest", 1, 1, 0, 100000, 90},
              {true, "zolvimestabc", 1, 1, 0, 100000, 90},
              {false, "ZOLVIMEST12", 1, 1, 0, 0, 0},
              // Every topping is unlocked by rank 69, so the four unlocking badges pay too.
              {true, "zolvimest1e9", 69, 69, 114151, 100000 + 16000, 90}};
  for (const auto& r : rows) {
    ProfileGame g;
    // Must come before createNewSlot, which reads the name and replays the ranks.
    g.game.isCheatMode = r.cheatMode;
    g.user().createNewSlot(1, r.name, "zovid");
    auto& u = g.user();
    EXPECT_EQ(u.myRank, r.rank) << r.name;
    EXPECT_EQ(u.currentDay, r.day) << r.name;
    EXPECT_EQ(u.totalScore, r.score) << r.name;
    EXPECT_EQ(u.totalTips, r.tips) << r.name;
    EXPECT_EQ(u.totalTickets, r.tickets) << r.name;
    EXPECT_EQ(u.myName, r.name);
    EXPECT_EQ(g.record(1)["rank"].toNumber(), r.rank);
  }
  ProfileGame g;
  g.game.isCheatMode = true;
  g.user().createNewSlot(1, "zolvimest12", "zovid");
  // Every rank but the last counts as seen; the last rank's arrivals are new.
  EXPECT_TRUE(g.user().hasTopping("boneless", true));
  EXPECT_TRUE(g.user().hasTopping("spicygarlic", true));
  EXPECT_FALSE(g.user().getAllToppingsToReveal().empty());
}

// A game played forward, saved, and loaded by a fresh run on the same store:
// the same memory store, or a new file store on the same data folder.
class WholeGame : public ::testing::TestWithParam<bool> {
 protected:
  // Two calls in memory mode share one store object. In file mode each call opens a new store, so
  // progress can pass only through the folder.
  std::shared_ptr<rt::SharedObjectStore> storeForRun() {
    if (!GetParam()) return memory;
    return std::make_shared<rt::FileStore>(folder.path());
  }
  std::shared_ptr<rt::MemoryStore> memory = std::make_shared<rt::MemoryStore>();
  testing_support::TempDir folder;
};

TEST_P(WholeGame, SurvivesARestartKeyForKey) {
  rt::Value before;
  {
    ProfileGame g(storeForRun());
    auto& u = g.user();
    u.createNewSlot(3, "Robin", "davo");
    for (int day = 1; day <= 9; ++day) {
      // A day's customers are ones the slot has unlocked.
      u.addToCustomersToday(8 + day % 6);
      u.recordCustomerVisit(8 + day % 6);
      u.addToDailyScore(90, 80, 70, 60, 700, 1500, 1);
      u.todayScore = 700;
      if (day == 4) u.earnBlueRibbon();
      if (day == 5) {
        // A seal crowns five stars, each won on an order served.
        for (int order = 0; order < 4; ++order) u.recordCustomerVisit(9);
        u.earnCustomerSeal(9, 1);
      }
      u.saveScores();
    }
    u.totalTips += 50000;
    ASSERT_TRUE(u.purchaseBonus("doorbell"));
    ASSERT_TRUE(u.purchaseFurniture("furni_flag1"));
    ASSERT_TRUE(u.placeFurniInLobby("furni_flag1", 2, 1));
    u.setTrained("ticket");
    u.lobbyTrim = 0x102030;
    u.hasVisitedLobbyEditor = true;
    u.recordMinigamePlayed(1);
    // The fields assigned directly above have not been written yet, so this save must follow them.
    u.saveData(true);
    before = u.toRecord();
    EXPECT_GT(u.myRank, 2);
    EXPECT_TRUE(u.hasBadge(28));
  }
  ProfileGame restarted(storeForRun());
  auto& u = restarted.user();
  u.loadData(3);
  rt::Value after = u.toRecord();
  before["continuedgame"] = true;  // a load marks the game as continued
  for (const auto& [key, value] : before.object()) {
    const rt::Value* loaded = after.find(key);
    ASSERT_NE(loaded, nullptr) << key;
    EXPECT_TRUE(sameValue(value, *loaded)) << key << ": " << value.toText() << " / " << loaded->toText();
  }
  // The loop finds keys that were lost or changed; equal sizes also rule out keys that appeared
  // only after the load.
  EXPECT_EQ(before.object().size(), after.object().size());
  // Tallies live in the badge object rather than in UserData, so their return is checked there.
  EXPECT_EQ(restarted.badges().badges[28].tally, 1);
  EXPECT_EQ(u.lastRankLimit, u.getLastRankLimit());
}

INSTANTIATE_TEST_SUITE_P(Stores, WholeGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FileStore" : "MemoryStore"; });

}  // namespace
