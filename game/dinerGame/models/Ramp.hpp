#pragma once
// One straight edge of the pachinko board, a wall or a free-standing bar, from
// (x1, y1) to (x2, y2). The ball keeps `decay` of its speed across the edge when
// it bounces off it.
namespace dinerGame::models {

class Ramp {
 public:
  // A vertical edge has this slope, with its sign.
  static constexpr double STEEPEST = 1000000;

  Ramp(double x1, double y1, double x2, double y2, double decay, bool isFloating = false)
      : x1(x1), x2(x2), y1(y1), y2(y2), decay(decay), isFloating(isFloating) {}

  double getSlope() const;
  double getIntercept() const { return y1 - getSlope() * x1; }
  double getAngle() const;
  double getLeftY() const { return x1 < x2 ? y1 : y2; }
  double getRightY() const { return x1 <= x2 ? y2 : y1; }
  double getLeftX() const { return x1 < x2 ? x1 : x2; }
  double getRightX() const { return x1 > x2 ? x1 : x2; }

  double x1, x2, y1, y2;
  double decay;
  bool isFloating;
};

}  // namespace dinerGame::models
