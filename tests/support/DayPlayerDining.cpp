// The dining room: a guest's order comes to the counter with the waiter, is
// taken at the guest's table and served there; the kitchen work is the same.
#include "DayPlayer.hpp"
#include "ProfileGame.hpp"

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "rt/display/MovieClip.hpp"

namespace testing_support {

void hireWaiterAtRank3(dinerGame::core::GameModule& game) {
  // Two days ranking up, as a slot's own play reaches rank 3 on day 3.
  playCareer(*game.userData, 3, true);
  game.waiterData->setupPremadeFemale();
  game.userData->setWaiter(dinerGame::data::WorkerData::PREMADE_FEMALE_NAME, "davo", {});
}

bool DayPlayer::waiterAtCounter() const {
  const auto& line = game.customerManager->orderline;
  return !line.empty() && line.front()->isWaiter;
}

const char* DayPlayer::takeOrderStation() const { return diningOrder ? "diningTakeOrder" : "takeOrder"; }

const char* DayPlayer::servingStation() const { return diningOrder ? "diningGiveOrder" : "giveOrder"; }

bool DayPlayer::guestSeated() const {
  const std::string& station = game.hud->currentStation;
  rt::Ref<rt::MovieClip> guest;
  if (station == "diningTakeOrder") guest = game.diningTakeOrderScreen->sittingModel;
  if (station == "diningGiveOrder") guest = game.diningGiveOrderScreen->sittingModel;
  return guest && guest->stage() && guest->visible();
}

bool DayPlayer::meetGuest() {
  if (!runUntil([&] { return guestSeated() && !game.hud->duringTransition; }, 600, "the guest seated at the table"))
    return false;
  if (game.hud->currentStation == "diningTakeOrder") ++diningOrdersTaken;
  if (atTable) atTable(game.hud->currentStation);
  return true;
}

}  // namespace testing_support
