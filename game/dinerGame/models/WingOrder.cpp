/*
 * Holds one batch of wings, scores its sauce and runs its covered bowl at the build station. The
 * sauce fields must be filled before createBowl, which fixes the look of the pieces from them;
 * attachBowl then puts the bowl on the station. Pointer handlers only set flags and counts, and
 * updateBowl turns those into movement a step at a time. currentMeatAmount links the parts:
 * clickBowl lowers it, returnMeatToBowl raises it, and trashEmptyBowl checks it before the bowl
 * leaves the queue.
 */
#include "dinerGame/models/WingOrder.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FoodItem.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/filters/GlowFilter.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::models {

using data::FoodData;

WingOrder::WingOrder(core::GameModule* gameObj, std::string meatType, double meatAmount, double cookAmount)
    : gameObj(gameObj),
      meatType(std::move(meatType)),
      meatAmount(meatAmount),
      cookAmount(cookAmount),
      currentMeatAmount(meatAmount) {
  // The counter goes up before it is read, so the first bowl gets id 1.
  wingOrderCount += 1;
  id = wingOrderCount;
  marrowby::api::utils::Tracer::log("New Order ID = " + rt::numberToText(id));
}

// More sauce than pieces counts as full marks. A shortfall is measured in twelfths, whatever the
// batch size: sauce for 7 on 10 pieces is 3 short and gives 1 - 3/12 = 0.75.
double WingOrder::saucePercent(double sauceAmountValue, double pieces) {
  double sauceNumber = FoodData::getSauceNumberAmount(sauceAmountValue);
  if (sauceNumber > pieces) return 1.0;
  double off = std::abs(sauceNumber - pieces);
  return off == 11 ? 11.0 / 12.0 : 1 - off / 12;
}

// Amount, spin and tumble weigh the same: 0.75, 0.9 and 0.9 average to 85, which is frame 4. An
// unset spin or tumble is NaN; it makes the average NaN, which fails every threshold and ends at
// frame 1.
double WingOrder::sauceQualityFrame(double sauceAmountValue, double pieces, double spin, double tumble) {
  return qualityFrameOf((saucePercent(sauceAmountValue, pieces) * 100 + spin * 100 + tumble * 100) / 3);
}

double WingOrder::qualityFrameOf(double v) {
  if (v >= 90) return 5;
  if (v >= 80) return 4;
  if (v >= 70) return 3;
  if (v >= 60) return 2;
  return 1;  // also while a value is unset
}

// Measured against the pieces as fried, not those left, so taking pieces out doesn't change the
// verdict.
double WingOrder::getSaucePercent() const { return saucePercent(sauceAmountValue, meatAmount); }

double WingOrder::getSauceQualityFrame() const {
  return sauceQualityFrame(sauceAmountValue, meatAmount, sauceSpinValue, sauceTumbleValue);
}

// One off in either direction is "good", so that test has to come before "early" and "late". For
// 10 pieces, 9 and 11 are good, 8 is early and 12 is late.
std::string WingOrder::getSauceMessage() const {
  if (rt::num::isNaN(sauceAmountValue)) return "";
  double sauceNumber = FoodData::getSauceNumberAmount(sauceAmountValue);
  if (sauceNumber == meatAmount) return "great";
  if (std::abs(sauceNumber - meatAmount) == 1) return "good";
  if (sauceNumber < meatAmount) return "early";
  if (sauceNumber > meatAmount) return "late";
  return "";
}

// Splits the maximum cook time into eight steps: 0 gives frame 1, half the time gives 5 and the
// full time 9. Longer cooking stays at 9.
double WingOrder::getCookFrame(const std::string& meatType, double cookAmount) {
  return std::min(9.0, std::floor(cookAmount / FoodData::getMaxCookTime(meatType) * 8) + 1);
}

namespace {

using marrowby::api::utils::ClipUtility;

// Eases `value` a share of the way to `target`; true once the gap before the step was at most 1.
bool ease(double& value, double target, double divisor) {
  // The step alone doesn't land on the target: a gap of 10 with divisor 2 leaves 5. Callers that
  // need the exact value assign it themselves when this returns true.
  double gap = target - value;
  value += gap / divisor;
  return std::abs(gap) <= 1;
}

}  // namespace

bool WingOrder::plateTakesPieces() const {
  const auto* build = gameObj->buildScreen.get();
  return build && build->currentPlate && !build->currentPlate->isFinished;
}

void WingOrder::playSound(const std::string& name) {
  if (gameObj->soundManager) gameObj->soundManager->playSound(name, false, -1, 0, 0);
}

// Makes the bowl, the pieces inside it and a small copy of the meat as the lid's sticker. The
// sauce look is worked out once here, so later changes to the sauce fields don't reach the clips.
void WingOrder::createBowl() {
  const int sauceFrame = FoodData::getSauceFrame(sauceType);
  clip = ClipUtility::getNewMovieClip("build_meat_bowl");
  clip->gotoAndStop(sauceFrame);
  auto lid = clip->mc("lid");
  lid->gotoAndStop(sauceFrame);
  lid->tf("num_txt")->setText(rt::numberToText(currentMeatAmount));

  meatClip = ClipUtility::getNewMovieClip("buildbowl_meat_" + meatType);
  lidStickerClip = ClipUtility::getNewMovieClip("meat_" + meatType);
  const double cookFrame = getCookFrame(meatType, cookAmount);
  // The sauce clip holds five quality frames per sauce, one sauce after another: sauce frame 3
  // with quality 4 is frame 4 + 10 = 14.
  const double piecesSauceFrame = getSauceQualityFrame() + (sauceFrame - 1) * 5;
  for (const char* piece : {"meat1", "meat2", "meat3"}) {
    auto p = meatClip->mc(piece);
    p->mc("meat")->gotoAndStop(cookFrame);
    p->mc("sauce")->gotoAndStop(piecesSauceFrame);
  }
  clip->mc("holder")->addChild(meatClip);
  updateMeatVisibility();
  // The pieces stay hidden as a group while the lid is shut; which of the three show is set
  // separately by updateMeatVisibility.
  meatClip->setVisible(false);

  auto stickerSauce = lidStickerClip->mc("sauce");
  stickerSauce->gotoAndStop(1);
  // The sticker shows only the browned meat, without sauce.
  stickerSauce->setVisible(false);
  lidStickerClip->mc("meat")->gotoAndStop(cookFrame);
  lidStickerClip->setScaleX(0.3);
  lidStickerClip->setScaleY(0.3);
  lidStickerClip->setX(69);
  lidStickerClip->setY(45);
  lid->addChild(lidStickerClip);
  lidStickerClip->setFilters({std::make_shared<rt::GlowFilter>(0xFFFFFF, 1, 5, 5, 10, 1, false, false)});

  clip->buttonMode = true;
  clip->useHandCursor = true;
  pressScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &WingOrder::clickBowl);
  // The lid peeks open under the pointer and shows what is inside.
  pressScope_.listen(*clip, rt::MouseEvent::ROLL_OVER, this, &WingOrder::rolloverBowl);
  pressScope_.listen(*clip, rt::MouseEvent::ROLL_OUT, this, &WingOrder::rolloutBowl);
}

// Three pieces at most are drawn, so 5 left looks like 3, while the lid's label carries the true
// count. The null tests let the count change when there is no bowl on display.
void WingOrder::updateMeatVisibility() {
  if (meatClip) {
    meatClip->child("meat3")->setVisible(currentMeatAmount >= 3);
    meatClip->child("meat2")->setVisible(currentMeatAmount >= 2);
    meatClip->child("meat1")->setVisible(currentMeatAmount >= 1);
  }
  if (clip) clip->mc("lid")->tf("num_txt")->setText(rt::numberToText(currentMeatAmount));
}

void WingOrder::rolloverBowl(rt::MouseEvent&) {
  if (!plateTakesPieces() || isFinishing) return;
  auto* build = gameObj->buildScreen.get();
  if (std::abs(build->clip->child("bowlholder")->x()) > 20) return;  // a page is still sliding
  isRollingOver = true;
  if (meatClip) meatClip->setVisible(true);
  // Plays only from a fully closed lid, so crossing the bowl again while the lid is still open
  // stays silent.
  if (clip->child("lid")->y() == 0) playSound("lidslide.wav");
}

void WingOrder::rolloutBowl(rt::MouseEvent&) { isRollingOver = false; }

void WingOrder::clickBowl(rt::MouseEvent&) {
  if (!plateTakesPieces() || currentMeatAmount <= 0) return;
  auto* build = gameObj->buildScreen.get();
  auto holder = build->clip->child("bowlholder");
  // The bowl's centre in the build clip's coordinates, where the piece starts its flight.
  const double x = clip->x() + holder->x() + clip->width() * 0.5;
  const double y = clip->y() + holder->y() + clip->height() * 0.5;
  // The piece takes the count as fried, which its sauce score needs, and the bowl's id.
  build->addToMovingItems(std::make_shared<FoodItem>(gameObj, meatType, x, y, 0, cookAmount, sauceType,
                                                     sauceAmountValue, meatAmount, sauceSpinValue,
                                                     sauceTumbleValue, id));
  currentMeatAmount -= 1;
  updateMeatVisibility();
  // With pieces left the lid is asked to open. After the last one the bowl starts to drop, and
  // updateBowl stops moving the lid.
  if (currentMeatAmount > 0) {
    isRollingOver = true;
  } else {
    isRollingOver = false;
    isFinishing = true;
  }
}

// Ends the drop, either when updateBowl reaches the bottom or when the bowl is detached midway.
// The method returns straight after the removal and touches nothing more of the bowl.
void WingOrder::trashEmptyBowl() {
  if (currentMeatAmount <= 0) {
    if (gameObj->buildScreen) gameObj->buildScreen->removeWingOrderBowl(id);
    return;
  }
  // A piece came back while the bowl was dropping away.
  clip->setY(0);
  isFinishing = false;
  updateMeatVisibility();
}

void WingOrder::attachBowl(double x, bool slideIn) {
  gameObj->buildScreen->clip->mc("bowlholder")->addChild(clip);
  clip->setX(x);
  clip->setY(0);
  isAttached = true;
  clipTargetX = x;
  // Starts 640 to the right of its place; clipTargetX stays at x, so updateBowl slides the bowl
  // in.
  if (slideIn) clip->setX(clip->x() + 640);
}

void WingOrder::detachBowl() {
  isAttached = false;
  try {
    rt::detach(clip);
  } catch (const std::exception&) {
    // Already out of the holder: nothing to take back.
  }
  // A drop under way is settled at once rather than left half done on a bowl that is off the
  // display.
  if (isFinishing) trashEmptyBowl();
}

// Moves the bowl one step sideways, then either drops it or moves its lid. It does nothing without
// a clip, so before createBowl and after destroy.
void WingOrder::updateBowl() {
  if (!clip) return;
  if (clip->x() != clipTargetX) {
    double x = clip->x();
    if (ease(x, clipTargetX, lidTweenSpeed)) x = clipTargetX;
    clip->setX(x);
  }
  if (isFinishing) {
    if (clip->y() < emptyMaxY) {
      double y = clip->y();
      bool arrived = ease(y, emptyMaxY, emptyTweenSpeed);
      // The new height must be set before trashEmptyBowl, which may put the bowl back to 0; the
      // other way round would undo that. From 0 to 120 the drop arrives on the eighth step.
      clip->setY(y);
      if (arrived) trashEmptyBowl();
    }
    return;
  }
  auto lid = clip->child("lid");
  double lidY = lid->y();
  if (isRollingOver) {
    if (lidY < lidMaxY) {
      if (ease(lidY, lidMaxY, lidTweenSpeed)) {
        lidY = lidMaxY;
        // The opening ends itself: once the lid reaches lidMaxY the flag drops and the next step
        // starts closing it, even if the pointer is still over the bowl.
        isRollingOver = false;
      }
      lid->setY(lidY);
    }
  } else if (lidY > 0) {
    if (ease(lidY, 0, lidTweenSpeed)) {
      lidY = 0;
      // The pieces are hidden only when the lid is fully shut, so they don't vanish under an open
      // one.
      if (meatClip) meatClip->setVisible(false);
    }
    lid->setY(lidY);
  }
}

// Works out the place from the bowl's index in the queue rather than from its clip, which may be
// sliding or off the display. With 3 bowls per screen and set 1 showing, indexes 3 to 5 are on
// screen, index 4 in the second slot; lower ones return -100 and higher ones 740, beyond the
// sides. A bowl missing from the queue keeps index -1 and also goes left.
rt::Point WingOrder::getReturnPoint() const {
  const auto& build = *gameObj->buildScreen;
  auto holder = build.clip->child("bowlholder");
  const double y = holder->y() + 30;
  double i = -1;
  for (std::size_t k = 0; k < build.wingQueue.size(); ++k)
    if (build.wingQueue[k].get() == this) i = static_cast<double>(k);
  const double first = build.currentBowlSet * build.bowlsPerScreen;
  if (i < first) return {-100, y};
  if (i >= first + build.bowlsPerScreen) return {740, y};
  const double width = clip ? clip->width() : 0;
  return {holder->x() + build.startBowlX + (i - first) * build.bowlPadding + width * 0.5, y};
}

// Opens the lid in one jump, only for a bowl on the page now showing. Unless isRollingOver is set,
// updateBowl then eases it shut.
void WingOrder::flipLid() {
  const rt::Point at = getReturnPoint();
  if (clip && at.x > 0 && at.x < 640) clip->child("lid")->setY(lidMaxY);
}

// isFinishing is left alone: if the bowl is already dropping, trashEmptyBowl sees the new count at
// the end and restores it.
void WingOrder::returnMeatToBowl() {
  currentMeatAmount += 1;
  updateMeatVisibility();
}

// Listeners go first, then the inner clips before the bowl that holds them. With the references
// emptied, updateBowl, flipLid and updateMeatVisibility skip their clip work.
void WingOrder::destroy() {
  pressScope_.clear();
  rt::detach(lidStickerClip);
  rt::detach(meatClip);
  rt::detach(clip);
  lidStickerClip = {};
  meatClip = {};
  clip = {};
}

}  // namespace dinerGame::models
