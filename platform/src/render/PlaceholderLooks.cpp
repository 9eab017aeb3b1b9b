#include "PlaceholderLooks.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "rt/render/Handles.hpp"
#include "rt/text/Fonts.hpp"
#include "rt/text/TextFormat.hpp"

namespace rt::render_detail {

namespace {

uint32_t darker(uint32_t argb) {
  auto ch = [&](int s) { return static_cast<uint32_t>(((argb >> s) & 0xFF) * 0.6) << s; };
  return (argb & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

uint32_t captionColor(uint32_t fill) {
  const double luma = 0.299 * ((fill >> 16) & 0xFF) + 0.587 * ((fill >> 8) & 0xFF) + 0.114 * (fill & 0xFF);
  return (fill & 0xFF000000u) | (luma < 110 ? 0xFFFFFFu : 0x000000u);
}

// Ellipses are drawn as polygons fine enough for their size on the surface.
void lookPath(cairo_t* cr, const std::string& shape, const Rectangle& r, double deviceScale) {
  if (r.width <= 0 || r.height <= 0) return;
  if (shape != "ellipse") {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  const double rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
  const int n = std::clamp(static_cast<int>((rx + ry) * deviceScale * 0.75), 12, 96);
  cairo_move_to(cr, cx + rx, cy);
  for (int k = 1; k < n; ++k) {
    const double a = 2 * M_PI * k / n;
    cairo_line_to(cr, cx + rx * std::cos(a), cy + ry * std::sin(a));
  }
  cairo_close_path(cr);
}

void fillRing(cairo_t* cr) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// An unturned rectangle is snapped to whole device pixels: cairo fills those
// without edge coverage, many times faster than a rectangle at fractional edges.
bool drawSnappedRect(const PlaceholderLook& look, const RenderState& st) {
  const Matrix& m = st.matrix;
  if (look.shape == "ellipse" || m.b != 0 || m.c != 0) return false;
  const Rectangle d = m.transformRect(look.bounds);
  const double x0 = std::round(d.x), y0 = std::round(d.y), x1 = std::round(d.right()), y1 = std::round(d.bottom());
  if (x1 <= x0 || y1 <= y0) return true;  // thinner than a pixel
  cairo_t* cr = st.cr;
  cairo_identity_matrix(cr);
  const double t = std::max(1.0, std::round(std::min(std::abs(m.a), std::abs(m.d))));
  const bool ring = look.bounds.width > 2 && look.bounds.height > 2 && x1 - x0 > 2 * t && y1 - y0 > 2 * t;
  cairo_new_path(cr);
  if (ring) cairo_rectangle(cr, x0 + t, y0 + t, x1 - x0 - 2 * t, y1 - y0 - 2 * t);
  else cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  st.setSourceColor(look.fill);
  cairo_fill(cr);
  if (ring) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_rectangle(cr, x0 + t, y0 + t, x1 - x0 - 2 * t, y1 - y0 - 2 * t);
    st.setSourceColor(darker(look.fill));
    fillRing(cr);
  }
  return true;
}

void drawShape(const PlaceholderLook& look, const RenderState& st) {
  if (drawSnappedRect(look, st)) return;
  const Rectangle& r = look.bounds;
  cairo_t* cr = st.cr;
  st.applyMatrix();
  const double scale = std::sqrt(std::abs(st.matrix.determinant()));
  cairo_new_path(cr);
  lookPath(cr, look.shape, r, scale);
  st.setSourceColor(look.fill);
  cairo_fill(cr);
  // The outline is a filled ring: stroking costs far more on turned shapes.
  if (r.width > 2 && r.height > 2) {
    lookPath(cr, look.shape, r, scale);
    lookPath(cr, look.shape, Rectangle(r.x + 1, r.y + 1, r.width - 2, r.height - 2), scale);
    st.setSourceColor(darker(look.fill));
    fillRing(cr);
  }
}

// Caption layouts are kept by text and width: most captions repeat every frame.
class CaptionLayouts {
 public:
  PangoLayout* get(const std::string& text, int width, bool centred) {
    std::string key = text;
    key += centred ? '\x1e' : '\x1f';
    key += std::to_string(width);
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second.get();
    if (layouts_.size() >= 4096) layouts_.clear();
    LayoutPtr layout = Fonts::newLayout();
    TextFormat f;
    f.font = Fonts::kFamily;
    f.size = 9;
    pango_layout_set_font_description(layout.get(), Fonts::describe(f).get());
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    pango_layout_set_width(layout.get(), width * PANGO_SCALE);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    if (centred) pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    PangoLayout* raw = layout.get();
    layouts_.emplace(std::move(key), std::move(layout));
    return raw;
  }

 private:
  std::unordered_map<std::string, LayoutPtr> layouts_;
};

CaptionLayouts& captionLayouts() {
  static CaptionLayouts cache;
  return cache;
}

// The caption text drawn for a look, empty when none fits or captions are off.
std::string captionFor(const PlaceholderLook& look, const DisplayObject& object, const RenderState& st) {
  const Rectangle& r = look.bounds;
  if (!st.options().captions || look.caption.empty() || r.width < 12 || r.height < 10) return {};
  std::string text = placeholderCaption(look, object);
  if (r.height < 21) text = text.substr(0, text.find('\n'));  // room for one line only
  return text;
}

// Captions stand upright whatever the object's rotation: easier to read, and
// every caption shares one scaled font, so its glyphs stay cached. Rectangles
// carry theirs in the top-left corner; ellipses and turned shapes in the middle.
void drawCaption(const PlaceholderLook& look, const std::string& text, const RenderState& st) {
  if (text.empty()) return;
  const Rectangle& r = look.bounds;
  const Matrix& m = st.matrix;
  const double scale = std::sqrt(std::abs(m.determinant()));
  const bool corner = look.shape != "ellipse" && m.b == 0 && m.c == 0;
  const double inset = corner ? 2 : r.width * 0.15;
  PangoLayout* layout = captionLayouts().get(text, static_cast<int>(r.width - 2 * inset), !corner);
  Point at = m.transformPoint(Point(r.x + inset, r.y + 1));
  if (!corner) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const Point centre = m.transformPoint(Point(r.x + r.width / 2, r.y + r.height / 2));
    at = Point(centre.x - (r.width / 2 - inset) * scale,
               centre.y - static_cast<double>(logical.height) / PANGO_SCALE / 2 * scale);
  }
  cairo_t* cr = st.cr;
  cairo_identity_matrix(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, 0, 0);
  st.setSourceColor(captionColor(look.fill));
  pango_cairo_show_layout(cr, layout);
}

// Finished looks kept as images. Cairo spends far longer on an antialiased
// polygon or a line of text than on copying the pixels, and most looks stay the
// same from frame to frame. A look is kept from the second frame it is drawn
// the same way (same size, turn, colours and caption); the position only moves
// the image, snapped to whole pixels.
class LookCache {
 public:
  struct Entry {
    SurfacePtr image;
    double originX = 0, originY = 0;  // where the look's origin falls in the image
    uint64_t firstSeen = 0, lastUsed = 0;
  };

  void nextFrame() {
    ++frame_;
    if (frame_ % 64 == 0) evict(frame_ > 128 ? frame_ - 128 : 0);
  }

  // Null on the first sighting: draw directly this time.
  const Entry* find(const std::string& key, const PlaceholderLook& look, const std::string& caption,
                    const RenderState& st) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (added) {
      e.firstSeen = frame_;
      if (entries_.size() > kMaxEntries) evict(frame_);
      return nullptr;
    }
    if (!e.image && e.firstSeen != frame_) build(e, look, caption, st);
    return e.image ? &e : nullptr;
  }

  uint64_t frame() const { return frame_; }

 private:
  static constexpr std::size_t kMaxEntries = 8192;
  static constexpr std::size_t kMaxBytes = 48u << 20;
  static constexpr int kMaxSide = 1024;

  void build(Entry& e, const PlaceholderLook& look, const std::string& caption, const RenderState& st) {
    const Matrix linear(st.matrix.a, st.matrix.b, st.matrix.c, st.matrix.d, 0, 0);
    const Rectangle box = linear.transformRect(look.bounds);
    const double x0 = std::floor(box.x) - 1, y0 = std::floor(box.y) - 1;
    const int w = static_cast<int>(std::ceil(box.right()) - x0) + 1, h = static_cast<int>(std::ceil(box.bottom()) - y0) + 1;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
    if (bytes_ + bytes > kMaxBytes) evict(frame_);
    if (bytes_ + bytes > kMaxBytes) return;
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    CairoPtr cr(cairo_create(image.get()));
    cairo_set_antialias(cr.get(), cairo_get_antialias(st.cr));
    RenderState inner = st;
    inner.cr = cr.get();
    inner.matrix = linear.concatenated(Matrix::translation(-x0, -y0));
    drawShape(look, inner);
    drawCaption(look, caption, inner);
    cairo_surface_flush(image.get());
    e.image = std::move(image);
    e.originX = -x0;
    e.originY = -y0;
    bytes_ += bytes;
  }

  void evict(uint64_t usedBefore) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.lastUsed < usedBefore) {
        if (it->second.image) bytes_ -= imageBytes(it->second.image.get());
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  static std::size_t imageBytes(cairo_surface_t* s) {
    return static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(s));
  }

  std::unordered_map<std::string, Entry> entries_;
  std::size_t bytes_ = 0;
  uint64_t frame_ = 1;
};

LookCache& lookCache() {
  static LookCache cache;
  return cache;
}

template <class T>
void appendBytes(std::string& key, const T& value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  key.append(raw, sizeof(T));
}

std::string cacheKey(const PlaceholderLook& look, const std::string& caption, const RenderState& st) {
  std::string key;
  key.reserve(96 + caption.size());
  const Matrix& m = st.matrix;
  for (double v : {m.a, m.b, m.c, m.d}) appendBytes(key, static_cast<int64_t>(std::llround(v * 4096)));
  for (double v : {look.bounds.x, look.bounds.y, look.bounds.width, look.bounds.height}) appendBytes(key, v);
  for (uint32_t c : {look.fill, darker(look.fill), captionColor(look.fill)}) appendBytes(key, st.transformed(c));
  appendBytes(key, static_cast<int32_t>(cairo_get_antialias(st.cr)));
  key += look.shape;
  key += '\0';
  key += caption;
  return key;
}

}  // namespace

void nextLookFrame() { lookCache().nextFrame(); }

void drawLook(const PlaceholderLook& look, const DisplayObject& object, const RenderState& st) {
  if (!st.visible(look.bounds)) return;
  const std::string caption = captionFor(look, object, st);
  const Matrix& m = st.matrix;
  // An unturned rectangle without a caption is drawn as fast as its image would be copied.
  const bool cheap = caption.empty() && look.shape != "ellipse" && m.b == 0 && m.c == 0;
  if (!cheap) {
    if (const LookCache::Entry* e = lookCache().find(cacheKey(look, caption, st), look, caption, st)) {
      cairo_t* cr = st.cr;
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, e->image.get(), std::round(m.tx - e->originX), std::round(m.ty - e->originY));
      cairo_paint(cr);
      return;
    }
  }
  drawShape(look, st);
  drawCaption(look, caption, st);
}

}  // namespace rt::render_detail
