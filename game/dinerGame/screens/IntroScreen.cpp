/*
 * Plays one long clip and acts on its frame numbers. Setup copies the chef's record, dresses the
 * copy, builds three hidden figures from it and starts the clip. From then on the frame handler
 * looks the current frame up in two tables, one for scenes and one for music. Skipping moves the
 * clip to its last frame, so a watched and a skipped story end through the same branch, which
 * starts the game and has the game module remove this screen.
 */
#include "dinerGame/screens/IntroScreen.hpp"

#include <algorithm>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using models::Worker;

// Scenes 3, 6 and 7 start on frames 300, 600 and 700, the others one frame after the hundred.
const std::array<IntroScreen::Scene, 14> IntroScreen::SCENES = {{
    {101, "frame1", Figure::Flipped, -1.6, 1.6, 470.7, 56.5, "intro1"},
    {201, "frame2", Figure::Flipped, -2.3, 2.3, 498, 47, "intro2"},
    {300, "frame3", Figure::Normal, 1.2, 1.2, 222, 78, "intro3"},
    {600, "frame6", Figure::Normal, 1.57, 1.57, 186, 42, "intro6"},
    {700, "frame7", Figure::Flipped, -1.22, 1.22, 574, 94, "intro7"},
    {901, "frame9", Figure::Flipped, -0.82, 0.82, 520, 147, "intro9"},
    {1001, "frame10", Figure::Turned, 1.36, 1.36, -24, 129, "intro10"},
    {1101, "frame11", Figure::Flipped, -0.93, 0.93, 183, 123, "intro11"},
    {1301, "frame13", Figure::Flipped, -0.36, 0.36, 225, 255, "intro13"},
    {1401, "frame14", Figure::Flipped, -1.17, 1.17, 430, 92, "intro14"},
    {1501, "frame15", Figure::Flipped, -1.75, 1.75, 320, 97, "intro15"},
    {1601, "frame16", Figure::Turned, 0.59, 0.59, 150, 272, "intro16"},
    {1701, "frame17", Figure::Flipped, -1.95, 1.95, 570, 38, "intro17"},
    {1901, "frame19", Figure::Normal, 2.78, 2.78, 109, -12, "intro19"},
}};

// The opening track, build, is started by setupScreen and so is not listed.
const std::array<IntroScreen::MusicCue, 3> IntroScreen::MUSIC_CUES = {{
    {700, "order"},
    {1301, "grill"},
    {1801, "title"},
}};

IntroScreen::IntroScreen(core::GameModule* gameObj) : gameObj(gameObj) { setupScreen(); }

IntroScreen::~IntroScreen() { destroy(); }

// The comparison is exact, so yOu becomes yOu's, and a name of three blanks still gets the ending.
// Ana becomes Ana's.
std::string IntroScreen::getTitleText(const std::string& myName) {
  static const std::array<const char*, 6> noName = {"", " ", "  ", "You", "you", "YOU"};
  if (std::find(noName.begin(), noName.end(), myName) != noName.end()) return "Your";
  return myName + "'s";
}

// Fields a branch does not set keep the chef's saved value; shoes, for instance, change only for
// davo.
void IntroScreen::dressForIntro(data::WorkerData& look, const std::string& whichCharacter) {
  if (whichCharacter == "zovid") {
    look.shirt = "shirt_01";
    look.pants = "pants_05";
  } else if (whichCharacter == "davo") {
    look.shirt = "shirt_15";
    look.pants = "pants_03";
    look.shoes = "shoes5";
  } else {
    look.shirt = "shirt_02";
    look.pants = "pants_01";
    look.hat = "";
  }
}

void IntroScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("introMC");
  clip->setX(0);
  clip->setY(0);
  gameObj->gameStage->addChild(clip);

  introLook = std::make_unique<data::WorkerData>(gameObj->workerData->getDataToSave());
  dressForIntro(*introLook, gameObj->userData->whichCharacter);

  rt::EventDispatcher& lookChanges = *gameObj->apiHelper->api;
  // The figures differ in the two flags before the last: the first turns the figure, the second
  // mirrors it. They share one look and stay hidden until a scene places them.
  worker = std::make_unique<Worker>(gameObj, lookChanges, clip, *introLook, 0, 0, 1, false, false, true);
  workerFlipped = std::make_unique<Worker>(gameObj, lookChanges, clip, *introLook, 0, 0, 1, false, true, true);
  workerTurned = std::make_unique<Worker>(gameObj, lookChanges, clip, *introLook, 0, 0, 1, true, false, true);
  for (auto* w : {worker.get(), workerFlipped.get(), workerTurned.get()}) w->clip->setVisible(false);

  auto title = clip->path<rt::TextField>("frame0.name_txt");
  title->setText(getTitleText(gameObj->userData->myName));
  title->cacheAsBitmap = true;

  scope.listen(*clip, rt::Event::ENTER_FRAME, this, &IntroScreen::checkFrame);
  clip->gotoAndPlay(1);
  scope.listen(*clip->child("skip_btn"), rt::MouseEvent::MOUSE_DOWN, this, &IntroScreen::clickSkip);

  switchScreenMusic(*gameObj, "build");
}

Worker* IntroScreen::figure(Figure which) const {
  switch (which) {
    case Figure::Flipped:
      return workerFlipped.get();
    case Figure::Turned:
      return workerTurned.get();
    case Figure::Normal:
      break;
  }
  return worker.get();
}

// The holder is looked up before the figure is touched, so a failed lookup leaves the figure in
// its earlier scene. Adding the clip to a new holder takes it out of the old one, which lets one
// figure serve many scenes. A negative scaleX mirrors it: frame1 uses -1.6 by 1.6.
void IntroScreen::placeFigure(const Scene& scene) {
  Worker* w = figure(scene.figure);
  auto holder = clip->path<rt::MovieClip>(std::string(scene.child) + ".holder");
  holder->addChild(w->clip);
  w->clip->setVisible(true);
  w->clip->setScaleX(scene.scaleX);
  w->clip->setScaleY(scene.scaleY);
  w->clip->setX(scene.x);
  w->clip->setY(scene.y);
  w->clip->gotoAndStop(scene.label);
  w->animateModel(nullptr);
}

// A scene is placed only on an exact frame match. On frame 700 the mirrored figure goes into
// frame7.holder and then the music changes to order.
void IntroScreen::checkFrame(rt::Event&) {
  const int f = clip->currentFrame();
  for (const auto& scene : SCENES) {
    if (scene.frame != f) continue;
    // A scene whose art is missing is passed over; the story still reaches its end.
    try {
      placeFigure(scene);
    } catch (const std::exception& e) {
      Tracer::error("Error placing the chef in intro scene " + std::string(scene.child) + ": " + e.what());
    }
  }

  if (f == clip->totalFrames()) {
    // The handler is removed first so the game is set up once, even if the clip stays on its last
    // frame.
    scope.unlisten(*clip, rt::Event::ENTER_FRAME, this, &IntroScreen::checkFrame);
    // The game object destroys this screen in removeIntroScreen: nothing of it is used after.
    core::GameModule* game = gameObj;
    game->setupGame();
    game->removeIntroScreen();
    return;
  }
  for (const auto& cue : MUSIC_CUES)
    if (cue.frame == f) switchScreenMusic(*gameObj, cue.track);
}

void IntroScreen::clickSkip(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  clip->gotoAndStop(clip->totalFrames());
}

// The figures go before introLook, from which they are drawn. The releases after the try block
// repeat those inside it, so an exception halfway still leaves each pointer empty. The destructor
// calls this too; after an earlier call it finds nulls and has nothing left to release.
void IntroScreen::destroy() {
  try {
    if (clip) {
      if (auto skip = clip->getChildByName("skip_btn"))
        scope.unlisten(*skip, rt::MouseEvent::MOUSE_DOWN, this, &IntroScreen::clickSkip);
    }
    for (auto* w : {&worker, &workerTurned, &workerFlipped}) {
      if (*w) (*w)->destroy();
      w->reset();
    }
    if (clip) scope.unlisten(*clip, rt::Event::ENTER_FRAME, this, &IntroScreen::checkFrame);
  } catch (const std::exception&) {
    // Releasing the intro never stops the game; the cinematic goes below in any case.
  }
  scope.clear();
  worker.reset();
  workerTurned.reset();
  workerFlipped.reset();
  introLook.reset();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
