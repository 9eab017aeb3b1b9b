/*
 * Number conversions that wrap modulo 2^32 or yield 0 instead of overflowing, with a few plain
 * math wrappers.
 */
#include "rt/core/NumberOps.hpp"

#include <cmath>
#include <limits>

namespace rt::num {

// Halves go up: 2.5 gives 3, -2.5 gives -2.
double round(double x) { return std::floor(x + 0.5); }

uint32_t toUint32(double x) {
  if (!std::isfinite(x)) return 0;
  double t = std::trunc(x);
  double m = std::fmod(t, 4294967296.0);
  // -1 becomes 4294967295, which toInt32 turns back into -1.
  if (m < 0) m += 4294967296.0;
  return static_cast<uint32_t>(m);
}

int32_t toInt32(double x) { return static_cast<int32_t>(toUint32(x)); }

double mod(double x, double y) { return std::fmod(x, y); }

double nan() { return std::numeric_limits<double>::quiet_NaN(); }
bool isNaN(double x) { return std::isnan(x); }
bool isFinite(double x) { return std::isfinite(x); }

}  // namespace rt::num
