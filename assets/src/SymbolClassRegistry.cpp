/*
 * Maps symbol names to movie clip factories and the labels registered with them. Entries are added
 * first and looked up later; an unknown name throws in make but yields an empty list from
 * labelsUsed.
 */
#include "assets/SymbolClassRegistry.hpp"

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"

namespace assets {

void SymbolClassRegistry::add(std::string symbol, Factory make, std::vector<std::string> labels) {
  if (has(symbol)) rt::log::warn("symbol class for '{}' registered twice; the later one is used", symbol);
  // Replaces factory and labels together; the name is moved here, so the warning has to come
  // first.
  classes_[std::move(symbol)] = Entry{std::move(make), std::move(labels)};
}

std::shared_ptr<rt::MovieClip> SymbolClassRegistry::make(std::string_view symbol) const {
  auto it = classes_.find(symbol);
  if (it == classes_.end()) throw rt::ReferenceError(1065, "Variable " + std::string(symbol) + " is not defined.");
  return it->second.make();
}

const std::vector<std::string>& SymbolClassRegistry::labelsUsed(std::string_view symbol) const {
  // Static, so the reference returned for an unknown name stays valid.
  static const std::vector<std::string> none;
  auto it = classes_.find(symbol);
  return it == classes_.end() ? none : it->second.labels;
}

std::vector<std::string> SymbolClassRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(classes_.size());
  for (const auto& [name, e] : classes_) out.push_back(name);
  return out;
}

}  // namespace assets
