// The take-order station: the customer states the order in timed bubbles while
// the ticket on the hanger is written, then walks off to wait.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/text/TextField.hpp"
#include "support/CounterDay.hpp"

namespace {

using dinerGame::screens::TakeOrderScreen;

// Fixture for one counter day with the station open on it. The clock moves only in update(), so an
// update count in a test is also the time the station sees. The screen is built on first use and
// kept for later visits in the same test, so the looping tests deactivate it before opening it
// again.
struct TakeOrderTest : counter_test::CounterDay, ::testing::Test {
  customers_test::StandInRigManager* m = nullptr;
  std::unique_ptr<TakeOrderScreen> screen;

  void SetUp() override { unlockRegulars(8, 30); }
  void TearDown() override {
    // Some tests end early or build the screen themselves, so it may still be null here.
    if (screen) screen->destroy();
  }

  // Opens the station with `customer` first in the order line.
  TakeOrderScreen& takeOrderFrom(double customer, dinerGame::data::OrderItems order = {}) {
    // Customer 20 waits behind the one under test. The manager pointer is set anew on each call,
    // because each call starts a new day.
    m = &startDay(9, {customer, 20});
    m->spawnCustomer();
    // The order has to be swapped before activateScreen(), which works out the steps to state from
    // it. An empty argument keeps the order the customer came with.
    if (!order.empty()) m->orderline.front()->order = std::move(order);
    if (!screen) screen = std::make_unique<TakeOrderScreen>(&game);
    screen->activateScreen();
    return *screen;
  }
  // The bubble's inner clip has one label per item, so the label it rests on is the item being
  // stated. The result is dereferenced, so the clip must be on a labelled frame.
  std::string said() const { return *screen->clip->mc("bubble")->mc("clip")->currentLabel(); }
  // One frame of the day cycle for this station, the clock running.
  void update() {
    // The clock goes first, so the first update after opening already sees one tick elapsed.
    clock() += 1;
    screen->updateScreen();
  }
};

// Five entries of one item each give steps 0 to 4, and whichStep reaching 5 means that everything
// has been stated.
const dinerGame::data::OrderItems kFiveItems = {{"wing"}, {"buffalo"}, {"tofu"}, {"bbq"}, {"celery"}};

TEST_F(TakeOrderTest, StatementsFollowTheSealsSpacingThenTheStationCloses) {
  // Expected update numbers for one seal. Without a seal the spacing is 30: statements at 15, 45,
  // 75, 105 and 135, the bubble hidden at 165. Seal 3 shortens the spacing to 10: 15 to 55, hidden
  // at 65. The first statement at 15 and the 15 updates between hiding and transition don't depend
  // on the seal.
  struct Case {
    double seal;
    std::vector<int> statements;
    int hidden, transition;
  };
  const Case cases[] = {{0, {15, 45, 75, 105, 135}, 165, 180}, {3, {15, 25, 35, 45, 55}, 65, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seal);
    user().customerSeals[12] = c.seal;
    auto& s = takeOrderFrom(12, kFiveItems);
    // Both cases share this list, so it is emptied to leave only the current visit's transitions.
    hud->transitions.clear();
    std::vector<int> statements;
    int hidden = 0, transition = 0;
    for (int update = 1; update <= 200; ++update) {
      const double before = s.whichStep;
      // The loop counter hides the member function of the same name, hence the explicit this.
      this->update();
      // A change of step marks a statement. The last change, to 5, is left out because it closes
      // the bubble and states nothing.
      if (s.whichStep != before && s.whichStep < 5) statements.push_back(update);
      // Zero stands for "not seen yet", so this and the next check keep the first update only.
      if (s.whichStep == 5 && !hidden) hidden = update;
      if (!hud->transitions.empty() && !transition) transition = update;
    }
    EXPECT_EQ(statements, c.statements);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_FALSE(s.clip->child("bubble")->visible());
    EXPECT_EQ(transition, c.transition);
    EXPECT_EQ(hud->transitions, std::vector<std::string>{"order"});
    EXPECT_EQ(said(), "celery") << "the bubble only ever shows a stated item";
    s.deactivateScreen();
  }
}

TEST_F(TakeOrderTest, EachStatementRevealsItsPartOfTheTicket) {
  auto& s = takeOrderFrom(12);
  auto ticket = s.currentTicket;
  ASSERT_EQ(tickets().hangerTicket, ticket);
  // The test indexes the second panel below, so a shorter ticket must stop it here.
  ASSERT_GE(ticket->panelParts.size(), 2u);
  const auto& order = s.currentCustomer->order;
  // The first statement falls on update 15, so exactly one part of the ticket is written.
  for (int i = 0; i < 15; ++i) update();
  EXPECT_EQ(said(), order[0][0]);
  EXPECT_TRUE(ticket->panelParts[0]->visible());
  EXPECT_FALSE(ticket->panelParts[1]->visible());
  EXPECT_TRUE(s.clip->child("bubble")->visible());
  EXPECT_EQ(s.clip->mc("bubble")->mc("bg")->currentFrame(), 1) << "each statement pops the bubble again";
  EXPECT_EQ(s.clip->tf("customername_txt")->text(), s.currentCustomer->customerName);
}

TEST_F(TakeOrderTest, LongerEntriesAreStatedItemByItemSkippingBlanks) {
  auto& s = takeOrderFrom(12, {{"wing", "", "buffalo"}, {"ranch"}});
  // A step is {entry} for an entry of one item and {entry, item} for a longer one. The blank at
  // index 1 gets no step, so the first entry gives {0, 0} and {0, 2}, with the original item index
  // kept.
  const std::vector<std::vector<std::size_t>> steps = {{0, 0}, {0, 2}, {1}};
  EXPECT_EQ(s.stepArray, steps);
  std::vector<std::string> heard;
  // The limit of 200 ends the loop even if the order never finishes.
  for (int i = 0; i < 200 && s.isPlacingOrder; ++i) {
    const double before = s.whichStep;
    update();
    // Three steps here, so step 3 is the close and is not heard.
    if (s.whichStep != before && s.whichStep < 3) heard.push_back(said());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"wing", "buffalo", "ranch"}));
  EXPECT_TRUE(trace.has("Multi Bubble.: buffalo"));
}

TEST_F(TakeOrderTest, TheNamePlateShowsStarsAndSeal) {
  struct Case {
    double stars, seal;
  };
  // With 3 stars, stars 1 to 3 stand on frame 2 and stars 4 and 5 on frame 1. The second case
  // lights all five and adds a seal, whose number is also its frame.
  for (const auto& c : {Case{3, 0}, Case{5, 2}}) {
    user().customerStars[12] = c.stars;
    user().customerSeals[12] = c.seal;
    auto& s = takeOrderFrom(12);
    auto panel = s.clip->mc("stars");
    for (int j = 1; j <= 5; ++j)
      EXPECT_EQ(panel->mc("star" + std::to_string(j))->currentFrame(), j <= c.stars ? 2 : 1) << j;
    EXPECT_EQ(panel->child("currentseal")->visible(), c.seal != 0);
    if (c.seal != 0) {
      EXPECT_EQ(panel->mc("currentseal")->currentFrame(), c.seal);
    }
    EXPECT_EQ(panel->mc("award")->currentFrame(), 1);
    // Seal 2 halves the spacing from 30 to 15.
    EXPECT_EQ(s.timingSpacing, c.seal == 0 ? 30 : 15);
    s.deactivateScreen();
  }
}

TEST_F(TakeOrderTest, CounterHintsShowOncePerSlot) {
  // hintsAfter lists every hint shown so far, not just this visit's, since the list is never
  // cleared between visits.
  struct Visit {
    double customer;
    bool waiter;
    std::vector<std::string> hintsAfter;
  };
  const Visit visits[] = {
      {1, false, {"critic"}},
      {1, false, {"critic"}},  // the critic again, though a closer too: nothing
      {2, false, {"critic", "closer"}},
      {3, false, {"critic", "closer"}},
      {12, true, {"critic", "closer", "server"}},
      {12, true, {"critic", "closer", "server"}},
  };
  for (const auto& v : visits) {
    m = &startDay(9, {v.customer, 20});
    m->spawnCustomer();
    // The flag has to be set between spawning and activation, which is when the hint is chosen, so
    // takeOrderFrom() can't be used here.
    m->orderline.front()->isWaiter = v.waiter;
    if (!screen) screen = std::make_unique<TakeOrderScreen>(&game);
    screen->activateScreen();
    EXPECT_EQ(hud->hints, v.hintsAfter) << v.customer;
    screen->currentCustomer->isWaiter = false;
    screen->deactivateScreen();
  }
  // Shown hints are recorded in the user data, which is what keeps them from coming back.
  for (const char* hint : {"critic", "closer", "server"}) EXPECT_TRUE(user().hasTrained(hint)) << hint;
}

TEST_F(TakeOrderTest, LeavingMidOrderSendsTheCustomerOffAndKeepsTheTicketAsWritten) {
  auto& s = takeOrderFrom(12, kFiveItems);
  // Both are held here because deactivating clears the screen's own references.
  auto customer = s.currentCustomer;
  auto ticket = s.currentTicket;
  // Statements come at 15 and 45 and the third is due at 75, so 50 is safely between two.
  for (int i = 0; i < 50; ++i) update();  // two statements
  s.deactivateScreen();
  EXPECT_EQ(s.clip->parent(), nullptr);
  EXPECT_EQ(customer->currentLine, "leaveline");
  EXPECT_FALSE(ticket->isDrawingOrder);
  EXPECT_TRUE(ticket->bitmap);
  EXPECT_EQ(s.currentCustomer, nullptr);
  EXPECT_EQ(s.currentTicket, nullptr);
  EXPECT_EQ(s.timeActivated, -1);
  EXPECT_FALSE(s.isActive);
}

TEST_F(TakeOrderTest, AnOrderLeftEmptyAfterItsRefetchIsPlacedAnyway) {
  // Every topping locked: the order of the day of a customer who asks for no
  // dips (so none is put in for them) has nothing in it.
  user().toppingsUnlocked.assign(user().toppingsUnlocked.size(), 0);
  auto& s = takeOrderFrom(27);
  ASSERT_TRUE(s.currentCustomer->order.empty());
  EXPECT_TRUE(s.stepArray.empty());
  // Nothing needs stating, so only the 15 updates of lead-in and the 15 before the transition
  // remain: update 30.
  for (int i = 0; i < 29; ++i) update();
  EXPECT_TRUE(hud->transitions.empty());
  update();
  EXPECT_EQ(hud->transitions, std::vector<std::string>{"order"});
  EXPECT_FALSE(s.isPlacingOrder);
  EXPECT_TRUE(s.currentTicket->panelParts.empty());
}

TEST_F(TakeOrderTest, AStalledOrderIsRestartedOnceThenReported) {
  auto& s = takeOrderFrom(12, kFiveItems);
  // Imitates an order that stopped partway: no longer being placed, yet not at its last step.
  auto stall = [&] {
    s.isPlacingOrder = false;
    s.whichStep = 0;
  };
  stall();
  // The restart comes on update 150 after activation, so 149 must leave it alone.
  for (int i = 0; i < 149; ++i) update();
  EXPECT_FALSE(s.triedToRestart);
  update();
  EXPECT_TRUE(s.triedToRestart);
  EXPECT_TRUE(s.isPlacingOrder);
  // Step -1 is the state before the first statement, so the whole order is stated again.
  EXPECT_EQ(s.whichStep, -1);
  // The start time moves to now, which gives the second stall a full 150 updates of its own.
  EXPECT_EQ(s.timeActivated, clock());

  stall();
  for (int i = 0; i < 150; ++i) update();
  EXPECT_FALSE(s.isPlacingOrder) << "restarted only once";
  EXPECT_TRUE(trace.has("STUCK: 1, 12, 5"));
}

TEST_F(TakeOrderTest, TheDaysBackdropAndCounterTopTakeTheLobbysColours) {
  user().lobbyTop = 0x336699;
  user().lobbyTrim = 0x804020;
  screen = std::make_unique<TakeOrderScreen>(&game);
  screen->initStationUpgrades();
  auto first = screen->backdropBitmap;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parent(), screen->clip->child("backdrop_holder").get());
  // The offset is 320 - 471 = -151, which centres a width of 942 on x = 320.
  EXPECT_EQ(first->x(), 320 - 942 / 2);
  EXPECT_EQ(first->y(), -40);
  EXPECT_EQ(screen->countertopMC->parent(), screen->clip->child("countertop").get());
  // Each colour byte becomes a multiplier: 0x33 is 51, and 51 / 255 = 0.2; the others give 0.4 and
  // 0.6.
  EXPECT_EQ(screen->countertopMC->colorTransform(), rt::ColorTransform(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1));
  // The glow is the top colour with each channel halved and rounded down: 51 to 25 (0x19), 102 to
  // 51 (0x33), 153 to 76 (0x4C).
  EXPECT_EQ(screen->getTextGlowColor(), 0x19334Cu);
  // The trim is tinted in the picture: the trim band's pixels carry the trim colour.
  const std::uint32_t trim = first->bitmapData()->getPixel(400, 300);
  EXPECT_EQ(trim, 0x804020u);
  screen->initStationUpgrades();
  EXPECT_EQ(first->parent(), nullptr) << "the old picture is released";
  EXPECT_TRUE(first->bitmapData() == nullptr);
}

// The order-taking and serving counters show the same lobby: one picture of it
// (2 MB) serves both, and stays whole for the one when the other lets it go.
TEST_F(TakeOrderTest, TheServingCounterSharesTheDaysBackdropPicture) {
  screen = std::make_unique<TakeOrderScreen>(&game);
  screen->initStationUpgrades();
  auto serving = rt::makeOwned<dinerGame::screens::GiveOrderScreen>(&game);
  serving->initStationUpgrades();
  ASSERT_TRUE(screen->backdropBitmap && serving->backdropBitmap);
  auto picture = serving->backdropBitmap->bitmapData();
  // The same object is expected, not merely an equal picture.
  EXPECT_EQ(screen->backdropBitmap->bitmapData(), picture);

  screen->initStationUpgrades();  // the next day: the old bitmap goes, the picture stays while shown
  ASSERT_FALSE(picture->disposed()) << "the serving counter still shows it";
  EXPECT_EQ(serving->backdropBitmap->bitmapData(), picture);
  EXPECT_EQ(screen->backdropBitmap->bitmapData(), picture);

  user().lobbyTrim = 0x804020;  // a new trim colour is a new picture
  screen->initStationUpgrades();
  EXPECT_NE(screen->backdropBitmap->bitmapData(), picture);
  // TearDown() only destroys the fixture's own screen, so this one is destroyed by hand.
  serving->destroy();
}

}  // namespace
