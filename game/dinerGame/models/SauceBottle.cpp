/*
 * Runs a sauce bottle's trip from the shelf to the bowl and back. A press that canClick allows
 * starts the drag and a frame listener; the release either hands the sauce to the station and
 * begins a timed squirt, or sends the bottle straight home. The flags isDragging, isSquirting and
 * isReturning mark the stage, and updateBottle acts on them each frame until the bottle is back in
 * place and upright, when it drops its own frame listener.
 */
#include "dinerGame/models/SauceBottle.hpp"

#include <cmath>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::models {

SauceBottle::SauceBottle(core::GameModule* gameObj, std::string type, rt::Ref<rt::MovieClip> container,
                         double shelfX, double shelfY)
    : gameObj(gameObj), type(std::move(type)), shelfX(shelfX), shelfY(shelfY), container(std::move(container)) {
  setupBottle();
}

void SauceBottle::setupBottle() {
  clip = marrowby::api::utils::ClipUtility::getNewMovieClip("sauce_" + type, true, true);
  clip->setX(shelfX);
  clip->setY(shelfY);
  clip->setScaleX(1.27);
  clip->setScaleY(1.27);
  container->addChild(clip);
  clip->buttonMode = true;
  clip->useHandCursor = true;
  clip->gotoAndStop(1);
  pointerScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &SauceBottle::clickBottle);
  pointerScope_.listen(*clip, rt::MouseEvent::ROLL_OVER, this, &SauceBottle::rolloverBottle);
  pointerScope_.listen(*clip, rt::MouseEvent::ROLL_OUT, this, &SauceBottle::rolloutBottle);
}

// A press counts while the station has a wing order that is neither sauced nor being sauced, and
// while this bottle rests. The hover handlers ask the same question, so they can't shift a bottle
// that is under way.
bool SauceBottle::canClick() const {
  const auto* station = gameObj->sauceScreen.get();
  if (!station || !station->currentWingOrder) return false;
  if (isDragging || isReturning || isSquirting) return false;
  return !station->hasBeenSauced && !station->isSaucing;
}

void SauceBottle::clickBottle(rt::MouseEvent&) {
  if (!canClick()) return;
  // The count includes the bottle itself, so the last valid index is one less; moving there draws
  // it over the container's other children.
  if (clip->parent() == container.get()) container->addChildAt(clip, container->numChildren() - 1);
  if (frameScope_.size() == 0) frameScope_.listen(*clip, rt::Event::ENTER_FRAME, this, &SauceBottle::updateBottle);
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseBottle(); });
  isDragging = true;
  if (gameObj->soundManager) gameObj->soundManager->playSound("grabtopping.wav", false, -1, 0, 0);
}

bool SauceBottle::overBowl(double x, double y) const {
  // The edges count as inside.
  return x >= boundsLeft && x <= boundsRight && y >= boundsTop && y <= boundsBottom;
}

void SauceBottle::releaseBottle() {
  releaseScope_.clear();
  isDragging = false;
  auto* station = gameObj->sauceScreen.get();
  if (station && overBowl(clip->x(), clip->y())) {
    // The timer restarts with each squirt; otherwise a second one would end on its first frame.
    squirtTimer = 0;
    station->squirtSauce(type, clip->x(), clip->y());
    isSquirting = true;
  } else {
    isReturning = true;
  }
}

void SauceBottle::rolloverBottle(rt::MouseEvent&) {
  if (canClick()) clip->setY(shelfY - 2);
}

void SauceBottle::rolloutBottle(rt::MouseEvent&) {
  if (canClick()) clip->setY(shelfY);
}

void SauceBottle::updateBottle(rt::Event&) {
  // Turning comes first so that isRotating is up to date for the homecoming test below.
  rotateBottle();
  auto* station = gameObj->sauceScreen.get();
  if (isDragging) {
    if (!station || !station->clip) return;
    clip->setX(station->clip->mouseX());
    clip->setY(station->clip->mouseY());
    if (overBowl(clip->x(), clip->y())) {
      // The meter's own flag makes this fire on entering the bowl and the branch below on leaving
      // it, not on every frame.
      if (!station->isMeterSaucing) station->startSauceMeter();
    } else if (station->isMeterSaucing) {
      station->stopSauceMeter();
    }
    return;
  }
  if (isSquirting) {
    clip->gotoAndStop(2);
    // The bottle sinks 2 pixels a frame as it squirts, and the way home starts from that lower
    // spot.
    clip->setY(clip->y() + 2);
    squirtTimer += 1;
    if (squirtTimer >= timeToSquirt) {
      clip->gotoAndStop(1);
      isReturning = true;
      isSquirting = false;
    }
  } else if (isReturning) {
    double dx = shelfX - clip->x();
    double dy = shelfY - clip->y();
    clip->setX(clip->x() + dx / tweenSpeed);
    clip->setY(clip->y() + dy / tweenSpeed);
    // The gaps were measured before this frame's step. Both they and the rotation must have
    // settled, since the snap would otherwise cut the turn short.
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && !isRotating) {
      clip->setX(shelfX);
      clip->setY(shelfY);
      clip->setRotation(0);
      isReturning = false;
      // Ends the per-frame work; the next press finds the scope empty and listens again.
      frameScope_.clear();
    }
  }
}

void SauceBottle::rotateBottle() {
  double r = clip->rotation();
  if (isDragging || isSquirting) {
    if (r < 180) {
      double left = 180 - r;
      // Each frame covers a fixed share of what is left to 180, which alone would never quite
      // arrive, so the last degree is snapped.
      clip->setRotation(r + left / rotationSpeed);
      if (left <= 1) {
        clip->setRotation(180);
        isRotating = false;
      } else {
        isRotating = true;
      }
    } else {
      isRotating = false;
    }
  } else if (r > 0) {
    // The way back upright is paced by tweenSpeed, not rotationSpeed: at a tweenSpeed of 4, 180
    // would drop to 135 and then to about 101.
    clip->setRotation(r - r / tweenSpeed);
    if (r <= 1) {
      clip->setRotation(0);
      isRotating = false;
    } else {
      isRotating = true;
    }
  } else {
    isRotating = false;
  }
}

void SauceBottle::destroy() {
  // The handlers use clip without testing it, so the listeners go before the clip is let go.
  pointerScope_.clear();
  releaseScope_.clear();
  frameScope_.clear();
  if (clip && clip->parent()) rt::detach(clip);
  clip = {};
  container = {};
}

}  // namespace dinerGame::models
