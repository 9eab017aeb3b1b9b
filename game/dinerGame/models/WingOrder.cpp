#include "dinerGame/models/WingOrder.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dinerGame/data/FoodData.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::models {

using data::FoodData;

WingOrder::WingOrder(core::GameModule* gameObj, std::string meatType, double meatAmount, double cookAmount)
    : gameObj(gameObj),
      meatType(std::move(meatType)),
      meatAmount(meatAmount),
      cookAmount(cookAmount),
      currentMeatAmount(meatAmount) {
  wingOrderCount += 1;
  id = wingOrderCount;
  marrowby::api::utils::Tracer::log("New Order ID = " + rt::numberToText(id));
}

double WingOrder::getSaucePercent() const {
  double sauceNumber = FoodData::getSauceNumberAmount(sauceAmountValue);
  if (sauceNumber > meatAmount) return 1.0;
  double off = std::abs(sauceNumber - meatAmount);
  return off == 11 ? 11.0 / 12.0 : 1 - off / 12;
}

double WingOrder::getSauceQualityFrame() const {
  double v = (getSaucePercent() * 100 + sauceSpinValue * 100 + sauceTumbleValue * 100) / 3;
  if (v >= 90) return 5;
  if (v >= 80) return 4;
  if (v >= 70) return 3;
  if (v >= 60) return 2;
  return 1;  // also while a value is unset
}

std::string WingOrder::getSauceMessage() const {
  if (rt::num::isNaN(sauceAmountValue)) return "";
  double sauceNumber = FoodData::getSauceNumberAmount(sauceAmountValue);
  if (sauceNumber == meatAmount) return "great";
  if (std::abs(sauceNumber - meatAmount) == 1) return "good";
  if (sauceNumber < meatAmount) return "early";
  if (sauceNumber > meatAmount) return "late";
  return "";
}

double WingOrder::getCookFrame(const std::string& meatType, double cookAmount) {
  return std::min(9.0, std::floor(cookAmount / FoodData::getMaxCookTime(meatType) * 8) + 1);
}

}  // namespace dinerGame::models
