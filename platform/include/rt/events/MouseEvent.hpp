#pragma once
#include "rt/events/Event.hpp"

namespace rt {

class InteractiveObject;

// Pointer events. Presses, releases and moves bubble; roll-over and roll-out do not.
class MouseEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* CLICK = "click";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";

  explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                      double localY = 0)
      : Event(std::move(type), bubbles, cancelable), localX(localX), localY(localY) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }

  double localX;
  double localY;
  double stageX = 0;
  double stageY = 0;
  bool buttonDown = false;
  bool ctrlKey = false, altKey = false, shiftKey = false;
  // The object the pointer came from or went to (roll and over/out events).
  InteractiveObject* relatedObject = nullptr;
};

}  // namespace rt
