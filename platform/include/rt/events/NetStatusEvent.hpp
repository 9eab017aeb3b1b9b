#pragma once
#include "rt/core/Value.hpp"
#include "rt/events/Event.hpp"

namespace rt {

// Status of a shared-object flush and the like; info is an object such as
// { code: "SharedObject.Flush.Success", level: "status" }.
class NetStatusEvent : public Event {
 public:
  static constexpr const char* NET_STATUS = "netStatus";

  explicit NetStatusEvent(std::string type, bool bubbles = false, bool cancelable = false, Value info = {})
      : Event(std::move(type), bubbles, cancelable), info(std::move(info)) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<NetStatusEvent>(*this); }

  Value info;
};

}  // namespace rt
