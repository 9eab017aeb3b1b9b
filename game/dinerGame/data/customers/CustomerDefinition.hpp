#pragma once
// The 89 customer definitions. They differ only by data, so each is a row of
// one table and one class builds a definition from its row. The row's position
// is the customer number less one: it indexes every per-customer list of the
// save slot, so rows are never reordered, removed or inserted.
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerDataFile.hpp"

namespace dinerGame::data::customers {

struct CustomerDefinitionRow {
  enum Flags : unsigned { IS_CLOSER = 1, IS_HUGE = 2, DEFAULT_ORDER = 4 };

  std::string name;
  std::string clipName;                  // the definition's class is "Customer" + clip name
  std::optional<std::string> firstGame;  // none: keeps the base's default
  std::string color;
  unsigned flags = 0;
  double holidayOutfit = 0;
  std::vector<WingRow> wings;  // regular recipe, in order; unused with DEFAULT_ORDER
  std::vector<SideRow> sides;
  std::vector<std::string> dips;

  std::string className() const { return "Customer" + clipName; }
};

// The definitions in customer-number order, from CustomerViva (1) to
// CustomerTulloBenvo (89).
const std::vector<CustomerDefinitionRow>& customerDefinitionTable();

class CustomerDefinition final : public CustomerDataFile {
 public:
  explicit CustomerDefinition(const CustomerDefinitionRow& row);

  void initCustomerData() override;
  void setupOrder() override;

 private:
  const CustomerDefinitionRow& row_;
};

}  // namespace dinerGame::data::customers
