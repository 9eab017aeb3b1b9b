#pragma once
// Injectable clocks. The window uses SystemClock; the headless host and tests use
// ManualClock, which counts whole microseconds and steps frames from a frame
// counter, so n frames at 30 fps always read exactly n * 1000 / 30 ms (rounded to
// the microsecond) and timers land on the same frames in every run.
#include <chrono>
#include <cmath>
#include <cstdint>

namespace rt {

// How close to a due time counts as due, for frames and timers alike: clock
// readings made of fractions of a millisecond must not miss by a rounding error.
inline constexpr double kDueToleranceMs = 1e-6;
inline bool isDue(double nowMs, double dueMs) { return nowMs + kDueToleranceMs >= dueMs; }

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;  // milliseconds since the clock started
};

class SystemClock : public Clock {
 public:
  SystemClock() : start_(std::chrono::steady_clock::now()) {}
  double nowMs() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
 public:
  double nowMs() const override { return static_cast<double>(us_) / 1000.0; }
  std::int64_t nowMicroseconds() const { return us_; }
  // Moves on by ms, rounded to the microsecond; a negative or non-finite step is ignored.
  void advance(double ms) {
    if (std::isfinite(ms) && ms > 0) us_ = plus(us_, toMicroseconds(ms));
  }
  void set(double ms) {
    if (std::isfinite(ms) && ms >= 0) us_ = toMicroseconds(ms);
  }
  // Moves on by one frame at `fps`. Consecutive frames at one rate are counted from
  // where that run began, so their rounding never adds up: 3 frames at 30 fps are 100 ms.
  void advanceFrame(double fps) {
    if (!(fps > 0) || !std::isfinite(fps)) return;
    if (fps != runFps_ || us_ != runEnd_) {
      runFps_ = fps;
      runStart_ = us_;
      runFrames_ = 0;
    }
    ++runFrames_;
    us_ = plus(runStart_, toMicroseconds(static_cast<double>(runFrames_) * 1000.0 / fps));
    runEnd_ = us_;
  }

 private:
  // Past about 290,000 years the clock stops instead of overflowing.
  static constexpr std::int64_t kMaxUs = 9'000'000'000'000'000'000;
  static std::int64_t toMicroseconds(double ms) {
    const double us = std::nearbyint(ms * 1000.0);
    return us < static_cast<double>(kMaxUs) ? static_cast<std::int64_t>(us) : kMaxUs;
  }
  static std::int64_t plus(std::int64_t a, std::int64_t b) { return a > kMaxUs - b ? kMaxUs : a + b; }

  std::int64_t us_ = 0;
  // The run of frames being stepped: its rate, where it began, how many, where it ended.
  double runFps_ = 0;
  std::int64_t runStart_ = 0;
  std::int64_t runFrames_ = 0;
  std::int64_t runEnd_ = -1;
};

}  // namespace rt
