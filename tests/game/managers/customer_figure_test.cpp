/*
 * Follows single customer figures through the lobby: dressed on a rig, walking in to the order
 * line, giving an order, walking off through the leave line and coming back in to a waiting line.
 * The tests spawn figures through the manager, move them with the figure's own moveTo calls and
 * advance the animation with walk. The lines live in the manager while each figure keeps its own
 * position, target and line name, so many tests check both sides. Later tests change the window
 * width, or put the player at another station on a small screen, and check where the figures then
 * start and stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "support/CustomerDay.hpp"

namespace {

using namespace customers_test;
using dinerGame::models::Customer;

// Day 2 with a fixed lineup of six, closer 2 at the end, so the tests know who spawns next. m
// points at the manager that startDay returns.
struct FigureTest : CustomerDay, ::testing::Test {
  StandInRigManager* m = nullptr;
  void SetUp() override {
    unlockRegulars(8, 30);
    m = &startDay(2, {10, 11, 12, 13, 14, 2});
  }
};

TEST_F(FigureTest, ACustomerIsDressedOnTheCounterRigAndUndressedSilently) {
  auto critic = Customer::create(&game, 1);  // Viva has no back hair
  ASSERT_EQ(critic->clip->symbolName(), "customerMC");
  // Creating the figure is enough to put it into the order line, as the last check of this block
  // shows, so no spawn call is needed here.
  EXPECT_EQ(critic->customerName, game.customerData->getCustomerName(1));
  EXPECT_TRUE(critic->isCloser);
  const auto part = [&](const char* holder) { return critic->clip->mc(holder); };
  EXPECT_EQ(part("body")->getChildAt(0)->name(), "clip");
  EXPECT_EQ(part("body")->getChildAt(0)->symbolName(), "customer_Viva_body");
  EXPECT_EQ(part("back_hair")->numChildren(), 0);
  EXPECT_EQ(part("handextra")->numChildren(), 0) << "January brings no hand extras";
  EXPECT_EQ(part("head")->getChildAt(0).as<rt::MovieClip>()->currentFrame(), 1) << "the everyday outfit";
  EXPECT_FALSE(critic->wearingFoamFinger || critic->wearingGlove || critic->hasHandExtra);
  EXPECT_EQ(m->orderline, CustomerManager::Line{critic});

  // destroy sets the figure's clip to null, so the rig is held separately to see that its holders
  // were emptied and that it left its parent. The line is cleared first because destroy is called
  // directly here and not through the manager.
  auto rig = critic->clip;
  m->orderline.clear();
  critic->destroy();
  EXPECT_EQ(critic->clip, nullptr);
  EXPECT_EQ(rig->mc("body")->numChildren(), 0);
  EXPECT_EQ(rig->mc("hair")->numChildren(), 0);
  EXPECT_EQ(rig->parent(), nullptr);
  EXPECT_FALSE(trace.has("Error"));
}

TEST_F(FigureTest, AWalkingCustomerStepsOnTheRigsBeatAndStandsOnArrival) {
  // This has to come before the spawn, which makes the figure. The checks below read frame numbers
  // and shoe poses from its rig.
  m->standIn = false;
  m->spawnCustomer();
  auto f = m->orderline.front();
  const auto pose = [&](const char* holder) {
    return f->clip->mc(holder)->getChildAt(0).as<rt::MovieClip>()->currentFrame();
  };
  ASSERT_EQ(f->clip->currentFrame(), 10) << "the walk's first keyframe";
  // The pose is stored before each step, so entry 0 belongs to frame 10 and entry 12 to frame 22.
  // Thirty steps cover frames 10 to 39 and bring the clip back to 10.
  std::vector<std::pair<int, int>> feet;  // front and back shoe, one entry per frame from 10
  for (int i = 0; i < 30; ++i) {
    feet.emplace_back(pose("front_shoe"), pose("back_shoe"));
    walk(1);
  }
  const std::pair<std::size_t, std::pair<int, int>> beats[] = {{0, {1, 1}},  {5, {1, 2}},  {10, {1, 3}},
                                                               {12, {1, 2}}, {13, {1, 1}}, {20, {2, 1}},
                                                               {25, {3, 1}}, {27, {2, 1}}, {28, {1, 1}}};
  for (const auto& [i, expected] : beats) EXPECT_EQ(feet[i], expected) << "frame " << 10 + i;
  EXPECT_EQ(f->clip->currentFrame(), 10) << "the walk loops";

  // The figure started at x 600, so it has 495 pixels to go, which takes 124 steps with the last
  // one cut short. Thirty were used above, and the 6 left over show that it stays at 105.
  walk(100);  // 94 more steps of 4 pixels reach the counter
  EXPECT_EQ(f->clip->x(), 105);
  EXPECT_EQ(f->clip->currentLabel(), "stand");
  EXPECT_EQ(pose("mouth"), 1);

  auto servingHolderHeld = rt::make<rt::MovieClip>();
  rt::MovieClip& servingHolder = *servingHolderHeld;  // at the serving counter it looks at the plate, then holds still
  f->moveToReceiveOrder(servingHolder);
  EXPECT_EQ(f->clip->parent(), &servingHolder);
  EXPECT_EQ(f->clip->scaleX(), 1);
  EXPECT_EQ(f->clip->currentFrame(), 395);
  walk(13);
  EXPECT_EQ(pose("mouth"), 3);
  // 53 frames counted from 395 would end at 448, so finding the clip at 434 shows that it stopped
  // there and did not just run out of frames.
  walk(40);
  EXPECT_EQ(f->clip->currentFrame(), 434);
  EXPECT_FALSE(f->clip->isPlaying());
}

TEST_F(FigureTest, AFigureNeverPassesItsTarget) {
  m->spawnCustomer();
  auto f = m->orderline.front();
  // Two pixels short of the target, a full step of 4 would land on 103. The step must be clamped
  // to 105, and the arrival must also drop the frame listener.
  f->clip->setX(107);
  walk(1);
  EXPECT_EQ(f->clip->x(), 105);
  EXPECT_FALSE(f->isWalking);
  EXPECT_EQ(f->clip->currentLabel(), "stand");
  EXPECT_FALSE(f->clip->hasEventListener(rt::Event::ENTER_FRAME));
}

TEST_F(FigureTest, FiguresQueueBehindOneAnotherFromTheRightEdge) {
  for (int i = 0; i < 4; ++i) m->spawnCustomer();
  EXPECT_EQ(m->orderline[0]->clip->x(), 600) << "the day's first customer starts inside the lobby";
  EXPECT_EQ(m->orderline[3]->clip->x(), counter().offScreenX + 50);
  // Places in the order line are 85 pixels apart counted from 105, so the fourth figure heads for
  // 360. Its target is set at the spawn, long before it gets there.
  EXPECT_EQ(m->orderline[3]->targetX, 105 + 3 * 85);
  EXPECT_EQ(m->orderline[3]->clip->currentLabel(), "walk");
  const auto holder = counter().clip->mc("orderline_holder");
  EXPECT_EQ(holder->getChildAt(0), m->orderline[3]->clip) << "the newest stands behind the others";
  EXPECT_EQ(user().todayCustomers, 4);
}

TEST_F(FigureTest, TheFrontShowsTheBubbleOnArrivalAndTheNextOnMovingUp) {
  auto bubble = counter().clip->child("takeorder_bubble");
  m->spawnCustomer();
  m->spawnCustomer();
  EXPECT_FALSE(bubble->visible());
  // 200 frames are enough for both figures to reach their places, so the second one is standing
  // when the first leaves.
  walk(200);
  EXPECT_TRUE(bubble->visible());
  // Hidden by hand so that finding it visible again further down can be put down to the second
  // figure moving up.
  counter().hideTakeOrderBubble();

  auto first = m->orderline[0];
  auto second = m->orderline[1];
  auto takeOrderHolderHeld = rt::make<rt::MovieClip>();
  rt::MovieClip& takeOrderHolder = *takeOrderHolderHeld;
  first->moveToTakeOrder(takeOrderHolder);
  first->moveToLeaveLine();
  EXPECT_EQ(second->clip->x(), 105) << "a standing figure jumps up at once";
  EXPECT_TRUE(bubble->visible());
  EXPECT_EQ(first->clip->scaleX(), -0.6) << "mirrored on the leave walk";
  // The target lies a full figure width beyond the edge, so the whole figure is out of sight
  // before the walk ends.
  EXPECT_EQ(first->targetX, counter().offScreenX + first->clip->width());
}

TEST_F(FigureTest, AFigureStillWalkingInKeepsWalkingToItsNewPlace) {
  m->spawnCustomer();
  walk(200);
  m->spawnCustomer();
  // No frame has run since this spawn, so the figure is still at its starting point past the edge.
  // When the line moves up its target changes from 190 to 105 and its position must stay put,
  // unlike a standing figure, which jumps.
  auto second = m->orderline[1];
  auto takeOrderHolderHeld = rt::make<rt::MovieClip>();
  rt::MovieClip& takeOrderHolder = *takeOrderHolderHeld;
  m->orderline[0]->moveToTakeOrder(takeOrderHolder);
  m->orderline[0]->moveToLeaveLine();
  EXPECT_EQ(second->targetX, 105);
  EXPECT_EQ(second->clip->x(), counter().offScreenX + 50);
  EXPECT_TRUE(second->isWalking);
}

TEST_F(FigureTest, TakingAnOrderStampsTheTimeAndWhoAlreadyWaits) {
  for (int i = 0; i < 3; ++i) m->spawnCustomer();
  // moveToLeaveLine takes a figure out of the order line, so orderline[0] is somebody else after
  // each call. The first ends in the waiting line, the second stays in the leave line, and the
  // third is left to order.
  auto first = m->orderline[0];
  first->moveToLeaveLine();
  first->moveToWaitLine();
  m->orderline[0]->moveToLeaveLine();
  clock() = 321;
  auto holderHeld = rt::make<rt::MovieClip>();
  rt::MovieClip& holder = *holderHeld;
  auto third = m->orderline[0];
  third->moveToTakeOrder(holder);
  EXPECT_EQ(third->timeOrderTaken, 321);
  EXPECT_EQ(third->customersAlreadyWaiting, 2);  // one waiting, one walking off
  EXPECT_EQ(third->clip->scaleX(), 1.14);
  EXPECT_EQ(third->clip->x(), 280);

  // This figure is put into the dining line by hand, which raises the count from 2 to 3. It is
  // taken out again at the end of the test.
  m->dining_wait_line.push_back(std::make_shared<Customer>(&game, 20, true));
  third->moveToDiningTakeOrder();
  EXPECT_EQ(third->customersAlreadyWaiting, 3) << "a dining order counts the dining room too";
  m->dining_wait_line.clear();
}

TEST_F(FigureTest, PatienceAllowanceNeedsOneMeat) {
  Customer c(&game, 10);
  // Celery and ranch alone give no allowance. With a wing in the order the result is 1800.
  c.order = {{"celery"}, {"ranch"}};
  EXPECT_EQ(c.getOkayWaitingTime(), 0);
  c.order = {{"wing"}, {"bbq"}, {"celery"}};
  EXPECT_EQ(c.getOkayWaitingTime(), 1800);
}

TEST_F(FigureTest, OneWaiterInTheLobbyTheNextWaitsUnseenUntilItLeaves) {
  // Without a waiter, a dining entry in the lineup would come in as an ordinary customer and this
  // test would have nobody to hold back.
  user().didCreateWaiter = true;
  // Set by hand after the day was set up: the second and third arrivals are dining orders, back to
  // back, so that the third meets a lobby whose waiter is taken.
  m->diningLineup = {false, true, true, false, false, false};
  m->spawnCustomer();
  m->spawnCustomer();
  m->spawnCustomer();
  ASSERT_EQ(m->orderline.size(), 2u);
  auto waiter = m->orderline[1];
  ASSERT_EQ(m->dining_order_line.size(), 1u);
  auto held = m->dining_order_line[0];
  EXPECT_TRUE(waiter->isWaiter);
  EXPECT_NE(waiter->waiterObj, nullptr);
  EXPECT_TRUE(counter().waiterIsAttached);
  EXPECT_EQ(held->clip, nullptr);
  EXPECT_EQ(held->currentLine, "dining_order_line");
  held->playAnimation("walk");  // nothing to play on

  auto holderHeld = rt::make<rt::MovieClip>();
  rt::MovieClip& holder = *holderHeld;
  m->orderline[0]->moveToTakeOrder(holder);
  m->orderline[0]->moveToLeaveLine();
  waiter->moveToDiningTakeOrder();
  waiter->moveToLeaveLine();
  EXPECT_TRUE(m->dining_order_line.size() == 1u) << "still held while the waiter walks off";
  // The handover happens when the waiter ends its walk off: its order joins dining_wait_line, it
  // gives up waiterObj, and the held order gets a figure and joins the order line.
  walk(200);
  EXPECT_EQ(waiter->currentLine, "dining_wait_line");
  EXPECT_EQ(waiter->waiterObj, nullptr);
  EXPECT_EQ(m->dining_wait_line, CustomerManager::Line{waiter});
  EXPECT_TRUE(m->dining_order_line.empty());
  EXPECT_EQ(held->currentLine, "orderline") << "released to walk in with the same waiter figure";
  EXPECT_NE(held->waiterObj, nullptr);
  EXPECT_TRUE(counter().waiterIsAttached);
  EXPECT_TRUE(trace.has("There was someone waiting in the dining room!  Bring them in with the waiter now!"));

  waiter->destroy();  // its waiter figure went on with the next order: nothing to report
  EXPECT_EQ(waiter->clip, nullptr);
  EXPECT_TRUE(counter().waiterIsAttached);
  EXPECT_FALSE(trace.has("Error"));
}

// A window that changes shape moves the lobby's right edge (the figures' lines
// are anchored to the left one). Figures out of sight past the edge keep their
// distance from it; a figure walking off goes out by the edge it now has.
struct Edges {
  double left, right;
};
constexpr Edges k4by3{0, 640};
constexpr Edges k16by9{-107, 747};  // a 1280 x 720 window

// Adds a window resize to the day. Both edges are written before placeEdgeElements runs, since the
// lobby's width depends on the two together: 747 - (-107) = 854 for the wide window.
struct EdgeTest : FigureTest {
  void resizeTo(Edges e) {
    game.OFFSCREEN_LEFT = e.left;
    game.OFFSCREEN_RIGHT = e.right;
    game.placeEdgeElements();
  }
  // Where the figure is drawn in its line's holder.
  static rt::Rectangle drawn(const Customer& f) { return f.clip->getBounds(f.clip->parent()); }
};

TEST_F(EdgeTest, AFigureWalkingOffLeavesByTheEdgeTheWindowNowHas) {
  // Widening and narrowing are both tried, because a figure already walking off could otherwise
  // stop in sight in the one case or walk on too far in the other.
  for (const auto& [from, to] : {std::pair{k4by3, k16by9}, std::pair{k16by9, k4by3}}) {
    resizeTo(from);
    m->spawnCustomer();
    auto f = m->orderline.back();
    auto holderHeld = rt::make<rt::MovieClip>();
    f->moveToTakeOrder(*holderHeld);
    f->moveToLeaveLine();
    walk(10);
    resizeTo(to);
    // Positions in the line's holder count from the left edge, so the right edge lies at the
    // window's width, 640 or 854.
    const double edge = to.right - to.left;
    const std::string what = std::to_string(static_cast<int>(from.right - from.left)) + " to " +
                             std::to_string(static_cast<int>(edge)) + " wide: ";
    // The last place the figure is seen on its walk off, a step before it leaves the lobby.
    rt::Rectangle last = drawn(*f);
    // The limit of 400 frames turns a figure that never leaves into a failed assertion below and
    // not an endless loop. last is taken before each step, so it keeps the position from which the
    // final step was made.
    for (int frame = 0; frame < 400 && f->currentLine == "leaveline"; ++frame) {
      last = drawn(*f);
      walk(1);
    }
    ASSERT_EQ(f->currentLine, "waitline");
    // The two checks fence in the vanishing point: at most one step short of the edge, and less
    // than the figure's own width past it.
    EXPECT_GE(last.x, edge - f->walkSpeed) << what << "the figure vanishes in sight, at x " << last.x;
    EXPECT_LT(last.x, edge + last.width) << what << "the figure walks on out of sight, to x " << last.x;
    EXPECT_EQ(f->clip->x(), edge) << what << "and comes back in from the edge";
    // The figure must be out of the line and destroyed before the next round, which spawns another
    // one in the same lobby.
    m->waitline.clear();
    f->destroy();
  }
}

TEST_F(EdgeTest, FiguresComingInFromPastTheEdgeFollowItAndThoseInSightWalkOn) {
  resizeTo(k4by3);
  m->spawnCustomer();  // the day's first, who starts inside the lobby
  auto waiting = m->orderline.front();
  walk(200);
  auto holderHeld = rt::make<rt::MovieClip>();
  waiting->moveToTakeOrder(*holderHeld);
  waiting->moveToLeaveLine();
  for (int frame = 0; frame < 400 && waiting->currentLine == "leaveline"; ++frame) walk(1);
  ASSERT_EQ(waiting->currentLine, "waitline");
  ASSERT_EQ(waiting->clip->x(), 640) << "back in at the edge";
  m->spawnCustomer();
  auto ordering = m->orderline.back();
  ASSERT_EQ(ordering->clip->x(), 640 + 50);

  resizeTo(k16by9);
  EXPECT_EQ(waiting->clip->x(), 854) << "coming back in at the edge the window now has";
  EXPECT_EQ(ordering->clip->x(), 854 + 50) << "still as far past the edge as it was";

  // At 4 pixels a frame, 50 frames cover 200. The ordering figure goes from 904 to 704, which is
  // inside the wide window but past the narrow one's edge at 640, so the next resize would move it
  // if it still counted as out of sight.
  walk(50);
  const double waitingX = waiting->clip->x(), orderingX = ordering->clip->x();
  ASSERT_LT(orderingX, 854);
  resizeTo(k4by3);
  EXPECT_EQ(waiting->clip->x(), waitingX) << "a figure that came into sight walks on from where it is";
  EXPECT_EQ(ordering->clip->x(), orderingX) << "a figure that came into sight walks on from where it is";
  walk(300);
  EXPECT_EQ(waiting->clip->x(), 141) << "the lines stand where they stood";
  EXPECT_EQ(ordering->clip->x(), 105);
}

// A HUD whose player stands at the grill.
class AwayHud : public dinerGame::screens::GameHUD {
 public:
  explicit AwayHud(dinerGame::core::GameModule* game) : GameHUD(game, dinerGame::core::StandIn{}) {
    currentStation = "grill";
  }
};

TEST_F(FigureTest, SmallScreensSkipTheWalksThePlayerCannotSee) {
  // The small screen and the player's station must both be in place before the spawn, because the
  // starting positions checked below are settled there.
  game.isSmallScreen = true;
  game.hud = rt::adoptOwned<dinerGame::screens::GameHUD>(std::make_unique<AwayHud>(&game));
  m->spawnCustomer();
  m->spawnCustomer();
  auto first = m->orderline[0];
  auto second = m->orderline[1];
  EXPECT_EQ(first->clip->x(), 105 + 80);
  // The second place is at 105 + 85 = 190, and the figure starts 5 pixels from it. The first
  // starts 80 from its own place, so both have just a short way left to walk.
  EXPECT_EQ(second->clip->x(), 190 + 5);
  EXPECT_TRUE(counter().clip->child("takeorder_bubble")->visible()) << "shown before the figure arrives";

  auto holderHeld = rt::make<rt::MovieClip>();
  rt::MovieClip& holder = *holderHeld;
  first->moveToTakeOrder(holder);
  first->moveToLeaveLine();
  EXPECT_EQ(first->currentLine, "waitline") << "straight into the waiting line";
  EXPECT_EQ(first->clip->x(), 141 + 5);
  second->moveToTakeOrder(holder);
  second->moveToLeaveLine();
  // The second waiting place is at 141 + 85 = 226. The first figure came in 5 pixels from its
  // place while somebody still stood in the order line; with that line empty the distance is 60.
  EXPECT_EQ(second->clip->x(), 226 + 60) << "further right once the order line is empty";
  EXPECT_TRUE(m->leaveline.empty());
  EXPECT_EQ(m->waitline, (CustomerManager::Line{first, second}));
}

}  // namespace
