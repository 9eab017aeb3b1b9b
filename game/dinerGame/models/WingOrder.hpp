#pragma once
// One fried batch on its way through the kitchen: made when a fryer basket is
// poured into the good bowl, queued at the sauce station, sauced there and then
// emptied piece by piece at the build station. Every piece copies the bowl's
// values; the bowl itself turns the sauce values into the squirt's verdict and
// the sauced meat's quality frame.
#include <string>

#include "rt/core/NumberOps.hpp"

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
  // 5 (best) to 1, from the amount, spin and tumble together.
  double getSauceQualityFrame() const;
  // "great", "good", "early", "late", or "" before any sauce.
  std::string getSauceMessage() const;
  // The browning frame 1 to 9 of a batch cooked this long.
  static double getCookFrame(const std::string& meatType, double cookAmount);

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
};

}  // namespace dinerGame::models
