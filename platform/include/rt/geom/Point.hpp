#pragma once
#include <cmath>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;

  Point() = default;
  Point(double x, double y) : x(x), y(y) {}

  double length() const { return std::hypot(x, y); }
  Point add(const Point& o) const { return {x + o.x, y + o.y}; }
  Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  // Scales the vector to the given length; a zero vector stays zero.
  void normalize(double thickness) {
    double len = length();
    if (len > 0) {
      x = x / len * thickness;
      y = y / len * thickness;
    }
  }
  bool equals(const Point& o) const { return x == o.x && y == o.y; }
  bool operator==(const Point& o) const { return equals(o); }

  static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // f = 1 gives a, f = 0 gives b (the runtime's order).
  static Point interpolate(const Point& a, const Point& b, double f) {
    return {b.x + f * (a.x - b.x), b.y + f * (a.y - b.y)};
  }
  static Point polar(double len, double angleRad) { return {len * std::cos(angleRad), len * std::sin(angleRad)}; }
};

}  // namespace rt
