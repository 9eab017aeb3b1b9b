/*
 * Stateless arithmetic helpers over doubles.
 */
#include "marrowby/api/utils/NumberUtility.hpp"

#include <cmath>
#include <numbers>

#include "rt/core/Context.hpp"

namespace marrowby::api::utils {

// A limit of 6 gives 0 to 5: a random 0.99 becomes floor(5.94) = 5.
double NumberUtility::getRandom(double limit) { return std::floor(rt::mathRandom() * limit); }

// Both x values come first: getDist(0, 3, 0, 4) is 5.
double NumberUtility::getDist(double x1, double x2, double y1, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double NumberUtility::degreesToRads(double degrees) { return std::numbers::pi * degrees / 180; }
double NumberUtility::radsToDegrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace marrowby::api::utils
