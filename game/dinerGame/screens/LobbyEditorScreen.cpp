// The lobby editor's life: set-up and wide-screen layout, tutorial arrows,
// training tips, mute, taps while a piece is in hand, the exit and its badges.
#include "dinerGame/screens/LobbyEditorScreen.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// Children that keep their place on the 640-wide stage however wide the view is.
constexpr const char* kStageFixed[] = {
    "inventory",  "fader",      "hudbar",    "points_txt", "point_plate", "fresh_plate",
    "fresh_label", "pointmask", "freshmask", "pointbar",   "freshbar",    "pointbg",
    "freshbg",    "inventory_close_btn", "inventory_open_btn", "invshadow", "top_btn", "trim_btn",
    "top_swatch", "trim_swatch", "trainingtips", "colorpanel",
};

// The buttons whose releases never drop the piece in hand.
constexpr const char* kNoDropButtons[] = {"inventory_open_btn", "inventory_close_btn", "backtogame_btn"};

}  // namespace

// The clip stays null here, so placeEdgeElements, updateScreen and destroy return at once.
LobbyEditorScreen::LobbyEditorScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

LobbyEditorScreen::LobbyEditorScreen(core::GameModule* gameObj) : gameObj(gameObj) {
  auto& api = *gameObj->apiHelper->api;
  api.trackCustomMetric("LobbyEditor", "Screens", false);
  auto& user = *gameObj->userData;
  // firstVisit stays true for the life of this screen and holds back the "toptrim" and
  // "lobbypoints" arrows, so a newcomer is not shown them during the first visit.
  if (!user.hasVisitedLobbyEditor) {
    api.trackCustomMetric("NoticedLobbyEditor", "Screens", true);
    user.hasVisitedLobbyEditor = true;
    firstVisit = true;
  }
  setupScreen();
}

// Only the listeners go here, because they call back into this object. Taking the clip off the
// overlay and freeing the pieces is the work of destroy.
LobbyEditorScreen::~LobbyEditorScreen() { listeners.clear(); }

// The clip must come first, since the later steps look up children in it. Saved furniture is not
// built here: updateScreen does that on the first frame, when the grids already exist.
void LobbyEditorScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  gameObj->gameOverlay->addChild(clip);
  createGrids();
  setupInventory();
  updateLobbyBitmap();
  // With its mouse input off, the fader does not take presses meant for what lies beneath it.
  clip->child("fader").as<rt::InteractiveObject>()->setMouseEnabled(false);

  placeEdgeElements();

  auto down = [this](const char* path, void (LobbyEditorScreen::*handler)(rt::MouseEvent&)) {
    listeners.listen(*clip->pathObject(path), rt::MouseEvent::MOUSE_DOWN, this, handler);
  };
  down("backtogame_btn", &LobbyEditorScreen::clickBackToGame);
  down("inventory_open_btn", &LobbyEditorScreen::clickOpenInventory);
  down("inventory_close_btn", &LobbyEditorScreen::clickOpenInventory);
  down("putaway_btn", &LobbyEditorScreen::clickPutAway);
  down("help_btn", &LobbyEditorScreen::clickHelp);
  down("removepanel.removeall_btn", &LobbyEditorScreen::clickRemoveAll);
  down("removepanel.removefurni_btn", &LobbyEditorScreen::clickRemoveAllFurni);
  down("removepanel.removeposters_btn", &LobbyEditorScreen::clickRemoveAllPosters);

  // 436 is the hidden position that updateRemovePanel works from. The panel rises once the room
  // holds a piece and none is in hand.
  clip->child("removepanel")->setY(436);
  shouldShowPutAway = false;
  // The button starts at its closed place and the tray copies its x. updatePutAway later moves the
  // two as a pair.
  clip->child("putaway_btn")->setX(putAwayClosedX);
  clip->child("putaway_tray")->setX(clip->child("putaway_btn")->x());

  listeners.listen(*clip, rt::Event::ENTER_FRAME, this, &LobbyEditorScreen::updateScreen);
  utils::listenForRelease(listeners, *clip, gameObj->appStage(), [this](rt::MouseEvent& e) { clickScreen(e); });

  down("trim_btn", &LobbyEditorScreen::clickTrimButton);
  down("top_btn", &LobbyEditorScreen::clickTopButton);
  down("colorpanel", &LobbyEditorScreen::clickColorPanel);
  auto colorpanel = clip->mc("colorpanel");
  colorpanel->buttonMode = true;
  colorpanel->useHandCursor = true;
  colorpanel->setVisible(false);
  colorBMP = assets::library().newBitmapData(SWATCH_BITMAP);

  down("mute_btn", &LobbyEditorScreen::clickMute);
  down("unmute_btn", &LobbyEditorScreen::clickUnmute);
  updateMuteButton();

  // The masks stay put while gradeLayout slides the bars along beneath them, so a bar's x decides
  // how much of it shows.
  clip->child("pointbar")->setMask(clip->child("pointmask"));
  clip->child("freshbar")->setMask(clip->child("freshmask"));
  clip->tf("points_txt")->setText("");
  auto furnihud = clip->mc("furnihud");
  // The info box floats over the room, so it and its children must not catch presses meant for the
  // pieces. The match star below is treated the same way.
  furnihud->setMouseEnabled(false);
  furnihud->setMouseChildren(false);
  furnihud->path("freshbar.bar")->setMask(furnihud->path("freshbar.masker"));
  furnihud->setAlpha(0);
  auto matchstar = clip->mc("matchstar");
  matchstar->setMouseEnabled(false);
  matchstar->setMouseChildren(false);

  auto tips = clip->mc("trainingtips");
  tips->setVisible(false);
  // The handler takes a pointer so that clickBackToGame can hide the tips without an event. The
  // cast gives null for an event of another kind, and then only the hiding happens.
  listeners.listen(*tips->child("close_btn"), rt::MouseEvent::MOUSE_DOWN,
                   [this](rt::Event& e) { hideTrainingTips(dynamic_cast<rt::MouseEvent*>(&e)); });
  down("trainingtips.next_btn", &LobbyEditorScreen::clickTrainingNext);
  down("trainingtips.prev_btn", &LobbyEditorScreen::clickTrainingPrevious);

  switchScreenMusic(*gameObj, "order");

  auto& user = *gameObj->userData;
  // One set of arrows shows per opening. "inventory" comes first and is marked as trained at once;
  // "toptrim" waits for a later visit and is not marked here.
  if (!user.hasTrained("inventory")) {
    showContextTraining("inventory");
    user.setTrained("inventory");
  } else if (!firstVisit && !user.hasTrained("toptrim")) {
    showContextTraining("toptrim");
  }
}

// Works with the change since the last call, so repeated calls do not add up. With placedLeft 0
// and a new left of -100, shift is -100: the clip moves to -100 and each fixed child to its x plus
// 100, which leaves its stage place unchanged. A second call with the same left shifts by 0.
void LobbyEditorScreen::placeEdgeElements() {
  if (!clip) return;
  const double left = gameObj->OFFSCREEN_LEFT;
  const double shift = left - placedLeft;
  clip->setX(left);
  for (const char* name : kStageFixed) {
    auto child = clip->child(name);
    child->setX(child->x() - shift);
  }
  // This x is in the clip's own coordinates. With edges at -100 and 740 it is 740 + 100 - 72 =
  // 768, which is 668 on the stage, 72 short of the right edge.
  clip->child("backtogame_btn")->setX(gameObj->OFFSCREEN_RIGHT - left - 72);
  // gradeLayout places the bars from these starting points, so they must shift with the bars or
  // the next regrade would put the bars back at their old places.
  pointbarStartX -= shift;
  freshbarStartX -= shift;
  // These two contexts use stage coordinates, so the clip's offset is cancelled. The other
  // contexts stay at 0 and move with the clip.
  if (trainingClip && (whichContextTraining == "inventory" || whichContextTraining == "toptrim"))
    trainingClip->setX(-left);
  placedLeft = left;
}

// One training clip is reused for all contexts, and the context name doubles as its frame label. A
// new context replaces the one on show.
void LobbyEditorScreen::showContextTraining(const std::string& context) {
  if (!trainingClip) {
    trainingClip = ClipUtility::getNewMovieClip(TRAINING_SYMBOL, false, false);
    clip->addChild(trainingClip);
  }
  trainingClip->setX(context == "inventory" || context == "toptrim" ? -gameObj->OFFSCREEN_LEFT : 0);
  whichContextTraining = context;
  trainingClip->gotoAndStop(context);
}

// The context must go back to "none", because placeFurni tests for that before it shows the
// "lobbypoints" arrows.
void LobbyEditorScreen::removeContextTraining() {
  if (trainingClip) rt::detach(trainingClip);
  trainingClip = nullptr;
  whichContextTraining = "none";
}

void LobbyEditorScreen::showTrainingTips() {
  auto tips = clip->mc("trainingtips");
  tips->setVisible(true);
  tips->gotoAndStop(1);
}

void LobbyEditorScreen::hideTrainingTips(rt::MouseEvent* e) {
  clip->child("trainingtips")->setVisible(false);
  if (e) e->stopImmediatePropagation();
}

// Paging wraps round: from the last frame the next one is frame 1, and clickTrainingPrevious goes
// from frame 1 to the last.
void LobbyEditorScreen::clickTrainingNext(rt::MouseEvent&) {
  auto tips = clip->mc("trainingtips");
  tips->gotoAndStop(tips->currentFrame() >= tips->totalFrames() ? 1 : tips->currentFrame() + 1);
}

void LobbyEditorScreen::clickTrainingPrevious(rt::MouseEvent&) {
  auto tips = clip->mc("trainingtips");
  tips->gotoAndStop(tips->currentFrame() <= 1 ? tips->totalFrames() : tips->currentFrame() - 1);
}

void LobbyEditorScreen::clickHelp(rt::MouseEvent&) {
  // Opening the help counts as having learnt about points, so placeFurni no longer brings up those
  // arrows.
  gameObj->userData->setTrained("lobbypoints");
  removeContextTraining();
  showTrainingTips();
}

void LobbyEditorScreen::clickMute(rt::MouseEvent&) {
  if (gameObj->soundManager) gameObj->soundManager->muteSound();
  updateMuteButton();
}

// Sound comes back before the click is played, so that the click can be heard.
void LobbyEditorScreen::clickUnmute(rt::MouseEvent&) {
  if (gameObj->soundManager) gameObj->soundManager->unmuteSound();
  playScreenSound(*gameObj, "buttonclick.wav");
  updateMuteButton();
}

// Just one of the two buttons shows at a time. Without a sound manager the game counts as not
// muted.
void LobbyEditorScreen::updateMuteButton() {
  const bool muted = gameObj->soundManager && gameObj->soundManager->isMute;
  clip->child("mute_btn")->setVisible(!muted);
  clip->child("unmute_btn")->setVisible(muted);
}

// A release matters only while a piece is in hand. The target is compared with the button object
// itself, so the piece stays in hand when one of those buttons is used.
void LobbyEditorScreen::clickScreen(rt::MouseEvent& e) {
  if (!activeFurni) return;
  for (const char* name : kNoDropButtons)
    if (e.target() == clip->child(name).get()) return;
  activeFurni->clickFurni(&e);
}

// A missing loop ends the silencing there: the ones after it keep playing.
void LobbyEditorScreen::silenceFurniMusic() {
  // The loops are turned down to volume 0, not stopped. A throw from here is caught by
  // clickBackToGame, so missing music cannot keep the player in the editor.
  if (!gameObj->soundManager) throw std::runtime_error("no sound manager");
  auto& sound = *gameObj->soundManager;
  const rt::SoundTransform silent(0, 0);
  for (const auto* track : {&sound.track_boombox, &sound.track_jukebox, &sound.track_phonograph}) {
    if (!*track) throw std::runtime_error("no furniture music loop");
    (*track)->setSoundTransform(silent);
  }
}

// The badges are judged before the profile is saved, and the removal comes last so that no member
// is used once the screen has been taken away.
void LobbyEditorScreen::clickBackToGame(rt::MouseEvent&) {
  hideTrainingTips();
  playScreenSound(*gameObj, "buttonclick.wav");
  try {
    silenceFurniMusic();
  } catch (const std::exception&) {
  }
  checkForBadges();
  gameObj->userData->saveData(true);
  gameObj->showStartDayPanel();
  gameObj->removeLobbyEditorScreen();
}

void LobbyEditorScreen::checkForBadges() {
  auto& user = *gameObj->userData;
  // This is the same rounded score that gradeLayout displays, so the badge agrees with what the
  // player sees: 0.7496 of 1000 gives 749.6, which rounds to 750 and earns it.
  const double points = rt::num::round(user.getLobbyPercent() * user.getLobbyMaxPoints());
  if (points >= BADGE_POINTS) gameObj->challengeManager->recordTagged("lobbypoints", 1);
  const auto counts = user.getLobbyItemsPerTheme();
  std::string list;
  for (std::size_t i = 0; i < counts.size(); ++i) list += (i ? "," : "") + rt::numberToText(counts[i]);
  Tracer::info("Items in each theme: " + list);
  // One theme with fewer than 10 pieces is enough to end the check without the badge.
  for (double count : counts)
    if (count < BADGE_THEME_ITEMS) return;
  gameObj->challengeManager->recordTagged("allmatching", 1);
}

// A null clip marks a screen already torn down, so a second call does nothing. An error while
// clearing the pieces or pictures is logged, and the listeners and the clip are still removed.
void LobbyEditorScreen::destroy() {
  if (!clip) return;
  try {
    if (colorBMP) colorBMP->dispose();
    colorBMP = nullptr;
    removeContextTraining();
    for (auto& item : furniItems) {
      if (!item) continue;
      item->destroy();
      item.reset();
    }
    furniItems.clear();
    // Both are plain pointers to pieces owned by furniItems and would dangle once the list is
    // emptied.
    activeFurni = nullptr;
    whichHUDFurni = nullptr;
    if (backdropBitmap) {
      if (auto data = backdropBitmap->bitmapData()) data->dispose();
      rt::detach(backdropBitmap);
    }
    backdropBitmap = nullptr;
  } catch (const std::exception& e) {
    Tracer::error("Error clearing the lobby editor: ", e.what());
  }
  // Every listener of the screen lives in one scope, so the staged removal is one step.
  listeners.clear();
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace dinerGame::screens
