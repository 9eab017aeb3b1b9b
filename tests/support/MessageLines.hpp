#pragma once
// The lines a message bar tells on lines of their own: a folder or a kept
// copy's name, each after the message's first paragraph.
#include <string>
#include <vector>

#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"
#include "rt/text/TextLayout.hpp"
#include "rt/text/Utf8.hpp"

namespace testing_support {

// The text's paragraphs after the first.
inline std::vector<std::string> linesAfterTheFirst(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    lines.push_back(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
  return lines;
}

// Whether `line` goes on one line of `field`, within its margins, unbroken.
inline bool fitsOneLine(const rt::TextField& field, const std::string& line) {
  rt::TextFormat format = rt::TextFormat::defaults();
  format.applyFrom(field.defaultTextFormat());
  const rt::TextLayout laid(line, {{0, rt::utf8::length(line), format}}, 0, false);
  return laid.textWidth() + 2 * rt::TextLayout::kMargin <= field.width();
}

}  // namespace testing_support
