/*
 * Keeps a bitmap's pixels in a Cairo image surface and translates between its storage and the
 * straight ARGB that callers use. A transparent bitmap stores colours premultiplied by alpha; an
 * opaque one stores RGB and reports alpha as 255. Code that touches the surface memory flushes
 * Cairo first and marks the changed area dirty afterwards, and pixel writes also note a display
 * change. Once dispose() has dropped the surface, check() makes later access throw.
 */
#include "rt/display/BitmapData.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/display/DisplayChanges.hpp"

namespace rt {

namespace {

[[noreturn]] void invalidBitmap() { throw ArgumentError(2015, "Invalid BitmapData."); }

// Scales each channel by alpha and rounds to nearest: 200 at alpha 128 is stored as (25600 + 127)
// / 255 = 100. Reading that back through unpremultiply gives 199, so partly transparent colours
// may not survive a round trip exactly.
uint32_t premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

uint32_t unpremultiply(uint32_t px) {
  uint32_t a = px >> 24;
  if (a == 255) return px;
  if (a == 0) return 0;
  // The cap matters when a stored channel exceeds its alpha, as the quotient would then pass 255
  // and spill into the neighbouring channel.
  auto ch = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (ch((px >> 16) & 0xFF) << 16) | (ch((px >> 8) & 0xFF) << 8) | ch(px & 0xFF);
}

// The integer pixel rectangle a Rectangle covers, clipped to the bitmap.
bool pixelRect(const Rectangle& r, int w, int h, int& x0, int& y0, int& x1, int& y1) {
  // Both edges are rounded down, not the width: x 1.6 with width 2 runs from 1 to 3 and covers
  // columns 1 and 2. The right and bottom edges are exclusive, and the result is false when
  // nothing is left after clipping.
  x0 = std::max(0, static_cast<int>(std::floor(r.x)));
  y0 = std::max(0, static_cast<int>(std::floor(r.y)));
  x1 = std::min(w, static_cast<int>(std::floor(r.x + r.width)));
  y1 = std::min(h, static_cast<int>(std::floor(r.y + r.height)));
  return x1 > x0 && y1 > y0;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillARGB)
    : transparent_(transparent), width_(width), height_(height) {
  // Each side is limited to 8191 and the area to 16777215 pixels, so 4096 by 4096 is refused for
  // being one pixel over.
  if (width < 1 || height < 1 || width > 8191 || height > 8191 ||
      static_cast<long long>(width) * height > 16777215)
    invalidBitmap();
  surface_ = cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    // A constructor that throws runs no destructor, so the failed surface has to be released here.
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    invalidBitmap();
  }
  fillRect(rect(), fillARGB);
}

BitmapData::~BitmapData() {
  if (surface_) cairo_surface_destroy(surface_);
}

void BitmapData::check() const {
  if (!surface_) invalidBitmap();
}

// The pointer is lent, with no reference added: it must not be destroyed by the caller, and
// dispose() may end its life.
cairo_surface_t* BitmapData::surface() const {
  check();
  return surface_;
}

int BitmapData::width() const {
  check();
  return width_;
}
int BitmapData::height() const {
  check();
  return height_;
}
Rectangle BitmapData::rect() const {
  check();
  return {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  check();
  // Outside the bitmap the answer is 0, even for an opaque one, whose own pixels have alpha 255.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Flushing completes pending Cairo drawing, so the memory read next holds the current pixels.
  // Rows are then found by stride, since Cairo may pad them beyond four bytes per pixel.
  cairo_surface_flush(surface_);
  const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  uint32_t px;
  std::memcpy(&px, row + x * 4, 4);
  if (!transparent_) return 0xFF000000u | (px & 0xFFFFFF);
  return unpremultiply(px);
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  check();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cairo_surface_flush(surface_);
  unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  uint32_t px = transparent_ ? premultiply(argb) : (0xFF000000u | (argb & 0xFFFFFF));
  std::memcpy(row + x * 4, &px, 4);
  cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
  noteDisplayChange();
}

// Keeps the alpha already there and replaces the colour. A fully transparent pixel stays 0, since
// premultiplying by alpha 0 discards the new colour.
void BitmapData::setPixel(int x, int y, uint32_t rgb) {
  uint32_t a = transparent_ ? (getPixel32(x, y) & 0xFF000000u) : 0xFF000000u;
  setPixel32(x, y, a | (rgb & 0xFFFFFF));
}

// Overwrites the pixels without blending, alpha included. A rectangle that misses the bitmap
// returns early, with nothing marked or noted.
void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
  check();
  int x0, y0, x1, y1;
  if (!pixelRect(r, width_, height_, x0, y0, x1, y1)) return;
  uint32_t px = transparent_ ? premultiply(argb) : (0xFF000000u | (argb & 0xFFFFFF));
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    std::fill(row + x0, row + x1, px);
  }
  cairo_surface_mark_dirty_rectangle(surface_, x0, y0, x1 - x0, y1 - y0);
  noteDisplayChange();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint) {
  check();
  source.check();
  int sx0, sy0, sx1, sy1;
  if (!pixelRect(sourceRect, source.width_, source.height_, sx0, sy0, sx1, sy1)) return;
  // When clipping cuts the source's left edge, the target moves by the same amount: a source x of
  // -3 with target x 10 starts reading at 0 and writing at 13. The next line does the same for
  // rows.
  int dx = static_cast<int>(std::floor(destPoint.x)) + (sx0 - static_cast<int>(std::floor(sourceRect.x)));
  int dy = static_cast<int>(std::floor(destPoint.y)) + (sy0 - static_cast<int>(std::floor(sourceRect.y)));
  // Copy row by row through straight ARGB so opaque and transparent bitmaps mix correctly.
  std::vector<uint32_t> rowBuf(static_cast<std::size_t>(sx1 - sx0));
  for (int y = sy0; y < sy1; ++y) {
    int ty = dy + (y - sy0);
    if (ty < 0 || ty >= height_) continue;
    for (int x = sx0; x < sx1; ++x) rowBuf[static_cast<std::size_t>(x - sx0)] = source.getPixel32(x, y);
    for (int x = sx0; x < sx1; ++x) {
      int tx = dx + (x - sx0);
      if (tx >= 0 && tx < width_) setPixel32(tx, ty, rowBuf[static_cast<std::size_t>(x - sx0)]);
    }
  }
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  check();
  auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
  cairo_surface_flush(surface_);
  cairo_surface_flush(copy->surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  // The copy has the same size and format, hence the same stride, so the block can be copied
  // whole. Copying stored bytes also avoids the rounding of a trip through straight ARGB.
  std::memcpy(cairo_image_surface_get_data(copy->surface_), cairo_image_surface_get_data(surface_),
              static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_));
  cairo_surface_mark_dirty(copy->surface_);
  return copy;
}

// May be called repeatedly, and the destructor may follow: both test the pointer, so the surface
// is released once. The stored size stays, but width() and height() throw from here on.
void BitmapData::dispose() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  noteDisplayChange();
}

}  // namespace rt
