#pragma once
// The base of a customer definition: the customer's names, gallery details,
// body and holiday flags and the recipes the customer may order.
//
// A definition fills its fields and recipes in initCustomerData, which calls
// setupOrder as its last step. The base's own initCustomerData does nothing, so
// a bare CustomerDataFile keeps the defaults and holds no recipe. A derived
// definition runs its initCustomerData at the end of its own constructor, where
// its overrides are already in force (see customers/CustomerDefinition).
#include <string>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"

namespace dinerGame::data {

class CustomerDataFile {
 public:
  CustomerDataFile() = default;
  CustomerDataFile(const CustomerDataFile&) = delete;
  CustomerDataFile& operator=(const CustomerDataFile&) = delete;
  virtual ~CustomerDataFile() = default;

  std::string customerName = "Placeholder";
  std::vector<CustomerOrder> customerOrders;  // in the order they were added
  std::string customerClipName = "Placeholder";  // art symbols: "customer_" + clip name + "_" + part
  std::string customerFirstGame = "Tullo's Dovetto";
  std::string thumbColor = "lime";
  bool isCloser = false;
  bool isHuge = false;
  double holidayOutfit = 0;      // month of the holiday outfit, 0 none
  std::string holidayHandExtra;  // hand prop of the holiday outfit; empty: none
  bool hasHolidayMouth = false;
  bool hasHolidayEyes = false;
  bool hasHolidayHands = false;
  bool hasHolidayShoes = false;
  bool notInPool = false;

  virtual void initCustomerData() {}
  virtual void addCustomerOrder(CustomerOrder order);
  // The recipe for a calendar month: the first of that month (a January recipe
  // only when allowJanuary), else the first regular one, else none. The stored
  // recipe itself, which callers only read.
  virtual const CustomerOrder* getCustomerOrder(double month = 0, bool allowJanuary = false) const;
  // The default recipe: 4 wings in BBQ, 4 celery and a ranch cup.
  virtual void setupOrder();
  // Checks left from the recipes' early days; both find nothing to report.
  virtual void verifyOrder() const {}
  virtual bool verifyMonth(const std::string& /*name*/, double /*month*/) const { return false; }
};

}  // namespace dinerGame::data
