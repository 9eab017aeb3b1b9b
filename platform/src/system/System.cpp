#include <cstddef>

#include "rt/core/Context.hpp"
#include "rt/system/Capabilities.hpp"
#include "rt/system/Multitouch.hpp"
#include "rt/system/NativeApplication.hpp"
#include "rt/system/System.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

NativeApplication& NativeApplication::nativeApplication() {
  static NativeApplication app;
  return app;
}

std::string Multitouch::inputMode = MultitouchInputMode::GESTURE;
int Multitouch::touchDevices_ = 0;

int Capabilities::screenResolutionX = 1024;
int Capabilities::screenResolutionY = 768;

void System::gc() {
#if defined(__GLIBC__)
  // Trimming walks the heap, and the pages it hands back are faulted in again
  // as soon as they are used: done at every change of screen it cost a day's
  // frames a fifth of their time. So at most every ten seconds, and only when
  // a good share of the heap lies freed.
  constexpr std::size_t kWorthTrimming = 2 << 20;
  constexpr double kTrimEveryMs = 10000;
  static double lastTrimMs = -kTrimEveryMs;
  const double now = currentClock().nowMs();
  // A clock that began again (another runtime) counts as due.
  if (now >= lastTrimMs && now - lastTrimMs < kTrimEveryMs) return;
  lastTrimMs = now;
  if (mallinfo2().fordblks >= kWorthTrimming) malloc_trim(0);
#endif
}

}  // namespace rt
