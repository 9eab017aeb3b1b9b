#pragma once
// A physical keyboard on a headless host, as the window host reports its keys:
// for each typed character a key press with the key's code and its unshifted
// character (upper case for a shifted letter), the text it types, then the
// release. Characters with no key of their own on a plain layout (those typed
// with shift but letters) send their text alone. Editing keys send their press alone.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/app/Runtime.hpp"

namespace testing_support {

// The key code the window host gives the key that types `c` (0 for none it maps).
inline uint32_t keyCodeOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return static_cast<uint32_t>(std::toupper(u));
  switch (c) {
    case ' ': return 32;
    case ';': return 186;
    case '=': return 187;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    case '`': return 192;
    case '\'': return 222;
    default: return 0;
  }
}

inline void typeKeys(rt::Runtime& runtime, std::string_view typed) {
  for (char c : typed) {
    const uint32_t code = keyCodeOf(c);
    const auto ch = static_cast<uint32_t>(static_cast<unsigned char>(c));
    if (code) runtime.keyDown(static_cast<int>(code), ch);
    runtime.textInput(std::string(1, c));
    if (code) runtime.keyUp(static_cast<int>(code), ch);
  }
  runtime.deliverInput();
}

// One key of any layout as the window host reports it: its press with the
// runtime's key code and charCode (none when the runtime has no code for the
// key, as for AZERTY's top row), the text the layout and Shift make it type
// ("" for none: Backspace, Enter, Ctrl+key), then its release.
struct Stroke {
  uint32_t keyCode;
  uint32_t charCode;
  std::string text;
};

inline void strike(rt::Runtime& runtime, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    if (s.keyCode) runtime.keyDown(static_cast<int>(s.keyCode), s.charCode);
    if (!s.text.empty()) runtime.textInput(s.text);
    if (s.keyCode) runtime.keyUp(static_cast<int>(s.keyCode), s.charCode);
  }
  runtime.deliverInput();
}

// Backspace, Enter, the arrows, Home and End.
inline void pressKey(rt::Runtime& runtime, uint32_t keyCode) {
  runtime.keyDown(static_cast<int>(keyCode), keyCode == 8 || keyCode == 13 ? keyCode : 0);
  runtime.keyUp(static_cast<int>(keyCode), keyCode == 8 || keyCode == 13 ? keyCode : 0);
  runtime.deliverInput();
}

}  // namespace testing_support
