#pragma once
// A random element of a list and deep copies of nested lists.
#include <cmath>
#include <optional>
#include <vector>

#include "rt/core/Context.hpp"
#include "rt/core/Value.hpp"

namespace marrowby::api::utils {

class ArrayUtility {
 public:
  // The element at floor(r * length); an empty or missing list gives no value.
  static std::optional<rt::Value> getRandom(const rt::Value& list);
  template <class T>
  static std::optional<T> getRandom(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    auto i = static_cast<std::size_t>(std::floor(rt::mathRandom() * static_cast<double>(list.size())));
    return list[i < list.size() ? i : list.size() - 1];
  }
  // A new list in which every inner list is copied the same way and every other
  // element (numbers, texts, records) is shared; a missing list gives an empty list.
  static rt::Value copyMultiArray(const rt::Value& list);
};

}  // namespace marrowby::api::utils
