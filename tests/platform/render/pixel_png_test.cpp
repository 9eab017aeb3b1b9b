/*
 * Checks the pixel arithmetic and the PNG round trip against small, hand-worked values. Byte
 * planes and packed 32-bit pixels go through the in-place routines for blur, alpha scaling and
 * colour transform, and the results are compared exactly or within a rounding margin. Encoding is
 * checked first in memory, then as a file on disk, and last by decoding the bytes again and
 * refusing damaged, oversized or foreign input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PixelRoutines.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/render/PngIn.hpp"
#include "rt/render/PngOut.hpp"

namespace {

TEST(PixelRoutines, BoxBlurSpreadsAlphaAndKeepsItsMass) {
  constexpr int w = 9, h = 5, stride = 12;
  std::vector<uint8_t> plane(stride * h, 0);
  plane[2 * stride + 4] = 255;
  // Blurring sideways only averages three neighbours in the row: 255 / 3 = 85 in columns 3 to 5.
  rt::boxBlurAlpha(plane.data(), w, h, stride, 1, 0, 1);
  EXPECT_EQ(std::vector<uint8_t>(plane.begin() + 2 * stride, plane.begin() + 2 * stride + w),
            (std::vector<uint8_t>{0, 0, 0, 85, 85, 85, 0, 0, 0}));
  rt::boxBlurAlpha(plane.data(), w, h, stride, 1, 1, 1);
  const int mass = std::accumulate(plane.begin(), plane.end(), 0);
  // The second blur leaves fractions in an area five wide and three high, so rounding may shift
  // the sum a little.
  EXPECT_NEAR(mass, 255, 9);
  EXPECT_EQ(plane[0 * stride + 4], plane[4 * stride + 4]);  // symmetric
  EXPECT_EQ(plane[2 * stride + 1], plane[2 * stride + 7]);
  EXPECT_EQ(plane[2 * stride + 9], 0);  // the stride padding is not touched

  std::vector<uint8_t> row{10, 100, 200, 255};
  // Doubling 200 gives 400, which stops at 255 instead of wrapping.
  rt::scaleAlpha(row.data(), 4, 1, 4, 2);
  EXPECT_EQ(row, (std::vector<uint8_t>{20, 200, 255, 255}));
}

TEST(PngOut, EncodesAndWritesAtomically) {
  rt::SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2));
  const std::vector<uint8_t> png = rt::encodePng(s.get());
  // Ends the test on short output, since the checks below index as far as byte 23.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  // Width fills bytes 16 to 19 and height 20 to 23, so the last byte of each holds these small
  // values.
  EXPECT_EQ(png[19], 3);  // IHDR width and height, big-endian
  EXPECT_EQ(png[23], 2);

  const auto dir = std::filesystem::temp_directory_path() / "crispora_png_test";
  // Leftovers from an earlier run would spoil the entry count below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  rt::writePngFile(s.get(), dir / "a.png");
  EXPECT_EQ(std::filesystem::file_size(dir / "a.png"), png.size());
  // A single entry means no temporary file stays beside the picture.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  // A folder that cannot be made (its parent is a file) is an error, and nothing is left behind.
  EXPECT_THROW(rt::writePngFile(s.get(), dir / "a.png" / "b.png"), rt::IOError);
  EXPECT_EQ(std::filesystem::file_size(dir / "a.png"), png.size());
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Adding 127 rounds to the nearest value: 0xFF under alpha 0x80 gives (255 * 128 + 127) / 255 =
// 128. Alpha 0 makes the whole pixel 0.
uint32_t premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  auto ch = [&](int s) { return ((((argb >> s) & 0xFF) * a + 127) / 255) << s; };
  return (a << 24) | ch(16) | ch(8) | ch(0);
}

// In the cases, 255 * 0.5 = 127.5 rounds up to 0x80, 200 + 100 stops at 255 and 32 - 300 stops at
// 0.
TEST(PixelRoutines, ColorTransformMultipliesOffsetsAndClamps) {
  struct Case {
    rt::ColorTransform ct;
    uint32_t in, out;  // straight ARGB
  } cases[] = {
      {{0.5, 1, 1, 1}, 0xFFFF4020, 0xFF804020},
      {{1, 1, 1, 1, 100, 0, -300, 0}, 0xFFC84020, 0xFFFF4000},
      {{2, 2, 2, 1}, 0xFF90FF01, 0xFFFFFF02},
      {{1, 1, 1, 0.5}, 0xFFFFFFFF, 0x80FFFFFF},
      // Offsets show through fully transparent pixels.
      {{1, 1, 1, 1, 255, 0, 0, 255}, 0x00000000, 0xFFFF0000},
      {{0, 0, 0, 1, 0x11, 0x22, 0x33, 0}, 0xFF808080, 0xFF112233},
      {{1, 1, 1, 0}, 0xFF123456, 0x00123456},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::transformColor(c.in, c.ct), c.out) << std::hex << c.in;
    // The inputs are either opaque or entirely zero, so premultiplying them loses no precision.
    uint32_t px = premultiply(c.in);
    rt::applyColorTransform(reinterpret_cast<uint8_t*>(&px), 1, 1, 4, c.ct);
    EXPECT_EQ(px, premultiply(c.out) & (c.out >> 24 ? 0xFFFFFFFF : 0)) << std::hex << c.in;
  }
}

TEST(PixelRoutines, IdentityTransformKeepsEveryPremultipliedPixel) {
  std::vector<uint32_t> pixels;
  // Red runs from 0 to a, and green a - c and blue c / 2 stay within a too, as premultiplied
  // pixels require. This makes 256 * 257 / 2 = 32896 pixels.
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t c = 0; c <= a; ++c) pixels.push_back(a << 24 | c << 16 | (a - c) << 8 | c / 2);
  const std::vector<uint32_t> before = pixels;
  rt::applyColorTransform(reinterpret_cast<uint8_t*>(pixels.data()), static_cast<int>(pixels.size()), 1,
                          static_cast<int>(pixels.size() * 4), rt::ColorTransform());
  EXPECT_EQ(pixels, before);
}

}  // namespace

namespace {

// A fetched picture is read only as a whole PNG within the size limit.
TEST(PngPictures, OnlyWholePngsWithinTheLimitAreRead) {
  rt::BitmapData source(3, 2, true, 0xFF336699);
  const auto png = rt::encodePng(source.surface());
  const std::string bytes(png.begin(), png.end());
  auto picture = rt::decodePngPicture(bytes);
  // A refused picture comes back empty, so this must hold before the result is dereferenced.
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 3);
  EXPECT_EQ(picture->height(), 2);
  EXPECT_EQ(picture->getPixel32(2, 1), 0xFF336699U);

  EXPECT_FALSE(rt::decodePngPicture(bytes, 2));                       // too large a side
  EXPECT_FALSE(rt::decodePngPicture(bytes.substr(0, bytes.size() / 2)));  // cut short
  EXPECT_FALSE(rt::decodePngPicture(std::string("\xFF\xD8\xFF\xE0 not read", 14)));
  EXPECT_FALSE(rt::decodePngPicture("<script>alert(1)</script>"));
  EXPECT_FALSE(rt::decodePngPicture(""));
}

}  // namespace
