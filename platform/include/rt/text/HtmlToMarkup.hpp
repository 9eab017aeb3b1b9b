#pragma once
// The small htmlText subset the game writes, turned into Pango markup:
//   <b>, <B>                       bold
//   <font color size face>         <span foreground size font_family> (size in Pango units)
//   <br>                           a line break
// Entities are decoded and the text escaped again; any other tag is dropped and
// its content kept. Crossed or unclosed tags are mended, so the markup always
// parses; nothing here throws.
#include <string>
#include <string_view>

namespace rt {

struct HtmlText {
  std::string markup;  // Pango markup
  std::string text;    // the plain text, as the field's `text` reports it
};

HtmlText htmlToMarkup(std::string_view html);

// Escapes &, < and > for markup or HTML.
std::string escapeMarkup(std::string_view text);

}  // namespace rt
