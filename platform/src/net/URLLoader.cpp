/*
 * Fetches nothing: a load logs the URL and posts a task that dispatches an IOErrorEvent numbered
 * 2032.
 */
#include "rt/net/URLLoader.hpp"

#include "rt/core/Log.hpp"
#include "rt/events/IOErrorEvent.hpp"
#include "rt/net/FileReference.hpp"

namespace rt {

void URLLoader::load(const URLRequest& request) {
  log::info("Not fetched (no network access): {}", request.url);
  // The task captures a raw `this`; an expired alive_ tells it the loader is gone.
  std::weak_ptr<int> alive = alive_;
  std::string text = "Error #2032: Stream Error. URL: " + request.url;
  postToRuntime([this, alive, text] {
    if (alive.expired()) return;
    IOErrorEvent e(IOErrorEvent::IO_ERROR, false, false, text, 2032);
    dispatchEvent(e);
  });
}

}  // namespace rt
