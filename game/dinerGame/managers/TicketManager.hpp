#pragma once
// The day's tickets. Not yet built: this class has only the interface the game
// shell and the build station use, so that a day can be set up and released and
// a served plate can give its ticket back.
#include <algorithm>
#include <memory>
#include <vector>

#include "dinerGame/core/StandIn.hpp"
#include "dinerGame/models/Ticket.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::managers {

class TicketManager {
 public:
  explicit TicketManager(core::GameModule* gameObj) : gameObj(gameObj) {}
  TicketManager(const TicketManager&) = delete;
  TicketManager& operator=(const TicketManager&) = delete;
  virtual ~TicketManager() = default;

  // Removes every ticket clip.
  virtual void destroy() {}
  // Takes the ticket out of the day's live tickets and destroys it.
  virtual void removeTicket(const std::shared_ptr<models::Ticket>& ticket) {
    if (!ticket) return;
    tickets.erase(std::remove(tickets.begin(), tickets.end(), ticket), tickets.end());
    if (hangerTicket == ticket) hangerTicket = nullptr;
    ticket->destroy();
  }

  core::GameModule* gameObj;
  std::vector<std::shared_ptr<models::Ticket>> tickets;
  std::shared_ptr<models::Ticket> hangerTicket;

 protected:
  TicketManager(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::managers
