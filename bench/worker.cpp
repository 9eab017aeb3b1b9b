// The worker figure: building one (every screen that shows the chef does), dressing
// it again on a change of look, and one frame of a counter scene's figures, each
// advancing its rig and copying the rig's frame variables onto its face, hands and feet.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameArt.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Sprite.hpp"
#include "timelines/TimelineClasses.hpp"

namespace {

using dinerGame::data::WorkerData;
using dinerGame::models::Worker;

const assets::AssetLibrary& library() { return benchLibrary(); }

struct Scene {
  rt::HeadlessHost host;
  assets::LibraryScope scope{library()};
  dinerGame::core::GameModule game;
  rt::EventDispatcher changes;
  WorkerData look;
  rt::Ref<rt::Sprite> holder = rt::make<rt::Sprite>();

  explicit Scene(bool smallScreen) {
    game.clothingData = rt::makeOwned<dinerGame::data::ClothingData>(&game);
    game.workerData = rt::makeOwned<WorkerData>();
    game.isSmallScreen = smallScreen;
    look.setupPremadeMale();
    host.stage().addChild(holder);
  }
  std::unique_ptr<Worker> figure() {
    return std::make_unique<Worker>(&game, changes, holder, look, 100, 50, 0.8);
  }
};

void BM_WorkerBuildAndDestroy(benchmark::State& state) {
  Scene s(state.range(0) != 0);
  for (auto _ : state) {
    auto w = s.figure();
    w->destroy();
  }
}
BENCHMARK(BM_WorkerBuildAndDestroy)->Arg(0)->Arg(1)->ArgName("small")->Unit(benchmark::kMicrosecond);

void BM_WorkerChangeOfLook(benchmark::State& state) {
  Scene s(state.range(0) != 0);
  auto w = s.figure();
  for (auto _ : state) w->updateModelLook();
}
BENCHMARK(BM_WorkerChangeOfLook)->Arg(0)->Arg(1)->ArgName("small")->Unit(benchmark::kMicrosecond);

// Six figures talking (the mouth changes most frames), each animated by its own frame event.
void BM_WorkerFrameOfSixTalkingFigures(benchmark::State& state) {
  Scene s(false);
  std::vector<std::unique_ptr<Worker>> figures;
  for (int i = 0; i < 6; ++i) {
    figures.push_back(s.figure());
    figures.back()->playAnimation("placeorder");
    figures.back()->runOwnAnimations();
  }
  s.host.runFrames(2);
  for (auto _ : state) s.host.runFrames(1);
}
BENCHMARK(BM_WorkerFrameOfSixTalkingFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
