/*
 * Draws up the day's arrivals once, as three parallel lists of customer number, dining mark and
 * buddy, and then brings them in one by one as the clock and the lines allow. totalCustomers is
 * both the count of arrivals so far and the index of the next one. The lineup is decided from the
 * user and customer data, so both must exist before the manager is built, and
 * startSpawningCustomers must set the timings before updateManager runs. Serving goes through
 * getWaitingCustomer and deleteCustomer, which closes the gap in the wait line, and outOfCustomers
 * tells when the day has run dry.
 */
#include "dinerGame/managers/CustomerManager.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/MovieClip.hpp"

namespace dinerGame::managers {

using marrowby::api::utils::Tracer;
using models::Customer;

namespace {

// Puts a comma before every entry but the first: {8, 9} gives "8,9", and an empty list gives "".
std::string joined(const std::vector<double>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + rt::numberToText(list[i]);
  return out;
}

std::string joined(const std::vector<bool>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += std::string(i ? "," : "") + (list[i] ? "true" : "false");
  return out;
}

bool contains(const std::vector<double>& list, double value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Deletes the first occurrence, if there is one.
void removeValue(std::vector<double>& list, double value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// random is set before the body runs, because deciding the lineup already draws from it.
CustomerManager::CustomerManager(core::GameModule* gameObj) : gameObj(gameObj), random(rt::mathRandom) {
  setupManager();
}

CustomerManager::CustomerManager(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj), random(rt::mathRandom) {}

CustomerManager::~CustomerManager() = default;

// Without controls the clock reads 0.
double CustomerManager::now() const { return gameObj->controls ? gameObj->controls->gameplayTimer : 0; }

// The list must not be empty: with length 0 the result is still 0, which is no valid index, so
// callers test for that first. A draw of 0.5 over 5 entries gives floor(2.5) = 2; the min keeps a
// draw of exactly 1 inside the list.
std::size_t CustomerManager::randomIndex(std::size_t length) {
  auto i = static_cast<std::size_t>(std::floor(random() * static_cast<double>(length)));
  return std::min(i, length - 1);
}

// ------------------------------------------------------------------ lineup

void CustomerManager::setupManager() {
  // Spawning reads the lineup from this index, so a new lineup has to start again at 0.
  totalCustomers = 0;
  orderline.clear();
  leaveline.clear();
  waitline.clear();
  dining_order_line.clear();
  dining_wait_line.clear();
  customerLineup.clear();
  diningLineup.clear();
  diningBuddies.clear();
  if (gameObj->userData->currentDay == 1)
    trainingLineup();
  else
    decideLineup();
}

void CustomerManager::trainingLineup() {
  // The three lists must keep the same length, because spawnCustomer reads them all with one
  // index.
  customerLineup = {8, 9};
  diningLineup = {false, false};
  diningBuddies = {-1, -1};
}

void CustomerManager::decideLineup() {
  data::UserData& user = *gameObj->userData;
  data::CustomerData& catalogue = *gameObj->customerData;

  const double rank = user.getRank();
  // A rank read from a damaged slot must still pick a table entry.
  const double lastIndex = static_cast<double>(numberOfCustomers.size() - 1);
  if (!std::isfinite(rank))
    Tracer::error("Rank " + rt::numberToText(rank) + " is no rank: the day gets the fewest customers.");
  // Rank 5.7 uses entry 5 (5 customers), rank 40 the last entry (7) and a negative rank the first.
  // NaN is sorted out beforehand, since clamp would let it through to the index cast.
  const double idx = std::isfinite(rank) ? std::clamp(std::floor(rank), 0.0, lastIndex) : 0.0;
  const double n = numberOfCustomers[static_cast<std::size_t>(idx)];
  // The closer's place is set aside here. For n = 6 that leaves 5 slots: with a newest customer
  // and a topping guest, 3 random draws remain, and the closer makes 6 again.
  double slots = n - 1;

  std::vector<double> pool = user.getCustomerPool(n - 1, false);
  double newest = user.getNewestCustomer();
  // 0 stands for nobody, so above rank 68 the New Year swap and the newest customer's place below
  // are both skipped.
  if (rank > 68) newest = 0;
  const double closer = user.getCloserCustomer();

  // Holiday guests: the calendar only asks for them outside an ordinary January.
  const double month = user.getMonth();
  const bool newYear = user.isNewYear();
  const bool holidayTime = month != 1 || newYear;
  std::vector<double> holidayList;
  if (holidayTime) holidayList = catalogue.getCustomersWithHolidayOrder(month, pool);
  // With 7 customers the target is 3; with 5 it is 2, because the minimum wins over 1. A target of
  // 0 turns the replacements off.
  const double holidayTarget = holidayTime ? std::max(2.0, n - 4) : 0;

  Tracer::log("-- Possible Customers: " + joined(pool) + ".  New Customer: " + rt::numberToText(newest) +
              ". Closer Customer: " + rt::numberToText(closer) + ". Holiday Orders: " + joined(holidayList) +
              ". Target Holiday # to use: " + rt::numberToText(holidayTarget));

  customerLineup.clear();

  // The swap needs a newest customer to replace; without one, the New Year adds nobody here.
  if (newYear && newest > 0 && !holidayList.empty()) {
    const double chosen = holidayList[randomIndex(holidayList.size())];
    Tracer::log("(It's a New Year, the newest (" + rt::numberToText(newest) +
                ") is actually old, pick a holiday customer instead: " + rt::numberToText(chosen) + ")");
    newest = chosen;
  }

  if (newest > 0) {
    customerLineup.push_back(newest);
    // Whoever is placed leaves both lists, so that neither the random draws nor the holiday
    // replacements can bring the same customer in a second time.
    removeValue(pool, newest);
    removeValue(holidayList, newest);
    slots -= 1;
    if (user.alreadyEarnedCustomer(newest)) {
      Tracer::log("Already Earned Customer " + rt::numberToText(newest) + ".");
      showNewCustomer = false;
    } else {
      Tracer::log("Customer " + rt::numberToText(newest) + " is new!");
      showNewCustomer = true;
      showNewCustomerNum = newest;
    }
  }

  const std::string topping = user.getToppingToReveal();
  Tracer::log("Which Topping to Reveal/Feature: " + topping);
  // A topping costs a slot only if somebody has to be added for it. When the newest customer
  // already orders it, or the customer found is already in the lineup, slots stays as it is.
  if (topping == "none") {
    Tracer::log("No new toppings to feature.");
  } else if (newest > 0 && catalogue.customersHaveTopping(newest, topping)) {
    Tracer::log("Customer " + rt::numberToText(newest) + " is already ordering " + topping +
                ". Don't need to add one in for this.");
  } else {
    const double c = catalogue.getCustomerWithTopping(topping, pool);
    if (c > 0 && !contains(customerLineup, c)) {
      Tracer::log("Add Customer " + rt::numberToText(c) + " to order " + topping);
      customerLineup.push_back(c);
      removeValue(pool, c);
      removeValue(holidayList, c);
      slots -= 1;
    } else if (c <= 0) {
      Tracer::log("Couldn't find a Customer to order " + topping);
    }
  }

  // Draws without putting back. If the pool runs out, the remaining passes do nothing and the day
  // simply has fewer customers.
  for (double pass = 0; pass < slots; ++pass) {
    if (pool.empty()) continue;
    const std::size_t i = randomIndex(pool.size());
    const double picked = pool[i];
    customerLineup.push_back(picked);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    removeValue(holidayList, picked);
  }

  // The closer has to be last: spawnCustomer recognises the closer by the last index alone.
  customerLineup.push_back(closer);
  if (holidayTarget > 0) holidayReplacements(holidayList, holidayTarget, month);

  // Marks and buddies come after the holiday replacements, because markDiningGuests keeps everyone
  // in the final lineup out of the buddy draw.
  diningLineup.assign(customerLineup.size(), false);
  diningBuddies.assign(customerLineup.size(), -1);
  if (user.getDay() >= data::GameData::DAY_TO_HIRE) markDiningGuests();

  Tracer::log("Chosen Customers Today: " + joined(customerLineup));
  Tracer::log("Dining Lineup: " + joined(diningLineup));
  Tracer::log("Dining Buddies: " + joined(diningBuddies));
}

// Swaps ordinary customers for holiday ones until the whole lineup, newest and closer included,
// reaches the target or the list is used up. A lineup that already has enough is left alone.
// Starting at the third place also spares the guest added for a topping, who is never placed later
// than second.
void CustomerManager::holidayReplacements(std::vector<double>& holidayList, double target, double month) {
  data::CustomerData& catalogue = *gameObj->customerData;
  const auto holidayCount = [&] {
    double count = 0;
    for (double c : customerLineup)
      if (catalogue.customersHaveHolidayOrder(c, month)) count += 1;
    return count;
  };
  // From the third arrival to the second-to-last: the newest and the closer keep their places.
  for (std::size_t i = 2; i + 1 < customerLineup.size(); ++i) {
    // Counted afresh for each place, so the swaps stop as soon as the target is met.
    if (holidayList.empty() || holidayCount() >= target) return;
    if (catalogue.customersHaveHolidayOrder(customerLineup[i], month)) continue;
    const std::size_t k = randomIndex(holidayList.size());
    Tracer::log(" -- Not enough holiday, replace " + rt::numberToText(customerLineup[i]) +
                " with a holiday guy: " + rt::numberToText(holidayList[k]));
    customerLineup[i] = holidayList[k];
    // A used holiday customer leaves the list, so nobody is swapped in twice.
    holidayList.erase(holidayList.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void CustomerManager::markDiningGuests() {
  std::vector<double> buddyPool = gameObj->userData->getCustomerPool(99, true);
  // Walks backwards so that an erase moves only entries already looked at.
  for (std::size_t i = buddyPool.size(); i-- > 0;) {
    if (contains(customerLineup, buddyPool[i])) buddyPool.erase(buddyPool.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const std::size_t length = customerLineup.size();
  for (std::size_t i = 1; i + 1 < length; ++i) {
    // The second arrival dines, and in a lineup longer than 4 the second-to-last does too: 4
    // customers give index 1 only, 6 give indexes 1 and 4. The closer is never marked.
    if (i != 1 && !(i == length - 2 && length > 4)) continue;
    diningLineup[i] = true;
    // With no buddy left the guest stays marked as dining but keeps -1 and sits alone.
    if (buddyPool.empty()) continue;
    const std::size_t k = randomIndex(buddyPool.size());
    diningBuddies[i] = buddyPool[k];
    buddyPool.erase(buddyPool.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// ------------------------------------------------------------ spawning

void CustomerManager::startSpawningCustomers() {
  // Both thresholds start at 0, which would make an arrival due on every frame, so they must be
  // set before updateManager runs.
  spawnTiming = 1800;
  minSpawnTiming = 1800;
  if (!gameObj->training) spawnCustomer();
}

void CustomerManager::updateManager() {
  // Day one follows the training instead of the clock. Repeated calls do no harm to the count,
  // since spawnCustomer returns once both customers of the training lineup have come.
  if (gameObj->userData->currentDay == 1) {
    if (gameObj->isTraining(1) && orderline.empty())
      spawnCustomer();
    else if (gameObj->isTraining(22))
      spawnCustomer();
    return;
  }
  const double gap = now() - lastSpawnTime;
  if (totalCustomers >= static_cast<double>(customerLineup.size())) return;
  // The first matching case wins. With the three lobby lines empty the next customer comes at
  // once; figures in the dining lines do not hold this up.
  if (orderline.empty() && waitline.empty() && leaveline.empty()) {
    spawnCustomer();
  } else if (gap >= minSpawnTiming && orderline.empty()) {
    // The second customer needs only 750 on the clock if the order line is clear. The last case
    // does not look at the order line, so after 1800 someone comes even when others are queuing.
    spawnCustomer();
  } else if (gap >= firstSpawnTiming && orderline.empty() && totalCustomers == 1) {
    Tracer::log("Quicker Second Customer!");
    spawnCustomer();
  } else if (gap >= spawnTiming) {
    spawnCustomer();
  }
}

void CustomerManager::spawnCustomer() {
  const double t = totalCustomers;
  // Returning before anything is counted lets a later frame try the same closer again.
  const double length = static_cast<double>(customerLineup.size());
  // The closer waits until no dining order is held back.
  if (t == length - 1 && !dining_order_line.empty()) return;
  // The lineup is used up, or was empty from the start; the list reads below rely on this check.
  if (t >= length) return;
  const auto i = static_cast<std::size_t>(t);
  const double number = customerLineup[i];
  bool dining = diningLineup[i];
  const double buddy = diningBuddies[i];
  // Without a waiter the guest comes as an ordinary customer instead of being dropped.
  if (dining && !gameObj->userData->didCreateWaiter) {
    Tracer::error("This was supposed to be a dining customer, but you don't have a waiter!");
    dining = false;
  }
  if (gameObj->orderScreen) {
    gameObj->orderScreen->clicksToStation = 0;
    if (t == length - 1) gameObj->orderScreen->playOpenSignChange();
  }
  addCustomer(number, dining, buddy);
  // The gap starts again even when the figure could not be made.
  lastSpawnTime = now();
}

void CustomerManager::addCustomer(double customerNumber, bool isDining, double buddy) {
  // Counted before the attempt, so a customer who fails to load is not tried again and
  // outOfCustomers can still become true.
  totalCustomers += 1;
  // A customer whose art is missing stays away; the day goes on with the others.
  try {
    newCustomer(customerNumber, isDining, buddy);
  } catch (const std::exception& e) {
    Tracer::error("Error adding customer " + rt::numberToText(customerNumber) + ": " + e.what());
  }
}

// addCustomer does not keep the returned pointer; the line the figure enters is what holds it for
// this manager.
std::shared_ptr<Customer> CustomerManager::newCustomer(double customerNumber, bool isDining, double buddy) {
  return Customer::create(gameObj, customerNumber, isDining, buddy);
}

// --------------------------------------------------------------- lines

bool CustomerManager::removeFromLine(Line& line, const Customer* customer) {
  auto it = std::find_if(line.begin(), line.end(), [&](const auto& c) { return c.get() == customer; });
  if (it == line.end()) return false;
  line.erase(it);
  return true;
}

bool CustomerManager::lineHolds(const Line& line, const Customer* customer) {
  return std::any_of(line.begin(), line.end(), [&](const auto& c) { return c.get() == customer; });
}

// Looks in the leave line last. A figure found there is moved first because deleteCustomer
// searches only the two waiting lines.
std::shared_ptr<Customer> CustomerManager::getWaitingCustomer(double customerNumber) {
  for (const auto& c : waitline)
    if (c->customerType == customerNumber) return c;
  for (const auto& c : dining_wait_line)
    if (c->customerType == customerNumber) return c;
  for (const auto& c : leaveline) {
    if (c->customerType != customerNumber) continue;
    std::shared_ptr<Customer> found = c;  // the push-on below takes it off the leave line
    if (found->isWaiter)
      found->moveToDiningWaiting();
    else
      found->moveToWaitLine();
    // Returning right away matters here, because the move may have changed the list this loop is
    // walking.
    return found;
  }
  return nullptr;
}

// Pass a pointer held outside the lines: erasing moves the entries of waitline, so a reference
// into it would no longer name this customer. The figure is destroyed even when neither line holds
// it.
void CustomerManager::deleteCustomer(const std::shared_ptr<Customer>& customer) {
  if (!customer) return;
  auto it = std::find(waitline.begin(), waitline.end(), customer);
  if (it != waitline.end()) {
    // The place is worked out before the erase invalidates the iterator. Removing place 1 of four
    // moves places 2 and 3 up to 1 and 2, so the shift starts at 1.
    const auto index = static_cast<std::size_t>(it - waitline.begin());
    waitline.erase(it);
    shiftCustomersInWaitLine(index);
  } else if (!removeFromLine(dining_wait_line, customer.get())) {
    Tracer::error("Couldn't find this customer in either the waitline OR the dining_wait_line: " +
                  customer->customerName);
  }
  customer->destroy();
}

// Needs the order screen, whose front position and spacing set the targets: place 0 stands at
// waitLineTargetX and place 2 two spacings on. Figures before `from` keep their targets.
void CustomerManager::shiftCustomersInWaitLine(std::size_t from) {
  const screens::OrderScreen& screen = *gameObj->orderScreen;
  const Line figures = waitline;  // a shift never changes the line, but keep the walk safe
  for (std::size_t i = from; i < figures.size(); ++i)
    figures[i]->shiftInWaitLine(screen.waitLineTargetX + static_cast<double>(i) * screen.customerSpacing);
}

void CustomerManager::shiftCustomersInOrderLine() {
  const screens::OrderScreen& screen = *gameObj->orderScreen;
  const Line figures = orderline;
  for (std::size_t i = 0; i < figures.size(); ++i)
    figures[i]->shiftInOrderLine(screen.orderLineTargetX + static_cast<double>(i) * screen.customerSpacing);
}

void CustomerManager::checkForWaitingDining() {
  if (dining_order_line.empty()) return;
  Tracer::log("There was someone waiting in the dining room!  Bring them in with the waiter now!");
  // Takes the one who has waited longest. The copy keeps the figure alive should the call take it
  // out of the list.
  std::shared_ptr<Customer> next = dining_order_line.front();
  next->removeFromDiningQueue();
}

void CustomerManager::resetAllCustomerContainers() {
  for (const auto& c : Line(waitline)) c->resetContainer();
  for (const auto& c : Line(orderline)) c->resetContainer();
}

void CustomerManager::followRightEdge(double from, double to) {
  for (const Line* line : {&orderline, &leaveline, &waitline})
    for (const auto& c : Line(*line)) c->followRightEdge(from, to);
}

// Never true while arrivals are still to come. The loose form already holds when a single figure
// is left waiting for food: one in waitline and none in dining_wait_line passes, one in each does
// not. The strict form wants all five lines empty.
bool CustomerManager::outOfCustomers(bool strict) const {
  if (totalCustomers < static_cast<double>(customerLineup.size())) return false;
  if (strict) {
    return orderline.empty() && leaveline.empty() && waitline.empty() && dining_order_line.empty() &&
           dining_wait_line.empty();
  }
  if (!leaveline.empty() || !orderline.empty() || !dining_order_line.empty()) return false;
  return (waitline.size() <= 1 && dining_wait_line.empty()) || (waitline.empty() && dining_wait_line.size() <= 1);
}

bool CustomerManager::isWaiterInLine() const {
  const auto waiter = [](const auto& c) { return c->isWaiter; };
  return std::any_of(orderline.begin(), orderline.end(), waiter) ||
         std::any_of(leaveline.begin(), leaveline.end(), waiter);
}

void CustomerManager::destroy() {
  // Each figure's destroy leaves the lists alone; copies keep the walk safe anyway.
  for (Line* line : {&waitline, &leaveline, &orderline, &dining_wait_line}) {
    for (const auto& c : Line(*line)) c->destroy();
    line->clear();
  }
}

}  // namespace dinerGame::managers
