/*
 * Replaces the global operator new and delete with versions over malloc and free that report to
 * the meters living on the calling thread. The meters form a chain from the innermost outwards, so
 * a nested meter's allocations count for the outer ones too. Meters must end in the reverse order
 * of their start, as scoped objects do.
 */
#include "support/AllocationMeter.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace testing_support {

namespace {
thread_local AllocationMeter* innermost = nullptr;
}  // namespace

AllocationMeter::AllocationMeter() : outer_(innermost) { innermost = this; }

AllocationMeter::~AllocationMeter() { innermost = outer_; }

void AllocationMeter::count(std::size_t n, std::size_t usable) noexcept {
  for (AllocationMeter* m = innermost; m; m = m->outer_) {
    m->bytes_ += n;
    m->held_ += static_cast<std::ptrdiff_t>(usable);
    // held_ can go below zero when older blocks are freed, but peak_ starts at 0 and never falls.
    // Blocks of 24 and 40 usable bytes bring both to 64; freeing the first leaves 40 held, peak
    // 64.
    m->peak_ = std::max(m->peak_, m->held_);
  }
}

void AllocationMeter::countFreed(std::size_t usable) noexcept {
  for (AllocationMeter* m = innermost; m; m = m->outer_) m->held_ -= static_cast<std::ptrdiff_t>(usable);
}

bool AllocationMeter::metering() noexcept { return innermost != nullptr; }

}  // namespace testing_support

// The replaced allocation functions. The aligned forms are left as they are:
// they allocate and free on their own, and nothing measured here uses them.
namespace {
using testing_support::AllocationMeter;

void* allocate(std::size_t n) {
  for (;;) {
    // malloc(0) may return null, which would pass for a failure here, while new must return a real
    // pointer.
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
      // malloc_usable_size only while measuring: the programs spend their time elsewhere.
      if (AllocationMeter::metering()) AllocationMeter::count(n, malloc_usable_size(p));
      return p;
    }
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    // The handler may free some memory, so the loop tries again; it ends by success, a throw or
    // the handler's removal.
    handler();
  }
}

void* allocateOrNull(std::size_t n) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void release(void* p) noexcept {
  // The size has to be read before free, while the block still exists.
  if (p && AllocationMeter::metering()) AllocationMeter::countFreed(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
