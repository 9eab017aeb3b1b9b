/*
 * Builds the default text format and merges two formats field by field, where a field may be
 * unset. Both merges walk the same field list, so a field absent from it is skipped by each.
 */
#include "rt/text/TextFormat.hpp"

namespace rt {

namespace {
template <class F>
void eachField(TextFormat& a, const TextFormat& b, F&& f) {
  f(a.font, b.font);
  f(a.size, b.size);
  f(a.color, b.color);
  f(a.bold, b.bold);
  f(a.italic, b.italic);
  f(a.underline, b.underline);
  f(a.align, b.align);
  f(a.letterSpacing, b.letterSpacing);
  f(a.leading, b.leading);
  f(a.kerning, b.kerning);
}
}  // namespace

TextFormat TextFormat::defaults() {
  TextFormat f;
  f.font = "Times New Roman";
  f.size = 12;
  f.color = 0x000000;
  f.bold = false;
  f.italic = false;
  f.underline = false;
  f.align = "left";
  f.letterSpacing = 0;
  f.leading = 0;
  f.kerning = false;
  return f;
}

void TextFormat::applyFrom(const TextFormat& other) {
  eachField(*this, other, [](auto& mine, const auto& theirs) {
    if (theirs) mine = theirs;
  });
}

void TextFormat::intersectWith(const TextFormat& other) {
  eachField(*this, other, [](auto& mine, const auto& theirs) {
    // Unset differs from set, so size 12 against an unset size ends unset.
    if (mine != theirs) mine.reset();
  });
}

}  // namespace rt
