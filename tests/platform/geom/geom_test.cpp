/*
 * Checks the geometry and colour types against results worked out by hand. Comparisons are exact
 * where the result must be exact, such as quarter turns, and use a small tolerance where rounding
 * is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"

namespace {

using rt::Matrix;
using rt::Point;
using rt::Rectangle;

TEST(Geom, MatrixConcatInvertAndPoints) {
  Matrix m;
  // The steps apply in the order they are called: (1,1) is scaled to (2,3), turned to (-3,2) and
  // moved to (7,22).
  m.scale(2, 3);
  m.rotate(std::numbers::pi / 2);
  m.translate(10, 20);
  Point p = m.transformPoint({1, 1});
  EXPECT_NEAR(p.x, 10 - 3, 1e-12);
  EXPECT_NEAR(p.y, 20 + 2, 1e-12);
  Point back = m.inverted().transformPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
  EXPECT_EQ(m.deltaTransformPoint({0, 0}), Point(0, 0));

  // The linear part has no inverse, so inverting gives zeros there and a negated translation
  // instead of dividing by zero.
  Matrix singular(0, 0, 0, 0, 5, 6);
  singular.invert();
  EXPECT_EQ(singular, Matrix(0, 0, 0, 0, -5, -6));

  Matrix box;
  box.createBox(2, 2, 0, 5, 5);
  EXPECT_EQ(box.transformRect({0, 0, 10, 10}), Rectangle(5, 5, 20, 20));
  Matrix flip(-1, 0, 0, 1, 0, 0);
  // The x range 0 to 10 maps to 0 to -10. The result is normalised to start at -10 with a positive
  // width.
  EXPECT_EQ(flip.transformRect({0, 0, 10, 4}), Rectangle(-10, 0, 10, 4));
}

TEST(Geom, ExactQuarterTurns) {
  struct Case {
    double deg, s, c;
  } cases[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {-90, -1, 0}, {270, -1, 0}, {450, 1, 0}};
  for (const auto& k : cases) {
    double s, c;
    rt::sinCosDegrees(k.deg, s, c);
    // Exact equality on purpose: sine and cosine taken from radians would leave a tiny remainder
    // at 180 degrees. Angles beyond a full turn count too, so 450 acts as 90.
    EXPECT_EQ(s, k.s) << k.deg;
    EXPECT_EQ(c, k.c) << k.deg;
  }
  double s, c;
  rt::sinCosDegrees(30, s, c);
  EXPECT_NEAR(s, 0.5, 1e-15);
}

TEST(Geom, RectangleSetOperations) {
  Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 1, 1), empty;
  EXPECT_EQ(a.intersection(b), Rectangle(5, 5, 5, 5));
  EXPECT_TRUE(a.intersection(far).isEmpty());
  EXPECT_EQ(a.unionWith(b), Rectangle(0, 0, 15, 15));
  EXPECT_EQ(a.unionWith(empty), a);
  EXPECT_TRUE(a.contains(0, 0));
  // The right edge is outside for a point, though the rectangle below may reach up to 10 and still
  // be contained.
  EXPECT_FALSE(a.contains(10, 5));
  EXPECT_TRUE(a.containsRect({1, 1, 9, 9}));
  EXPECT_FALSE(a.intersects(far));
}

TEST(Geom, ColorTransformConcatAndColor) {
  rt::ColorTransform half(0.5, 0.5, 0.5, 0.5, 10, 0, 0, 0);
  rt::ColorTransform tint;
  tint.setColor(0x336699);
  EXPECT_EQ(tint.color(), 0x336699u);
  EXPECT_EQ(tint.alphaMultiplier, 1);
  // half after tint: red = 0.5 * 0x33 + 10
  rt::ColorTransform both = half;
  both.concat(tint);
  EXPECT_DOUBLE_EQ(both.redMultiplier, 0);
  // 0x33 is 51, so the expected offset is 0.5 * 51 + 10 = 35.5.
  EXPECT_DOUBLE_EQ(both.redOffset, 0.5 * 0x33 + 10);
  EXPECT_DOUBLE_EQ(both.alphaMultiplier, 0.5);
}

}  // namespace
