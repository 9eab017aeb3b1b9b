/*
 * Builds an order recipe row by row and reads it back as items, piece totals or row counts. The
 * add methods append to three vectors which the queries walk from front to back, so the order of
 * the calls decides the order of the items.
 */
#include "dinerGame/data/CustomerOrder.hpp"

namespace dinerGame::data {

namespace {
const std::string kDistroAll = "distroall";
}

void CustomerOrder::addWings(const std::string& meat, const std::string& sauce, double amount,
                             const std::string& distro) {
  wings.push_back(WingRow{meat, amount, distro, sauce});
}

void CustomerOrder::addSide(const std::string& side, double amount, const std::string& distro) {
  sides.push_back(SideRow{side, amount, distro});
}

void CustomerOrder::addDip(const std::string& dip) { dips.push_back(DipRow{dip}); }

OrderItems CustomerOrder::getOrderAsArray() const {
  OrderItems items;
  // A wing row gives two items: 2 wing rows, 1 side and 3 dips make 8.
  items.reserve(wings.size() * 2 + sides.size() + dips.size());
  for (const auto& row : wings) {
    items.push_back({row.meat});
    items.push_back({row.sauce});
  }
  for (const auto& row : sides) items.push_back({row.side});
  for (const auto& row : dips) items.push_back({row.dip});
  return items;
}

double CustomerOrder::getAmountForDistro(const std::string& distro, bool halfOfAll) const {
  double total = 0;
  auto count = [&](const std::string& rowDistro, double amount) {
    // The exact match comes first, so asking for "distroall" counts its rows in full. With 6 wings
    // on the left and 4 on "distroall", the left half gets 6 + 4 / 2 = 8.
    if (rowDistro == distro) {
      total += amount;
    } else if (halfOfAll && rowDistro == kDistroAll) {
      total += amount / 2;
    }
  };
  for (const auto& row : wings) count(row.distro, row.amount);
  for (const auto& row : sides) count(row.distro, row.amount);
  return total;
}

double CustomerOrder::getTypeAmountForDistro(const std::string& distro) const {
  double rows = 0;
  for (const auto& row : wings) rows += row.distro == distro ? 1 : 0;
  for (const auto& row : sides) rows += row.distro == distro ? 1 : 0;
  return rows;
}

// Equality compares the month too, so the clone of a holiday recipe differs from its source until
// the month is set.
CustomerOrder CustomerOrder::clone() const {
  CustomerOrder copy;
  for (const auto& row : wings) copy.addWings(row.meat, row.sauce, row.amount, row.distro);
  for (const auto& row : sides) copy.addSide(row.side, row.amount, row.distro);
  for (const auto& row : dips) copy.addDip(row.dip);
  return copy;
}

}  // namespace dinerGame::data
