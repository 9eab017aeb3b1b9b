#pragma once
// The asset library from the source tree with a chosen set of symbol classes, and
// the two timeline phases of a frame without a runtime.
#include "assets/AssetLibrary.hpp"
#include "assets/SoundBank.hpp"
#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/MovieClip.hpp"
#include "timelines/TimelineClasses.hpp"

namespace testing_support {

inline assets::AssetLibrary loadArtLibrary(void (*registerClasses)(assets::SymbolClassRegistry&)) {
  assets::SymbolClassRegistry classes;
  registerClasses(classes);
  return assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR, classes);
}

// The library with every symbol class and one sound bank, loaded once per test
// program: synthesising the music loops anew for every fixture is slow. Install
// it with assets::LibraryScope(gameArt().library, gameArt().sounds).
struct GameArt {
  GameArt() : library(loadArtLibrary(registerTimelineClasses)), sounds(library) {}
  assets::AssetLibrary library;
  assets::SoundBank sounds;
};

inline GameArt& gameArt() {
  static GameArt art;
  return art;
}

// Advances every live clip and runs the scripts, n times.
inline void runClipFrames(int n) {
  for (int i = 0; i < n; ++i) {
    rt::MovieClip::advanceAll();
    rt::MovieClip::runPendingScripts();
  }
}

}  // namespace testing_support
