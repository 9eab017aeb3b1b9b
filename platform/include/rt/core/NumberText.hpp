#pragma once
#include <string>
#include <string_view>

namespace rt {

// The runtime's number-to-text conversion (ECMAScript Number::toString):
// 1500 -> "1500", 0.1 + 0.2 -> "0.30000000000000004", 1e21 -> "1e+21",
// 1e-7 -> "1e-7", -0 -> "0", NaN -> "NaN", Infinity -> "Infinity".
std::string numberToText(double value);

// The runtime's text-to-number conversion (ECMAScript Number(text)): surrounding
// white space is ignored, "" is 0, "0x1F" is hex, anything else malformed is NaN.
double textToNumber(std::string_view text);

// parseInt(text, radix) and parseFloat(text): leading prefix parsing, NaN when none.
double parseInt(std::string_view text, int radix = 0);
double parseFloat(std::string_view text);

}  // namespace rt
