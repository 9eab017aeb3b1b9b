#pragma once
// Random integers, distances and angle conversion.

namespace marrowby::api::utils {

class NumberUtility {
 public:
  // floor(r * limit) with r the runtime's uniform random number in [0, 1).
  static double getRandom(double limit);
  // Arguments are paired by axis: getDist(x1, x2, y1, y2).
  static double getDist(double x1, double x2, double y1, double y2);
  static double degreesToRads(double degrees);
  static double radsToDegrees(double radians);
};

}  // namespace marrowby::api::utils
