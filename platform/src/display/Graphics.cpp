#include "rt/display/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rt/display/DisplayChanges.hpp"

namespace rt {

namespace {

constexpr int kCircleSegments = 64;  // a multiple of 4, so the extremes are vertices
constexpr int kCurveSegments = 16;

void extend(std::optional<Rectangle>& r, double l, double t, double rr, double b) {
  if (!r) {
    r = Rectangle(l, t, rr - l, b - t);
    return;
  }
  double nl = std::min(r->x, l), nt = std::min(r->y, t);
  double nr = std::max(r->right(), rr), nb = std::max(r->bottom(), b);
  *r = Rectangle(nl, nt, nr - nl, nb - nt);
}

void ellipsePoints(double cx, double cy, double rx, double ry, std::vector<Point>& out) {
  for (int i = 0; i <= kCircleSegments; ++i) {
    int k = i % kCircleSegments;
    double s, c;
    if (k % (kCircleSegments / 4) == 0) {
      static constexpr double kS[4] = {0, 1, 0, -1}, kC[4] = {1, 0, -1, 0};
      s = kS[k / (kCircleSegments / 4)];
      c = kC[k / (kCircleSegments / 4)];
    } else {
      double a = 2 * std::numbers::pi * k / kCircleSegments;
      s = std::sin(a);
      c = std::cos(a);
    }
    out.push_back({cx + rx * c, cy + ry * s});
  }
}

// A quadratic curve from p0, with its extreme points as vertices so bounds are exact.
void curvePoints(Point p0, Point ctl, Point p1, std::vector<Point>& out) {
  std::vector<double> ts;
  for (int i = 1; i <= kCurveSegments; ++i) ts.push_back(static_cast<double>(i) / kCurveSegments);
  double dx = p0.x - 2 * ctl.x + p1.x, dy = p0.y - 2 * ctl.y + p1.y;
  if (dx != 0) {
    double t = (p0.x - ctl.x) / dx;
    if (t > 0 && t < 1) ts.push_back(t);
  }
  if (dy != 0) {
    double t = (p0.y - ctl.y) / dy;
    if (t > 0 && t < 1) ts.push_back(t);
  }
  std::sort(ts.begin(), ts.end());
  for (double t : ts) {
    double u = 1 - t;
    out.push_back({u * u * p0.x + 2 * u * t * ctl.x + t * t * p1.x, u * u * p0.y + 2 * u * t * ctl.y + t * t * p1.y});
  }
}

void roundRectPoints(double x, double y, double w, double h, double ew, double eh, std::vector<Point>& out) {
  double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
  if (rx <= 0 || ry <= 0) {
    out.insert(out.end(), {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
    return;
  }
  const int q = kCircleSegments / 4;
  struct Corner {
    double cx, cy;
    int startQuarter;
  } corners[4] = {{x + w - rx, y + h - ry, 0}, {x + rx, y + h - ry, 1}, {x + rx, y + ry, 2}, {x + w - rx, y + ry, 3}};
  for (const auto& c : corners) {
    for (int i = 0; i <= q; ++i) {
      double a = std::numbers::pi / 2 * (c.startQuarter + static_cast<double>(i) / q);
      double s = std::sin(a), co = std::cos(a);
      if (i == 0 || i == q) {
        int k = (c.startQuarter + (i == q ? 1 : 0)) % 4;
        static constexpr double kS[4] = {0, 1, 0, -1}, kC[4] = {1, 0, -1, 0};
        s = kS[k];
        co = kC[k];
      }
      out.push_back({c.cx + rx * co, c.cy + ry * s});
    }
  }
  out.push_back(out[out.size() - 4 * (q + 1)]);
}

bool insideRing(const std::vector<Point>& ring, double x, double y) {
  bool in = false;
  std::size_t n = ring.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = ring[i];
    const Point& b = ring[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double segmentDistance(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void Graphics::push(GraphicsCommand c) {
  commands_.push_back(c);
  geometry_.reset();
  noteDisplayChange();
}

void Graphics::clear() {
  if (commands_.empty()) return;
  commands_.clear();
  geometry_.reset();
  noteDisplayChange();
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

const Graphics::Geometry& Graphics::geometry() const {
  if (geometry_) return *geometry_;
  Geometry g;
  bool filling = false;
  std::vector<Polyline> rings;        // of the current fill
  std::vector<Point> ring;            // the open subpath
  std::optional<double> line;         // current line thickness
  std::vector<Point> stroke;          // the open stroked polyline
  Point pen;

  auto flushStroke = [&] {
    if (stroke.size() > 1 && line) g.lines.push_back({stroke, *line});
    stroke.clear();
  };
  auto flushRing = [&] {
    if (filling && ring.size() > 2) rings.push_back({ring, 0});
    ring.clear();
  };
  auto flushFill = [&] {
    flushRing();
    if (filling && !rings.empty()) g.fills.push_back(rings);
    rings.clear();
  };
  auto segmentTo = [&](const std::vector<Point>& pts) {
    if (ring.empty()) ring.push_back(pen);
    if (stroke.empty()) stroke.push_back(pen);
    ring.insert(ring.end(), pts.begin(), pts.end());
    if (line) stroke.insert(stroke.end(), pts.begin(), pts.end());
    pen = pts.back();
  };
  auto closedShape = [&](std::vector<Point> pts, Point end) {
    flushRing();
    flushStroke();
    if (filling) rings.push_back({pts, 0});
    if (line) g.lines.push_back({std::move(pts), *line});
    pen = end;
  };

  for (const auto& c : commands_) {
    const double* v = c.v;
    switch (c.kind) {
      case GraphicsCommand::Kind::BeginFill:
        flushFill();
        flushStroke();
        filling = true;
        break;
      case GraphicsCommand::Kind::EndFill:
        flushFill();
        flushStroke();
        filling = false;
        break;
      case GraphicsCommand::Kind::LineStyle:
        flushStroke();
        if (std::isnan(v[0])) line.reset();
        else line = std::clamp(v[0], 0.0, 255.0);
        break;
      case GraphicsCommand::Kind::MoveTo:
        flushRing();
        flushStroke();
        pen = {v[0], v[1]};
        break;
      case GraphicsCommand::Kind::LineTo:
        segmentTo({{v[0], v[1]}});
        break;
      case GraphicsCommand::Kind::CurveTo: {
        std::vector<Point> pts;
        curvePoints(pen, {v[0], v[1]}, {v[2], v[3]}, pts);
        segmentTo(pts);
        break;
      }
      case GraphicsCommand::Kind::Rect:
        closedShape({{v[0], v[1]}, {v[0] + v[2], v[1]}, {v[0] + v[2], v[1] + v[3]}, {v[0], v[1] + v[3]}, {v[0], v[1]}},
                    {v[0], v[1]});
        break;
      case GraphicsCommand::Kind::Circle: {
        std::vector<Point> pts;
        ellipsePoints(v[0], v[1], v[2], v[2], pts);
        closedShape(std::move(pts), {v[0] + v[2], v[1]});
        break;
      }
      case GraphicsCommand::Kind::Ellipse: {
        std::vector<Point> pts;
        ellipsePoints(v[0] + v[2] / 2, v[1] + v[3] / 2, v[2] / 2, v[3] / 2, pts);
        closedShape(std::move(pts), {v[0] + v[2], v[1] + v[3] / 2});
        break;
      }
      case GraphicsCommand::Kind::RoundRect: {
        std::vector<Point> pts;
        roundRectPoints(v[0], v[1], v[2], v[3], v[4], v[5], pts);
        closedShape(std::move(pts), {v[0] + v[2], v[1] + v[3] - std::min(v[5], v[3]) / 2});
        break;
      }
    }
  }
  flushFill();
  flushStroke();

  for (const auto& fill : g.fills)
    for (const auto& r : fill)
      for (const auto& p : r.points) extend(g.fillBounds, p.x, p.y, p.x, p.y);
  g.strokeBounds = g.fillBounds;
  for (const auto& l : g.lines) {
    double h = l.thickness / 2;
    for (const auto& p : l.points) {
      extend(g.fillBounds, p.x, p.y, p.x, p.y);
      extend(g.strokeBounds, p.x - h, p.y - h, p.x + h, p.y + h);
    }
  }
  geometry_ = std::move(g);
  return *geometry_;
}

std::optional<Rectangle> Graphics::bounds(bool includeStrokes) const {
  const auto& g = geometry();
  return includeStrokes ? g.strokeBounds : g.fillBounds;
}

bool Graphics::hitTest(double x, double y) const {
  const auto& g = geometry();
  if (!g.strokeBounds || !g.strokeBounds->contains(x, y)) {
    // contains() leaves out the right and bottom edges; a point on them may still be on a line.
    if (!g.strokeBounds || x < g.strokeBounds->x || y < g.strokeBounds->y || x > g.strokeBounds->right() ||
        y > g.strokeBounds->bottom())
      return false;
  }
  for (const auto& fill : g.fills) {
    bool in = false;
    for (const auto& r : fill)
      if (insideRing(r.points, x, y)) in = !in;
    if (in) return true;
  }
  for (const auto& l : g.lines) {
    double reach = std::max(l.thickness, 1.0) / 2;
    for (std::size_t i = 1; i < l.points.size(); ++i)
      if (segmentDistance({x, y}, l.points[i - 1], l.points[i]) <= reach) return true;
  }
  return false;
}

}  // namespace rt
