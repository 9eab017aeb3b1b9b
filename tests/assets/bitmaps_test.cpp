/*
 * Checks the bitmaps that assets::drawGeneratedBitmap paints, by reading the pixels of the cairo
 * surface it returns. One test loads the real symbols from the source asset directory and looks at
 * the ink in each glyph's cell; the other parses two small symbols from JSON text and compares
 * single pixels with exact colours.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "assets/DataLoader.hpp"
#include "assets/ProceduralBitmaps.hpp"

namespace {

uint32_t pixel(cairo_surface_t* s, int x, int y) {
  // Rows lie stride bytes apart, which can be more than the width needs, so the row is found in
  // bytes before it is read as 32-bit pixels.
  auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

// Whether any pixel of column x has ink.
bool columnInked(cairo_surface_t* s, int x) {
  // Alpha is the top byte of the pixel, so ink of any colour counts, black included.
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    if ((pixel(s, x, y) >> 24) > 0) return true;
  return false;
}

TEST(GeneratedBitmaps, DigitGlyphsStayInsideTheirCells) {
  const auto data = assets::loadDataDirectory(CRISPORA_SOURCE_ASSET_DIR);
  for (const char* name : {"ranktext_large", "ranktext_small", "qualitytext", "scoretext"}) {
    const auto& def = data.symbols.at(name);
    auto surface = assets::drawGeneratedBitmap(def);
    ASSERT_EQ(cairo_image_surface_get_width(surface.get()), def.bmpW);
    ASSERT_EQ(cairo_image_surface_get_height(surface.get()), def.bmpH);
    auto widths = def.gen["widths"].get<std::vector<int>>();
    // Cells: the ten digits from the left, then the sign cell at the right end.
    std::vector<std::pair<int, int>> cells;
    int x = 0;
    for (int d = 0; d < 10; ++d) cells.emplace_back(x, widths[d]), x += widths[d];
    // The list needs eleven widths; a last width of 0 means there is no sign cell to check.
    if (widths[10] > 0) cells.emplace_back(def.bmpW - widths[10], widths[10]);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      auto [left, w] = cells[i];
      int inked = 0;
      for (int c = left; c < left + w; ++c) inked += columnInked(surface.get(), c);
      // More than a quarter of the columns must have ink: a cell 20 wide needs at least 6.
      EXPECT_GT(inked, w / 4) << name << " glyph " << i;
      EXPECT_FALSE(columnInked(surface.get(), left)) << name << " glyph " << i << " touches its left edge";
      EXPECT_FALSE(columnInked(surface.get(), left + w - 1)) << name << " glyph " << i << " touches its right edge";
    }
  }
}

TEST(GeneratedBitmaps, SolidAndChecker) {
  std::vector<std::string> errors;
  auto solid = assets::parseSymbol(
      "s",
      nlohmann::json::parse(R"({ "kind": "bitmap", "w": 3, "h": 2, "gen": { "type": "solid", "color": "#204060" } })"),
      "t", errors);
  auto checker = assets::parseSymbol("c", nlohmann::json::parse(R"({ "kind": "bitmap", "w": 8, "h": 4,
      "gen": { "type": "checker", "colors": ["#ffffff", "#000000"], "cell": 2 } })"),
                                     "t", errors);
  ASSERT_TRUE(solid && checker && errors.empty());
  auto s = assets::drawGeneratedBitmap(*solid);
  EXPECT_EQ(pixel(s.get(), 2, 1), 0xFF204060u);
  auto c = assets::drawGeneratedBitmap(*checker);
  // With cells of 2 the colour follows x/2 + y/2, even for white and odd for black: (2, 0) gives
  // 1, black, and (7, 3) gives 3 + 1 = 4, white.
  struct Probe {
    int x, y;
    uint32_t argb;
  } probes[] = {{0, 0, 0xFFFFFFFF}, {1, 1, 0xFFFFFFFF}, {2, 0, 0xFF000000},
                {0, 2, 0xFF000000}, {2, 2, 0xFFFFFFFF}, {7, 3, 0xFFFFFFFF}};
  for (const auto& p : probes) EXPECT_EQ(pixel(c.get(), p.x, p.y), p.argb) << p.x << "," << p.y;
}

}  // namespace
