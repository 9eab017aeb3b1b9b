#pragma once
// The words the repairs of a loaded slot share.
#include <cstddef>
#include <string>

#include "rt/core/Value.hpp"

namespace dinerGame::data::slot_repair {

inline std::string keyText(const std::string& key) { return "Save slot key \"" + key + "\""; }

// An entry of a list as a repair line shows it: a text quoted and cut, a
// Boolean by its value, anything else by its kind.
inline std::string entryText(const rt::Value& v) {
  if (v.isString()) return "\"" + v.asString().substr(0, 40) + "\"";
  if (v.isBool()) return v.asBool() ? "true" : "false";
  return v.kindName();
}

inline std::string tooManyEntries(const std::string& key, std::size_t size, std::size_t longest) {
  return keyText(key) + " holds " + std::to_string(size) + " entries, more than the " + std::to_string(longest) +
         " the game knows; the rest are dropped";
}

// The line for a list whose length the game's tables fix, when the slot lacks
// it or holds something else in its place (`instead`, as a line names a value):
// one line, saying how the list is rebuilt.
inline std::string listLost(const std::string& key, const std::string& instead, const std::string& rebuilt) {
  return (instead.empty() ? "Save slot lacks \"" + key + "\"" : keyText(key) + " holds " + instead + " in place of its list") +
         "; " + rebuilt;
}

// The line for such a list holding fewer entries than its table.
inline std::string fewerEntries(const std::string& key, std::size_t held, std::size_t length,
                                const std::string& rest) {
  return keyText(key) + " holds " + std::to_string(held) + " of its " + std::to_string(length) + " entries; " + rest;
}

}  // namespace dinerGame::data::slot_repair
