/*
 * An event that carries an error text and number beside the base type and flags.
 */
#pragma once
#include "rt/events/Event.hpp"

namespace rt {

class IOErrorEvent : public Event {
 public:
  static constexpr const char* IO_ERROR = "ioError";

  explicit IOErrorEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = {},
                        int errorID = 0)
      : Event(std::move(type), bubbles, cancelable), text(std::move(text)), errorID(errorID) {}
  // Copies as the full class, so text and errorID survive cloning through an Event pointer.
  std::unique_ptr<Event> clone() const override { return std::make_unique<IOErrorEvent>(*this); }

  std::string text;
  int errorID;
};

}  // namespace rt
