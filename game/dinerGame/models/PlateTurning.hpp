#pragma once
// How things dragged over the plate turn: held, they face the plate's centre,
// turning by half the remaining angle over the plate and by a sixth elsewhere,
// always the short way; flying off, they ease towards their target rotation.
#include <cmath>
#include <numbers>

#include "rt/core/NumberOps.hpp"
#include "rt/display/DisplayObject.hpp"

namespace dinerGame::models::plateTurning {

// An angle taken into [0, 360).
inline double mod360(double angle) {
  double a = rt::num::mod(angle, 360);
  return a < 0 ? a + 360 : a;
}

// The rotation that points the clip's top at (cx, cy): 0 straight below, 90 left, 180 above, 270 right.
inline double angleToCenter(const rt::DisplayObject& clip, double cx, double cy, double extraRotation) {
  const double degrees = std::atan2(cy - clip.y(), cx - clip.x()) * 180 / std::numbers::pi;
  return mod360(degrees + 90 + extraRotation);
}

// One frame of turning; a held clip's `targetRotation` follows the centre.
inline void turn(rt::DisplayObject& clip, bool dragging, bool returning, double cx, double cy, double plateRadius,
                 double extraRotation, double tweenSpeed, double& targetRotation) {
  double cur = mod360(clip.rotation());
  if (dragging) {
    const double t = angleToCenter(clip, cx, cy, extraRotation);
    targetRotation = t;
    if (t < 90 && cur > 270) {
      cur -= 360;
    } else if (t > 270 && cur < 90) {
      cur += 360;
    }
    const double share = std::hypot(clip.x() - cx, clip.y() - cy) <= plateRadius ? 0.5 : 1.0 / 6;
    clip.setRotation(cur + (t - cur) * share);
  } else if (returning) {
    clip.setRotation(cur + (targetRotation - cur) / tweenSpeed);
  }
}

}  // namespace dinerGame::models::plateTurning
