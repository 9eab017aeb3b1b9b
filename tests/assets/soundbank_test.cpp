/*
 * Checks where a sound comes from: a readable file in the player's folder wins, otherwise the
 * library's description is synthesised. Lengths in milliseconds tell the two apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "rt/core/Errors.hpp"

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side out of each other's folder, and clearing
// it first removes what an earlier run left.
fs::path tempDir(const char* name) {
  // Appended piece by piece: GCC 12 warns falsely of the chained operator+ when it is inlined.
  std::string folder = "crispora-";
  folder += name;
  folder += "-" + std::to_string(::getpid());
  fs::path d = fs::temp_directory_path() / folder;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(SoundBank, SynthesisesLibrarySoundsAndTakesThePlayersFiles) {
  const assets::AssetLibrary lib = assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR);
  fs::path dir = tempDir("sounds");
  // A 16-bit mono WAV of 441 frames (10 ms at 44.1 kHz) replaces "buttonclick.wav".
  {
    std::ofstream f(dir / "buttonclick.wav", std::ios::binary);
    auto put32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // 441 frames of 2 bytes make 882 bytes of data. The size after "RIFF" counts what follows it:
    // 4 for "WAVE", 24 for the format chunk and 8 for the data header, 36 in all, plus the data.
    f.write("RIFF", 4); put32(36 + 882); f.write("WAVE", 4);
    f.write("fmt ", 4); put32(16); put16(1); put16(1); put32(44100); put32(88200); put16(2); put16(16);
    f.write("data", 4); put32(882);
    for (int i = 0; i < 441; ++i) put16(0);
  }
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // scope below uses the folder.
  std::ofstream(dir / "doorchime.wav") << "not a wave file";

  assets::LibraryScope scope(lib, dir);
  EXPECT_NEAR(assets::sounds().newSound("buttonclick.wav")->length(), 10, 0.1);
  // No file of this name is in the folder, so the length is the library's own.
  EXPECT_NEAR(assets::sounds().newSound("title_music")->length(), 8000, 0.1);
  // An unreadable file falls back to the built-in sound.
  EXPECT_NEAR(assets::sounds().newSound("doorchime.wav")->length(), lib.def("doorchime.wav").soundMs, 0.1);
  EXPECT_THROW(assets::sounds().newSound("no_such_sound.wav"), rt::ReferenceError);
  fs::remove_all(dir);
}

TEST(SoundBank, EveryGameSoundIsInTheLibrary) {
  const assets::AssetLibrary lib = assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR);
  for (const char* name : {"boombox_music", "jukebox_music", "phonograph_music", "orderscreen_music", "grillscreen_music",
                           "buildscreen_music", "other_music", "title_music", "buttonclick.wav", "bindial_8.wav",
                           "customer_overjoyed.wav"})
    EXPECT_EQ(lib.def(name).kind, assets::Kind::Sound) << name;
}

}  // namespace
