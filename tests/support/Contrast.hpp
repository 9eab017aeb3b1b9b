#pragma once
// How well words stand out from what is drawn behind them, by WCAG's measure:
// 1 (none) to 21 (black on white); text asks for at least 4.5.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "rt/display/BitmapData.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"

namespace testing_support {

// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double luminance(uint32_t rgb) {
  auto channel = [](uint32_t c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

inline double contrast(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The words' colour against what the stage draws behind them: the lowest
// contrast over every pixel the words change, and how many pixels that is.
struct WordsOnStage {
  double worst = 21;
  int letters = 0;
};

inline WordsOnStage wordsAgainstWhatIsBehind(const rt::Stage& stage, rt::TextField& words) {
  const auto with = rt::renderStage(stage);
  const bool shown = words.visible();
  words.setVisible(false);
  const auto behind = rt::renderStage(stage);
  words.setVisible(shown);
  WordsOnStage out;
  for (int y = 0; y < with->height(); ++y)
    for (int x = 0; x < with->width(); ++x)
      if (with->getPixel(x, y) != behind->getPixel(x, y))
        ++out.letters, out.worst = std::min(out.worst, contrast(words.textColor(), behind->getPixel(x, y)));
  return out;
}

}  // namespace testing_support
