#pragma once
#include <string>

namespace rt {

// What the runtime says about the machine; the screen size comes from the window host.
class Capabilities {
 public:
  static std::string os() { return "Linux"; }
  static std::string version() { return "LNX 1,0,0,0"; }
  static std::string playerType() { return "Desktop"; }
  static std::string language() { return "en"; }
  static bool isDebugger() { return false; }
  static double screenDPI() { return 72; }
  static int screenResolutionX;
  static int screenResolutionY;
};

}  // namespace rt
