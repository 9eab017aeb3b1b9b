/*
 * Works out an edge's direction, replacing a vertical edge's infinite slope with a finite one so
 * getIntercept stays finite too.
 */
#include "dinerGame/models/Ramp.hpp"

#include <cmath>

namespace dinerGame::models {

double Ramp::getSlope() const {
  const double slope = (y2 - y1) / (x2 - x1);
  if (slope == INFINITY) return STEEPEST;
  if (slope == -INFINITY) return -STEEPEST;
  return slope;
}

double Ramp::getAngle() const { return std::atan2(y2 - y1, x2 - x1); }

}  // namespace dinerGame::models
