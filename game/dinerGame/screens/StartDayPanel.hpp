#pragma once
// The between-days panel's content ("StartDayPanel"): shop, lobby, parade,
// continue and quit; it reads `showAd` and `showClickaway`. Not yet built: the
// panel opens with this content, which shows nothing; only "Visit Shop" and
// "Decorate Lobby" answer (enabled once the panel is up), closing the panel and
// opening their screens.
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/PendingPanel.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::screens {

class StartDayPanel : public PendingPanel {
 public:
  StartDayPanel(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params)
      : PendingPanel(gameObj, container, std::move(params)) {
    listeners.listen(*this->container, rt::Event::ENTER_FRAME, [this](rt::Event&) {
      if (buttonsEnabled) return;
      buttonsEnabled = true;
      this->gameObj->apiHelper->api->enableButtons(
          "StartDayPanel", std::vector<std::string>{"Visit Shop", "Decorate Lobby"});
    });
    listeners.listen(*this->container, "clickShop", [this](rt::Event&) {
      auto* game = this->gameObj;
      game->removeStartDayPanel();
      game->showShopScreen();
    });
    listeners.listen(*this->container, "clickEditLobby", [this](rt::Event&) {
      auto* game = this->gameObj;
      game->removeStartDayPanel();
      game->showLobbyEditorScreen();
    });
  }

 private:
  bool buttonsEnabled = false;
};

}  // namespace dinerGame::screens
