/*
 * Decides which characters a pattern lets through. The constructor turns the pattern into an
 * ordered list of ranges, each marked accept or refuse; allows() lets the last range that contains
 * the character decide, and falls back on acceptOthers_ where none does.
 */
#include "rt/text/Restrict.hpp"

#include <algorithm>

#include "rt/text/Utf8.hpp"

namespace rt {

Restrict::Restrict(std::string_view pattern) {
  std::vector<char32_t> cps;
  std::vector<bool> escaped;
  for (std::size_t pos = 0; pos < pattern.size();) {
    char32_t c = utf8::next(pattern, pos);
    bool esc = false;
    if (c == '\\') {
      if (pos >= pattern.size()) break;  // a trailing backslash escapes nothing
      c = utf8::next(pattern, pos);
      esc = true;
    }
    cps.push_back(c);
    escaped.push_back(esc);
  }
  acceptOthers_ = !cps.empty() && cps[0] == '^' && !escaped[0];
  bool accept = true;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    // An unescaped ^ flips the sense of what follows: "A-Z^Q" takes the capitals except Q, and
    // "^0-9" takes all but digits, because a leading ^ also sets acceptOthers_.
    if (cps[i] == '^' && !escaped[i]) {
      accept = !accept;
      continue;
    }
    // "a-z": a range; a "-" with nothing after it is literal.
    if (i + 2 < cps.size() && cps[i + 1] == '-' && !escaped[i + 1]) {
      items_.push_back({std::min(cps[i], cps[i + 2]), std::max(cps[i], cps[i + 2]), accept});
      i += 2;
    } else {
      items_.push_back({cps[i], cps[i], accept});
    }
  }
}

bool Restrict::allows(char32_t c) const {
  bool ok = acceptOthers_;
  for (const Item& item : items_)
    if (c >= item.lo && c <= item.hi) ok = item.accept;
  return ok;
}

std::string Restrict::filter(std::string_view text) const {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = utf8::next(text, pos);
    if (allows(c)) utf8::append(out, c);
  }
  return out;
}

}  // namespace rt
