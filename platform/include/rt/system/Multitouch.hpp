#pragma once
#include <string>

namespace rt {

struct MultitouchInputMode {
  static constexpr const char* NONE = "none";
  static constexpr const char* GESTURE = "gesture";
  static constexpr const char* TOUCH_POINT = "touchPoint";
};

// The mouse stands in for touch; the window host reports the touch devices it sees.
class Multitouch {
 public:
  static std::string inputMode;
  static bool supportsTouchEvents() { return touchDevices_ > 0; }
  static int maxTouchPoints() { return touchDevices_ > 0 ? 1 : 0; }
  static void setTouchDeviceCount(int n) { touchDevices_ = n; }

 private:
  static int touchDevices_;
};

}  // namespace rt
