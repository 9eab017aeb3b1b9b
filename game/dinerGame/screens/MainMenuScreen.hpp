#pragma once
// The in-game menu ("MainMenu", and "LobbyHelp" on its help page). Not yet
// built: the info, customer, badge, help and credits sections show nothing;
// only the back and quit buttons work, so a paused day can be resumed or left.
#include "dinerGame/screens/PendingPanel.hpp"

namespace dinerGame::screens {

class MainMenuScreen : public PendingPanel {
 public:
  MainMenuScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params);

 private:
  void clickBackToGame();
  void clickQuit();
};

}  // namespace dinerGame::screens
