/*
 * Runs the sauce station, where one bowl at a time slides in, is sauced, spun, tumbled, lidded and
 * passed to the build station. Bowls wait in wingQueue until checkForWaitingOrder makes the first
 * one currentWingOrder and createOrder resets the picture for it. Boolean flags name the phase:
 * updateScreen advances the one that is set, and the start methods clear it and set the next. The
 * phases that wait for the player end in squirtSauce or clickSpinButton, which store the measured
 * values in the order.
 */
#include "dinerGame/screens/SauceScreen.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/MeatBin.hpp"
#include "dinerGame/models/SauceBottle.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::FoodData;
using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// The meats the fryer makes, with the bowl's and the info ticket's pictures.
struct MeatPictures {
  // Holds the address of the FoodData string, not its text, so the table stays valid even if it is
  // initialised before those strings are.
  const std::string* meat;
  const char* bowl;
  const char* ticket;
};
const MeatPictures kMeatPictures[] = {
    {&FoodData::MEAT_WING, "saucebowl_meatcontainer_wing", "meat_wing"},
    {&FoodData::MEAT_BONELESS, "saucebowl_meatcontainer_boneless", "meat_boneless"},
    {&FoodData::MEAT_SHRIMP, "saucebowl_meatcontainer_shrimp", "meat_shrimp"},
    {&FoodData::MEAT_STRIPS, "saucebowl_meatcontainer_strips", "meat_strips"},
    {&FoodData::MEAT_HOGWING, "saucebowl_meatcontainer_hogwing", "meat_hogwing"},
    {&FoodData::MEAT_TOFU, "saucebowl_meatcontainer_tofu", "meat_tofu"},
};

// Order matters: createOrder decides by index which pieces a bowl's meat amount shows.
const char* const kPieces[] = {"meat1", "meat2", "meat3"};

// Children hidden while no meter or dial is in use.
const char* const kMeterChildren[] = {"sauce_meter", "num_txt",     "spin_meter",     "tumble_meter_1",
                                      "tumble_meter_2", "spin_btn", "spin_btn_pulser"};

// Eases a value one step towards its target; true when it was within 1 before the step.
bool easeX(rt::DisplayObject& object, double target, double divisor) {
  // Covers a fixed share of the remaining gap per call: from 100 towards 200 with divisor 5 the
  // object goes to 120, then 136. The gap shrinks without quite closing, so a caller that needs
  // the exact target sets it once this returns true.
  double d = target - object.x();
  object.setX(object.x() + d / divisor);
  return std::abs(d) <= 1;
}

}  // namespace

// The order of sauceOptions is the order of the bottles on the shelf from left to right, and its
// length is the number of shadow clips buildShelf expects in the picture.
SauceScreen::SauceScreen(core::GameModule* gameObj)
    : StationScreen(gameObj),
      sauceOptions{FoodData::SAUCE_PARMESAN,    FoodData::SAUCE_TERIYAKI,    FoodData::SAUCE_SMOKYBACON,
                   FoodData::SAUCE_BBQ,         FoodData::SAUCE_CALYPSO,     FoodData::SAUCE_THAICHILI,
                   FoodData::SAUCE_ATOMIC,      FoodData::SAUCE_BUFFALO,     FoodData::SAUCE_MEDIUM,
                   FoodData::SAUCE_SPICYGARLIC, FoodData::SAUCE_HONEYMUSTARD, FoodData::SAUCE_WASABI,
                   FoodData::SAUCE_WILDONION,   FoodData::SAUCE_SCORCHBERRY} {
  setupScreen();
}

// Skips setupScreen, so no picture or shelf is built here.
SauceScreen::SauceScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}

SauceScreen::~SauceScreen() = default;

void SauceScreen::playSound(const std::string& name) {
  if (gameObj->soundManager) gameObj->soundManager->playSound(name, false, -1, 0, 0);
}

// Builds a fresh picture in its resting state: bowl and slip past the left edge, lid and top
// raised, meters and tumbler hidden. The bottles come last because they are placed into the new
// clip.
void SauceScreen::setupScreen() {
  wingQueue.clear();
  clip = ClipUtility::getNewMovieClip("sauceScreenMC");
  placeBowlEnds();

  auto lid = clip->mc("lid");
  lid->gotoAndStop(1);
  lid->setX(bowlCenterX);
  lid->setY(lidStartY);
  clip->child("top")->setY(topStartY);
  clip->child("bottom")->setX(bowlStartX);
  clip->child("infoticket")->setX(ticketStartX);
  clip->child("tumbler")->setVisible(false);
  for (const char* name : {"top", "bottom", "lid"}) clip->child(name)->setVisible(true);
  for (const char* name : kMeterChildren) clip->child(name)->setVisible(false);
  clip->child("num_pulser")->setVisible(false);
  auto message = clip->mc("message");
  message->gotoAndStop(1);
  message->mc("inside")->gotoAndStop(1);
  // The verdict lies over the station, so it must not take mouse presses meant for what is beneath
  // it.
  message->setMouseEnabled(false);
  message->setMouseChildren(false);

  spinScope_.listen(*clip->child("spin_btn"), rt::MouseEvent::MOUSE_DOWN, this, &SauceScreen::clickSpinButton);
  auto dial = clip->mc("sauce_meter");
  // updateSauceMeter draws a needle far longer than the dial into holder; this mask cuts it to
  // shape.
  dial->child("holder")->setMask(dial->child("masker"));

  bottles.clear();
  buildShelf();
}

// Returns the first bottle's x and the spacing that centre n bottles on x = 320. Spacing is held
// between 46 and 60, so a crowded shelf keeps 46 even if that exceeds the width. For a width of
// 640, 6 bottles get 60 and start at 170; 14 would get 44, are raised to 46 and start at 21.
std::pair<double, double> SauceScreen::shelfLayout(double n, double visibleWidth) {
  double a = visibleWidth - 30;
  double m = std::ceil(a / n);
  if (m > 60) m = 60;
  double spacing = std::max(m, 46.0);
  // Adding 0.5 before floor rounds halves up: 12 bottles at spacing 51 give 39.5, which becomes
  // 40.
  return {std::floor(320 - (n - 1) * spacing / 2 + 0.5), spacing};
}

void SauceScreen::buildShelf() {
  std::vector<std::string> sauces;
  for (const auto& tag : sauceOptions)
    if (gameObj->userData && gameObj->userData->hasTopping(tag, false)) sauces.push_back(tag);
  std::string joined;
  for (const auto& tag : sauces) joined += (joined.empty() ? "" : ",") + tag;
  Tracer::log("Use Sauces: " + joined);

  const double n = static_cast<double>(sauces.size());
  const double a = gameObj->OFFSCREEN_RIGHT - gameObj->OFFSCREEN_LEFT - 30;
  const double m = std::min(60.0, std::ceil(a / n));
  // shelfLayout takes the 30 margin off itself, so the full width is handed back to it here; m
  // above serves the log line alone.
  std::tie(sauceStartX, sauceSpacing) = shelfLayout(n, a + 30);
  Tracer::log("Sauces: Available Space = " + rt::numberToText(a) + ", Max Spacing for " + rt::numberToText(n) +
              " = " + rt::numberToText(m) + ".  New spacing: " + rt::numberToText(sauceSpacing) + ". Start at " +
              rt::numberToText(sauceStartX));

  auto shadows = clip->mc("shadows");
  // Hides the whole set first, since fewer sauces than shadows may be owned; the loop below shows
  // one per bottle.
  for (std::size_t i = 0; i < sauceOptions.size(); ++i) shadows->child("shadow" + std::to_string(i))->setVisible(false);
  auto holder = clip->mc("topholder");
  for (std::size_t j = 0; j < sauces.size(); ++j) {
    double x = sauceStartX + static_cast<double>(j) * sauceSpacing;
    bottles.push_back(std::make_unique<models::SauceBottle>(gameObj, sauces[j], holder, x, sauceStartY));
    auto shadow = shadows->child("shadow" + std::to_string(j));
    shadow->setVisible(true);
    shadow->setX(x);
  }
}

// Derives the off-screen stops from the visible edges. The bowl crosses from left to right, while
// both stops of the slip lie beyond the left edge, at 329 and 99.
void SauceScreen::placeBowlEnds() {
  bowlStartX = gameObj->OFFSCREEN_LEFT - 220;
  bowlEndX = gameObj->OFFSCREEN_RIGHT + 10;
  ticketStartX = gameObj->OFFSCREEN_LEFT - 329;
  ticketEndX = gameObj->OFFSCREEN_LEFT - 99;
}

void SauceScreen::placeEdgeElements() {
  if (!clip) return;
  // The old stops must be read before placeBowlEnds overwrites them; they are how a waiting bowl
  // or slip is recognised below.
  const double waitingBowlX = bowlStartX, waitingTicketX = ticketStartX;
  placeBowlEnds();
  // What waits out of sight stays out of sight; what moves heads for its new end.
  auto bottom = clip->child("bottom");
  auto ticket = clip->child("infoticket");
  // Exact equality is enough because a waiting bowl was put on this very value; one that has begun
  // to slide no longer matches and is left to updateScreen.
  if (bottom->x() == waitingBowlX) bottom->setX(bowlStartX);
  if (ticket->x() == waitingTicketX) ticket->setX(ticketStartX);
  // The last bowl has left: it, its lid and its slip stay past the new edges.
  if (!currentWingOrder && bottom->x() > bowlCenterX) {
    bottom->setX(bowlEndX);
    clip->child("lid")->setX(bowlEndX);
    ticket->setX(ticketEndX);
  }
  if (bottles.empty()) return;
  std::tie(sauceStartX, sauceSpacing) =
      shelfLayout(static_cast<double>(bottles.size()), gameObj->OFFSCREEN_RIGHT - gameObj->OFFSCREEN_LEFT);
  auto shadows = clip->mc("shadows");
  for (std::size_t j = 0; j < bottles.size(); ++j) {
    auto& bottle = *bottles[j];
    // shelfX is updated even for a bottle that is away from the shelf, so its way home leads to
    // the new place.
    bottle.shelfX = sauceStartX + static_cast<double>(j) * sauceSpacing;
    // A bottle in the hand or on its way back comes home to the new spot itself.
    if (!bottle.isDragging && !bottle.isReturning && !bottle.isSquirting) bottle.clip->setX(bottle.shelfX);
    shadows->child("shadow" + std::to_string(j))->setX(bottle.shelfX);
  }
}

// Takes the station apart once; clearing clip at the end makes a second call, and later calls to
// updateScreen or placeEdgeElements, return at once.
void SauceScreen::destroy() {
  if (!clip) return;
  spinScope_.clear();
  // The bottles go with the picture; their listeners must not outlive the station.
  for (auto& bottle : bottles) bottle->destroy();
  wingQueue.clear();
  if (clip->parent() == gameObj->gameStage.get()) gameObj->gameStage->removeChild(clip);
  clip = {};
}

void SauceScreen::activateScreen() {
  if (!clip) return;  // released with its day
  try {
    if (clip->parent() != gameObj->gameStage.get()) gameObj->gameStage->addChild(clip);
    if (gameObj->soundManager) gameObj->soundManager->switchMusic("other");
    // Needs the picture, because createOrder resets its children; the clip check at the top
    // guarantees it.
    checkForWaitingOrder();
    isActive = true;
    const auto& user = *gameObj->userData;
    auto amounts = ticketWingAmounts();
    // The sauce hint appears from day 2 on, outside the guided training, when a bowl is here and
    // at least one ticket exists. The ticket that best fits the bowl is then put on the hanger.
    if (currentWingOrder && !user.hasTrained("sauce") && user.getDay() >= 2 && !gameObj->training &&
        !amounts.empty()) {
      if (gameObj->hud) gameObj->hud->showContextTraining("saucetraining");
      const int chosen = chooseTicket(amounts, currentWingOrder->meatAmount);
      auto& tickets = *gameObj->ticketManager;
      if (chosen >= 0) {
        // ticketWingAmounts adds one entry per ticket in the same order, so the chosen index is
        // valid in the ticket list too.
        auto ticket = tickets.tickets[static_cast<std::size_t>(chosen)];
        if (ticket != tickets.hangerTicket) {
          // The hanger holds one ticket, so the present one goes back to the line before the new
          // one takes its place.
          if (tickets.hangerTicket) tickets.hangerTicket->moveToLine(-1);
          tickets.hangerTicket = ticket;
          ticket->moveToHanger();
        }
      }
    }
  } catch (const std::exception&) {
    // Missing art or an unreadable ticket: the station stays as far as it got.
  }
  gameObj->runGarbageCollection();
}

std::vector<double> SauceScreen::ticketWingAmounts() const {
  // The first wing row's piece count of each live ticket's order (NaN without wings).
  std::vector<double> amounts;
  if (!gameObj->ticketManager) return amounts;
  for (const auto& ticket : gameObj->ticketManager->tickets) {
    const auto order = gameObj->customerData->getAvailableOrder(ticket->customerType, false);
    // An order without wings still gets an entry, a NaN, because skipping it would shift the
    // indexes chooseTicket returns.
    amounts.push_back(order.wings.empty() ? rt::num::nan() : order.wings.front().amount);
  }
  return amounts;
}

// Returns the index of the first exact match, else of the nearest amount, or -1 for an empty list.
// With a bowl of 5 and amounts 10, NaN, 4 the distances are 5, 999 and 1, so index 2 wins.
int SauceScreen::chooseTicket(const std::vector<double>& firstWingAmounts, double meatAmount) {
  int best = -1;
  double bestDistance = 0;
  for (std::size_t i = 0; i < firstWingAmounts.size(); ++i) {
    double a = firstWingAmounts[i];
    if (a == meatAmount) return static_cast<int>(i);
    double distance = std::isnan(a) ? 999 : std::abs(meatAmount - a);
    // The strict comparison lets the earlier ticket win a tie: for a bowl of 6, amounts 8 and 4
    // give index 0.
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

// Takes the picture off the stage but keeps the bowl and its phase flags, so the work can go on
// from the same point after activateScreen.
void SauceScreen::deactivateScreen() {
  if (clip && clip->parent() == gameObj->gameStage.get()) gameObj->gameStage->removeChild(clip);
  isActive = false;
}

// Queues the bowl and starts nothing; it comes in when checkForWaitingOrder next runs.
void SauceScreen::addToWingQueue(std::shared_ptr<models::WingOrder> bowl) { wingQueue.push_back(std::move(bowl)); }

// An index out of range, or NaN, is ignored; a fraction is cut off, so 1.7 removes entry 1.
void SauceScreen::removeFromWingQueue(double index) {
  if (index >= 0 && index < static_cast<double>(wingQueue.size()))
    wingQueue.erase(wingQueue.begin() + static_cast<std::ptrdiff_t>(index));
}

// Brings in the next bowl if none is being worked on. It runs on activation and after each
// finished bowl.
void SauceScreen::checkForWaitingOrder() {
  if (currentWingOrder || wingQueue.empty()) return;
  currentWingOrder = wingQueue.front();
  wingQueue.erase(wingQueue.begin());
  createOrder();
}

void SauceScreen::finishCurrentOrder() {
  if (gameObj->buildScreen) {
    gameObj->buildScreen->addToWingQueue(currentWingOrder);
    currentWingOrder->createBowl();
    gameObj->buildScreen->checkForBowlGaps();
  }
  // Must be emptied before the next call, which returns at once while a bowl is held. With nothing
  // waiting it stays null, and updateScreen then idles.
  currentWingOrder = nullptr;
  checkForWaitingOrder();
}

// Puts the picture back to its start for currentWingOrder, which must be set, and loads the meat
// art for it.
void SauceScreen::createOrder() {
  auto lid = clip->mc("lid");
  lid->gotoAndStop(1);
  lid->setY(lidStartY);
  lid->setX(bowlCenterX);
  clip->child("top")->setY(topStartY);
  auto bottom = clip->mc("bottom");
  bottom->setX(bowlStartX);
  auto ticket = clip->mc("infoticket");
  ticket->setX(ticketStartX);
  auto tumbler = clip->mc("tumbler");
  tumbler->gotoAndStop(1);
  tumbler->setVisible(false);
  for (const char* name : {"top", "bottom", "lid"}) clip->child(name)->setVisible(true);
  for (const char* name : kMeterChildren) clip->child(name)->setVisible(false);
  // The other phase flags are cleared by the step that ends each phase; these three outlast theirs
  // and are reset here for the new bowl.
  hasBeenSauced = hasFinishedPreparing = didLoopTumble = false;

  auto meatLayer = bottom->mc("meatholder");
  if (meatHolder) {
    if (meatHolder->parent() == meatLayer.get()) meatLayer->removeChild(meatHolder);
    meatHolder = {};
  }
  // The slip keeps its meat picture while it slides out, so the previous one is still here to be
  // removed.
  if (ticketMeatClip) {
    if (ticketMeatClip->parent() == ticket.get()) ticket->removeChild(ticketMeatClip);
    ticketMeatClip = {};
  }
  const auto& bowl = *currentWingOrder;
  for (const auto& pictures : kMeatPictures) {
    if (*pictures.meat != bowl.meatType) continue;
    meatHolder = ClipUtility::getNewMovieClip(pictures.bowl);
    ticketMeatClip = ClipUtility::getNewMovieClip(pictures.ticket);
    meatLayer->addChild(meatHolder);
    ticket->addChild(ticketMeatClip);
  }
  const double cookFrame = models::WingOrder::getCookFrame(bowl.meatType, bowl.cookAmount);
  if (meatHolder) {
    for (std::size_t i = 0; i < std::size(kPieces); ++i) {
      auto piece = meatHolder->mc(kPieces[i]);
      auto sauce = piece->mc("sauce");
      sauce->stop();
      sauce->setVisible(false);
      piece->mc("meat")->gotoAndStop(cookFrame);
      // One piece stands for up to three of the order: 3 shows meat1, 5 adds meat2, 7 or more
      // shows all three.
      piece->setVisible(i == 0 || (i == 1 && bowl.meatAmount > 3) || (i == 2 && bowl.meatAmount > 6));
    }
    auto sauce = ticketMeatClip->mc("sauce");
    sauce->stop();
    sauce->setVisible(false);
    ticketMeatClip->mc("meat")->gotoAndStop(cookFrame);
    ticketMeatClip->setScaleX(0.35);
    ticketMeatClip->setScaleY(0.35);
    ticketMeatClip->setX(30);
    ticketMeatClip->setY(64);
  } else {
    // The fryer only makes the six meats; any other bowl is sauced without pictures.
    Tracer::error("Sauce station: no pictures for meat type " + bowl.meatType);
  }
  ticket->tf("num_txt")->setText(rt::numberToText(bowl.meatAmount));
  playSound("trayslide.wav");
}

// Advances the station by one step. The slide-in runs beside the chain of phases below, of which
// one branch is taken per call.
void SauceScreen::updateScreen() {
  if (!currentWingOrder || !clip) return;
  auto bottom = clip->mc("bottom");
  auto ticket = clip->child("infoticket");
  // The bowl halts wherever it is while the meter runs or sauce falls, so the drip's position
  // relative to it stays right.
  if (!hasBeenSauced && !isMeterSaucing && !isSaucing) {
    bool arrived = easeX(*bottom, bowlCenterX, bowlTweenSpeed);
    easeX(*ticket, ticketCenterX, ticketTweenSpeed);
    if (arrived) {
      bottom->setX(bowlCenterX);
      // The bowl's arrival decides for both; the slip is set to its place even if its own easing
      // lags.
      ticket->setX(ticketCenterX);
    }
  }

  if (isMeterSaucing) {
    updateSauceMeter();
  } else if (isSaucing) {
    if (sauceSquirter) {
      auto drip = sauceSquirter->child("drip");
      // The drip falls 20 per call: from -100 it reaches 180 on the 14th call, passes 174 and ends
      // the phase.
      drip->setY(drip->y() + 20);
      if (drip->y() > 174) startAddingTumbler();
    }
  } else if (isAddingTumbler) {
    animTimer += 1;
    if (animTimer > delayBeforeAddingTumbler) {
      auto top = clip->child("top");
      top->setY(top->y() + topTweenSpeed);
      if (top->y() >= topEndY) {
        top->setY(topEndY);
        startSpinMeter();
      }
    }
  } else if (isMeterSpinning) {
    // No timer ends this phase or the tumble meter's; both wait for clickSpinButton.
    updateMeterPulse();
  } else if (isSpinning) {
    auto tumbler = clip->mc("tumbler");
    tumbler->nextFrame();
    // The spin plays the tumbler from frame 1 to 31, and the tumble meter starts when it gets
    // there.
    if (tumbler->currentFrame() == 31) {
      tumbler->gotoAndStop(31);
      startTumbleMeter();
    }
  } else if (isMeterTumbling) {
    updateMeterPulse();
  } else if (isTumbling) {
    updateTumble();
  } else if (isAddingLid) {
    updateLid();
  } else if (hasFinishedPreparing) {
    bool gone = easeX(*bottom, bowlEndX, bowlTweenSpeed);
    clip->child("lid")->setX(bottom->x());
    easeX(*ticket, ticketEndX, ticketTweenSpeed);
    if (gone) finishCurrentOrder();
  }
}

// The tumble plays 32 to 58, once more 41 to 50, then 59 to 66.
void SauceScreen::updateTumble() {
  auto tumbler = clip->mc("tumbler");
  tumbler->nextFrame();
  int frame = tumbler->currentFrame();
  // didLoopTumble tells the two passes apart: the first runs through 50 to 58 and jumps to 41; the
  // second reaches 50, jumps to 59 and ends at 66.
  if (frame >= 58 && !didLoopTumble) {
    tumbler->gotoAndStop(41);
    didLoopTumble = true;
  } else if (frame == 50 && didLoopTumble) {
    tumbler->gotoAndStop(59);
  } else if (frame == 66 && didLoopTumble) {
    tumbler->gotoAndStop(66);
    startAddingLid();
  }
}

// Raises the top and lowers the lid, using animTimer twice: first as the wait before the lid
// drops, then, reset on landing, as the pause before the bowl leaves.
void SauceScreen::updateLid() {
  animTimer += 1;
  auto top = clip->child("top");
  if (top->y() > topStartY) top->setY(top->y() - topTweenSpeed);
  auto lid = clip->child("lid");
  if (lid->y() < lidEndY) {
    if (animTimer > delayBeforeAddingLid) {
      lid->setY(lid->y() + lidTweenSpeed);
      if (lid->y() >= lidEndY) {
        // Landing exactly on lidEndY is what sends later calls to the branch below.
        lid->setY(lidEndY);
        animTimer = 0;
      }
    }
  } else if (animTimer > delayAfterAddingLid) {
    lid->setY(lidEndY);
    // The climb can carry the top a little past its rest position, so it is set exactly here.
    top->setY(topStartY);
    startFinishingBowl();
  }
}

void SauceScreen::startAddingTumbler() {
  animTimer = 0;
  isSaucing = false;
  isAddingTumbler = true;
  // Keeps the slide-in from running again for this bowl.
  hasBeenSauced = true;
  // Sauce may have been squirted before the bowl arrived, so bowl and slip are set on their places
  // now.
  clip->child("bottom")->setX(bowlCenterX);
  clip->child("infoticket")->setX(ticketCenterX);
}

// Swaps the tumbler for the bowl and top that startSpinMeter hid, and shows the sauced meat under
// the coming lid.
void SauceScreen::startAddingLid() {
  animTimer = 0;
  isTumbling = false;
  isAddingLid = true;
  for (const char* name : kMeterChildren) clip->child(name)->setVisible(false);
  clip->child("num_pulser")->setVisible(false);
  clip->child("tumbler")->setVisible(false);
  clip->child("top")->setVisible(true);
  clip->child("bottom")->setVisible(true);
  const int sauceFrame = FoodData::getSauceFrame(currentWingOrder->sauceType);
  clip->mc("lid")->gotoAndStop(sauceFrame);
  if (!meatHolder) return;
  // Asked for at this point because the amount, spin and tumble values are all stored in the order
  // by now.
  const double quality = currentWingOrder->getSauceQualityFrame();
  for (const char* name : kPieces) {
    auto sauce = meatHolder->mc(name)->mc("sauce");
    // Each sauce has a block of five quality frames: sauce frame 3 with quality 2 gives 2 + 2 * 5
    // = 12.
    sauce->gotoAndStop(quality + (sauceFrame - 1) * 5);
    sauce->setVisible(true);
  }
}

// Removes the meat from the bowl and starts the slide-out, which ends in finishCurrentOrder.
void SauceScreen::startFinishingBowl() {
  if (meatHolder) {
    rt::detach(meatHolder);
    meatHolder = {};
  }
  isAddingLid = false;
  hasFinishedPreparing = true;
  playSound("trayslide.wav");
  gameObj->finishTrainingStep(15);
}

// ------------------------------------------------------------------ the meters

void SauceScreen::startSauceMeter() {
  isMeterSaucing = true;
  // The needle starts at 15 degrees, not at the top.
  meterTimer = 15;
  clip->child("sauce_meter")->setVisible(true);
  auto number = clip->tf("num_txt");
  number->setVisible(true);
  number->setText("1");
  clip->child("num_pulser")->setVisible(true);
  clip->mc("sauce_meter")->mc("holder")->graphics().clear();
  // The dial's stop line points at the bowl's piece count, the number to let go at.
  if (auto line = clip->mc("sauce_meter")->getChildByName("target").tryAs<rt::MovieClip>(); line && currentWingOrder)
    line->gotoAndStop(static_cast<int>(std::clamp(currentWingOrder->meatAmount, 1.0, 12.0)));
  // Training steps follow the phases: 10 here, 11 at the squirt, 12 and 14 at the two button
  // clicks, 13 when the tumble meter starts and 15 once the lid is on.
  gameObj->finishTrainingStep(10);
  if (gameObj->hud && gameObj->hud->whichContextTraining == "saucetraining")
    gameObj->hud->showContextTraining("saucetraining2");
}

// The needle is 50 thick at 180 degrees, 35 at 135 or 225, and 20 from 90 degrees away onwards.
double SauceScreen::needleThickness(double angle) {
  return (90 - std::min(90.0, std::abs(angle - 180))) / 90 * 30 + 20;
}

void SauceScreen::updateSauceMeter() {
  meterTimer += sauceMeterSpeed;
  // One subtraction is enough as long as the speed stays below a full turn per call.
  if (meterTimer > 360) meterTimer -= 360;
  const int n = FoodData::getSauceNumberAmount(meterTimer);
  clip->tf("num_txt")->setText(std::to_string(n));
  auto pulser = clip->mc("num_pulser");
  // The pulse starts when the shown number equals the bowl's piece count. Requiring frame 1 keeps
  // it from restarting on each call while the number stays the same.
  if (currentWingOrder && n == currentWingOrder->meatAmount && pulser->currentFrame() == 1) pulser->gotoAndPlay(2);

  auto holder = clip->mc("sauce_meter")->mc("holder");
  rt::Graphics& g = holder->graphics();
  g.clear();
  g.lineStyle(needleThickness(meterTimer), 0x87FF48, 1);
  g.moveTo(130, 130);
  // The quarter turn taken off puts 0 at the top and makes the needle run clockwise: at 90 degrees
  // it points right, to (390, 130).
  const double theta = meterTimer / 360 * 2 * std::numbers::pi - std::numbers::pi / 2;
  g.lineTo(130 + 260 * std::cos(theta), 130 + 260 * std::sin(theta));
}

// Abandons the pouring without saucing the bowl. hasBeenSauced is still false, so the slide-in
// resumes and the meter can be started afresh.
void SauceScreen::stopSauceMeter() {
  isMeterSaucing = false;
  meterTimer = 0;
  clip->child("sauce_meter")->setVisible(false);
  clip->child("num_txt")->setVisible(false);
}

// Ends the meter with a pour: records sauce and amount, shows the verdict and lets the drip fall
// from x, y.
void SauceScreen::squirtSauce(const std::string& sauce, double x, double y) {
  if (!currentWingOrder) return;
  currentWingOrder->sauceType = sauce;
  // The meter's angle is the amount, so meterTimer must not be reset before this; startSpinMeter
  // does that later. Both values are stored before the verdict is asked for.
  currentWingOrder->sauceAmountValue = meterTimer;
  const std::string verdict = currentWingOrder->getSauceMessage();
  try {
    auto message = clip->mc("message");
    message->mc("inside")->gotoAndStop(verdict);
    message->gotoAndPlay(2);
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error with sauce message: ") + e.what());
  }
  auto* hud = gameObj->hud.get();
  if (hud && (hud->whichContextTraining == "saucetraining" || hud->whichContextTraining == "saucetraining2")) {
    hud->showContextTraining(verdict == "good" || verdict == "great" ? "saucegood" : "saucebad");
    gameObj->userData->setTrained("sauce");
  }

  auto bottom = clip->mc("bottom");
  auto meatLayer = bottom->mc("meatholder");
  if (sauceSquirter && sauceSquirter->parent() == meatLayer.get()) meatLayer->removeChild(sauceSquirter);
  sauceSquirter = ClipUtility::getNewMovieClip("sauce_squirtclip");
  meatLayer->addChild(sauceSquirter);
  auto drip = sauceSquirter->mc("drip");
  drip->setMask(sauceSquirter->child("masker"));
  drip->gotoAndStop(FoodData::getSauceFrame(sauce));
  // Turns the pouring point into one relative to the bowl: x 330 over a bowl at 250 becomes 80.
  drip->setX(x - bottom->x());
  drip->setY(y - bottom->y());

  isMeterSaucing = false;
  isSaucing = true;
  clip->child("sauce_meter")->setVisible(false);
  clip->child("num_txt")->setVisible(false);
  gameObj->finishTrainingStep(11);
  playSound("sauce_squirting.wav");
}

void SauceScreen::startSpinMeter() {
  isSaucing = false;
  isAddingTumbler = false;
  isMeterSpinning = true;
  meterTimer = 0;
  auto meter = clip->mc("spin_meter");
  meter->gotoAndPlay(1);
  for (const char* name : {"spin_btn", "spin_btn_pulser", "spin_meter", "tumbler"}) clip->child(name)->setVisible(true);
  // The tumbler stands in for bowl and top until startAddingLid shows them again.
  clip->child("bottom")->setVisible(false);
  clip->child("top")->setVisible(false);
  playSound("fryer_return.wav");
}

void SauceScreen::startTumbleMeter() {
  isSpinning = false;
  isMeterTumbling = true;
  meterTimer = 0;
  for (const char* name : {"spin_btn", "spin_btn_pulser", "tumble_meter_1", "tumble_meter_2"})
    clip->child(name)->setVisible(true);
  clip->mc("tumble_meter_1")->gotoAndPlay(1);
  // Runs one frame ahead of tumble_meter_1, which is the one that is measured.
  clip->mc("tumble_meter_2")->gotoAndPlay(2);
  gameObj->finishTrainingStep(13);
}

// The button pulses three frames before the running meter's middle.
void SauceScreen::updateMeterPulse() {
  auto meter = clip->mc(isMeterSpinning ? "spin_meter" : "tumble_meter_1");
  const double total = meter->totalFrames();
  // With 60 frames the pulse starts at frame 27.
  if (meter->currentFrame() == std::round(total * 0.5) - 3) clip->mc("spin_btn_pulser")->gotoAndPlay("pulse");
}

// With 60 frames, 28 to 32 are great and return 30, 26, 27, 33 and 34 are good and return 28.
// Further out the value is the distance to the nearer end, so frames 15 and 45 both give 15.
MeterReading SauceScreen::readSpinMeter(double f, double total) {
  const double c = total * 0.5;
  if (f == c - 2 || f == c - 1 || f == c || f == c + 1 || f == c + 2) return {"great", c};
  if (f == c - 4 || f == c - 3 || f == c + 3 || f == c + 4) return {"good", c - 2};
  if (f < c - 4) return {"early", f};
  if (f > c + 4) return {"late", total - f};
  // An odd frame count leaves the middle frames between the windows.
  return {"", f < c ? f : total - f};
}

// Wider than the spin meter: with 60 frames, 27 to 33 are great, 24 to 26 and 34 to 36 good. Great
// must be tested first because the good range contains it.
MeterReading SauceScreen::readTumbleMeter(double f, double total) {
  const double c = total * 0.5;
  if (f >= c - 3 && f <= c + 3) return {"great", c};
  if (f >= c - 6 && f <= c + 6) return {"good", c - 2};
  if (f < c - 6) return {"early", f};
  return {"late", total - f};
}

// Stops and hides a measured meter, shows its verdict and returns the bowl's value v / c.
double SauceScreen::stopMeter(rt::MovieClip& meter, MeterReading (*read)(double, double)) {
  meter.setVisible(false);
  meter.stop();
  const double total = meter.totalFrames();
  const MeterReading reading = read(meter.currentFrame(), total);
  auto message = clip->mc("message");
  if (!reading.verdict.empty()) message->mc("inside")->gotoAndStop(reading.verdict);
  message->gotoAndPlay(2);
  // Great gives 1; with 60 frames good gives 28 / 30, about 0.93, and stopping at frame 15 gives
  // 0.5.
  return reading.value / (total * 0.5);
}

// One button serves both meters, and the phase flag says which. The flag is cleared first, so each
// meter is measured once.
void SauceScreen::clickSpinButton(rt::MouseEvent&) {
  if (isMeterSpinning) {
    isMeterSpinning = false;
    isSpinning = true;
    // From frame 1 updateScreen plays the spin; the other branch starts the tumble at 32.
    clip->mc("tumbler")->gotoAndStop(1);
    const double value = stopMeter(*clip->mc("spin_meter"), &SauceScreen::readSpinMeter);
    if (currentWingOrder) currentWingOrder->sauceSpinValue = value;
    gameObj->finishTrainingStep(12);
    auto* hud = gameObj->hud.get();
    // The hint squirtSauce put up about the amount has served its purpose once the spin begins.
    if (hud && (hud->whichContextTraining == "saucegood" || hud->whichContextTraining == "saucebad"))
      hud->removeContextTraining();
    playSound("buttonclick.wav");
    playSound("sauce_tumble.wav");
  } else if (isMeterTumbling) {
    isMeterTumbling = false;
    isTumbling = true;
    clip->mc("tumbler")->gotoAndStop(32);
    auto shadow = clip->mc("tumble_meter_2");
    shadow->setVisible(false);
    shadow->stop();
    const double value = stopMeter(*clip->mc("tumble_meter_1"), &SauceScreen::readTumbleMeter);
    if (currentWingOrder) currentWingOrder->sauceTumbleValue = value;
    gameObj->finishTrainingStep(14);
    playSound("buttonclick.wav");
    playSound("sauce_tumble2.wav");
  }
  // Hidden after the press in either phase; startTumbleMeter shows the button again for the second
  // one.
  clip->child("spin_btn")->setVisible(false);
  clip->child("spin_btn_pulser")->setVisible(false);
}

void SauceScreen::drawArc(double x, double y, double radius, double start, double portion, double steps,
                          rt::MovieClip& target) {
  models::MeatBin::drawArc(x, y, radius, start, portion, steps, target);
}

}  // namespace dinerGame::screens
