#pragma once
// Text is kept as UTF-8; text fields count characters (code points). These
// helpers use GLib's UTF-8 functions, the ones Pango lays text out with, so what
// is counted and what is laid out always agree. Input is never trusted: a bad
// byte, and a NUL (which would end the text for Pango), count as one U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it.
char32_t next(std::string_view s, std::size_t& pos);
// Appends a code point; NUL, surrogates and values past U+10FFFF append U+FFFD.
void append(std::string& out, char32_t cp);
// The same text with every malformed sequence and every NUL replaced by U+FFFD.
std::string sanitize(std::string_view s);
// Characters of the sanitized text.
std::size_t length(std::string_view s);
// Byte offset of character `index`, clamped to the end of the text.
std::size_t byteOffset(std::string_view s, std::size_t index);
std::string substr(std::string_view s, std::size_t begin, std::size_t end);

}  // namespace rt::utf8
