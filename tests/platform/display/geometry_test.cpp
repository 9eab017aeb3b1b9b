/*
 * Checks the geometry of display objects: bounds through nested transforms, matrices taken apart
 * and rebuilt, hit tests, masks and bitmap pixels. The tests mostly build a small tree, change
 * transforms and compare rectangles, which getBounds gives in the space of the object passed to
 * it. The last argument of hitTestPoint chooses between the bounding box and the drawn geometry.
 * Transform setters keep the old state when given a value that is not finite, and setMask does so
 * when it refuses a mask.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "rt/core/Errors.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"

namespace {

using rt::Rectangle;
using rt::Ref;
using rt::Sprite;

// The tolerance absorbs the rounding that the sine and cosine of a rotation leave behind.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

// The square is drawn at (x, y) in the sprite's own space while the sprite itself stays at 0, 0,
// so setX later adds to that offset.
Ref<Sprite> square(double x, double y, double size, double alpha = 1) {
  auto s = rt::make<Sprite>();
  s->graphics().beginFill(0xFF0000, alpha);
  s->graphics().drawRect(x, y, size, size);
  s->graphics().endFill();
  return s;
}

TEST(Bounds, AlphaZeroFillsAndInvisibleChildrenCount) {
  // The menu strip widens itself with two invisible squares.
  auto strip = square(0, 0, 10);
  auto left = square(-50, 0, 10, 0);
  auto right = square(100, 0, 10);
  right->setVisible(false);
  strip->addChild(left);
  strip->addChild(right);
  // The transparent square starts at -50 and the hidden one ends at 110, hence a width of 160.
  expectRect(strip->getBounds(strip.get()), -50, 0, 160, 10);
  EXPECT_DOUBLE_EQ(strip->width(), 160);
}

TEST(Bounds, StrokesWidenBoundsButNotRect) {
  auto s = rt::make<rt::Shape>();
  s->graphics().lineStyle(4, 0);
  s->graphics().moveTo(0, 0);
  s->graphics().lineTo(10, 0);
  expectRect(s->getBounds(s.get()), -2, -2, 14, 4);
  expectRect(s->getRect(s.get()), 0, 0, 10, 0);
  auto empty = rt::make<Sprite>();
  expectRect(empty->getBounds(empty.get()), 0, 0, 0, 0);
}

TEST(Bounds, RotationScaleAndWidthSetter) {
  auto parent = rt::make<Sprite>();
  auto box = square(0, 0, 10);
  // The second rectangle makes the box 20 by 10; with unequal sides, a swap of width and height
  // shows.
  box->graphics().beginFill(0);
  box->graphics().drawRect(0, 0, 20, 10);
  parent->addChild(box);
  box->setX(100);
  box->setRotation(90);
  // A quarter turn maps local (x, y) to (-y, x), so the box covers -10 to 0 across and 0 to 20
  // down; x = 100 then shifts it to 90 to 100.
  expectRect(box->getBounds(parent.get()), 90, 0, 10, 20);
  EXPECT_DOUBLE_EQ(box->width(), 10);
  EXPECT_DOUBLE_EQ(box->height(), 20);

  box->setRotation(0);
  box->setWidth(40);  // local width 20
  EXPECT_DOUBLE_EQ(box->scaleX(), 2);
  EXPECT_DOUBLE_EQ(box->width(), 40);
  box->setScaleX(-2);  // mirrored: the width setter keeps the mirror
  // 20 over the local width of 20 gives a scale of 1, and the earlier minus sign is carried over.
  box->setWidth(20);
  EXPECT_DOUBLE_EQ(box->scaleX(), -1);
  box->setHeight(5);
  EXPECT_DOUBLE_EQ(box->scaleY(), 0.5);

  // Angles are brought into the range above -180 up to 180: 270 - 360 is -90, -190 + 360 is 170,
  // and -180 reads back as 180.
  struct Case {
    double in, out;
  } angles[] = {{180, 180}, {-180, 180}, {270, -90}, {-190, 170}, {720, 0}, {45, 45}};
  for (const auto& a : angles) {
    box->setRotation(a.in);
    EXPECT_DOUBLE_EQ(box->rotation(), a.out) << a.in;
  }
}

TEST(Bounds, MatrixRoundTripAndCoordinates) {
  auto parent = rt::make<Sprite>(), kid = rt::make<Sprite>();
  parent->addChild(kid);
  parent->setX(10);
  parent->setScaleX(2);
  kid->setY(5);
  kid->setRotation(90);
  // The turn takes (1, 0) to (0, 1) and y = 5 makes it (0, 6). The parent doubles x, still 0, and
  // adds 10, giving (10, 6).
  rt::Point g = kid->localToGlobal({1, 0});
  EXPECT_NEAR(g.x, 10, 1e-12);
  EXPECT_NEAR(g.y, 6, 1e-12);
  rt::Point back = kid->globalToLocal(g);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 0, 1e-12);

  auto flipped = rt::make<Sprite>();
  // The matrix mirrors x and carries the position 3, 4, which replaces the sprite's own.
  flipped->transform().setMatrix(rt::Matrix(-1, 0, 0, 1, 3, 4));
  EXPECT_DOUBLE_EQ(flipped->x(), 3);
  rt::Matrix m = flipped->transform().matrix();
  flipped->setX(7);  // rebuilding from the decomposed values keeps the mirror
  EXPECT_NEAR(flipped->matrix().a, m.a, 1e-12);
  EXPECT_NEAR(flipped->matrix().d, m.d, 1e-12);
  EXPECT_EQ(flipped->matrix().tx, 7);

  auto nan = rt::make<Sprite>();
  nan->setX(std::nan(""));
  EXPECT_EQ(nan->x(), 0);
}

TEST(HitTest, ShapeFlagUsesGeometryAndMasksClip) {
  auto ring = rt::make<rt::Shape>();
  ring->graphics().beginFill(0);
  ring->graphics().drawRect(0, 0, 100, 100);
  ring->graphics().drawRect(25, 25, 50, 50);  // a hole
  ring->graphics().endFill();
  ring->graphics().beginFill(0);
  ring->graphics().drawCircle(200, 50, 10);
  // The bounds run from 0 to 210 across, so the hole at (50, 50) and the gap at (150, 50) hit the
  // box but not the shape. (209, 50) lies 9 from the centre of a circle of radius 10.
  struct Case {
    double x, y;
    bool bounds, shape;
  } cases[] = {{10, 10, true, true}, {50, 50, true, false}, {150, 50, true, false},
               {200, 50, true, true}, {209, 50, true, true}, {300, 50, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ring->hitTestPoint(c.x, c.y, false), c.bounds) << c.x << "," << c.y;
    EXPECT_EQ(ring->hitTestPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
  }

  auto holder = rt::make<Sprite>();
  holder->addChild(ring);
  auto mask = square(0, 0, 20);
  holder->addChild(mask);
  // The mask covers 0 to 20, so (200, 50), a hit on the circle above, now misses.
  ring->setMask(mask);
  EXPECT_TRUE(ring->hitTestPoint(10, 10, true));
  EXPECT_FALSE(ring->hitTestPoint(200, 50, true));
  EXPECT_EQ(mask->maskedObject(), ring.get());

  auto ellipse = rt::make<Sprite>();
  // With radii of 10, (0, 9) gives 0.81 and is inside. (9, 9) gives 0.81 + 0.81 = 1.62, above 1,
  // so it is outside the ellipse though inside its box.
  ellipse->setPlaceholderLook(rt::PlaceholderLook{"ellipse", {-10, -10, 20, 20}, 0xFF00FF00, "e", true});
  EXPECT_TRUE(ellipse->hitTestPoint(0, 9, true));
  EXPECT_FALSE(ellipse->hitTestPoint(9, 9, true));
  EXPECT_TRUE(ellipse->hitTestPoint(9, 9, false));
  expectRect(ellipse->getBounds(nullptr), -10, -10, 20, 20);
}

TEST(HitTest, CurvesAndBitmapsAndObjects) {
  auto s = rt::make<rt::Shape>();
  s->graphics().beginFill(0);
  s->graphics().moveTo(0, 0);
  // Halfway along, the quadratic curve reaches y = 2 * 0.5 * 0.5 * 100 = 50, half the control
  // point's height.
  s->graphics().curveTo(50, 100, 100, 0);
  s->graphics().endFill();
  expectRect(s->getBounds(s.get()), 0, 0, 100, 50);  // the curve's extreme, not its control point
  EXPECT_TRUE(s->hitTestPoint(50, 40, true));
  EXPECT_FALSE(s->hitTestPoint(50, 60, true));

  auto data = std::make_shared<rt::BitmapData>(4, 4, true, 0x00000000);
  // One pixel is opaque. The shape test looks at the pixel under the point, so (1.5, 1.5) hits and
  // (2.5, 2.5), over a transparent pixel, does not.
  data->setPixel32(1, 1, 0xFF112233);
  auto bmp = rt::make<rt::Bitmap>(data);
  EXPECT_TRUE(bmp->hitTestPoint(1.5, 1.5, true));
  EXPECT_FALSE(bmp->hitTestPoint(2.5, 2.5, true));
  EXPECT_TRUE(bmp->hitTestPoint(2.5, 2.5, false));

  auto a = square(0, 0, 10), b = square(5, 5, 10), c = square(50, 50, 10);
  EXPECT_TRUE(a->hitTestObject(b));
  EXPECT_FALSE(a->hitTestObject(c));
}

TEST(BitmapDataTest, PixelsRoundTripAndDispose) {
  EXPECT_THROW(rt::BitmapData(0, 10), rt::ArgumentError);
  EXPECT_THROW(rt::BitmapData(9000, 10), rt::ArgumentError);
  rt::BitmapData bd(8, 8, true, 0x00000000);
  // A pixel with zero alpha loses its colour and reads back as 0, while the partly transparent
  // rows keep theirs exactly.
  struct Case {
    uint32_t in, out;
  } cases[] = {{0xFF336699, 0xFF336699}, {0x00123456, 0x00000000}, {0x80FF0000, 0x80FF0000}, {0x40808080, 0x40808080}};
  for (const auto& c : cases) {
    bd.setPixel32(2, 3, c.in);
    EXPECT_EQ(bd.getPixel32(2, 3), c.out) << std::hex << c.in;
  }
  bd.setPixel32(-1, 0, 0xFFFFFFFF);  // outside: ignored
  EXPECT_EQ(bd.getPixel32(-1, 0), 0u);

  // Without transparency the alpha byte is forced to FF, both for the initial fill and for later
  // writes.
  rt::BitmapData opaque(4, 4, false, 0x12345678);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF345678u);
  opaque.setPixel32(1, 1, 0x00ABCDEF);
  EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFABCDEFu);

  // The rectangle runs to 14 but is clipped to the bitmap, filling 4 to 7 on each axis.
  bd.fillRect({4, 4, 10, 10}, 0xFF00FF00);
  EXPECT_EQ(bd.getPixel(7, 7), 0x00FF00u);
  EXPECT_EQ(bd.getPixel32(3, 3), 0u);
  // The 2 by 2 copy covers pixels 0 and 1 on each axis, so (2, 2) keeps its first colour.
  opaque.copyPixels(bd, {4, 4, 2, 2}, {0, 0});
  EXPECT_EQ(opaque.getPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(opaque.getPixel(2, 2), 0x345678u);

  // The clone has its own pixels and outlives dispose, after which even width() throws on the
  // source.
  auto copy = bd.clone();
  EXPECT_EQ(copy->getPixel32(7, 7), 0xFF00FF00u);
  bd.dispose();
  EXPECT_THROW(bd.getPixel32(0, 0), rt::ArgumentError);
  EXPECT_THROW(bd.width(), rt::ArgumentError);
  EXPECT_EQ(copy->width(), 8);
}

// Squashed to nothing (a zero scale or a matrix whose product overflows) an object
// is hit nowhere, by bounds or by shape.
TEST(HitTest, SingularOrNonFiniteMatrixHitsNothing) {
  // Each row makes the combined matrix impossible to invert. The flat skew has no zero scale, yet
  // its determinant is 1 * 1 - 1 * 1 = 0.
  struct Case {
    const char* what;
    std::function<void(Sprite& parent, Sprite& s)> squash;
  } cases[] = {
      {"scaleX 0", [](Sprite&, Sprite& s) { s.setScaleX(0); }},
      {"scaleY 0", [](Sprite&, Sprite& s) { s.setScaleY(0); }},
      {"a zero matrix", [](Sprite&, Sprite& s) { s.setMatrix(rt::Matrix(0, 0, 0, 0, 5, 5)); }},
      {"a flat skew", [](Sprite&, Sprite& s) { s.setMatrix(rt::Matrix(1, 1, 1, 1, 0, 0)); }},
      {"a parent at scale 0", [](Sprite& p, Sprite&) { p.setScaleY(0); }},
      {"an overflowing product",
       [](Sprite& p, Sprite& s) {
         // Each factor is finite, so the setters accept it, but the product 1e400 exceeds the
         // largest double and becomes infinite.
         p.setScaleX(1e200);
         s.setScaleX(1e200);
       }},
  };
  for (const auto& c : cases) {
    auto parent = rt::make<Sprite>();
    // Unsquashed, the square would contain the first three probe points, so their misses come from
    // the matrix.
    auto s = square(-50, -50, 100);
    parent->addChild(s);
    c.squash(*parent, *s);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {5.0, 5.0}, {20.0, -20.0}, {1e6, 0.0}}) {
      EXPECT_FALSE(s->hitTestPoint(x, y, false)) << c.what << " at " << x << "," << y;
      EXPECT_FALSE(s->hitTestPoint(x, y, true)) << c.what << " at " << x << "," << y;
    }
  }
}

// A mask that would reach back to what it masks is refused, as addChild refuses an
// ancestor; the mask set before stays.
TEST(HitTest, MaskCyclesAreRefused) {
  auto holder = rt::make<Sprite>();
  auto a = square(0, 0, 10), b = square(0, 0, 10), kid = square(0, 0, 5), keep = square(0, 0, 20);
  holder->addChild(a);
  holder->addChild(b);
  a->addChild(kid);
  EXPECT_THROW(a->setMask(a), rt::ArgumentError);
  // Allowed, because nothing leads from a back to b yet.
  b->setMask(a);
  EXPECT_THROW(a->setMask(b), rt::ArgumentError);  // each masking the other
  EXPECT_THROW(kid->setMask(a), rt::ArgumentError);  // masked by its ancestor
  EXPECT_THROW(kid->setMask(holder), rt::ArgumentError);
  kid->setMask(keep);
  // The cycle runs through a child link as well as masks, so following masks alone would not find
  // it.
  EXPECT_THROW(keep->setMask(a), rt::ArgumentError);  // keep > a > kid > keep
  // The refused calls left both objects as they were.
  EXPECT_EQ(kid->mask(), keep);
  EXPECT_EQ(a->mask(), nullptr);
  EXPECT_TRUE(kid->hitTestPoint(2, 2, true));
  EXPECT_TRUE(b->hitTestPoint(2, 2, true));
  a->setMask(nullptr);  // clearing is always fine
}

// Every transform setter ignores NaN and infinities, and a bound that is not finite
// is left out of its parent's bounds.
TEST(Bounds, NonFiniteValuesAreIgnored) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char* what;
    std::function<void(Sprite&)> set;
  } cases[] = {
      {"x", [=](Sprite& s) { s.setX(inf); }},
      {"y", [=](Sprite& s) { s.setY(-inf); }},
      {"scaleX", [=](Sprite& s) { s.setScaleX(inf); }},
      {"scaleY", [=](Sprite& s) { s.setScaleY(nan); }},
      {"rotation", [=](Sprite& s) { s.setRotation(inf); }},
      {"alpha", [=](Sprite& s) { s.setAlpha(inf); }},
      {"width", [=](Sprite& s) { s.setWidth(inf); }},
      {"height", [=](Sprite& s) { s.setHeight(nan); }},
      {"matrix", [=](Sprite& s) { s.setMatrix(rt::Matrix(1, 0, 0, 1, nan, 0)); }},
      {"transform matrix", [=](Sprite& s) { s.transform().setMatrix(rt::Matrix(inf, 0, 0, 1, 0, 0)); }},
  };
  for (const auto& c : cases) {
    auto parent = rt::make<Sprite>();
    auto s = square(0, 0, 10);
    // A starting x of 5 lets the check tell a kept state from one reset to defaults.
    s->setX(5);
    parent->addChild(s);
    c.set(*s);
    EXPECT_EQ(s->matrix(), rt::Matrix(1, 0, 0, 1, 5, 0)) << c.what;
    EXPECT_EQ(s->alpha(), 1) << c.what;
    expectRect(parent->getBounds(parent.get()), 5, 0, 10, 10);
  }
  auto parent = rt::make<Sprite>();
  parent->addChild(square(0, 0, 10));
  // Its bounds start at infinity; merged in, they would spoil the parent's rectangle.
  auto far = rt::make<rt::Shape>();
  far->graphics().beginFill(0);
  far->graphics().drawRect(inf, 0, 10, 10);
  parent->addChild(far);
  expectRect(parent->getBounds(parent.get()), 0, 0, 10, 10);
}

}  // namespace
