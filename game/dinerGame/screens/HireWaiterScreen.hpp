#pragma once
// The hire-waiter screen in the given container; when closing it calls
// removeNewHireScreen and then showCharacterEditorScreen(-1, true) or
// showUnlockScreen(true).
// Not yet built: this class has only the interface the game shell uses; it
// shows nothing yet.
#include "dinerGame/core/StandIn.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class HireWaiterScreen {
 public:
  HireWaiterScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> /*container*/, rt::Value /*params*/)
      : gameObj(gameObj) {}
  HireWaiterScreen(const HireWaiterScreen&) = delete;
  HireWaiterScreen& operator=(const HireWaiterScreen&) = delete;
  virtual ~HireWaiterScreen() = default;

  // Removes the screen's listeners and clips.
  virtual void destroy() {}

  core::GameModule* gameObj;

 protected:
  HireWaiterScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
