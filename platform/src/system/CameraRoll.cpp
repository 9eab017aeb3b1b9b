/*
 * Saves a bitmap as a time-stamped PNG in the snapshots folder of the data directory and reports
 * the outcome as an event. The save itself runs inside the call; only the COMPLETE or IO_ERROR
 * event is posted.
 */
#include "rt/system/CameraRoll.hpp"

#include <memory>

#include "rt/core/Log.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/events/IOErrorEvent.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/system/Files.hpp"

namespace rt {

void CameraRoll::addBitmapData(const BitmapData& bitmapData) {
  std::string failure;
  try {
    std::vector<std::uint8_t> png = encodePng(bitmapData.surface());
    std::filesystem::path dir = currentDataDir() / "snapshots";
    std::filesystem::path file = firstFreeName(dir, localTimeText("snapshot-%Y%m%d-%H%M%S.png"));
    writeFileAtomically(file, png, {}, FileAccess::Usual);
    // Reached only once the write has succeeded, so a failed save keeps the earlier value.
    lastFile_ = file;
    log::info("Snapshot saved as {}", file.string());
  } catch (const std::exception& e) {
    failure = e.what();
    log::error("The snapshot could not be saved: {}", failure);
  }
  // The album answers later, as the runtime's does; a roll dropped before then hears nothing.
  std::weak_ptr<int> alive = alive_;
  // `failure` is captured by copy because the local is gone when this runs.
  postToRuntime([this, alive, failure] {
    if (alive.expired()) return;
    if (failure.empty()) {
      Event e(Event::COMPLETE);
      dispatchEvent(e);
    } else {
      IOErrorEvent e(IOErrorEvent::IO_ERROR, false, false, failure, 2038);
      dispatchEvent(e);
    }
  });
}

}  // namespace rt
