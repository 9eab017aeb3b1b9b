/*
 * Runs the frying station: one bin per unlocked meat, a grid of baskets filled from them, two
 * sliding bowls and the station's sounds. updateScreen advances bins, baskets, bowls and oil sound
 * without asking whether the screen is showing, so food goes on cooking while the player is
 * elsewhere; isActive only changes how loud the oil is. Alarms from separate baskets share one
 * looping sound, governed by the count in alarmsRunning. The looping sounds are held as channels
 * and must be stopped explicitly, which stopSounds and destroy do.
 */
#include "dinerGame/screens/GrillScreen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FryerBasket.hpp"
#include "dinerGame/models/MeatBin.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/media/Sound.hpp"

namespace dinerGame::screens {

using data::FoodData;

namespace {

// The shelf's children, in the order the bins are made.
const std::pair<const std::string*, const char*> kBinChildren[] = {
    {&FoodData::MEAT_SHRIMP, "bin_shrimp"},   {&FoodData::MEAT_WING, "bin_wing"},
    {&FoodData::MEAT_BONELESS, "bin_boneless"}, {&FoodData::MEAT_STRIPS, "bin_strips"},
    {&FoodData::MEAT_HOGWING, "bin_hogwing"}, {&FoodData::MEAT_TOFU, "bin_tofu"},
};

// Takes the reference itself, so the member is emptied along with the stop and a later call finds
// nothing to do.
void stopChannel(std::shared_ptr<rt::SoundChannel>& channel) {
  if (channel) channel->stop();
  channel.reset();
}

}  // namespace

GrillScreen::GrillScreen(core::GameModule* gameObj) : StationScreen(gameObj) { setupScreen(); }

// Leaves clip and bins empty; deactivateScreen, placeEdgeElements and destroy test clip for that
// reason.
GrillScreen::GrillScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}

GrillScreen::~GrillScreen() = default;

void GrillScreen::setupScreen() {
  clip = marrowby::api::utils::ClipUtility::getNewMovieClip("grillScreenMC");
  // The oil loop starts silent and runs all the time; updateGrillSound raises its volume.
  if (gameObj->soundManager) grillSound = gameObj->soundManager->playSound("fryeroil.wav", true, 0, 0, 0);

  for (const auto& [meat, child] : kBinChildren) {
    auto binClip = clip->mc(child);
    // A locked meat gets no bin object, only a hidden clip, so bins.size() counts unlocked meats
    // and can decide the layout below.
    if (gameObj->userData->hasTopping(*meat, false)) {
      bins.push_back(std::make_unique<models::MeatBin>(gameObj, binClip, *meat));
    } else {
      binClip->setVisible(false);
    }
  }

  // With six bins the shelf fills the width and the good bowl waits out of sight.
  if (bins.size() <= 4) {
    goodBowlNormalX = 425;
  } else if (bins.size() == 5) {
    goodBowlNormalX = 525;
  } else {
    goodBowlNormalX = gameObj->OFFSCREEN_RIGHT + 2;
  }
  clip->child("good_bowl")->setX(goodBowlNormalX);
  // The filler bowl shares the good bowl's resting x because it rises in that very spot during a
  // bowl switch.
  clip->child("filler_bowl")->setX(goodBowlNormalX);

  const auto& library = assets::library();
  for (int i = 1; i <= 10; ++i)
    oilFrames.push_back(library.newBitmapData(i == 10 ? "boil_animation0010" : "boil_animation000" + std::to_string(i)));

  auto holder = clip->mc("basketholder");
  // Baskets are stored as baskets[row][column], while the basket constructor and the public
  // methods take the column first. Swapping the two would address the wrong fryer or run past the
  // rows.
  baskets.resize(static_cast<std::size_t>(basketRows));
  for (int row = 0; row < basketRows; ++row)
    for (int column = 0; column < basketsPerRow; ++column)
      baskets[static_cast<std::size_t>(row)].push_back(
          std::make_unique<models::FryerBasket>(gameObj, holder, column, row));

  for (int n = 1; n <= 4; ++n)
    boostScope_.listen(*clip->child("boost_" + std::to_string(n)), rt::MouseEvent::MOUSE_DOWN, this,
                       &GrillScreen::pressBoostButton);
}

void GrillScreen::initStationUpgrades() {
  // Upgrades are numbered from 1 and belong to a column: alarm2 enables the basket at index 1 in
  // each row. This needs four baskets per row.
  for (int n = 1; n <= 4; ++n) {
    const std::string column = std::to_string(n);
    clip->child("boost_" + column)->setVisible(gameObj->userData->hasBonus("booster" + column));
    if (gameObj->userData->hasBonus("alarm" + column)) {
      for (auto& row : baskets) row[static_cast<std::size_t>(n - 1)]->enableAlarm();
    }
  }
}

void GrillScreen::activateScreen() {
  if (clip->parent() != gameObj->gameStage.get()) gameObj->gameStage->addChild(clip);
  if (gameObj->hud) gameObj->hud->hideTimerAlerts();
  if (gameObj->soundManager) gameObj->soundManager->switchMusic("grill");
  isActive = true;
  gameObj->runGarbageCollection();
}

void GrillScreen::deactivateScreen() {
  // The parent is compared first because removing a child that isn't on the stage is an error in
  // the display list.
  if (clip && clip->parent() == gameObj->gameStage.get()) gameObj->gameStage->removeChild(clip);
  isActive = false;
}

// The good bowl eases to its new place on the coming frames (updateBowls).
void GrillScreen::placeEdgeElements() {
  // Only the six-bin layout depends on the stage edge; the fixed places for fewer bins stay valid
  // when the edge moves.
  if (!clip || bins.size() <= 5) return;
  goodBowlNormalX = gameObj->OFFSCREEN_RIGHT + 2;
  clip->child("filler_bowl")->setX(goodBowlNormalX);
}

void GrillScreen::updateScreen() {
  for (auto& bin : bins) bin->updateBin();
  for (auto& row : baskets)
    for (auto& basket : row) basket->updateBasket();
  updateBowls();
  updateGrillSound();
}

// Columns and rows count from 0. During training the answer ignores whether the basket is
// occupied.
bool GrillScreen::isFryerFree(double column, double row) const {
  // The day-one lesson uses the third fryer of the lower row only.
  if (gameObj->training) return column == 2 && row == 1;
  if (column < 0 || row < 0 || column > 3 || row > 1) return false;
  if (!baskets[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]->isFree()) return false;
  // A basket is also taken while a bin is pouring towards it, although the basket itself still
  // reports free. Without this, two bins could pour into the same fryer.
  return std::none_of(bins.begin(), bins.end(), [&](const auto& bin) {
    return bin->pouringWhichFryerX == column && bin->pouringWhichFryerY == row;
  });
}

void GrillScreen::addMeatToFryer(double column, double row, const std::string& meatType, double amount) {
  if (column < 0 || row < 0 || column > 3 || row > 1) return;
  auto& basket = baskets[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  // Checked again on arrival: meat for an occupied basket is dropped without a notice to the
  // caller.
  if (basket->isFree()) basket->addMeat(meatType, amount);
}

bool GrillScreen::columnHasAlarm(double column) const {
  return gameObj->userData->hasBonus("alarm" + std::to_string(static_cast<int>(column) + 1));
}

void GrillScreen::soundAlarm(double column, double) {
  // stopAlarm applies the same test, so alarmsRunning rises and falls for the same columns. Each
  // soundAlarm needs one matching stopAlarm, or the sound never ends.
  if (!columnHasAlarm(column)) return;
  if (gameObj->hud) gameObj->hud->showTimerAlert(0);
  alarmsRunning += 1;
  updateAlarmSound();
}

void GrillScreen::stopAlarm(double column, double) {
  if (!columnHasAlarm(column)) return;
  alarmsRunning -= 1;
  updateAlarmSound();
}

void GrillScreen::updateAlarmSound() {
  // The loop is restarted on each change to take its new volume. Three alarms play at the base
  // plus twice the extra, capped at 1; at zero alarms it stays stopped.
  stopChannel(alarmSound);
  if (alarmsRunning > 0 && gameObj->soundManager) {
    double volume = std::min(1.0, alarmBaseVolume + (alarmsRunning - 1) * alarmExtraVolume);
    alarmSound = gameObj->soundManager->playSound("timeralarm.wav", true, volume, 0, 0);
  }
}

double GrillScreen::getTotalFryersCooking() const {
  double cooking = 0;
  for (const auto& row : baskets)
    for (const auto& basket : row)
      if (basket->isCooking) cooking += 1;
  return cooking;
}

bool GrillScreen::isDraggingLidDial() const {
  return std::any_of(bins.begin(), bins.end(), [](const auto& bin) { return bin->isClickingDial; });
}

void GrillScreen::pressBoostButton(rt::MouseEvent& event) {
  // A press that never saw its release would otherwise leave an old listener beside the new one.
  releaseScope_.clear();
  utils::listenForRelease(releaseScope_, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent&) { releaseBoostButton(); });
  isBoosting = true;
  auto* button = event.currentTargetAs<rt::DisplayObject>();
  const std::string name = button ? button->name() : "";
  auto underscore = name.rfind('_');
  // The number comes from the button's name: "boost_3" gives 3. Since buttons count from 1, 0
  // stands for none.
  boostingWhich = underscore == std::string::npos ? 0 : std::atof(name.c_str() + underscore + 1);
  if (gameObj->soundManager) {
    gameObj->soundManager->playSound("press_machine_button.wav", false, -1, 0, 0);
    stopChannel(boostSound);
    boostSound = gameObj->soundManager->playSound("fryer_bubbling.wav", true, -1, 0, 0);
  }
}

void GrillScreen::releaseBoostButton() {
  releaseScope_.clear();
  isBoosting = false;
  boostingWhich = 0;
  if (gameObj->soundManager) gameObj->soundManager->playSound("release_button.wav", false, -1, 0, 0);
  stopChannel(boostSound);
}

void GrillScreen::updateBowls() {
  // Covers half the remaining distance per frame and snaps once that distance is 1 or less. From 8
  // away it goes to 4, 2, 1 and then lands; without the snap it would creep closer without a clean
  // arrival.
  auto easeX = [](rt::DisplayObject& bowl, double target) {
    if (bowl.x() == target) return;
    double d = target - bowl.x();
    bowl.setX(bowl.x() + d * 0.5);
    if (std::abs(d) <= 1) bowl.setX(target);
  };
  easeX(*clip->child("bad_bowl"), basketHandled() ? 2 : gameObj->OFFSCREEN_LEFT - 216);

  auto good = clip->child("good_bowl");
  if (isSwitchingBowls) {
    // The filled bowl leaves to the right while an empty one rises in its place.
    double out = gameObj->OFFSCREEN_RIGHT + 160;
    auto filler = clip->child("filler_bowl");
    good->setX(good->x() + (out - good->x()) * 0.5);
    // Rises by a third of the remaining way, so the first frame takes it from 483 to about 443.7.
    filler->setY(filler->y() + (365 - filler->y()) / 3);
    // The departing bowl alone decides when the switch ends. It then jumps back to its resting x
    // as the filler drops to 483, so the two trade places in one frame.
    if (std::abs(out - good->x()) <= 1) {
      good->setX(goodBowlNormalX);
      filler->setY(483);
      isSwitchingBowls = false;
    }
  } else {
    easeX(*good, basketHandled() ? goodBowlActiveX : goodBowlNormalX);
  }
}

void GrillScreen::updateGrillSound() {
  try {
    // Five cooking fryers count as full volume, so two give 0.4. The level moves 0.01 a frame,
    // about 40 frames from silence to 0.4.
    double target = std::min(5.0, getTotalFryersCooking()) / 5;
    double v = grillVolume;
    if (target > v) {
      v += 0.01;
    } else if (target < v) {
      v -= 0.01;
    }
    bool hushed = gameObj->isGamePaused() || (gameObj->hud && gameObj->hud->waitingToOpenMenu);
    if (hushed) target = 0;
    double apply = 0;
    if (!isActive && target > 0) {
      apply = 0.15;
    } else if (isActive) {
      // The level is stored only while the screen is active; elsewhere the oil plays at a flat
      // 0.15 if something is cooking. A hushed frame is silent, yet an active screen still keeps
      // the level for when sound returns.
      grillVolume = v;
      apply = v;
    }
    if (hushed) apply = 0;
    if (grillSound) grillSound->setSoundTransform(rt::SoundTransform(apply));
  } catch (const std::exception&) {
    // The loop may be gone between days; the frame goes on.
  }
}

void GrillScreen::quietSoundWhenPaused() {
  // Holds only until the next updateGrillSound, which sets the volume anew.
  if (grillSound) grillSound->setSoundTransform(rt::SoundTransform(0, 0));
}

void GrillScreen::restoreSoundAfterAd() {
  stopChannel(grillSound);
  if (gameObj->soundManager) grillSound = gameObj->soundManager->playSound("fryeroil.wav", true, 0, 0, 0);
}

void GrillScreen::stopSounds() {
  stopChannel(grillSound);
  stopChannel(alarmSound);
  stopChannel(boostSound);
}

void GrillScreen::destroy() {
  // The empty clip left at the end turns a second call into a no-op.
  if (!clip) return;
  stopSounds();
  boostScope_.clear();
  releaseScope_.clear();
  for (auto& bin : bins) bin->destroy();
  for (auto& row : baskets)
    for (auto& basket : row) basket->destroy();
  bins.clear();
  baskets.clear();
  if (clip->parent() == gameObj->gameStage.get()) gameObj->gameStage->removeChild(clip);
  clip = {};
}

}  // namespace dinerGame::screens
