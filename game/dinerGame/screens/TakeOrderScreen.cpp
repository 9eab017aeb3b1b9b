/*
 * Runs one customer's turn at the counter. activateScreen takes the front of the order line and
 * initializeOrder resets the state and opens a ticket; from then on updateScreen counts frames and
 * moves whichStep through stepArray, one statement per step. After the last statement the bubble
 * closes for a short pause, and finishPlacingOrder asks the HUD for the way back. deactivateScreen
 * then lets go of the customer and the ticket, while the clip, the worker and the backdrop stay
 * for the next turn.
 */
#include "dinerGame/screens/TakeOrderScreen.hpp"

#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/utils/CounterBackdrop.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using models::Worker;

namespace {

// How far clock() may run on from timeActivated before checkForStall acts.
constexpr double kStallFrames = 150;

}  // namespace

TakeOrderScreen::TakeOrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) { setupScreen(); }

TakeOrderScreen::TakeOrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}

// Defined here because the header only declares Worker, and unique_ptr needs the complete type to
// delete it.
TakeOrderScreen::~TakeOrderScreen() = default;

// The clip is built but not put on the stage; activateScreen does that. The call comes from the
// constructor, where virtual dispatch stops at this class, so a subclass's override is not reached
// from there.
void TakeOrderScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("takeOrderMC");
  worker = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, clip, *gameObj->workerData, -10, 192, 1.14, true,
                                    false);
  worker->stopAnimation();
}

// Without controls the time stays at 0, so no time ever seems to pass and checkForStall does not
// act.
double TakeOrderScreen::clock() const { return gameObj->controls ? gameObj->controls->gameplayTimer : 0; }

void TakeOrderScreen::activateScreen() {
  if (!clip->parent()) gameObj->gameStage->addChild(clip);
  const auto& line = gameObj->customerManager->orderline;
  if (line.empty()) {
    // Nobody stands at the counter: nothing to take, back to the lobby.
    Tracer::error("Take order with nobody in the order line.");
    // isActive is not set on this path, so no steps are counted for a customer who is not there.
    if (gameObj->hud) gameObj->hud->startTransition("order");
    return;
  }
  currentCustomer = line.front();
  currentCustomer->moveToTakeOrder(*clip->mc("customer_holder"), customerScale, customerX, customerY);
  initializeOrder();
  timeActivated = clock();
  switchScreenMusic(*gameObj, "order");
  isActive = true;
}

// Turns the order into a flat list of statements. An order {{"a"}, {"b", "", "c"}} gives {0}, {1,
// 0}, {1, 2}: blanks in a longer entry are skipped, but j keeps its original position because the
// ticket is drawn by it. An entry with no items adds no step.
void TakeOrderScreen::buildSteps() {
  stepArray.clear();
  const data::OrderItems& order = currentCustomer->order;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i].size() == 1) {
      stepArray.push_back({i});
      continue;
    }
    for (std::size_t j = 0; j < order[i].size(); ++j)
      if (!order[i][j].empty()) stepArray.push_back({i, j});
  }
}

void TakeOrderScreen::initializeOrder() {
  isPlacingOrder = true;
  stepTimer = 0;
  // -1 means nothing has been said yet; updateScreen adds 1 before it uses the value, so the first
  // statement is step 0.
  whichStep = -1;
  refetchedOrder = false;
  buildSteps();

  auto bubble = clip->mc("bubble");
  bubble->setVisible(false);
  bubble->mc("clip")->gotoAndStop(1);

  const double customerType = currentCustomer->customerType;
  currentTicket = gameObj->ticketManager->addTicket(customerType);
  playScreenSound(*gameObj, "dropticket.wav");
  clip->tf("customername_txt")->setText(currentCustomer->customerName);

  const data::UserData& user = *gameObj->userData;
  const double stars = user.getCustomerStars(customerType);
  const double seal = user.getCustomerSeal(customerType);
  auto panel = clip->mc("stars");
  // Frame 2 is an earned star and frame 1 an empty one: with 3 stars, star1 to star3 stop at 2,
  // star4 and star5 at 1.
  for (int j = 1; j <= 5; ++j) panel->mc("star" + std::to_string(j))->gotoAndStop(stars >= j ? 2 : 1);
  auto currentSeal = panel->mc("currentseal");
  // The seal's number doubles as its frame, and frames count from 1, so 0 hides the clip instead.
  if (seal != 0) {
    currentSeal->setVisible(true);
    currentSeal->gotoAndStop(seal);
  } else {
    currentSeal->setVisible(false);
  }
  panel->mc("award")->gotoAndStop(1);

  bubble->gotoAndStop(currentCustomer->isCloser ? "closer" : "normal");
  // Takes the sky the order station is showing, so the background matches it; without that station
  // the day's starting frame is used.
  const double sky =
      gameObj->orderScreen ? gameObj->orderScreen->getSkyFrame() : gameObj->gameData->getSkyStartingFrame();
  clip->mc("bg")->gotoAndStop(sky);
  worker->playAnimation(workerStartLabel);

  // A higher seal shortens the wait between statements, from 30 frames down to 10. Any other seal
  // value leaves timingSpacing as it was.
  if (seal == 0)
    timingSpacing = seal0Spacing;
  else if (seal == 1)
    timingSpacing = seal1Spacing;
  else if (seal == 2)
    timingSpacing = seal2Spacing;
  else if (seal == 3)
    timingSpacing = seal3Spacing;
  showHint();
}

// The first matching kind decides alone: a closer who has already had the hint gets none, even
// when isWaiter is set as well. setTrained keeps a hint from coming up again.
void TakeOrderScreen::showHint() {
  data::UserData& user = *gameObj->userData;
  // The critic, though a closer too, only ever gets the critic's hint.
  std::string hint;
  if (currentCustomer->customerType == 1) {
    if (!user.hasTrained("critic")) hint = "critic";
  } else if (currentCustomer->isCloser) {
    if (!user.hasTrained("closer")) hint = "closer";
  } else if (currentCustomer->isWaiter && !user.hasTrained("server")) {
    hint = "server";
  }
  if (hint.empty()) return;
  if (gameObj->hud) gameObj->hud->showContextTraining(hint);
  user.setTrained(hint);
}

void TakeOrderScreen::updateScreen() {
  if (isPlacingOrder && isActive && !gameObj->isGamePaused() && currentCustomer) {
    stepTimer += 1;
    // An empty order gives no steps, so whichStep would reach the closing step at once. Fetching
    // here, before the timer is tested, lets the new items be stated in the normal way.
    if (currentCustomer->order.empty() && !refetchedOrder) {
      // Fetched once more; if that brings items before anything was said, the
      // customer states them.
      refetchedOrder = true;
      currentCustomer->order = gameObj->customerData->getCustomerOrder(currentCustomer->customerType);
      if (whichStep < 0) buildSteps();
    }
    // With three statements, no seal and a first wait of 15, the statements come at frames 15, 45
    // and 75, the bubble closes at 105 and the order is finished at 120. The last wait is short
    // because the closing step switches to shorterTimingSpacing, which also becomes the first wait
    // of the next customer.
    if (stepTimer >= useTimingSpacing) {
      whichStep += 1;
      const double steps = static_cast<double>(stepArray.size());
      if (whichStep < steps) {
        useTimingSpacing = timingSpacing;
        showStatement();
      } else if (whichStep == steps) {
        finishCustomerAnimation();
        clip->child("bubble")->setVisible(false);
        useTimingSpacing = shorterTimingSpacing;
      } else if (!currentCustomer->order.empty() || refetchedOrder) {
        // An order still empty after its one refetch is placed as it stands,
        // so the customer never stays at the counter for good.
        finishPlacingOrder();
      }
      stepTimer = 0;
    }
  }
  checkForStall();
  if (isActive) worker->animateModel();
}

void TakeOrderScreen::showStatement() {
  // Needs whichStep between 0 and the last index of stepArray; updateScreen checks the upper end
  // and has just raised the value from -1 or more.
  const auto& step = stepArray[static_cast<std::size_t>(whichStep)];
  const data::OrderItems& order = currentCustomer->order;
  startCustomerAnimation();
  auto bubble = clip->mc("bubble");
  bubble->setVisible(true);
  playScreenSound(*gameObj, "talkbubble.wav");
  auto picture = bubble->mc("clip");
  const std::size_t i = step[0];
  if (i < order.size()) {
    const std::size_t j = step.size() > 1 ? step[1] : 0;
    const std::string tag = j < order[i].size() ? order[i][j] : "";
    // A picture that cannot be shown is only logged, so the ticket line below is still drawn and
    // the order goes on.
    try {
      picture->gotoAndStop(tag);
    } catch (const std::exception& e) {
      Tracer::error("Error showing order bubble '" + tag + "': " + e.what());
    }
    // The length of the step picks the call: {2} draws entry 2 as a whole, {1, 2} draws item 2 of
    // entry 1.
    if (step.size() > 1) {
      Tracer::log("Multi Bubble.: " + tag);
      if (currentTicket) currentTicket->drawTicketDetails(static_cast<double>(i), static_cast<double>(j));
    } else if (currentTicket) {
      currentTicket->drawTicketDetails(static_cast<double>(i));
    }
  }
  bubble->mc("bg")->gotoAndPlay(1);
  bubble->mc("bg2")->gotoAndPlay(1);
}

// Acts only when the screen is active, no order is being placed and whichStep has not passed 0.
// Activated at 400, it does nothing at 549 and acts at 550: the stepping starts over and the clock
// is set again. If the same state is found at 700, it logs the ticket, the customer and the
// order's length.
void TakeOrderScreen::checkForStall() {
  if (!(timeActivated > -1) || clock() - timeActivated < kStallFrames || !isActive || isPlacingOrder || whichStep > 0)
    return;
  if (!triedToRestart) {
    whichStep = -1;
    isPlacingOrder = true;
    triedToRestart = true;
    timeActivated = clock();
    return;
  }
  // Each value on its own, so a missing one does not stop the message.
  std::string message = "STUCK: ";
  if (currentTicket) message += rt::numberToText(currentTicket->ticketNumber);
  message += ", ";
  if (currentCustomer) message += rt::numberToText(currentCustomer->customerType);
  message += ", ";
  if (currentCustomer) message += rt::numberToText(static_cast<double>(currentCustomer->order.size()));
  Tracer::error(message);
}

void TakeOrderScreen::startCustomerAnimation() {
  // Called for each statement, but the animation starts only with the first and carries on until
  // finishCustomerAnimation.
  if (whichStep == 0 && currentCustomer) currentCustomer->playAnimation("takeorder");
}

void TakeOrderScreen::finishCustomerAnimation() {
  if (currentCustomer) currentCustomer->playAnimation("stand");
}

void TakeOrderScreen::finishPlacingOrder() {
  // Cleared first, so the frames that still pass during the transition do not step any further or
  // ask for it again.
  isPlacingOrder = false;
  if (gameObj->hud) gameObj->hud->startTransition("order");
}

// The customer is sent on and the ticket completed before the pointers are dropped. Setting
// timeActivated to -1 switches the stall check off, and clearing triedToRestart gives the next
// customer a restart of their own.
void TakeOrderScreen::deactivateScreen() {
  rt::detach(clip);
  if (currentCustomer) {
    currentCustomer->moveToLeaveLine();
    currentCustomer = nullptr;
  }
  if (currentTicket) {
    currentTicket->finishDrawingTicket();
    currentTicket = nullptr;
  }
  timeActivated = -1;
  triedToRestart = false;
  isActive = false;
  worker->stopAnimation();
  gameObj->runGarbageCollection();
}

// The bitmap data goes when no screen shows it any more: the serving counter shares it.
void TakeOrderScreen::releaseBackdrop() {
  try {
    if (backdropBitmap) {
      backdropBitmap->setBitmapData(nullptr);
      rt::detach(backdropBitmap);
    }
  } catch (...) {
    // The old picture goes anyway.
  }
  backdropBitmap = nullptr;
}

void TakeOrderScreen::initStationUpgrades() {
  releaseBackdrop();
  // A failure here costs only the backdrop; the countertop below is still built.
  try {
    backdropBitmap = createLobbyBackdropBitmap();
    utils::CounterBackdrop::place(*clip->mc("backdrop_holder"), backdropBitmap, true);
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error drawing the counter backdrop: ") + e.what());
    backdropBitmap = nullptr;
  }
  countertopMC = ClipUtility::getNewMovieClip("giveorder_countertop");
  countertopMC->setColorTransform(createColorTransform(gameObj->userData->lobbyTop));
  clip->mc("countertop")->addChild(countertopMC);
}

rt::Ref<rt::Bitmap> TakeOrderScreen::createLobbyBackdropBitmap() {
  return utils::CounterBackdrop::draw(*gameObj->userData, "orderBackdropMC");
}

rt::ColorTransform TakeOrderScreen::createColorTransform(std::uint32_t color) {
  return data::ClothingData::createColorTransform(color);
}

std::uint32_t TakeOrderScreen::getTextGlowColor() const {
  const std::uint32_t top = gameObj->userData->lobbyTop;
  // Each channel is halved on its own so that no bit slips into its neighbour, and odd values
  // round down: 0xFF8040 becomes 0x7F4020.
  const std::uint32_t r = ((top >> 16) & 0xFF) / 2, g = ((top >> 8) & 0xFF) / 2, b = (top & 0xFF) / 2;
  return (r << 16) | (g << 8) | b;
}

// A failure to detach the countertop is swallowed so the rest still goes. The worker was built
// into clip and is destroyed before it. The pointers are tested and cleared, so a second call
// finds nothing to do.
void TakeOrderScreen::destroy() {
  try {
    if (countertopMC) rt::detach(countertopMC);
  } catch (...) {
  }
  countertopMC = nullptr;
  releaseBackdrop();
  if (worker) worker->destroy();
  worker.reset();
  if (clip) rt::detach(clip);
  clip = nullptr;
}

}  // namespace dinerGame::screens
