/*
 * Keeps a table from names to factory functions: add fills it, and make looks a name up and runs
 * its factory, so a class must be added before it can be made.
 */
#pragma once
// Creation of a class by its name, as the runtime's getDefinitionByName does.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Errors.hpp"

namespace rt {

template <class Base, class... Args>
class ClassRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Base>(Args...)>;

  // Adding a name again replaces its earlier factory.
  void add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
  template <class T>
  void add(std::string name) {
    // The object is later deleted through a Base pointer, so Base needs a virtual destructor when
    // T derives from it.
    add(std::move(name), [](Args... args) { return std::unique_ptr<Base>(new T(std::forward<Args>(args)...)); });
  }
  bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  // ReferenceError when no class of that name is registered.
  std::unique_ptr<Base> make(std::string_view name, Args... args) const {
    auto it = factories_.find(name);
    if (it == factories_.end())
      throw ReferenceError(1065, "Variable " + std::string(name) + " is not defined.");
    return it->second(std::forward<Args>(args)...);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : factories_) out.push_back(k);
    return out;
  }

 private:
  // The transparent std::less<> lets find take a string_view without building a string; the map's
  // order makes names() sorted.
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace rt
