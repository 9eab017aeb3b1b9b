#pragma once
// Pixels on a cairo image surface: ARGB32 (premultiplied) when transparent, RGB24
// otherwise. The pixel accessors speak straight (unpremultiplied) ARGB.
#include <cstdint>
#include <memory>

#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class DisplayObject;

class BitmapData {
 public:
  // ArgumentError for a size outside 1..8191 or above 16,777,215 pixels.
  BitmapData(int width, int height, bool transparent = true, uint32_t fillARGB = 0xFFFFFFFF);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const;
  int height() const;
  Rectangle rect() const;
  bool transparent() const { return transparent_; }

  // Outside the bitmap: 0.
  uint32_t getPixel(int x, int y) const;    // RGB
  uint32_t getPixel32(int x, int y) const;  // ARGB
  // Outside the bitmap: ignored. An opaque bitmap keeps alpha 255.
  void setPixel(int x, int y, uint32_t rgb);
  void setPixel32(int x, int y, uint32_t argb);
  void fillRect(const Rectangle& r, uint32_t argb);
  // Copies a rectangle of source pixels as they are (no blending) to destPoint.
  void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint);
  std::shared_ptr<BitmapData> clone() const;
  // Frees the pixels; any later use raises ArgumentError.
  void dispose();
  bool disposed() const { return surface_ == nullptr; }

  // Renders a display object onto the bitmap in the object's own coordinates
  // (its own transform is not applied), under the given matrix, colour transform and clip.
  void draw(const DisplayObject& source, const Matrix* matrix = nullptr, const ColorTransform* colorTransform = nullptr,
            const Rectangle* clipRect = nullptr, bool smoothing = false);

  // The surface for renderers; ArgumentError when disposed.
  cairo_surface_t* surface() const;

 private:
  void check() const;
  cairo_surface_t* surface_ = nullptr;
  bool transparent_;
  int width_, height_;
};

}  // namespace rt
