#pragma once
// The parade on the overlay layer; at its end it calls removeParadeScreen and
// then showStartDayPanel (opened from the panel) or showUnlockScreen(false).
// Not yet built: this class has only the interface the game shell uses; it
// shows nothing yet.
#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class ParadeScreen {
 public:
  ParadeScreen(core::GameModule* gameObj, bool /*fromButton*/) : gameObj(gameObj) {}
  ParadeScreen(const ParadeScreen&) = delete;
  ParadeScreen& operator=(const ParadeScreen&) = delete;
  virtual ~ParadeScreen() = default;

  // Removes the screen's listeners and clips.
  virtual void destroy() {}

  core::GameModule* gameObj;

 protected:
  ParadeScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
