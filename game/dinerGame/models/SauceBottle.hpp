#pragma once
// One squeeze bottle on the sauce station's shelf. The player grabs it (it turns
// upside down), carries it over the bowl, where the station's sauce dial runs,
// and lets go to squirt; it then squeezes, glides back to its spot and rights
// itself. The amount is the dial's business, not the bottle's.
#include <string>

#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
class MouseEvent;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class SauceBottle {
 public:
  SauceBottle(core::GameModule* gameObj, std::string type, rt::Ref<rt::MovieClip> container, double shelfX,
              double shelfY);
  SauceBottle(const SauceBottle&) = delete;
  SauceBottle& operator=(const SauceBottle&) = delete;
  virtual ~SauceBottle() = default;

  void setupBottle();
  bool canClick() const;
  void clickBottle(rt::MouseEvent& event);
  void releaseBottle();
  void rolloverBottle(rt::MouseEvent& event);
  void rolloutBottle(rt::MouseEvent& event);
  void updateBottle(rt::Event& event);
  void rotateBottle();
  void destroy();
  // Whether (x, y) lies in the bowl area, edges included.
  bool overBowl(double x, double y) const;

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::string type;
  double shelfX = 0;
  double shelfY = 0;
  bool isDragging = false;
  bool isReturning = false;
  bool isSquirting = false;
  double boundsLeft = 140;
  double boundsRight = 350;
  double boundsTop = 0;
  double boundsBottom = 235;
  double tweenSpeed = 2;
  double rotationSpeed = 1.33333;  // not 4/3: the tilt's pace is tuned to this
  bool isRotating = false;
  double timeToSquirt = 10;
  double squirtTimer = 0;
  rt::Ref<rt::MovieClip> container;

 private:
  rt::ListenerScope pointerScope_;
  rt::ListenerScope frameScope_;
  rt::ListenerScope releaseScope_;
};

}  // namespace dinerGame::models
