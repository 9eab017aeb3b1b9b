/*
 * Holds audio samples, either given up front or made by a callback on first use.
 */
#include "rt/media/PcmBuffer.hpp"

namespace rt {

PcmBuffer::PcmBuffer(std::vector<int16_t> samples)
    : frames_(samples.size() / kChannels), samples_(std::move(samples)), made_(true) {}

PcmBuffer::PcmBuffer(std::size_t frames, Maker make) : frames_(frames), make_(std::move(make)) {}

const std::vector<int16_t>& PcmBuffer::samples() const {
  if (made()) return samples_;
  std::call_once(once_, [this] {
    // If the maker throws, call_once lets a later call retry, starting from zeros again.
    samples_.assign(frames_ * kChannels, 0);
    if (make_) make_(samples_);
    make_ = nullptr;
    made_.store(true, std::memory_order_release);
  });
  return samples_;
}

}  // namespace rt
