#pragma once
// Quadratic easing: t elapsed time, b start value, c total change, d duration.

namespace marrowby::api::utils {

class QuadraticEase {
 public:
  static inline double power = 1;  // kept for callers that read it; no curve uses it

  static double easeIn(double t, double b, double c, double d) { return c * (t / d) * (t / d) + b; }
  static double easeOut(double t, double b, double c, double d) {
    double u = t / d;
    return -c * u * (u - 2) + b;
  }
  static double easeInOut(double t, double b, double c, double d) {
    double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u + b;
    double v = u - 1;
    return -c / 2 * (v * (v - 2) - 1) + b;
  }
};

}  // namespace marrowby::api::utils
