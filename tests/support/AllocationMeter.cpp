#include "support/AllocationMeter.hpp"

#include <cstdlib>
#include <new>

namespace testing_support {

namespace {
thread_local AllocationMeter* innermost = nullptr;
}  // namespace

AllocationMeter::AllocationMeter() : outer_(innermost) { innermost = this; }

AllocationMeter::~AllocationMeter() { innermost = outer_; }

void AllocationMeter::count(std::size_t n) noexcept {
  for (AllocationMeter* m = innermost; m; m = m->outer_) m->bytes_ += n;
}

}  // namespace testing_support

// The replaced allocation functions. The aligned forms are left as they are:
// they allocate and free on their own, and nothing measured here uses them.
namespace {
void* allocate(std::size_t n) {
  testing_support::AllocationMeter::count(n);
  for (;;) {
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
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
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
