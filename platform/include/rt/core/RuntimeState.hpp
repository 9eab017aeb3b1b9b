#pragma once
// What the frame loop keeps per runtime: the live clips it advances, the timers
// it fires, the objects it sends ENTER_FRAME to, the pointer, the depth of frame
// scripts jumping from inside each other, and the source of listener ids. Each
// Runtime owns one and RuntimeScope makes it current, so two runtimes in one
// process (two headless hosts in a test) never advance each other's objects.
// Code that runs with no runtime current uses one process-wide state.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/core/SlotList.hpp"
#include "rt/geom/Point.hpp"

namespace rt {

class MovieClip;
class Timer;
namespace detail {
struct ListenerTable;
}

class RuntimeState {
 public:
  RuntimeState();
  ~RuntimeState();
  RuntimeState(const RuntimeState&) = delete;
  RuntimeState& operator=(const RuntimeState&) = delete;

  SlotList<MovieClip> clips;    // every live clip, in creation order
  SlotList<Timer> timers;       // running timers, in order of starting
  std::vector<std::weak_ptr<detail::ListenerTable>> enterFrameTables;  // in order of first listening
  Point pointer;                // global; set by the frame loop, read by mouseX / mouseY
  int scriptDepth = 0;          // frame scripts running inside each other

  // Unique in the process: runtimes number their ids apart, so a listener scope
  // that spans two runtimes never mistakes one listener for another.
  std::uint64_t nextListenerId();

 private:
  std::uint64_t listenerIds_;
};

// The current runtime's state, or the process-wide one when no runtime is current
// (installed with ContextScope, rt/core/Context.hpp).
RuntimeState& currentState();

}  // namespace rt
