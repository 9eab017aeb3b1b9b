#pragma once
// Counts the bytes that this thread asks of operator new while a meter lives:
// what a piece of code allocates, told without timing it. A program that links
// the meter has its operator new and delete replaced by ones that count and
// call malloc and free; tests/CMakeLists.txt links it only into the programs
// that measure.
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

  // Adds n to every meter living on this thread (operator new calls it).
  static void count(std::size_t n) noexcept;

 private:
  std::size_t bytes_ = 0;
  AllocationMeter* outer_;
};

}  // namespace testing_support
