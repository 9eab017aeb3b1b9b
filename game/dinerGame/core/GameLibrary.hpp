#pragma once
// The game's asset library: the data folder found from --assets, $CRISPORA_ASSETS,
// the installed copy or the source tree, loaded with every timeline class, and
// the folder of sounds that replace the synthesised ones (assets/sounds beside it).
#include <filesystem>
#include <optional>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetSearch.hpp"

namespace dinerGame::core {

struct GameLibrary {
  assets::AssetLibrary library;
  std::filesystem::path dataDir;
  // The sounds folder beside the data folder.
  std::filesystem::path soundDir() const { return dataDir.parent_path() / "sounds"; }
};

// Nothing when no data folder is found.
std::optional<GameLibrary> loadGameLibrary(const assets::AssetArgs& args);

}  // namespace dinerGame::core
