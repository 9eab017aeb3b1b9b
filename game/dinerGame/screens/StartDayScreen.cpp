/*
 * Plays the scene that precedes a working day and then hands over to the day itself. Construction
 * does all the building in one pass: the clip goes on the overlay, the day number is written, the
 * frame handler is attached, and the worker, the customers and the order hints are placed. After
 * that the handler drives everything from the clip's current frame. The customer manager's lineup
 * should be ready before the screen is built, since both the crossing customer and the hints are
 * read from it.
 */
#include "dinerGame/screens/StartDayScreen.hpp"

#include <algorithm>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/FinishDayScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// Customers never shown outside, unless the player has unlocked them.
constexpr const char* kExcludedNames[] = {"Santa"};

bool contains(const std::vector<double>& list, double n) { return std::find(list.begin(), list.end(), n) != list.end(); }

}  // namespace

StartDayScreen::StartDayScreen(core::GameModule* gameObj) : gameObj(gameObj) { setupScreen(); }

// Leaves clip and worker null. updateScreen dereferences both, so it must not run on such an
// object, while destroy() tests each of them first.
StartDayScreen::StartDayScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

// Clearing the listeners keeps the frame handler from being called on a dead object. The clip is
// not detached here; that is the work of destroy().
StartDayScreen::~StartDayScreen() { listeners.clear(); }

// The limits are cumulative, so for an even r from 0 up to 1 the shares are 30%, 30%, 20% and 20%.
// With r = 0.45 the first test fails and the second holds, giving the comics; r = 0.3 exactly
// gives the comics too, as the comparisons are strict.
StartDayScreen::Activity StartDayScreen::activityFor(double r) {
  if (r < 0.3) return {"readpaper1", "book", "newspaper"};
  if (r < 0.6) return {"readpaper1", "book", "comics"};
  if (r < 0.8) return {"chewgum3", "", ""};
  return {"drinkcoffee4", "mug", "soda"};
}

void StartDayScreen::setupScreen() {
  rt::Stage& stage = gameObj->appStage();
  // Remembered so that updateScreen can set the same quality again when the scene ends.
  originalQuality = stage.quality();
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  gameObj->gameOverlay->addChild(clip);

  const std::string day = rt::numberToText(gameObj->userData->getDay());
  auto dayMC = clip->mc("dayMC");
  // Both versions of the day counter get the number, although only the one in notulloclip is made
  // visible below.
  for (const char* field : {"clip.day_text", "clip.day_shadow", "notulloclip.day_text", "notulloclip.day_shadow"})
    dayMC->path<rt::TextField>(field)->setText(day);
  dayMC->path<rt::TextField>("notulloclip.return_txt")->setText("");
  dayMC->child("clip")->setVisible(false);
  dayMC->child("notulloclip")->setVisible(true);

  clip->gotoAndPlay(1);
  // updateScreen uses worker without a test, and worker is built a few lines further down, so no
  // frame event may be dispatched before this method has finished.
  listeners.listen(*clip, rt::Event::ENTER_FRAME, this, &StartDayScreen::updateScreen);
  switchScreenMusic(*gameObj, "none");
  playScreenSound(*gameObj, "startofday.wav");

  worker = std::make_unique<models::Worker>(gameObj, *gameObj->apiHelper->api, clip->mc("workerholder"),
                                            *gameObj->workerData, 0, 0, 0.22, false, false, false);
  worker->playAnimation("startday");
  setupCustomers();
  setupOrderHints();
  stage.setFrameRate(30);
}

// Fills the rigs in a fixed order: the crossing customer first, because the lineup decides that
// one, then the reader and the foreground figure, each drawn to differ from those already in
// customersShown.
void StartDayScreen::setupCustomers() {
  const data::CustomerData& customers = *gameObj->customerData;
  const data::UserData& user = *gameObj->userData;
  std::vector<double> avoid;
  for (const char* name : kExcludedNames) {
    const double n = customers.getCustomerIndex(name);
    // A number outside customersUnlocked counts as locked, which also keeps the array access in
    // range. A -1 on the avoid list does no harm, as the draw below rejects -1 anyway.
    const bool unlocked = n >= 0 && n < static_cast<double>(user.customersUnlocked.size()) &&
                          user.customersUnlocked[static_cast<std::size_t>(n)] == 1;
    if (!unlocked) avoid.push_back(n);
  }
  std::string avoidText;
  for (double n : avoid) avoidText += (avoidText.empty() ? "" : ",") + rt::numberToText(n);
  Tracer::log("IDs to Avoid: " + avoidText);

  customersShown.clear();
  const auto& lineup = gameObj->customerManager->customerLineup;
  // front() needs at least one entry, so an empty lineup falls back to a random customer.
  const double crossing = lineup.empty() ? customers.drawRandomCustomer() : lineup.front();
  auto cross = clip->mc("customercross");
  setupCustomerModel(*cross, customers.getCustomerClipName(crossing));
  customersShown.push_back(crossing);
  cross->gotoAndPlay("walk");

  // Drawn from 1 to the total less one: never the art-less customer 0.
  const auto pick = [&] {
    // Starting at -1 forces at least one draw. The loop ends only on a number that is neither
    // shown nor avoided, so the pool must hold one. With 4 shown and 12 avoided, the draws 4, 12,
    // 7 return 7.
    double n = -1;
    while (n == -1 || contains(customersShown, n) || contains(avoid, n)) n = customers.drawRandomCustomer();
    return n;
  };
  const double reading = pick();
  auto reader = clip->mc("customerreading");
  setupCustomerModel(*reader, customers.getCustomerClipName(reading));
  customersShown.push_back(reading);

  auto foreground = clip->mc("customerfg");
  // On a small screen the foreground rig is never dressed, and destroy() skips it under the same
  // condition. The two tests have to stay alike.
  if (gameObj->isSmallScreen) {
    foreground->stop();
  } else {
    const double fg = pick();
    setupCustomerModel(*foreground, customers.getCustomerClipName(fg));
    customersShown.push_back(fg);
    foreground->gotoAndPlay("walk");
  }

  const Activity activity = activityFor(rt::mathRandom());
  reader->gotoAndPlay(activity.label);
  // Tests the first character of the name: the chewing activity has an empty prop, so no prop clip
  // is looked up for it.
  if (*activity.prop) reader->mc(activity.prop)->gotoAndStop(activity.propLabel);
}

// Callers pass just the clip name; the customer's number is looked up from it to find the holiday
// month, which together with the player's current month decides the outfit frame.
void StartDayScreen::setupCustomerModel(rt::MovieClip& rig, const std::string& clipName) {
  const data::CustomerData& customers = *gameObj->customerData;
  data::CustomerDressing::dress(rig, clipName);
  const double month = customers.getCustomerHolidayOutfitMonth(customers.getCustomerIndex(clipName));
  data::CustomerDressing::setOutfitFrame(rig,
                                         data::CustomerDressing::outfitFrame(month, gameObj->userData->getMonth()));
}

// Hides the hint clips of every row first and then shows one set per row returned, so a short
// lineup leaves the remaining rows hidden. Clip names count from 1: the second row uses
// sauce_hint2, numberhint2 and meathint2.
void StartDayScreen::setupOrderHints() {
  const auto hint = [&](const char* kind, int row) { return clip->mc(kind + std::to_string(row)); };
  for (int n = 1; n <= FinishDayScreen::HINT_ROWS; ++n)
    for (const char* kind : {"sauce_hint", "numberhint", "meathint"}) hint(kind, n)->setVisible(false);
  data::CustomerData& customers = *gameObj->customerData;
  const auto rows = FinishDayScreen::getHintRows(gameObj->customerManager->customerLineup,
                                                 [&](double number) { return customers.getCustomerOrderData(number); });
  int n = 0;
  for (const auto& row : rows) {
    ++n;
    auto sauce = hint("sauce_hint", n);
    sauce->setVisible(true);
    sauce->gotoAndStop(data::FoodData::getSauceFrame(row.sauce));
    auto number = hint("numberhint", n);
    number->setVisible(true);
    number->gotoAndStop(row.amount);
    auto meat = hint("meathint", n);
    meat->setVisible(true);
    meat->gotoAndStop(FinishDayScreen::getMeatHintFrame(row.meat));
  }
}

void StartDayScreen::updateScreen(rt::Event&) {
  worker->animateModel();
  if (clip->currentFrame() == clip->totalFrames()) {
    // Cleared before the game starts, so the handler cannot run a second time for the same last
    // frame.
    listeners.clear();
    gameObj->appStage().setQuality(originalQuality);
    // The game object destroys this screen in removeStartDayScreen: nothing of it is used after.
    core::GameModule* game = gameObj;
    game->startGame();
    game->removeStartDayScreen();
    return;
  }
  // The crossing customer stops walking at frame 66 and cheers at frame 72, which is 6 frames or
  // 0.2 seconds later at the 30 frames a second set in setupScreen.
  if (clip->currentFrame() == STAND_FRAME) clip->mc("customercross")->gotoAndPlay("stand");
  if (clip->currentFrame() == OVERJOYED_FRAME) clip->mc("customercross")->gotoAndPlay("outsideoverjoyed");
}

void StartDayScreen::destroyCustomerModel(rt::MovieClip& rig) { data::CustomerDressing::undress(rig); }

// May be called again, since worker and clip are tested and then set to null. The rigs are
// undressed before the clip is let go because they are reached through it.
void StartDayScreen::destroy() {
  listeners.clear();
  if (worker) {
    worker->destroy();
    worker.reset();
  }
  if (!clip) return;
  destroyCustomerModel(*clip->mc("customercross"));
  if (!gameObj->isSmallScreen) destroyCustomerModel(*clip->mc("customerfg"));
  destroyCustomerModel(*clip->mc("customerreading"));
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace dinerGame::screens
