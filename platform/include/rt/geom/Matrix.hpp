#pragma once
// A 2-D affine matrix in the runtime's layout:
//   | a  c  tx |
//   | b  d  ty |
// A point maps to (a x + c y + tx, b x + d y + ty).
#include "rt/geom/Point.hpp"
#include "rt/geom/Rectangle.hpp"

namespace rt {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

  void identity() { *this = Matrix(); }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  // this then m: the result maps p to m(this(p)).
  void concat(const Matrix& m);
  Matrix concatenated(const Matrix& m) const {
    Matrix r = *this;
    r.concat(m);
    return r;
  }
  // Leaves a singular matrix as the runtime does: a zero matrix with the translation negated.
  void invert();
  Matrix inverted() const {
    Matrix r = *this;
    r.invert();
    return r;
  }
  void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  void scale(double sx, double sy);
  void rotate(double radians);
  // scale, then rotate, then translate.
  void createBox(double sx, double sy, double radians = 0, double x = 0, double y = 0);
  double determinant() const { return a * d - b * c; }
  // Every entry finite.
  bool isFinite() const;
  // Finite and not singular: only such a matrix maps points back for hit tests.
  bool isInvertible() const;

  Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The axis-aligned box around the transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const;

  bool operator==(const Matrix& m) const = default;
};

// cos and sin of an angle in degrees, exact at multiples of 90.
void sinCosDegrees(double degrees, double& s, double& c);

}  // namespace rt
