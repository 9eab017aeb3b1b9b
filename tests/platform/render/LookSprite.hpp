#pragma once
// A sprite showing a placeholder look of w x h from its origin, placed at x, y.
#include "rt/display/Sprite.hpp"

namespace render_tests {

inline rt::Ref<rt::Sprite> look(double x, double y, double w, double h, uint32_t fill, const char* shape = "rect",
                                const char* caption = "") {
  auto s = rt::make<rt::Sprite>();
  s->setPlaceholderLook(rt::PlaceholderLook{shape, rt::Rectangle(0, 0, w, h), fill, caption, true});
  s->setX(x);
  s->setY(y);
  return s;
}

}  // namespace render_tests
