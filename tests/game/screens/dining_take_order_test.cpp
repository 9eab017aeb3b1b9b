// The dining room's order taking: the party seated at the table with their cups,
// the buddy across it, the seated customer's animations while the order is
// stated, and the backdrop shared with the dining serving screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/CounterDay.hpp"

namespace {

using dinerGame::models::Customer;
using dinerGame::screens::DiningGiveOrderScreen;
using dinerGame::screens::DiningTakeOrderScreen;

// These tests seat parties in the dining room's order screen and check the figures, cups,
// animations and backdrop that result. takeOrderFor puts a waiter in the order line and activates
// the screen, update moves the clock and the screen on together, and deactivateScreen ends the
// visit. The screen is kept between parties in a test, so figures left by one party are there when
// the next arrives. The manager's order line is shared state that a test empties before seating
// another party.
struct DiningTakeOrderTest : counter_test::CounterDay, ::testing::Test {
  customers_test::StandInRigManager* m = nullptr;
  std::unique_ptr<DiningTakeOrderScreen> screen;

  DiningTakeOrderTest() {
    unlockRegulars(8, 30);
    m = &startDay(9, {20});
  }
  // Both pointers may be null here: some tests reset the screen themselves, and only the backdrop
  // test creates the serving screen.
  void TearDown() override {
    if (screen) screen->destroy();
    if (game.diningGiveOrderScreen) game.diningGiveOrderScreen->destroy();
  }

  // The waiter carrying the order of customer `number` (and `buddy`) stands
  // first in the order line; the station opens for it.
  DiningTakeOrderScreen& takeOrderFor(double number, double buddy = -1) {
    // The third argument makes this customer a waiter, and a buddy of -1 means the party has none.
    auto waiter = std::make_shared<Customer>(&game, number, true, buddy);
    waiter->clip = customers_test::standInRig();
    waiter->order = {{"wing"}, {"buffalo"}, {"celery"}};
    // The waiter is pushed into the line directly, so its own record of the line has to be set by
    // hand to agree.
    waiter->currentLine = "orderline";
    m->orderline.push_back(waiter);
    // An existing screen is reused, which is what lets a second call show how the previous party's
    // figures are replaced.
    if (!screen) screen = std::make_unique<DiningTakeOrderScreen>(&game);
    screen->activateScreen();
    return *screen;
  }
  void update() {
    clock() += 1;
    screen->updateScreen();
  }
  // Runs the statements until `step` has been reached.
  void untilStep(double step) {
    // The cap of 400 updates makes a stalled order fail in the checks that follow instead of
    // looping forever. If the step is already reached, nothing is updated.
    for (int i = 0; i < 400 && screen->whichStep < step; ++i) update();
  }
};

TEST_F(DiningTakeOrderTest, ThePartySitsAtTheTableWithTheirCups) {
  // In one day's order: a later party without a buddy hides the one before.
  struct Case {
    double customer, buddy;
    bool smallScreen;
    int cup, buddyCup;  // 0: hidden
    bool buddyShown;
  };
  // Cups go with the person, not the seat: customer 12 has frame 1 both as buddy in the first row
  // and as the seated customer in the last, where buddy 9 has no cup. The third row hides 12 and
  // that cup because the screen is small.
  const Case cases[] = {{8, 12, false, 3, 1, true},
                        {10, -1, false, 2, 0, false},
                        {9, 12, true, 0, 0, false},
                        {12, 9, false, 1, 0, true}};
  rt::Ref<rt::MovieClip> firstFigure;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.customer);
    game.isSmallScreen = c.smallScreen;
    // Each party gets its own time, such as 800 for customer 8 and 1000 for customer 10, so a time
    // left from an earlier party cannot pass.
    clock() = 100 * c.customer;
    auto& s = takeOrderFor(c.customer, c.buddy);
    // A handle of its own keeps the waiter at hand for the check after deactivateScreen.
    auto waiter = s.currentCustomer;
    ASSERT_TRUE(waiter && waiter->isWaiter);
    EXPECT_EQ(waiter->timeOrderTaken, clock());
    EXPECT_EQ(waiter->currentLine, "orderline") << "the waiter stays in line while the party orders";

    ASSERT_TRUE(s.sittingModel);
    auto holder = s.clip->mc("customer_holder");
    EXPECT_EQ(s.sittingModel->parent(), holder.get());
    EXPECT_EQ(holder->numChildren(), 1) << "the figure of the party before is taken down";
    EXPECT_EQ(s.sittingModel->x(), 330);
    EXPECT_EQ(s.sittingModel->y(), 110);
    EXPECT_EQ(s.sittingModel->currentLabel(), "sit");
    EXPECT_FALSE(s.sittingModel->isPlaying());
    // On the first pass firstFigure is still null, so this only compares anything from the second
    // party on.
    EXPECT_NE(s.sittingModel, firstFigure);
    if (!firstFigure) firstFigure = s.sittingModel;

    auto cup = s.clip->mc("coffee");
    EXPECT_EQ(cup->visible(), c.cup > 0);
    // The frame matters only while the cup is shown; a hidden cup may stay on whichever frame it
    // had.
    if (c.cup) {
      EXPECT_EQ(cup->currentFrame(), c.cup);
    }
    auto buddyCup = s.clip->mc("coffeebuddy");
    EXPECT_EQ(buddyCup->visible(), c.buddyCup > 0);
    if (c.buddyCup) {
      EXPECT_EQ(buddyCup->currentFrame(), c.buddyCup);
    }
    // A missing buddy figure and a hidden one both count as not shown, since an earlier party's
    // figure may still exist.
    EXPECT_EQ(s.buddyModel && s.buddyModel->visible(), c.buddyShown);
    if (c.buddyShown) {
      EXPECT_EQ(s.buddyModel->parent(), s.clip->child("customer2_holder").get());
      // The negative scale mirrors the buddy, turning it towards the customer across the table.
      EXPECT_EQ(s.buddyModel->scaleX(), -1);
      EXPECT_EQ(s.buddyModel->x(), 139);
      EXPECT_EQ(s.buddyModel->y(), 140);
      EXPECT_EQ(s.buddyModel->currentLabel(), "sitbuddy");
    } else if (s.buddyModel) {
      EXPECT_FALSE(s.buddyModel->isPlaying());
    }
    s.deactivateScreen();
    EXPECT_EQ(waiter->currentLine, "leaveline");
    // takeOrderFor appends to the line, so a waiter still in it would stand ahead of the next one.
    m->orderline.clear();
  }
  EXPECT_FALSE(trace.has("Error removing parts of customer"));
}

TEST_F(DiningTakeOrderTest, TheSeatedCustomerOrdersOnTheFirstStatementAndSitsAfterTheLast) {
  auto& s = takeOrderFor(12);
  auto figure = s.sittingModel;
  EXPECT_EQ(s.worker->clip->currentLabel(), "startplaceorder");
  // The step starts below 0, so this runs updates until the first statement begins.
  untilStep(0);
  EXPECT_EQ(figure->currentLabel(), "takeorder");
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480));
  rt::renderStageTo(host.stage(), picture.get());
  rt::writePngFile(picture.get(), "dining_take_order.png");
  // This label serves as a marker: had the figure stayed on "takeorder", a later statement setting
  // that label again would go unnoticed.
  figure->gotoAndStop("looksundae");
  untilStep(2);
  EXPECT_EQ(figure->currentLabel(), "looksundae") << "later statements leave the figure as it is";
  EXPECT_TRUE(s.clip->child("bubble")->visible());
  // The order has three entries, stated in steps 0 to 2, so step 3 is the first one after the last
  // statement.
  untilStep(3);
  EXPECT_EQ(figure->currentLabel(), "sit");
  EXPECT_TRUE(figure->isPlaying());
  for (int i = 0; i < 40 && s.isPlacingOrder; ++i) update();
  // Comparing the whole list also proves that the transition was asked for once and no other came
  // with it.
  EXPECT_EQ(hud->transitions, std::vector<std::string>{"order"});
  s.deactivateScreen();
  EXPECT_FALSE(figure->isPlaying());
  EXPECT_EQ(s.clip->parent(), nullptr);
  EXPECT_EQ(figure->parent(), s.clip->child("customer_holder").get()) << "kept until the next party replaces it";
}

// The waiter stands whole in the picture, between the buddy and the seated customer it faces.
TEST_F(DiningTakeOrderTest, TheWaiterStandsBetweenTheBuddyAndTheSeatedCustomer) {
  auto& s = takeOrderFor(12, 14);
  // Bounds are taken in stage coordinates because the figures sit in different holders and the
  // buddy is mirrored; their own x values could not be compared.
  const auto box = [&](const rt::DisplayObject& figure) { return figure.getBounds(&host.stage()); };
  const auto centre = [&](const rt::DisplayObject& figure) { return box(figure).x + box(figure).width / 2; };
  const rt::Rectangle waiter = box(*s.worker->clip);
  EXPECT_GE(waiter.x, 0);
  EXPECT_GE(waiter.y, 0);
  EXPECT_LE(waiter.x + waiter.width, 640);
  EXPECT_LE(waiter.y + waiter.height, 480);
  EXPECT_LT(centre(*s.buddyModel), centre(*s.worker->clip));
  EXPECT_LT(centre(*s.worker->clip), centre(*s.sittingModel));
}

TEST_F(DiningTakeOrderTest, AFigureWithoutHairIsTakenApartWithoutError) {
  auto& s = takeOrderFor(12, 14);
  for (auto* model : {&s.sittingModel, &s.buddyModel})
    for (const char* hair : {"hair", "back_hair"}) {
      // Removing index 0 moves the remaining children down, so the loop runs until the holder is
      // empty.
      auto holder = (*model)->mc(hair);
      while (holder->numChildren() > 0) holder->removeChildAt(0);
    }
  auto old = s.sittingModel;
  s.deactivateScreen();
  m->orderline.clear();
  // Deactivating leaves the old figure in its holder; seating the next party is what takes it
  // apart, so the checks on it come after this call.
  takeOrderFor(13, 14);
  EXPECT_EQ(old->parent(), nullptr);
  EXPECT_EQ(old->mc("body")->numChildren(), 0);
  EXPECT_FALSE(trace.has("Error removing parts of customer"));
  s.deactivateScreen();
  // The figures are checked between destroy and reset because s refers to the screen that reset
  // deletes. The reset also keeps TearDown from destroying it a second time.
  s.destroy();
  EXPECT_FALSE(s.sittingModel);
  EXPECT_FALSE(s.buddyModel);
  screen.reset();
}

TEST_F(DiningTakeOrderTest, TheBackdropSharesTheServingScreensPictureAndTheTableTakesTheLobbysColours) {
  user().lobbyTop = 0x336699;
  user().lobbyTrim = 0x804020;
  // Without the serving screen's picture the scene has no backdrop.
  screen = std::make_unique<DiningTakeOrderScreen>(&game);
  // The lobby colours are set before this call, and the scene must cope with a null serving
  // screen: the backdrop bitmap is still made, but holds no data.
  screen->initStationUpgrades();
  EXPECT_TRUE(trace.has("Error re-using BitmapData for Dining Room: "));
  ASSERT_TRUE(screen->backdropBitmap);
  EXPECT_EQ(screen->backdropBitmap->bitmapData(), nullptr);

  game.diningGiveOrderScreen = rt::makeOwned<DiningGiveOrderScreen>(&game);
  game.diningGiveOrderScreen->initStationUpgrades();
  // Running the set-up again picks up the picture, which exists only once the serving screen has
  // done its own set-up.
  screen->initStationUpgrades();
  auto shared = game.diningGiveOrderScreen->backdropBitmap->bitmapData();
  auto picture = screen->backdropBitmap;
  ASSERT_TRUE(shared);
  EXPECT_EQ(picture->bitmapData(), shared);
  EXPECT_EQ(picture->parent(), screen->clip->child("backdrop_holder").get());
  // This centres the picture on the 640 wide stage whatever its width: one 700 wide would start at
  // 320 - 350 = -30.
  EXPECT_EQ(picture->x(), 320 - shared->width() / 2.0);
  EXPECT_EQ(picture->y(), -40);
  // Each colour byte becomes a multiplier from 0 to 1, so 0x336699 gives 0.2, 0.4 and 0.6.
  const rt::ColorTransform top(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1);
  const rt::ColorTransform trim(0x80 / 255.0, 0x40 / 255.0, 0x20 / 255.0, 1);
  for (const char* t : {"table1", "table2", "table3"}) EXPECT_EQ(screen->clip->child(t)->colorTransform(), top) << t;
  for (const char* t : {"trim1", "trim2", "trim3", "trim4"})
    EXPECT_EQ(screen->clip->child(t)->colorTransform(), trim) << t;

  // Either screen letting go leaves the other's picture whole.
  screen->destroy();
  // The shared handle and the serving screen still hold the picture after this, so the checks
  // below can tell whether destroying this screen disposed it.
  screen.reset();
  EXPECT_FALSE(shared->disposed());
  EXPECT_EQ(game.diningGiveOrderScreen->backdropBitmap->bitmapData(), shared);
}

}  // namespace
