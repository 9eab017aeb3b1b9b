#pragma once
// A taken order's ticket, as the build station and the plate read it: whose
// order it carries and its running number in the day. The ticket's rail, hanger
// and tray behaviour live with the counter.
#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class Ticket {
 public:
  Ticket(core::GameModule* gameObj, double customerType, double ticketNumber)
      : gameObj(gameObj), customerType(customerType), ticketNumber(ticketNumber) {}
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;
  virtual ~Ticket() = default;

  // Releases the ticket's clip.
  virtual void destroy() {}

  core::GameModule* gameObj;
  double customerType = 0;
  double ticketNumber = 0;
};

}  // namespace dinerGame::models
