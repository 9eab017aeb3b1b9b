// A full lobby at the order counter: seven customers on the counter rig, four in
// the order line and three in the waiting line, each animating its stand loop.
// One frame's update (every clip advanced, the rigs' scripts, the figures' walk
// listeners, the customer manager and the counter) and one frame drawn at
// 1024 x 768 with the game frame scaled up as in the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "GameArt.hpp"
#include "WindowScene.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ProfileGame.hpp"
#include "timelines/TimelineClasses.hpp"

namespace {

using namespace dinerGame;

struct Lobby : WindowScene {
  Lobby() {
    game.apiHelper = rt::makeOwned<utils::APIHelper>(&game);
    game.apiHelper->initAPI();
    game.userData->createNewSlot(1, "Bench", "zovid");
    testing_support::playDaysUntil(*game.userData, 9);
    game.controls = rt::makeOwned<events::GameControls>(&game);
    game.orderScreen = rt::makeOwned<screens::OrderScreen>(&game);
    game.customerManager = rt::makeOwned<managers::CustomerManager>(&game);
    auto& customers = *game.customerManager;
    customers.customerLineup = {10, 24, 31, 45, 52, 66, 2};
    customers.diningLineup.assign(7, false);
    customers.diningBuddies.assign(7, -1);
    game.orderScreen->activateScreen();
    for (int i = 0; i < 7; ++i) customers.spawnCustomer();
    for (int i = 0; i < 3; ++i) {
      auto front = customers.orderline.front();
      front->moveToLeaveLine();
      front->moveToWaitLine();
    }
    // Everyone walks to their place and settles into the stand loop.
    for (int i = 0; i < 200; ++i) frame();
  }
  ~Lobby() {
    game.customerManager->destroy();
    game.orderScreen->destroy();
  }
  void frame() {
    host.runFrames(1);
    game.controls->gameplayTimer += 1;
    game.customerManager->updateManager();
    game.orderScreen->updateScreen();
  }
};

void BM_LobbyUpdateOfSevenCustomers(benchmark::State& state) {
  Lobby lobby;
  for (auto _ : state) lobby.frame();
}
BENCHMARK(BM_LobbyUpdateOfSevenCustomers)->Unit(benchmark::kMicrosecond);

void BM_LobbyDrawnAt1024x768(benchmark::State& state) {
  Lobby lobby;
  timeDrawnFramesAt1024x768(state, lobby);
}
BENCHMARK(BM_LobbyDrawnAt1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
