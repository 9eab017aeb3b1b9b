#pragma once
// The game's asset library from the source tree with every symbol class,
// loaded once per benchmark program.
#include "assets/AssetLibrary.hpp"
#include "assets/SymbolClassRegistry.hpp"
#include "timelines/TimelineClasses.hpp"

inline const assets::AssetLibrary& benchLibrary() {
  static const assets::AssetLibrary lib = [] {
    assets::SymbolClassRegistry classes;
    registerTimelineClasses(classes);
    return assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR, classes);
  }();
  return lib;
}
