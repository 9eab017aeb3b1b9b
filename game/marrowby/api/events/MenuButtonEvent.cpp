/*
 * Writes a button event as one line of text, with its flags as words and its phase as a number.
 */
#include "marrowby/api/events/MenuButtonEvent.hpp"

namespace marrowby::api::events {

std::string MenuButtonEvent::toString() const {
  auto flag = [](bool b) { return b ? "true" : "false"; };
  return std::string("[MenuButtonEvent type=\"") + type() + "\" bubbles=" + flag(bubbles()) +
         " cancelable=" + flag(cancelable()) + " eventPhase=" + std::to_string(static_cast<int>(eventPhase())) + "]";
}

}  // namespace marrowby::api::events
