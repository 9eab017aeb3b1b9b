// System.gc() gives the pages of freed memory back to the system: a screen's
// many small allocations, freed while a few neighbours live on, do not stay resident.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "rt/system/System.hpp"
#include "support/Resident.hpp"

namespace {

using testing_support::kSanitized;
using testing_support::residentMiB;

TEST(SystemGc, HandsBackThePagesOfFreedMemoryThatNeighboursKeepInTheHeap) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
  // 16 MiB in blocks of 1 KiB, each one written; one block in 64 lives on, so
  // nothing is freed at the top of the heap and only freed pages inside it can go.
  constexpr std::size_t kBlock = 1024, kBlocks = 16 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
  for (auto& b : blocks) {
    b.reset(new char[kBlock]);
    std::fill(b.get(), b.get() + kBlock, 'x');
  }
  for (std::size_t i = 0; i < kBlocks; ++i)
    if (i % 64 != 0) blocks[i].reset();
  const double before = residentMiB();
  rt::System::gc();
  const double after = residentMiB();
  EXPECT_LT(after, before - 8) << "resident " << before << " MiB before, " << after << " MiB after";
}

}  // namespace
