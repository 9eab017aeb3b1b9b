#pragma once
// The library's sounds, decoded once per name: synthesised from the symbol's
// recipe, unless the player has put a WAV file of the same name into the sounds
// folder, which then replaces it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/media/Sound.hpp"

namespace assets {

class AssetLibrary;

class SoundBank {
 public:
  explicit SoundBank(const AssetLibrary& library, std::optional<std::filesystem::path> overrideDir = std::nullopt);
  // A new Sound of the named symbol. rt::ReferenceError for an unknown name,
  // rt::TypeError when the symbol is not a sound.
  std::shared_ptr<rt::Sound> newSound(std::string_view name);
  const std::optional<std::filesystem::path>& overrideDir() const { return overrideDir_; }

 private:
  rt::PcmRef decode(std::string_view name);
  const AssetLibrary& library_;
  std::optional<std::filesystem::path> overrideDir_;
  std::map<std::string, rt::PcmRef, std::less<>> cache_;
};

}  // namespace assets
