/*
 * Draws bitmaps from a symbol's JSON description. The entry point makes a transparent surface of
 * the symbol's size, picks a painter by the type string and returns the finished surface. Digit
 * strips go through Pango outlines, while the hidden-object layers all derive from one object
 * index, so an object's key colour, look and place agree between separately drawn bitmaps.
 */
#include "assets/ProceduralBitmaps.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "assets/Look.hpp"

namespace assets {

namespace {

using json = nlohmann::json;

void setColour(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// A missing key and an unreadable colour both end in the fallback.
uint32_t colourOr(const json& gen, const char* key, uint32_t fallback) {
  return gen.contains(key) ? parseColour(gen[key]).value_or(fallback) : fallback;
}

// One glyph scaled to sit inside the cell [x, x + w) x [0, h) with a small margin.
void drawGlyph(cairo_t* cr, PangoLayout* layout, const std::string& glyph, double x, double w, double h, uint32_t fill,
               uint32_t outline) {
  pango_layout_set_text(layout, glyph.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  const double inkX = ink.x / double(PANGO_SCALE), inkY = ink.y / double(PANGO_SCALE);
  const double inkW = ink.width / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
  // A glyph without ink, such as a space, would divide by zero below.
  if (inkW <= 0 || inkH <= 0) return;
  const double line = std::max(1.0, h / 16);
  // For a cell 20 wide and 32 high, line is 2, leaving room of 14 by 26; the ink is then scaled to
  // 23.4 high, and squeezed if that would make it wider than 14.
  const double roomW = std::max(1.0, w - 2 * line - 2), roomH = std::max(1.0, h - 2 * line - 2);
  const double sy = roomH * 0.9 / inkH;
  const double sx = std::min(sy, roomW / inkW);  // narrow cells squeeze the glyph sideways
  cairo_save(cr);
  // Cairo applies the last transform first: the ink's corner moves to the origin, the ink is
  // scaled, then it is centred in the cell.
  cairo_translate(cr, x + (w - inkW * sx) / 2, (h - inkH * sy) / 2);
  cairo_scale(cr, sx, sy);
  cairo_translate(cr, -inkX, -inkY);
  pango_cairo_layout_path(cr, layout);
  // The path outlives the restore but the scale does not, so the pen keeps an even width around a
  // squeezed glyph.
  cairo_restore(cr);
  setColour(cr, outline);
  cairo_set_line_width(cr, 2 * line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Half of the stroke falls inside the glyph; the fill that follows covers it, leaving an outline
  // one line wide.
  cairo_stroke_preserve(cr);
  setColour(cr, fill);
  cairo_fill(cr);
}

void drawDigits(cairo_t* cr, const SymbolDef& def) {
  const json& gen = def.gen;
  // Entries 0 to 9 are the digits' cell widths and entry 10 is the sign's, so eleven are needed.
  const auto widths = gen["widths"].get<std::vector<int>>();
  const uint32_t fill = colourOr(gen, "color", 0xFFFFFF), outline = colourOr(gen, "outline", 0x000000);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
  pango_font_description_set_absolute_size(font, 100 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  const double h = def.bmpH;
  double x = 0;
  for (int digit = 0; digit < 10; ++digit) {
    const double w = widths[static_cast<std::size_t>(digit)];
    if (w > 0) drawGlyph(cr, layout, std::to_string(digit), x, w, h, fill, outline);
    x += w;
  }
  // The sign is placed from the right edge: with bmpW 230 and a width of 24 it starts at 206,
  // wherever the digits ended.
  if (widths[10] > 0)
    drawGlyph(cr, layout, gen.value("sign", std::string("%")), def.bmpW - widths[10], widths[10], h, fill, outline);
  g_object_unref(layout);
}


// The hidden objects of the search picture: 74 small shapes in rows over the
// picture area. One layout feeds four layers: the picture, its colour map (each
// object in its own opaque key colour on transparent), the sheet of key tiles and
// the sheet of object pictures, 37 tiles a row.
constexpr int kHiddenObjects = 74;
constexpr int kSheetColumns = 37;

// No channel carries into the next: n = 0 gives 0x210203 and n = 73 gives 0x6A94DE, so every
// object's key differs.
uint32_t hiddenKey(int n) { return 0x200000u + static_cast<uint32_t>(n + 1) * 0x010203u; }

uint32_t hiddenLook(int n) {
  static const uint32_t palette[] = {0xd8443a, 0x3a8ad8, 0xe8c43a, 0x4ab05a, 0x9a5ad0, 0xe07a2a, 0x2ab0b0, 0xd05a9a};
  return palette[static_cast<std::size_t>(n % 8)];
}

// Eight colours, five shapes, solid or ringed: every object looks unlike the others.
void hiddenShape(cairo_t* cr, int n, double cx, double cy, double size, bool solid) {
  const double r = size / 2;
  // Objects n and n + 40 share colour and shape: 5 is a solid rectangle and 45 the same one
  // ringed.
  switch ((n / 8) % 5) {
    case 0:
      cairo_rectangle(cr, cx - r, cy - r * 0.8, size, size * 0.8);
      break;
    case 1:
      cairo_arc(cr, cx, cy, r, 0, 6.283185307179586);
      break;
    case 2:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r, cy + r * 0.8);
      cairo_line_to(cr, cx - r, cy + r * 0.8);
      cairo_close_path(cr);
      break;
    case 3:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r, cy);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r, cy);
      cairo_close_path(cr);
      break;
    default: {
      // A plus sign, as one outline.
      const double a = r * 0.36;
      const double pts[12][2] = {{-a, -r}, {a, -r}, {a, -a}, {r, -a}, {r, a},   {a, a},
                                 {a, r},   {-a, r}, {-a, a}, {-r, a}, {-r, -a}, {-a, -a}};
      cairo_move_to(cr, cx + pts[0][0], cy + pts[0][1]);
      for (const auto& p : pts) cairo_line_to(cr, cx + p[0], cy + p[1]);
      cairo_close_path(cr);
    }
  }
  // Map objects are filled even when ringed in the picture, so the hole carries the key colour
  // too.
  if (solid || n < 40) {
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, size / 6);
    cairo_stroke(cr);
  }
}

void drawHiddenObjects(cairo_t* cr, const std::string& layer) {
  // Blended edge pixels would hold colours that match no key.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (int n = 0; n < kHiddenObjects; ++n) {
    if (layer == "picture" || layer == "map") {
      // Staggered rows under the thumbnail strip, so neighbours never touch.
      const double cx = 40 + (n % 10) * 62 + ((n / 10) % 2) * 20, cy = 132 + (n / 10) * 40;
      setColour(cr, layer == "map" ? hiddenKey(n) : hiddenLook(n));
      hiddenShape(cr, n, cx, cy, 30, layer == "map");
    } else {
      const double tile = layer == "keys" ? 45 : 72;
      // Object 40 lands in column 3 of row 1, at (135, 45) among the keys and (216, 72) among the
      // pictures.
      const double x = (n % kSheetColumns) * tile, y = (n / kSheetColumns) * tile;
      if (layer == "keys") {
        setColour(cr, hiddenKey(n));
        cairo_rectangle(cr, x, y, tile, tile);
        cairo_fill(cr);
      } else {
        setColour(cr, 0xfff6d8);
        cairo_rectangle(cr, x, y, tile, tile);
        cairo_fill(cr);
        setColour(cr, hiddenLook(n));
        hiddenShape(cr, n, x + tile / 2, y + tile / 2, 48, false);
      }
    }
  }
}

}  // namespace

CairoSurface drawGeneratedBitmap(const SymbolDef& def) {
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, def.bmpW, def.bmpH));
  cairo_t* cr = cairo_create(surface.get());
  const json& gen = def.gen;
  // An unrecognised type leaves the surface transparent.
  const std::string type = gen.value("type", std::string());
  if (type == "digits") {
    drawDigits(cr, def);
  } else if (type == "solid") {
    setColour(cr, colourOr(gen, "color", 0));
    cairo_paint(cr);
  } else if (type == "hiddenobjects") {
    if (gen.contains("background")) {
      setColour(cr, colourOr(gen, "background", 0));
      cairo_paint(cr);
    }
    drawHiddenObjects(cr, gen.value("layer", std::string()));
  } else if (type == "checker") {
    // Must be above zero, since the loops step and divide by it; cells past the edge are clipped.
    const int cell = gen["cell"].get<int>();
    const uint32_t c0 = parseColour(gen["colors"][0]).value_or(0), c1 = parseColour(gen["colors"][1]).value_or(0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int y = 0; y < def.bmpH; y += cell)
      for (int x = 0; x < def.bmpW; x += cell) {
        setColour(cr, ((x / cell + y / cell) % 2) ? c1 : c0);
        cairo_rectangle(cr, x, y, cell, cell);
        cairo_fill(cr);
      }
  } else if (type == "palette") {
    // Square cells of the listed colours, row by row: a picker reads its pixels.
    const int cell = gen["cell"].get<int>();
    const auto& colours = gen["colors"];
    // A width of 100 and cells of 16 give 6 columns, so index 7 goes to (16, 16).
    const int columns = def.bmpW / cell;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const int at = static_cast<int>(i);
      // An unreadable colour turns black but keeps its cell, so later ones do not shift.
      setColour(cr, parseColour(colours[i]).value_or(0));
      cairo_rectangle(cr, (at % columns) * cell, (at / columns) * cell, cell, cell);
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace assets
