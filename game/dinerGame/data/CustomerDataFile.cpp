/*
 * Keeps a customer's recipes in insertion order and picks one by month with a linear scan, so the
 * earliest match wins.
 */
#include "dinerGame/data/CustomerDataFile.hpp"

#include <utility>

#include "dinerGame/data/GameData.hpp"

namespace dinerGame::data {

void CustomerDataFile::addCustomerOrder(CustomerOrder order) { customerOrders.push_back(std::move(order)); }

const CustomerOrder* CustomerDataFile::getCustomerOrder(double month, bool allowJanuary) const {
  for (const auto& order : customerOrders) {
    // A January request without allowJanuary matches nothing here and falls through to the regular
    // recipe.
    if (order.month == month && (order.month != GameData::MONTH_JANUARY || allowJanuary)) return &order;
  }
  for (const auto& order : customerOrders) {
    if (order.month == 0) return &order;
  }
  // Reached with no recipes, for example.
  return nullptr;
}

void CustomerDataFile::setupOrder() {
  CustomerOrder order(0);
  order.addWings("wing", "bbq", 4, "distroall");
  order.addSide("celery", 4, "distroall");
  order.addDip("ranch");
  addCustomerOrder(std::move(order));
}

}  // namespace dinerGame::data
