/*
 * Holds the settings of a glow as public fields, stored as given without range checks; clone()
 * copies them into a separate object, so later changes to this one do not reach the copy.
 */
#pragma once
#include <cstdint>

#include "rt/filters/BitmapFilter.hpp"

namespace rt {

class GlowFilter : public BitmapFilter {
 public:
  GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6, double strength = 2,
             int quality = 1, bool inner = false, bool knockout = false)
      : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
        inner(inner), knockout(knockout) {}
  std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }

  uint32_t color;
  double alpha;
  double blurX;
  double blurY;
  double strength;
  int quality;
  bool inner;
  bool knockout;
};

}  // namespace rt
