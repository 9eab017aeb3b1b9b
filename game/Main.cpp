#include "Main.hpp"

#include "rt/system/Multitouch.hpp"

Main::Main() { rt::Multitouch::inputMode = rt::MultitouchInputMode::TOUCH_POINT; }

void Main::startup() {
  gameModule = rt::makeOwned<dinerGame::core::GameModule>();
  addChild(gameModule->clip);
  gameModule->initGame();
}
