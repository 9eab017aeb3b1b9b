#pragma once
// Decoded sound data as the mixer plays it: interleaved signed 16-bit stereo.
// Synthesised sounds are made when their samples are first asked for: a game
// whose sound is off (no audio device, headless, muted) never makes them, and
// only their lengths are known.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rt {

class PcmBuffer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  // Writes all frames * kChannels samples into a vector of that size.
  using Maker = std::function<void(std::vector<int16_t>&)>;

  explicit PcmBuffer(std::vector<int16_t> samples = {});  // L R L R ...
  PcmBuffer(std::size_t frames, Maker make);
  PcmBuffer(const PcmBuffer&) = delete;
  PcmBuffer& operator=(const PcmBuffer&) = delete;

  std::size_t frames() const { return frames_; }
  double lengthMs() const { return static_cast<double>(frames_) * 1000.0 / kRate; }
  // The samples, made now if they were left for later; safe from any thread.
  const std::vector<int16_t>& samples() const;
  // Whether the samples exist yet.
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  std::size_t frames_ = 0;
  mutable Maker make_;
  mutable std::vector<int16_t> samples_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{false};
};

using PcmRef = std::shared_ptr<const PcmBuffer>;

}  // namespace rt
