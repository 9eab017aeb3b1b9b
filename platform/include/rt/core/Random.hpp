#pragma once
#include <cstdint>

namespace rt {

// Uniform random numbers in [0, 1) from a 64-bit seed (splitmix64), reproducible
// for tests and the day simulator.
class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}
  double next();
  void seed(uint64_t s) { state_ = s; }

 private:
  uint64_t state_;
};

}  // namespace rt
