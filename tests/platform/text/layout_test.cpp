/*
 * Checks how font names resolve and how rt::TextLayout measures, breaks and places text. Small
 * helpers build a format and a layout of a single run, so that most widths are compared with
 * another layout's width and not with fixed numbers. The expected positions rest on a margin of 2
 * on each side of the box.
 */
#include <gtest/gtest.h>

#include "rt/text/Fonts.hpp"
#include "rt/text/TextLayout.hpp"
#include "rt/text/Utf8.hpp"

namespace {

rt::TextFormat fmt(const char* font, double size, bool bold = false) {
  rt::TextFormat f = rt::TextFormat::defaults();
  f.font = font;
  f.size = size;
  f.bold = bold;
  return f;
}

// Runs are measured in characters, so the end of the single run comes from utf8::length and not
// from the byte size.
rt::TextLayout layout(std::string_view text, const rt::TextFormat& f, double boxWidth = 400, bool wrap = false) {
  return rt::TextLayout(text, {rt::TextRun{0, rt::utf8::length(text), f}}, boxWidth, wrap);
}

double widthOf(std::string_view text, const rt::TextFormat& f) { return layout(text, f).textWidth(); }

TEST(Fonts, MapsEveryNameOntoDejaVu) {
  EXPECT_NO_THROW(rt::Fonts::checkInstalled());
  // Bold comes from the flag or from the name "Arial Black", which matches whatever its case and
  // outer spaces. Unknown and empty names get the plain face.
  struct Case {
    const char* name;
    bool bold;
    bool resolvedBold;
  } cases[] = {{"Arial", false, false}, {"Arial Black", false, true}, {" arial black ", false, true},
               {"Arial", true, true},   {"Comic Sans", false, false}, {"", false, false}};
  for (const auto& c : cases)
    EXPECT_EQ(rt::Fonts::resolve(c.name, c.bold), (rt::Fonts::Face{"DejaVu Sans", c.resolvedBold})) << c.name;

  const std::string s = "Start a new game";
  EXPECT_EQ(widthOf(s, fmt("Arial", 12)), widthOf(s, fmt("Unknown Font", 12)));
  EXPECT_EQ(widthOf(s, fmt("Arial Black", 12)), widthOf(s, fmt("Arial", 12, true)));
  EXPECT_GT(widthOf(s, fmt("Arial Black", 12)), widthOf(s, fmt("Arial", 12)) + 5);
}

TEST(TextLayout, MeasuresWithoutHintingOrRounding) {
  const std::string s = "Serve the plate";
  const rt::TextFormat small = fmt("Arial", 12), big = fmt("Arial", 24);
  // Unhinted metrics scale linearly with the size.
  EXPECT_NEAR(widthOf(s, big), 2 * widthOf(s, small), 0.01);
  EXPECT_NEAR(layout(s, big).textHeight(), 2 * layout(s, small).textHeight(), 0.01);
  // Wide bounds on the absolute size: a layout that measured everything at half size would still
  // pass the ratio checks above.
  EXPECT_GT(widthOf(s, small), 70);
  EXPECT_LT(widthOf(s, small), 110);

  // The sample has 15 characters and so 14 gaps, which at -0.5 each take 7 off the width.
  rt::TextFormat spaced = small;
  spaced.letterSpacing = -0.5;
  // Spacing goes between characters.
  EXPECT_NEAR(widthOf(s, spaced), widthOf(s, small) - 0.5 * static_cast<double>(s.size() - 1), 0.01);

  rt::TextFormat kerned = big;
  kerned.kerning = true;
  EXPECT_LT(widthOf("AVAVAV", kerned), widthOf("AVAVAV", big) - 1);
}

TEST(TextLayout, WrapsOnlyWhenAsked) {
  const std::string s = "Customers arrive, wait in line and leave when the day closes";
  const rt::TextFormat f = fmt("Arial", 12);
  // A box of 100 leaves 100 - 2 * 2 = 96 for the text, the limit that the unwrapped line passes
  // and the wrapped ones keep.
  const rt::TextLayout one = layout(s, f, 100, false), wrapped = layout(s, f, 100, true);
  EXPECT_EQ(one.numLines(), 1);
  EXPECT_GT(one.textWidth(), 96);
  EXPECT_GE(wrapped.numLines(), 4);
  EXPECT_LE(wrapped.textWidth(), 96);
  EXPECT_NEAR(wrapped.textHeight(), wrapped.numLines() * one.textHeight(), 0.01);
  // A lone "\r" ends a line just as "\n" does. An empty text has no width but still counts as one
  // line.
  EXPECT_EQ(layout("a\nb\rc", f).numLines(), 3);
  EXPECT_EQ(layout("", f).textWidth(), 0);
  EXPECT_EQ(layout("", f).numLines(), 1);
}

TEST(TextLayout, PlacesTheBlockByAlignmentInsideTheMargins) {
  struct Case {
    const char* align;
    double share;  // of the free width left of the text
  } cases[] = {{"left", 0}, {"center", 0.5}, {"right", 1}};
  for (const auto& c : cases) {
    rt::TextFormat f = fmt("Arial", 12);
    f.align = c.align;
    const rt::TextLayout l = layout("Hi", f, 100);
    // With a text 16 wide, 80 of the 96 are free, so it starts at 2, 42 or 82 for left, center and
    // right.
    EXPECT_NEAR(l.originX(), 2 + c.share * (96 - l.textWidth()), 1e-9) << c.align;
    EXPECT_EQ(l.originY(), 2);
  }
}

TEST(TextLayout, RunsCarryTheirOwnFormats) {
  const rt::TextFormat plain = fmt("Arial", 12);
  rt::TextFormat bold = fmt("Arial", 12, true);
  bold.color = 0xB63FFF;
  // A run's end is excluded: 0 to 1 covers "a" and 1 to 2 covers "b", so the two meet without
  // overlap.
  const rt::TextLayout mixed("ab", {rt::TextRun{0, 1, plain}, rt::TextRun{1, 2, bold}}, 400, false);
  EXPECT_NEAR(mixed.textWidth(), widthOf("a", plain) + widthOf("b", bold), 0.01);
  EXPECT_FALSE(mixed.uniformColor());
  EXPECT_EQ(layout("ab", plain).uniformColor(), 0u);
  // The caret stands after the first character.
  EXPECT_NEAR(mixed.caretAt(1).x, 2 + widthOf("a", plain), 0.01);
}

}  // namespace
