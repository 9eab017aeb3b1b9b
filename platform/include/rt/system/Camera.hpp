#pragma once
// No camera is offered: the game then treats the device as one without a
// camera, and the editor's photo button stays hidden.
#include <memory>
#include <string>

namespace rt {

class Camera {
 public:
  static bool isSupported() { return false; }
  static std::shared_ptr<Camera> getCamera(const std::string& name = {}) {
    (void)name;
    return nullptr;
  }
};

}  // namespace rt
