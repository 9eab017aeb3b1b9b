#pragma once
// Decoded sound data as the mixer plays it: interleaved signed 16-bit stereo.
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

struct PcmBuffer {
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  std::vector<int16_t> samples;  // L R L R ...

  std::size_t frames() const { return samples.size() / kChannels; }
  double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }
};

using PcmRef = std::shared_ptr<const PcmBuffer>;

}  // namespace rt
