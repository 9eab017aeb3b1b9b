/*
 * Turns one table row into a working customer definition: the constructor calls initCustomerData,
 * which copies the row's plain fields and finishes with setupOrder, which assembles the regular
 * order.
 */
#include "dinerGame/data/customers/CustomerDefinition.hpp"

#include <utility>

namespace dinerGame::data::customers {

// Keeps a reference, not a copy, so the row must outlive this object.
CustomerDefinition::CustomerDefinition(const CustomerDefinitionRow& row) : row_(row) {
  // The base constructor has run; from here the overrides below are in force.
  initCustomerData();
}

void CustomerDefinition::initCustomerData() {
  customerName = row_.name;
  customerClipName = row_.clipName;
  if (row_.firstGame) customerFirstGame = *row_.firstGame;
  thumbColor = row_.color;
  isCloser = (row_.flags & CustomerDefinitionRow::IS_CLOSER) != 0;
  isHuge = (row_.flags & CustomerDefinitionRow::IS_HUGE) != 0;
  holidayOutfit = row_.holidayOutfit;
  setupOrder();
}

void CustomerDefinition::setupOrder() {
  // With this flag the row's own wings, sides and dips are never read.
  if (row_.flags & CustomerDefinitionRow::DEFAULT_ORDER) {
    CustomerDataFile::setupOrder();
    return;
  }
  CustomerOrder order(0);
  // The sauce moves up to second place here, although the table writes it last.
  for (const auto& w : row_.wings) order.addWings(w.meat, w.sauce, w.amount, w.distro);
  for (const auto& s : row_.sides) order.addSide(s.side, s.amount, s.distro);
  for (const auto& dip : row_.dips) order.addDip(dip);
  addCustomerOrder(std::move(order));
}

}  // namespace dinerGame::data::customers
