#pragma once
#include <cstdint>

namespace rt {

// Per-channel multiply and offset: channel' = channel * multiplier + offset.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  ColorTransform() = default;
  ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                 double ao = 0)
      : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
        redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

  // The RGB offsets as one colour.
  uint32_t color() const;
  // Tints solid: multipliers 0, offsets from the colour; alpha is kept.
  void setColor(uint32_t rgb);
  // this applied after second: the result is this(second(colour)).
  void concat(const ColorTransform& second);
  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
