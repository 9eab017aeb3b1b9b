/*
 * Takes a customer from arrival through the order line, the counter and the leave line to the wait
 * line, moving a figure one step per frame. create makes the object and sends it on its way; a
 * walk then sets a start, a targetX and a direction, enters the customer in the manager's matching
 * line and leaves walkCustomer to carry the figure there. currentLine decides what an arrival
 * leads to. A waiter ordering for a diner uses the same order and leave walks, with a worker lent
 * by the order screen, but ends in the dining wait line.
 */
#include "dinerGame/models/Customer.hpp"

#include <algorithm>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::models {

using managers::CustomerManager;
using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// Holders whose part is taken out when a customer goes, in this order.
constexpr const char* kPartHolders[] = {"body",          "head",          "eyes",        "mouth",    "neck",
                                        "front_shoe",    "back_shoe",     "fronthand",   "backhand", "front_upperarm",
                                        "back_upperarm", "front_forearm", "back_forearm"};

}  // namespace

// Customers must be made here: the walks call shared_from_this, which needs an owning shared
// pointer and so cannot run in the constructor. A waiter arriving while another is in line queues
// without a figure.
std::shared_ptr<Customer> Customer::create(core::GameModule* gameObj, double customerType, bool isWaiter,
                                           double diningBuddy) {
  auto customer = std::make_shared<Customer>(gameObj, customerType, isWaiter, diningBuddy);
  if (!isWaiter) {
    customer->setupCustomer();
    customer->startCustomerEntering();
  } else if (gameObj->customerManager->isWaiterInLine()) {
    customer->moveToDiningQueue();
  } else {
    customer->startCustomerEntering();
  }
  return customer;
}

Customer::Customer(core::GameModule* gameObj, double customerType, bool isWaiter, double diningBuddy)
    : gameObj(gameObj),
      customerType(customerType),
      isWaiter(isWaiter),
      diningBuddy(diningBuddy),
      random(rt::mathRandom) {
  isCloser = gameObj->customerData->isCloser(customerType);
  isHuge = gameObj->customerData->isHuge(customerType);
  defineVars();
  // For a diner who has to queue for the waiter, this is the moment of queueing, not of entering
  // the order line.
  timeEntered = now();
}

Customer::~Customer() { walkListener.clear(); }

double Customer::now() const { return gameObj->controls ? gameObj->controls->gameplayTimer : 0; }

void Customer::defineVars() {
  customerName = gameObj->customerData->getCustomerName(customerType);
  order = gameObj->customerData->getCustomerOrder(customerType);
}

// ------------------------------------------------------------ the figure

void Customer::setupCustomer() {
  data::UserData& user = *gameObj->userData;
  clip = ClipUtility::getNewMovieClip("customerMC");
  const std::string clipName = gameObj->customerData->getCustomerClipName(customerType);

  data::CustomerDressing::Calendar calendar;
  calendar.month = user.getMonth();
  calendar.newYear = user.isNewYear();
  // The teams are only asked for in the months of the ball games.
  if (calendar.month == 8 || calendar.month == 9) {
    calendar.homeTeam = user.getHomeTeam();
    calendar.awayTeam = user.getAwayTeam();
  }
  const auto props = data::CustomerDressing::chooseHeldProps(calendar, random);
  wearingFoamFinger = props.wearingFoamFinger;
  wearingGlove = props.wearingGlove;

  data::CustomerDressing::Options options;
  options.frontHandSymbol = props.frontHand;
  data::CustomerDressing::dress(*clip, clipName, options);
  if (!props.handExtra.empty()) {
    extraIsBasket = props.extraIsBasket;
    clip->mc("handextra")->addChild(ClipUtility::getNewMovieClip(props.handExtra));
    clip->prop("frontHandClosed") = true;
    hasHandExtra = true;
  }
  data::CustomerDressing::setOutfitFrame(
      *clip, data::CustomerDressing::outfitFrame(gameObj->customerData->getCustomerHolidayOutfitMonth(customerType),
                                                 calendar.month));
}

void Customer::setupWorker() {
  clip = rt::make<rt::MovieClip>();
  // The waiter is attached to this empty clip, so the placing and walking code can move clip alike
  // for both kinds of customer.
  waiterObj = gameObj->orderScreen->getWaiterForCustomer(clip);
}

void Customer::playAnimation(const std::string& label) {
  if (!isWaiter) {
    if (clip) clip->gotoAndPlay(label);
  } else if (waiterObj) {
    waiterObj->playAnimation(label);
  }
}

// The longest meat target counts, not the sum: targets of 300 and 450 give 450, and an order
// without meat gives 0.
double Customer::getOkayWaitingTime() const {
  double longest = 0;
  for (const auto& item : order) {
    if (item.empty() || !data::FoodData::isMeat(item[0])) continue;
    longest = std::max(longest, data::FoodData::getTargetCookTime(item[0]));
  }
  return longest;
}

void Customer::destroy() {
  try {
    removeWalkListener();
  } catch (const std::exception&) {
    Tracer::error("Error stopping walking on customer.");
  }
  if (isWaiter) {
    if (waiterObj) {
      if (waiterObj->holder.get() == clip.get() && gameObj->orderScreen) gameObj->orderScreen->waiterIsAttached = false;
      waiterObj->detachClip();
      waiterObj = nullptr;
    }
  } else if (clip) {
    clip->stop();
    try {
      for (const char* holder : kPartHolders) clip->mc(holder)->removeChildAt(0);
    } catch (const std::exception&) {
      Tracer::error("Error removing parts of customer");
    }
    // Each holder has its own try, unlike the parts above, where the first failure ends the loop;
    // so an empty one does not keep the next from being cleared.
    for (const char* holder : {"handextra", "hair", "back_hair"}) {
      try {
        clip->mc(holder)->removeChildAt(0);
      } catch (const std::exception&) {
        // an empty holder is normal here
      }
    }
  }
  rt::detach(clip);
  clip = nullptr;
}

// ----------------------------------------------------- walks and places

void Customer::attachWalkListener() {
  // A figure going straight from the leave walk into the wait line still has its listener; a
  // second one would move it two steps a frame.
  if (!clip->hasEventListener(rt::Event::ENTER_FRAME))
    walkListener.listen(*clip, rt::Event::ENTER_FRAME, this, &Customer::walkCustomer);
}

void Customer::removeWalkListener() { walkListener.clear(); }

bool Customer::isFrontOfOrderLine() const {
  const auto& line = gameObj->customerManager->orderline;
  return !line.empty() && line.front().get() == this;
}

void Customer::showBubbleIfFront() {
  if (isFrontOfOrderLine()) gameObj->orderScreen->showTakeOrderBubble(isCloser);
}

void Customer::walkCustomer(rt::Event&) {
  if (gameObj->isGamePaused()) return;
  const auto self = shared_from_this();  // a move below may take the figure off its line
  const double step = walkSpeed * walkDir;
  // Tests one step ahead so the figure does not pass its place: with a target of 100, a speed of 5
  // and x at 104, the next step would be 99, so it is set to 100 and stops.
  if (walkDir == -1 && clip->x() + step <= targetX) {
    arrive();
    isWalking = false;
    if (currentLine == "orderline") showBubbleIfFront();
    removeWalkListener();
  } else if (walkDir == 1 && clip->x() + step >= targetX) {
    arrive();
    // The end of the leave walk begins the next stage, whose own code sets isWalking and sees to
    // the listener, so neither is touched here.
    if (currentLine == "leaveline") {
      if (isWaiter)
        moveToDiningWaiting();
      else
        moveToWaitLine();
    } else {
      isWalking = false;
      removeWalkListener();
    }
  } else {
    isWalking = true;
    clip->setX(clip->x() + step);
  }
}

void Customer::placeIn(const char* lineHolder, double scaleX, double scaleY) {
  // Behind the figures already in that line.
  gameObj->orderScreen->lineHolder(lineHolder)->addChildAt(clip, 0);
  clip->setScaleX(scaleX);
  clip->setScaleY(scaleY);
}

// direction is -1 for left and 1 for right; walkCustomer multiplies the speed by it and picks its
// arrival test from it.
void Customer::beginWalk(double direction, int logoFrame) {
  walkDir = direction;
  isWalking = true;
  playAnimation("walk");
  // A shirt logo shows on the back only: the leave walk turns the figure round.
  try {
    clip->path<rt::MovieClip>("body.clip.logo")->gotoAndStop(logoFrame);
  } catch (const std::exception&) {
    // only some shirts carry a logo
  }
}

void Customer::arrive() {
  clip->setX(targetX);
  playAnimation(isWaiter ? "standpad" : "stand");
}

void Customer::startCustomerEntering() {
  if (isWaiter) setupWorker();
  CustomerManager& manager = *gameObj->customerManager;
  screens::OrderScreen& screen = *gameObj->orderScreen;
  const auto place = static_cast<double>(manager.orderline.size());
  placeIn("orderline_holder", screen.orderLineScale, screen.orderLineScale);
  // place was read before this customer joined: with two already in line the target is two
  // spacings from the front spot.
  targetX = screen.orderLineTargetX + place * screen.customerSpacing;
  clip->setY(screen.orderLineTargetY);
  clip->setX(screen.offScreenX + 50);
  walkDir = -1;
  isWalking = true;
  const bool firstOfDay = !manager.customerLineup.empty() && customerType == manager.customerLineup.front();
  if (firstOfDay) clip->setX(screen.firstCustomerStartX);
  playAnimation("walk");
  currentLine = "orderline";
  manager.orderline.push_back(shared_from_this());
  attachWalkListener();

  gameObj->userData->addToCustomersToday(customerType);
  if (gameObj->hud) gameObj->hud->showCustomerAlert(isWaiter);

  // Small screens don't show the whole lobby walk to a player at another station.
  if (gameObj->isSmallScreen && !gameObj->training) {
    // Skips most of the walk but stops 5 units short, or 80 for the first of the day, so that
    // walkCustomer still carries out the arrival.
    if (gameObj->hud && gameObj->hud->currentStation != "order") clip->setX(targetX + (firstOfDay ? 80 : 5));
    showBubbleIfFront();
  }
}

// A figure still walking just gets the new target and shows its bubble on arrival; one that stands
// is moved at once and may by now be the front.
void Customer::shiftInOrderLine(double x) {
  targetX = x;
  if (isWalking) return;
  clip->setX(x);
  showBubbleIfFront();
}

void Customer::shiftInWaitLine(double x) {
  targetX = x;
  if (!isWalking) clip->setX(x);
}

void Customer::standAtCounter(rt::DisplayObjectContainer& holder, double scale, double x, double y) {
  holder.addChild(clip);
  clip->setScaleX(scale);
  clip->setScaleY(scale);
  clip->setX(x);
  clip->setY(y);
  // A walk listener may still be attached; with the target here, its next frame ends the walk on
  // the spot instead of pulling the figure back towards its line.
  targetX = x;
  isWalking = false;
}

void Customer::moveToTakeOrder(rt::DisplayObjectContainer& holder, double scale, double x, double y) {
  const CustomerManager& manager = *gameObj->customerManager;
  timeOrderTaken = now();
  customersAlreadyWaiting = static_cast<double>(manager.waitline.size() + manager.leaveline.size());
  standAtCounter(holder, scale, x, y);
  playAnimation(isWaiter ? "waitplaceorder" : "stand");
}

void Customer::moveToDiningTakeOrder() {
  const CustomerManager& manager = *gameObj->customerManager;
  timeOrderTaken = now();
  customersAlreadyWaiting =
      static_cast<double>(manager.waitline.size() + manager.leaveline.size() + manager.dining_wait_line.size());
}

void Customer::moveToLeaveLine() {
  // Leaving the order line may drop its last reference, so this one keeps the customer alive until
  // it joins the next line.
  const auto self = shared_from_this();
  CustomerManager& manager = *gameObj->customerManager;
  screens::OrderScreen& screen = *gameObj->orderScreen;
  // Mirrored: the figure faces the way it walks.
  placeIn("leaveline_holder", -screen.leaveLineScale, screen.leaveLineScale);
  // Measured after placeIn has set the scale. A mirrored figure reaches left from its x, so its
  // width is added at both ends: with offScreenX 600 and a width of 80 it walks on to 680, where
  // it is out of sight.
  const double w = clip->width();
  targetX = screen.offScreenX + w;
  clip->setX(screen.leaveLineTargetX + w);
  clip->setY(screen.leaveLineTargetY);
  beginWalk(1, 2);
  currentLine = "leaveline";
  // The figure itself leaves the order line, whoever stands in front.
  CustomerManager::removeFromLine(manager.orderline, this);
  manager.leaveline.push_back(self);
  // Comes after the removal, so that the figures behind are placed by their new positions and the
  // next one can become the front.
  manager.shiftCustomersInOrderLine();
  attachWalkListener();

  // With the player elsewhere on a small screen the walk off is skipped. This comes last, because
  // the next stage takes the customer out of the leave line it has just joined.
  if (gameObj->isSmallScreen && gameObj->hud && gameObj->hud->currentStation != "order") {
    if (isWaiter)
      moveToDiningWaiting();
    else
      moveToWaitLine();
  }
}

void Customer::moveToWaitLine() {
  const auto self = shared_from_this();
  CustomerManager& manager = *gameObj->customerManager;
  screens::OrderScreen& screen = *gameObj->orderScreen;
  const auto place = static_cast<double>(manager.waitline.size());
  placeIn("waitline_holder", screen.waitLineScale, screen.waitLineScale);
  targetX = screen.waitLineTargetX + place * screen.customerSpacing;
  clip->setY(screen.waitLineTargetY);
  clip->setX(screen.offScreenX);
  beginWalk(-1, 1);
  currentLine = "waitline";
  // The figure itself leaves the leave line: taking the front entry would strand
  // whoever really stands there when a figure is pushed on early.
  CustomerManager::removeFromLine(manager.leaveline, this);
  manager.waitline.push_back(self);
  attachWalkListener();

  if (gameObj->isSmallScreen && gameObj->hud && gameObj->hud->currentStation != "order")
    clip->setX(targetX + (manager.orderline.empty() ? 60 : 5));
}

void Customer::moveToDiningWaiting() {
  const auto self = shared_from_this();
  CustomerManager& manager = *gameObj->customerManager;
  Tracer::log("I'm a Waiter, move to Dining Waiting instead of the regular waiting line!");
  rt::detach(clip);
  isWalking = false;
  if (waiterObj) {
    waiterObj->stopAnimation();
    waiterObj->detachClip();
  }
  gameObj->orderScreen->waiterIsAttached = false;
  waiterObj = nullptr;
  currentLine = "dining_wait_line";
  CustomerManager::removeFromLine(manager.leaveline, this);
  manager.dining_wait_line.push_back(self);
  removeWalkListener();
  // Comes last, once the waiter is free and this customer stands in the dining wait line; called
  // earlier, it would work from the old state.
  manager.checkForWaitingDining();
}

// A queued diner has no clip and no worker yet; startCustomerEntering gives it both when
// removeFromDiningQueue calls it.
void Customer::moveToDiningQueue() {
  Tracer::log(customerName + ": The waiter is already busy in line.  Wait in the queue for the dining room.");
  currentLine = "dining_order_line";
  gameObj->customerManager->dining_order_line.push_back(shared_from_this());
  isWalking = false;
}

void Customer::removeFromDiningQueue() {
  const auto self = shared_from_this();
  Tracer::log(customerName + ": Waiter can take my order now.");
  CustomerManager::removeFromLine(gameObj->customerManager->dining_order_line, this);
  startCustomerEntering();
}

void Customer::moveToReceiveOrder(rt::DisplayObjectContainer& holder, double scale, double x, double y) {
  standAtCounter(holder, scale, x, y);
  // A customer may be called while still walking; its listener would then arrive on the next frame
  // and replace the animation chosen below with a standing one.
  if (clip->hasEventListener(rt::Event::ENTER_FRAME)) removeWalkListener();
  playAnimation(isWaiter ? "stand" : "looksundae");
}

void Customer::resetContainer() {
  const CustomerManager& manager = *gameObj->customerManager;
  const screens::OrderScreen& screen = *gameObj->orderScreen;
  const CustomerManager::Line* line = nullptr;
  const char* holderName = nullptr;
  double x = 0;
  double y = 0;
  if (currentLine == "waitline") {
    line = &manager.waitline;
    holderName = "waitline_holder";
    x = screen.waitLineTargetX;
    y = screen.waitLineTargetY;
  } else if (currentLine == "orderline") {
    line = &manager.orderline;
    holderName = "orderline_holder";
    x = screen.orderLineTargetX;
    y = screen.orderLineTargetY;
  } else {
    return;
  }
  auto holder = screen.lineHolder(holderName);
  if (holder->contains(clip.get())) return;
  holder->addChildAt(clip, 0);
  const auto it = std::find_if(line->begin(), line->end(), [&](const auto& c) { return c.get() == this; });
  // Found third in the line, the figure stands two spacings from the front; not found, it gets the
  // line's size as index and lands behind the last.
  const auto index = static_cast<double>(it - line->begin());
  clip->setX(x + index * screen.customerSpacing);
  clip->setY(y);
}

// from and to are the old and new x of the right edge. Going from 600 to 700, a leaving figure's
// target of 680 becomes 780; an entering one at 650 moves to 750, while one at 500 is already in
// view and stays.
void Customer::followRightEdge(double from, double to) {
  // Standing figures, those at a counter and those in the dining room have no
  // walk under way.
  if (!clip || !isWalking) return;
  if (currentLine == "leaveline") {
    // Every walk off moves its end alike, so the figures still leave in turn.
    targetX += to - from;
  } else if ((currentLine == "orderline" || currentLine == "waitline") && walkDir == -1 && clip->x() >= from) {
    // The figure is drawn right of its x: at or past the old edge it was out of sight.
    clip->setX(clip->x() + to - from);
  }
}

}  // namespace dinerGame::models
