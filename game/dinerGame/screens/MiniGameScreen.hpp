#pragma once
// The day's mini-game on the overlay layer; leaving it calls
// GameModule::setupGame for the next day.
// Not yet built: this class has only the interface the game shell uses; it
// shows nothing yet.
#include <string>

#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class MiniGameScreen {
 public:
  MiniGameScreen(core::GameModule* gameObj, std::string /*name*/) : gameObj(gameObj) {}
  MiniGameScreen(const MiniGameScreen&) = delete;
  MiniGameScreen& operator=(const MiniGameScreen&) = delete;
  virtual ~MiniGameScreen() = default;

  // Removes the screen's listeners and clips.
  virtual void destroy() {}

  core::GameModule* gameObj;

 protected:
  MiniGameScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
