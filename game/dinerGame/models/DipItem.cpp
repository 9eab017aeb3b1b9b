/*
 * Runs one dip cup from its bin to the lettuce, or back again. Building the object already starts
 * a drag: a frame listener moves the cup after the pointer and shoves other cups, and a release
 * listener ends the drag. A release on the lettuce stops the frame listener; anywhere else that
 * same listener carries the cup home. Positions are in plate space until the cup flies home, then
 * in station space.
 */
#include "dinerGame/models/DipItem.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::models {

// The added offsets turn the bin's corner into the point the cup flies home to: (100, 200) gives
// (123.25, 233). The drag starts in here, before a shared_ptr owns the cup, so setupItem and
// clickItem must not call shared_from_this.
DipItem::DipItem(core::GameModule* gameObj, std::string type, double x, double y)
    : gameObj(gameObj), targetX(x), targetY(y), binX(x + 23.25), binY(y + 33) {
  this->type = std::move(type);
  setupItem();
  clickItem();
}

DipItem::~DipItem() = default;

FoodPlate* DipItem::plate() const {
  return gameObj->buildScreen ? gameObj->buildScreen->currentPlate.get() : nullptr;
}

double DipItem::dayClock() const { return gameObj->controls ? gameObj->controls->gameplayTimer : 0; }

void DipItem::place(double x, double y) {
  clip->setX(x);
  clip->setY(y);
}

void DipItem::setupItem() {
  FoodPlate* p = plate();
  clip = marrowby::api::utils::ClipUtility::getNewMovieClip("build_side_" + type, true, true);
  // The pointer is read in station space, so the plate's position is taken off: 300 on a plate at
  // 110 gives 190. A current plate must exist.
  place(gameObj->gameStage->mouseX() - p->clip->x(), gameObj->gameStage->mouseY() - p->clip->y());
  clip->buttonMode = true;
  clip->useHandCursor = true;
  clip->gotoAndStop(3);
  p->clip->mc("dipholder")->addChild(clip);
  pressScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
    clickItem(dynamic_cast<const rt::MouseEvent*>(&e));
  });
}

void DipItem::clickItem(const rt::MouseEvent* event) {
  FoodPlate* p = plate();  // none while the day is being taken down
  if (!clip || !p || p->isFinished || isDragging || isReturning) return;
  isDragging = true;
  isReturning = false;
  isBumpingOtherDip = false;
  if (gameObj->soundManager) gameObj->soundManager->playSound("grabtopping.wav", false, -1, 0, 0);
  // A press 5 right of the cup's origin gives an offset of −5, so the cup does not jump to the
  // pointer.
  mouseOffsetX = event ? -clip->mouseX() : 0;
  mouseOffsetY = event ? -clip->mouseY() : 0;
  if (frameScope_.size() == 0) frameScope_.listen(*clip, rt::Event::ENTER_FRAME, [this](rt::Event&) { updateItem(); });
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseItem(); });
}

void DipItem::updateItem() {
  if (!clip) return;
  auto self = shared_from_this();  // arriving home drops the last reference
  FoodPlate* p = plate();
  if (isDragging && p) {
    const double mx = p->clip->mouseX();
    const double my = p->clip->mouseY();
    moveDip(mx + mouseOffsetX, my + mouseOffsetY, 0);
    p->sortDips();
    // A cup held back by others trails the pointer by at most its radius.
    const double dx = clip->x() - mx;
    const double dy = clip->y() - my;
    if (std::hypot(dx, dy) < radius) {
      mouseOffsetX = dx;
      mouseOffsetY = dy;
    } else {
      const double a = std::atan2(dy, dx);
      mouseOffsetX = std::cos(a) * radius;
      mouseOffsetY = std::sin(a) * radius;
    }
    return;
  }
  const double gapX = targetX - clip->x();
  const double gapY = targetY - clip->y();
  place(clip->x() + gapX / tweenSpeed, clip->y() + gapY / tweenSpeed);
  // The gap tested is the one before this step. With tweenSpeed 2 a gap of 40 reads 40, 20, 10, 5,
  // 2.5, 1.25, 0.625, so the flight ends on the seventh frame.
  if (std::abs(gapX) <= 1 && std::abs(gapY) <= 1) {
    auto* build = gameObj->buildScreen.get();
    build->removeFromMovingDips(build->getMovingDipIndex(this), true);
  }
}

// The level limit ends the recursion, as cups wedged at the lettuce edge could keep pushing each
// other back. With 10, levels 0 to 9 still move a cup.
void DipItem::moveDip(double x, double y, double level) {
  if (collisionLevels <= level || !clip) return;
  FoodPlate* p = plate();
  const double cx = plateCenterX;
  const double cy = plateCenterY;
  // A pushed cup must stay whole on the lettuce: 60 − 24 lets its centre go 36 from the middle, so
  // one shoved to 50 is put at 36 in the same direction.
  const double hold = lettuceRadius - radius;
  bool moved = false;
  if (!isDragging && std::hypot(x - cx, y - cy) > hold) {
    const double a = std::atan2(cy - y, cx - x) + std::numbers::pi;
    x = cx + std::cos(a) * hold;
    y = cy + std::sin(a) * hold;
    place(x, y);
    moved = true;
  }
  if (p) {
    for (std::size_t i = 0; i < p->dipItems.size(); ++i) {
      auto other = std::static_pointer_cast<DipItem>(p->dipItems[i]);
      if (other.get() == this || !other->clip) continue;
      const double ox = other->getCenterX();
      const double oy = other->getCenterY();
      if (std::hypot(x - ox, y - oy) >= 2 * radius) continue;
      place(x, y);
      const double b = std::atan2(y - oy, x - ox) + std::numbers::pi;
      // The other cup goes to two radii from this one, along the line through both: from 30 apart
      // to 48. If the lettuce edge stops it short, it shoves this cup back, so x and y are read
      // again afterwards.
      other->moveDip(x + std::cos(b) * 2 * radius, y + std::sin(b) * 2 * radius, level + 1);
      x = clip->x();
      y = clip->y();
      // Sounds once per contact: the flag stays up until more than 20 on the day clock has passed
      // since the last bump.
      if (!isBumpingOtherDip && level == 0 && gameObj->soundManager)
        gameObj->soundManager->playSound("dip_hit.wav", false, -1, 0, 0);
      lastBumpedAt = dayClock();
      isBumpingOtherDip = true;
      moved = true;
    }
  }
  if (!moved) {
    place(x, y);
    if (dayClock() - lastBumpedAt > 20) isBumpingOtherDip = false;
  }
}

double DipItem::getCenterX() const { return clip ? clip->x() : x; }

double DipItem::getCenterY() const { return clip ? clip->y() : y; }

void DipItem::releaseItem() {
  if (!clip) return;
  auto self = shared_from_this();
  releaseScope_.clear();
  isDragging = false;
  if (FoodPlate* p = plate()) p->resetLettuce();
  if (isWithinPlateBounds()) {
    addToPlate();
  } else {
    startReturning();
  }
}

void DipItem::addToPlate() {
  frameScope_.clear();
  if (gameObj->soundManager) gameObj->soundManager->playSound("droptopping.wav", false, -1, 0, 0);
  FoodPlate* p = plate();
  if (gameObj->isTraining(18) && p && p->dipItems.size() >= 2) gameObj->finishTrainingStep(18);
}

void DipItem::startReturning() {
  marrowby::api::utils::Tracer::log("Return to bin.");
  auto* build = gameObj->buildScreen.get();
  // The moving list takes its reference before the plate gives up its own.
  build->addToMovingDips(shared_from_this());
  if (FoodPlate* p = plate()) {
    p->removeDipFromPlate(this);
    const double px = p->clip->x();
    const double py = p->clip->y();
    build->clip->mc("topholder")->addChild(clip);
    place(clip->x() + px, clip->y() + py);
  }
  targetX = binX;
  targetY = binY;
  isDragging = false;
  isReturning = true;
  isOnPlate = false;
}

bool DipItem::isWithinPlateBounds() const { return getDistToCenter() <= lettuceRadius - radius; }

double DipItem::getDistToCenter() const { return std::hypot(getCenterX() - plateCenterX, getCenterY() - plateCenterY); }

void DipItem::destroy() {
  pressScope_.clear();
  releaseScope_.clear();
  frameScope_.clear();
  rt::detach(clip);
  clip = {};
}

}  // namespace dinerGame::models
