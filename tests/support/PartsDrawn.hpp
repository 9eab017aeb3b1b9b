#pragma once
// What some parts of an object add to its picture: the pixels that differ
// between drawings of it with them shown and with them hidden.
#include <cstddef>
#include <memory>
#include <vector>

#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/geom/Matrix.hpp"

namespace testing_support {

// `drawn` drawn through `m` into a w x h picture; the parts are shown again afterwards.
inline std::size_t pixelsShownBy(const rt::DisplayObject& drawn, const std::vector<rt::DisplayObject*>& parts,
                                 const rt::Matrix& m, int w, int h) {
  auto picture = [&] {
    auto out = std::make_shared<rt::BitmapData>(w, h, true, 0);
    out->draw(drawn, &m, nullptr, nullptr, true);
    return out;
  };
  for (auto* part : parts) part->setVisible(true);
  const auto with = picture();
  for (auto* part : parts) part->setVisible(false);
  const auto without = picture();
  for (auto* part : parts) part->setVisible(true);
  std::size_t differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) differing += with->getPixel32(x, y) != without->getPixel32(x, y);
  return differing;
}

}  // namespace testing_support
