/*
 * Drives the day through two listeners kept in one scope: setupGameCycle registers them, gameCycle
 * does the work of each frame, and removeGameCycle, destroy or the destructor drops them. A pause
 * stops the day clock and the updates, while the end of the day stops only the customers and the
 * stations. The frame-rate readout goes on in both cases.
 */
#include "dinerGame/events/GameControls.hpp"

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::events {

GameControls::GameControls(core::GameModule* gameObj) : gameObj(gameObj) {}

GameControls::~GameControls() { listeners.clear(); }

void GameControls::setupGameCycle() {
  listeners.listen(*gameObj->gameStage, rt::Event::ENTER_FRAME, this, &GameControls::gameCycle);
  resetKeyFocus();
  listeners.listen(gameObj->appStage(), rt::KeyboardEvent::KEY_UP, this, &GameControls::keyListener);
}

void GameControls::gameCycle(rt::Event&) {
  core::GameModule& game = *gameObj;
  if (!game.isGamePaused()) {
    gameplayTimer += 1;
    if (game.hud) game.hud->updateHUD();
    if (!game.dayIsOver) {
      // Customers come before the screens, so each station works from the state the customer
      // manager left in this same frame.
      game.customerManager->updateManager();
      game.takeOrderScreen->updateScreen();
      game.giveOrderScreen->updateScreen();
      game.diningGiveOrderScreen->updateScreen();
      game.diningTakeOrderScreen->updateScreen();
      game.orderScreen->updateScreen();
      game.sauceScreen->updateScreen();
      game.grillScreen->updateScreen();
      game.buildScreen->updateScreen();
    }
  }
  // The time between two frames becomes a rate: 20 ms gives 1000 / 20 = 50 fps. lastTime is stored
  // only after the readout, which needs the time of the previous frame.
  const double now = rt::getTimer();
  if (game.hud && game.hud->clip) {
    if (auto fps = game.hud->clip->getChildByName("fps_txt").tryAs<rt::TextField>())
      fps->setText(rt::numberToText(rt::num::round(1000 / (now - lastTime))) + " fps");
  }
  lastTime = now;
}

void GameControls::keyListener(rt::KeyboardEvent&) {}

// Key events go to the object in focus; with the focus on the stage itself, its key-up listener
// hears them.
void GameControls::resetKeyFocus() {
  rt::Stage& stage = gameObj->appStage();
  stage.setFocus(&stage);
}

// The scope holds only the frame and key-up listeners; clearing it never fails,
// also when the cycle was never registered or the stage is gone.
void GameControls::removeGameCycle() { listeners.clear(); }

void GameControls::destroy() { removeGameCycle(); }

}  // namespace dinerGame::events
