#include "rt/core/RuntimeState.hpp"

#include "rt/core/Context.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace rt {

namespace {
// Each state numbers its listener ids in a range of its own.
std::uint64_t g_statesMade = 0;
constexpr int kIdBits = 40;

}  // namespace

RuntimeState::RuntimeState() : listenerIds_((g_statesMade++ << kIdBits) + 1) {}

RuntimeState::~RuntimeState() {
  if (&currentState() == this) setCurrentState(nullptr);
  // Objects that outlive their runtime may listen again under another one.
  for (const auto& w : enterFrameTables)
    if (auto t = w.lock()) t->inEnterFrameList = false;
}

std::uint64_t RuntimeState::nextListenerId() { return listenerIds_++; }

}  // namespace rt
