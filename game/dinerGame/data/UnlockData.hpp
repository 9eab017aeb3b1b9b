#pragma once
// One row of the rank unlock schedule: a topping, a customer or a filler customer.
#include <climits>
#include <optional>
#include <string>
#include <utility>

namespace dinerGame::data {

class UnlockData {
 public:
  UnlockData(int rank, std::string type, std::string tag, std::optional<std::string> title = std::nullopt,
             int maxRank = INT_MAX)
      : type(std::move(type)), tag(std::move(tag)), rank(rank), maxRank(maxRank) {
    this->title = title ? std::move(*title) : this->tag;
  }

  std::string type;  // "topping", "customer", "filler" (or "toppingfiller")
  std::string tag;   // food tag, or the customer's name
  std::string title;
  int rank = 0;
  int maxRank = INT_MAX;
};

}  // namespace dinerGame::data
