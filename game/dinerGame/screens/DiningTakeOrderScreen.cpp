/*
 * Takes the order of the party at the front of the order line, seated at a dining room table.
 * activateScreen does the main work: it picks the customer, seats the figures, shows the cup and
 * then starts the order, while the animation methods switch the seated figure between ordering and
 * sitting. Deactivating stops the figures but leaves them in place until they are replaced or the
 * screen is destroyed. The backdrop borrows its pixels from DiningGiveOrderScreen, so that screen
 * has to draw first, and this one may let go of the pixels but must not free them.
 */
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"

#include <exception>
#include <stdexcept>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/screens/SeatedFigure.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/utils/CounterBackdrop.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

DiningTakeOrderScreen::DiningTakeOrderScreen(core::GameModule* gameObj)
    : DiningTakeOrderScreen(gameObj, core::StandIn{}) {
  setupScreen();
}

void DiningTakeOrderScreen::setupScreen() {
  // The waiter's holder lies inside clip, so clip comes first; activateScreen later relies on it
  // without a check.
  clip = ClipUtility::getNewMovieClip("takeOrderDiningMC");
  // The waiter stands beside the table, facing the player.
  worker = std::make_unique<models::Worker>(gameObj, *gameObj->apiHelper->api, clip->mc("worker_holder"),
                                            *gameObj->waiterData, 209, 64, 1.0, false, true, false);
  worker->stopAnimation();
  workerStartLabel = "startplaceorder";
}

void DiningTakeOrderScreen::activateScreen() {
  // A clip that already has a parent is left alone, so activating again does not add it twice.
  if (!clip->parent()) gameObj->gameStage->addChild(clip);
  const auto& line = gameObj->customerManager->orderline;
  // Calling front() on an empty line is undefined, so this case asks the HUD for the "order"
  // screen and returns before the order, the timer and isActive are touched.
  if (line.empty()) {
    Tracer::error("Dining take order with nobody in the order line.");
    if (gameObj->hud) gameObj->hud->startTransition("order");
    return;
  }
  // The waiter carrying the party's order; it stays in the order line meanwhile.
  currentCustomer = line.front();
  const double customer = currentCustomer->customerType;
  setupCustomerModel(gameObj->customerData->getCustomerClipName(customer), false);
  currentCustomer->moveToDiningTakeOrder();
  if (sittingModel) {
    clip->mc("customer_holder")->addChild(sittingModel);
    sittingModel->setX(330);
    sittingModel->setY(110);
    sittingModel->gotoAndStop("sit");
  }
  setupBuddy();
  SeatedFigure::showCup(*clip->mc("coffee"), customer);
  initializeOrder();
  // Without controls the order is timed from 0.
  timeActivated = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  switchScreenMusic(*gameObj, "order");
  isActive = true;
}

void DiningTakeOrderScreen::deactivateScreen() {
  if (sittingModel) sittingModel->stop();
  if (buddyModel) buddyModel->stop();
  TakeOrderScreen::deactivateScreen();
}

void DiningTakeOrderScreen::setupCustomerModel(const std::string& clipName, bool buddy) {
  // One flag chooses both the figure and its holder, which have to match.
  SeatedFigure::replace(*gameObj, buddy ? buddyModel : sittingModel,
                        *clip->mc(buddy ? "customer2_holder" : "customer_holder"), clipName);
}

void DiningTakeOrderScreen::setupBuddy() {
  // Needs currentCustomer, which activateScreen sets before calling this.
  SeatedFigure::seatBuddy(*gameObj, *clip, buddyModel, currentCustomer->diningBuddy);
}

void DiningTakeOrderScreen::startCustomerAnimation() {
  // Only step 0 starts the ordering animation; at later steps the figure is left as it is.
  if (whichStep == 0 && sittingModel) sittingModel->gotoAndPlay("takeorder");
}

void DiningTakeOrderScreen::finishCustomerAnimation() {
  // Plays on from "sit", where activateScreen stops on that frame.
  if (sittingModel) sittingModel->gotoAndPlay("sit");
}

void DiningTakeOrderScreen::dropBackdrop() {
  try {
    if (backdropBitmap) {
      // The data is unhooked, not disposed: freeing it would blank the serving screen's picture
      // too.
      backdropBitmap->setBitmapData(nullptr);
      rt::detach(backdropBitmap);
    }
  } catch (const std::exception&) {
    // The picture goes anyway.
  }
  // Cleared even after an exception, so a later call finds nothing to drop.
  backdropBitmap = nullptr;
}

rt::Ref<rt::Bitmap> DiningTakeOrderScreen::createLobbyBackdropBitmap() {
  // Made before anything can fail, so the caller gets a picture in each case, at worst one without
  // data.
  auto bitmap = rt::make<rt::Bitmap>(nullptr, "auto", true);
  try {
    const DiningGiveOrderScreen* serving = gameObj->diningGiveOrderScreen.get();
    // A missing screen, picture or data all end in the same logged error.
    if (!serving || !serving->backdropBitmap || !serving->backdropBitmap->bitmapData())
      throw std::runtime_error("the dining serving screen has no backdrop");
    // Both pictures now show the same data. When the serving screen draws a new backdrop,
    // initStationUpgrades has to run again here to pick it up.
    bitmap->setBitmapData(serving->backdropBitmap->bitmapData());
  } catch (const std::exception& e) {
    Tracer::error("Error re-using BitmapData for Dining Room: ", e);
  }
  return bitmap;
}

void DiningTakeOrderScreen::initStationUpgrades() {
  dropBackdrop();
  backdropBitmap = createLobbyBackdropBitmap();
  utils::CounterBackdrop::place(*clip->mc("backdrop_holder"), backdropBitmap);
  const data::UserData& user = *gameObj->userData;
  const rt::ColorTransform top = createColorTransform(user.lobbyTop);
  const rt::ColorTransform trim = createColorTransform(user.lobbyTrim);
  // The names and tints match those on the serving screen; a change to one scene's furniture
  // belongs in both.
  for (const char* table : {"table1", "table2", "table3"}) clip->child(table)->setColorTransform(top);
  for (const char* piece : {"trim1", "trim2", "trim3", "trim4"}) clip->child(piece)->setColorTransform(trim);
  if (worker) worker->updateModelLook();
}

void DiningTakeOrderScreen::destroy() {
  if (clip) {
    SeatedFigure::release(sittingModel, *clip->mc("customer_holder"));
    SeatedFigure::release(buddyModel, *clip->mc("customer2_holder"));
  }
  // Emptied before the base teardown, so nothing there can reach the shared pixels through
  // backdropBitmap.
  dropBackdrop();
  TakeOrderScreen::destroy();
}

}  // namespace dinerGame::screens
