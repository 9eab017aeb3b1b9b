#include "dinerGame/screens/StartDayScreen.hpp"

#include "dinerGame/core/GameModule.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::screens {

StartDayScreen::StartDayScreen(core::GameModule* gameObj) : gameObj(gameObj), clip(rt::make<rt::MovieClip>()) {
  listeners.listen(*clip, rt::Event::ENTER_FRAME, this, &StartDayScreen::handOver);
}

StartDayScreen::~StartDayScreen() { listeners.clear(); }

void StartDayScreen::destroy() { listeners.clear(); }

void StartDayScreen::handOver(rt::Event&) {
  listeners.clear();
  core::GameModule* game = gameObj;
  game->startGame();
  game->removeStartDayScreen();
}

}  // namespace dinerGame::screens
