// A plate built at the build station is served at the counter: the real plate
// finds its waiting customer by its ticket, is graded and leaves the station
// set out anew with its ticket gone.
#include <gtest/gtest.h>

#include <memory>

#include "BuildFixture.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "support/CustomerDay.hpp"
#include "support/PointerInput.hpp"

namespace {

// Drives one plate through two screens by hand: the fixture's build station makes it, the test
// hangs a ticket for customer 12 on it and delivers it, then the counter screen is activated in
// its place. The customer, the ticket and the plate are shared between the managers, the screens
// and the test, so most checks ask whether the very same object arrived. The station's state is
// read again only after the counter is deactivated.
struct ServeBuiltPlate : ::testing::Test, screens_test::BuildFixture {};

TEST_F(ServeBuiltPlate, TheFinishedPlateReachesItsCustomerAndTheStationStartsAgain) {
  using namespace dinerGame;
  for (auto* list : {&user.customerSeals, &user.customerStars, &user.customerVisits}) list->resize(90, 0);
  game.orderScreen = rt::makeOwned<screens::OrderScreen>(&game);
  // The reference is taken before the move, which empties m; it goes on naming the same object
  // once the game owns it, and gives the test direct access to the lineup and the waitline.
  auto m = std::make_unique<customers_test::StandInRigManager>(&game);
  auto& manager = *m;
  game.customerManager = rt::adoptOwned<managers::CustomerManager>(std::move(m));
  manager.customerLineup = {12, 14, 9};
  manager.totalCustomers = 1;
  game.sauceScreen = rt::makeOwned<screens::SauceScreen>(&game);
  game.grillScreen = rt::makeOwned<screens::GrillScreen>(&game);
  game.giveOrderScreen = rt::makeOwned<screens::GiveOrderScreen>(&game);
  game.diningGiveOrderScreen = rt::makeOwned<screens::DiningGiveOrderScreen>(&game);

  // The number 12 has to agree in the customer, its dressing, its order and the later ticket, and
  // currentLine has to name the list the customer is pushed into.
  auto customer = std::make_shared<models::Customer>(&game, 12);
  customer->clip = testing_support::gameArt().library.newMovieClip("customerMC");
  data::CustomerDressing::dress(*customer->clip, game.customerData->getCustomerClipName(12));
  customer->order = game.customerData->getCustomerOrder(12);
  customer->currentLine = "waitline";
  manager.waitline.push_back(customer);

  show();
  // A side on the plate, then the plate is done.
  const rt::Rectangle bin = build().clip->child("bin_celery")->getBounds(nullptr);
  fx.host.pointerDown(bin.x + bin.width / 2, bin.y + bin.height / 2);
  dropAt(cx, cy + 100);
  frames(10);
  testing_support::pressAtMiddle(fx.host, *build().clip->child("done_btn"));
  frames(8);
  // A plain pointer that owns nothing, taken while the station still holds the plate, so that the
  // counter's holder can be checked for this same plate.
  models::FoodPlate* served = build().currentPlate.get();
  auto ticket = std::make_shared<models::Ticket>(&game, 12, 1);
  game.ticketManager->tickets.push_back(ticket);
  plate().attachTicket(ticket);
  plate().startDeliveringOrder();
  frames(11);
  ASSERT_EQ(hud->transitions, std::vector<std::string>{"giveOrder"});

  // The test changes screens itself, leaving the station before the counter is activated; the
  // hud's list is only read for the transitions asked for.
  build().deactivateScreen();
  auto& counter = *game.giveOrderScreen;
  counter.activateScreen();
  ASSERT_EQ(counter.currentCustomer, customer);
  EXPECT_TRUE(counter.clip->mc("plate_holder")->contains(served->clip));
  EXPECT_TRUE(counter.clip->mc("customer_holder")->contains(customer->clip));
  EXPECT_EQ(user.getCustomerTotalOrders(12), 1);
  // The cap of 400 frames makes a presentation that never ends fail the next check instead of
  // hanging the test.
  for (int f = 0; f < 400 && counter.isPresentingOrder; ++f) counter.updateScreen();
  EXPECT_FALSE(counter.isPresentingOrder);
  EXPECT_EQ(hud->transitions.size(), 2u);

  // The ticket, the waitline and the new plate are checked after this call; the ASSERT on
  // currentPlate guards the two lines that dereference it.
  counter.deactivateScreen();
  ASSERT_TRUE(build().currentPlate);
  EXPECT_FALSE(build().currentPlate->attachedTicket);
  EXPECT_TRUE(build().currentPlate->foodItems.empty());
  EXPECT_TRUE(game.ticketManager->tickets.empty());
  EXPECT_TRUE(manager.waitline.empty());

  game.giveOrderScreen->destroy();
  game.diningGiveOrderScreen->destroy();
  game.grillScreen->destroy();
  game.customerManager->destroy();
  game.orderScreen->destroy();
}

}  // namespace
