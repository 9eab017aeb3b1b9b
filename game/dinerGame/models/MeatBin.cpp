/*
 * Runs a meat bin through a cycle: dragged off the shelf, dropped on a free fryer, set with a
 * dial, poured, and returned. The stage is held in boolean flags; mouse handlers and finished
 * animations switch them, and updateBin acts on them at each step. releaseBin stores the chosen
 * fryer, which later steers the slide to it and tells the grill where the meat goes. Dragging the
 * bin and turning the dial share releaseScope_, so each clears it before listening for its own
 * release.
 */
#include "dinerGame/models/MeatBin.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/NumberUtility.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::models {

namespace {

// Shelf order of the meats: index into shelfSpots.
constexpr const char* kShelfOrder[] = {"tofu", "wing", "boneless", "strips", "shrimp", "hogwing"};

}  // namespace

MeatBin::MeatBin(core::GameModule* gameObj, rt::Ref<rt::MovieClip> clip, std::string type)
    : gameObj(gameObj), clip(std::move(clip)), type(std::move(type)) {
  setupBin();
}

void MeatBin::playSound(const std::string& name) {
  if (gameObj->soundManager) gameObj->soundManager->playSound(name, false, -1, 0, 0);
}

// Without a grill screen no basket can be in use, so the answer is false.
bool MeatBin::basketHandled() const {
  const auto* grill = gameObj->grillScreen.get();
  return grill && (grill->isDraggingBasket || grill->isThrowingAway || grill->isPouringMeat);
}

void MeatBin::setupBin() {
  // A type not on the list leaves shelfX at the value it already had.
  for (std::size_t i = 0; i < std::size(kShelfOrder); ++i)
    if (type == kShelfOrder[i]) shelfX = shelfSpots[i];
  clip->setX(shelfX);
  clip->setY(shelfY);
  clip->buttonMode = true;
  clip->useHandCursor = true;
  auto dial = clip->mc("dial");
  dial->setVisible(false);
  pressScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &MeatBin::clickBin);
  pressScope_.listen(*dial->child("dial_btn"), rt::MouseEvent::MOUSE_DOWN, this, &MeatBin::clickDial);
  // The wedge drawn by updateDial shows only inside the masker's shape.
  dial->child("color")->setMask(dial->child("masker"));
}

void MeatBin::clickBin(rt::MouseEvent&) {
  // During training the bin can be picked up at step 5 alone.
  if (gameObj->training && !gameObj->isTraining(5)) return;
  // isReturning is not in this list: a bin on its way home can be caught again.
  if (isTweeningToLid || isPouring || isDragging || isShowingLid || isWaitingToDump || isTweeningToPour) return;
  isDragging = true;
  isReturning = false;
  resetDial();
  raiseOverBaskets();
  if (auto* parent = clip->parent()) {
    // Remembers where in the bin the press fell, so that the bin does not jump to the pointer on
    // the first update.
    grabOffsetX_ = parent->mouseX() - clip->x();
    grabOffsetY_ = parent->mouseY() - clip->y();
  }
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseBin(); });
  playSound("grabtopping.wav");
}

// A bin in the hand, on a fryer or pouring is drawn over the baskets, so that its
// dial can be reached over the lower row too; on the shelf it sits under them
// again, below the carried basket's layer in either case.
void MeatBin::raiseOverBaskets() {
  auto* parent = clip->parent();
  if (!parent) return;
  // Stored once per trip. A bin caught again on its way home is still raised, and storing its
  // index then would lose the shelf position.
  if (shelfIndex_ < 0) shelfIndex_ = parent->getChildIndex(*clip);
  auto top = parent->getChildByName("topholder");
  // Moving the bin up shifts the layers above its old place down by one, so one less than the top
  // holder's index puts it directly beneath: with the holder at 9 and the bin at 3, the bin goes
  // to 8 and the holder ends at 9.
  const int below = top ? parent->getChildIndex(*top) - 1 : parent->numChildren() - 1;
  if (below > parent->getChildIndex(*clip)) parent->setChildIndex(clip, below);
}

void MeatBin::lowerOntoShelf() {
  auto* parent = clip->parent();
  if (!parent || shelfIndex_ < 0) return;
  // The parent may hold fewer children than when the index was stored, and an index past the end
  // is not used.
  if (shelfIndex_ < parent->numChildren()) parent->setChildIndex(clip, shelfIndex_);
  shelfIndex_ = -1;
}

void MeatBin::releaseBin() {
  releaseScope_.clear();
  isDragging = false;
  // The bin's centre decides the fryer. Rounding down gives negative numbers left of or above the
  // first one, and isFryerFree judges those along with occupied fryers.
  double column = std::floor((clip->x() + binCenterX - fryerBoundsStartX) / fryerBoundsSpacingX);
  double row = std::floor((clip->y() + binCenterY - fryerBoundsStartY) / fryerBoundsSpacingY);
  if (!gameObj->grillScreen || !gameObj->grillScreen->isFryerFree(column, row)) {
    isReturning = true;
    return;
  }
  pouringWhichFryerX = column;
  pouringWhichFryerY = row;
  isTweeningToLid = true;
  // updateBin waits for this animation to reach the frame labelled dialframe before it opens the
  // dial.
  clip->gotoAndPlay("showlid");
  gameObj->finishTrainingStep(5);
}

void MeatBin::resetDial() {
  auto dial = clip->mc("dial");
  dial->setVisible(false);
  dial->child("dial_btn")->setRotation(0);
  pourHowMany = 0;
  lastPourHowMany = 0;
  dial->mc("color")->graphics().clear();
}

void MeatBin::showDial() {
  // The animation can reach its dial frame before the slide has finished, so the bin is set
  // exactly in place here.
  clip->setX(getFryerTargetX());
  clip->setY(getFryerTargetY());
  isTweeningToLid = false;
  isShowingLid = true;
  auto dial = clip->mc("dial");
  dial->setVisible(true);
  dial->tf("num_txt")->setText("0");
}

void MeatBin::clickDial(rt::MouseEvent&) {
  // Once the amount is confirmed, the dial unwinds by itself and no longer takes presses.
  if (isWaitingToDump) return;
  isClickingDial = true;
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseDial(); });
  playSound("buttonclick.wav");
}

void MeatBin::releaseDial() {
  releaseScope_.clear();
  isClickingDial = false;
  playSound("release_button.wav");
  // Training accepts exactly 4 pieces; with any other amount neither branch runs and the dial
  // stays open for another try. Outside training any amount above 0 pours, and 0 sends the bin
  // back to the shelf.
  bool unwind = gameObj->training ? pourHowMany == 4 : pourHowMany > 0;
  if (unwind) {
    isShowingLid = false;
    isWaitingToDump = true;
    gameObj->finishTrainingStep(6);
  } else if (!gameObj->training) {
    isShowingLid = false;
    pouringWhichFryerX = -1;
    pouringWhichFryerY = -1;
    clip->gotoAndStop("static");
    clip->child("dial")->setVisible(false);
    isReturning = true;
  }
}

void MeatBin::updateDial() {
  auto dial = clip->mc("dial");
  auto knob = dial->child("dial_btn");
  double angle;
  if (isClickingDial) {
    // The added quarter turn puts 0 at the top, with angles growing clockwise: a pointer straight
    // above the knob gives -90 + 90 = 0, one to its right gives 90.
    angle = marrowby::api::utils::NumberUtility::radsToDegrees(
        std::atan2(dial->mouseY() - knob->y(), dial->mouseX() - knob->x()) + std::numbers::pi / 2);
  } else {
    angle = knob->rotation() - 1;
  }
  double t = rt::num::mod(angle, 360);
  // Brings negative angles into 0 to 360. For a full dial, whose knob stands at 0, the first
  // unwinding step goes from -1 to 359, so it runs back through a whole turn.
  if (t < 0) t += 360;
  // Together with the 1 taken off above, the dial unwinds 51 degrees a step: from 180 to 129, 78,
  // 27 and then 0.
  if (isWaitingToDump) t = std::max(0.0, t - 50);

  bool full = false;
  if (isClickingDial) {
    // The dial neither wraps backwards past 0 nor forwards past a full turn.
    if (t >= 180 && pourHowMany < 3) {
      t = 0;
    } else if (t <= 180 && pourHowMany > 9) {
      t = 0;
      full = true;
    }
    // Half a turn chooses half of pourMax, rounded down. This is set only while the dial is held,
    // so unwinding leaves the chosen amount as it was.
    pourHowMany = full ? pourMax : std::floor(pourMax * t / 360);
  }
  dial->tf("num_txt")->setText(rt::numberToText(pourHowMany));
  knob->setRotation(t);
  if (pourHowMany != lastPourHowMany) {
    // Sounds once per change of amount, not on each update. Amounts outside 1 to 8 use the nearest
    // sound of that range.
    playSound("bindial_" + rt::numberToText(std::max(1.0, std::min(pourHowMany, 8.0))) + ".wav");
    lastPourHowMany = pourHowMany;
  }

  // The chosen share of the dial as a green wedge, blinking while it unwinds.
  double fraction = full ? 1 : t / 360;
  double timer = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  double phase = rt::num::mod(timer, 4);
  // While unwinding, the wedge is bright for two ticks of every four.
  uint32_t color = (isWaitingToDump && (phase == 0 || phase == 1)) ? 0x3DFF1C : 0x1CBD00;
  auto wedge = dial->mc("color");
  rt::Graphics& g = wedge->graphics();
  g.clear();
  g.lineStyle(1, 0, 0);
  g.beginFill(color, 1);
  g.drawCircle(63.5, 15, 12);
  g.endFill();
  g.beginFill(color, 1);
  g.moveTo(63.5, 0);
  g.lineTo(63.5, 63.5);
  drawArc(63.5, 63.5, 63.5, 0, fraction, 20, *wedge);
  g.lineTo(63.5, 63.5);
  g.endFill();

  // The pour begins once the dial is back at 0, so a larger amount takes longer to start.
  if (t <= 0 && isWaitingToDump) startPouring();
}

void MeatBin::drawArc(double centerX, double centerY, double radius, double start, double arc, double steps,
                      rt::MovieClip& target) {
  rt::Graphics& g = target.graphics();
  const double turn = 2 * std::numbers::pi;
  // start and arc are fractions of a full turn, and the quarter taken off places 0 at the top. An
  // arc of 0.5 in 20 steps draws 20 straight pieces of 9 degrees each and ends at the bottom.
  double a0 = (start - 0.25) * turn;
  g.moveTo(centerX + radius * std::cos(a0), centerY + radius * std::sin(a0));
  for (double i = 1; i <= steps; ++i) {
    double a = turn * (start - 0.25 + arc / steps * i);
    g.lineTo(centerX + radius * std::cos(a), centerY + radius * std::sin(a));
  }
}

void MeatBin::startPouring() {
  clip->child("dial")->setVisible(false);
  clip->gotoAndPlay("pour");
  isShowingLid = false;
  isWaitingToDump = false;
  isPouring = true;
}

void MeatBin::updateBin() {
  // The dial comes first because it can start the pour, which the branches below then see in the
  // same update.
  if (isClickingDial || isWaitingToDump) updateDial();

  if (isDragging) {
    if (auto* parent = clip->parent()) {
      clip->setX(parent->mouseX() - grabOffsetX_);
      clip->setY(parent->mouseY() - grabOffsetY_);
    }
    double px = gameObj->gameStage->mouseX();
    double py = gameObj->gameStage->mouseY();
    // Leaving the play area counts as letting go, so the bin does not stay in hand when the button
    // is released outside.
    if (px < gameObj->OFFSCREEN_LEFT || px > gameObj->OFFSCREEN_RIGHT || py < 0 || py > 480) releaseBin();
  } else if (isReturning) {
    double dx = shelfX - clip->x();
    double dy = shelfY - clip->y();
    bool handled = basketHandled();
    clip->setX(clip->x() + dx / tweenSpeed);
    // While a basket is handled, the bin keeps its height and slides only sideways; the return
    // ends once both distances are within a pixel.
    if (!handled) clip->setY(clip->y() + dy / tweenSpeed);
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
      clip->setX(shelfX);
      if (!handled) clip->setY(shelfY);
      isReturning = false;
      lowerOntoShelf();
    }
  } else if (isPouring) {
    const int frame = clip->currentFrame();
    // The pour is timed by frames: the sound comes 20 frames before finishedPouringFrame, the meat
    // 9 before it, and on the last frame the bin is moved to the left at x = -100 to slide back
    // in. The fryer is cleared only then, after addMeatToFryer has used it.
    if (frame == clip->totalFrames()) {
      clip->gotoAndStop("static");
      clip->setX(-100);
      clip->setY(basketHandled() ? 460 : shelfY);
      isPouring = false;
      pouringWhichFryerX = -1;
      pouringWhichFryerY = -1;
      isReturning = true;
    } else if (frame == finishedPouringFrame - 20) {
      playSound("dump_wings_into_fryer.wav");
    } else if (frame == finishedPouringFrame - 9) {
      if (gameObj->grillScreen)
        gameObj->grillScreen->addMeatToFryer(pouringWhichFryerX, pouringWhichFryerY, type, pourHowMany);
    }
  } else if (isTweeningToLid) {
    double tx = getFryerTargetX();
    double ty = getFryerTargetY();
    double dx = tx - clip->x();
    double dy = ty - clip->y();
    clip->setX(clip->x() + dx / tweenSpeed);
    clip->setY(clip->y() + dy / tweenSpeed);
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
      clip->setX(tx);
      clip->setY(ty);
    }
    if (clip->currentFrameLabel() == "dialframe") showDial();
  } else if (!isShowingLid && !isWaitingToDump) {
    if (basketHandled()) {
      // Resting bins sink out of the way of the bowls while a basket is handled.
      clip->setY(clip->y() < 450 ? clip->y() + 50 : 450);
    } else if (clip->y() != shelfY) {
      // About three quarters of the way is covered at each step, and the last pixel is set
      // directly so that the bin comes to rest.
      clip->setY(clip->y() + (shelfY - clip->y()) / 1.3);
      if (std::abs(shelfY - clip->y()) <= 1) clip->setY(shelfY);
    }
  }
}

void MeatBin::destroy() {
  // The handlers are bound to this bin and are dropped before it lets go of its clip.
  pressScope_.clear();
  releaseScope_.clear();
  clip = {};
}

}  // namespace dinerGame::models
