#pragma once
// The day's tickets. Not yet built: this class has only the interface the game
// shell uses, so that a day can be set up and released; it holds no tickets yet.
#include "dinerGame/core/StandIn.hpp"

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
  // True when no ticket is left: the day may close.
  virtual bool outOfTickets() const { return true; }

  core::GameModule* gameObj;

 protected:
  TicketManager(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::managers
