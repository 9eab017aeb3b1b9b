/*
 * Serves a plate at a dining room table and plays out how the party and the waiter take it. The
 * scene and waiter are built once; after that bringInPlate finds the waiting customer, moves the
 * plate over and dresses sittingModel and buddyModel, the figures that the reaction, stop and
 * teardown methods work on. The reactions read customerReaction, which moodOf turns into an index
 * for the buddy's and waiter's labels. initStationUpgrades draws the backdrop and tints the
 * furniture, and DiningTakeOrderScreen borrows that same backdrop, so it has to run here before it
 * runs there.
 */
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"

#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/SeatedFigure.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/utils/CounterBackdrop.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::Tracer;

namespace {

// The buddy and the waiter answer the grade in three moods: glad, fair and sore.
int moodOf(const std::string& reaction) {
  if (reaction == "overjoyed" || reaction == "happy") return 0;
  if (reaction == "decent" || reaction == "worried") return 1;
  // Any word not listed above, an empty one included, lands here. The result indexes both label
  // tables, so it has to stay between 0 and 2.
  return 2;
}
// Both tables follow moodOf's order: "worried" gives 1, so the buddy plays "buddyok" and the
// waiter "score_ok".
constexpr const char* kBuddyLabels[] = {"buddyhappy", "buddyok", "buddyangry"};
constexpr const char* kWaiterLabels[] = {"score_happy", "score_ok", "score_sad"};

}  // namespace

DiningGiveOrderScreen::DiningGiveOrderScreen(core::GameModule* gameObj)
    : DiningGiveOrderScreen(gameObj, core::StandIn{}) {
  // A virtual call from a constructor runs this class's version, so a subclass that comes in
  // through the StandIn constructor has to call its own setupScreen.
  setupScreen();
}

void DiningGiveOrderScreen::setupScreen() {
  buildScene("giveOrderDiningMC");
  // newWorker looks up worker_holder in clip, so the scene has to be built first.
  worker = newWorker();
  if (worker) worker->stopAnimation();
  workerStartLabel = "stand";
}

std::unique_ptr<models::Worker> DiningGiveOrderScreen::newWorker() {
  return std::make_unique<models::Worker>(gameObj, *gameObj->apiHelper->api, clip->mc("worker_holder"),
                                          *gameObj->waiterData, 209, 64, 1.0, false, true, false);
}

bool DiningGiveOrderScreen::bringInPlate(ServedPlate& plate) {
  currentCustomer = gameObj->customerManager->getWaitingCustomer(plate.ticketCustomerType());
  // With nobody waiting for this ticket the plate stays where it was and no figure is dressed, but
  // currentCustomer is now null.
  if (!currentCustomer) return false;
  auto table = clip->mc("customer_holder");
  plate.moveToGiveDiningOrder(table);
  setupCustomerModel(gameObj->customerData->getCustomerClipName(currentCustomer->customerType));
  // A missing figure does not stop the serving: the buddy and cup are still set up and the call
  // returns true.
  if (sittingModel) {
    table->addChild(sittingModel);
    sittingModel->setX(330);
    sittingModel->setY(110);
    sittingModel->gotoAndPlay("looksundae");
  }
  setupBuddy();
  SeatedFigure::showCup(*clip->mc("coffee"), currentCustomer->customerType);
  return true;
}

void DiningGiveOrderScreen::setupCustomerModel(const std::string& clipName, bool buddy) {
  // The flag picks the member and its holder together; mixing them would seat one figure in the
  // other's place.
  SeatedFigure::replace(*gameObj, buddy ? buddyModel : sittingModel,
                        *clip->mc(buddy ? "customer2_holder" : "customer_holder"), clipName);
}

void DiningGiveOrderScreen::setupBuddy() {
  // Reads currentCustomer unchecked, so it may run only after a customer has been found.
  SeatedFigure::seatBuddy(*gameObj, *clip, buddyModel, currentCustomer->diningBuddy);
}

// The reaction is not read: each one counts as 1.
double DiningGiveOrderScreen::getCustomerReactionNumber(const std::string&) { return 1; }

void DiningGiveOrderScreen::showCustomerReaction() {
  // The label is put together from the reaction, so "happy" plays "lookhappy1".
  if (sittingModel) sittingModel->gotoAndPlay("look" + customerReaction + "1");
  if (gameObj->challengeManager) gameObj->challengeManager->recordTagged("diningroom", 1);
  if (buddyModel) buddyModel->gotoAndPlay(kBuddyLabels[moodOf(customerReaction)]);
}

void DiningGiveOrderScreen::showWorkerReaction() {
  if (worker) worker->playAnimation(kWaiterLabels[moodOf(customerReaction)]);
}

rt::Ref<rt::MovieClip> DiningGiveOrderScreen::getChickenPieceContainer() {
  try {
    // Callers have to expect null, both with no figure seated and after a failed lookup.
    if (!sittingModel) return nullptr;
    return sittingModel->getChildByName("chickenholder").tryAs<rt::MovieClip>();
  } catch (const std::exception&) {
    Tracer::error("Error getting chicken piece container.");
    return nullptr;
  }
}

GiveOrderScreen* DiningGiveOrderScreen::getOtherScreen() {
  Tracer::log("(with Main Give Order)");
  return gameObj->giveOrderScreen.get();
}

rt::Ref<rt::Bitmap> DiningGiveOrderScreen::createLobbyBackdropBitmap() {
  return utils::CounterBackdrop::draw(*userData, "nowindowBackdropMC");
}

void DiningGiveOrderScreen::initStationUpgrades() {
  releaseBackdrop();
  try {
    // A failure while drawing is logged and the tinting below still runs.
    backdropBitmap = createLobbyBackdropBitmap();
    clip->mc("backdrop_holder")->addChild(backdropBitmap);
    // Centres the picture on x 320: one 700 wide starts at -30.
    backdropBitmap->setX(320 - backdropBitmap->width() / 2);
    backdropBitmap->setY(-40);
  } catch (const std::exception& e) {
    Tracer::error("Error drawing the dining room's backdrop: ", e);
  }
  const rt::ColorTransform top = createColorTransform(userData->lobbyTop);
  const rt::ColorTransform trim = createColorTransform(userData->lobbyTrim);
  for (const char* table : {"table1", "table2", "table3"}) clip->child(table)->setColorTransform(top);
  for (const char* piece : {"trim1", "trim2", "trim3", "trim4"}) clip->child(piece)->setColorTransform(trim);
  if (worker) worker->updateModelLook();
}

double DiningGiveOrderScreen::getClothingBonus() {
  const double worn = userData->getHolidayClothingItemsWorn(true);
  Tracer::log("(Server wearing " + rt::numberToText(worn) + " holiday items.)");
  // Each item adds the same amount, so three items earn three times extraTipPerClothingItem and
  // none earns 0.
  return worn * extraTipPerClothingItem;
}

std::vector<std::string> DiningGiveOrderScreen::getWorkerClothingTags() {
  return gameObj->waiterData->getClothingTags();
}

void DiningGiveOrderScreen::deactivateScreen() {
  if (sittingModel) sittingModel->stop();
  if (buddyModel) buddyModel->stop();
  GiveOrderScreen::deactivateScreen();
}

void DiningGiveOrderScreen::destroy() {
  if (clip) {
    // The holders are found through clip, so the figures go before the base teardown.
    SeatedFigure::release(sittingModel, *clip->mc("customer_holder"));
    SeatedFigure::release(buddyModel, *clip->mc("customer2_holder"));
  }
  GiveOrderScreen::destroy();
}

}  // namespace dinerGame::screens
