#include "rt/utils/Timer.hpp"

#include <cmath>
#include <vector>

#include "rt/core/Context.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"

namespace rt {

namespace {
// Running timers in order of starting; stopped or destroyed ones leave a hole.
struct Running {
  std::vector<Timer*> timers;
  std::size_t holes = 0;
  int iterating = 0;
};
Running& runningTimers() {
  static Running r;
  return r;
}

void checkDelay(double ms) {
  if (!std::isfinite(ms) || ms < 0)
    throw RangeError(2066, "The Timer delay specified is out of range.");
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount) : repeatCount(repeatCount), delay_(delayMs) { checkDelay(delayMs); }

Timer::~Timer() { unregister(); }

void Timer::setDelay(double ms) {
  checkDelay(ms);
  delay_ = ms;
  if (running_) nextDue_ = currentClock().nowMs() + delay_;
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  nextDue_ = currentClock().nowMs() + delay_;
  auto& r = runningTimers();
  slot_ = r.timers.size();
  r.timers.push_back(this);
}

void Timer::stop() { unregister(); }

void Timer::reset() {
  unregister();
  currentCount_ = 0;
}

void Timer::unregister() {
  if (!running_) return;
  running_ = false;
  auto& r = runningTimers();
  r.timers[slot_] = nullptr;
  ++r.holes;
  if (!r.iterating && r.holes == r.timers.size()) {
    r.timers.clear();
    r.holes = 0;
  }
}

std::size_t Timer::runningCount() {
  const auto& r = runningTimers();
  return r.timers.size() - r.holes;
}

void Timer::fireDue(double nowMs) {
  auto& r = runningTimers();
  ++r.iterating;
  // Timers started by a handler wait for the next tick.
  const std::size_t count = r.timers.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer* t = r.timers[i];
    if (!t || nowMs < t->nextDue_) continue;
    ++t->currentCount_;
    t->nextDue_ += t->delay_;
    if (t->nextDue_ <= nowMs) t->nextDue_ = nowMs + t->delay_;  // a late timer does not burst
    bool last = t->repeatCount > 0 && t->currentCount_ >= t->repeatCount;
    try {
      TimerEvent e(TimerEvent::TIMER);
      t->dispatchEvent(e);
      // The handler may have stopped, restarted or destroyed the timer.
      if (last && r.timers[i] == t) {
        t->unregister();
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        t->dispatchEvent(done);
      }
    } catch (const std::exception& ex) {
      log::error("Uncaught error in a timer handler: {}", ex.what());
    }
  }
  --r.iterating;
  if (!r.iterating && r.holes > 0) {
    std::size_t out = 0;
    for (Timer* t : r.timers) {
      if (!t) continue;
      t->slot_ = out;
      r.timers[out++] = t;
    }
    r.timers.resize(out);
    r.holes = 0;
  }
}

}  // namespace rt
