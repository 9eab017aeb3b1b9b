#pragma once
// Bitmap symbols are drawn at load from their recipe ("gen"): digit sheets,
// solid colours and checkers. No picture files are shipped.
#include <cairo.h>

#include <memory>

#include "assets/SymbolDef.hpp"

namespace assets {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

// An ARGB32 image of def.bmpW x def.bmpH. The recipe was checked when the
// symbol was loaded.
//  - "digits": the glyphs 0..9 side by side from the left, each centred in and
//    kept inside its cell of widths[0..9]; widths[10] > 0 adds the sign glyph
//    ("sign", default "%") in the rightmost cell. DejaVu Sans Bold in "color"
//    with an "outline"; the rest is transparent.
//  - "solid": filled with "color".
//  - "hiddenobjects": the search game's 74 hidden objects, as the "layer"
//    "picture" (on an optional "background"), its colour "map" (each object in
//    its own opaque key colour), the sheet of 45-pixel "keys" or of 72-pixel
//    "thumbs", 37 tiles a row.
//  - "checker": squares of "cell" pixels in the two "colors", the first at the top left.
CairoSurface drawGeneratedBitmap(const SymbolDef& def);

}  // namespace assets
