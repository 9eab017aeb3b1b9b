#include "rt/render/Renderer.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/filters/GlowFilter.hpp"
#include "rt/render/Handles.hpp"
#include "PlaceholderLooks.hpp"
#include "rt/render/PixelRoutines.hpp"
#include "rt/text/Fonts.hpp"
#include "rt/text/TextFormat.hpp"

namespace rt {

struct RenderState::Frame {
  RenderOptions options;
  Rectangle clip;          // the part of the surface that can change, in device pixels
  Matrix globalToSurface;  // masks live elsewhere in the tree and are placed from global space
  cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT;
};

const RenderOptions& RenderState::options() const { return frame->options; }

void RenderState::applyMatrix() const {
  cairo_matrix_t m;
  cairo_matrix_init(&m, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
  cairo_set_matrix(cr, &m);
}

uint32_t RenderState::transformed(uint32_t argb) const { return transformColor(argb, color); }

void RenderState::setSourceColor(uint32_t argb, cairo_t* target) const {
  const uint32_t c = transformed(argb);
  cairo_set_source_rgba(target ? target : cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        (c >> 24) / 255.0);
}

bool RenderState::visible(const Rectangle& local) const {
  Rectangle device = matrix.transformRect(local);
  device.inflate(1, 1);  // hairlines and zero-width extents still cover a pixel
  return device.intersects(frame->clip);
}

namespace {

using Frame = RenderState::Frame;

// A singular or broken matrix would put the cairo context into an error state for good.
bool drawable(const Matrix& m) { return m.isInvertible(); }

bool nothingShows(const ColorTransform& ct) { return ct.alphaMultiplier * 255 + ct.alphaOffset <= 0; }

bool onlyAlpha(const ColorTransform& ct) {
  return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
         ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

// ---- vector graphics ---------------------------------------------------------

// The paths Graphics built, the same ones its bounds and hit tests ask cairo about:
// each fill even-odd, then the lines drawn while it was open, in their own styles.
void drawGraphics(const Graphics& g, const RenderState& st) {
  if (g.empty()) return;
  const auto bounds = g.bounds(true);
  if (!bounds || !st.visible(*bounds)) return;
  st.applyMatrix();
  cairo_t* cr = st.cr;
  for (const GraphicsBatch& batch : g.batches()) {
    if (!batch.fillOps.empty()) {
      cairo_new_path(cr);
      Graphics::appendPath(cr, batch.fillOps, true);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      st.setSourceColor(batch.fillArgb);
      cairo_fill(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    for (const GraphicsBatch::Stroke& stroke : batch.strokes) {
      cairo_new_path(cr);
      Graphics::appendPath(cr, stroke.ops, false);
      double width = stroke.thickness;
      if (!(width > 0)) {  // a hairline: one device pixel whatever the scale
        double dx = 1, dy = 0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        width = std::hypot(dx, dy);
      }
      cairo_set_line_width(cr, width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      st.setSourceColor(stroke.argb);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
}

// ---- bitmaps -------------------------------------------------------------------

void drawBitmap(const Bitmap& bitmap, const RenderState& st) {
  const BitmapData* data = bitmap.bitmapData().get();
  if (!data || data->disposed()) return;
  if (!st.visible(data->rect())) return;
  cairo_t* cr = st.cr;
  st.applyMatrix();
  SurfacePtr tinted;
  cairo_surface_t* source = data->surface();
  const ColorTransform& ct = st.color;
  const bool identity = ct.isIdentity(), alphaOnly = !identity && onlyAlpha(ct);
  if (!identity && !alphaOnly) {
    // Anything but a plain alpha change goes through a transformed copy of the pixels.
    tinted.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, data->width(), data->height()));
    CairoPtr copy(cairo_create(tinted.get()));
    cairo_set_source_surface(copy.get(), source, 0, 0);
    cairo_set_operator(copy.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy.get());
    cairo_surface_flush(tinted.get());
    applyColorTransform(cairo_image_surface_get_data(tinted.get()), data->width(), data->height(),
                        cairo_image_surface_get_stride(tinted.get()), ct);
    cairo_surface_mark_dirty(tinted.get());
    source = tinted.get();
  }
  cairo_set_source_surface(cr, source, 0, 0);
  const bool smooth = bitmap.smoothing || st.options().smoothing;
  cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, data->width(), data->height());
  if (alphaOnly) {
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, std::clamp(ct.alphaMultiplier, 0.0, 1.0));
    cairo_restore(cr);
  } else {
    cairo_fill(cr);
  }
}

// ---- the walk --------------------------------------------------------------------

void drawNode(const DisplayObject& object, const RenderState& parent);
void drawEffects(const DisplayObject& object, const RenderState& st, std::size_t glowIndex);

void drawBody(const DisplayObject& object, const RenderState& parent) {
  RenderState st = parent;
  const auto* sprite = dynamic_cast<const Sprite*>(&object);
  // Captions on top: those of everything inside, this sprite's own among them,
  // wait until all of it is drawn. Inside another such sprite they join its layer.
  std::optional<RenderState::CaptionLayer> layer;
  if (object.captionsOnTop() && !st.captions && st.options().captions) {
    st.captions = &layer.emplace();
    object.collectBounds(st.matrix, true, layer->room);
  }
  if (sprite) {
    if (const auto& look = sprite->placeholderLook()) render_detail::drawLook(*look, object, st);
    if (const Graphics* g = sprite->graphicsIfAny()) drawGraphics(*g, st);
  } else if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
    drawGraphics(shape->graphics(), st);
  } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    drawBitmap(*bitmap, st);
  } else if (const auto* button = dynamic_cast<const SimpleButton*>(&object)) {
    if (auto state = button->currentStateObject()) drawNode(*state, st);
  }
  RenderState own = st;
  object.renderContent(own);
  if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
    for (const auto& child : container->children())
      if (child) drawNode(*child, st);
  if (layer) render_detail::drawCaptionLayer(*layer, st);
}

// Draws one object's subtree into a group and pops it as a pattern.
template <class F>
PatternPtr group(cairo_t* cr, F&& draw, cairo_content_t content = CAIRO_CONTENT_COLOR_ALPHA) {
  cairo_push_group_with_content(cr, content);
  draw();
  return PatternPtr(cairo_pop_group(cr));
}

void paintPattern(cairo_t* cr, cairo_pattern_t* content, cairo_pattern_t* mask) {
  cairo_identity_matrix(cr);
  cairo_set_source(cr, content);
  if (mask) cairo_mask(cr, mask);
  else cairo_paint(cr);
}

// Clips to a device rectangle rounded out to whole pixels, which cairo clips cheaply.
bool clipToDevice(cairo_t* cr, const Rectangle& device, const Rectangle& surfaceClip) {
  Rectangle r = device.intersection(surfaceClip);
  if (r.isEmpty()) return false;
  const double x0 = std::floor(r.x), y0 = std::floor(r.y);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x0, y0, std::ceil(r.right()) - x0, std::ceil(r.bottom()) - y0);
  cairo_clip(cr);
  return true;
}

// What is masked or glows is drawn through a group or a surface of its own:
// captions stay inside it, under the mask or in the glowing body, so a caption
// layer open above does not reach in.
void drawMasked(const DisplayObject& object, const DisplayObject& mask, const RenderState& outer) {
  RenderState st = outer;
  st.captions = nullptr;
  cairo_t* cr = st.cr;
  RenderState ms = st;
  ms.matrix = mask.concatenatedMatrix().concatenated(st.frame->globalToSurface);
  // Only the mask's coverage counts: every drawn pixel of it becomes opaque.
  ms.color = ColorTransform(1, 1, 1, 0, 0, 0, 0, 255);
  Rectangle maskBounds;
  if (!drawable(ms.matrix) || !mask.collectBounds(ms.matrix, true, maskBounds)) return;
  maskBounds.inflate(1, 1);
  cairo_save(cr);
  if (clipToDevice(cr, maskBounds, st.frame->clip)) {
    PatternPtr content = group(cr, [&] { drawEffects(object, st, 0); });
    // A mask is only coverage: an alpha group, a quarter of the memory of a colour one.
    PatternPtr coverage = group(cr, [&] { drawBody(mask, ms); }, CAIRO_CONTENT_ALPHA);
    paintPattern(cr, content.get(), coverage.get());
  }
  cairo_restore(cr);
}

std::vector<const GlowFilter*> glowsOf(const DisplayObject& object) {
  std::vector<const GlowFilter*> out;
  for (const auto& f : object.filterList())
    if (const auto* g = dynamic_cast<const GlowFilter*>(f.get())) out.push_back(g);
  return out;
}

// The glow: the object's alpha blurred, strengthened and painted in the glow
// colour under the object itself.
void drawGlow(const DisplayObject& object, const GlowFilter& glow, const RenderState& st, std::size_t glowIndex) {
  Rectangle bounds;
  if (!object.collectBounds(st.matrix, true, bounds)) return;
  const int passes = std::clamp(glow.quality, 0, 15);
  const int rx = static_cast<int>(std::lround(std::clamp(glow.blurX, 0.0, 255.0) / 2));
  const int ry = static_cast<int>(std::lround(std::clamp(glow.blurY, 0.0, 255.0) / 2));
  bounds.inflate(rx * passes + 2, ry * passes + 2);
  // The blur reads the body beyond the clip: cropping there would change the
  // pixels inside it.
  Rectangle reach = st.frame->clip;
  reach.inflate(rx * passes + 2, ry * passes + 2);
  Rectangle area = bounds.intersection(reach);
  if (area.isEmpty()) return;
  const int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
  const int w = static_cast<int>(std::ceil(area.right())) - x0, h = static_cast<int>(std::ceil(area.bottom())) - y0;

  SurfacePtr body(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  CairoPtr bodyCr(cairo_create(body.get()));
  cairo_set_antialias(bodyCr.get(), st.frame->antialias);
  // The body's own surface: culling and masks work in its pixels.
  Frame bodyFrame = *st.frame;
  bodyFrame.clip = Rectangle(0, 0, w, h);
  bodyFrame.globalToSurface = st.frame->globalToSurface.concatenated(Matrix::translation(-x0, -y0));
  RenderState inner = st;
  inner.cr = bodyCr.get();
  inner.frame = &bodyFrame;
  inner.captions = nullptr;
  inner.matrix = st.matrix.concatenated(Matrix::translation(-x0, -y0));
  drawEffects(object, inner, glowIndex + 1);
  cairo_surface_flush(body.get());

  SurfacePtr alpha(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
  cairo_surface_flush(alpha.get());
  const uint8_t* src = cairo_image_surface_get_data(body.get());
  uint8_t* dst = cairo_image_surface_get_data(alpha.get());
  const int srcStride = cairo_image_surface_get_stride(body.get()), dstStride = cairo_image_surface_get_stride(alpha.get());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      std::memcpy(&p, src + static_cast<std::ptrdiff_t>(y) * srcStride + 4 * x, 4);
      dst[static_cast<std::ptrdiff_t>(y) * dstStride + x] = static_cast<uint8_t>(p >> 24);
    }
  boxBlurAlpha(dst, w, h, dstStride, rx, ry, passes);
  scaleAlpha(dst, w, h, dstStride, glow.strength);
  cairo_surface_mark_dirty(alpha.get());

  cairo_t* cr = st.cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  const double a = std::clamp(std::isnan(glow.alpha) ? 0.0 : glow.alpha, 0.0, 1.0);
  st.setSourceColor(static_cast<uint32_t>(std::lround(a * 255)) << 24 | (glow.color & 0xFFFFFF));
  cairo_mask_surface(cr, alpha.get(), x0, y0);
  cairo_set_source_surface(cr, body.get(), x0, y0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Masks first, then each glow filter in turn, then the object itself.
void drawEffects(const DisplayObject& object, const RenderState& st, std::size_t glowIndex) {
  const auto glows = glowsOf(object);
  if (glowIndex < glows.size()) return drawGlow(object, *glows[glowIndex], st, glowIndex);
  drawBody(object, st);
}

void drawNode(const DisplayObject& object, const RenderState& parent) {
  if (!object.visible() || object.maskedObject()) return;  // a mask shows only through what it masks
  RenderState st = parent;
  st.matrix = object.matrix().concatenated(parent.matrix);
  st.color = parent.color;
  st.color.concat(object.colorTransform());
  if (!drawable(st.matrix) || nothingShows(st.color)) return;
  const Ref<DisplayObject> mask = object.mask();
  if (mask) drawMasked(object, *mask, st);
  else drawEffects(object, st, 0);
}

}  // namespace

std::string placeholderCaption(const PlaceholderLook& look, const DisplayObject& object) {
  std::string text = look.caption;
  const auto* clip = dynamic_cast<const MovieClip*>(&object);
  if (look.showFrame && clip && clip->totalFrames() > 1) {
    text += "\nf" + std::to_string(clip->currentFrame()) + "/" + std::to_string(clip->totalFrames());
    if (auto label = clip->currentLabel()) text += " " + *label;
  }
  return text;
}

void Renderer::render(const DisplayObject& root, cairo_t* cr, const Matrix& base, const RenderOptions& options,
                      const ColorTransform& color) {
  if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || !drawable(base)) return;
  render_detail::nextLookFrame();
  Frame frame;
  frame.options = options;
  frame.antialias = options.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE;
  frame.globalToSurface = root.concatenatedMatrix().inverted().concatenated(base);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  frame.clip = Rectangle(x1, y1, x2 - x1, y2 - y1);
  cairo_set_antialias(cr, frame.antialias);

  RenderState st;
  st.cr = cr;
  st.matrix = base;
  st.color = color;
  st.frame = &frame;
  if (!nothingShows(color)) drawEffects(root, st, 0);
  cairo_restore(cr);
}

namespace {

// From the stage's space to a surface of w x h.
Matrix stageToSurface(const Stage& stage, int w, int h) {
  const double sx = stage.stageWidth() > 0 ? static_cast<double>(w) / stage.stageWidth() : 1;
  const double sy = stage.stageHeight() > 0 ? static_cast<double>(h) / stage.stageHeight() : 1;
  return Matrix(sx, 0, 0, sy, 0, 0);
}

// A device-space box that grows by rectangles; `any` once it holds one.
struct Area {
  Rectangle r;
  bool any = false;
  void add(const Rectangle& x) {
    if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.width) || !std::isfinite(x.height)) return;
    if (!any) {
      r = x;
      any = true;
      return;
    }
    const double l = std::min(r.x, x.x), t = std::min(r.y, x.y);
    r = Rectangle(l, t, std::max(r.right(), x.right()) - l, std::max(r.bottom(), x.bottom()) - t);
  }
  void add(const Area& a) {
    if (a.any) add(a.r);
  }
};

// Where a placeholder's caption can reach beyond its look: it runs right and
// down from the look's top-left corner wherever a flip puts that corner, and
// stands upright in the middle of a turned look or an ellipse.
Rectangle captionReach(const PlaceholderLook& look, const Matrix& m) {
  const Rectangle& r = look.bounds;
  const double scale = std::sqrt(std::abs(m.determinant()));
  if (look.shape != "ellipse" && m.b == 0 && m.c == 0) {
    const Point at = m.transformPoint(Point(r.x + 2, r.y + 1));
    return Rectangle(at.x - 2 * scale, at.y - 2 * scale, (r.width + 4) * scale, 28 * scale);  // two lines at most
  }
  const Point centre = m.transformPoint(Point(r.x + r.width / 2, r.y + r.height / 2));
  const double halfW = r.width * scale / 2 + 4 * scale, halfH = std::max(r.height / 2, 14.0) * scale + 4 * scale;
  return Rectangle(centre.x - halfW, centre.y - halfH, 2 * halfW, 2 * halfH);
}

Area measureNode(const DisplayObject& object, const Matrix& parent, bool record);

// Everything drawNode can paint for a visible object under `m`, in device
// pixels: its own content, its children, the shown button state, and each glow's spread.
Area measureBody(const DisplayObject& object, const Matrix& m, bool record) {
  Area a;
  if (auto own = object.ownContentBounds(true)) a.add(m.transformRect(*own));
  if (const auto* sprite = dynamic_cast<const Sprite*>(&object))
    if (const auto& look = sprite->placeholderLook(); look && !look->caption.empty()) a.add(captionReach(*look, m));
  if (const auto* button = dynamic_cast<const SimpleButton*>(&object)) {
    // A look that is a child elsewhere too keeps the record of where it is a child.
    if (auto state = button->currentStateObject()) a.add(measureNode(*state, m, record && !state->parent()));
  } else if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
    for (const auto& child : container->children())
      if (child) a.add(measureNode(*child, m, record));
  }
  if (!a.any) return a;
  a.r.inflate(2, 2);  // antialiased edges, hairlines, snapped images
  for (const GlowFilter* glow : glowsOf(object)) {
    const int passes = std::clamp(glow->quality, 0, 15);
    a.r.inflate(static_cast<double>(std::lround(std::clamp(glow->blurX, 0.0, 255.0) / 2) * passes + 2),
                static_cast<double>(std::lround(std::clamp(glow->blurY, 0.0, 255.0) / 2) * passes + 2));
  }
  return a;
}

// The painted area of one object's subtree; with `record`, kept on each object.
Area measureNode(const DisplayObject& object, const Matrix& parent, bool record) {
  Area a;
  if (object.visible() && !object.maskedObject()) {
    const Matrix m = object.matrix().concatenated(parent);
    if (drawable(m)) a = measureBody(object, m, record);
  }
  if (record) {
    object.paintRecord.bounds = a.r;
    object.paintRecord.painted = a.any;
  }
  return a;
}

// Whether an object is drawn on the stage now: there, and nothing above it hidden.
bool shownOn(const DisplayObject& object, const Stage& stage) {
  const DisplayObject* at = &object;
  for (int steps = 0; steps < 4096; ++steps) {
    if (at == &stage) return true;
    if (at != &object && !at->visible()) return false;
    at = drawnParent(*at);
    if (!at) return false;
  }
  return false;
}

// The matrix from an object's parent (or the button showing it) to the surface.
Matrix parentToSurface(const DisplayObject& object, const Matrix& globalToSurface) {
  const DisplayObject* up = drawnParent(object);
  return up ? up->concatenatedMatrix().concatenated(globalToSurface) : globalToSurface;
}

}  // namespace

void renderStageTo(const Stage& stage, cairo_surface_t* target, RenderOptions options) {
  if (!target) return;
  CairoPtr cr(cairo_create(target));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  if (stage.quality() == "low") options.antialias = false;
  Renderer::render(stage, cr.get(), stageToSurface(stage, w, h), options);
}

DamageArea takeStageDamage(const Stage& stage, int surfaceWidth, int surfaceHeight, bool whole) {
  const std::uint32_t round = stage.changes().round();
  bool overflow = false;
  const auto noted = stage.changes().take(overflow);
  DamageArea all{0, 0, surfaceWidth, surfaceHeight, true};
  if (whole || overflow) return all;
  const Matrix globalToSurface =
      stage.concatenatedMatrix().inverted().concatenated(stageToSurface(stage, surfaceWidth, surfaceHeight));
  Area area;
  for (const auto& n : noted) {
    if (n.wasPainted) area.add(n.painted);
    const auto object = n.object.lock();
    if (!object || !shownOn(*object, stage)) continue;
    // An ancestor noted too holds all of it, before and after.
    bool covered = false;
    for (const DisplayObject* up = drawnParent(*object); up && !covered; up = drawnParent(*up))
      covered = up->paintRecord.notedRound == round;
    if (!covered) area.add(measureNode(*object, parentToSurface(*object, globalToSurface), false));
  }
  if (!area.any) return DamageArea{};
  const Rectangle r = area.r.intersection(Rectangle(0, 0, surfaceWidth, surfaceHeight));
  if (r.isEmpty()) return DamageArea{};
  DamageArea d;
  d.x = static_cast<int>(std::floor(r.x));
  d.y = static_cast<int>(std::floor(r.y));
  d.width = static_cast<int>(std::ceil(r.right())) - d.x;
  d.height = static_cast<int>(std::ceil(r.bottom())) - d.y;
  // Past this share one clear and one upload of everything cost about the same.
  constexpr double kMostOfIt = 0.6;
  if (static_cast<double>(d.width) * d.height > kMostOfIt * surfaceWidth * surfaceHeight) return all;
  return d;
}

void renderStageArea(const Stage& stage, cairo_surface_t* target, const DamageArea& area, RenderOptions options) {
  if (!target || area.empty()) return;
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  CairoPtr cr(cairo_create(target));
  if (!area.whole) {
    cairo_rectangle(cr.get(), area.x, area.y, area.width, area.height);
    cairo_clip(cr.get());
  }
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  if (stage.quality() == "low") options.antialias = false;
  const Matrix base = stageToSurface(stage, w, h);
  Renderer::render(stage, cr.get(), base, options);
  // Every object's painted area, for the next damage: the drawing itself culls
  // what lies outside the area, and so cannot tell.
  stage.paintRecord.bounds = Rectangle(0, 0, w, h);
  stage.paintRecord.painted = true;
  measureBody(stage, base, true);
}

std::shared_ptr<BitmapData> renderStage(const Stage& stage) {
  auto bitmap = std::make_shared<BitmapData>(std::max(1, stage.stageWidth()), std::max(1, stage.stageHeight()), false,
                                             0xFF000000);
  renderStageTo(stage, bitmap->surface());
  cairo_surface_mark_dirty(bitmap->surface());
  return bitmap;
}

}  // namespace rt
