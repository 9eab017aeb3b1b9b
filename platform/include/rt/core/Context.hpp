#pragma once
// The process-wide clock and random source behind the runtime's free functions
// (getTimer, Math.random). The frame loop installs its own; tests install a
// ManualClock and a seeded Random with ContextScope.
#include "rt/core/Clock.hpp"
#include "rt/core/Random.hpp"

namespace rt {

class RuntimeState;

Clock& currentClock();
Random& currentRandom();
void setCurrentClock(Clock* clock);     // nullptr restores the default system clock
void setCurrentRandom(Random* random);  // nullptr restores the default source
void setCurrentState(RuntimeState* state);  // nullptr restores the process-wide state

// Milliseconds since the runtime started, on the current clock.
int getTimer();
// Math.random(): uniform in [0, 1) from the current random source.
double mathRandom();

// Installs a clock, a random source and a runtime's state (each unless null) for
// the life of the scope.
class ContextScope {
 public:
  ContextScope(Clock* clock, Random* random, RuntimeState* state = nullptr);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  Clock* prevClock_;
  Random* prevRandom_;
  RuntimeState* prevState_;
};

}  // namespace rt
