/*
 * Hands out sounds by symbol name, decoding a name on first use and caching the PCM. A readable
 * WAV file in the override folder wins; otherwise the sound is synthesized from its library
 * definition.
 */
#include "assets/SoundBank.hpp"

#include <system_error>

#include "assets/AssetLibrary.hpp"
#include "rt/core/Log.hpp"
#include "rt/media/Synth.hpp"
#include "rt/media/WavReader.hpp"

namespace assets {

SoundBank::SoundBank(const AssetLibrary& library, std::optional<std::filesystem::path> overrideDir)
    : library_(library), overrideDir_(std::move(overrideDir)) {}

rt::PcmRef SoundBank::decode(std::string_view name) {
  const SymbolDef& def = library_.newSound(name);
  if (overrideDir_) {
    // Only a plain file name is looked up: a symbol name never reaches outside the folder.
    std::filesystem::path file = *overrideDir_ / std::string(name);
    // With an error code, a failed file check counts as no file instead of throwing.
    std::error_code ec;
    if (name.find('/') == std::string_view::npos && name != "." && name != ".." &&
        std::filesystem::is_regular_file(file, ec)) {
      try {
        return rt::loadWavFile(file);
      } catch (const std::exception& e) {
        rt::log::warn("sound file {} could not be read ({}); the built-in sound plays instead", file.string(), e.what());
      }
    }
  }
  return rt::synthesize(def.synth, name, def.soundMs);
}

std::shared_ptr<rt::Sound> SoundBank::newSound(std::string_view name) {
  auto it = cache_.find(name);
  // Decoding comes before the insert, so a throw caches nothing; a fallback sound is cached like
  // any other, and its file is not tried again.
  if (it == cache_.end()) it = cache_.emplace(std::string(name), decode(name)).first;
  return std::make_shared<rt::Sound>(it->second);
}

}  // namespace assets
