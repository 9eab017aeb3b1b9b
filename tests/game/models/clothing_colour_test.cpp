// A clothing item whose title names a colour is drawn in that colour: every piece of
// art the figure and the thumbnails use for it, checked over the whole catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WorkerFixture.hpp"
#include "rt/display/BitmapData.hpp"

namespace {

using namespace worker_test;

struct Hsv {
  double h, s, v;  // hue in degrees, saturation and value from 0 to 1
};

Hsv toHsv(uint32_t rgb) {
  const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  double h = 0;
  if (d > 0) {
    if (hi == r)
      h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (hi == g)
      h = 60 * ((b - r) / d + 2);
    else
      h = 60 * ((r - g) / d + 4);
  }
  return {h, hi > 0 ? d / hi : 0, hi};
}

// The colour words of the catalogue's titles, each with the colours a player would call by it.
const std::map<std::string, std::function<bool(const Hsv&)>>& colourFamilies() {
  static const std::map<std::string, std::function<bool(const Hsv&)>> families = {
      {"black", [](const Hsv& c) { return c.v < 0.3; }},
      {"white", [](const Hsv& c) { return c.v > 0.85 && c.s < 0.1; }},
      {"silver", [](const Hsv& c) { return c.v > 0.6 && c.v < 0.92 && c.s < 0.12; }},
      {"gold", [](const Hsv& c) { return c.h >= 38 && c.h <= 56 && c.s > 0.5 && c.v > 0.6; }},
      {"tan", [](const Hsv& c) { return c.h >= 25 && c.h <= 50 && c.s > 0.15 && c.s < 0.5 && c.v > 0.6; }},
      {"khaki", [](const Hsv& c) { return c.h >= 25 && c.h <= 55 && c.s > 0.15 && c.s < 0.5 && c.v > 0.6; }},
      {"brown", [](const Hsv& c) { return c.h >= 10 && c.h <= 40 && c.s > 0.3 && c.v < 0.6; }},
      {"pink", [](const Hsv& c) { return (c.h >= 300 || c.h <= 10) && c.s > 0.2 && c.s < 0.7 && c.v > 0.75; }},
      {"purple", [](const Hsv& c) { return c.h >= 260 && c.h <= 300 && c.s > 0.3; }},
      {"blue", [](const Hsv& c) { return c.h >= 195 && c.h <= 250 && c.s > 0.3; }},
      {"denim", [](const Hsv& c) { return c.h >= 195 && c.h <= 240 && c.s > 0.25; }},
      {"green", [](const Hsv& c) { return c.h >= 80 && c.h <= 160 && c.s > 0.3; }},
  };
  return families;
}

// The colour that covers most of a piece as drawn on its first frame.
uint32_t mainColour(const rt::DisplayObject& piece) {
  const rt::Rectangle r = piece.getBounds(&piece);
  const int w = std::max(1, static_cast<int>(std::ceil(r.width)));
  const int h = std::max(1, static_cast<int>(std::ceil(r.height)));
  rt::BitmapData pixels(w, h, true, 0);
  const rt::Matrix shift = rt::Matrix::translation(-r.x, -r.y);
  pixels.draw(piece, &shift);
  std::map<uint32_t, int> counts;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (const uint32_t argb = pixels.getPixel32(x, y); argb >> 24 == 0xFF) ++counts[argb & 0xFFFFFF];
  if (counts.empty()) return 0xFFFFFFFF;
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

TEST(ClothingColour, AnItemWhoseTitleNamesAColourIsDrawnInThatColour) {
  Game g;
  const auto names = library().names();
  int checked = 0;
  for (const auto& item : g.game.clothingData->clothing) {
    std::string title = item.title;
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char ch) { return std::tolower(ch); });
    std::istringstream words(title);
    for (std::string word; words >> word;) {
      auto family = colourFamilies().find(word);
      if (family == colourFamilies().end()) continue;
      // Every piece of the item: "worker_" + tag, or that followed by a gender or a part.
      const std::string art = "worker_" + item.tag;
      int pieces = 0;
      for (const auto& name : names) {
        if (name != art && name.rfind(art + "_", 0) != 0) continue;
        auto piece = library().newDisplayObject(name);
        const uint32_t colour = mainColour(*piece);
        ASSERT_NE(colour, 0xFFFFFFFFu) << name << " draws nothing";
        EXPECT_TRUE(family->second(toHsv(colour)))
            << item.title << ": " << name << " is drawn in #" << std::hex << colour << ", not " << word;
        ++pieces;
      }
      EXPECT_GT(pieces, 0) << item.title << " has no art";
      ++checked;
    }
  }
  // The catalogue's colour-named items: visors, top hat, pants, jeans, jacket, shoes, belts,
  // frames, locket, arm warmers, bracelets and watch.
  EXPECT_GE(checked, 18);
}

}  // namespace
