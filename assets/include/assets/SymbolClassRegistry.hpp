#pragma once
// The program's side of the library: symbols whose timelines carry code get a
// MovieClip subclass whose constructor registers the frame scripts. Registered
// explicitly at start-up (registerTimelineClasses), never by static initialisers,
// which the linker drops from static libraries.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/display/Ref.hpp"

namespace rt {
class MovieClip;
}

namespace assets {

class SymbolClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<rt::MovieClip>()>;

  // `labels`: every frame label the class's scripts jump or loop to, so that
  // assetcheck can hold them against the symbol's data. A second class for the
  // same symbol replaces the first, with a warning.
  void add(std::string symbol, Factory make, std::vector<std::string> labels = {});
  template <class T>
  void add(std::string symbol, std::vector<std::string> labels = {}) {
    add(
        std::move(symbol), [] { return std::shared_ptr<rt::MovieClip>(rt::make<T>()); }, std::move(labels));
  }

  bool has(std::string_view symbol) const { return classes_.find(symbol) != classes_.end(); }
  // A new instance of the class; rt::ReferenceError when none is registered.
  std::shared_ptr<rt::MovieClip> make(std::string_view symbol) const;
  // The labels given to add(); empty for an unknown symbol.
  const std::vector<std::string>& labelsUsed(std::string_view symbol) const;
  std::vector<std::string> names() const;
  std::size_t size() const { return classes_.size(); }

 private:
  struct Entry {
    Factory make;
    std::vector<std::string> labels;
  };
  std::map<std::string, Entry, std::less<>> classes_;
};

}  // namespace assets
