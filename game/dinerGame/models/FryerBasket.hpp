#pragma once
// One of the eight fryer baskets: takes a batch from a meat bin, prepares its
// nine browning pictures, cooks frame by frame with its meter, oil and alarm,
// and is carried by the player to the good bowl (the batch becomes a bowl for
// the sauce station), to the trash, or back home to go on cooking.
#include <memory>
#include <string>

#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Bitmap;
class BitmapData;
class Event;
class MouseEvent;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class FryerBasket {
 public:
  FryerBasket(core::GameModule* gameObj, const rt::Ref<rt::MovieClip>& holder, double column, double row);
  FryerBasket(const FryerBasket&) = delete;
  FryerBasket& operator=(const FryerBasket&) = delete;
  virtual ~FryerBasket();

  void setupBasket(const rt::Ref<rt::MovieClip>& holder);
  void updateBasket();
  bool isFree() const;
  void addMeat(const std::string& meatType, double amount);
  void enableAlarm();
  void clickBasket(rt::MouseEvent& event);
  void releaseBasket();
  void createWingOrder();
  void resetBasket();
  void createMeatGraphic();
  void blitMeatGraphic();
  void finishedAddingMeat();
  void updateMeatGraphic();
  void updateMeter();
  void setHandleColor(const std::string& type);
  void startAlarmBells();
  void stopAlarmBells();
  double getMeatAmount() const { return meatAmount; }
  std::string getMeatType() const { return meatType; }
  void startCooking() { isCooking = true; }
  void destroy();

  // Where the basket of a column and row hangs in the fryer.
  double homeX() const { return basketBoundsStartX + basketBoundsSpacingX * grillX; }
  double homeY() const { return basketBoundsStartY + basketBoundsSpacingY * grillY; }

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::string meatType;  // "" when the basket is empty
  double meatAmount = 0;
  double grillX = 0;
  double grillY = 0;
  bool isDragging = false;
  bool isReturning = false;
  bool isRollingOver = false;
  bool isCooking = false;
  bool isDumping = false;
  bool isThrowingAway = false;
  double cookTime = 0;
  std::shared_ptr<rt::BitmapData> spriteSheet;
  std::shared_ptr<rt::BitmapData> meatSprite;
  rt::Ref<rt::Bitmap> meatBitmap;
  double meatScale = 0.4;
  double meatSpriteWidth = 84;
  double meatSpriteHeight = 84;
  double meatSpritePadX = 3;
  double meatCookLevels = 9;
  double currentMeatFrame = 1;
  bool isAddingMeat = false;
  double addingMeatStep = 0;
  rt::Ref<rt::MovieClip> addingMeatMC;
  double basketBoundsStartX = 8;
  double basketBoundsSpacingX = 120;
  double basketBoundsStartY = 55;
  double basketBoundsSpacingY = 156;
  double pourTargetX = 469;
  double pourTargetY = 356;
  double throwawayTargetX = 44;
  double throwawayTargetY = 356;
  bool hasAlarm = false;
  bool alarmIsSounding = false;
  double tweenSpeed = 2;
  double timerBounds = 58;
  double maxMeterTime = 3600;
  int downFrame = 1;
  int rolloverFrame = 5;
  int dragFrame = 8;
  int sidewaysFrame = 15;
  int pourFrame = 16;
  double timeAllowRollover = 20;
  double upscale = 1.6;
  rt::Ref<rt::Bitmap> oilBitmap;
  double oilBitmapFrame = 0;
  double oilBitmapFrameMax = 9;

 private:
  void followPointer();
  // Eases toward a point by half the distance, landing on it within a pixel.
  void easeTo(double x, double y);
  void riseOil();
  void playSound(const std::string& name, double volume = -1);

  double grabOffsetX_ = 0;
  double grabOffsetY_ = 0;
  rt::ListenerScope clickScope_;
  rt::ListenerScope releaseScope_;
};

}  // namespace dinerGame::models
