#pragma once
// One order recipe: which meats in which sauces and where on the plate, which
// sides and which dip cups. Customer definitions hold their standing recipes
// as these; today's order and the critic's order are built as new ones.
#include <string>
#include <vector>

namespace dinerGame::data {

// A batch of meat: [meat, amount, arrangement, sauce] in the flat row form.
struct WingRow {
  std::string meat;
  double amount = 0;
  std::string distro;
  std::string sauce;
  bool operator==(const WingRow&) const = default;
};

// A side: [side, amount, arrangement].
struct SideRow {
  std::string side;
  double amount = 0;
  std::string distro;
  bool operator==(const SideRow&) const = default;
};

// One dip cup: [dip]. The same dip in three rows is three cups.
struct DipRow {
  std::string dip;
  bool operator==(const DipRow&) const = default;
};

// The recipe as items, the form a customer carries and states its order in:
// [meat], [sauce] per wing row, then [side] per side row, then [dip] per dip.
using OrderItems = std::vector<std::vector<std::string>>;

class CustomerOrder {
 public:
  explicit CustomerOrder(double month = 0) : month(month) {}

  double month = 0;  // 0 for the regular recipe, else the holiday's month
  std::vector<WingRow> wings;
  std::vector<SideRow> sides;
  std::vector<DipRow> dips;

  // The sauce comes second here but is stored last in the row.
  void addWings(const std::string& meat, const std::string& sauce, double amount,
                const std::string& distro = "distroall");
  void addSide(const std::string& side, double amount, const std::string& distro = "distroall");
  void addDip(const std::string& dip);

  OrderItems getOrderAsArray() const;

  // Pieces that belong to `distro`; with halfOfAll, rows spread over the whole
  // plate add half their pieces to a half-plate arrangement. Dips never count.
  double getAmountForDistro(const std::string& distro, bool halfOfAll = false) const;
  // Wing and side rows (not pieces) with that arrangement.
  double getTypeAmountForDistro(const std::string& distro) const;

  // A deep copy of the rows; the month is not carried over.
  CustomerOrder clone() const;

  std::string output() const { return "?"; }

  bool operator==(const CustomerOrder&) const = default;
};

}  // namespace dinerGame::data
