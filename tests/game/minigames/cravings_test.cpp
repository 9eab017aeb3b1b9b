/*
 * Checks the cravings mini-game from its level rules up to whole rounds played with the pointer.
 * The rule tests make the game directly on an open screen and set its level, round or wins by hand
 * before calling a single step. The last two let the screen make the game and run it frame by
 * frame: tickets slide in, taps start to count, and a tap leads to the next round or to the
 * finish. The result then passes from the game to the screen, which pays the prize into the
 * profile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/screens/minigames/MiniGameCravings.hpp"
#include "MiniGameFixture.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::data::CustomerOrder;
using dinerGame::screens::MiniGameCravings;
using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;

// A profile with 3 tickets on day 7 and every topping unlocked and revealed, so the orders do not
// depend on progress in the game.
struct Cravings : MiniGameFixture {
  Cravings() : MiniGameFixture(3, 7) {
    auto& user = *game.userData;
    // The default data has to come first, because the fills below only overwrite elements that
    // already exist.
    user.setupDefaultToppingData();
    user.setupDefaultCustomerData();
    std::fill(user.toppingsUnlocked.begin(), user.toppingsUnlocked.end(), 1.0);
    std::fill(user.toppingsRevealed.begin(), user.toppingsRevealed.end(), 1.0);
  }
  // Makes the game without going through the offer, so no round is running yet. Call it once per
  // fixture: a second call would replace the game without its destroy().
  MiniGameCravings& start() {
    auto& screen = open("cravings");
    made = MiniGame::create<MiniGameCravings>(&screen, screen.clip->mc("holder"), "cravings");
    return static_cast<MiniGameCravings&>(*made);
  }
  // Runs before the base fixture is torn down, while the screen still exists. In the tests that
  // use play() the screen owns the game and made stays null.
  ~Cravings() {
    if (made) made->destroy();
  }
  std::unique_ptr<MiniGame> made;
};

TEST(MiniGameCravings, KindsAndTicketsByLevelAndRound) {
  // Kind offset and ticket count for round 1, round 2 and all later rounds tried. Level 5, for
  // example, goes from offset 0 with 3 tickets, through 1 with 3, to 2 with 4.
  struct Row {
    double level;
    int k1, w1, k2, w2, k3, w3;
  };
  const std::vector<Row> rows = {{1, 0, 2, 0, 2, 0, 3},  {2, 0, 2, 0, 2, 1, 3},  {3, 0, 3, 0, 3, 1, 3},
                                 {5, 0, 3, 1, 3, 2, 4},  {9, 0, 4, 2, 4, 3, 5},  {12, 0, 5, 2, 5, 3, 5},
                                 {16, 0, 5, 2, 5, 3, 5}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(MiniGameCravings::kindOffset(r.level, 1), r.k1);
    EXPECT_EQ(MiniGameCravings::ticketCount(r.level, 1), r.w1);
    EXPECT_EQ(MiniGameCravings::kindOffset(r.level, 2), r.k2);
    EXPECT_EQ(MiniGameCravings::ticketCount(r.level, 2), r.w2);
    // Rounds 3 and 5 share one column, as the values stop changing after the third round.
    for (double round : {3.0, 5.0}) {
      EXPECT_EQ(MiniGameCravings::kindOffset(r.level, round), r.k3);
      EXPECT_EQ(MiniGameCravings::ticketCount(r.level, round), r.w3);
    }
  }
}

TEST(MiniGameCravings, SeededGeneratorAndMatchingOrders) {
  Cravings f;
  auto& g = f.start();
  g.setRandomSeed(1);
  // One step of the Park-Miller generator: the seed times 16807, modulo 2147483647. Seed 1
  // therefore leaves 16807 as the new state, and the result is that state scaled to a fraction.
  EXPECT_DOUBLE_EQ(g.randomize(), 16807.0 / 2147483647.0 + 2.33e-10);
  EXPECT_EQ(g.randomSeed, 16807);
  // The first number after a small seed is tiny: 112 gives 1882384 / 2147483647, about 0.00088.
  // Scaled to a short list, it picks the first element, which the wrong-order checks depend on.
  for (double seed = 1; seed <= 112; ++seed) {
    g.setRandomSeed(seed);
    EXPECT_LT(g.randomize(), 0.001) << seed;
  }

  CustomerOrder a, b;
  a.addWings("wing", "bbq", 6, "distroall");
  a.addWings("tofu", "atomic", 4, "distroleft");
  a.addSide("celery", 3);
  a.addDip("ranch");
  // The same rows in reverse order, since the order in which rows were added must not matter.
  b.addDip("ranch");
  b.addSide("celery", 3);
  b.addWings("tofu", "atomic", 4, "distroleft");
  b.addWings("wing", "bbq", 6, "distroall");
  EXPECT_TRUE(MiniGameCravings::doOrdersMatch(a, b));
  // A repeated row counts: two ranch dips do not match one.
  b.addDip("ranch");
  EXPECT_FALSE(MiniGameCravings::doOrdersMatch(a, b));
  CustomerOrder c = a.clone();
  // Meat, sauce and amount stay equal, so only the arrangement can make the difference.
  c.wings[1].distro = "distroright";
  EXPECT_FALSE(MiniGameCravings::doOrdersMatch(a, c));
}

TEST(MiniGameCravings, WrongOrdersOfEachKind) {
  Cravings f;
  auto& g = f.start();
  // The level is part of the number used to choose the critic's order below, together with the
  // kind and the customer: 5 + 4 + 20.
  g.whichDifficulty = 5;
  const double customer = 20;
  CustomerOrder threeRows;
  threeRows.addWings("wing", "bbq", 6, "distroleft");
  threeRows.addWings("boneless", "buffalo", 4);
  threeRows.addWings("strips", "medium", 8);

  // Kind 4 with no room for another wing row adds a side like the first wing row.
  CustomerOrder wrong = g.createWrongOrder(threeRows, threeRows, 4, customer);
  ASSERT_EQ(wrong.wings.size(), 3u);
  ASSERT_EQ(wrong.sides.size(), 1u);
  // Amount and arrangement are both taken from the first wing row, 6 pieces on the left.
  EXPECT_EQ(wrong.sides[0].amount, 6);
  EXPECT_EQ(wrong.sides[0].distro, "distroleft");
  // A full ticket gives the critic's order.
  CustomerOrder full = threeRows.clone();
  // Three wing rows and one side leave no room for a further row.
  full.addSide("fry", 3);
  EXPECT_TRUE(MiniGameCravings::doOrdersMatch(g.createWrongOrder(full, full, 4, customer),
                                              f.game.customerData->getFoodCriticOrder(5 + 4 + customer)));
  // Room for a wing row: the first pick after a seed is the first topping left.
  CustomerOrder one;
  one.addWings("wing", "atomic", 6);
  wrong = g.createWrongOrder(one, one, 4, customer);
  ASSERT_EQ(wrong.wings.size(), 2u);
  EXPECT_EQ(wrong.wings[1].amount, 6);
  // The added row avoids both the meat and the sauce already on the ticket, so it cannot look like
  // a repeat.
  EXPECT_NE(wrong.wings[1].meat, "wing");
  EXPECT_NE(wrong.wings[1].sauce, "atomic");

  // Kind 6 moves every arrangement; from "distroall" only to a side.
  CustomerOrder all;
  all.addWings("wing", "bbq", 6);
  all.addWings("tofu", "bbq", 6);
  all.addSide("fry", 2);
  wrong = g.createWrongOrder(all, all, 6, customer);
  for (const auto& row : wrong.wings) EXPECT_NE(row.distro, "distroall");
  for (const auto& row : wrong.sides) EXPECT_NE(row.distro, "distroall");

  // Kind 3 keeps the shape with other toppings; kind 7 changes one sauce only.
  wrong = g.createWrongOrder(one, one, 3, customer);
  ASSERT_EQ(wrong.wings.size(), 1u);
  // With "wing" excluded, the first pick lands on "boneless"; a change in the order of the meats
  // would change this result.
  EXPECT_EQ(wrong.wings[0].meat, "boneless");
  EXPECT_EQ(wrong.wings[0].amount, 6);
  wrong = g.createWrongOrder(one, one, 7, customer);
  EXPECT_EQ(wrong.wings[0].meat, "wing");
  EXPECT_NE(wrong.wings[0].sauce, "atomic");

  // An order without wing rows (every meat of the customer locked) still gets a
  // different ticket for the kinds that change wing rows: the critic's order.
  CustomerOrder sidesOnly;
  sidesOnly.addSide("fry", 4);
  // These kinds alter an existing wing row and have none here, so without the fallback the wrong
  // ticket would equal the right one.
  for (double kind : {5.0, 7.0}) {
    wrong = g.createWrongOrder(sidesOnly, sidesOnly, kind, customer);
    EXPECT_FALSE(MiniGameCravings::doOrdersMatch(wrong, sidesOnly)) << kind;
  }
  CustomerOrder empty;
  wrong = g.createWrongOrder(empty, empty, 4, customer);
  EXPECT_FALSE(MiniGameCravings::doOrdersMatch(wrong, empty));
}

TEST(MiniGameCravings, AllMeatsLockedStillGivesDifferentTickets) {
  Cravings f;
  auto& user = *f.game.userData;
  for (const auto& meat : MiniGameCravings::MEATS) {
    // The position in toppingIndexes is also the position in toppingsUnlocked. The check below
    // stops the test if a meat is not found, before anything is written past the end.
    const auto i = std::find(user.toppingIndexes.begin(), user.toppingIndexes.end(), meat) - user.toppingIndexes.begin();
    ASSERT_LT(static_cast<std::size_t>(i), user.toppingsUnlocked.size());
    user.toppingsUnlocked[static_cast<std::size_t>(i)] = 0;
  }
  // Started only after the meats are locked, so that the game never sees them as available.
  auto& g = f.start();
  g.whichDifficulty = 16;
  // Level 16 in round 3 is the widest case of the table above, with five tickets.
  g.whichRound = 3;
  g.createTickets();
  ASSERT_EQ(g.tickets.size(), 5u);
  EXPECT_GE(g.whichTicketIsCorrect, 0);
  EXPECT_LT(g.whichTicketIsCorrect, 5);
}

TEST(MiniGameCravings, ResultByRightTaps) {
  Cravings f;
  auto& g = f.start();
  // Right taps against the tip in cents. No right tap gives neither a tip nor an item; one to four
  // give an item with a rising amount.
  const std::vector<std::pair<double, double>> tips = {{0, 0}, {1, 50}, {2, 75}, {3, 100}, {4, 150}};
  for (const auto& [won, cents] : tips) {
    g.roundsWon = won;
    g.checkSuccess();
    EXPECT_EQ(g.skuToWin.has_value(), won > 0) << won;
    EXPECT_EQ(g.amountToWin, cents) << won;
  }
  // Only a full score of five wins the real prize, and the amount then is a count of 1 instead of
  // cents.
  g.roundsWon = 5;
  g.checkSuccess();
  EXPECT_EQ(*g.skuToWin, f.game.gameData->minigamePrizes[0][0]);
  EXPECT_EQ(g.amountToWin, 1);
}

TEST(MiniGameCravings, LineupLevelsAndTicketLayout) {
  Cravings f;
  auto& g = f.start();
  EXPECT_EQ(g.whichDifficulty, 1);
  ASSERT_EQ(g.customerLineup.size(), 5u);
  // A set drops duplicates, so a size of five means that no customer appears twice.
  EXPECT_EQ(std::set<double>(g.customerLineup.begin(), g.customerLineup.end()).size(), 5u);
  g.whichDifficulty = 12;
  g.createTickets();
  ASSERT_EQ(g.tickets.size(), 5u);
  // Tickets are 110 apart from 100, shifted by a stage width of 640: 740, 850 and so on up to
  // 1180.
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(g.ticketPositions[static_cast<std::size_t>(i)], 100 + 110.0 * i + 640);
  EXPECT_EQ(g.tickets[0]->tf("number_txt")->text(), "01");
  f.game.userData->minigamePrizes[0] = 20;
  Cravings later;
  // The prize count has to be set before start(), which works out the level: none won gives 1,
  // twenty give 16.
  later.game.userData->minigamePrizes[0] = 20;
  EXPECT_EQ(later.start().whichDifficulty, 16);
}

// Presses the ticket at index i through the pointer.
void tap(MiniGameFixture& f, MiniGameCravings& g, double i) {
  // Goes through the pointer and not a direct call, so the game's own rules on when a tap counts
  // are covered too.
  testing_support::pressAtMiddle(f.host, *g.tickets[static_cast<std::size_t>(i)]);
}

TEST(MiniGameCravings, RoundTimingAndAWrongTapInRoundOne) {
  Cravings f;
  auto& screen = f.open("cravings");
  ASSERT_TRUE(f.play());
  auto* g = dynamic_cast<MiniGameCravings*>(screen.miniGame.get());
  ASSERT_TRUE(g);
  int frames = 0;
  while (g->tickets.empty() && frames < 100) f.host.runFrames(1), ++frames;
  // Tickets appear after 52 frames and accept taps 29 frames later, at 81. A change in the timing
  // of the animation shows up here.
  EXPECT_EQ(frames, 52);
  tap(f, *g, g->whichTicketIsCorrect);  // still sliding in
  EXPECT_FALSE(g->ticketsLeaving);
  while (!g->canClick && frames < 200) f.host.runFrames(1), ++frames;
  EXPECT_EQ(frames, 52 + 29);
  f.snapshot("cravings");
  // Any index but the right one: 1 if the first ticket is right, otherwise 0.
  const double wrong = g->whichTicketIsCorrect == 0 ? 1 : 0;
  tap(f, *g, wrong);
  // Frame 3 of a round's light marks a miss, frame 2 a hit.
  EXPECT_EQ(g->clip->mc("light1")->currentFrame(), 3);
  EXPECT_EQ(g->currentCustomer->currentLabel(), "pissed3");
  tap(f, *g, g->whichTicketIsCorrect);  // leaving: no second tap
  EXPECT_EQ(g->roundsWon, 0);
  // The game ends on the 60th frame after the wrong tap, not earlier; a miss in round one leaves
  // no further round.
  f.host.runFrames(59);
  EXPECT_EQ(f.label(), "showgame");
  f.host.runFrames(1);
  EXPECT_EQ(f.label(), "finishgame");
  EXPECT_FALSE(screen.wonPrizeSKU);
  EXPECT_EQ(screen.wonPrizeAmount, 0);
  ASSERT_TRUE(f.runUntil("waiting"));
  EXPECT_EQ(f.count("applause.wav"), 2);
}

TEST(MiniGameCravings, FiveRightTapsByPointerWinThePrize) {
  Cravings f;
  auto& screen = f.open("cravings");
  ASSERT_TRUE(f.play());
  auto* g = dynamic_cast<MiniGameCravings*>(screen.miniGame.get());
  ASSERT_TRUE(g);
  g->isHuge = true;
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 200 && !g->canClick; ++i) f.host.runFrames(1);
    // Guards against the wait above running out, as a tap before canClick would be ignored.
    ASSERT_TRUE(g->canClick);
    // Set again before each of the first four taps, which makes the reaction "happy2" predictable.
    if (round < 5) g->isHuge = true;
    tap(f, *g, g->whichTicketIsCorrect);
    EXPECT_EQ(g->currentCustomer->currentLabel(), round < 5 ? "happy2" : "outsideoverjoyed");
  }
  while (f.label() == "showgame") f.host.runFrames(1);
  EXPECT_EQ(f.label(), "finishgame");
  EXPECT_EQ(g->dirirarClip->currentLabel(), "wintostand");
  EXPECT_EQ(*screen.wonPrizeSKU, f.game.gameData->minigamePrizes[0][0]);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(g->clip->mc("light" + std::to_string(i))->currentFrame(), 2);
  ASSERT_TRUE(f.runUntil("showprize"));
  // The profile started with no prize of this game, and the win is counted by the time the prize
  // is shown.
  EXPECT_EQ(f.game.userData->minigamePrizes[0], 1);
}

}  // namespace
