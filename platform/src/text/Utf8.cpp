/*
 * Walks, repairs and slices UTF-8 by character index, on top of GLib. Reading, appending and
 * sanitizing turn malformed input and NUL into replacement characters, while byteOffset and substr
 * leave the bytes as they are.
 */
#include "rt/text/Utf8.hpp"

#include <glib.h>

namespace rt::utf8 {

namespace {
bool valid(std::string_view s) {
  // With a length GLib refuses a NUL byte as well as malformed sequences.
  return s.empty() || g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr);
}
}  // namespace

// pos must be below s.size(); it advances past what was read.
char32_t next(std::string_view s, std::size_t& pos) {
  const gunichar c = g_utf8_get_char_validated(s.data() + pos, static_cast<gssize>(s.size() - pos));
  // -1 (malformed) and -2 (cut short, or NUL): one byte becomes one replacement.
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
    ++pos;
    return kReplacement;
  }
  pos = static_cast<std::size_t>(g_utf8_next_char(s.data() + pos) - s.data());
  return c;
}

void append(std::string& out, char32_t cp) {
  if (cp == 0 || !g_unichar_validate(cp)) cp = kReplacement;
  char buf[6];
  const gint n = g_unichar_to_utf8(cp, buf);
  out.append(buf, static_cast<std::size_t>(n));
}

std::string sanitize(std::string_view s) {
  if (valid(s)) return std::string(s);
  gchar* made = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
  std::string out(made);
  g_free(made);
  return out;
}

std::size_t length(std::string_view s) {
  // Repaired text is valid, so this recurses once at most.
  if (!valid(s)) return length(sanitize(s));
  return static_cast<std::size_t>(g_utf8_strlen(s.data(), static_cast<gssize>(s.size())));
}

std::size_t byteOffset(std::string_view s, std::size_t index) {
  const char* p = s.data();
  const char* end = s.data() + s.size();
  // GLib answers null once a step reaches end, so an index past the last character yields
  // s.size(). After a two-byte first character, index 1 gives 2.
  for (std::size_t n = 0; n < index && p && p < end; ++n) p = g_utf8_find_next_char(p, end);
  return p ? static_cast<std::size_t>(p - s.data()) : s.size();
}

std::string substr(std::string_view s, std::size_t begin, std::size_t end) {
  const std::size_t b = byteOffset(s, begin);
  // A reversed range gives an empty string instead of letting e - b underflow.
  const std::size_t e = end <= begin ? b : byteOffset(s, end);
  return std::string(s.substr(b, e - b));
}

}  // namespace rt::utf8
