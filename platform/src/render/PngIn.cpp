/*
 * Turns PNG bytes held in memory into a BitmapData. The signature is checked first, then cairo
 * decodes the stream by pulling chunks through a callback that moves a cursor over the bytes, and
 * the result is copied into a picture of its own. A wrong signature, a decoding error or a side
 * outside 1 to maxSide gives a null pointer.
 */
#include "rt/render/PngIn.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "rt/display/BitmapData.hpp"

namespace rt {

namespace {

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  // `at` never passes the size, so this difference cannot wrap, while `at + length` might.
  if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes.data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

std::shared_ptr<BitmapData> decodePngPicture(std::string_view bytes, int maxSide) {
  if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
    return nullptr;
  Reader reader{bytes};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readChunk, &reader);
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return nullptr;
  }
  const int w = cairo_image_surface_get_width(png);
  const int h = cairo_image_surface_get_height(png);
  if (w < 1 || h < 1 || w > maxSide || h > maxSide) {
    cairo_surface_destroy(png);
    return nullptr;
  }
  auto picture = std::make_shared<BitmapData>(w, h, true, 0x00000000);
  cairo_t* cr = cairo_create(picture->surface());
  // SOURCE copies the pixels with their alpha instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(picture->surface());
  cairo_surface_destroy(png);
  return picture;
}

}  // namespace rt
