/*
 * Drives one meat piece or side from the press that makes it to the plate or back home. The
 * constructor builds the clip and starts the drag; updateItem then moves and turns it, and
 * releaseItem hands over to addToPlate or startReturning. The build screen's moving list holds a
 * lifted piece and the plate's list one at rest, and a hand-over joins the new list before leaving
 * the old. A lifted piece is in station space, one on the plate in plate space.
 */
#include "dinerGame/models/FoodItem.hpp"

#include <cmath>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/PlateTurning.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::models {

using data::FoodData;
using marrowby::api::utils::ClipUtility;

// The given place is both the bin and the first target; startReturning sets the target again.
// clickItem runs here before a shared_ptr owns the piece, which works because isOnPlate is still
// false and the branch with shared_from_this is skipped.
FoodItem::FoodItem(core::GameModule* gameObj, std::string type, double x, double y, double rotation,
                   double cookAmount, std::string sauceType, double sauceAmountValue, double orderMeatAmount,
                   double sauceSpinValue, double sauceTumbleValue, double wingOrderID)
    : gameObj(gameObj),
      wingOrderID(wingOrderID),
      targetX(x),
      targetY(y),
      targetRotation(rotation),
      binX(x),
      binY(y),
      binRotation(rotation) {
  this->type = std::move(type);
  this->cookAmount = cookAmount;
  this->sauceType = std::move(sauceType);
  this->sauceAmountValue = sauceAmountValue;
  this->orderMeatAmount = orderMeatAmount;
  this->sauceSpinValue = sauceSpinValue;
  this->sauceTumbleValue = sauceTumbleValue;
  if (isMeat()) {
    setupMeat();
  } else {
    setupSide();
  }
  clickItem();
}

FoodItem::~FoodItem() = default;

FoodPlate* FoodItem::plate() const {
  return gameObj->buildScreen ? gameObj->buildScreen->currentPlate.get() : nullptr;
}

void FoodItem::playSound(const std::string& name) const {
  if (gameObj->soundManager) gameObj->soundManager->playSound(name, false, -1, 0, 0);
}

double FoodItem::cookFrame() const { return WingOrder::getCookFrame(type, cookAmount); }

// The sauce art runs in blocks of five frames, one block per sauce: sauce frame 3 with quality
// frame 2 gives 2 + 2 × 5 = 12.
double FoodItem::sauceFrame() const { return getSauceQualityFrame() + (FoodData::getSauceFrame(sauceType) - 1) * 5; }

void FoodItem::setupMeat() {
  clip = ClipUtility::getNewMovieClip("meat_" + type, true, true);
  clip->setX(gameObj->gameStage->mouseX());
  clip->setY(gameObj->gameStage->mouseY());
  // The meat art points the other way from the sides.
  extraDefaultRotation = 180;
  clip->setRotation(180 + targetRotation);
  clip->buttonMode = true;
  clip->useHandCursor = true;
  gameObj->buildScreen->clip->mc("topholder")->addChild(clip);
  clip->mc("meat")->gotoAndStop(cookFrame());
  clip->mc("sauce")->gotoAndStop(sauceFrame());
  clip->setScaleX(0.6);
  clip->setScaleY(0.6);
  defaultScale = 0.6;
  itemRadius = clip->height() / 2;
  // itemRadius sets how far updateItem holds the piece off the lettuce, so these three types, with
  // half the usual share of their height, can come closer.
  if (type == FoodData::MEAT_STRIPS || type == FoodData::MEAT_HOGWING || type == FoodData::MEAT_TOFU)
    itemRadius = clip->height() / 4;
  pressScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { clickItem(); });
}

void FoodItem::setupSide() {
  clip = ClipUtility::getNewMovieClip("build_side_" + type, true, true);
  // Every serving of cheese cubes looks a little different.
  if (type == FoodData::SIDE_CHEESECUBES) clip->gotoAndStop(std::ceil(rt::mathRandom() * clip->totalFrames()));
  clip->setX(gameObj->gameStage->mouseX());
  clip->setY(gameObj->gameStage->mouseY());
  itemRadius = clip->height() / 2;
  clip->setRotation(targetRotation);
  clip->buttonMode = true;
  clip->useHandCursor = true;
  gameObj->buildScreen->clip->mc("topholder")->addChild(clip);
  pressScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { clickItem(); });
}

void FoodItem::clickItem() {
  if (!gameObj->buildScreen) return;  // the day is being taken down
  FoodPlate* p = plate();
  if (isDragging || isReturning || !clip || (p && p->isFinished)) return;
  // A piece lifted off the plate leaves some of its sauce behind.
  if (isOnPlate && isMeat() && p)
    p->addSauceSplat(type, sauceType, clip->x(), clip->y(), clip->rotation(), clip->scaleX(), clip->scaleY());
  isDragging = true;
  isReturning = false;
  playSound("grabtopping.wav");
  clip->setScaleX(defaultScale + grabScaleBoost);
  clip->setScaleY(defaultScale + grabScaleBoost);
  if (frameScope_.size() == 0) frameScope_.listen(*clip, rt::Event::ENTER_FRAME, [this](rt::Event& e) { updateItem(e); });
  // The moving list must hold the piece before removeItemFromPlate drops the plate's reference.
  // Adding the plate's position then turns plate space into station space: 50 on a plate at 110
  // becomes 160.
  if (isOnPlate && p) {
    auto* build = gameObj->buildScreen.get();
    build->addToMovingItems(shared_from_this());
    p->removeItemFromPlate(this);
    const double px = p->clip->x();
    const double py = p->clip->y();
    build->clip->mc("topholder")->addChild(clip);
    clip->setX(clip->x() + px);
    clip->setY(clip->y() + py);
  }
  isOnPlate = false;
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseItem(); });
}

// Acts on a change only; updateItem calls this on each frame of a drag and would otherwise keep
// restarting the bump animation.
void FoodItem::lettuceBump(bool bump) {
  if (didBumpLettuce == bump) return;
  didBumpLettuce = bump;
  if (FoodPlate* p = plate()) {
    if (bump) {
      p->bumpLettuce();
    } else {
      p->resetLettuce();
    }
  }
}

void FoodItem::updateItem(rt::Event&) {
  if (!clip) return;
  auto self = shared_from_this();  // arriving home may drop the last reference
  updateRotation();
  const double cx = plateCenterX;
  const double cy = plateCenterY;
  if (isDragging) {
    const double px = gameObj->gameStage->mouseX();
    const double py = gameObj->gameStage->mouseY();
    const double d = std::hypot(px - cx, py - cy);
    // The pointer's distance picks one of three zones. With an itemRadius of 20 the reach is 75:
    // beyond it the piece follows the pointer, and from 75 down to 55 it slides round the lettuce
    // on the pointer's side. At 55 or less it keeps its own angle, so a pointer crossing the
    // middle does not fling it to the far side. The lettuce bumps once the distance is below 70.
    const double reach = lettuceRadius + itemRadius;
    if (d > reach) {
      clip->setX(px);
      clip->setY(py);
      lettuceBump(false);
    } else if (d > lettuceRadius) {
      const double a = std::atan2(cy - py, cx - px);
      clip->setX(cx - std::cos(a) * reach);
      clip->setY(cy - std::sin(a) * reach);
      lettuceBump(d < lettuceRadius + 15);
    } else {
      // Stays where it met the lettuce.
      const double a = std::atan2(cy - clip->y(), cx - clip->x());
      clip->setX(cx - std::cos(a) * reach);
      clip->setY(cy - std::sin(a) * reach);
      lettuceBump(true);
    }
    return;
  }
  const double gapX = targetX - clip->x();
  const double gapY = targetY - clip->y();
  clip->setX(clip->x() + gapX / tweenSpeed);
  clip->setY(clip->y() + gapY / tweenSpeed);
  if (std::abs(gapX) <= 1 && std::abs(gapY) <= 1) {
    auto* build = gameObj->buildScreen.get();
    // The bowl is looked up again on arrival; if none has this id any more, no lid is flipped.
    if (isMeat())
      if (auto bowl = build->getWingOrderBowl(wingOrderID)) bowl->flipLid();
    build->removeFromMovingItems(build->getMovingItemIndex(this), true);
  }
}

double FoodItem::angleToCenter() const {
  return plateTurning::angleToCenter(*clip, plateCenterX, plateCenterY, extraDefaultRotation);
}

void FoodItem::updateRotation() {
  plateTurning::turn(*clip, isDragging, isReturning, plateCenterX, plateCenterY, plateRadius, extraDefaultRotation,
                     tweenSpeed, targetRotation);
}

void FoodItem::releaseItem() {
  if (!clip) return;
  auto self = shared_from_this();
  releaseScope_.clear();
  // The grab boost comes off before addToPlate, which copies the scale into its splats: meat goes
  // from 0.65 back to 0.6.
  clip->setScaleX(defaultScale);
  clip->setScaleY(defaultScale);
  isDragging = false;
  FoodPlate* p = plate();
  if (p) p->resetLettuce();
  if (p && isWithinPlateBounds()) {
    addToPlate();
  } else {
    startReturning();
  }
}

void FoodItem::addToPlate() {
  FoodPlate* p = plate();
  auto* build = gameObj->buildScreen.get();
  // The plate centre is in station space, so the angle, like the bounds test before it, has to be
  // taken before the clip moves into a plate holder.
  const double t = angleToCenter();
  targetRotation = t;
  clip->setRotation(t);
  p->addItemToPlate(shared_from_this());
  build->removeFromMovingItems(build->getMovingItemIndex(this), false);
  isOnPlate = true;
  const double x = clip->x() - p->clip->x();
  const double y = clip->y() - p->clip->y();
  // Items below the centre line are drawn over those above it.
  p->clip->mc(y > plateRadius ? "frontholder" : "backholder")->addChild(clip);
  clip->setX(x);
  clip->setY(y);
  // An oversauced piece leaves two splats, turned 15 degrees either way and 0.1 larger than
  // itself: 0.7 for meat at 0.6.
  if (isMeat() && isOversauced()) {
    const double r = clip->rotation();
    const double sx = clip->scaleX() + 0.1;
    const double sy = clip->scaleY() + 0.1;
    p->addSauceSplat(type, sauceType, x, y, r + 15, sx, sy);
    p->addSauceSplat(type, sauceType, x, y, r - 15, sx, sy);
  }
  playSound("droptopping.wav");
  frameScope_.clear();
}

void FoodItem::startReturning() {
  auto* build = gameObj->buildScreen.get();
  if (isMeat()) {
    auto bowl = build->getWingOrderBowl(wingOrderID);
    if (bowl) {
      bowl->returnMeatToBowl();
    } else {
      marrowby::api::utils::Tracer::log("Bowl is gone, create a new one.");
      // The rebuilt bowl holds just this piece but takes the batch's saved values and old id, so
      // updateItem and the batch's other pieces can still find it by wingOrderID.
      bowl = std::make_shared<WingOrder>(gameObj, type, orderMeatAmount, cookAmount);
      bowl->sauceType = sauceType;
      bowl->sauceAmountValue = sauceAmountValue;
      bowl->sauceSpinValue = sauceSpinValue;
      bowl->sauceTumbleValue = sauceTumbleValue;
      bowl->currentMeatAmount = 1;
      bowl->id = wingOrderID;
      bowl->createBowl();
      build->addToWingQueue(bowl);
      build->checkForBowlGaps();
    }
    const rt::Point home = bowl->getReturnPoint();
    targetX = home.x;
    targetY = home.y;
    targetRotation = 90;
  } else {
    targetX = binX;
    targetY = binY;
    targetRotation = binRotation;
  }
  isDragging = false;
  isReturning = true;
  isOnPlate = false;
}

// Moves a piece down to suit the squashed plate. With a radius of 133, a piece at 0 moves by 50,
// at 66.5 by 25 and at 133 by nothing; in the lower half, 199.5 moves by 12.5 and 266 by nothing.
// It adds to the current y, so it must run once per piece.
void FoodItem::adjustForGiveOrder() {
  const double r = plateRadius;
  double y = clip->y();
  if (y > r) {
    y += (2 * r - y) / (2 * r) * 50;
  } else {
    y += (r - y) / r * 50;
  }
  clip->setY(y);
}

bool FoodItem::isWithinPlateBounds() const { return getDistToCenter() <= plateRadius; }

double FoodItem::getDistToCenter() const {
  return std::hypot(clip->x() - plateCenterX, clip->y() - plateCenterY);
}

// Takes out the meat art's half turn so that meat and sides compare alike: a meat clip at 270 and
// a side at 90 both give 90.
double FoodItem::getRotationOnPlate() const {
  if (!clip) return PlateItem::getRotationOnPlate();
  return plateTurning::mod360(clip->rotation() - extraDefaultRotation);
}

rt::Ref<rt::MovieClip> FoodItem::generateMeatForHand() const {
  auto hand = ClipUtility::getNewMovieClip("meat_" + type, false, false);
  hand->mc("meat")->gotoAndStop(cookFrame());
  hand->mc("sauce")->gotoAndStop(sauceFrame());
  hand->setScaleX(0.6);
  hand->setScaleY(type == FoodData::MEAT_SHRIMP ? -0.6 : 0.6);
  return hand;
}

// The listeners go before the clip they hang on. With clip empty, updateItem and releaseItem
// return at once.
void FoodItem::destroy() {
  pressScope_.clear();
  releaseScope_.clear();
  frameScope_.clear();
  rt::detach(clip);
  clip = {};
}

}  // namespace dinerGame::models
