/*
 * Picks from and copies dynamic lists, treating a value that is not an array as empty.
 */
#include "marrowby/api/utils/ArrayUtility.hpp"

namespace marrowby::api::utils {

std::optional<rt::Value> ArrayUtility::getRandom(const rt::Value& list) {
  if (!list.isArray()) return std::nullopt;
  return getRandom(list.array().items);
}

rt::Value ArrayUtility::copyMultiArray(const rt::Value& list) {
  rt::Value out = rt::Value::newArray();
  if (!list.isArray()) return out;
  // Copying [1, [2, 3]] recurses once, for the inner list.
  for (const auto& item : list.array()) out.array().push_back(item.isArray() ? copyMultiArray(item) : item);
  return out;
}

}  // namespace marrowby::api::utils
