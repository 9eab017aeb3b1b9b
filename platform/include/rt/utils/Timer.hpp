#pragma once
// A timer on the runtime's clock, not on frames: it keeps time while the frame
// rate is 0. The frame loop fires due timers once per tick; a timer fires at most
// once per tick and its next due time moves on by its delay. A timer belongs to
// the runtime that was current when it started: only that one fires it.
#include <cstddef>

#include "rt/core/SlotList.hpp"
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
  bool running() const { return running_.joined(); }

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  // Fires the current runtime's due timers at the clock's time; run by the frame loop.
  // A timer is due within the frame pacing's tolerance (kDueToleranceMs).
  static void fireDue(double nowMs);
  static std::size_t runningCount();

 private:
  double delay_;
  int currentCount_ = 0;
  double nextDue_ = 0;
  SlotList<Timer>::Slot running_;  // in the running timers of the runtime that started it
};

}  // namespace rt
