/*
 * Records drawing calls as a command list and turns them into paths only when someone asks for
 * batches, bounds or a hit test. Drawing methods append a command, drop the cached result and note
 * a display change. The next query replays the whole list through Builder, which splits it into
 * batches of one fill plus its strokes, then measures the extents and caches both. Hit tests check
 * those extents first and ask cairo about the exact shapes second. The pen position, fill and line
 * style exist only during a replay, so emptying the list resets them too.
 */
#include "rt/display/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "rt/display/DisplayChanges.hpp"

namespace rt {

namespace {

using Op = GraphicsPathOp;
using K = GraphicsPathOp::Kind;

// Packs alpha into the top byte over the colour: 0xFF0000 at alpha 0.5 rounds 127.5 up to 128 and
// gives 0x80FF0000. NaN counts as fully transparent.
uint32_t argbOf(uint32_t rgb, double alpha) {
  const double a = std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0);
  return static_cast<uint32_t>(std::lround(a * 255)) << 24 | (rgb & 0xFFFFFF);
}

bool finiteCommand(const GraphicsCommand& c) {
  if (c.kind == GraphicsCommand::Kind::LineStyle) return true;  // NaN thickness means no line
  // A command that fails here is skipped whole by the replay, so it does not move the pen either.
  // The one NaN let through is a round rectangle's corner height, which then takes the corner
  // width.
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(c.v[i]) && !(c.kind == GraphicsCommand::Kind::RoundRect && i == 5 && std::isnan(c.v[i])))
      return false;
  return true;
}

std::vector<Op> rectOps(double x, double y, double w, double h) {
  return {{K::Move, {x, y}}, {K::Line, {x + w, y}}, {K::Line, {x + w, y + h}}, {K::Line, {x, y + h}}, {K::Close, {}}};
}

// Four cubic quarter arcs around the box; each quarter ends on an extreme.
std::vector<Op> ellipseOps(double x, double y, double w, double h) {
  // Each control point lies k radii from its end of the arc, along the tangent there; for a radius
  // of 100 that is about 55.2, which keeps the cubic very close to a true quarter ellipse.
  constexpr double k = 0.5522847498;
  const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  return {{K::Move, {cx + rx, cy}},
          {K::Curve, {cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry}},
          {K::Curve, {cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy}},
          {K::Curve, {cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry}},
          {K::Curve, {cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy}},
          {K::Close, {}}};
}

std::vector<Op> roundRectOps(double x, double y, double w, double h, double ew, double eh) {
  // The radii are capped at half the box so that opposite corners cannot overlap: a width of 10
  // with a corner width of 30 gives rx = 5, not 15. A zero radius or a negative size falls back to
  // the plain rectangle.
  const double rx = std::clamp(ew / 2, 0.0, std::abs(w) / 2), ry = std::clamp(eh / 2, 0.0, std::abs(h) / 2);
  if (!(rx > 0) || !(ry > 0) || w < 0 || h < 0) return rectOps(x, y, w, h);
  constexpr double k = 0.5522847498;
  const double r = x + w, b = y + h;
  return {{K::Move, {x + rx, y}},
          {K::Line, {r - rx, y}},
          {K::Curve, {r - rx + k * rx, y, r, y + ry - k * ry, r, y + ry}},
          {K::Line, {r, b - ry}},
          {K::Curve, {r, b - ry + k * ry, r - rx + k * rx, b, r - rx, b}},
          {K::Line, {x + rx, b}},
          {K::Curve, {x + rx - k * rx, b, x, b - ry + k * ry, x, b - ry}},
          {K::Line, {x, y + ry}},
          {K::Curve, {x, y + ry - k * ry, x + rx - k * rx, y, x + rx, y}},
          {K::Close, {}}};
}

// A move that no segment follows draws nothing; dropping it keeps it out of the extents.
void addMove(std::vector<Op>& ops, double x, double y) {
  if (!ops.empty() && ops.back().kind == K::Move) ops.pop_back();
  ops.push_back({K::Move, {x, y}});
}
void dropTrailingMove(std::vector<Op>& ops) {
  if (!ops.empty() && ops.back().kind == K::Move) ops.pop_back();
}

// Replays the commands into batches: each fill's subpaths, then the lines drawn
// while it was open, in their own styles.
class Builder {
 public:
  std::vector<GraphicsBatch> run(const std::vector<GraphicsCommand>& commands) {
    for (const GraphicsCommand& c : commands)
      if (finiteCommand(c)) command(c);
    flush();
    return std::move(out_);
  }

 private:
  void command(const GraphicsCommand& c) {
    using C = GraphicsCommand::Kind;
    const double* v = c.v;
    switch (c.kind) {
      case C::BeginFill:
        // Closes the previous batch even without an EndFill, so a batch never holds two fills. The
        // pen stays where it was, and a path may go on from there.
        flush();
        batch_.filled = true;
        batch_.fillArgb = argbOf(c.color, c.alpha);
        break;
      case C::EndFill: flush(); break;
      case C::LineStyle:
        lineOn_ = !std::isnan(v[0]);
        // Infinite thickness passes the finite check and ends up as 255 here. Zero is still a
        // line; only NaN turns it off.
        lineThickness_ = lineOn_ ? std::clamp(v[0], 0.0, 255.0) : 0;
        lineArgb_ = argbOf(c.color, c.alpha);
        // Keeps the rule that an open line style has a stroke at the back of batch_.strokes, which
        // the drawing commands use without checking. A new style starts a new stroke in the same
        // batch, so earlier lines keep their own look.
        if (lineOn_) batch_.strokes.push_back({lineThickness_, lineArgb_, {}});
        break;
      case C::MoveTo:
        penX_ = v[0], penY_ = v[1];
        if (batch_.filled) addMove(batch_.fillOps, v[0], v[1]);
        if (lineOn_) addMove(batch_.strokes.back().ops, v[0], v[1]);
        break;
      case C::LineTo: segment({K::Line, {v[0], v[1]}}, v[0], v[1]); break;
      // With the pen at 0, the control at 3 and the end at 6, the cubic's control points come out
      // at 2 and 4.
      case C::CurveTo: {
        // A quadratic curve raised to a cubic.
        const double c1x = penX_ + 2.0 / 3 * (v[0] - penX_), c1y = penY_ + 2.0 / 3 * (v[1] - penY_);
        const double c2x = v[2] + 2.0 / 3 * (v[0] - v[2]), c2y = v[3] + 2.0 / 3 * (v[1] - v[3]);
        segment({K::Curve, {c1x, c1y, c2x, c2y, v[2], v[3]}}, v[2], v[3]);
        break;
      }
      case C::Rect: closedShape(rectOps(v[0], v[1], v[2], v[3])); break;
      case C::Circle: closedShape(ellipseOps(v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2])); break;
      case C::Ellipse: closedShape(ellipseOps(v[0], v[1], v[2], v[3])); break;
      case C::RoundRect: closedShape(roundRectOps(v[0], v[1], v[2], v[3], v[4], std::isnan(v[5]) ? v[4] : v[5])); break;
    }
  }

  // Adds one line or curve to the open fill and the open stroke. A path that is empty or was just
  // closed first gets a move to the pen, so after a rectangle at (10, 20) a lineTo starts from
  // (10, 20). The pen must be updated last, since that move needs the old position.
  void segment(const Op& op, double endX, double endY) {
    auto extend = [&](std::vector<Op>& ops) {
      if (ops.empty() || ops.back().kind == K::Close) ops.push_back({K::Move, {penX_, penY_}});
      ops.push_back(op);
    };
    if (batch_.filled) extend(batch_.fillOps);
    if (lineOn_) extend(batch_.strokes.back().ops);
    penX_ = endX, penY_ = endY;
  }

  // The shape brings its own move, so a pending one is dropped. Afterwards the pen rests on the
  // shape's first point: the top left corner of a rectangle, but the rightmost point of an
  // ellipse.
  void closedShape(const std::vector<Op>& ops) {
    if (batch_.filled) {
      dropTrailingMove(batch_.fillOps);
      batch_.fillOps.insert(batch_.fillOps.end(), ops.begin(), ops.end());
    }
    if (lineOn_) {
      auto& line = batch_.strokes.back().ops;
      dropTrailingMove(line);
      line.insert(line.end(), ops.begin(), ops.end());
    }
    penX_ = ops.front().v[0], penY_ = ops.front().v[1];
  }

  // Ends the current batch and opens an empty one. Strokes with fewer than two ops have a move at
  // most and draw nothing, so they go, and a batch left with neither fill nor strokes is not
  // emitted.
  void flush() {
    dropTrailingMove(batch_.fillOps);
    if (!batch_.filled) batch_.fillOps.clear();
    std::erase_if(batch_.strokes, [](GraphicsBatch::Stroke& s) {
      dropTrailingMove(s.ops);
      return s.ops.size() < 2;
    });
    if (!batch_.fillOps.empty() || !batch_.strokes.empty()) out_.push_back(std::move(batch_));
    // A fresh value is needed in both cases: after the move the old one has unspecified contents,
    // and an unemitted batch may still be marked as filled.
    batch_ = GraphicsBatch{};
    // The line style carries on into the next batch.
    if (lineOn_) batch_.strokes.push_back({lineThickness_, lineArgb_, {}});
  }

  std::vector<GraphicsBatch> out_;
  GraphicsBatch batch_;
  bool lineOn_ = false;
  double lineThickness_ = 0;
  uint32_t lineArgb_ = 0;
  double penX_ = 0, penY_ = 0;
};

// One small context for asking cairo whether a path covers a point.
cairo_t* scratch() {
  // A 1 by 1 surface is enough, because cairo's fill and stroke queries ignore the surface size
  // and the clip. The context is made on first use and shared by later calls, so each caller has
  // to set the path and the state it relies on.
  struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  };
  static Scratch s;
  return s.cr;
}

// Takes edges, not sizes. A single point gives a rectangle of zero size, which still counts as
// present, unlike an empty optional.
void unite(std::optional<Rectangle>& r, double l, double t, double rr, double b) {
  if (!r) {
    r = Rectangle(l, t, rr - l, b - t);
    return;
  }
  double nl = std::min(r->x, l), nt = std::min(r->y, t);
  double nr = std::max(r->right(), rr), nb = std::max(r->bottom(), b);
  *r = Rectangle(nl, nt, nr - nl, nb - nt);
}

// The extremes of one coordinate of a cubic inside (0, 1): where its derivative is 0.
template <class F>
void cubicExtremes(double p0, double p1, double p2, double p3, F&& at) {
  // These are the coefficients of a third of the derivative, a*t*t + b*t + c. For 0, 1, 1, 0 they
  // are a = 0, b = -2, c = 1, so the linear branch finds t = 0.5, where the curve reaches 0.75
  // although its control points lie at 1. Without that branch the division by 2 * a would fail.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
  auto check = [&](double t) {
    if (t > 0 && t < 1) at(t);
  };
  if (std::abs(a) < 1e-12) {
    if (b != 0) check(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double root = std::sqrt(disc);
  check((-b + root) / (2 * a));
  check((-b - root) / (2 * a));
}

// The extents of a path as cairo draws it, in full double precision (cairo's own
// extents are in 1/256 pixel steps, which would make a 33.3 wide rectangle 33.30078
// wide): its points, and each curve by its true extremes, not its control points.
void pathExtents(const std::vector<Op>& ops, double widen, std::optional<Rectangle>& into) {
  std::optional<Rectangle> r;
  double px = 0, py = 0;
  auto add = [&](double x, double y) { unite(r, x, y, x, y); };
  for (const Op& op : ops) {
    const double* v = op.v;
    switch (op.kind) {
      case K::Move:
      case K::Line:
        add(v[0], v[1]);
        px = v[0], py = v[1];
        break;
      case K::Curve: {
        auto point = [&](double t) {
          const double u = 1 - t;
          add(u * u * u * px + 3 * u * u * t * v[0] + 3 * u * t * t * v[2] + t * t * t * v[4],
              u * u * u * py + 3 * u * u * t * v[1] + 3 * u * t * t * v[3] + t * t * t * v[5]);
        };
        // The curve's start was already added by the op before it, so only the inner extremes and
        // the end are left. px and py must keep the start until both searches are done, because
        // point reads them.
        cubicExtremes(px, v[0], v[2], v[4], point);
        cubicExtremes(py, v[1], v[3], v[5], point);
        add(v[4], v[5]);
        px = v[4], py = v[5];
        break;
      }
      case K::Close: break;
    }
  }
  // Widening happens once, on the finished box. An empty path leaves the result as it was.
  if (r) unite(into, r->x - widen, r->y - widen, r->right() + widen, r->bottom() + widen);
}

}  // namespace

// Adds the ops to the context's current path, so callers start a new path first. With
// closeSubpaths, each open subpath is closed before the next move and at the end, as a fill needs;
// strokes pass false so that open lines stay open.
void Graphics::appendPath(cairo_t* cr, const std::vector<GraphicsPathOp>& ops, bool closeSubpaths) {
  for (const Op& op : ops) {
    switch (op.kind) {
      case K::Move:
        if (closeSubpaths && cairo_has_current_point(cr)) cairo_close_path(cr);
        cairo_move_to(cr, op.v[0], op.v[1]);
        break;
      case K::Line: cairo_line_to(cr, op.v[0], op.v[1]); break;
      case K::Curve: cairo_curve_to(cr, op.v[0], op.v[1], op.v[2], op.v[3], op.v[4], op.v[5]); break;
      case K::Close: cairo_close_path(cr); break;
    }
  }
  if (closeSubpaths && cairo_has_current_point(cr)) cairo_close_path(cr);
}

void Graphics::noteChange() const {
  if (owner_) noteDisplayChange(*owner_);
  else noteDisplayChange();
}

void Graphics::push(GraphicsCommand c) {
  commands_.push_back(c);
  // The cache goes before the change is noted, so whoever reacts to the notice by reading the
  // batches gets the new drawing.
  built_.reset();
  noteChange();
}

void Graphics::clear() {
  // Clearing an empty drawing notes no change and keeps the cache.
  if (commands_.empty()) return;
  commands_.clear();
  built_.reset();
  noteChange();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
  GraphicsCommand c{GraphicsCommand::Kind::BeginFill};
  c.color = rgb & 0xFFFFFF;
  c.alpha = alpha;
  push(c);
}

void Graphics::endFill() { push({GraphicsCommand::Kind::EndFill}); }

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
  GraphicsCommand c{GraphicsCommand::Kind::LineStyle};
  c.v[0] = thickness;
  c.color = rgb & 0xFFFFFF;
  c.alpha = alpha;
  push(c);
}

void Graphics::moveTo(double x, double y) { push({GraphicsCommand::Kind::MoveTo, {x, y}}); }
void Graphics::lineTo(double x, double y) { push({GraphicsCommand::Kind::LineTo, {x, y}}); }
void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  push({GraphicsCommand::Kind::CurveTo, {cx, cy, ax, ay}});
}
void Graphics::drawRect(double x, double y, double w, double h) { push({GraphicsCommand::Kind::Rect, {x, y, w, h}}); }
void Graphics::drawCircle(double x, double y, double r) { push({GraphicsCommand::Kind::Circle, {x, y, r}}); }
void Graphics::drawEllipse(double x, double y, double w, double h) {
  push({GraphicsCommand::Kind::Ellipse, {x, y, w, h}});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  push({GraphicsCommand::Kind::RoundRect, {x, y, w, h, ew, std::isnan(eh) ? ew : eh}});
}

// Replays from the first command after any change, so many drawing calls in a row cost one rebuild
// at the next query. The reference returned here, and the one from batches, holds only until the
// next drawing call or clear.
const Graphics::Built& Graphics::built() const {
  if (built_) return *built_;
  Built b;
  b.batches = Builder().run(commands_);
  for (const auto& batch : b.batches) {
    pathExtents(batch.fillOps, 0, b.fillBounds);
    for (const auto& s : batch.strokes) pathExtents(s.ops, 0, b.fillBounds);
  }
  b.strokeBounds = b.fillBounds;
  for (const auto& batch : b.batches)
    for (const auto& s : batch.strokes) pathExtents(s.ops, s.thickness / 2, b.strokeBounds);
  built_ = std::move(b);
  return *built_;
}

const std::vector<GraphicsBatch>& Graphics::batches() const { return built().batches; }

std::optional<Rectangle> Graphics::bounds(bool includeStrokes) const {
  const auto& b = built();
  return includeStrokes ? b.strokeBounds : b.fillBounds;
}

bool Graphics::hitTest(double x, double y) const {
  const auto& b = built();
  // Lets thin lines be hit up to half a unit from their centre. The box test is widened by the
  // same amount, otherwise it would reject points that the stroke test below accepts.
  constexpr double kMinReach = 0.5;
  if (!b.strokeBounds) return false;
  const Rectangle& r = *b.strokeBounds;
  if (x < r.x - kMinReach || y < r.y - kMinReach || x > r.right() + kMinReach || y > r.bottom() + kMinReach)
    return false;
  cairo_t* cr = scratch();
  bool hit = false;
  for (const auto& batch : b.batches) {
    if (!batch.fillOps.empty()) {
      cairo_new_path(cr);
      appendPath(cr, batch.fillOps, true);
      // With the even-odd rule, the area where two shapes of one fill overlap is a hole and does
      // not count as hit. A stroke drawn across it still can.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      hit = cairo_in_fill(cr, x, y);
    }
    for (std::size_t i = 0; !hit && i < batch.strokes.size(); ++i) {
      const auto& s = batch.strokes[i];
      cairo_new_path(cr);
      appendPath(cr, s.ops, false);
      // A line of thickness 0 is tested as if it were 1 wide; a line of 4 keeps its own width.
      cairo_set_line_width(cr, std::max(s.thickness, 2 * kMinReach));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      hit = cairo_in_stroke(cr, x, y);
    }
    if (hit) break;
  }
  // Leaves no path behind in the shared context.
  cairo_new_path(cr);
  return hit;
}

}  // namespace rt
