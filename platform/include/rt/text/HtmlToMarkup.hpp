#pragma once
// The small htmlText subset the game writes, turned into Pango markup:
//   <b>, <B>                       bold
//   <font color size face>         <span foreground size font_family> (size in Pango units)
//   <br>                           a line break
// Entities are decoded and the text escaped again; any other tag is dropped and
// its content kept. Crossed or unclosed tags are mended, so the markup always
// parses; nothing here throws.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rt/text/TextFormat.hpp"

namespace rt {

// Characters [begin, end) of the plain text and the fields their tags set.
struct HtmlSpan {
  std::size_t begin = 0, end = 0;
  TextFormat format;
  bool operator==(const HtmlSpan&) const = default;
};

struct HtmlText {
  std::string markup;  // Pango markup
  std::string text;    // the plain text, as the field's `text` reports it
  std::vector<HtmlSpan> spans;  // the same formatting for text fields, font names as written
};

HtmlText htmlToMarkup(std::string_view html);

// Escapes &, < and > for markup or HTML.
std::string escapeMarkup(std::string_view text);

}  // namespace rt
