#include "rt/system/Capabilities.hpp"
#include "rt/system/Multitouch.hpp"
#include "rt/system/NativeApplication.hpp"

namespace rt {

NativeApplication& NativeApplication::nativeApplication() {
  static NativeApplication app;
  return app;
}

std::string Multitouch::inputMode = MultitouchInputMode::GESTURE;
int Multitouch::touchDevices_ = 0;

int Capabilities::screenResolutionX = 1024;
int Capabilities::screenResolutionY = 768;

}  // namespace rt
