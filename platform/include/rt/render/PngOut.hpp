#pragma once
// PNG encoding of cairo image surfaces: snapshots, headless frames, tests.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace rt {

// Throws rt::IOError when cairo cannot encode the surface.
std::vector<uint8_t> encodePng(cairo_surface_t* surface);
// Writes beside the target and renames, so a failed write never leaves half a
// file under the name; the file gets the user's usual mode. Throws rt::IOError.
void writePngFile(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace rt
