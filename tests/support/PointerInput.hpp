#pragma once
// Real pointer input on a headless host: a press (and release) at the middle of
// an object, which must be what the pointer reaches there, and releases away
// from the art.
#include <gtest/gtest.h>

#include <vector>

#include "rt/app/HeadlessHost.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/geom/Point.hpp"
#include "rt/geom/Rectangle.hpp"

namespace testing_support {

// A press at the middle of the object, held: the pointer stays down there.
inline void holdAtMiddle(rt::HeadlessHost& host, const rt::DisplayObject& target, rt::Point* at = nullptr) {
  const rt::Rectangle box = target.getBounds(nullptr);
  const double x = box.x + box.width / 2;
  const double y = box.y + box.height / 2;
  bool reaches = false;
  for (const rt::DisplayObject* o = host.runtime().hitTarget(x, y); o; o = o->parent())
    if (o == &target) reaches = true;
  ASSERT_TRUE(reaches) << target.name() << " is not under the pointer at " << x << ", " << y;
  host.pointerDown(x, y);
  if (at) *at = {x, y};
}

inline void pressAtMiddle(rt::HeadlessHost& host, const rt::DisplayObject& target) {
  rt::Point at;
  holdAtMiddle(host, target, &at);
  if (!::testing::Test::HasFatalFailure()) host.pointerUp(at.x, at.y);
}

// Where a player lets go of a hold away from the art: a point of a wide window's
// side strips where the pointer reaches nothing but the stage (when the screen's
// art leaves one bare), and a point outside the window (the window keeps the
// pointer while the button is down).
inline std::vector<rt::Point> releasesBesideTheArt(rt::HeadlessHost& host) {
  std::vector<rt::Point> points;
  for (double y = 20; y < host.stage().stageHeight() && points.empty(); y += 20)
    for (double x = 1; x < host.stage().stageWidth() / 8 && points.empty(); x += 2)
      if (host.runtime().hitTarget(x, y) == &host.stage()) points.push_back({x, y});
  points.push_back({-30, host.stage().stageHeight() / 2.0});
  return points;
}

// Moves the pointer to `at` and lets go there.
inline void releaseAt(rt::HeadlessHost& host, const rt::Point& at) {
  host.pointerMove(at.x, at.y);
  host.pointerUp(at.x, at.y);
}

}  // namespace testing_support
