#include <cstddef>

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
  // Asking is cheap, trimming walks the heap: only when a good share lies freed.
  constexpr std::size_t kWorthTrimming = 2 << 20;
  if (mallinfo2().fordblks >= kWorthTrimming) malloc_trim(0);
#endif
}

}  // namespace rt
