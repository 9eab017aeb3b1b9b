/*
 * Decodes RIFF/WAVE bytes into interleaved stereo 16-bit samples at PcmBuffer::kRate. A first pass
 * walks the chunks and notes the format and the sample bytes; a second resamples them by linear
 * interpolation. Content that cannot be used throws IOError 2044, and a path that cannot be opened
 * throws 2032 before any decoding.
 */
#include "rt/media/WavReader.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"

namespace rt {

namespace {

// The top byte is widened to unsigned before the shift, because as an int a value of 128 or more
// would run into the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

PcmRef decodeWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw IOError(2044, "Not a WAVE file.");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::span<const uint8_t> data;
  bool haveFmt = false, haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t size = le32(chunk + 4);
    std::size_t bodyStart = pos + 8;
    std::size_t avail = bytes.size() - bodyStart;
    if (size > avail) size = static_cast<uint32_t>(avail);  // tolerate a truncated last chunk
    // Offsets count from the chunk's own start, so the body begins at 8. The last field read ends
    // at byte 24, hence at least 16 body bytes.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = le16(chunk + 8);
      channels = le16(chunk + 10);
      rate = le32(chunk + 12);
      bits = le16(chunk + 22);
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.subspan(bodyStart, size);
      haveData = true;
    }
    // Chunk bodies are padded to an even length: a size of 5 moves on by 6.
    pos = bodyStart + size + (size & 1);
  }
  if (!haveFmt || !haveData) throw IOError(2044, "WAVE file without format or data.");
  if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate < 1000 || rate > 192000)
    throw IOError(2044, "Unsupported WAVE format (only 8/16-bit PCM, mono or stereo).");

  const std::size_t bytesPerFrame = static_cast<std::size_t>(channels) * (bits / 8);
  const std::size_t inFrames = data.size() / bytesPerFrame;
  // Samples become doubles from -1 to just under 1. 8-bit samples are unsigned around 128, so 0
  // gives -1.0 and 128 gives 0; 16-bit samples are signed.
  auto sampleAt = [&](std::size_t frame, int ch) -> double {
    const uint8_t* p = data.data() + frame * bytesPerFrame + static_cast<std::size_t>(ch) * (bits / 8);
    if (bits == 8) return (static_cast<int>(p[0]) - 128) / 128.0;
    return static_cast<int16_t>(le16(p)) / 32768.0;
  };
  // Source frames per output frame: a source at half of kRate gives 0.5, so 100 frames become 200.
  const double step = static_cast<double>(rate) / PcmBuffer::kRate;
  const auto outFrames = inFrames == 0 ? 0 : static_cast<std::size_t>(static_cast<double>(inFrames) / step);
  std::vector<int16_t> out(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    double src = static_cast<double>(i) * step;
    auto f0 = static_cast<std::size_t>(src);
    // The last frame has no successor and blends with itself. inFrames - 1 cannot wrap here, since
    // without input frames the loop does not run.
    std::size_t f1 = std::min(f0 + 1, inFrames - 1);
    double frac = src - static_cast<double>(f0);
    for (int ch = 0; ch < 2; ++ch) {
      // Mono input feeds both output channels.
      int inCh = channels == 2 ? ch : 0;
      double v = sampleAt(f0, inCh) * (1 - frac) + sampleAt(f1, inCh) * frac;
      out[i * 2 + static_cast<std::size_t>(ch)] = static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32767);
    }
  }
  return std::make_shared<PcmBuffer>(std::move(out));
}

PcmRef loadWavFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError(2032, "Cannot open " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeWav(bytes);
}

}  // namespace rt
