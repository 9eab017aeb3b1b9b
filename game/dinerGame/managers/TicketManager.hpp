#pragma once
// The day's tickets: every live ticket in the order it was made, the one on the
// hanger and the running ticket number. One manager lives for one working day;
// ticket numbers start again at 1 each day.
#include <memory>
#include <vector>

#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {
class Ticket;
}

namespace dinerGame::managers {

class TicketManager {
 public:
  explicit TicketManager(core::GameModule* gameObj);
  TicketManager(const TicketManager&) = delete;
  TicketManager& operator=(const TicketManager&) = delete;
  virtual ~TicketManager();

  void setupManager();
  // Sends the hanging ticket to the rail and hangs a new one for the customer.
  virtual std::shared_ptr<models::Ticket> addTicket(double customerType);
  // Forgets and destroys a ticket (its plate was served); anything else is left alone.
  virtual void removeTicket(const std::shared_ptr<models::Ticket>& ticket);
  // No ticket is left: the day may close.
  virtual bool outOfTickets() const;
  // The window changed shape: the hanger and the rail, and the tickets on them, follow the visible edges.
  void placeEdgeElements();
  // Destroys every ticket, the one on the plate too, and drops the list.
  virtual void destroy();

  core::GameModule* gameObj;
  std::vector<std::shared_ptr<models::Ticket>> tickets;
  std::shared_ptr<models::Ticket> hangerTicket;
  double ticketNumber = 0;

 protected:
  TicketManager(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

 private:
  // False once destroyed: a plate served afterwards finds no list.
  bool hasList = true;
};

}  // namespace dinerGame::managers
