#pragma once

namespace rt {

// Garbage-collection hints: memory here is released as soon as it is unreferenced,
// so both are accepted and do nothing.
class System {
 public:
  static void gc() {}
  static void pauseForGCIfCollectionImminent(double /*imminence*/ = 0.75) {}
};

}  // namespace rt
