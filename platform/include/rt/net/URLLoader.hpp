#pragma once
// Nothing is fetched from the network: every load is answered, on a later tick,
// with IOErrorEvent.IO_ERROR (the game's house ad then stays off).
#include <memory>

#include "rt/core/Value.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/net/URLRequest.hpp"

namespace rt {

class URLLoader : public EventDispatcher {
 public:
  void load(const URLRequest& request);
  void close() {}
  Value data;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
