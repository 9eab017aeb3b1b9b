/*
 * Keeps the library and sound bank in use as two global pointers, set by LibraryScope objects.
 * Each scope puts back the pair it found, so scopes must end in reverse order of their making.
 */
#include "assets/Current.hpp"

#include "rt/core/Errors.hpp"

namespace assets {

namespace {
const AssetLibrary* g_library = nullptr;
SoundBank* g_sounds = nullptr;
}  // namespace

const AssetLibrary& library() {
  if (!g_library) throw rt::ReferenceError(1065, "No asset library is loaded.");
  return *g_library;
}

SoundBank& sounds() {
  if (!g_sounds) throw rt::ReferenceError(1065, "No asset library is loaded.");
  return *g_sounds;
}

bool hasLibrary() { return g_library != nullptr; }

// The bank is built before the pointers change, so if that throws, the previous pair stays in
// force.
LibraryScope::LibraryScope(const AssetLibrary& library, std::optional<std::filesystem::path> soundDir)
    : prevLibrary_(g_library), prevSounds_(g_sounds), sounds_(std::make_unique<SoundBank>(library, std::move(soundDir))) {
  g_library = &library;
  g_sounds = sounds_.get();
}

LibraryScope::LibraryScope(const AssetLibrary& library, SoundBank& sounds)
    : prevLibrary_(g_library), prevSounds_(g_sounds) {
  g_library = &library;
  g_sounds = &sounds;
}

LibraryScope::~LibraryScope() {
  g_library = prevLibrary_;
  g_sounds = prevSounds_;
}

}  // namespace assets
