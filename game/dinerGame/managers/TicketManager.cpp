/*
 * Keeps the day's tickets in a list with the newest on the hanger: adding a ticket first moves the
 * hanging one to the line, and removing the hanging one leaves the hanger empty.
 */
#include "dinerGame/managers/TicketManager.hpp"

#include <algorithm>

#include "dinerGame/models/Ticket.hpp"

namespace dinerGame::managers {

TicketManager::TicketManager(core::GameModule* gameObj) : gameObj(gameObj) { setupManager(); }

TicketManager::~TicketManager() = default;

void TicketManager::setupManager() {
  tickets.clear();
  hangerTicket = nullptr;
}

std::shared_ptr<models::Ticket> TicketManager::addTicket(double customerType) {
  if (hangerTicket) hangerTicket->moveToLine(-1);
  auto ticket = std::make_shared<models::Ticket>(gameObj, customerType, ticketNumber + 1);
  tickets.push_back(ticket);
  // Counted once the ticket exists, so a throw while it is made uses up no number.
  ticketNumber += 1;
  hangerTicket = ticket;
  return ticket;
}

void TicketManager::removeTicket(const std::shared_ptr<models::Ticket>& ticket) {
  if (!ticket) return;
  if (hangerTicket == ticket) hangerTicket = nullptr;
  if (!hasList) return;
  auto it = std::find(tickets.begin(), tickets.end(), ticket);
  if (it == tickets.end()) return;
  // The caller's reference may be into the list itself, so this copy keeps the ticket alive past
  // the erase for destroy.
  auto held = *it;
  tickets.erase(it);
  held->destroy();
}

bool TicketManager::outOfTickets() const { return tickets.empty(); }

void TicketManager::placeEdgeElements() {
  for (const auto& ticket : tickets)
    if (ticket) ticket->placeEdgeElements();
}

void TicketManager::destroy() {
  for (auto& ticket : tickets)
    if (ticket) ticket->destroy();
  tickets.clear();
  hangerTicket = nullptr;
  hasList = false;
}

}  // namespace dinerGame::managers
