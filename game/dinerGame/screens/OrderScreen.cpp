#include "dinerGame/screens/OrderScreen.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using models::Worker;

OrderScreen::OrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) { setupScreen(); }

OrderScreen::OrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}

OrderScreen::~OrderScreen() { buttons.clear(); }

void OrderScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("orderScreenMC");
  auto opensign = clip->mc("opensign");
  opensign->gotoAndStop(1);
  opensign->mc("sign")->gotoAndStop(1);
  auto face = signFace();
  face->child("bar")->setScaleX(0);
  face->child("freshbar")->setMask(face->child("freshmask"));

  auto bubble = clip->mc("takeorder_bubble")->mc("clip");
  buttons.listen(*bubble->child("takeorder_btn"), rt::MouseEvent::MOUSE_DOWN, this, &OrderScreen::clickTakeOrder);
  buttons.listen(*bubble->child("takeorder_closer_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                 &OrderScreen::clickTakeOrder);
  hideTakeOrderBubble();

  worker = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, clip, *gameObj->workerData, 20, 173, 0.6, false,
                                    true);
  worker->stopAnimation();

  clip->setX(gameObj->OFFSCREEN_LEFT);
  offScreenX = gameObj->OFFSCREEN_RIGHT - gameObj->OFFSCREEN_LEFT;
  opensign->setX(gameObj->OFFSCREEN_RIGHT - gameObj->OFFSCREEN_LEFT - 145);
}

rt::Ref<rt::MovieClip> OrderScreen::signFace() const { return clip->path<rt::MovieClip>("opensign.sign.opensign"); }

rt::Ref<rt::MovieClip> OrderScreen::lineHolder(const char* name) const { return clip->mc(name); }

double OrderScreen::lineupLength() const {
  return static_cast<double>(gameObj->customerManager->customerLineup.size());
}

void OrderScreen::activateScreen() {
  if (!clip->parent()) gameObj->gameStage->addChild(clip);
  if (gameObj->hud && gameObj->hud->clip) {
    if (auto alert = gameObj->hud->clip->getChildByName("doorchime_alert").tryAs<rt::MovieClip>()) {
      alert->setVisible(false);
      alert->stop();
    }
  }
  clip->child("ribbon")->setVisible(gameObj->userData->hasRibbon());
  auto opensign = clip->mc("opensign");
  if (opensign->currentFrame() == 1) opensign->gotoAndPlay(2);

  hideTakeOrderBubble();
  const auto& line = gameObj->customerManager->orderline;
  if (!line.empty() && !line.front()->isWalking && line.front()->currentLine == "orderline")
    showTakeOrderBubble(line.front()->isCloser);

  timeEnteredStation = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  isActive = true;
  worker->playAnimation("leanin");
  clip->mc("outside")->gotoAndStop(getSkyFrame());
  switchScreenMusic(*gameObj, "order");
}

void OrderScreen::deactivateScreen() {
  rt::detach(clip);
  worker->stopAnimation();
  if (waiter) waiter->stopAnimation();
  stopFurniMusic();
  isActive = false;
}

double OrderScreen::getSkyFrame() const {
  const double timer = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  const double f = timer / gameObj->timePerDay;
  double k = 0;
  if (f > 0.98)
    k = 6;
  else if (f > 0.8)
    k = 5;
  else if (f > 0.65)
    k = 4;
  else if (f > 0.5)
    k = 3;
  else if (f > 0.35)
    k = 2;
  else if (f > 0.2)
    k = 1;
  return gameObj->gameData->getSkyStartingFrame() + k;
}

void OrderScreen::updateScreen() {
  managers::CustomerManager& customers = *gameObj->customerManager;
  const double timer = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  const double total = lineupLength();
  if (isActive) {
    // An idle counter fills its empty order line at once once the player has waited long enough.
    if (timer - timeEnteredStation > forceCustomerDelay && customers.orderline.empty() &&
        customers.totalCustomers < total && gameObj->userData->currentDay > 1)
      customers.spawnCustomer();

    auto face = signFace();
    auto bar = face->child("bar");
    bar->setScaleX(std::min(1.0, timer / gameObj->timePerDay));
    const double projected =
        customers.lastSpawnTime + customers.spawnTiming * (1 + std::max(0.0, total - customers.totalCustomers - 1));
    face->child("marker")->setX(bar->x() + signBarWidth * std::min(1.0, projected / gameObj->timePerDay));

    worker->animateModel();
    if (waiter && waiterIsAttached) waiter->animateModel();
  }
  if (willForceCustomer) {
    clickForceCustomerTimer += 1;
    if (clickForceCustomerTimer >= clickForceCustomerDelay) {
      if (customers.orderline.empty() && customers.totalCustomers < total) {
        Tracer::log(">> Force a customer!");
        customers.spawnCustomer();
      }
      willForceCustomer = false;
    }
  }
  if (isWaitingToEnd) {
    endingTimer += 1;
    if (endingTimer == endingTimerMax) {
      gameObj->dayIsOver = true;
      if (gameObj->hud) gameObj->hud->startTransition("ending");
      isWaitingToEnd = false;
    }
  }
}

void OrderScreen::showTakeOrderBubble(bool isCloser) {
  gameObj->finishTrainingStep(1);
  auto bubble = clip->mc("takeorder_bubble");
  bubble->setVisible(true);
  auto inner = bubble->mc("clip");
  inner->child("takeorder_closer_btn")->setVisible(isCloser);
  inner->child("takeorder_btn")->setVisible(!isCloser);
  inner->gotoAndStop(isCloser ? "closer" : "normal");
}

void OrderScreen::hideTakeOrderBubble() { clip->child("takeorder_bubble")->setVisible(false); }

void OrderScreen::clickTakeOrder(rt::MouseEvent&) {
  if (gameObj->drinkTraining) return;
  playScreenSound(*gameObj, "buttonclick.wav");
  clicksToStation = 0;
  hideTakeOrderBubble();
  gameObj->finishTrainingStep(2, 22);
  if (!gameObj->hud) return;
  if (gameObj->hud->whichContextTraining == "critic" || gameObj->hud->whichContextTraining == "closer")
    gameObj->hud->removeContextTraining();
  const auto& line = gameObj->customerManager->orderline;
  const bool dining = !line.empty() && line.front()->isWaiter;
  gameObj->hud->startTransition(dining ? "diningTakeOrder" : "takeOrder");
}

void OrderScreen::registerClickForForcing() {
  const managers::CustomerManager& customers = *gameObj->customerManager;
  if (gameObj->userData->currentDay <= 1 || willForceCustomer || !customers.orderline.empty() ||
      customers.waitline.size() > 2 || customers.totalCustomers >= lineupLength())
    return;
  clicksToStation += 1;
  Tracer::log("Register Click for Forcing Customer (" + rt::numberToText(clicksToStation) + ")");
  if (clicksToStation >= clicksToForce) {
    Tracer::log(">> Will force a customer out!");
    clickForceCustomerTimer = 0;
    clicksToStation = 0;
    willForceCustomer = true;
  }
}

Worker* OrderScreen::getWaiterForCustomer(const rt::Ref<rt::DisplayObjectContainer>& holder) {
  if (!waiter)
    waiter = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, holder, *gameObj->waiterData, 0, 0, 1);
  else
    waiter->attachClip(holder);
  waiterIsAttached = true;
  return waiter.get();
}

void OrderScreen::playOpenSignChange() { clip->mc("opensign")->mc("sign")->gotoAndPlay(2); }

void OrderScreen::destroy() {
  buttons.clear();
  if (worker) worker->destroy();
  worker.reset();
  if (waiter) waiter->destroy();
  waiter.reset();
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace dinerGame::screens
