/*
 * Finds the data folder, registers the timeline classes before loading so that the library is read
 * with them, and returns nothing when the folder search fails.
 */
#include "dinerGame/core/GameLibrary.hpp"

#include "assets/SymbolClassRegistry.hpp"
#include "timelines/TimelineClasses.hpp"

namespace dinerGame::core {

std::optional<GameLibrary> loadGameLibrary(const assets::AssetArgs& args) {
  auto dir = assets::findAssetDir(args.dir);
  if (!dir) return std::nullopt;
  assets::SymbolClassRegistry classes;
  registerTimelineClasses(classes);
  GameLibrary out{assets::AssetLibrary::loadDirectory(*dir, classes), *dir};
  if (args.autocreate) out.library.setAutocreate(true);
  return out;
}

}  // namespace dinerGame::core
