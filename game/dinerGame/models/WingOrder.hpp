#pragma once
// One fried batch on its way through the kitchen: made when a fryer basket is
// poured into the good bowl, queued at the sauce station, sauced there and then
// emptied piece by piece at the build station. Every piece copies the bowl's
// values; the bowl itself turns the sauce values into the squirt's verdict and
// the sauced meat's quality frame. At the build station it is a covered bowl
// with a sticker and a piece count: a press takes one piece onto the plate, the
// lid peeks open, and the emptied bowl drops away and leaves the queue.
#include <string>

#include "rt/core/NumberOps.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/Point.hpp"

namespace rt {
class MouseEvent;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class WingOrder {
 public:
  WingOrder(core::GameModule* gameObj, std::string meatType, double meatAmount, double cookAmount);
  WingOrder(const WingOrder&) = delete;
  WingOrder& operator=(const WingOrder&) = delete;
  virtual ~WingOrder() = default;

  // Bowls made in this run; never reset, so ids stay unique across days and slots.
  static inline double wingOrderCount = 0;

  // How well the squirted amount fits the batch: 1.0 for enough or more, less for too little.
  double getSaucePercent() const;
  // The same measures for any batch: the dial angle against the pieces fried.
  static double saucePercent(double sauceAmountValue, double pieces);
  static double sauceQualityFrame(double sauceAmountValue, double pieces, double spin, double tumble);
  // The sauce look's quality, 1 to 5, for a score out of 100.
  static double qualityFrameOf(double score);
  // 5 (best) to 1, from the amount, spin and tumble together.
  double getSauceQualityFrame() const;
  // "great", "good", "early", "late", or "" before any sauce.
  std::string getSauceMessage() const;
  // The browning frame 1 to 9 of a batch cooked this long.
  static double getCookFrame(const std::string& meatType, double cookAmount);

  // The build station's side.
  void createBowl();
  void rolloverBowl(rt::MouseEvent& event);
  void rolloutBowl(rt::MouseEvent& event);
  void clickBowl(rt::MouseEvent& event);
  void trashEmptyBowl();
  void attachBowl(double x, bool slideIn = false);
  void detachBowl();
  void updateBowl();
  void updateMeatVisibility();
  // Where a piece flies back to, in the build station's coordinates.
  rt::Point getReturnPoint() const;
  void setTargetX(double x) { clipTargetX = x; }
  void flipLid();
  void returnMeatToBowl();
  void destroy();

  core::GameModule* gameObj;
  double id = 0;
  std::string meatType;
  double meatAmount = 0;  // pieces as fried
  double cookAmount = 0;  // the basket's cook clock at the pour
  double currentMeatAmount = 0;
  std::string sauceType;
  double sauceAmountValue = rt::num::nan();  // the sauce dial's angle at the squirt
  double sauceSpinValue = rt::num::nan();
  double sauceTumbleValue = rt::num::nan();

  rt::Ref<rt::MovieClip> clip;
  bool isAttached = false;
  rt::Ref<rt::MovieClip> meatClip;
  rt::Ref<rt::MovieClip> lidStickerClip;
  double clipTargetX = 0;
  bool isRollingOver = false;
  bool isFinishing = false;
  double lidTweenSpeed = 2;
  double lidMaxY = 50;
  double emptyMaxY = 120;
  double emptyTweenSpeed = 2;

 private:
  bool plateTakesPieces() const;
  void playSound(const std::string& name);

  rt::ListenerScope pressScope_;
};

}  // namespace dinerGame::models
