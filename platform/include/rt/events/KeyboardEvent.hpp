#pragma once
#include <cstdint>

#include "rt/events/Event.hpp"

namespace rt {

// Key presses; they go to the stage focus (or the stage) and bubble. The
// character a key types on the player's layout comes as a TextEvent after it.
class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false, uint32_t charCode = 0,
                         uint32_t keyCode = 0)
      : Event(std::move(type), bubbles, cancelable), charCode(charCode), keyCode(keyCode) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }

  uint32_t charCode;
  uint32_t keyCode;
  bool ctrlKey = false, altKey = false, shiftKey = false;
};

// Typed text, as the keyboard's layout and Shift make it: for a focused input
// field, or the stage when nothing has the focus.
class TextEvent : public Event {
 public:
  static constexpr const char* TEXT_INPUT = "textInput";
  static constexpr const char* LINK = "link";

  explicit TextEvent(std::string type, bool bubbles = true, bool cancelable = true, std::string text = {})
      : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<TextEvent>(*this); }

  std::string text;
};

}  // namespace rt
