/*
 * Recolours 32-bit ARGB pixels, and blurs or scales 8-bit alpha masks in place. Single colours and
 * whole images share mapChannel for rounding and clamping; the image path tabulates it first, once
 * per channel. transformColor maps its channels as they come, while applyColorTransform divides
 * alpha out before the tables and multiplies the new alpha back in after.
 */
#include "rt/render/PixelRoutines.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "rt/geom/ColorTransform.hpp"

namespace rt {

namespace {

using Lut = std::array<uint8_t, 256>;

uint8_t mapChannel(uint32_t v, double multiplier, double offset) {
  // Adding 0.5 before the floor rounds to nearest: 101 at multiplier 0.5 gives 50.5, hence 51.
  const double x = std::floor(v * multiplier + offset + 0.5);
  return static_cast<uint8_t>(x >= 255 ? 255 : x > 0 ? x : 0);  // NaN -> 0
}

Lut channelLut(double multiplier, double offset) {
  Lut lut{};
  for (uint32_t v = 0; v < 256; ++v) lut[v] = mapChannel(v, multiplier, offset);
  return lut;
}

struct ColorLuts {
  Lut a, r, g, b;
  explicit ColorLuts(const ColorTransform& ct)
      : a(channelLut(ct.alphaMultiplier, ct.alphaOffset)),
        r(channelLut(ct.redMultiplier, ct.redOffset)),
        g(channelLut(ct.greenMultiplier, ct.greenOffset)),
        b(channelLut(ct.blueMultiplier, ct.blueOffset)) {}
};

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// One box pass along a line of `n` samples `step` bytes apart.
void blurLine(uint8_t* p, int n, std::ptrdiff_t step, int r, std::vector<uint8_t>& line) {
  line.assign(static_cast<std::size_t>(n), 0);
  // The line is copied out first because p is overwritten while the window still needs the old
  // samples behind i.
  for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = p[i * step];
  const int window = 2 * r + 1;
  int sum = 0;
  // Sums the first r samples only; the loop adds sample i + r before it writes, completing the
  // window for i = 0.
  for (int i = 0; i < std::min(r, n); ++i) sum += line[static_cast<std::size_t>(i)];
  for (int i = 0; i < n; ++i) {
    if (i + r < n) sum += line[static_cast<std::size_t>(i + r)];
    if (i - r - 1 >= 0) sum -= line[static_cast<std::size_t>(i - r - 1)];
    // The divisor stays the full window at the ends, so samples outside the line count as 0 and
    // edges fade: with r = 1, 90 90 90 becomes 60 90 60.
    p[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
  }
}

}  // namespace

uint32_t transformColor(uint32_t argb, const ColorTransform& ct) {
  return uint32_t{mapChannel(channel(argb, 24), ct.alphaMultiplier, ct.alphaOffset)} << 24 |
         uint32_t{mapChannel(channel(argb, 16), ct.redMultiplier, ct.redOffset)} << 16 |
         uint32_t{mapChannel(channel(argb, 8), ct.greenMultiplier, ct.greenOffset)} << 8 |
         mapChannel(channel(argb, 0), ct.blueMultiplier, ct.blueOffset);
}

void applyColorTransform(uint8_t* data, int width, int height, int stride, const ColorTransform& ct) {
  if (!data) return;
  const ColorLuts l(ct);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      uint32_t p;
      std::memcpy(&p, row + 4 * x, 4);
      const uint32_t a = channel(p, 24);
      // Undoes premultiplication with rounding: alpha 128 and stored 64 give 128. The zero test
      // avoids dividing by zero, and the cap keeps a channel larger than its alpha within the
      // table.
      auto straight = [&](int shift) { return a == 0 ? 0u : std::min(255u, (channel(p, shift) * 255 + a / 2) / a); };
      // Colours are premultiplied by the new alpha, so a transparent pixel given an alpha offset
      // shows the tables' entries for 0.
      const uint32_t na = l.a[a];
      auto premultiplied = [&](const Lut& lut, uint32_t v) { return (uint32_t{lut[v]} * na + 127) / 255; };
      const uint32_t out = na << 24 | premultiplied(l.r, straight(16)) << 16 | premultiplied(l.g, straight(8)) << 8 |
                           premultiplied(l.b, straight(0));
      std::memcpy(row + 4 * x, &out, 4);
    }
  }
}

void boxBlurAlpha(uint8_t* data, int width, int height, int stride, int radiusX, int radiusY, int passes) {
  if (!data || width <= 0 || height <= 0) return;
  std::vector<uint8_t> line;
  for (int pass = 0; pass < passes; ++pass) {
    if (radiusX > 0)
      for (int y = 0; y < height; ++y) blurLine(data + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radiusX, line);
    // Columns use the same routine, stepping by the stride; they read what the row pass just
    // wrote.
    if (radiusY > 0)
      for (int x = 0; x < width; ++x) blurLine(data + x, height, stride, radiusY, line);
  }
}

void scaleAlpha(uint8_t* data, int width, int height, int stride, double strength) {
  if (!data || strength == 1) return;
  if (!(strength >= 0)) strength = 0;  // NaN too
  for (int y = 0; y < height; ++y) {
    uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    // Strengths above 1 can overshoot, so the result is clamped: 200 at 1.5 becomes 255.
    for (int x = 0; x < width; ++x) row[x] = static_cast<uint8_t>(std::clamp(row[x] * strength + 0.5, 0.0, 255.0));
  }
}

}  // namespace rt
