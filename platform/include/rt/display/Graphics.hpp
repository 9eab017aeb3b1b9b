#pragma once
// The vector drawing API, recorded as commands. Renderers replay the commands;
// bounds and hit tests use the flattened geometry, rebuilt when the commands change.
//
// A fill runs from beginFill to endFill (or the next beginFill or clear); its
// subpaths are closed and filled even-odd, so a rectangle inside another cuts a
// hole. Lines use the style set when each segment was drawn.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "rt/geom/Rectangle.hpp"

namespace rt {

struct GraphicsCommand {
  enum class Kind { BeginFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo, Rect, Circle, Ellipse, RoundRect };
  Kind kind;
  double v[6] = {0, 0, 0, 0, 0, 0};  // coordinates; LineStyle: v[0] thickness (NaN: no line)
  uint32_t color = 0;                // RGB for fills and lines
  double alpha = 1;
};

class Graphics {
 public:
  void clear();
  void beginFill(uint32_t rgb, double alpha = 1);
  void endFill();
  // No argument (NaN) turns lines off; thickness 0 is a hairline.
  void lineStyle(double thickness = std::nan(""), uint32_t rgb = 0, double alpha = 1);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double controlX, double controlY, double anchorX, double anchorY);
  void drawRect(double x, double y, double w, double h);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double w, double h);
  // Corner ellipse ellipseWidth by ellipseHeight (NaN: the same as the width).
  void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = std::nan(""));

  const std::vector<GraphicsCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  // The extents of the drawn geometry, widened by half the line thickness when
  // strokes count; nullopt when nothing is drawn.
  std::optional<Rectangle> bounds(bool includeStrokes = true) const;
  // Whether a fill or a line covers a point.
  bool hitTest(double x, double y) const;

 private:
  struct Polyline {
    std::vector<Point> points;
    double thickness;  // lines only
  };
  struct Geometry {
    std::vector<std::vector<Polyline>> fills;  // per fill: closed rings
    std::vector<Polyline> lines;
    std::optional<Rectangle> fillBounds, strokeBounds;
  };
  void push(GraphicsCommand c);
  const Geometry& geometry() const;

  std::vector<GraphicsCommand> commands_;
  mutable std::optional<Geometry> geometry_;
};

}  // namespace rt
