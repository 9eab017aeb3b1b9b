#pragma once
// One cup of dip at the build station. It is taken from its bin straight onto
// the plate and dragged there; it must be set down on the lettuce in the
// plate's middle, else it flies back to its bin. Cups are circles that shove
// one another along the line between their centres, cup to cup.
#include <memory>
#include <string>

#include "dinerGame/models/PlateContents.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class MouseEvent;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class FoodPlate;

class DipItem : public PlateDip, public std::enable_shared_from_this<DipItem> {
 public:
  // (x, y): the top-left corner of the pressed bin, station space.
  DipItem(core::GameModule* gameObj, std::string type, double x, double y);
  DipItem(const DipItem&) = delete;
  DipItem& operator=(const DipItem&) = delete;
  ~DipItem() override;

  void setupItem();
  // With an event the cup keeps the grip where it was pressed; without one it centres under the pointer.
  void clickItem(const rt::MouseEvent* event = nullptr);
  void releaseItem();
  void updateItem();
  // Moves the cup to (x, y) in plate space, pushing other cups; `level` counts the chain of pushes.
  void moveDip(double x, double y, double level);
  double getCenterX() const;
  double getCenterY() const;
  double getX() const override { return getCenterX(); }
  double getY() const override { return getCenterY(); }
  void startReturning();
  void addToPlate();
  bool isWithinPlateBounds() const;
  double getDistToCenter() const;
  void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  double targetX;
  double targetY;
  double binX;
  double binY;
  bool isDragging = false;
  bool isReturning = false;
  bool isOnPlate = false;
  bool isBumpingOtherDip = false;
  double lastBumpedAt = 0;
  double tweenSpeed = 2;
  double plateRadius = 133;
  double lettuceRadius = 60;
  double centerPaddingX = 23.25;
  double centerPaddingY = 33;
  double mouseOffsetX = 0;
  double mouseOffsetY = 0;
  double collisionLevels = 10;
  double radius = 24;

 private:
  FoodPlate* plate() const;
  double dayClock() const;
  void place(double x, double y);

  rt::ListenerScope pressScope_;
  rt::ListenerScope frameScope_;
  rt::ListenerScope releaseScope_;
};

}  // namespace dinerGame::models
