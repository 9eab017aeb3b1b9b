#pragma once
#include <string>

#include "rt/events/EventDispatcher.hpp"

namespace rt {

struct SystemIdleMode {
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* KEEP_AWAKE = "keepAwake";
};

// The application object: ACTIVATE when the window comes back, DEACTIVATE when it
// is minimised or hidden (the frame loop dispatches them).
class NativeApplication : public EventDispatcher {
 public:
  static NativeApplication& nativeApplication();

  std::string systemIdleMode = SystemIdleMode::NORMAL;
  bool executeInBackground = false;
  // Asks the host to quit after the current tick.
  void exit(int code = 0) {
    exitRequested_ = true;
    exitCode_ = code;
  }
  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }
  void clearExitRequest() { exitRequested_ = false; }

 private:
  NativeApplication() = default;
  bool exitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace rt
