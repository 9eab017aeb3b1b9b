/*
 * Drives a serving from activation to departure as a frame-counted sequence. activateScreen pairs
 * the plate with a waiting customer, startPresentation sets up the figures and has the order
 * graded before any result is shown, and updateScreen then counts frames until endStep moves
 * currentStep through look, bubbles, react, tip, tipTotal and returning. showReward, at the end of
 * bubbles, is where the graded result is written to the player's stars, seal and ribbon. A plate
 * without a matching customer skips the sequence through leavingUnserved. deactivateScreen
 * releases the customer and plate but keeps the scene for the next serving, while destroy takes
 * the scene apart.
 */
#include "dinerGame/screens/GiveOrderScreen.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/ProfileServices.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/PlateContents.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/utils/CounterBackdrop.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/media/Sound.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// Child names are built from doubles here, as in "star" + num(3). std::to_string would give
// 3.000000 for a double and the lookup of star3 would miss.
std::string num(double v) { return rt::numberToText(v); }

// Accepts a null game object because it runs in a constructor's initializer list, before a body
// could test the pointer.
data::UserData* userDataOf(core::GameModule* gameObj) { return gameObj ? gameObj->userData.get() : nullptr; }

// The analytics hook; nothing is sent when the profile reports to no one.
void trackMetric(data::UserData& user, const std::string& name) {
  if (user.services) user.services->trackCustomMetric(name, "Events");
}

// An empty reference is a no-op, so teardown code can pass members that were never filled.
void removeFromParent(const rt::Ref<rt::DisplayObject>& object) {
  if (object) rt::detach(object);
}

}  // namespace

GiveOrderScreen::GiveOrderScreen(core::GameModule* gameObj, core::StandIn)
    : StationScreen(gameObj), GiveOrderGrading(userDataOf(gameObj)) {}

// setupScreen is virtual, but during construction this class's version runs even when a subclass
// is being built. A subclass with its own scene has to start from the StandIn constructor and call
// its own setup.
GiveOrderScreen::GiveOrderScreen(core::GameModule* gameObj) : GiveOrderScreen(gameObj, core::StandIn{}) {
  setupScreen();
}

// Defined here, where Worker is a complete type: the header only forward-declares it, and
// destroying a unique_ptr needs the full definition.
GiveOrderScreen::~GiveOrderScreen() = default;

// ------------------------------------------------------------------ the scene

void GiveOrderScreen::setupScreen() {
  // The scene comes first because newWorker hands clip to the worker. The worker then stays still
  // until startPresentation plays workerStartLabel.
  buildScene("giveOrderMC");
  worker = newWorker();
  if (worker) worker->stopAnimation();
}

std::unique_ptr<models::Worker> GiveOrderScreen::newWorker() {
  // apiHelper and workerData are dereferenced without a test, so both must exist before the screen
  // is set up.
  return std::make_unique<models::Worker>(gameObj, *gameObj->apiHelper->api, clip, *gameObj->workerData, -40, 192,
                                          1.14, true, false, false);
}

void GiveOrderScreen::buildScene(const char* symbol) {
  clip = ClipUtility::getNewMovieClip(symbol);
  // sceneClip refers to the same clip, which is why destroy empties both.
  sceneClip = clip;
  auto meter = clip->mc("ticketmeter");
  auto bar = meter->child("bar");
  bar->setMask(meter->child("masker"));
  // The meter's fill is the bar's horizontal scale: 0 is empty and 1 is full. animateMeter and
  // syncPrizeMeters both read and write it in these units.
  bar->setScaleX(0);
  for (const char* ball : {"ball1", "ball2", "ball3"}) meter->mc(ball)->gotoAndStop(1);
}

// The bitmap data goes when no screen shows it any more: the dining pair share theirs.
void GiveOrderScreen::releaseBackdrop() {
  if (!backdropBitmap) return;
  // The pointer is cleared after the try, so even a failed detach leaves no stale backdrop, and a
  // second call returns at once.
  try {
    backdropBitmap->setBitmapData(nullptr);
    removeFromParent(backdropBitmap);
  } catch (const std::exception&) {
  }
  backdropBitmap = nullptr;
}

void GiveOrderScreen::initStationUpgrades() {
  // Dropping the old backdrop first keeps a repeated call from stacking a second one in the
  // holder.
  releaseBackdrop();
  try {
    backdropBitmap = createLobbyBackdropBitmap();
    utils::CounterBackdrop::place(*clip->mc("backdrop_holder"), backdropBitmap, true);
  } catch (const std::exception& e) {
    Tracer::error("Error drawing the serving counter's backdrop: ", e);
  }
  // The countertop has its own try, so a backdrop that fails to draw doesn't cost the scene its
  // counter. On failure countertopMC goes back to null, which destroy tests.
  try {
    countertopMC = ClipUtility::getNewMovieClip("giveorder_countertop");
    countertopMC->setColorTransform(createColorTransform(userData->lobbyTop));
    clip->mc("countertop")->addChild(countertopMC);
  } catch (const std::exception& e) {
    Tracer::error("Error adding the serving countertop: ", e);
    countertopMC = nullptr;
  }
}

rt::Ref<rt::Bitmap> GiveOrderScreen::createLobbyBackdropBitmap() {
  return utils::CounterBackdrop::draw(*userData, "orderBackdropMC");
}

rt::ColorTransform GiveOrderScreen::createColorTransform(double color) {
  return data::ClothingData::createColorTransform(color);
}

// ------------------------------------------------------------- the kitchen

namespace {

// Adapts the build station's plate to the ServedPlate interface. It shares ownership, so the plate
// outlives a change of the build station's currentPlate for as long as this wrapper exists.
class BuildStationPlate : public ServedPlate {
 public:
  explicit BuildStationPlate(std::shared_ptr<models::FoodPlate> plate) : plate(std::move(plate)) {}
  models::PlateContents& contents() override { return *plate; }
  double ticketCustomerType() const override {
    return plate->attachedTicket ? plate->attachedTicket->customerType : -1;
  }
  // The plate finds the counter's plate holder itself.
  void moveToGiveOrder(const rt::Ref<rt::MovieClip>&) override { plate->moveToGiveOrder(); }
  void moveToGiveDiningOrder(const rt::Ref<rt::MovieClip>& holder) override { plate->moveToGiveDiningOrder(holder); }
  rt::Ref<rt::MovieClip> getFoodForCustomer() override { return plate->getFoodForCustomer(); }
  std::string getSauceForCustomer() const override { return plate->getSauceForCustomer(); }
  bool getIsOversaucedForCustomer() const override { return plate->getIsOversaucedForCustomer(); }
  std::vector<std::string> getToppingNames(const data::OrderItems& order) const override {
    return plate->getToppingNames(order);
  }

  // Fixed for the wrapper's life: servedPlate compares it with the station's current plate to
  // decide whether the wrapper still fits.
  const std::shared_ptr<models::FoodPlate> plate;
};

}  // namespace

// Looks the plate up afresh on each call and reuses the wrapper while the plate is the same. The
// returned pointer lasts until a later call finds another plate or none, so callers should ask
// again instead of storing it.
ServedPlate* GiveOrderScreen::servedPlate() {
  std::shared_ptr<models::FoodPlate> plate = gameObj->buildScreen ? gameObj->buildScreen->currentPlate : nullptr;
  if (!plate) {
    buildStationPlate = nullptr;
    return nullptr;
  }
  // The cast holds because this function alone fills the private buildStationPlate, and always
  // with a BuildStationPlate.
  auto* seen = static_cast<BuildStationPlate*>(buildStationPlate.get());
  if (!seen || seen->plate != plate) buildStationPlate = std::make_unique<BuildStationPlate>(std::move(plate));
  return buildStationPlate.get();
}

void GiveOrderScreen::restoreBuildStation() {
  if (gameObj->buildScreen) gameObj->buildScreen->restoreAfterServing();
}

// ------------------------------------------------------------- activation

void GiveOrderScreen::activateScreen() {
  // The scene may still be on the stage from an earlier activation, and adding it again would
  // change its stacking order.
  if (!gameObj->gameStage->contains(clip)) gameObj->gameStage->addChild(clip);
  ServedPlate* plate = servedPlate();
  // A missing plate and a missing customer end the same way. The test for null comes first because
  // bringInPlate takes a reference.
  if (!plate || !bringInPlate(*plate)) {
    dropUnservedPlate();
    return;
  }
  beginServing();
}

bool GiveOrderScreen::bringInPlate(ServedPlate& plate) {
  // The customer is looked up before the plate is moved, so a false result leaves the plate where
  // it was and currentCustomer null.
  currentCustomer = gameObj->customerManager->getWaitingCustomer(plate.ticketCustomerType());
  if (!currentCustomer) return false;
  currentCustomer->moveToReceiveOrder(*clip->mc("customer_holder"), customerScale, customerX, customerY);
  plate.moveToGiveOrder(clip->mc("plate_holder"));
  return true;
}

void GiveOrderScreen::dropUnservedPlate() {
  ServedPlate* plate = servedPlate();
  Tracer::error("No waiting customer for the served plate (ticket of customer " +
                (plate ? num(plate->ticketCustomerType()) : std::string("none")) + "); nothing is recorded.");
  currentCustomer = nullptr;
  // The screen still counts as active, since updateScreen needs isActive together with
  // leavingUnserved to send the player on. With isPresentingOrder false the step clock never
  // starts, and the null customer keeps deactivateScreen from deleting anyone.
  isActive = true;
  isPresentingOrder = false;
  leavingUnserved = true;
}

// Needs a current customer and a served plate, because startPresentation dereferences both. The
// jar is set before the grading and again as the tip step ends, so a tip recorded in between shows
// up only when the jar animates.
void GiveOrderScreen::beginServing() {
  shouldAnimateMeter = false;
  shouldShowWorkerReaction = false;
  for (const char* part : {"tipjar", "tips", "starburst"}) clip->mc(part)->gotoAndStop(1);
  adjustJarCoins();
  startPresentation();
  gameObj->soundManager->switchMusic("none");
  // The channel is kept so that showReward can cut the roll off as the reaction sounds, and
  // destroy can stop it if the screen goes first.
  drumrollSound = gameObj->soundManager->playSound("giveorder_drumroll.wav");
  isActive = true;
}

// Reads currentCustomer, so deactivateScreen must ask before it clears that pointer; with no
// customer the answer is false.
bool GiveOrderScreen::isWaiterServed() const { return currentCustomer && currentCustomer->isWaiter; }

double GiveOrderScreen::frameOfDay() const { return gameObj->controls ? gameObj->controls->gameplayTimer : 0; }

double GiveOrderScreen::lineupSize() const {
  return gameObj->customerManager ? static_cast<double>(gameObj->customerManager->customerLineup.size()) : 0;
}

// The counter screens share the order screen's sky for the time of day.
double GiveOrderScreen::getSkyFrame() const { return gameObj->orderScreen->getSkyFrame(); }

// Customer facts are copied, but gradedPlate points into the plate itself and is good only while
// that plate lives. This has to run before determineAccuracy, which works from these fields.
void GiveOrderScreen::prepareGrading(ServedPlate& plate) {
  const models::Customer& c = *currentCustomer;
  gradedCustomer.customerType = c.customerType;
  gradedCustomer.customerName = c.customerName;
  gradedCustomer.isCloser = c.isCloser;
  gradedCustomer.timeEntered = c.timeEntered;
  gradedCustomer.timeOrderTaken = c.timeOrderTaken;
  gradedCustomer.customersAlreadyWaiting = c.customersAlreadyWaiting;
  gradedCustomer.okayWaitingTime = c.getOkayWaitingTime();
  gradedOrder = gameObj->customerData->getCustomerOrderData(c.customerType);
  gradedPlate = &plate.contents();
  gradedTime = frameOfDay();
  customersInLineup = lineupSize();
}

// Resets the previous serving's results, poses the figures, draws the customer's standing and then
// grades. The star panel shows the stars held before this order; showReward makes the change
// visible later.
void GiveOrderScreen::startPresentation() {
  isPresentingOrder = true;
  currentStep = "look";
  waitTimer = 0;
  earnStarNumber = 0;
  loseStarNumber = 0;
  earnTicketAmount = 0;
  if (worker) worker->playAnimation(workerStartLabel);
  if (!currentCustomer->isWaiter) currentCustomer->playAnimation("looksundae");

  // Must precede the assignment below, or the earlier piece would stay attached to its parent with
  // no reference left to remove it.
  removeChickenPiece();
  ServedPlate* plate = servedPlate();
  chickenPiece = plate->getFoodForCustomer();
  const std::string sauce = plate->getSauceForCustomer();
  // Sauce is smeared on the mouth only when the plate is oversauced, a sauce is named and it isn't
  // parmesan.
  if (plate->getIsOversaucedForCustomer() && !sauce.empty() && sauce != data::FoodData::SAUCE_PARMESAN) {
    try {
      auto mouthSauce = ClipUtility::getNewMovieClip("mouth_sauce");
      mouthSauce->gotoAndStop(data::FoodData::getSauceFrame(sauce));
      auto head = currentCustomer->clip->mc("head");
      auto mouth = currentCustomer->clip->child("mouth");
      const rt::Rectangle b = head->getChildAt(0)->getBounds(head->getChildAt(0));
      head->addChild(mouthSauce);
      // The sauce is a child of the head but has to sit at the mouth, hence the added offset
      // between the two. With b.x = -20, the mouth at 5 and the head at 0, x becomes -20 + 26 + 5
      // = 11. The y line reads the head's height after the sauce has joined it, so reordering
      // these lines can shift the result.
      mouthSauce->setX(b.x + 26 + (mouth->x() - head->x()));
      mouthSauce->setY(b.y - 16 + head->height() + (mouth->y() - head->y()));
    } catch (const std::exception&) {
      Tracer::log("Error adding sauce to customer's mouth.");
    }
  }
  if (chickenPiece) {
    try {
      // A figure without a hand holder leaves the piece unattached. chickenPiece still refers to
      // it, and removeChickenPiece copes with that.
      if (auto hand = getChickenPieceContainer()) hand->addChild(chickenPiece);
    } catch (const std::exception&) {
      Tracer::log("Error adding food to the customer's hand!");
    }
  }

  clip->tf("customername_txt")->setText(currentCustomer->customerName);
  const double type = currentCustomer->customerType;
  const double stars = userData->getCustomerStars(type);
  const double seal = userData->getCustomerSeal(type);
  auto starPanel = clip->mc("stars");
  // Frame 2 is a star already held and frame 1 an empty one: with 3 stars, star1 to star3 stop on
  // 2 and the other two on 1. showReward uses frame 3 for a newly won star and 4 for a lost one.
  for (int i = 1; i <= 5; ++i) starPanel->mc("star" + std::to_string(i))->gotoAndStop(stars >= i ? 2 : 1);
  auto currentSeal = starPanel->mc("currentseal");
  currentSeal->setVisible(seal != 0);
  if (seal != 0) currentSeal->gotoAndStop(seal);
  starPanel->mc("award")->gotoAndStop(1);
  starPanel->mc("ribbon")->gotoAndStop(1);
  clip->mc("bg")->gotoAndStop(getSkyFrame());

  const double percents[] = {seal0WaitPercent, seal1WaitPercent, seal2WaitPercent, seal3WaitPercent};
  // Customers with higher seals get a quicker show. Seal 1 gives 0.8, so the look step is floor(70
  // * 0.8) = 56 instead of 70. A seal outside 0 to 3 leaves the previous factor in place, which
  // also keeps the array index in range.
  if (seal >= 0 && seal <= 3) useWaitPercent = percents[static_cast<int>(seal)];
  currentWaitMax = std::floor(waitLookMax * useWaitPercent);

  prepareGrading(*plate);
  determineAccuracy();
  // Recorded after determineAccuracy, so the grading runs with this visit not yet counted.
  userData->recordCustomerVisit(type);
  trackMetric(*userData, "Order_Served");
}

// -------------------------------------------------------------- each frame

void GiveOrderScreen::updateScreen() {
  // Falling tickets and the meter run ahead of the pause test below, so they keep moving while the
  // game is paused and after the presentation has ended.
  if (shouldAnimateTickets) animatePrizeTickets();
  if (shouldAnimateMeter) animateMeter();
  if (leavingUnserved && isActive && !(gameObj->hud && gameObj->hud->duringTransition)) {
    // Cleared before the switch starts, so the following frames don't request it again.
    leavingUnserved = false;
    finishGivingOrder(false);
  }
  if (!isPresentingOrder || gameObj->isGamePaused()) return;
  if (worker) worker->animateModel(nullptr);
  waitTimer += 1;
  if (shouldShowWorkerReaction) {
    workerReactionTimer += 1;
    // The worker answers 26 frames after showReward, whatever the step. For a seal 3 customer the
    // react step is floor(45 * 0.4) = 18, so the reaction lands in the tip step.
    if (workerReactionTimer == workerReactionTimerMax) {
      showWorkerReaction();
      shouldShowWorkerReaction = false;
      workerReactionTimer = 0;
    }
  }
  // The comparison is strict, so a wait of 70 ends on the 71st counted frame.
  if (waitTimer > currentWaitMax) endStep();
}

void GiveOrderScreen::animatePrizeTickets() {
  bool moved = false;
  for (std::size_t i = 0; i < prizeTickets.size(); ++i) {
    auto& ticket = prizeTickets[i];
    // Landed tickets pile up 4 units apart, the first at 0, the second at -4. The first starts at
    // -366 and falls 18 a frame, reaching 0 on frame 21, where min stops it from overshooting.
    const double target = -4.0 * static_cast<double>(i);
    if (ticket->y() < target) {
      ticket->setY(std::min(target, ticket->y() + prizeTicketSpeed));
      moved = true;
    }
  }
  // The flag drops on the first frame in which no ticket moved; addPrizeTickets raises it again.
  if (!moved) shouldAnimateTickets = false;
}

void GiveOrderScreen::animateMeter() {
  auto meter = clip->mc("ticketmeter");
  auto bar = meter->child("bar");
  const double target = targetMeterPercent / 100;
  // The bar only grows here, by 0.025 a frame, so a full meter takes about 40 frames from empty.
  if (bar->scaleX() < target) bar->setScaleX(std::min(target, bar->scaleX() + meterSpeed));
  const double filled = bar->scaleX();
  const double tickets = userData->todayTickets;
  const char* ball = nullptr;
  // At most one ticket is paid per frame. With the bar at 0.65 and no tickets today, this frame
  // pays ball1 and the next pays ball2, while ball3 waits for 0.9. It relies on
  // earnExtraDailyTicket raising todayTickets; otherwise the same ball would pay again each frame.
  if (filled >= 0.3 && tickets < 1) {
    ball = "ball1";
  } else if (filled >= 0.6 && tickets < 2) {
    ball = "ball2";
  } else if (filled >= 0.9 && tickets < 3) {
    ball = "ball3";
  }
  if (!ball) return;
  addPrizeTickets(1);
  userData->earnExtraDailyTicket(1);
  meter->mc(ball)->gotoAndPlay("earn");
}

// currentStep names the step that has just run out; each branch plays what follows it and sets the
// next wait. The seal factor shortens these waits except for tipTotal, which keeps its full 60
// frames.
void GiveOrderScreen::endStep() {
  auto& sounds = *gameObj->soundManager;
  double next = 0;
  if (currentStep == "look") {
    clip->mc("bubbles")->gotoAndPlay("reveal");
    currentStep = "bubbles";
    next = waitBubblesMax * useWaitPercent;
  } else if (currentStep == "bubbles") {
    showReward();
    currentStep = "react";
    next = waitReactMax * useWaitPercent;
  } else if (currentStep == "react") {
    clip->mc("tips")->gotoAndStop(coinFrame);
    // Frames 2 and 3 sound like one coin and 4 to 6 like several; other values of coinFrame stay
    // silent.
    if (coinFrame == 2 || coinFrame == 3) sounds.playSound("singlecoin.wav");
    if (coinFrame >= 4 && coinFrame <= 6) sounds.playSound("multicoin.wav");
    currentStep = "tip";
    next = waitTipMax * useWaitPercent;
  } else if (currentStep == "tip") {
    adjustJarCoins();
    clip->mc("tipjar")->gotoAndPlay(2);
    clip->mc("starburst")->gotoAndPlay(2);
    sounds.playSound("boing.wav");
    currentStep = "tipTotal";
    next = waitTipTotalMax;
  } else if (currentStep == "tipTotal") {
    currentStep = "returning";
    waitTimer = 0;
    currentWaitMax = RETURNING_WAIT;
    finishGivingOrder(gameObj->customerManager->outOfCustomers(false));
    // Returns early so the shared reset at the end doesn't overwrite the long returning wait with
    // a next of 0.
    return;
  } else {
    return;
  }
  waitTimer = 0;
  currentWaitMax = std::floor(next);
}

// Runs once per serving, as the bubbles step ends, and saves the outcome. A second run would send
// the same order to the challenge manager again.
void GiveOrderScreen::showReward() {
  // An ordinary customer's piece goes as the reaction starts; a waiter keeps it until
  // deactivateScreen.
  if (!isWaiterServed()) removeChickenPiece();
  showCustomerReaction();
  shouldShowWorkerReaction = true;
  workerReactionTimer = 0;

  auto& sounds = *gameObj->soundManager;
  const double type = currentCustomer->customerType;
  auto starPanel = clip->mc("stars");
  if (earnStarNumber > 0) {
    starPanel->mc("star" + num(earnStarNumber))->gotoAndStop(3);
    sounds.playSound("getstar.wav");
    // The argument is the new star total, not an increment, which is why passing 0 further down
    // clears the row.
    userData->earnCustomerStar(type, earnStarNumber);
    if (earnStarNumber == 5) {
      const double seal = userData->getCustomerSeal(type);
      // The fifth star turns into a seal and the row starts over: at seal 1, the customer goes to
      // seal 2 with 0 stars. From seal 3 on there is no higher seal, so only the stars reset and
      // the fireworks play.
      if (seal < 3) {
        userData->earnCustomerSeal(type, seal + 1);
        userData->earnCustomerStar(type, 0);
        starPanel->mc("fireworks")->gotoAndPlay(2);
        auto award = starPanel->mc("award");
        award->mc("seal")->gotoAndStop(seal + 1);
        award->gotoAndPlay(2);
      } else {
        userData->earnCustomerStar(type, 0);
        starPanel->mc("fireworks")->gotoAndPlay(2);
      }
    }
  } else if (loseStarNumber > 0) {
    // Losing wipes the stored total to 0, not just one star, and marks star1 up to loseStarNumber
    // on the panel.
    for (int i = 1; i <= loseStarNumber; ++i) starPanel->mc("star" + std::to_string(i))->gotoAndStop(4);
    sounds.playSound("grabtopping.wav");
    userData->earnCustomerStar(type, 0);
  }
  // Customer number 1 alone carries the blue ribbon, and it is won only by an order that gains a
  // star; an unchanged or lowered rating counts as missed.
  if (type == 1) {
    if (earnStarNumber > 0) {
      userData->earnBlueRibbon();
      trackMetric(*userData, "Earned_Blue_Ribbon");
      starPanel->mc("fireworks")->gotoAndPlay(2);
      starPanel->mc("ribbon")->gotoAndPlay(2);
    } else {
      trackMetric(*userData, "Missed_Blue_Ribbon");
    }
  }

  if (gameObj->challengeManager) {
    std::vector<std::string> toppings;
    // If the plate is gone by now, the challenge record still goes out with an empty topping list.
    if (ServedPlate* plate = servedPlate()) toppings = plate->getToppingNames(currentCustomer->order);
    gameObj->challengeManager->recordServeOrder(currentCustomer->customerName, waitScore, sauceScore, grillScore,
                                                buildScore, totalScore, toppings,
                                                gameObj->workerData->getClothingTags());
  }

  sounds.playSound("customer_" + customerReaction + ".wav");
  if (drumrollSound) drumrollSound->stop();
  drumrollSound = nullptr;
  // The meter waits for this moment, so its fill doesn't give the grade away during the drum roll.
  shouldAnimateMeter = true;
}

void GiveOrderScreen::showCustomerReaction() {
  // The scene's figures need a label for each reaction and number pair, joined without a
  // separator: a reaction "x" with number 2 plays "lookx2".
  currentCustomer->playAnimation("look" + customerReaction + num(customerReactionNumber));
}

// Clearing isPresentingOrder first stops the step clock, so no further step can end while the
// switch runs.
void GiveOrderScreen::finishGivingOrder(bool lastOrder) {
  isPresentingOrder = false;
  auto& hud = *gameObj->hud;
  if (lastOrder) {
    gameObj->dayIsOver = true;
    hud.disableStationButtons();
    hud.startTransition("ending", false);
    return;
  }
  std::string station = "order";
  // Checked by urgency: a ringing timer, then wings waiting for sauce, then fryers still cooking,
  // then wings waiting to be plated, and the order counter if none applies. With sauce waiting and
  // a fryer cooking but no timer ringing, the player goes to sauce.
  if (hud.timersGoingOff > 0) {
    station = "grill";
  } else if (!gameObj->sauceScreen->wingQueue.empty()) {
    station = "sauce";
  } else if (gameObj->grillScreen->getTotalFryersCooking() > 0) {
    station = "grill";
  } else if (!gameObj->buildScreen->wingQueue.empty()) {
    station = "build";
  }
  hud.startTransition(station, false);
}

// ------------------------------------------------------------ prize tickets

void GiveOrderScreen::addPrizeTickets(double count) {
  if (count <= 0) return;
  auto holder = clip->mc("gameticketholder");
  for (int i = 0; i < count; ++i) {
    auto ticket = ClipUtility::getNewMovieClip("game_ticket_counter");
    // For a random value from 0 up to but not including 1, this gives whole offsets from -3 to 3,
    // so the pile looks uneven. The starting heights are -366, -416, -466 and so on, which makes
    // the tickets drop one after another.
    ticket->setX(std::floor(rt::mathRandom() * 7) - 3);
    ticket->setY(-50.0 * i - 366);
    prizeTickets.push_back(ticket);
    holder->addChild(ticket);
  }
  shouldAnimateTickets = true;
}

GiveOrderScreen* GiveOrderScreen::getOtherScreen() {
  Tracer::log("(with Dining Room)");
  return gameObj->diningGiveOrderScreen.get();
}

// Brings the other serving screen's meter level with today's figures, without animating the bar. A
// failure is logged and goes no further, so deactivateScreen can finish.
void GiveOrderScreen::syncPrizeMeters() {
  Tracer::log("Sync Prize Meters");
  try {
    GiveOrderScreen* other = getOtherScreen();
    if (!other || !other->clip) return;
    const double tickets = userData->todayTickets;
    const double shown = static_cast<double>(other->prizeTickets.size());
    // Adds only what is missing: with 3 tickets today and 1 on show, 2 fall. Both screens draw the
    // same total, so nothing is paid here.
    if (shown < tickets) other->addPrizeTickets(tickets - shown);
    auto meter = other->clip->mc("ticketmeter");
    auto bar = meter->child("bar");
    bar->setScaleX(userData->getCurrentPercentQuality(lineupSize()) / 100);
    // These thresholds must match those in animateMeter. A quality of 65 percent sets the bar to
    // 0.65 and plays ball1 and ball2, and does so again at each sync.
    const std::pair<const char*, double> balls[] = {{"ball1", 0.3}, {"ball2", 0.6}, {"ball3", 0.9}};
    for (const auto& [ball, at] : balls)
      if (bar->scaleX() >= at) meter->mc(ball)->gotoAndPlay("earn");
  } catch (const std::exception& e) {
    Tracer::error("Error syncing prize meters: ", e);
  }
}

void GiveOrderScreen::adjustJarCoins() {
  const double tips = userData->getTipsToday();
  // Each 300 in tips is one frame, rounded up, and 3000 fills the jar: 1000 gives ceil(3.33) = 4.
  // A tip of 150 would give 1, so it is raised to 2 to set it apart from an empty jar.
  double frame = std::ceil(10 * std::min(1.0, tips / 3000));
  if (frame < 2 && tips > 0) frame = 2;
  frame = std::min(frame, 10.0);
  clip->path<rt::MovieClip>("tipjar.clip.coins")->gotoAndStop(frame);
}

// ------------------------------------------------------------ the figures

rt::Ref<rt::MovieClip> GiveOrderScreen::getChickenPieceContainer() {
  try {
    if (!currentCustomer || !currentCustomer->clip) return nullptr;
    // tryAs gives null when the child is missing or isn't a movie clip, and the caller then leaves
    // the piece out of the hand.
    return currentCustomer->clip->getChildByName("chickenholder").tryAs<rt::MovieClip>();
  } catch (const std::exception&) {
    Tracer::error("Error getting chicken piece container.");
    return nullptr;
  }
}

void GiveOrderScreen::removeChickenPiece() {
  try {
    removeFromParent(chickenPiece);
  } catch (const std::exception&) {
  }
  // Emptied even when detaching throws, so the method can be called repeatedly.
  chickenPiece = nullptr;
}

double GiveOrderScreen::getClothingBonus() {
  const double worn = userData->getHolidayClothingItemsWorn(false);
  Tracer::log("(Worker wearing " + num(worn) + " holiday items.)");
  // Three holiday items at the default of 25 give a bonus of 75.
  return worn * extraTipPerClothingItem;
}

std::vector<std::string> GiveOrderScreen::getWorkerClothingTags() { return gameObj->workerData->getClothingTags(); }

// ------------------------------------------------------------ leaving

void GiveOrderScreen::deactivateScreen() {
  // Order matters: the waiter test needs currentCustomer, and the customer goes back to the
  // manager for deletion before the pointer is cleared. Prize tickets and the clip stay, ready for
  // the next activation.
  removeFromParent(clip);
  if (isWaiterServed() && chickenPiece) {
    try {
      removeChickenPiece();
    } catch (const std::exception&) {
      Tracer::log("Error removing the chicken piece for dining room guy.");
    }
  }
  restoreBuildStation();
  if (currentCustomer) gameObj->customerManager->deleteCustomer(currentCustomer);
  currentCustomer = nullptr;
  leavingUnserved = false;
  syncPrizeMeters();
  if (worker) worker->stopAnimation();
  isActive = false;
  gameObj->runGarbageCollection();
}

// Children and sounds go before the scene that holds them. The null clip left at the end is what
// syncPrizeMeters checks when the other screen still runs.
void GiveOrderScreen::destroy() {
  if (worker) worker->destroy();
  worker = nullptr;
  if (countertopMC) removeFromParent(countertopMC);
  countertopMC = nullptr;
  for (auto& ticket : prizeTickets) {
    // Caught per ticket, so one that fails to detach doesn't keep the rest on screen.
    try {
      removeFromParent(ticket);
    } catch (const std::exception&) {
    }
    ticket = nullptr;
  }
  prizeTickets.clear();
  releaseBackdrop();
  if (drumrollSound) drumrollSound->stop();
  drumrollSound = nullptr;
  removeChickenPiece();
  removeFromParent(clip);
  clip = nullptr;
  sceneClip = nullptr;
}

}  // namespace dinerGame::screens
