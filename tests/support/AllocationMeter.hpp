#pragma once
// Counts the bytes that this thread asks of operator new while a meter lives:
// what a piece of code allocates, told without timing it. A program that links
// the meter has its operator new and delete replaced by ones that count and
// call malloc and free; tests/CMakeLists.txt links it only into the programs
// that measure, bench/CMakeLists.txt into the benchmarks that report memory.
#include <cstddef>

namespace testing_support {

class AllocationMeter {
 public:
  AllocationMeter();
  ~AllocationMeter();
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

  // Bytes asked for on this thread since the meter started, by new and by the
  // allocators of the standard containers and strings.
  std::size_t bytes() const { return bytes_; }
  // What this thread holds beyond what it held when the meter started, in the
  // bytes malloc gives each block (its usable size): now, less what it freed of
  // older blocks, and at the most. A block freed on another thread than the
  // one that allocated it counts as freed there.
  std::ptrdiff_t heldBytes() const { return held_; }
  std::size_t peakBytes() const { return static_cast<std::size_t>(peak_); }

  // Adds an allocation to every meter living on this thread (operator new
  // calls it): n bytes asked for, `usable` given.
  static void count(std::size_t n, std::size_t usable) noexcept;
  // Takes a freed block's usable bytes off them (operator delete calls it).
  static void countFreed(std::size_t usable) noexcept;
  // Whether a meter lives on this thread: without one, nothing is counted.
  static bool metering() noexcept;

 private:
  std::size_t bytes_ = 0;
  std::ptrdiff_t held_ = 0;
  std::ptrdiff_t peak_ = 0;
  AllocationMeter* outer_;
};

}  // namespace testing_support
