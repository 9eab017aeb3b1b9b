#pragma once
// The lobby editor on the overlay layer; its back button calls
// removeLobbyEditorScreen and showStartDayPanel.
// Not yet built: this class has only the interface the game shell uses; it
// shows nothing yet.
#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class LobbyEditorScreen {
 public:
  explicit LobbyEditorScreen(core::GameModule* gameObj) : gameObj(gameObj) {}
  LobbyEditorScreen(const LobbyEditorScreen&) = delete;
  LobbyEditorScreen& operator=(const LobbyEditorScreen&) = delete;
  virtual ~LobbyEditorScreen() = default;

  // Removes the screen's listeners and clips.
  virtual void destroy() {}

  core::GameModule* gameObj;

 protected:
  LobbyEditorScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
