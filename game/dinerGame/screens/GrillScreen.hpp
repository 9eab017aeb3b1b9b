#pragma once
// The fryer station: a meat bin for each unlocked meat, eight fryer baskets in
// four columns and two rows, the boost buttons and alarms bought for each
// column, the frying sound, and the good and bad bowls beside the fryers. The
// station updates every frame of the day, shown or not, so baskets go on
// cooking while the player works elsewhere.
#include <memory>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class BitmapData;
class MouseEvent;
class MovieClip;
class SoundChannel;
}  // namespace rt
namespace dinerGame::models {
class FryerBasket;
class MeatBin;
}  // namespace dinerGame::models

namespace dinerGame::screens {

class GrillScreen : public StationScreen {
 public:
  explicit GrillScreen(core::GameModule* gameObj);
  ~GrillScreen() override;

  void setupScreen();
  void initStationUpgrades() override;
  void activateScreen() override;
  void deactivateScreen() override;
  void updateScreen() override;
  // With six bins the good bowl waits just past the visible right edge, wherever it now is.
  void placeEdgeElements() override;
  // Silences the fryer-oil loop.
  virtual void quietSoundWhenPaused();
  // Restarts the fryer-oil loop at volume 0.
  virtual void restoreSoundAfterAd();
  void destroy() override;
  void stopSounds();

  bool isFryerFree(double column, double row) const;
  void addMeatToFryer(double column, double row, const std::string& meatType, double amount);
  void soundAlarm(double column, double row);
  void stopAlarm(double column, double row);
  double getTotalFryersCooking() const;
  bool isDraggingLidDial() const;
  void updateBowls();
  void updateGrillSound();
  void updateAlarmSound();
  void pressBoostButton(rt::MouseEvent& event);
  void releaseBoostButton();

  rt::Ref<rt::MovieClip> clip;
  double alarmsRunning = 0;
  std::shared_ptr<rt::SoundChannel> alarmSound;
  double alarmBaseVolume = 0.5;
  double alarmExtraVolume = 0.2;
  std::shared_ptr<rt::SoundChannel> grillSound;
  double grillVolume = 0;
  std::shared_ptr<rt::SoundChannel> boostSound;
  bool isBoosting = false;
  double boostingWhich = 0;
  double basketsPerRow = 4;
  double basketRows = 2;
  bool isDraggingBasket = false;
  bool isThrowingAway = false;
  bool isPouringMeat = false;
  bool isSwitchingBowls = false;
  double goodBowlActiveX = 425;
  double goodBowlNormalX = 425;
  std::vector<std::unique_ptr<models::MeatBin>> bins;
  // baskets[row][column]
  std::vector<std::vector<std::unique_ptr<models::FryerBasket>>> baskets;
  std::vector<std::shared_ptr<rt::BitmapData>> oilFrames;

 protected:
  GrillScreen(core::GameModule* gameObj, core::StandIn);

 private:
  bool basketHandled() const { return isDraggingBasket || isThrowingAway || isPouringMeat; }
  bool columnHasAlarm(double column) const;

  rt::ListenerScope boostScope_;
  rt::ListenerScope releaseScope_;
};

}  // namespace dinerGame::screens
