#pragma once
// The runtime's key codes (KeyboardEvent::keyCode). Letters and digits use their
// upper-case ASCII codes; the window host maps its keys onto these.
#include <cstdint>

namespace rt {

struct Keyboard {
  static constexpr uint32_t BACKSPACE = 8;
  static constexpr uint32_t TAB = 9;
  static constexpr uint32_t ENTER = 13;
  static constexpr uint32_t SHIFT = 16;
  static constexpr uint32_t CONTROL = 17;
  static constexpr uint32_t ALTERNATE = 18;
  static constexpr uint32_t ESCAPE = 27;
  static constexpr uint32_t SPACE = 32;
  static constexpr uint32_t PAGE_UP = 33;
  static constexpr uint32_t PAGE_DOWN = 34;
  static constexpr uint32_t END = 35;
  static constexpr uint32_t HOME = 36;
  static constexpr uint32_t LEFT = 37;
  static constexpr uint32_t UP = 38;
  static constexpr uint32_t RIGHT = 39;
  static constexpr uint32_t DOWN = 40;
  static constexpr uint32_t INSERT = 45;
  static constexpr uint32_t DELETE = 46;
  static constexpr uint32_t NUMBER_0 = 48;  // to NUMBER_9 = 57
  static constexpr uint32_t A = 65;         // to Z = 90
  static constexpr uint32_t F1 = 112;       // to F12 = 123
  static constexpr uint32_t F11 = 122;
};

}  // namespace rt
