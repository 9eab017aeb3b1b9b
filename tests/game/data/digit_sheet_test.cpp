/*
 * Checks how getTextSheet turns a number into a bitmap by copying glyph strips out of a sheet. A
 * sheet holds the digits 0 to 9 and then the sign side by side, and an eleven-entry width table
 * says where each begins. The fixture swaps in sheets of flat colours, so that one pixel
 * identifies the glyph; the real library bitmaps serve to check sizes and loading.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "dinerGame/data/GameData.hpp"
#include "marrowby/api/utils/Tracer.hpp"

using dinerGame::data::GameData;
using marrowby::api::utils::Tracer;

namespace {

// The sheet's glyph cells filled with one colour each, so a copied strip tells where it came from.
std::shared_ptr<rt::BitmapData> cellSheet(const std::array<int, 11>& widths, int height) {
  // The eleventh width is the sign's, so it is left out of the digit sum and added for the sheet's
  // width.
  const int digitsWidth = std::accumulate(widths.begin(), widths.begin() + 10, 0);
  auto sheet = std::make_shared<rt::BitmapData>(digitsWidth + widths[10], height, true, 0);
  int x = 0;
  for (int d = 0; d < 10; ++d) {
    // Digit d is painted d + 1, so a 0 is told apart from a colour value of zero.
    sheet->fillRect(rt::Rectangle(x, 0, widths[d], height), 0xFF000000u | static_cast<uint32_t>(d + 1));
    x += widths[d];
  }
  if (widths[10] > 0) sheet->fillRect(rt::Rectangle(x, 0, widths[10], height), 0xFF0000FFu);
  return sheet;
}

class DigitSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.rankLargeSheet = cellSheet(data.rankLargeWidths, 111);
    data.rankSmallSheet = cellSheet(data.rankSmallWidths, 92);
    data.qualitySheet = cellSheet(data.qualityWidths, 67);
    data.scoreSheet = cellSheet(data.scoreWidths, 27);
  }
  GameData data{nullptr};
};

}  // namespace

TEST_F(DigitSheetTest, SheetSizesMatchTheirGlyphWidths) {
  // The library's bitmaps are exactly as wide as the glyph tables say.
  const auto library = assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR);
  struct Case {
    const char* symbol;
    const std::array<int, 11>& widths;
    int width, height;
  } cases[] = {{"ranktext_large", data.rankLargeWidths, 922, 111},
               {"ranktext_small", data.rankSmallWidths, 757, 92},
               {"qualitytext", data.qualityWidths, 637, 67},
               {"scoretext", data.scoreWidths, 260, 27}};
  for (const auto& c : cases) {
    // The sum of the table, the bitmap's size and the library's own width list must agree; one
    // wrong width would shift the glyphs after it.
    EXPECT_EQ(std::accumulate(c.widths.begin(), c.widths.end(), 0), c.width) << c.symbol;
    const auto& def = library.def(c.symbol);
    EXPECT_EQ(def.bmpW, c.width) << c.symbol;
    EXPECT_EQ(def.bmpH, c.height) << c.symbol;
    EXPECT_EQ(def.gen["widths"].get<std::vector<int>>(), std::vector<int>(c.widths.begin(), c.widths.end()))
        << c.symbol;
  }
}

TEST_F(DigitSheetTest, GlyphsAreCopiedSideBySide) {
  // For the score 5 with sign, the digit is 23 wide and fills columns 0 to 22 in colour 6, and the
  // sign is 28 wide and fills 23 to 50, 51 in all. The style name "anything" gets the quality
  // sheet, as its height of 67 shows.
  struct Case {
    const char* style;
    double number;
    bool withSign;
    int width, height;
    std::vector<std::pair<int, uint32_t>> columns;  // x -> colour of that glyph (sign 0xFF)
  } cases[] = {
      {"score", 5, true, 51, 27, {{0, 6}, {22, 6}, {23, 0xFF}, {50, 0xFF}}},
      {"large", 12, false, 154, 111, {{0, 2}, {55, 2}, {56, 3}, {153, 3}}},
      {"large", 12, true, 154, 111, {{0, 2}, {56, 3}}},  // the rank sheets have no sign
      {"small", 0, false, 90, 92, {{0, 1}, {89, 1}}},
      {"quality", 100, true, 34 + 67 + 67 + 71, 67, {{0, 2}, {34, 1}, {101, 1}, {168, 0xFF}}},
      {"anything", 9, false, 61, 67, {{0, 10}}},
  };
  for (const auto& c : cases) {
    const auto bitmap = data.getTextSheet(c.style, c.number, c.withSign);
    ASSERT_TRUE(bitmap) << c.style << c.number;
    const auto& pixels = *bitmap->bitmapData();
    EXPECT_EQ(pixels.width(), c.width) << c.style << c.number;
    EXPECT_EQ(pixels.height(), c.height) << c.style << c.number;
    for (const auto& [x, glyph] : c.columns) {
      EXPECT_EQ(pixels.getPixel32(x, c.height / 2), 0xFF000000u | glyph) << c.style << c.number << " at " << x;
    }
    EXPECT_EQ(bitmap->scaleX(), 0.625);
    EXPECT_EQ(bitmap->scaleY(), 0.625);
    EXPECT_TRUE(bitmap->smoothing);
    EXPECT_EQ(bitmap->pixelSnapping, "auto");
  }
}

TEST_F(DigitSheetTest, WhatTheSheetsCannotDrawIsLogged) {
  std::vector<std::string> lines;
  Tracer::setOutputSink([&](const std::string& l) { lines.push_back(l); });
  const auto negative = data.getTextSheet("score", -7);
  const auto notANumber = data.getTextSheet("score", std::nan(""));
  data.rankSmallSheet.reset();
  const auto missing = data.getTextSheet("small", 3);
  // Taken off before the first ASSERT: a failing ASSERT returns at once and would leave the sink
  // holding a reference to the destroyed lines.
  Tracer::setOutputSink(nullptr);

  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->bitmapData()->width(), 24);  // the 7 alone
  EXPECT_FALSE(notANumber);
  EXPECT_FALSE(missing);
  EXPECT_EQ(lines.size(), 3u);
}

#include "assets/Current.hpp"

TEST(GameDataSheets, ConstructorTakesTheSheetsFromTheLibrary) {
  const auto library = assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR);
  // The scope has to exist before GameData is constructed, because the constructor takes its
  // sheets from the current library.
  assets::LibraryScope scope(library);
  GameData data(nullptr);
  ASSERT_TRUE(data.rankLargeSheet && data.rankSmallSheet && data.qualitySheet && data.scoreSheet);
  EXPECT_EQ(data.rankLargeSheet->width(), 922);
  EXPECT_EQ(data.scoreSheet->height(), 27);
  auto rank = data.getTextSheet("small", 42);
  ASSERT_TRUE(rank);
  // Digits index the width table directly, so 42 is as wide as entries 4 and 2 together.
  EXPECT_EQ(rank->bitmapData()->width(), data.rankSmallWidths[4] + data.rankSmallWidths[2]);
}
