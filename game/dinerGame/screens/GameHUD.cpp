/*
 * Turns taps and game events into changes of the day's overlay clip. A station tap passes
 * canClickInTraining and startTransition, which records the target; updateHUD then fades the cover
 * frame by frame and calls triggerTransition once it is opaque, where the old screen is
 * deactivated and the new one activated. The alerts read currentStation and transitionToScreen
 * too, and their icons stay down for a station already shown or on its way. The menu is likewise
 * requested by a tap and opened by a later updateHUD. The day-one script and the context hints
 * share one training clip.
 */
#include "dinerGame/screens/GameHUD.hpp"

#include <array>
#include <filesystem>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/display/Shape.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// The four stations with a button and a ring, and the training steps that the
// fade's arrival there finishes.
struct RingStation {
  const char* name;
  const char* button;
  const char* ring;
  std::array<double, 2> steps;
  // How many entries of steps count: the array has room for two, and the 0 that fills it for a
  // one-step station is not passed on.
  std::size_t stepCount;
};

constexpr std::array<RingStation, 4> kRingStations = {{
    {"order", "order_btn", "order_ring", {3, 21}, 2},
    {"grill", "grill_btn", "grill_ring", {4, 0}, 1},
    {"sauce", "sauce_btn", "sauce_ring", {9, 0}, 1},
    {"build", "build_btn", "build_ring", {16, 0}, 1},
}};

const RingStation* ringStation(const std::string& name) {
  for (const auto& s : kRingStations)
    if (name == s.name) return &s;
  // Null tells the caller that the target has no ring and no arrival step, as with "takeOrder" or
  // "ending".
  return nullptr;
}

// Switches that take the player away from the kitchen: no station buttons.
bool isCounterScene(const std::string& name) {
  return name == "takeOrder" || name == "giveOrder" || name == "diningGiveOrder" || name == "diningTakeOrder";
}

// The training step at which a station button works; 0 for none (the order button).
double trainingStepOfButton(const std::string& button) {
  if (button == "grill_btn") return 4;
  if (button == "sauce_btn") return 9;
  if (button == "build_btn") return 16;
  return 0;
}

void showAndPlay(const rt::Ref<rt::MovieClip>& mc) {
  mc->setVisible(true);
  mc->play();
}

void hideAndStop(const rt::Ref<rt::MovieClip>& mc) {
  mc->setVisible(false);
  mc->stop();
}

}  // namespace

GameHUD::GameHUD(core::GameModule* gameObj) : gameObj(gameObj) { setupScreen(); }

// Only the listeners end here; taking the clips off the overlay is the work of destroy().
GameHUD::~GameHUD() {
  scope.clear();
  trainingScope.clear();
}

void GameHUD::setupScreen() {
  clip = ClipUtility::getNewMovieClip("hudMC");
  gameObj->gameOverlay->addChild(clip);
  clip->setMouseEnabled(false);

  for (const auto& s : kRingStations) clip->child(s.ring)->setVisible(false);

  scope.listen(*clip->child("order_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickOrder);
  scope.listen(*clip->child("sauce_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickSauce);
  scope.listen(*clip->child("build_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickBuild);
  scope.listen(*clip->child("grill_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickGrill);
  scope.listen(*clip->child("pause_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickPause);
  scope.listen(*clip->child("mute_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickMute);
  scope.listen(*clip->child("unmute_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickUnmute);
  scope.listen(*clip->child("menu_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickMenu);
  scope.listen(*clip->child("photo_btn"), rt::MouseEvent::MOUSE_DOWN, this, &GameHUD::clickPhoto);

  clip->child("photo_btn")->setVisible(gameObj->apiHelper->canTakeScreenshots());

  updateMuteButton();

  auto pausedBG = clip->mc("pausedBG");
  pausedBG->setVisible(false);
  pausedBG->setMouseEnabled(true);
  auto doorchime = clip->mc("doorchime_alert");
  doorchime->setVisible(false);
  doorchime->stop();
  doorchime->setMouseEnabled(false);
  for (const char* timer : {"red_timer", "yellow_timer", "blue_timer"}) {
    auto icon = clip->mc(timer);
    icon->setVisible(false);
    icon->setMouseEnabled(false);
    icon->stop();
  }

  if (gameObj->userData->currentDay == 1 && gameObj->training) {
    newTrainingClip();
    // The listener calls the game object, not the HUD, and sits in a scope of its own so that
    // dropTrainingClip can end it without touching the button listeners.
    trainingScope.listen(*trainingClip, rt::Event::ENTER_FRAME, gameObj, &core::GameModule::animateTraining);
  }

  clip->child("fps_txt")->setVisible(false);

  placeEdgeElements();
}

// Edge elements follow the visible area's edges on wide screens; the game
// object calls this again whenever the window's shape changes.
void GameHUD::placeEdgeElements() {
  // destroy() leaves clip null, and a later change of the window's shape must then find nothing to
  // place.
  if (!clip) return;
  const double left = gameObj->OFFSCREEN_LEFT;
  const double right = gameObj->OFFSCREEN_RIGHT;
  clip->child("ticketline_left")->setX(left);
  clip->child("ticketline_right")->setX(right);
  // With the edges at 0 and 640 the menu button lands at 9, the photo button at 543, pause at 574
  // and both sound buttons, which share one place, at 605.
  clip->child("menu_btn")->setX(left + 9);
  clip->child("photo_btn")->setX(right - 97);
  clip->child("pause_btn")->setX(right - 66);
  clip->child("mute_btn")->setX(right - 35);
  clip->child("unmute_btn")->setX(right - 35);
  clip->child("photopopup")->setX(right - 84);
  if (trainingClip && gameObj->training) {
    // The hint of step 2 belongs to the left edge; at other steps the clip stays at 0.
    trainingClip->setX(gameObj->trainingStep == 2 ? left : 0);
    // A step's arrow keeps its distance from the visible right edge.
    if (auto arrow = trainingClip->getChildByName("arrow")) arrow->setX(arrow->x() + right - placedRight);
  } else if (trainingClip && whichContextTraining != "none") {
    trainingClip->setX(contextHintX(whichContextTraining));
  }
  // Updated last, because the arrow above moves by the difference to the previous edge: going from
  // 640 to 700 shifts it by 60, and a second call with the same edge shifts it by 0.
  placedRight = right;
}

void GameHUD::startHUD() {
  updateMuteButton();
  startTransition("order", true);
}

void GameHUD::startTransition(const std::string& name, bool instant) {
  // A request during a fade is dropped, not queued, so the target stays the same from the start of
  // the fade to the exchange.
  if (duringTransition) return;
  transitionToScreen = name;
  duringTransition = true;
  switchedTransition = false;
  auto cover = clip->child("transition");
  cover->setVisible(true);
  cover->setAlpha(0);
  // From alpha 1 the next updateHUD exchanges the stations at once, and only the fade back takes
  // several frames.
  if (instant) cover->setAlpha(1);
  if (whichContextTraining != "none") removeContextTraining();
}

void GameHUD::updateHUD() {
  auto cover = clip->child("transition");
  if (duringTransition && !switchedTransition) {
    // At 0.2 a frame the cover needs about five updates to become opaque and as many to clear.
    cover->setAlpha(cover->alpha() + transitionSpeed);
    if (cover->alpha() >= 1) {
      cover->setAlpha(1);
      // duringTransition is still true in this call, so a startTransition made by a screen while
      // it is activated or deactivated is ignored. The cover starts to clear on the next update.
      triggerTransition();
      switchedTransition = true;
    }
  } else if (duringTransition && switchedTransition) {
    cover->setAlpha(cover->alpha() - transitionSpeed);
    if (cover->alpha() <= 0) {
      cover->setAlpha(0);
      cover->setVisible(false);
      duringTransition = false;
    }
  }

  if (waitingToOpenMenu) {
    waitingToOpenTimer += 1;
    // The menu opens on the second update after the tap, with pausedBG up in between. Both request
    // fields are reset afterwards; if the timer were not, the next request would count on from 2
    // and never meet this test.
    if (waitingToOpenTimer == 2) {
      gameObj->grillScreen->quietSoundWhenPaused();
      gameObj->orderScreen->stopFurniMusic();
      gameObj->showMenuScreen();
      clip->child("pausedBG")->setVisible(false);
      waitingToOpenMenu = false;
      waitingToOpenTimer = 0;
    }
  }
}

// Returns a borrowed pointer that callers test for null before use.
StationScreen* GameHUD::stationScreen(const std::string& name) const {
  if (name == "order") return gameObj->orderScreen.get();
  if (name == "grill") return gameObj->grillScreen.get();
  if (name == "sauce") return gameObj->sauceScreen.get();
  if (name == "build") return gameObj->buildScreen.get();
  if (name == "takeOrder") return gameObj->takeOrderScreen.get();
  if (name == "giveOrder") return gameObj->giveOrderScreen.get();
  if (name == "diningTakeOrder") return gameObj->diningTakeOrderScreen.get();
  if (name == "diningGiveOrder") return gameObj->diningGiveOrderScreen.get();
  return nullptr;
}

void GameHUD::triggerTransition() {
  for (const auto& s : kRingStations) clip->child(s.ring)->setVisible(false);

  // Before the first switch currentStation is "none", so no screen is deactivated.
  if (StationScreen* leaving = stationScreen(currentStation)) leaving->deactivateScreen();

  // Copied so that the rest of the exchange works with one name, whatever the calls below do to
  // the member.
  const std::string target = transitionToScreen;
  if (StationScreen* entering = stationScreen(target)) entering->activateScreen();
  if (const RingStation* station = ringStation(target)) {
    clip->child(station->ring)->setVisible(true);
    // Arriving at "order" passes steps 3 and 21, arriving at "grill" only step 4.
    gameObj->finishTrainingStepAt(std::span(station->steps.data(), station->stepCount));
  }

  auto& user = *gameObj->userData;
  const bool waitingToEnd = gameObj->orderScreen->isWaitingToEnd;
  // The ribbon hint is marked as trained as soon as it is asked for, so later arrivals at the
  // order station skip it.
  if (target == "order" && user.hasRibbon() && !user.hasTrained("ribbon") && !waitingToEnd) {
    showContextTraining("ribbon");
    user.setTrained("ribbon");
  }

  // isWaitingToEnd keeps the buttons hidden even at a kitchen station, so the player cannot tap
  // away from the closing.
  setStationButtonsVisible(!isCounterScene(target) && !waitingToEnd);

  // For "ending" neither name is updated: currentStation keeps the station just left and
  // transitionToScreen stays "ending".
  if (target == "ending") {
    gameObj->showFinishDayScreen();
  } else {
    currentStation = target;
    transitionToScreen = "none";
  }
}

void GameHUD::setStationButtonsVisible(bool visible) {
  for (const auto& s : kRingStations) clip->child(s.button)->setVisible(visible);
}

void GameHUD::disableStationButtons() { setStationButtonsVisible(false); }

void GameHUD::enableStationButtons() { setStationButtonsVisible(true); }

void GameHUD::clickStation(const rt::MouseEvent& event, const std::string& station) {
  // Tapping the current station, or one that training or closing time blocks, still makes the
  // click sound but does not switch.
  if (currentStation != station && canClickInTraining(event)) {
    if (station == "order") gameObj->orderScreen->registerClickForForcing();
    startTransition(station, false);
  }
  playScreenSound(*gameObj, "buttonclick.wav");
}

void GameHUD::clickOrder(rt::MouseEvent& event) { clickStation(event, "order"); }
void GameHUD::clickGrill(rt::MouseEvent& event) { clickStation(event, "grill"); }
void GameHUD::clickSauce(rt::MouseEvent& event) { clickStation(event, "sauce"); }
void GameHUD::clickBuild(rt::MouseEvent& event) { clickStation(event, "build"); }

void GameHUD::openMenuSoon() {
  // A tap that lands while the menu is on its way, or already open over the
  // paused day, would leave a request behind that reopens the menu by itself
  // after "Back to Game".
  if (waitingToOpenMenu || gameObj->isGamePaused()) return;
  playScreenSound(*gameObj, "buttonclick.wav");
  clip->child("pausedBG")->setVisible(true);
  waitingToOpenMenu = true;
}

void GameHUD::clickPause(rt::MouseEvent&) { openMenuSoon(); }
void GameHUD::clickMenu(rt::MouseEvent&) { openMenuSoon(); }

void GameHUD::clickMute(rt::MouseEvent&) {
  if (gameObj->soundManager) gameObj->soundManager->muteSound();
  updateMuteButton();
}

void GameHUD::clickUnmute(rt::MouseEvent&) {
  // Unmuted before the click is played, so that the click can be heard; muting plays none.
  if (gameObj->soundManager) gameObj->soundManager->unmuteSound();
  playScreenSound(*gameObj, "buttonclick.wav");
  updateMuteButton();
}

void GameHUD::clickPhoto(rt::MouseEvent&) {
  // Taken before the notice is started, so the notice is not yet playing when the picture is asked
  // for.
  const std::filesystem::path photo = gameObj->apiHelper->takeScreenshot();
  playScreenSound(*gameObj, "takephoto.wav");
  auto popup = clip->mc("photopopup");
  popup->gotoAndPlay(2);
  // An empty path gives no folder to name; the notice then plays without the extra line.
  if (!photo.empty()) showPhotoPlace(*popup, photo);
}

// The player has to find the photo: below the notice, on a line that leaves
// with it, the folder it went to, right-aligned under the notice's right edge.
void GameHUD::showPhotoPlace(rt::MovieClip& popup, const std::filesystem::path& photo) {
  try {
    auto notice = popup.mc("notice");
    auto place = rt::make<rt::TextField>();
    place->setName("place_txt");
    place->setWordWrap(false);
    place->setMultiline(false);
    rt::TextFormat format;
    format.size = 9;
    format.color = 0x2B1A0A;
    place->setDefaultTextFormat(format);
    place->setText("in " + rt::pathForPlayer(photo.parent_path()));
    place->setMouseEnabled(false);
    // Measured only once the format and the text are set. The margin of 8 counts in the alignment:
    // text 60 wide gives a field of 68, which starts at 32 when the notice's right edge is at 100.
    place->setWidth(place->textWidth() + 8);
    place->setHeight(place->textHeight() + 4);
    // In the notice's own coordinates, since the line becomes its child, and read before the line
    // is added, which could enlarge the box.
    const rt::Rectangle box = notice->getBounds(notice.get());
    const double right = box.x + box.width;
    const double below = box.y + box.height;
    auto backdrop = rt::make<rt::Shape>();
    backdrop->graphics().beginFill(0xFFFFFF);
    backdrop->graphics().drawRect(right - place->width(), below, place->width(), place->height());
    place->setX(right - place->width());
    place->setY(below);
    // The backdrop goes in first so that it lies under the text.
    notice->addChild(backdrop);
    notice->addChild(place);
  } catch (const std::exception& e) {
    Tracer::error(std::string("The photo notice cannot say where the photo went: ") + e.what());
  }
}

void GameHUD::updateMuteButton() {
  // Without a sound manager the state counts as not muted, and the mute button shows.
  const bool muted = gameObj->soundManager && gameObj->soundManager->isMute;
  clip->child("mute_btn")->setVisible(!muted);
  clip->child("unmute_btn")->setVisible(muted);
}

void GameHUD::showCustomerAlert(bool isWaiter) {
  if (!gameObj->userData->hasBonus("doorbell")) return;
  const auto waiting = gameObj->customerManager->orderline.size();
  if (waiting == 0) return;
  // A player at the order station, or on the way there, gets the sound but no icon.
  if (currentStation != "order" && transitionToScreen != "order") {
    auto alert = clip->mc("doorchime_alert");
    showAndPlay(alert);
    alert->tf("num_txt")->setText(rt::numberToText(static_cast<double>(waiting)));
  }
  playScreenSound(*gameObj, isWaiter ? "waiter_bell.wav" : "doorchime.wav");
}

void GameHUD::showTimerAlert(double) {
  if (currentStation == "grill" || transitionToScreen == "grill") return;
  // Alarms add up: the first shows the blue icon, the second adds the yellow one, the third and
  // later ones the red. Icons already up stay until hideTimerAlerts sets the count back to 0.
  timersGoingOff += 1;
  if (timersGoingOff == 1)
    showAndPlay(clip->mc("blue_timer"));
  else if (timersGoingOff == 2)
    showAndPlay(clip->mc("yellow_timer"));
  else
    showAndPlay(clip->mc("red_timer"));
}

void GameHUD::hideTimerAlerts() {
  timersGoingOff = 0;
  for (const char* timer : {"blue_timer", "yellow_timer", "red_timer"}) hideAndStop(clip->mc(timer));
}

bool GameHUD::canClickInTraining(const rt::Event& event) const {
  if (!gameObj->training) return !gameObj->dayIsOver;
  const auto* button = event.currentTarget();
  for (const auto& s : kRingStations) {
    // currentTarget is the object the listener sits on, so it can be compared with the buttons
    // themselves. The order button has step 0, which refuses it throughout training.
    if (clip->child(s.button).get() != button) continue;
    const double step = trainingStepOfButton(s.button);
    return step != 0 && gameObj->isTraining(step);
  }
  return false;
}

void GameHUD::showTrainingWarning(const std::string& label) {
  try {
    if (trainingClip) trainingClip->mc("warningMC")->gotoAndPlay(label);
  } catch (const std::exception&) {
    // A hint without a warning, or a warning without that label, shows nothing.
  }
}

void GameHUD::newTrainingClip() {
  trainingClip = ClipUtility::getNewMovieClip("trainingMC", false, false);
  clip->addChild(trainingClip);
}

void GameHUD::dropTrainingClip() {
  // Cleared before the clip is released, because animateTraining may be listening on it.
  trainingScope.clear();
  rt::detach(trainingClip);
  trainingClip = nullptr;
}

// The ribbon hint points at the left edge, the ticket hint at the right one.
double GameHUD::contextHintX(const std::string& label) const {
  if (label == "ribbon") return gameObj->OFFSCREEN_LEFT;
  // With the right edge at 640 the ticket hint sits at 0, and at 700 it sits at 60, so its
  // distance from the edge is kept.
  if (label == "ticket") return gameObj->OFFSCREEN_RIGHT - 640;
  return 0;
}

void GameHUD::showContextTraining(const std::string& label) {
  try {
    // While training runs, the day-one clip is reused for the hint and no second one is created.
    if (!trainingClip && !gameObj->training) newTrainingClip();
    if (!trainingClip) return;
    trainingClip->setX(contextHintX(label));
    // Set before gotoAndStop: if the label fails there, the clip is still known as a hint and the
    // next startTransition takes it down.
    whichContextTraining = label;
    trainingClip->gotoAndStop(label);
  } catch (const std::exception& e) {
    Tracer::error("Error showing context training " + label + ": " + e.what());
  }
}

void GameHUD::removeContextTraining() {
  if (!gameObj->training && trainingClip) dropTrainingClip();
  whichContextTraining = "none";
}

void GameHUD::destroy() {
  scope.clear();
  // The training clip is a child of clip, so it is taken out while its parent is still there.
  if (trainingClip) dropTrainingClip();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
