#pragma once
// The day's customer manager: the lineup, the spawning and the customer lines.
// Not yet built: this class has only the interface the game shell uses, so that
// a day can be set up, run and released; it spawns nobody yet.
#include <memory>
#include <vector>

#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::models {
class Customer;
}

namespace dinerGame::managers {

class CustomerManager {
 public:
  explicit CustomerManager(core::GameModule* gameObj) : gameObj(gameObj) {}
  CustomerManager(const CustomerManager&) = delete;
  CustomerManager& operator=(const CustomerManager&) = delete;
  virtual ~CustomerManager() = default;

  // Spreads the day's lineup over the day and spawns the first customer.
  virtual void startSpawningCustomers() {}
  // Once per frame of the game cycle.
  virtual void updateManager() {}
  // Empties every customer line.
  virtual void destroy() {}

  core::GameModule* gameObj;
  // Customers now waiting in the counter's order line, first in front.
  std::vector<std::shared_ptr<models::Customer>> orderline;
  // The day's customer numbers in arrival order.
  std::vector<double> customerLineup;

 protected:
  CustomerManager(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::managers
