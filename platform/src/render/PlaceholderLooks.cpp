#include "PlaceholderLooks.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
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

bool lightLetters(uint32_t fill) {
  return 0.299 * ((fill >> 16) & 0xFF) + 0.587 * ((fill >> 8) & 0xFF) + 0.114 * (fill & 0xFF) < 110;
}

uint32_t captionColor(uint32_t fill) { return (fill & 0xFF000000u) | (lightLetters(fill) ? 0xFFFFFFu : 0x000000u); }

// The look's own hue taken far from its caption's colour: darkened round white
// letters, halfway to white round black ones.
uint32_t haloColor(uint32_t fill) {
  if (lightLetters(fill)) return darker(fill);
  auto ch = [&](int s) { return ((((fill >> s) & 0xFF) + 0xFF) / 2) << s; };
  return (fill & 0xFF000000u) | ch(16) | ch(8) | ch(0);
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

// Finished pictures kept as images: cairo spends far longer on an antialiased
// polygon or a line of text than on copying pixels, and most looks and captions
// stay the same from frame to frame. An entry is kept by everything that shapes
// its pixels; the position only moves the image, snapped to whole pixels.
// Entries unused for 128 renders are dropped; the images take at most 48 MiB.
class ImageCache {
 public:
  struct Image {
    SurfacePtr surface;
    double originX = 0, originY = 0;  // where the anchor point falls in the image
  };
  struct Entry {
    Image image;
    uint64_t firstSeen = 0, lastUsed = 0;
  };

  void nextFrame() {
    ++frame_;
    if (frame_ % 64 == 0) evict(frame_ > 128 ? frame_ - 128 : 0);
  }

  // The kept image, built by `build` now if need be; null when it is not kept
  // (yet): with `firstSightToo` false an image is built from the second frame
  // the key is seen, so what changes every frame is never built at all.
  template <class Build>
  const Image* find(const std::string& key, bool firstSightToo, Build&& build) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (added) {
      e.firstSeen = frame_;
      if (entries_.size() > kMaxEntries) evict(frame_);
      if (!firstSightToo) return nullptr;
    }
    if (!e.image.surface && (firstSightToo || e.firstSeen != frame_)) {
      Image image = build();
      if (image.surface) {
        const std::size_t bytes = imageBytes(image.surface.get());
        if (bytes_ + bytes > kMaxBytes) evict(frame_);
        if (bytes_ + bytes > kMaxBytes) return nullptr;
        bytes_ += bytes;
        e.image = std::move(image);
      }
    }
    auto found = entries_.find(key);  // eviction may have dropped it
    return found != entries_.end() && found->second.image.surface ? &found->second.image : nullptr;
  }

  // A transparent image for a device-space box; the box's top-left lands at (1, 1).
  static Image blank(const Rectangle& box) {
    Image image;
    const double x0 = std::floor(box.x) - 1, y0 = std::floor(box.y) - 1;
    const int w = static_cast<int>(std::ceil(box.right()) - x0) + 1;
    const int h = static_cast<int>(std::ceil(box.bottom()) - y0) + 1;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return image;
    image.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    image.originX = -x0;
    image.originY = -y0;
    return image;
  }

  // Copies the image so that its anchor point lands on `at` (to the nearest pixel).
  static void paint(cairo_t* cr, const Image& image, const Point& at) {
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, image.surface.get(), std::round(at.x - image.originX),
                             std::round(at.y - image.originY));
    cairo_paint(cr);
  }

 private:
  static constexpr std::size_t kMaxEntries = 8192;
  static constexpr std::size_t kMaxBytes = 48u << 20;
  static constexpr int kMaxSide = 1024;

  void evict(uint64_t usedBefore) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.lastUsed < usedBefore) {
        if (it->second.image.surface) bytes_ -= imageBytes(it->second.image.surface.get());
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

ImageCache& imageCache() {
  static ImageCache cache;
  return cache;
}

template <class T>
void appendBytes(std::string& key, const T& value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  key.append(raw, sizeof(T));
}

// Captions stand upright whatever the object's rotation: easier to read, and an
// upright caption's image serves its object at every angle. Rectangles carry
// theirs in the top-left corner; ellipses and turned shapes in the middle.
struct CaptionPlace {
  PangoLayout* layout;
  Point at;      // the layout's top-left on the surface
  double scale;  // of the 9 px text
};

CaptionPlace placeCaption(const PlaceholderLook& look, const std::string& text, const Matrix& m) {
  const Rectangle& r = look.bounds;
  const double scale = std::sqrt(std::abs(m.determinant()));
  const bool corner = look.shape != "ellipse" && m.b == 0 && m.c == 0;
  // A centred caption keeps off the shape's sides, where an ellipse narrows;
  // a word too long for that takes the look's whole width before it is cut.
  double inset = corner ? 2 : r.width * 0.15;
  PangoLayout* layout = captionLayouts().get(text, static_cast<int>(r.width - 2 * inset), !corner);
  if (!corner && pango_layout_is_ellipsized(layout)) {
    inset = 0;
    layout = captionLayouts().get(text, static_cast<int>(r.width), true);
  }
  Point at = m.transformPoint(Point(r.x + inset, r.y + 1));
  if (!corner) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const Point centre = m.transformPoint(Point(r.x + r.width / 2, r.y + r.height / 2));
    at = Point(centre.x - (r.width / 2 - inset) * scale,
               centre.y - static_cast<double>(logical.height) / PANGO_SCALE / 2 * scale);
  }
  return {layout, at, scale};
}

// The box the caption's text covers, ink and line boxes both, from the layout's top-left.
Rectangle captionBox(const CaptionPlace& place) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(place.layout, &ink, &logical);
  auto px = [&](int units) { return static_cast<double>(units) / PANGO_SCALE * place.scale; };
  const double x0 = std::min(px(ink.x), px(logical.x)), y0 = std::min(px(ink.y), px(logical.y));
  const double x1 = std::max(px(ink.x + ink.width), px(logical.x + logical.width));
  const double y1 = std::max(px(ink.y + ink.height), px(logical.y + logical.height));
  return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

// How far a rim reaches round the letters, in 9 px text units.
constexpr double kRim = 1.25;

// `rim`: a colour to outline the letters in first.
void showCaption(cairo_t* cr, const CaptionPlace& place, const Point& at, const RenderState& st, uint32_t argb,
                 std::optional<uint32_t> rim = std::nullopt) {
  cairo_identity_matrix(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_scale(cr, place.scale, place.scale);
  if (rim) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, place.layout);
    cairo_set_line_width(cr, 2 * kRim);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    st.setSourceColor(*rim, cr);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 0, 0);
  st.setSourceColor(argb, cr);
  pango_cairo_show_layout(cr, place.layout);
}

// The surface box a caption's lines take where placeCaption puts it.
Rectangle placedBox(const CaptionPlace& place) {
  Rectangle box = captionBox(place);
  box.offset(place.at.x, place.at.y);
  return box;
}

void noteShown(const std::string& text, const CaptionPlace& place, const Rectangle& box, const RenderState& st) {
  if (auto* shown = st.options().shownCaptions)
    shown->push_back({text, box, pango_layout_is_ellipsized(place.layout) != 0});
}

// `rim`: as for showCaption; `drop`: how far below its place the caption goes.
void drawCaption(const PlaceholderLook& look, const std::string& text, const RenderState& st,
                 std::optional<uint32_t> rim = std::nullopt, double drop = 0) {
  if (text.empty()) return;
  CaptionPlace place = placeCaption(look, text, st.matrix);
  place.at.y += drop;
  const uint32_t color = captionColor(look.fill);
  std::string key = "caption";
  appendBytes(key, static_cast<int64_t>(std::llround(place.scale * 4096)));
  appendBytes(key, st.transformed(color));
  appendBytes(key, rim ? uint64_t{1} << 32 | st.transformed(*rim) : uint64_t{0});
  appendBytes(key, pango_layout_get_width(place.layout));
  appendBytes(key, static_cast<int>(pango_layout_get_alignment(place.layout)));
  key += text;
  auto build = [&] {
    Rectangle box = captionBox(place);
    if (rim) box.inflate(kRim * place.scale, kRim * place.scale);
    ImageCache::Image img = ImageCache::blank(box);
    if (!img.surface) return img;
    CairoPtr cr(cairo_create(img.surface.get()));
    showCaption(cr.get(), place, Point(img.originX, img.originY), st, color, rim);
    cairo_surface_flush(img.surface.get());
    return img;
  };
  if (const ImageCache::Image* image = imageCache().find(key, true, build))
    return ImageCache::paint(st.cr, *image, place.at);
  // Not kept (the cache is full): the same image all the same, so that a part
  // drawn again matches the rest of the picture pixel for pixel.
  const ImageCache::Image scratch = build();
  if (scratch.surface) ImageCache::paint(st.cr, scratch, place.at);
  else showCaption(st.cr, place, place.at, st, color, rim);
}

std::string lookKey(const PlaceholderLook& look, const std::string& caption, const RenderState& st) {
  std::string key = "look";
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

// The whole look as an image, its local origin as the anchor, the caption taken
// in whole. A caption that reaches past the shape's sides, as across a narrow
// piece turned upright, is rimmed in the look's fill, so that its letters beside
// the shape read over whatever lies there.
ImageCache::Image buildLook(const PlaceholderLook& look, const std::string& caption, const RenderState& st) {
  const Matrix linear(st.matrix.a, st.matrix.b, st.matrix.c, st.matrix.d, 0, 0);
  const Rectangle shapeBox = linear.transformRect(look.bounds);
  std::optional<CaptionPlace> place;
  Rectangle textBox;
  if (!caption.empty()) {
    place = placeCaption(look, caption, linear);
    textBox = captionBox(*place);
    textBox.offset(place->at.x, place->at.y);
  }
  const bool beside = place && (textBox.x < shapeBox.x || textBox.right() > shapeBox.right());
  if (beside) textBox.inflate(kRim * place->scale, kRim * place->scale);
  ImageCache::Image image = ImageCache::blank(shapeBox.unionWith(textBox));
  if (!image.surface) return image;
  CairoPtr cr(cairo_create(image.surface.get()));
  cairo_set_antialias(cr.get(), cairo_get_antialias(st.cr));
  RenderState inner = st;
  inner.cr = cr.get();
  inner.matrix = linear.concatenated(Matrix::translation(image.originX, image.originY));
  drawShape(look, inner);
  if (place)
    showCaption(cr.get(), *place, Point(place->at.x + image.originX, place->at.y + image.originY), inner,
                captionColor(look.fill), beside ? std::optional(look.fill) : std::nullopt);
  cairo_surface_flush(image.surface.get());
  return image;
}

}  // namespace

namespace {

// How far down (or up, below 0) a caption's box moves to lie clear of every box
// taken, the least that does, staying inside `room`: just past one of them. Where
// no such place is, it stays.
double clearDrop(const Rectangle& box, const std::vector<Rectangle>& taken, const Rectangle& room) {
  std::vector<double> drops{0};
  for (const Rectangle& t : taken) drops.insert(drops.end(), {t.bottom() - box.y, t.y - box.bottom()});
  std::stable_sort(drops.begin(), drops.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
  for (const double drop : drops) {
    Rectangle moved = box;
    moved.offset(0, drop);
    if (drop != 0 && !room.containsRect(moved)) continue;
    // Boxes that only touch leave their letters and rims apart.
    auto overlaps = [&](const Rectangle& t) {
      return moved.x < t.right() - 0.5 && t.x < moved.right() - 0.5 && moved.y < t.bottom() - 0.5 &&
             t.y < moved.bottom() - 0.5;
    };
    if (std::none_of(taken.begin(), taken.end(), overlaps)) return drop;
  }
  return 0;
}

}  // namespace

void drawCaptionLayer(const RenderState::CaptionLayer& layer, const RenderState& st) {
  RenderState at = st;
  std::vector<Rectangle> taken;  // by the captions drawn so far, rims and all
  taken.reserve(layer.captions.size());
  for (const auto& c : layer.captions) {
    const CaptionPlace place = placeCaption(*c.look, c.text, c.matrix);
    Rectangle box = placedBox(place);
    box.inflate(kRim * place.scale, kRim * place.scale);
    const double drop = clearDrop(box, taken, layer.room);
    box.offset(0, drop);
    taken.push_back(box);
    at.matrix = c.matrix;
    at.color = c.color;
    drawCaption(*c.look, c.text, at, haloColor(c.look->fill), drop);
    box.inflate(-kRim * place.scale, -kRim * place.scale);
    noteShown(c.text, place, box, at);
  }
}

void nextLookFrame() { imageCache().nextFrame(); }

void drawLook(const PlaceholderLook& look, const DisplayObject& object, const RenderState& st) {
  std::string caption;
  if (st.captions) {
    // Put off whether or not the look shows: the caption can reach past it.
    caption = captionFor(look, object, st);
    if (!caption.empty()) st.captions->captions.push_back({&look, std::move(caption), st.matrix, st.color});
    caption.clear();
  }
  if (!st.visible(look.bounds)) return;
  if (!st.captions) caption = captionFor(look, object, st);
  const Matrix& m = st.matrix;
  if (!caption.empty() && st.options().shownCaptions) {
    const CaptionPlace place = placeCaption(look, caption, m);
    noteShown(caption, place, placedBox(place), st);
  }
  // An unturned rectangle fills faster than its image would copy; only its caption is kept.
  const bool unturnedRect = look.shape != "ellipse" && m.b == 0 && m.c == 0;
  if (!unturnedRect) {
    const auto* image = imageCache().find(lookKey(look, caption, st), false, [&] { return buildLook(look, caption, st); });
    if (image) return ImageCache::paint(st.cr, *image, Point(m.tx, m.ty));
    // Seen first (or not kept): drawn through an image all the same, since a
    // part drawn again later must match what the kept image paints.
    const ImageCache::Image scratch = buildLook(look, caption, st);
    if (scratch.surface) return ImageCache::paint(st.cr, scratch, Point(m.tx, m.ty));
  }
  drawShape(look, st);
  drawCaption(look, caption, st);
}

}  // namespace rt::render_detail
