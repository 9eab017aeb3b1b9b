#pragma once
// The photo album: a picture added here becomes a PNG file in the snapshots
// folder of the data folder (snapshot-YYYYMMDD-HHMMSS.png), then COMPLETE is sent
// on a later tick; a picture that cannot be written is logged and answered with
// IOErrorEvent.IO_ERROR.
#include <filesystem>
#include <memory>

#include "rt/events/EventDispatcher.hpp"

namespace rt {

class BitmapData;

class CameraRoll : public EventDispatcher {
 public:
  // True unless the host has no album to write to (or a test says so).
  static bool supportsAddBitmapData() { return supported(); }
  static void setSupportsAddBitmapData(bool yes) { supported() = yes; }
  // The picture is taken as it is at the call.
  void addBitmapData(const BitmapData& bitmapData);
  // Where the last picture went (empty before one was written).
  const std::filesystem::path& lastFile() const { return lastFile_; }

 private:
  static bool& supported() {
    static bool value = true;
    return value;
  }
  std::filesystem::path lastFile_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
