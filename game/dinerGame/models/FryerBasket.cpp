/*
 * Runs one fryer basket through filling, cooking, carrying and emptying, driven by repeated
 * updateBasket() calls. addMeat() stores a batch, blitMeatGraphic() then paints one browning level
 * per update, and the last level starts the cooking. The state flags choose which branch of
 * updateBasket() moves the clip: a press sets isDragging, and the release trades it for
 * isReturning, isDumping or isThrowingAway. Pouring and trashing both end in resetBasket(), which
 * sends the emptied basket home along the same return path. The grill screen's flags are set and
 * cleared in step with these states.
 */
#include "dinerGame/models/FryerBasket.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::models {

using data::FoodData;
using marrowby::api::utils::ClipUtility;

namespace {

// These must match the child names inside the clip, underscores included. setHandleColor() skips a
// name it can't find, so a misspelled one fails silently and that handle keeps its old colour.
constexpr const char* kHandles[] = {"handle1", "handle2", "handle_3", "handle_4", "handle_5", "handle_6", "handle_7"};

}  // namespace

FryerBasket::FryerBasket(core::GameModule* gameObj, const rt::Ref<rt::MovieClip>& holder, double column, double row)
    : gameObj(gameObj), grillX(column), grillY(row) {
  setupBasket(holder);
}

FryerBasket::~FryerBasket() = default;

void FryerBasket::playSound(const std::string& name, double volume) {
  if (gameObj->soundManager) gameObj->soundManager->playSound(name, false, volume, 0, 0);
}

void FryerBasket::setupBasket(const rt::Ref<rt::MovieClip>& holder) {
  clip = ClipUtility::getNewMovieClip("fry_basket_original");
  clip->setX(homeX());
  clip->setY(homeY());
  holder->addChild(clip);
  clip->buttonMode = true;
  clip->useHandCursor = true;
  // With the children deaf to the mouse, a press on the meter, counter or oil counts as a press on
  // the basket itself.
  clip->setMouseChildren(false);
  clickScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &FryerBasket::clickBasket);
  setHandleColor(FoodData::MEAT_WING);

  auto meter = clip->mc("frymeter");
  meter->mc("greenbar")->setMask(meter->child("masker"));
  meter->mc("greenbar")->setY(timerBounds);
  meter->child("whitebar")->setVisible(false);
  auto bells = clip->mc("counter")->mc("bells");
  bells->stop();
  bells->setVisible(false);
  clip->mc("counter")->tf("num_txt")->setText("");
  clip->gotoAndStop(rolloverFrame);

  auto oil = clip->mc("oil");
  oil->gotoAndStop("static");
  oil->mc("boostboil")->stop();
  oil->child("boostboil")->setVisible(false);
  // The bitmap starts without a picture; updateBasket() hands it the grill screen's shared oil
  // frames. Scaling by 1 / 1.6 = 0.625 undoes the enlargement those pictures are expected to have.
  oilBitmap = rt::make<rt::Bitmap>(nullptr, "auto", false);
  oilBitmap->setScaleX(1 / upscale);
  oilBitmap->setScaleY(1 / upscale);
  oil->mc("oilclip")->addChild(oilBitmap);
}

// An emptied basket on its way home isn't free yet, because resetBasket() clears the meat type but
// sets isReturning. It becomes free on landing.
bool FryerBasket::isFree() const {
  if (FoodData::isMeat(meatType)) return false;
  return !isDragging && !isReturning;
}

// Setting the type makes isFree() false at once, although cooking begins only after the pictures
// are done. cookTime has to be zeroed here because resetBasket() leaves the old batch's value
// standing.
void FryerBasket::addMeat(const std::string& type, double amount) {
  meatType = type;
  meatAmount = amount;
  cookTime = 0;
  createMeatGraphic();
}

// hasAlarm outlives the batch: resetBasket() silences a ringing alarm but doesn't take the alarm
// away.
void FryerBasket::enableAlarm() {
  clip->mc("counter")->child("bells")->setVisible(true);
  hasAlarm = true;
}

void FryerBasket::createMeatGraphic() {
  // One cell is round(84 * 1.6) = 134 pixels, so the sheet is 9 * 134 = 1206 pixels wide and 134
  // high. Both pictures are kept from batch to batch and only wiped, which is why meatBitmap is
  // created and attached just once.
  const int cell = static_cast<int>(rt::num::round(meatSpriteWidth * upscale));
  if (spriteSheet) {
    spriteSheet->fillRect(spriteSheet->rect(), 0);
  } else {
    spriteSheet = std::make_shared<rt::BitmapData>(cell * static_cast<int>(meatCookLevels), cell, true, 0);
  }
  if (meatSprite) {
    meatSprite->fillRect(meatSprite->rect(), 0);
  } else {
    meatSprite = std::make_shared<rt::BitmapData>(cell, cell, true, 0);
    meatBitmap = rt::make<rt::Bitmap>(meatSprite, "auto", true);
    meatBitmap->setScaleX(1 / upscale);
    meatBitmap->setScaleY(1 / upscale);
    clip->mc("meatholder")->addChild(meatBitmap);
  }
  addingMeatMC = rt::make<rt::MovieClip>();

  // Pieces alternate between the left and the right half; one in four lies in the upper half.
  double angle = std::floor(rt::mathRandom() * 360);
  for (int i = 0; i < meatAmount; ++i) {
    auto piece = ClipUtility::getNewMovieClip("meat_" + meatType, true, true);
    piece->mc("sauce")->stop();
    piece->child("sauce")->setVisible(false);
    piece->setScaleX(meatScale);
    piece->setScaleY(meatScale);
    angle += 20 + rt::mathRandom() * 20;
    piece->setRotation(angle);

    double w = piece->width();
    // Scale and rotation are set before the size is read, so the margins fit the piece as it lies.
    // A piece 30 wide gets minX = 3 + 15 = 18 and rangeX = 84 - 3 - 15 - 18 = 48: even pieces land
    // between 18 and 42, odd ones between 42 and 66. The clamp to 0 pins a piece too big for the
    // space at its minimum.
    double minX = meatSpritePadX + w / 2;
    double rangeX = std::max(0.0, meatSpriteWidth - meatSpritePadX - w / 2 - minX);
    piece->setX(i % 2 == 0 ? minX + rt::mathRandom() * rangeX / 2 : minX + rangeX / 2 + rt::mathRandom() * rangeX / 2);
    double h = piece->height();
    double minY = h / 2;
    double rangeY = std::max(0.0, meatSpriteHeight - h / 2 - minY);
    piece->setY(i % 4 == 0 ? minY + rt::mathRandom() * rangeY / 2 : minY + rangeY / 2 + rt::mathRandom() * rangeY / 2);
    addingMeatMC->addChild(piece);
  }
  addingMeatStep = 0;
  isAddingMeat = true;
}

// Paints one level per call, so a batch takes nine updates to prepare instead of holding up a
// single frame. The pieces keep their places throughout; only their browning frame changes.
void FryerBasket::blitMeatGraphic() {
  if (!(addingMeatStep < meatCookLevels) || !addingMeatMC) return;
  const int level = static_cast<int>(addingMeatStep) + 1;
  for (const auto& child : addingMeatMC->children())
    if (auto piece = child.tryAs<rt::MovieClip>()) piece->mc("meat")->gotoAndStop(level);

  // The shift is in unscaled units and is enlarged together with the pieces: step 2 moves them 168
  // units, into the third cell, which holds level 3.
  rt::Matrix m = rt::Matrix::translation(addingMeatStep * meatSpriteWidth, 0);
  m.scale(upscale, upscale);
  spriteSheet->draw(*addingMeatMC, &m, nullptr, nullptr, true);

  addingMeatStep += 1;
  if (addingMeatStep == meatCookLevels) {
    const double cell = rt::num::round(meatSpriteWidth * upscale);
    // Level 1 is copied by hand because updateMeatGraphic() copies only when the level changes.
    // Without this the wiped sprite would stay blank until level 2.
    meatSprite->copyPixels(*spriteSheet, rt::Rectangle(0, 0, cell, cell), rt::Point(0, 0));
    currentMeatFrame = 1;
    addingMeatMC = {};
    addingMeatStep = 0;
    isAddingMeat = false;
    finishedAddingMeat();
  }
}

void FryerBasket::finishedAddingMeat() {
  setHandleColor(meatType);
  clip->mc("counter")->tf("num_txt")->setText(rt::numberToText(meatAmount));
  auto meter = clip->mc("frymeter");
  auto whitebar = meter->child("whitebar");
  whitebar->setVisible(true);
  // The white mark uses the same scale as the green bar. A target time of 1800 puts it at 58 -
  // 1800 / 3600 * 58 = 29, exactly where the green bar stands when cookTime reaches 1800.
  whitebar->setY(timerBounds - FoodData::getTargetCookTime(meatType) / maxMeterTime * timerBounds);
  meter->mc("greenbar")->gotoAndStop(1);
  isCooking = true;
  riseOil();
  // Baskets can finish loading while another screen is showing; the splash is then played at 0.4.
  bool shown = gameObj->grillScreen && gameObj->grillScreen->isActive;
  playSound("fryer_dropoil.wav", shown ? -1 : 0.4);
}

void FryerBasket::riseOil() { clip->mc("oil")->gotoAndPlay("rise"); }

void FryerBasket::followPointer() {
  if (auto* parent = clip->parent()) {
    clip->setX(parent->mouseX() - grabOffsetX_);
    clip->setY(parent->mouseY() - grabOffsetY_);
  }
}

void FryerBasket::easeTo(double x, double y) {
  double dx = x - clip->x();
  double dy = y - clip->y();
  clip->setX(clip->x() + dx / tweenSpeed);
  clip->setY(clip->y() + dy / tweenSpeed);
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
    clip->setX(x);
    clip->setY(y);
  }
}

void FryerBasket::updateBasket() {
  auto* grill = gameObj->grillScreen.get();
  if (isAddingMeat) blitMeatGraphic();

  // The basket settles into its pose: an empty one rises to frame 5, a cooking one sinks to frame 1.
  const int frame = clip->currentFrame();
  // The branches exclude each other, and their order decides which state wins. A basket put back
  // from a drag is above frame 8 and has meat, so it steps down through the return branch first
  // and sinks further only once cooking resumes.
  if (!isCooking && isFree() && !isReturning && frame > rolloverFrame) {
    clip->prevFrame();
  } else if (isCooking && !isDragging && !isReturning && !isDumping && !isThrowingAway && frame > downFrame) {
    if (frame > dragFrame) {
      clip->gotoAndStop(dragFrame);
    } else {
      clip->prevFrame();
    }
  } else if (isDragging) {
    if (frame < rolloverFrame) {
      clip->gotoAndStop(rolloverFrame);
    } else if (frame < sidewaysFrame) {
      clip->nextFrame();
    }
    followPointer();
    double px = gameObj->gameStage->mouseX();
    double py = gameObj->gameStage->mouseY();
    // Leaving the stage counts as letting go, so the basket can't stay stuck to a pointer whose
    // release is never reported.
    if (px < gameObj->OFFSCREEN_LEFT || px > gameObj->OFFSCREEN_RIGHT || py < 0 || py > 480) releaseBasket();
  } else if (isReturning) {
    double dx = homeX() - clip->x();
    double dy = homeY() - clip->y();
    clip->setX(clip->x() + dx / tweenSpeed);
    clip->setY(clip->y() + dy / tweenSpeed);
    if (clip->currentFrame() > dragFrame) {
      clip->prevFrame();
    } else if (clip->currentFrame() < dragFrame) {
      clip->gotoAndStop(dragFrame);
    }
    // Landing needs both the position and frame 8, so a basket that arrives early waits for its
    // pose. The clip then goes back from the top holder to the basket holder, and a batch still
    // inside resumes with the cookTime it had.
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && clip->currentFrame() == dragFrame) {
      clip->setX(homeX());
      clip->setY(homeY());
      if (grill) grill->clip->mc("basketholder")->addChild(clip);
      isReturning = false;
      playSound("fryer_return.wav");
      if (!isFree()) {
        isCooking = true;
        riseOil();
        playSound("fryer_dropoil.wav");
      }
    }
  } else if (isDumping) {
    easeTo(pourTargetX, pourTargetY);
    // The pour animation plays by itself; reaching its last frame is the signal to empty the
    // basket. The bowl was already queued at the release, so clearing the meat here loses nothing.
    if (clip->currentFrame() == clip->totalFrames()) {
      resetBasket();
      if (grill) {
        grill->isSwitchingBowls = true;
        grill->isPouringMeat = false;
      }
    }
  } else if (isThrowingAway) {
    easeTo(throwawayTargetX, throwawayTargetY);
    if (clip->currentFrame() == clip->totalFrames()) {
      resetBasket();
      if (grill) {
        grill->isPouringMeat = false;
        grill->isThrowingAway = false;
      }
    }
  }

  auto meter = clip->mc("frymeter");
  if (isCooking) {
    cookTime += 1;
    // On day 1 each update counts three instead of one, so the meter fills in 1200 updates rather
    // than 3600. A boost adds one more, and since it is matched by column, counted from 1, it
    // reaches the baskets of both rows.
    if (gameObj->userData->currentDay == 1) cookTime += 2;
    if (grill && grill->isBoosting && grill->boostingWhich == grillX + 1) {
      cookTime += 1;
      meter->mc("bg")->gotoAndStop(2);
    } else if (meter->mc("bg")->currentFrame() != 1) {
      meter->mc("bg")->gotoAndStop(1);
    }
    updateMeatGraphic();
    updateMeter();
  } else if (meter->mc("greenbar")->currentFrame() != 2) {
    meter->mc("greenbar")->gotoAndStop(2);
    meter->mc("bg")->gotoAndStop(1);
  }

  auto oilClip = clip->mc("oil")->child("oilclip");
  if (oilClip->alpha() > 0) {
    try {
      if (oilBitmap && grill && grill->oilFrames.size() > static_cast<std::size_t>(oilBitmapFrame))
        oilBitmap->setBitmapData(grill->oilFrames[static_cast<std::size_t>(oilBitmapFrame)]);
    } catch (const std::exception&) {
      // A missing oil picture only skips this frame's bubbles.
    }
    // The frame stays within 0 to 9. A boosted, cooking basket moves two at a time, so from 9 it
    // goes to 11 and wraps to 1.
    oilBitmapFrame += 1;
    if (grill && grill->isBoosting && grill->boostingWhich == grillX + 1 && isCooking) oilBitmapFrame += 1;
    if (oilBitmapFrame > oilBitmapFrameMax) oilBitmapFrame -= 10;
  }

  if (auto handle = clip->getChildByName("handle")) {
    auto handleClip = handle.tryAs<rt::MovieClip>();
    if (handleClip && handleClip->currentFrame() != clip->currentFrame()) handleClip->gotoAndStop(clip->currentFrame());
  }
}

void FryerBasket::updateMeatGraphic() {
  double level = WingOrder::getCookFrame(meatType, cookTime);
  if (level != currentMeatFrame) {
    const double cell = rt::num::round(meatSpriteWidth * upscale);
    if (meatSprite && spriteSheet)
      meatSprite->copyPixels(*spriteSheet, rt::Rectangle((level - 1) * cell, 0, cell, cell), rt::Point(0, 0));
    currentMeatFrame = level;
  }
  // ceil(9 * 0.5) makes level 5 the alarm level. alarmIsSounding keeps the alarm from restarting
  // on every update; once it is set, the training check in the other branch gets its turn.
  const double alarmLevel = std::ceil(meatCookLevels * 0.5);
  if (level == alarmLevel && hasAlarm && !alarmIsSounding) {
    if (gameObj->grillScreen) gameObj->grillScreen->soundAlarm(grillX, grillY);
    startAlarmBells();
    alarmIsSounding = true;
  } else if (level == alarmLevel && gameObj->isTraining(7)) {
    gameObj->finishTrainingStep(7);
  }
}

void FryerBasket::updateMeter() {
  auto greenbar = clip->mc("frymeter")->mc("greenbar");
  greenbar->setY(timerBounds - std::min(1.0, cookTime / maxMeterTime) * timerBounds);
  if (greenbar->currentFrame() != 1) greenbar->gotoAndStop(1);
}

void FryerBasket::clickBasket(rt::MouseEvent&) {
  if (gameObj->training && !gameObj->isTraining(8)) {
    if (gameObj->isTraining(7) && gameObj->hud) gameObj->hud->showTrainingWarning("waitmove");
    return;
  }
  if (isDumping || isDragging || isReturning || isFree()) return;
  auto* grill = gameObj->grillScreen.get();
  grill->clip->mc("topholder")->addChild(clip);
  grill->isDraggingBasket = true;
  // Dropping earlier release listeners first keeps one press from ending in two releases.
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseBasket(); });
  isDragging = true;
  // The offset is measured after the clip has moved to the top holder, because followPointer()
  // works in that parent's space. Measured earlier, the basket could jump under the pointer.
  if (auto* parent = clip->parent()) {
    grabOffsetX_ = parent->mouseX() - clip->x();
    grabOffsetY_ = parent->mouseY() - clip->y();
  }
  // cookTime stands still while the basket is carried.
  isCooking = false;
  isReturning = false;
  auto oil = clip->mc("oil");
  oil->gotoAndStop("static");
  oil->mc("boostboil")->stop();
  oil->child("boostboil")->setVisible(false);
  // Picking the basket up silences the alarm but leaves hasAlarm set, so a batch put back while
  // still at level 5 rings again.
  if (alarmIsSounding) {
    alarmIsSounding = false;
    grill->stopAlarm(grillX, grillY);
    stopAlarmBells();
  }
  playSound("fryer_pickup.wav");
}

void FryerBasket::releaseBasket() {
  releaseScope_.clear();
  auto* grill = gameObj->grillScreen.get();
  if (grill) grill->isDraggingBasket = false;
  isDragging = false;

  double x = clip->x();
  double y = clip->y();
  // A lower basket of the first column rests at (8, 211), above the 236 limit, so a mere click on
  // it doesn't trash the batch. The last column rests at x = 368, short of the 390 where pouring
  // begins. During training a drop over the trash falls through to the return branch.
  if (x < 124 && y > 236 && meatAmount > 0 && !gameObj->training) {
    isThrowingAway = true;
    if (grill) grill->isThrowingAway = true;
    clip->gotoAndPlay(pourFrame);
    playSound("dump_wings_into_bowl.wav");
  } else if ((x > 455 || (x > 390 && y > 236)) && meatAmount > 0) {
    isDumping = true;
    if (grill) grill->isPouringMeat = true;
    clip->gotoAndPlay(pourFrame);
    playSound("dump_wings_into_bowl.wav");
    createWingOrder();
  } else {
    isReturning = true;
  }
}

void FryerBasket::createWingOrder() {
  auto bowl = std::make_shared<WingOrder>(gameObj, meatType, meatAmount, cookTime);
  if (gameObj->sauceScreen) gameObj->sauceScreen->addToWingQueue(bowl);
  gameObj->finishTrainingStep(8);
}

void FryerBasket::resetBasket() {
  meatType.clear();
  meatAmount = 0;
  clip->mc("counter")->tf("num_txt")->setText("");
  auto greenbar = clip->mc("frymeter")->mc("greenbar");
  greenbar->setY(timerBounds);
  greenbar->gotoAndStop(2);
  if (meatSprite) meatSprite->fillRect(meatSprite->rect(), 0);
  setHandleColor(FoodData::MEAT_WING);
  clip->mc("frymeter")->child("whitebar")->setVisible(false);
  isCooking = false;
  isDumping = false;
  isDragging = false;
  isThrowingAway = false;
  // Returning home also winds the clip back from the last pour frame to frame 8.
  isReturning = true;
  // A basket poured while its alarm rang would otherwise ring for the rest of the day.
  if (alarmIsSounding) {
    alarmIsSounding = false;
    if (gameObj->grillScreen) gameObj->grillScreen->stopAlarm(grillX, grillY);
    stopAlarmBells();
  }
}

void FryerBasket::setHandleColor(const std::string& type) {
  int frame = 1;
  if (type == "wing") frame = 2;
  else if (type == "boneless") frame = 3;
  else if (type == "strips") frame = 4;
  else if (type == "hogwing") frame = 5;
  else if (type == "tofu") frame = 6;
  // Types not listed above get frame 1.
  for (const char* name : kHandles)
    if (auto handle = clip->getChildByName(name)) handle.as<rt::MovieClip>()->gotoAndStop(frame);
}

void FryerBasket::startAlarmBells() { clip->mc("counter")->mc("bells")->gotoAndPlay(2); }

void FryerBasket::stopAlarmBells() { clip->mc("counter")->mc("bells")->gotoAndStop(1); }

void FryerBasket::destroy() {
  // The bitmaps leave the display tree before their pixel data is disposed, so nothing on show
  // refers to dead pictures. clip is empty afterwards, so updateBasket() must not be called again.
  if (oilBitmap && oilBitmap->parent()) oilBitmap->parent()->removeChild(oilBitmap);
  if (meatBitmap && meatBitmap->parent()) meatBitmap->parent()->removeChild(meatBitmap);
  oilBitmap = {};
  meatBitmap = {};
  if (meatSprite) meatSprite->dispose();
  if (spriteSheet) spriteSheet->dispose();
  meatSprite = nullptr;
  spriteSheet = nullptr;
  releaseScope_.clear();
  clickScope_.clear();
  if (clip && clip->parent()) clip->parent()->removeChild(clip);
  clip = {};
}

}  // namespace dinerGame::models
