#pragma once
// A working day's customer side on the headless runtime: the game object with
// its profile (a new slot), the day clock, the real order counter screen and a
// customer manager whose figures can be made on a small stand-in rig (a clip
// with the rig's labels and a body-sized drawing) so that walks, lines and
// spawning are tested apart from the customer art.
#include <memory>
#include <vector>

#include "ArtLibrary.hpp"
#include "ProfileGame.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Timeline.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"

namespace customers_test {

using dinerGame::managers::CustomerManager;
using dinerGame::models::Customer;

// A clip with the counter rig's labels the walks and the counter play, and a 100 x 200 body.
inline rt::Ref<rt::MovieClip> standInRig() {
  auto rig = rt::make<rt::MovieClip>();
  auto timeline = std::make_shared<rt::TimelineDef>();
  timeline->totalFrames = 8;
  timeline->labels = {{"walk", 1}, {"stand", 3}, {"looksundae", 5}, {"portrait", 7}, {"takeorder", 8}};
  rig->attachTimeline(timeline);
  rig->graphics().beginFill(0x808080, 1);
  rig->graphics().drawRect(-50, -200, 100, 200);
  return rig;
}

// The manager with figures on the stand-in rig; every figure made is kept in `made`.
class StandInRigManager : public CustomerManager {
 public:
  using CustomerManager::CustomerManager;
  std::vector<std::shared_ptr<Customer>> made;
  // Off: figures on the real counter rig, dressed in their customers' parts.
  bool standIn = true;

 protected:
  std::shared_ptr<Customer> newCustomer(double number, bool dining, double buddy) override {
    if (!standIn) {
      made.push_back(CustomerManager::newCustomer(number, dining, buddy));
      return made.back();
    }
    auto figure = std::make_shared<Customer>(gameObj, number, dining, buddy);
    made.push_back(figure);
    if (dining && isWaiterInLine()) {
      figure->moveToDiningQueue();
      return figure;
    }
    if (!dining) figure->clip = standInRig();
    figure->startCustomerEntering();
    return figure;
  }
};

struct CustomerDay {
  rt::HeadlessHost host;
  assets::LibraryScope art{testing_support::gameArt().library, testing_support::gameArt().sounds};
  rt::SharedObjectRegistry registry{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope storage{registry};
  testing_support::RecordingProfileServices services;
  testing_support::TraceCapture trace;
  dinerGame::core::GameModule game;

  CustomerDay() {
    testing_support::addProfileObjects(game, services);
    game.clip = rt::make<rt::MovieClip>();
    game.gameStage = rt::make<rt::MovieClip>();
    game.clip->addChild(game.gameStage);
    host.stage().addChild(game.clip);
    game.apiHelper = rt::makeOwned<dinerGame::utils::APIHelper>(&game);
    game.apiHelper->initAPI();
    user().createNewSlot(1, "Tester", "zovid");
    game.controls = rt::makeOwned<dinerGame::events::GameControls>(&game);
  }
  ~CustomerDay() {
    if (game.customerManager) game.customerManager->destroy();
    if (game.orderScreen) game.orderScreen->destroy();
    rt::detach(game.clip);
  }

  dinerGame::data::UserData& user() { return *game.userData; }
  dinerGame::screens::OrderScreen& counter() { return *game.orderScreen; }
  double& clock() { return game.controls->gameplayTimer; }

  // Regular customers first..last unlocked, visited on day 1 unless `visited` is false.
  void unlockRegulars(int first, int last, bool visited = true) {
    auto& u = user();
    for (auto* list :
         {&u.customersUnlocked, &u.customerFirstVisit, &u.customerSeals, &u.customerStars, &u.customerVisits})
      list->resize(90, 0);
    for (int n = 8; n < 90; ++n) {
      const auto i = static_cast<std::size_t>(n);
      const bool on = n >= first && n <= last;
      user().customersUnlocked[i] = on ? 1 : 0;
      user().customerFirstVisit[i] = on && visited ? 1 : 0;
      user().customerVisits[i] = on && visited ? 1 : 0;
    }
  }

  // The order counter and a manager on the stand-in rig, on `day`, with `lineup`
  // in place of the decided one (no dining guests).
  StandInRigManager& startDay(double day, std::vector<double> lineup = {}) {
    user().currentDay = day;
    game.orderScreen = rt::makeOwned<dinerGame::screens::OrderScreen>(&game);
    auto manager = std::make_unique<StandInRigManager>(&game);
    StandInRigManager& out = *manager;
    game.customerManager = rt::adoptOwned<CustomerManager>(std::move(manager));
    if (!lineup.empty()) {
      out.customerLineup = std::move(lineup);
      out.diningLineup.assign(out.customerLineup.size(), false);
      out.diningBuddies.assign(out.customerLineup.size(), -1);
    }
    return out;
  }

  // Runs the walks of every figure (their frame listeners) for n frames.
  void walk(int n) { host.runFrames(n); }
};

}  // namespace customers_test
