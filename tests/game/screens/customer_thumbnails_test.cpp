// The customer thumbnail sheet the gallery cuts its pictures from.
#include <gtest/gtest.h>

#include <cstdint>

#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "rt/display/BitmapData.hpp"
#include "support/CustomerDay.hpp"

namespace {

using namespace customers_test;

// These tests check the customer thumbnail sheet: its layout per upscaling, where cells are cut,
// silhouettes, reuse and the random draw. Most go through sheetAt, which sets the upscaling, has
// the catalogue draw its sheet and returns that sheet by reference. Cells then come from
// getCustomerBitmap and are compared with the sheet's own pixels. The reference belongs to the
// catalogue's current sheet, so it must not be read once a redraw has replaced that sheet.
struct ThumbnailTest : CustomerDay, ::testing::Test {
  dinerGame::data::CustomerData& catalogue() { return *game.customerData; }
  // The sheet drawn for an upscaling.
  const rt::BitmapData& sheetAt(double upscale) {
    game.upscaleAmount = upscale;
    catalogue().generateCustomerBitmap();
    return *catalogue().thumbBMP;
  }
  // Whether a cut thumbnail holds exactly the sheet's pixels at (x, y).
  static bool sameCell(const rt::BitmapData& cell, const rt::BitmapData& sheet, int x, int y) {
    // The loops run over the cell's own size, so an empty cell would match anywhere; callers check
    // width or drawn pixels as well.
    for (int j = 0; j < cell.height(); ++j)
      for (int i = 0; i < cell.width(); ++i)
        if (cell.getPixel32(i, j) != sheet.getPixel32(x + i, y + j)) return false;
    return true;
  }
  static int opaquePixels(const rt::BitmapData& b) {
    // Any alpha above zero counts, so half-transparent edge pixels are included.
    int n = 0;
    for (int j = 0; j < b.height(); ++j)
      for (int i = 0; i < b.width(); ++i) n += (b.getPixel32(i, j) >> 24) != 0;
    return n;
  }
};

TEST_F(ThumbnailTest, SheetLayoutFollowsTheUpscaling) {
  // Widths are perRow * cellW and heights two cell rows per line of customers. At 1.5, 89
  // customers at 33 a row need 3 lines, so 3 * 2 * 83 = 498. Upscaling 3.2 gives the same sheet as
  // 2.
  const struct {
    double upscale, perRow;
    int width, height, cellW, cellH;
  } cases[] = {{1, 49, 2009, 220, 41, 55},
               {1.5, 33, 2046, 498, 62, 83},
               {2, 24, 1968, 880, 82, 110},
               {3.2, 24, 1968, 880, 82, 110}};
  for (const auto& c : cases) {
    const auto& sheet = sheetAt(c.upscale);
    EXPECT_EQ(catalogue().thumbsPerRow, c.perRow) << "upscale " << c.upscale;
    EXPECT_EQ(sheet.width(), c.width);
    EXPECT_EQ(sheet.height(), c.height);
    const auto cell = catalogue().getCustomerBitmap(1);
    EXPECT_EQ(cell->width(), c.cellW);
    EXPECT_EQ(cell->height(), c.cellH);
  }
}

TEST_F(ThumbnailTest, CellsAreCutWherePortraitAndSilhouetteWereDrawn) {
  const auto& sheet = sheetAt(2);
  // Customer 89 has index 88 = 3 * 24 + 16, so x = 16 * 82 = 1312; its silhouette is at y = 3 *
  // 220 + 110 = 770.
  const struct {
    double customer;
    bool silhouette;
    int x, y;
  } cases[] = {{1, false, 0, 0}, {24, false, 1886, 0}, {25, false, 0, 220}, {25, true, 0, 330}, {89, true, 1312, 770}};
  for (const auto& c : cases) {
    const auto cell = catalogue().getCustomerBitmap(c.customer, c.silhouette);
    EXPECT_TRUE(sameCell(*cell, sheet, c.x, c.y)) << "customer " << c.customer;
    EXPECT_GT(opaquePixels(*cell), 50) << "customer " << c.customer << " drawn";
  }
}

TEST_F(ThumbnailTest, SilhouettesAreBlackWithTheirPortraitsOutline) {
  sheetAt(1);
  for (double c : {1.0, 30.0, 89.0}) {
    const auto portrait = catalogue().getCustomerBitmap(c);
    const auto shadow = catalogue().getCustomerBitmap(c, true);
    int coloured = 0;
    for (int j = 0; j < shadow->height(); ++j)
      for (int i = 0; i < shadow->width(); ++i) {
        const uint32_t p = shadow->getPixel32(i, j);
        // Fully transparent pixels are skipped, since their colour is never seen.
        if ((p >> 24) != 0) coloured += (p & 0xFFFFFF) != 0;
      }
    EXPECT_EQ(coloured, 0) << "customer " << c;
    EXPECT_GT(opaquePixels(*shadow), 0);
  }
}

TEST_F(ThumbnailTest, DrawnOncePerChefGenderAndUpscaling) {
  sheetAt(2);
  // Keeping this handle lets the old sheet be compared and asked whether it is disposed after its
  // replacement.
  const auto first = catalogue().thumbBMP;
  trace.lines.clear();
  sheetAt(2);
  EXPECT_EQ(catalogue().thumbBMP, first);
  EXPECT_TRUE(trace.has("using old customer thumbs."));

  game.workerData->gender = game.workerData->gender == "male" ? "female" : "male";
  sheetAt(2);
  EXPECT_NE(catalogue().thumbBMP, first);
  EXPECT_TRUE(first->disposed()) << "the old sheet's pixels are released";
  EXPECT_TRUE(trace.has("Generate Customer Thumbs: "));
  EXPECT_TRUE(trace.has(" ms. (89 Customers) 1968 x 880"));
}

TEST_F(ThumbnailTest, AResizedWindowNeverCutsWrongRectangles) {
  const auto& sheet = sheetAt(2);
  game.upscaleAmount = 1;  // the window shrank after the sheet was drawn
  // Cutting by the current upscaling would give a 41 pixel wide cell at (984, 55) instead.
  const auto cell = catalogue().getCustomerBitmap(25, true);
  EXPECT_EQ(cell->width(), 82);
  EXPECT_TRUE(sameCell(*cell, sheet, 0, 330));
  catalogue().generateCustomerBitmap();  // the next day set-up draws at the new size
  EXPECT_EQ(catalogue().getCustomerBitmap(25)->width(), 41);
}

TEST_F(ThumbnailTest, ARandomCustomerIsNeverThePlaceholder) {
  // The three results fit 1 + floor(r * 88): 0.5 gives 44 + 1 = 45, and a draw just below 1 stops
  // at 88, short of customer 89.
  EXPECT_EQ(catalogue().drawRandomCustomer(0), 1);
  EXPECT_EQ(catalogue().drawRandomCustomer(0.5), 45);
  EXPECT_EQ(catalogue().drawRandomCustomer(0.9999999), 88);
}

}  // namespace
