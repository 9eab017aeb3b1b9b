#pragma once
// A timer on the runtime's clock, not on frames: it keeps time while the frame
// rate is 0. The frame loop fires due timers once per tick; a timer fires at most
// once per tick and its next due time moves on by its delay.
#include <cstddef>

#include "rt/events/EventDispatcher.hpp"
#include "rt/events/TimerEvent.hpp"

namespace rt {

class Timer : public EventDispatcher {
 public:
  // repeatCount 0 repeats for ever. RangeError for a negative or non-finite delay.
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  double delay() const { return delay_; }
  void setDelay(double ms);
  int repeatCount = 0;
  int currentCount() const { return currentCount_; }
  bool running() const { return running_; }

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  // Fires the due timers at the clock's time; run by the frame loop.
  static void fireDue(double nowMs);
  static std::size_t runningCount();

 private:
  void unregister();
  double delay_;
  int currentCount_ = 0;
  bool running_ = false;
  double nextDue_ = 0;
  std::size_t slot_ = 0;
};

}  // namespace rt
