#pragma once
// The event a panel button dispatches; its type is the button's event label.
#include <memory>
#include <string>

#include "rt/events/Event.hpp"

namespace marrowby::api::events {

class MenuButtonEvent : public rt::Event {
 public:
  explicit MenuButtonEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable) {}
  MenuButtonEvent(const MenuButtonEvent&) = default;

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<MenuButtonEvent>(*this); }
  // [MenuButtonEvent type="clickContinue" bubbles=true cancelable=false eventPhase=2]
  std::string toString() const;
};

}  // namespace marrowby::api::events
