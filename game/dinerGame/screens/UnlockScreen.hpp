#pragma once
// The unlock cards between days; when done it calls removeUnlockScreen and
// then showStartDayScreen or showNewHireScreen. `flag` true adds the hiring card.
// Not yet built: this class has only the interface the game shell uses; it
// shows nothing yet.
#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class UnlockScreen {
 public:
  UnlockScreen(core::GameModule* gameObj, bool /*flag*/) : gameObj(gameObj) {}
  UnlockScreen(const UnlockScreen&) = delete;
  UnlockScreen& operator=(const UnlockScreen&) = delete;
  virtual ~UnlockScreen() = default;

  // Removes the screen's listeners and clips.
  virtual void destroy() {}

  core::GameModule* gameObj;

 protected:
  UnlockScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
