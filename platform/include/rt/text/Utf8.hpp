#pragma once
// Text is kept as UTF-8; text fields count characters (code points). These
// helpers walk UTF-8 without trusting it: a bad byte counts as one U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it.
char32_t next(std::string_view s, std::size_t& pos);
void append(std::string& out, char32_t cp);
// The same text with every malformed sequence replaced by U+FFFD.
std::string sanitize(std::string_view s);
std::size_t length(std::string_view s);
// Byte offset of character `index`, clamped to the end of the text.
std::size_t byteOffset(std::string_view s, std::size_t index);
std::string substr(std::string_view s, std::size_t begin, std::size_t end);

}  // namespace rt::utf8
