/*
 * Provides the affine matrix, rectangle and colour arithmetic for placing and tinting objects. A
 * point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. The two concat methods differ in
 * order: Matrix applies its argument after itself, ColorTransform applies its argument first.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "rt/core/NumberOps.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Matrix.hpp"

namespace rt {

void Matrix::concat(const Matrix& m) {
  // Built in a separate matrix because each result needs the old fields, and m may be this same
  // object.
  Matrix r;
  r.a = a * m.a + b * m.c;
  r.b = a * m.b + b * m.d;
  r.c = c * m.a + d * m.c;
  r.d = c * m.b + d * m.d;
  r.tx = tx * m.a + ty * m.c + m.tx;
  r.ty = tx * m.b + ty * m.d + m.ty;
  *this = r;
}

void Matrix::invert() {
  double det = determinant();
  // A flattened matrix has no inverse; dividing would give infinities or NaN, so everything
  // collapses to one finite point instead.
  if (det == 0) {
    *this = Matrix(0, 0, 0, 0, -tx, -ty);
    return;
  }
  Matrix r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = (c * ty - d * tx) / det;
  r.ty = (b * tx - a * ty) / det;
  *this = r;
}

bool Matrix::isFinite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
         std::isfinite(ty);
}

bool Matrix::isInvertible() const {
  const double det = determinant();
  // Finite fields can still overflow in the determinant, so it is checked as well.
  return isFinite() && det != 0 && std::isfinite(det);
}

void Matrix::scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }

void Matrix::rotate(double radians) {
  double s = std::sin(radians), co = std::cos(radians);
  concat(Matrix(co, s, -s, co, 0, 0));
}

void Matrix::createBox(double sx, double sy, double radians, double x, double y) {
  double s = std::sin(radians), co = std::cos(radians);
  *this = Matrix(sx * co, sx * s, -sy * s, sy * co, x, y);
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
  // Without rotation or skew two corners suffice. A negative scale swaps them: a = -2 takes x 1..4
  // to -2..-8, giving left -8 and width 6.
  if (b == 0 && c == 0) {
    double x0 = a * r.x + tx, x1 = a * r.right() + tx;
    double y0 = d * r.y + ty, y1 = d * r.bottom() + ty;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  }
  Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                transformPoint({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (const auto& q : p) {
    l = std::min(l, q.x);
    rr = std::max(rr, q.x);
    t = std::min(t, q.y);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

void sinCosDegrees(double degrees, double& s, double& c) {
  double q = degrees / 90.0;
  // Quarter turns use exact values, since sin and cos of a rounded pi leave tiny residues that
  // would defeat the b == 0 test in transformRect. For 270 degrees q is 3, giving sine -1 and
  // cosine 0.
  if (std::isfinite(q) && q == std::floor(q)) {
    static constexpr double kSin[4] = {0, 1, 0, -1};
    static constexpr double kCos[4] = {1, 0, -1, 0};
    auto i = static_cast<int>(num::mod(q, 4.0));
    if (i < 0) i += 4;
    s = kSin[i];
    c = kCos[i];
    return;
  }
  double r = degrees * std::numbers::pi / 180.0;
  s = std::sin(r);
  c = std::cos(r);
}

uint32_t ColorTransform::color() const {
  auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
  return (ch(redOffset) << 16) | (ch(greenOffset) << 8) | ch(blueOffset);
}

void ColorTransform::setColor(uint32_t rgb) {
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redOffset = (rgb >> 16) & 0xFF;
  greenOffset = (rgb >> 8) & 0xFF;
  blueOffset = rgb & 0xFF;
}

void ColorTransform::concat(const ColorTransform& s) {
  // Offsets go first because they need the old multipliers. With multiplier 0.5 and offset 10,
  // adding a transform of 0.5 and 20 gives offset 20 and multiplier 0.25.
  redOffset += redMultiplier * s.redOffset;
  greenOffset += greenMultiplier * s.greenOffset;
  blueOffset += blueMultiplier * s.blueOffset;
  alphaOffset += alphaMultiplier * s.alphaOffset;
  redMultiplier *= s.redMultiplier;
  greenMultiplier *= s.greenMultiplier;
  blueMultiplier *= s.blueMultiplier;
  alphaMultiplier *= s.alphaMultiplier;
}

}  // namespace rt
