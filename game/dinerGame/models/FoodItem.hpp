#pragma once
// One piece of fried meat or one side at the build station. It is made under the
// pointer and dragged at once; dropped inside the plate's rim it lies there,
// turned to face the plate's centre, and anywhere else it flies back to its bowl
// or bin. A meat piece carries its batch's values, which its look shows and the
// serving counter grades; pushing a piece against the plate's lettuce bumps it.
#include <memory>
#include <string>

#include "dinerGame/models/PlateContents.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class FoodPlate;

class FoodItem : public PlateItem, public std::enable_shared_from_this<FoodItem> {
 public:
  // A side passes the first five values; a meat piece its bowl's as well.
  FoodItem(core::GameModule* gameObj, std::string type, double x, double y, double rotation, double cookAmount = 0,
           std::string sauceType = "", double sauceAmountValue = 0, double orderMeatAmount = 0,
           double sauceSpinValue = 0, double sauceTumbleValue = 0, double wingOrderID = 0);
  FoodItem(const FoodItem&) = delete;
  FoodItem& operator=(const FoodItem&) = delete;
  ~FoodItem() override;

  void updateItem(rt::Event& event);
  void updateRotation();
  void clickItem();
  void clickItem(rt::Event& event);
  void releaseItem(rt::Event& event);
  void releaseItem();
  rt::Ref<rt::MovieClip> generateMeatForHand() const;
  void setupMeat();
  void setupSide();
  void startReturning();
  void addToPlate();
  void adjustForGiveOrder();
  bool isWithinPlateBounds() const;
  double getDistToCenter() const;
  double getRotationOnPlate() const override;
  void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  bool isDragging = false;
  bool isReturning = false;
  bool isOnPlate = false;
  double tweenSpeed = 2;
  double wingOrderID = 0;
  double targetX;
  double targetY;
  double targetRotation;
  double binX;
  double binY;
  double binRotation;
  double plateCenterX = 244;
  double plateCenterY = 220;
  double plateRadius = 133;
  double lettuceRadius = 55;
  bool didBumpLettuce = false;
  double itemRadius = 0;
  double extraDefaultRotation = 0;
  double defaultScale = 1.0;
  double grabScaleBoost = 0.05;

 private:
  FoodPlate* plate() const;
  void playSound(const std::string& name) const;
  void lettuceBump(bool bump);
  // The angle that turns the item's top towards the plate's centre, in [0, 360).
  double angleToCenter() const;
  double cookFrame() const;
  double sauceFrame() const;

  rt::ListenerScope pressScope_;
  rt::ListenerScope frameScope_;
  rt::ListenerScope releaseScope_;
};

}  // namespace dinerGame::models
