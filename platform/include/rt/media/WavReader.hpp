#pragma once
// Reads a RIFF/WAVE file (8- or 16-bit PCM, mono or stereo, any rate) into the
// mixer's format. Used for sound files a player drops in to replace a synthesised one.
#include <cstdint>
#include <filesystem>
#include <span>

#include "rt/media/PcmBuffer.hpp"

namespace rt {

// IOError when the data is not a PCM WAVE file this reader understands.
PcmRef decodeWav(std::span<const std::uint8_t> bytes);
PcmRef loadWavFile(const std::filesystem::path& path);

}  // namespace rt
