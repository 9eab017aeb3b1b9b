#pragma once
// The words the repairs of a loaded slot share.
#include <cstddef>
#include <string>

namespace dinerGame::data::slot_repair {

inline std::string keyText(const std::string& key) { return "Save slot key \"" + key + "\""; }

inline std::string tooManyEntries(const std::string& key, std::size_t size, std::size_t longest) {
  return keyText(key) + " holds " + std::to_string(size) + " entries, more than the " + std::to_string(longest) +
         " the game knows; the rest are dropped";
}

}  // namespace dinerGame::data::slot_repair
