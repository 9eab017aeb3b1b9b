#pragma once
// The shared state behind AssetLibrary. Clips hold their timelines, and the
// timelines create children through a weak reference to this, so a clip that
// outlives its library fails cleanly instead of touching freed memory.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"

namespace assets {

struct AssetLibrary::Impl {
  LibraryData data;
  SymbolClassRegistry classes;
  bool autocreate = false;
  std::filesystem::path reportPath;
  std::map<std::string, SymbolDef, std::less<>> made;  // placeholders for unknown names
  std::vector<const SymbolDef*> madeOrder;
  bool reportFailed = false;

  const SymbolDef& makePlaceholder(std::string_view name, Kind kind);
  void writeReport();
};

}  // namespace assets
