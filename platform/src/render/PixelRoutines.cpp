#include "rt/render/PixelRoutines.hpp"

#include <algorithm>
#include <vector>

namespace rt {

namespace {

// One box pass along a line of `n` samples `step` bytes apart.
void blurLine(uint8_t* p, int n, std::ptrdiff_t step, int r, std::vector<uint8_t>& line) {
  line.assign(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = p[i * step];
  const int window = 2 * r + 1;
  int sum = 0;
  for (int i = 0; i < std::min(r, n); ++i) sum += line[static_cast<std::size_t>(i)];
  for (int i = 0; i < n; ++i) {
    if (i + r < n) sum += line[static_cast<std::size_t>(i + r)];
    if (i - r - 1 >= 0) sum -= line[static_cast<std::size_t>(i - r - 1)];
    p[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
  }
}

}  // namespace

void boxBlurAlpha(uint8_t* data, int width, int height, int stride, int radiusX, int radiusY, int passes) {
  if (!data || width <= 0 || height <= 0) return;
  std::vector<uint8_t> line;
  for (int pass = 0; pass < passes; ++pass) {
    if (radiusX > 0)
      for (int y = 0; y < height; ++y) blurLine(data + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radiusX, line);
    if (radiusY > 0)
      for (int x = 0; x < width; ++x) blurLine(data + x, height, stride, radiusY, line);
  }
}

void scaleAlpha(uint8_t* data, int width, int height, int stride, double strength) {
  if (!data || strength == 1) return;
  if (!(strength >= 0)) strength = 0;  // NaN too
  for (int y = 0; y < height; ++y) {
    uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) row[x] = static_cast<uint8_t>(std::clamp(row[x] * strength + 0.5, 0.0, 255.0));
  }
}

}  // namespace rt
