/*
 * Delegates to the game object; startup attaches its clip before initGame, which looks up the
 * stage through that clip.
 */
#include "Main.hpp"

#include "rt/system/Multitouch.hpp"

Main::Main(const rt::MakeKey& key) : rt::Sprite(key) { rt::Multitouch::inputMode = rt::MultitouchInputMode::TOUCH_POINT; }

void Main::startup() {
  gameModule = rt::makeOwned<dinerGame::core::GameModule>();
  addChild(gameModule->clip);
  gameModule->initGame();
}

void Main::shutdown() {
  if (gameModule) gameModule->shutdown();
}
