#pragma once
// The napkin that wipes sauce splats off the plate. It is made held under the
// pointer; every frame it moves near the plate it wipes the splats under it,
// and once let go it slides off the left edge and is removed. It is used once.
#include <memory>
#include <string>

#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class MovieClip;
}
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class Napkin : public std::enable_shared_from_this<Napkin> {
 public:
  // (x, y): the centre of the napkin holder, station space.
  Napkin(core::GameModule* gameObj, double x, double y);
  Napkin(const Napkin&) = delete;
  Napkin& operator=(const Napkin&) = delete;
  virtual ~Napkin();

  void updateItem();
  void updateRotation();
  void clickItem();
  void releaseItem();
  void setupNapkin();
  void startReturning();
  void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::string type;
  bool isDragging = false;
  bool isReturning = false;
  double tweenSpeed = 4;
  double targetEndX = 0;
  double targetX;
  double targetY;
  double targetRotation = 0;
  double plateCenterX = 244;
  double plateCenterY = 220;
  double plateRadius = 133;
  double itemRadius = 50;
  double extraDefaultRotation = 0;
  double defaultScale = 1.0;
  double lastX;
  double lastY;

 private:
  rt::ListenerScope frameScope_;
  rt::ListenerScope releaseScope_;
};

}  // namespace dinerGame::models
