// The buttons the not-yet-built panel contents answer.
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::screens {

MainMenuScreen::MainMenuScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params)
    : PendingPanel(gameObj, std::move(container), std::move(params)) {
  listeners.listen(*this->container, "clickBackToGame", [this](rt::Event&) { clickBackToGame(); });
  listeners.listen(*this->container, "clickQuit", [this](rt::Event&) { clickQuit(); });
}

void MainMenuScreen::clickBackToGame() { gameObj->removeMenuScreen(); }

void MainMenuScreen::clickQuit() {
  core::GameModule* game = gameObj;
  game->removeGame();
  game->showSplashScreen(true);
}

}  // namespace dinerGame::screens
