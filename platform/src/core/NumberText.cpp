/*
 * Turns doubles into text and text back into doubles. numberToText takes the shortest digits that
 * read back as the same value and places the decimal point or exponent itself. textToNumber
 * accepts only text that is a number as a whole, while parseFloat and parseInt take the longest
 * valid start; decimalPrefix decides for the first two what counts as a decimal. Text that is no
 * number gives NaN, not an exception.
 */
#include "rt/core/NumberText.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace rt {

std::string numberToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";  // also -0
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  std::string out;
  if (value < 0) {
    out.push_back('-');
    value = -value;
  }
  // Shortest round-trip digits in scientific form: d.ddde[+-]x
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  auto epos = sci.find('e');
  std::string mant = sci.substr(0, epos);
  int exp10 = std::atoi(sci.c_str() + epos + 1);
  std::string digits;
  for (char c : mant)
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  // The value is 0.digits times 10^n, so n is where the decimal point falls. 1234.5 comes as
  // 1.2345e+03: digits 12345, k 5, n 4.
  const int n = exp10 + 1;

  if (k <= n && n <= 21) {
    // 1200 has digits 12 and n 4, so two zeros follow.
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<size_t>(n));
    out.push_back('.');
    out += digits.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    // 0.00012 has n -3: three zeros, then 12. The smallest n here is -5, as for 0.000001.
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    // Outside those ranges: 1e21 has n 22 and gives 1e+21, 0.0000001 has n -6 and gives 1e-7.
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    int e = n - 1;
    out.push_back(e < 0 ? '-' : '+');
    out += std::to_string(e < 0 ? -e : e);
  }
  return out;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Longest decimal literal at the start of s (sign, digits, fraction, exponent);
// returns its length, 0 when none.
size_t decimalPrefix(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digitsStart = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  size_t intDigits = i - digitsStart;
  size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    size_t j = i + 1;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    fracDigits = j - i - 1;
    // 5. and .5 keep the point; a lone point has no digits and is not taken.
    if (intDigits + fracDigits > 0) i = j;
  }
  if (intDigits + fracDigits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expStart = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    // An exponent without digits is left out: 1e+ gives length 1.
    if (j > expStart) i = j;
  }
  return i;
}

double parseDecimal(std::string_view s) {
  std::string tmp(s);
  return std::strtod(tmp.c_str(), nullptr);
}

}  // namespace

double textToNumber(std::string_view text) {
  std::string_view s = trim(text);
  // Blank text is 0 here, though NaN for parseFloat and parseInt.
  if (s.empty()) return 0;
  // No sign is taken before 0x: -0x10 falls through and ends as NaN.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double v = 0;
    for (char c : s.substr(2)) {
      int d = digitValue(c);
      if (d >= 16) return std::numeric_limits<double>::quiet_NaN();
      v = v * 16 + d;
    }
    return v;
  }
  std::string_view body = s;
  bool neg = false;
  if (body[0] == '+' || body[0] == '-') {
    neg = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // 12px stops at 2 of 4 characters and is NaN, where parseFloat gives 12. The check also keeps
  // out words such as inf that strtod would accept.
  if (decimalPrefix(s) != s.size()) return std::numeric_limits<double>::quiet_NaN();
  return parseDecimal(s);
}

double parseFloat(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  std::string_view body = s;
  bool neg = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    neg = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.substr(0, 8) == "Infinity")
    return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  size_t n = decimalPrefix(s);
  if (n == 0) return std::numeric_limits<double>::quiet_NaN();
  return parseDecimal(s.substr(0, n));
}

double parseInt(std::string_view text, int radix) {
  std::string_view s = text;
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  // Runs after the sign is taken, so -0x1F gives -31. With radix 10, 0x1F stops at the x and gives
  // 0.
  if ((radix == 0 || radix == 16) && s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    radix = 16;
  }
  if (radix == 0) radix = 10;
  if (radix < 2 || radix > 36) return std::numeric_limits<double>::quiet_NaN();
  double v = 0;
  size_t used = 0;
  for (char c : s) {
    int d = digitValue(c);
    if (d >= radix) break;
    v = v * radix + d;
    ++used;
  }
  // No digit at all is NaN, which sets it apart from a real 0.
  if (used == 0) return std::numeric_limits<double>::quiet_NaN();
  return neg ? -v : v;
}

}  // namespace rt
