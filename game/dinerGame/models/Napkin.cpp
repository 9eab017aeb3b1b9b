/*
 * Carries the napkin through one wipe, from the press that makes it to its removal. Construction
 * places the clip at the pointer and starts the drag at once, so a frame listener and a release
 * listener are running from then on. While isDragging holds, each frame copies the pointer's
 * position and wipes; the release swaps it for isReturning, and the same frame handler then eases
 * the clip to targetX, targetY and asks the build screen to remove it.
 */
#include "dinerGame/models/Napkin.hpp"

#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/PlateTurning.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::models {

// The clip must exist before clickItem, which hangs the frame listener on it.
Napkin::Napkin(core::GameModule* gameObj, double x, double y)
    : gameObj(gameObj), targetX(x), targetY(y), lastX(x), lastY(y) {
  setupNapkin();
  targetEndX = gameObj->OFFSCREEN_LEFT - 400;
  clickItem();
}

Napkin::~Napkin() = default;

void Napkin::setupNapkin() {
  clip = marrowby::api::utils::ClipUtility::getNewMovieClip("build_napkin");
  clip->setX(gameObj->gameStage->mouseX());
  clip->setY(gameObj->gameStage->mouseY());
  clip->setRotation(targetRotation);
  clip->buttonMode = true;
  clip->useHandCursor = true;
  gameObj->buildScreen->clip->mc("topholder")->addChild(clip);
}

void Napkin::clickItem() {
  const auto* build = gameObj->buildScreen.get();
  // A napkin already held or sliding away ignores a press, and so does one over a finished plate.
  if (isDragging || isReturning || (build->currentPlate && build->currentPlate->isFinished)) return;
  isDragging = true;
  if (frameScope_.size() == 0) frameScope_.listen(*clip, rt::Event::ENTER_FRAME, [this](rt::Event&) { updateItem(); });
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseItem(); });
}

void Napkin::updateRotation() {
  plateTurning::turn(*clip, isDragging, isReturning, plateCenterX, plateCenterY, plateRadius, extraDefaultRotation,
                     tweenSpeed, targetRotation);
}

void Napkin::updateItem() {
  if (!clip) return;
  // The napkin must be owned by a shared_ptr by the time frames arrive, since shared_from_this
  // throws otherwise.
  auto self = shared_from_this();  // leaving the screen drops the last reference
  updateRotation();
  auto* build = gameObj->buildScreen.get();
  if (isDragging) {
    const double px = gameObj->gameStage->mouseX();
    const double py = gameObj->gameStage->mouseY();
    const double d = std::hypot(px - plateCenterX, py - plateCenterY);
    clip->setX(px);
    clip->setY(py);
    const double moved = std::hypot(clip->x() - lastX, clip->y() - lastY);
    // The reach is 133 + 35 = 168 from the plate's centre, so the napkin still wipes when its
    // middle is just past the rim. Holding it still wipes nothing.
    if (d < plateRadius + 35 && moved > 0 && build->currentPlate) build->currentPlate->eraseSplats(clip->x(), clip->y());
    lastX = clip->x();
    lastY = clip->y();
  } else if (isReturning) {
    const double gapX = targetX - clip->x();
    const double gapY = targetY - clip->y();
    // With tweenSpeed 4 a gap of 400 closes by 100 in this frame, then by 75, so the slide slows
    // as it nears the edge.
    clip->setX(clip->x() + gapX / tweenSpeed);
    clip->setY(clip->y() + gapY / tweenSpeed);
    if (std::abs(gapX) <= 1 && std::abs(gapY) <= 1) build->removeNapkin();
  }
}

void Napkin::releaseItem() {
  if (!clip) return;
  releaseScope_.clear();
  clip->setScaleX(defaultScale);
  clip->setScaleY(defaultScale);
  isDragging = false;
  if (gameObj->soundManager) gameObj->soundManager->playSound("lidslide.wav", false, -1, 0, 0);
  startReturning();
}

void Napkin::startReturning() {
  targetX = targetEndX;
  // Taking the clip's own height and angle as targets leaves both gaps at zero, so it slides out
  // level and without turning.
  targetY = clip->y();
  targetRotation = plateTurning::mod360(clip->rotation());
  isDragging = false;
  isReturning = true;
}

void Napkin::destroy() {
  releaseScope_.clear();
  frameScope_.clear();
  rt::detach(clip);
  // An empty clip makes updateItem and releaseItem return early.
  clip = {};
}

}  // namespace dinerGame::models
