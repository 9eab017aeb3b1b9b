/*
 * Plays a chain of announcement cards and then moves on to the next screen. The constructor turns
 * the player's state into two parallel lists, lineupTypes and lineupDetails, and setupNewUnlock
 * builds the card at currentLineupIndex from them. The frame handler waits until a card reaches
 * its last frame, tears it down and builds the next. If there is nothing to announce, the first
 * frame event already ends the screen. In both cases the game object shows the following screen
 * and is then asked to remove this one.
 */
#include "dinerGame/screens/UnlockScreen.hpp"

#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using models::Worker;

namespace {

// currentKind() returns a reference, so its answer for an index out of range must be an object
// that outlives the call.
const std::string kNone;

std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : ",") + item;
  return out;
}

}  // namespace

// A kind that is not listed, "fadeout" among them, gets the closing card.
const char* UnlockScreen::cardSymbol(const std::string& kind) {
  if (kind == "fadein") return "unlockfadein_screen";
  if (kind == "hire") return "newhire_screen";
  if (kind == "payday") return "payday_screen";
  if (kind == "season") return "newseason_screen";
  if (kind == "holiday") return "newholiday_screen";
  if (kind == "customer") return "newcustomer_screen";
  if (kind == "topping") return "newtopping_screen";
  return "unlockfadeout_screen";
}

// The lineup has to be decided first: setupScreen chooses between the first card and a plain black
// cover by whether the list is empty.
UnlockScreen::UnlockScreen(core::GameModule* gameObj, bool fromHire) : gameObj(gameObj) {
  decideLineup(fromHire);
  setupScreen();
}

UnlockScreen::UnlockScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

UnlockScreen::~UnlockScreen() { listeners.clear(); }

// An index outside the list gives an empty kind that matches no card, which lets
// destroyCurrentUnlock run with an empty lineup.
const std::string& UnlockScreen::currentKind() const {
  if (currentLineupIndex < 0 || currentLineupIndex >= static_cast<int>(lineupTypes.size())) return kNone;
  return lineupTypes[static_cast<std::size_t>(currentLineupIndex)];
}

void UnlockScreen::decideLineup(bool fromHire) {
  data::UserData& user = *gameObj->userData;
  // Both lists grow together, because setupNewUnlock reads a card's kind and its detail at the
  // same index.
  const auto add = [this](const std::string& kind, rt::Value detail) {
    lineupTypes.push_back(kind);
    lineupDetails.push_back(std::move(detail));
  };
  // A player who still has to hire gets no cards yet. Returning here leaves lastMonthSeen
  // untouched, so the month's cards are still due when a later screen decides its lineup.
  if (!user.didCreateWaiter && user.currentDay >= data::GameData::DAY_TO_HIRE) {
    shouldShowNewHire = true;
    return;
  }
  // The card appears on the hiring day itself, or on any day when the caller says the player has
  // just hired.
  if (fromHire || user.currentDay == data::GameData::DAY_TO_HIRE) add("hire", user.waiterName);
  if (user.isPayday()) add("payday", "");
  const double month = user.getMonth();
  // Month cards come once per change of month. Going from 2 to 3 adds "season" with "spring" and
  // then "holiday" with 3; going to 4 adds only the holiday. Month 1 gets its holiday only if
  // isNewYear() holds, but is marked as seen either way.
  if (month != user.lastMonthSeen) {
    if (month == 3) add("season", "spring");
    if (month == 6) add("season", "summer");
    if (month == 9) add("season", "fall");
    if (month == 12) add("season", "winter");
    if (month != 1 || user.isNewYear()) add("holiday", month);
    user.lastMonthSeen = month;
  }
  if (gameObj->customerManager && gameObj->customerManager->showNewCustomer)
    add("customer", gameObj->customerManager->showNewCustomerNum);
  for (const auto& tag : user.getAllToppingsToReveal()) add("topping", tag);
  // The fades are added only around real cards, so a lone "payday" becomes "fadein", "payday",
  // "fadeout". The front insertion is made in both lists to keep the indexes matched.
  if (!lineupTypes.empty()) {
    lineupTypes.insert(lineupTypes.begin(), "fadein");
    lineupDetails.insert(lineupDetails.begin(), "");
    add("fadeout", "");
  }
  Tracer::log("Unlocks: " + joined(lineupTypes));
}

void UnlockScreen::setupScreen() {
  clip = rt::make<rt::MovieClip>();
  if (!lineupTypes.empty()) {
    switchScreenMusic(*gameObj, "none");
    setupNewUnlock();
  } else {
    // Covers the stage for the one frame this screen lives.
    rt::Graphics& g = clip->graphics();
    g.beginFill(0x000000, 1);
    g.drawRect(-400, -400, 1440, 1280);
    g.endFill();
  }
  gameObj->gameOverlay->addChild(clip);
  listeners.listen(*clip, rt::Event::ENTER_FRAME, this, &UnlockScreen::updateScreen);
}

void UnlockScreen::updateScreen(rt::Event&) {
  if (lineupTypes.empty()) {
    if (shouldShowNewHire) {
      Tracer::log("Show the NEW HIRE screen before doing anything!");
      showNewHireScreen();
    } else {
      Tracer::log("No unlocks.");
      finishUnlocks();
    }
    // Either call above has asked for this screen to be removed, so no member may be used past
    // this point.
    return;
  }
  const std::string& kind = currentKind();
  if ((kind == "payday" || kind == "hire") && worker) worker->animateModel();
  // Equality makes the coin sound and the starburst go off as the card's playhead reaches
  // moneyFrame.
  if (kind == "payday" && subclip->currentFrame() == moneyFrame) {
    playScreenSound(*gameObj, "multicoin.wav");
    subclip->mc("starburst")->gotoAndPlay(2);
  }
  if (subclip->currentFrame() != subclip->totalFrames()) return;
  const auto count = static_cast<int>(lineupTypes.size());
  // With three cards, indexes 0 and 1 go on to another card, and index 2 ends the lineup because 3
  // < 3 is false.
  if (currentLineupIndex + 1 < count) {
    Tracer::log(std::to_string(currentLineupIndex + 1) + " < " + std::to_string(count) + " -- Do the next unlock.");
    // The old card must go first: its clean-up depends on the current kind, and setupNewUnlock
    // moves the index on.
    destroyCurrentUnlock();
    setupNewUnlock();
  } else {
    Tracer::log("Finished with the unlock lineup.");
    finishUnlocks();
  }
}

void UnlockScreen::setupNewUnlock() {
  ++currentLineupIndex;
  const std::string& kind = currentKind();
  const rt::Value& detail = lineupDetails[static_cast<std::size_t>(currentLineupIndex)];
  // Assigned before the branches because the setup methods below place their parts inside subclip.
  // The fade cards match no branch and play just as they are.
  subclip = ClipUtility::getNewMovieClip(cardSymbol(kind));
  if (kind == "payday") {
    setupPayDay();
  } else if (kind == "hire") {
    setupNewHire();
  } else if (kind == "topping") {
    setupTopping();
  } else if (kind == "customer") {
    setupCustomer();
  } else if (kind == "holiday") {
    subclip->mc("labelMC")->gotoAndStop(detail.toNumber());
    // The holiday's cue is the new-customer music.
    playScreenSound(*gameObj, "music_newcustomer");
    if (gameObj->challengeManager) gameObj->challengeManager->recordUnlockHoliday(detail.toNumber());
  } else if (kind == "season") {
    subclip->mc("labelMC")->gotoAndStop(detail.toText());
    playScreenSound(*gameObj, "music_newseason");
    if (gameObj->challengeManager) gameObj->challengeManager->recordUnlockSeason(detail.toText());
  }
  clip->addChildAt(subclip, 0);
}

// Building this card is what pays the player: the weekly wage is added to totalTips here, so it
// must be built only once per payday.
void UnlockScreen::setupPayDay() {
  data::UserData& user = *gameObj->userData;
  playScreenSound(*gameObj, "endofday.wav");
  worker = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, subclip->mc("circleMC"), *gameObj->workerData,
                                    130, 80, 1, false, false, false);
  worker->playAnimation("payday");
  subclip->path<rt::TextField>("starburst.burst.money")->setText(user.getWeeklyWageText());
  data::UserData::addToCount(user.totalTips, user.getWeeklyWage());
  if (gameObj->challengeManager) gameObj->challengeManager->recordPayDay();
}

// Shows the hired waiter, not the player's chef: the figure is dressed from waiterData, and the
// name is the detail stored by decideLineup.
void UnlockScreen::setupNewHire() {
  playScreenSound(*gameObj, "customer_overjoyed.wav");
  worker = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, subclip->mc("circleMC"), *gameObj->waiterData,
                                    138, 75, 0.85, false, false, false);
  worker->playAnimation("levelup");
  subclip->path<rt::TextField>("circleMC.customername")
      ->setText(lineupDetails[static_cast<std::size_t>(currentLineupIndex)].toText());
}

void UnlockScreen::setupTopping() {
  data::UserData& user = *gameObj->userData;
  const std::string tag = lineupDetails[static_cast<std::size_t>(currentLineupIndex)].toText();
  const double index = user.getToppingIndex(tag);
  if (gameObj->challengeManager) gameObj->challengeManager->recordUnlockTopping(false);
  // A tag without a valid index in toppingNames is shown by the tag itself, which also keeps the
  // access in range.
  const bool known = index >= 0 && index < static_cast<double>(user.toppingNames.size());
  subclip->path<rt::TextField>("circleMC.customername")
      ->setText(known ? user.toppingNames[static_cast<std::size_t>(index)] : tag);
  toppingClip = ClipUtility::getNewMovieClip("newtopping_topping");
  // Without a matching picture the card still appears with its text, and the topping is still
  // recorded below.
  try {
    toppingClip->gotoAndStop(tag);
  } catch (const std::exception&) {
    Tracer::error("No picture of the topping " + tag);
  }
  subclip->path<rt::MovieClip>("circleMC.topping.inside")->addChild(toppingClip);
  // The lineup was fixed in decideLineup, so recording the topping now cannot alter the cards
  // still to come.
  user.rememberRevealedTopping(tag);
  playScreenSound(*gameObj, "music_newtopping");
}

void UnlockScreen::setupCustomer() {
  // customerManager needs no test here, since decideLineup adds this card only when it exists.
  const double n = gameObj->customerManager->showNewCustomerNum;
  const std::string name = gameObj->customerData->getCustomerName(n);
  buildCustomer(n);
  subclip->path<rt::TextField>("circleMC.customername")->setText(name);
  // The new customer's cue is the holiday music.
  playScreenSound(*gameObj, "music_newholiday");
  if (gameObj->challengeManager) gameObj->challengeManager->recordUnlockCustomer(name);
}

void UnlockScreen::buildCustomer(double n) {
  const data::CustomerData& customers = *gameObj->customerData;
  customerClip = ClipUtility::getNewMovieClip("customerMC");
  data::CustomerDressing::dress(*customerClip, customers.getCustomerClipName(n));
  data::CustomerDressing::setOutfitFrame(
      *customerClip,
      data::CustomerDressing::outfitFrame(customers.getCustomerHolidayOutfitMonth(n), gameObj->userData->getMonth()));
  customerClip->gotoAndPlay("outsideoverjoyed");
  customerClip->setScaleX(0.8);
  customerClip->setScaleY(0.8);
  customerClip->setX(141);
  customerClip->setY(75);
  subclip->mc("circleMC")->addChild(customerClip);
}

// Undresses the figure before detaching it and clears the pointer, so a repeated call returns at
// once.
void UnlockScreen::destroyCustomer() {
  if (!customerClip) return;
  data::CustomerDressing::undress(*customerClip);
  rt::detach(customerClip);
  customerClip = nullptr;
}

// Takes down what the current kind added and then the card that holds it. It has to run while
// currentLineupIndex still points at that card.
void UnlockScreen::destroyCurrentUnlock() {
  const std::string& kind = currentKind();
  if ((kind == "payday" || kind == "hire") && worker) {
    worker->destroy();
    worker.reset();
  } else if (kind == "customer") {
    destroyCustomer();
  } else if (kind == "topping" && toppingClip) {
    rt::detach(toppingClip);
    toppingClip = nullptr;
  }
  if (subclip) {
    rt::detach(subclip);
    subclip = nullptr;
  }
}

// The next screen is shown before this one is removed. The game object is held in a local so that
// nothing is read from this screen once its removal has begun; showNewHireScreen works the same
// way.
void UnlockScreen::finishUnlocks() {
  core::GameModule* game = gameObj;
  game->showStartDayScreen();
  game->removeUnlockScreen();
}

void UnlockScreen::showNewHireScreen() {
  core::GameModule* game = gameObj;
  game->showNewHireScreen();
  game->removeUnlockScreen();
}

void UnlockScreen::destroy() {
  // Released here whatever the current kind is; destroyCurrentUnlock then finds worker null and
  // goes on to the card.
  if (worker) {
    worker->destroy();
    worker.reset();
  }
  // A failure in the card's clean-up must not keep the frame handler and the main clip from being
  // removed below.
  try {
    destroyCurrentUnlock();
  } catch (const std::exception&) {
  }
  listeners.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
