#pragma once
// The opening scene of a working day on the overlay layer; at its end it calls
// GameModule::startGame, then GameModule::removeStartDayScreen.
// Not yet built: this class has only the interface the game shell uses; it
// shows nothing yet.
#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class StartDayScreen {
 public:
  explicit StartDayScreen(core::GameModule* gameObj) : gameObj(gameObj) {}
  StartDayScreen(const StartDayScreen&) = delete;
  StartDayScreen& operator=(const StartDayScreen&) = delete;
  virtual ~StartDayScreen() = default;

  // Removes the screen's listeners and clips.
  virtual void destroy() {}

  core::GameModule* gameObj;

 protected:
  StartDayScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
