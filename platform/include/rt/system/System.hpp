#pragma once

namespace rt {

// Garbage-collection hints. Memory here is released as soon as it is
// unreferenced, so there is nothing to collect; gc() hands the pages the
// allocator keeps from freed memory back to the system, so that what a
// finished screen used does not stay resident.
class System {
 public:
  static void gc();
  static void pauseForGCIfCollectionImminent(double /*imminence*/ = 0.75) {}
};

}  // namespace rt
