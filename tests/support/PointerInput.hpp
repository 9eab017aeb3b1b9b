#pragma once
// Real pointer input on a headless host: a press and release at the middle of an
// object, which must be what the pointer reaches there.
#include <gtest/gtest.h>

#include "rt/app/HeadlessHost.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/geom/Rectangle.hpp"

namespace testing_support {

inline void pressAtMiddle(rt::HeadlessHost& host, const rt::DisplayObject& target) {
  const rt::Rectangle box = target.getBounds(nullptr);
  const double x = box.x + box.width / 2;
  const double y = box.y + box.height / 2;
  bool reaches = false;
  for (const rt::DisplayObject* o = host.runtime().hitTarget(x, y); o; o = o->parent())
    if (o == &target) reaches = true;
  ASSERT_TRUE(reaches) << target.name() << " is not under the pointer at " << x << ", " << y;
  host.pointerDown(x, y);
  host.pointerUp(x, y);
}

}  // namespace testing_support
