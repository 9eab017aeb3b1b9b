#pragma once
// The day's customers. The constructor decides the lineup (who comes today, in
// which order, which arrivals are dining-room guests and who sits with them);
// during the day the manager spawns the lineup on the day clock and keeps the
// five lines of figures present in the restaurant. The figures move themselves
// from line to line (models::Customer); the lines are the one record of who
// stands where.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::models {
class Customer;
class FurnitureItem;
}

namespace dinerGame::managers {

class CustomerManager {
 public:
  using Line = std::vector<std::shared_ptr<models::Customer>>;

  // Decides the day's lineup at once.
  explicit CustomerManager(core::GameModule* gameObj);
  CustomerManager(const CustomerManager&) = delete;
  CustomerManager& operator=(const CustomerManager&) = delete;
  virtual ~CustomerManager();

  // --- the lineup ---
  // Empties the lines and the lineup lists, then decides the lineup.
  void setupManager();
  // Day one: two regulars, no closer, nobody new, no dining guest.
  void trainingLineup();
  void decideLineup();

  // --- the running day ---
  // Sets the spawn timings and, outside training, brings the first customer in.
  virtual void startSpawningCustomers();
  // Once per frame of the game cycle.
  virtual void updateManager();
  // Brings in the next customer of the lineup when allowed.
  void spawnCustomer();
  void addCustomer(double customerNumber, bool isDining, double buddy = -1);
  // The figure waiting for that customer's order; a figure still walking off
  // is pushed into its waiting line first. Null when none.
  std::shared_ptr<models::Customer> getWaitingCustomer(double customerNumber);
  // Takes a served figure out of its waiting line and destroys it.
  void deleteCustomer(const std::shared_ptr<models::Customer>& customer);
  void shiftCustomersInWaitLine(std::size_t from);
  void shiftCustomersInOrderLine();
  // Lets the next held-back dining order come to the counter with the waiter.
  void checkForWaitingDining();
  void resetAllCustomerContainers();
  // The lobby's right edge moved (the window changed shape): the figures in the
  // lobby's lines follow it (models::Customer::followRightEdge).
  void followRightEdge(double from, double to);
  bool outOfCustomers(bool strict = false) const;
  // A waiter stands in the order line or walks in the leave line.
  bool isWaiterInLine() const;
  // Destroys the figures still in the lines at the end of the day.
  virtual void destroy();

  // --- the lobby's activities (visual only) ---
  // Gives every figure in the wait and order lines an activity at a nearby
  // lobby item, or an idle pose; drawn afresh each time the lobby is shown.
  void updateCustomersForBonuses();
  // The lobby items near place `spot` (0 = front) of "waitline" or "orderline".
  std::vector<models::FurnitureItem*> getBonusesWithinRange(const std::string& lineName, double spot) const;
  // Places per line that can get an activity.
  double maxPerLine = 6;

  // Takes `customer` out of `line`, found by identity; false when it is not there.
  static bool removeFromLine(Line& line, const models::Customer* customer);
  static bool lineHolds(const Line& line, const models::Customer* customer);

  core::GameModule* gameObj;

  // Customers per day by rank (index = rank, ranks from 16 on use the last).
  std::vector<double> numberOfCustomers{4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7};
  // Today's customer numbers in arrival order, with one dining mark and one
  // buddy (−1 none) per arrival.
  std::vector<double> customerLineup;
  std::vector<bool> diningLineup;
  std::vector<double> diningBuddies;
  bool showNewCustomer = false;
  double showNewCustomerNum = 1;

  double totalCustomers = 0;
  double lastSpawnTime = 0;
  double spawnTiming = 0;
  double minSpawnTiming = 0;
  double firstSpawnTiming = 750;

  Line orderline;
  Line leaveline;
  Line waitline;
  Line dining_order_line;
  Line dining_wait_line;

  // Uniform numbers in [0, 1) for the lineup's draws; the runtime's by default.
  std::function<double()> random;

 protected:
  // Keeps the game object and decides nothing: test doubles start from here.
  CustomerManager(core::GameModule* gameObj, core::StandIn);
  // Makes one arriving figure, which then enters a line by itself.
  virtual std::shared_ptr<models::Customer> newCustomer(double customerNumber, bool isDining, double buddy);

 private:
  double now() const;
  std::size_t randomIndex(std::size_t length);
  void holidayReplacements(std::vector<double>& holidayList, double target, double month);
  void markDiningGuests();
};

}  // namespace dinerGame::managers
