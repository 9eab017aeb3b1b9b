#pragma once
// The library the game creates its art and sounds from. The game installs it at
// start-up; code that creates art by symbol name without being handed a library
// (ClipUtility, the sound manager) reaches it here.
#include "assets/AssetLibrary.hpp"
#include "assets/SoundBank.hpp"

namespace assets {

// rt::ReferenceError when no library is installed.
const AssetLibrary& library();
SoundBank& sounds();
bool hasLibrary();

// Installs a library (and its sound bank) for the life of the scope.
class LibraryScope {
 public:
  explicit LibraryScope(const AssetLibrary& library, std::optional<std::filesystem::path> soundDir = std::nullopt);
  // With a sound bank the caller keeps, so that its decoded sounds outlive the
  // scope (tests share one bank across fixtures and synthesise each sound once).
  LibraryScope(const AssetLibrary& library, SoundBank& sounds);
  ~LibraryScope();
  LibraryScope(const LibraryScope&) = delete;
  LibraryScope& operator=(const LibraryScope&) = delete;

 private:
  const AssetLibrary* prevLibrary_;
  SoundBank* prevSounds_;
  std::unique_ptr<SoundBank> sounds_;
};

}  // namespace assets
