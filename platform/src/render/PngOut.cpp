/*
 * Encodes a cairo surface as PNG in memory and, on request, writes those bytes to a file. Encoding
 * finishes before the file is touched, so a failed encode throws IOError and leaves an existing
 * file as it was.
 */
#include "rt/render/PngOut.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <system_error>

#include "rt/core/Errors.hpp"
#include "rt/system/Files.hpp"

namespace rt {

namespace {
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::vector<uint8_t> encodePng(cairo_surface_t* surface) {
  std::vector<uint8_t> out;
  if (!surface) throw IOError("Cannot encode a PNG without a surface");
  // Drawing still pending on the surface must reach its pixels before they are read.
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &out);
  if (status != CAIRO_STATUS_SUCCESS)
    throw IOError(fmt::format("PNG encoding failed: {}", cairo_status_to_string(status)));
  return out;
}

void writePngFile(cairo_surface_t* surface, const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = encodePng(surface);
  writeFileAtomically(path, bytes, {}, FileAccess::Usual);
}

}  // namespace rt
