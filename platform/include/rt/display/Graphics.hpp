#pragma once
// The vector drawing API, recorded as commands. The commands are turned once into
// the cairo paths that are drawn (GraphicsBatch): the renderer draws those paths,
// hit tests ask cairo (cairo_in_fill, cairo_in_stroke) about the very same paths,
// and bounds are their exact extents, so what is drawn and what is hit cannot
// disagree.
//
// A fill runs from beginFill to endFill (or the next beginFill or clear); its
// subpaths are closed and filled even-odd, so a rectangle inside another cuts a
// hole. Lines use the style set when each segment was drawn. A command with a
// coordinate that is not finite is ignored.
#include <cairo.h>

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

// One step of a cairo path; curves are cubic (a quadratic curveTo is raised).
struct GraphicsPathOp {
  enum class Kind { Move, Line, Curve, Close };
  Kind kind;
  double v[6];
};

// What one fill paints, then the lines drawn while it was open, in drawing order.
struct GraphicsBatch {
  struct Stroke {
    double thickness;  // 0: a hairline
    uint32_t argb;
    std::vector<GraphicsPathOp> ops;
  };
  bool filled = false;
  uint32_t fillArgb = 0;
  std::vector<GraphicsPathOp> fillOps;  // subpaths closed, filled even-odd
  std::vector<Stroke> strokes;  // each drawn with round caps and joins
};

class DisplayObject;

class Graphics {
 public:
  Graphics() = default;
  // The object that draws this (its drawing changes are its changes).
  explicit Graphics(const DisplayObject* owner) : owner_(owner) {}
  Graphics(const Graphics& other) : commands_(other.commands_), built_(other.built_) {}
  Graphics& operator=(const Graphics& other) {
    commands_ = other.commands_;
    built_ = other.built_;
    noteChange();
    return *this;
  }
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
  // The paths as drawn.
  const std::vector<GraphicsBatch>& batches() const;
  // The extents of the drawn paths (curves by their true extremes), widened by half
  // the line thickness when strokes count; nullopt when nothing is drawn.
  std::optional<Rectangle> bounds(bool includeStrokes = true) const;
  // Whether a fill or a line covers a point; a line reaches half its thickness, at least 0.5.
  bool hitTest(double x, double y) const;

  // Appends one of the batch paths to a cairo context's current path.
  static void appendPath(cairo_t* cr, const std::vector<GraphicsPathOp>& ops, bool closeSubpaths);

 private:
  struct Built {
    std::vector<GraphicsBatch> batches;
    std::optional<Rectangle> fillBounds, strokeBounds;
  };
  void push(GraphicsCommand c);
  const Built& built() const;
  void noteChange() const;

  std::vector<GraphicsCommand> commands_;
  mutable std::optional<Built> built_;
  const DisplayObject* owner_ = nullptr;
};

}  // namespace rt
