/*
 * Runs the closing scene from one constructor call: the clip goes on the overlay, the chef is
 * built inside it, and the hint board is filled from the day's lineup. From then on the clip's own
 * ENTER_FRAME event drives updateScreen, which animates the chef and watches for the last frame.
 * There the listener is dropped, the day is marked over, the results are started and this screen
 * is removed, in that order. Cleanup sits in destroy, which the destructor also calls.
 */
#include "dinerGame/screens/FinishDayScreen.hpp"

#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Stage.hpp"

namespace dinerGame::screens {

using data::FoodData;
using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using models::Worker;

FinishDayScreen::FinishDayScreen(core::GameModule* gameObj) : gameObj(gameObj) { setupScreen(); }

FinishDayScreen::~FinishDayScreen() { destroy(); }

void FinishDayScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("finishDayMC");
  gameObj->gameOverlay->addChild(clip);
  clip->play();
  scope.listen(*clip, rt::Event::ENTER_FRAME, this, &FinishDayScreen::updateScreen);

  switchScreenMusic(*gameObj, "none");
  playScreenSound(*gameObj, "endofday.wav");

  worker = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, clip->mc("workerholder"), *gameObj->workerData, 0, 0,
                                    0.22);
  worker->playAnimation("standendday");

  gameObj->appStage().setFrameRate(30);
  setupOrderHints();
}

int FinishDayScreen::getMeatHintFrame(const std::string& meat) {
  if (meat == FoodData::MEAT_BONELESS) return 2;
  if (meat == FoodData::MEAT_SHRIMP) return 3;
  if (meat == FoodData::MEAT_STRIPS) return 4;
  if (meat == FoodData::MEAT_HOGWING) return 5;
  if (meat == FoodData::MEAT_TOFU) return 6;
  return 1;  // MEAT_WING and anything else
}

std::vector<data::WingRow> FinishDayScreen::getHintRows(const std::vector<double>& lineup,
                                                        const std::function<data::CustomerOrder(double)>& orderOf) {
  std::vector<data::WingRow> rows;
  for (double number : lineup) {
    // Checked before orderOf is called, so no order is looked up once the board is full. Orders of
    // 2, 2 and 1 rows give two rows from the first customer and one from the second; the third is
    // not asked.
    if (rows.size() >= HINT_ROWS) break;
    const data::CustomerOrder order = orderOf(number);
    for (const auto& row : order.wings) {
      if (rows.size() >= HINT_ROWS) break;
      rows.push_back(row);
    }
  }
  return rows;
}

void FinishDayScreen::setupOrderHints() {
  const auto hint = [&](const char* kind, int row) { return clip->mc(kind + std::to_string(row)); };
  // All rows start hidden, so a lineup with fewer wing rows, or the early return below, leaves the
  // unused hints blank.
  for (int c = 1; c <= HINT_ROWS; ++c)
    for (const char* kind : {"sauce_hint", "numberhint", "meathint"}) hint(kind, c)->setVisible(false);

  if (!gameObj->customerManager || !gameObj->customerData) {
    Tracer::error("Error showing the order hints: no day lineup");
    return;
  }
  data::CustomerData& customers = *gameObj->customerData;
  const auto rows = getHintRows(gameObj->customerManager->customerLineup,
                                [&](double number) { return customers.getCustomerOrderData(number); });
  int c = 0;
  for (const auto& row : rows) {
    ++c;
    auto sauce = hint("sauce_hint", c);
    sauce->setVisible(true);
    sauce->gotoAndStop(FoodData::getSauceFrame(row.sauce));
    auto number = hint("numberhint", c);
    number->setVisible(true);
    // The amount serves directly as the frame number: a row of 6 stops the clip on frame 6.
    number->gotoAndStop(row.amount);
    auto meat = hint("meathint", c);
    meat->setVisible(true);
    meat->gotoAndStop(getMeatHintFrame(row.meat));
  }
}

void FinishDayScreen::updateScreen(rt::Event&) {
  worker->animateModel(nullptr);
  if (clip->currentFrame() == clip->totalFrames()) {
    // Unlistened first, so a further frame event cannot start the handover again.
    scope.unlisten(*clip, rt::Event::ENTER_FRAME, this, &FinishDayScreen::updateScreen);
    // The game object destroys this screen in removeFinishDayScreen: nothing of it is used after.
    core::GameModule* game = gameObj;
    game->dayIsOver = true;
    game->startEndOfDay();
    game->removeFinishDayScreen();
    return;
  }
  if (clip->currentFrame() == SCORE_FRAME) worker->playAnimation("score_ok");
}

void FinishDayScreen::destroy() {
  // The listener goes first, since updateScreen uses worker and clip without a null check. The
  // tests below let a second call, such as the destructor's after an explicit one, pass without
  // effect.
  scope.clear();
  if (worker) {
    worker->destroy();
    worker.reset();
  }
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
