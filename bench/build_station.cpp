// The build station with a full plate: twelve sauced wings and four celery
// sticks around the lettuce, two dip cups on it, a few sauce splats, and four
// covered bowls waiting below. One frame's update, and one frame drawn at
// 1024 x 768 with the game frame scaled up as in the window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "GameArt.hpp"
#include "WindowScene.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/models/DipItem.hpp"
#include "dinerGame/models/FoodItem.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ProfileGame.hpp"

namespace {

using namespace dinerGame;

struct Station : WindowScene {
  Station() {
    // A career ranked up to 27, where every topping has come.
    game.userData->createNewSlot(1, "Bench", "zovid");
    testing_support::playCareer(*game.userData, 27);
    game.controls = rt::makeOwned<events::GameControls>(&game);
    game.buildScreen = rt::makeOwned<screens::BuildScreen>(&game);
    auto& build = *game.buildScreen;
    build.activateScreen();
    for (int i = 0; i < 4; ++i) {
      auto bowl = std::make_shared<models::WingOrder>(&game, "wing", 12, 1800);
      bowl->sauceType = i % 2 ? "bbq" : "buffalo";
      bowl->sauceAmountValue = 360;
      bowl->sauceSpinValue = 1;
      bowl->sauceTumbleValue = 1;
      build.addToWingQueue(bowl);
      bowl->createBowl();
      build.checkForBowlGaps();
    }
    // Pieces laid round the plate, each released where it should land.
    auto lay = [&](const std::shared_ptr<models::FoodItem>& item, double angle, double r) {
      const double a = angle * std::numbers::pi / 180;
      item->clip->setX(244 - r * std::sin(a));
      item->clip->setY(220 + r * std::cos(a));
      item->releaseItem();
    };
    const auto& bowl = *build.wingQueue.front();
    for (int i = 0; i < 12; ++i) {
      auto piece = std::make_shared<models::FoodItem>(&game, "wing", 0, 0, 0, 1800, "bbq", 360, 8, 1, 1, bowl.id);
      build.addToMovingItems(piece);
      lay(piece, i * 15, 100);
    }
    for (int i = 0; i < 4; ++i) {
      auto celery = std::make_shared<models::FoodItem>(&game, "celery", 500, 80, 270);
      build.addToMovingItems(celery);
      lay(celery, 190 + i * 45, 100);
    }
    for (double dx : {-14.0, 14.0}) {
      auto dip = std::make_shared<models::DipItem>(&game, "ranch", 560, 300);
      build.currentPlate->addDipToPlate(dip);
      dip->clip->setX(133 + dx);
      dip->clip->setY(133);
      dip->releaseItem();
    }
    for (int i = 0; i < 200; ++i) frame();
  }
  ~Station() {
    game.buildScreen->currentPlate->destroy();
    game.buildScreen->destroy();
  }
  void frame() {
    host.runFrames(1);
    game.controls->gameplayTimer += 1;
    game.buildScreen->updateScreen();
  }
};

void BM_BuildStationUpdate(benchmark::State& state) {
  Station station;
  for (auto _ : state) station.frame();
}
BENCHMARK(BM_BuildStationUpdate)->Unit(benchmark::kMicrosecond);

void BM_BuildStationFullPlateDrawnAt1024x768(benchmark::State& state) {
  Station station;
  timeDrawnFramesAt1024x768(state, station);
  state.counters["items"] = static_cast<double>(station.game.buildScreen->currentPlate->foodItems.size());
}
BENCHMARK(BM_BuildStationFullPlateDrawnAt1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
