/*
 * Adds no data to Event, only two type names and a clone() that keeps the class, so handlers typed
 * for TimerEvent accept the copy.
 */
#pragma once
#include "rt/events/Event.hpp"

namespace rt {

class TimerEvent : public Event {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit TimerEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<TimerEvent>(*this); }
};

}  // namespace rt
