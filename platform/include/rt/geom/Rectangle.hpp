/*
 * An axis-aligned box stored as origin and size, with the right and bottom edges computed on
 * demand. Intersection and union compare edges, then turn the result back into a size. Negative
 * sizes are not prevented; isEmpty() treats them as empty.
 */
#pragma once
#include <algorithm>

#include "rt/geom/Point.hpp"

namespace rt {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rectangle() = default;
  Rectangle(double x, double y, double w, double h) : x(x), y(y), width(w), height(h) {}

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point topLeft() const { return {x, y}; }
  Point bottomRight() const { return {right(), bottom()}; }
  Point size() const { return {width, height}; }

  // The negated tests make a NaN size count as empty too.
  bool isEmpty() const { return !(width > 0) || !(height > 0); }
  void setEmpty() { x = y = width = height = 0; }
  // Right and bottom edges are outside: with x 0 and width 10, 0 hits and 10 misses.
  bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  bool containsRect(const Rectangle& r) const {
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }
  // The shared area; an empty rectangle (0, 0, 0, 0) when there is none.
  Rectangle intersection(const Rectangle& r) const {
    double l = std::max(x, r.x), t = std::max(y, r.y);
    double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
    // Boxes that only touch share nothing: spans 0 to 10 and 10 to 20 give l = rr = 10.
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
  }
  // The smallest rectangle around both; an empty operand is ignored.
  Rectangle unionWith(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
  }
  // Moves each side outward: width 10 with dx 2 becomes 14. With dx -6 it becomes -2, an empty
  // box.
  void inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
  }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  bool equals(const Rectangle& r) const { return x == r.x && y == r.y && width == r.width && height == r.height; }
  bool operator==(const Rectangle& r) const { return equals(r); }
};

}  // namespace rt
