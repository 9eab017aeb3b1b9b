/*
 * Holds the current clock, random source and state as process-wide pointers, with defaults when
 * none is set. A ContextScope swaps them and puts the old ones back when it ends, so scopes nest
 * and must close in reverse order; getTimer and mathRandom read whatever is current at the call.
 */
#include "rt/core/Context.hpp"

#include <chrono>
#include <cmath>

#include "rt/core/NumberOps.hpp"
#include "rt/core/RuntimeState.hpp"

namespace rt {

namespace {
SystemClock& defaultClock() {
  static SystemClock clock;
  return clock;
}
Random& defaultRandom() {
  static Random random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return random;
}
RuntimeState& processState() {
  // Never destroyed: objects made without a runtime may outlive static destruction.
  static RuntimeState* state = new RuntimeState();
  return *state;
}
Clock* g_clock = nullptr;
Random* g_random = nullptr;
RuntimeState* g_state = nullptr;
}  // namespace

double Random::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z = z ^ (z >> 31);
  // The top 53 bits, as many as a double holds exactly, times 2^-53: the result runs from 0 to
  // just below 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

Clock& currentClock() { return g_clock ? *g_clock : defaultClock(); }
Random& currentRandom() { return g_random ? *g_random : defaultRandom(); }
void setCurrentClock(Clock* clock) { g_clock = clock; }
void setCurrentRandom(Random* random) { g_random = random; }
RuntimeState& currentState() { return g_state ? *g_state : processState(); }
void setCurrentState(RuntimeState* state) { g_state = state; }

// Wraps like the runtime's int conversion instead of overflowing after 2^31 ms.
int getTimer() { return num::toInt32(std::floor(currentClock().nowMs())); }
double mathRandom() { return currentRandom().next(); }

ContextScope::ContextScope(Clock* clock, Random* random, RuntimeState* state)
    : prevClock_(g_clock), prevRandom_(g_random), prevState_(g_state) {
  // A null argument keeps the current value, so a scope can swap just one of the three.
  if (clock) g_clock = clock;
  if (random) g_random = random;
  if (state) g_state = state;
}
ContextScope::~ContextScope() {
  g_clock = prevClock_;
  g_random = prevRandom_;
  g_state = prevState_;
}

}  // namespace rt
