/*
 * Runs repeating timers on the runtime's clock. start records a due time and joins the list in
 * currentState(); fireDue walks that list, sending TIMER to those due and TIMER_COMPLETE after the
 * last repeat. stop, reset and the destructor leave the list through running_.
 */
#include "rt/utils/Timer.hpp"

#include <cmath>
#include <vector>

#include "rt/core/Context.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/RuntimeState.hpp"

namespace rt {

namespace {
// The finite test also catches NaN, which would pass the comparison with 0.
void checkDelay(double ms) {
  if (!std::isfinite(ms) || ms < 0)
    throw RangeError(2066, "The Timer delay specified is out of range.");
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount) : repeatCount(repeatCount), delay_(delayMs) { checkDelay(delayMs); }

Timer::~Timer() { running_.leave(); }

// A running timer waits the full new delay from now; time already waited is dropped.
void Timer::setDelay(double ms) {
  checkDelay(ms);
  delay_ = ms;
  if (running()) nextDue_ = currentClock().nowMs() + delay_;
}

void Timer::start() {
  if (running()) return;
  nextDue_ = currentClock().nowMs() + delay_;
  currentState().timers.add(this, running_);
}

void Timer::stop() { running_.leave(); }

void Timer::reset() {
  running_.leave();
  currentCount_ = 0;
}

std::size_t Timer::runningCount() { return currentState().timers.size(); }

void Timer::fireDue(double nowMs) {
  auto& timers = currentState().timers;
  SlotList<Timer>::Walk walk(timers);
  // Timers started by a handler wait for the next tick.
  const std::size_t count = timers.extent();
  for (std::size_t i = 0; i < count; ++i) {
    Timer* t = timers.at(i);
    if (!t || !isDue(nowMs, t->nextDue_)) continue;
    ++t->currentCount_;
    // Counts from the due time, not from now, so small delays do not add up: with a delay of 100,
    // due at 1000 and fired at 1030, it is next due at 1100. Fired at 1250, it moves to 1350
    // instead.
    t->nextDue_ += t->delay_;
    if (isDue(nowMs, t->nextDue_)) t->nextDue_ = nowMs + t->delay_;  // a late timer does not burst
    // Worked out before the dispatch, after which t may no longer exist. A repeatCount of 0 never
    // ends.
    bool last = t->repeatCount > 0 && t->currentCount_ >= t->repeatCount;
    try {
      TimerEvent e(TimerEvent::TIMER);
      t->dispatchEvent(e);
      // The handler may have stopped, restarted or destroyed the timer.
      if (last && timers.at(i) == t) {
        t->running_.leave();
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        t->dispatchEvent(done);
      }
    } catch (const std::exception& ex) {
      log::error("Uncaught error in a timer handler: {}", ex.what());
    }
  }
}

}  // namespace rt
