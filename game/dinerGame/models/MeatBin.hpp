#pragma once
// A bin of raw pieces of one meat on the fryer station's shelf. The player drags
// it onto a free fryer; it glides there, opens its lid and shows its portion
// dial; the count chosen on the dial unwinds, the bin pours it into the basket
// and comes back to the shelf from the left edge.
#include <string>
#include <vector>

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

class MeatBin {
 public:
  MeatBin(core::GameModule* gameObj, rt::Ref<rt::MovieClip> clip, std::string type);
  MeatBin(const MeatBin&) = delete;
  MeatBin& operator=(const MeatBin&) = delete;
  virtual ~MeatBin() = default;

  void setupBin();
  void updateBin();
  void clickBin(rt::MouseEvent& event);
  void releaseBin();
  void clickDial(rt::MouseEvent& event);
  void releaseDial();
  void resetDial();
  void showDial();
  void startPouring();
  void updateDial();
  // Adds to `target`'s drawing an arc of `arc` of a full turn from `start`, in `steps` straight lines.
  static void drawArc(double centerX, double centerY, double radius, double start, double arc, double steps,
                      rt::MovieClip& target);
  double getFryerTargetX() const { return 12 + fryerBoundsSpacingX * pouringWhichFryerX - 10; }
  double getFryerTargetY() const { return 86 + fryerBoundsSpacingY * pouringWhichFryerY - 5; }
  void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::string type;
  std::vector<double> shelfSpots = {3, 103, 203, 303, 403, 503};
  double shelfX = 0;
  double shelfY = 324;
  double binCenterX = 65;
  double binCenterY = 90;
  bool isDragging = false;
  bool isReturning = false;
  bool isTweeningToLid = false;
  bool isTweeningToPour = false;
  bool isShowingLid = false;
  bool isWaitingToDump = false;
  bool isPouring = false;
  double pouringWhichFryerX = -1;
  double pouringWhichFryerY = -1;
  double fryerBoundsStartX = 12;
  double fryerBoundsSpacingX = 120;
  double fryerBoundsStartY = 86;
  double fryerBoundsSpacingY = 142;
  bool isClickingDial = false;
  double pourHowMany = 0;
  double pourMax = 12;
  double lastPourHowMany = 0;
  double tweenSpeed = 2;
  double finishedPouringFrame = 48;

 private:
  bool basketHandled() const;
  void playSound(const std::string& name);

  double grabOffsetX_ = 0;
  double grabOffsetY_ = 0;
  // The bin's place among the station's children while it rests on the shelf; -1 while it is raised.
  int shelfIndex_ = -1;
  void raiseOverBaskets();
  void lowerOntoShelf();
  rt::ListenerScope pressScope_;
  rt::ListenerScope releaseScope_;
};

}  // namespace dinerGame::models
