// Start-up of the game up to the title screen's first rendered frame: the asset
// library loaded from its data folder with every timeline class, the runtime on
// a 1024 x 768 stage, the platform services (saves in memory, links recorded),
// the main sprite and the game object's whole start-up, one frame, and that
// frame drawn.
//   BM_StartUpToTitleFrame: headless; the frame drawn into a picture.
//   BM_StartUpToTitleFrameWindowed: in the window, until it has shown its first
//   frame (skipped without a display; run it under xvfb-run -a).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "TitleGame.hpp"
#include "platform_sdl/SdlHost.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/render/Renderer.hpp"

namespace {

rt::RuntimeOptions windowSizedStage() {
  rt::RuntimeOptions options;
  options.headless = true;
  options.stageWidth = 1024;
  options.stageHeight = 768;
  return options;
}

// Everything one start-up makes, released outside the timed part.
struct Run {
  std::unique_ptr<rt::HeadlessHost> host;
  bench::TitleGame game;
  std::shared_ptr<rt::BitmapData> firstFrame;
};

void BM_StartUpToTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto run = std::make_unique<Run>();
    run->host = std::make_unique<rt::HeadlessHost>(windowSizedStage());
    if (!run->game.start(run->host->stage())) {
      state.SkipWithError("no asset data folder");
      break;
    }
    run->host->runFrames(1);
    run->firstFrame = rt::renderStage(run->host->stage());
    benchmark::DoNotOptimize(run->firstFrame);

    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpToTitleFrameWindowed(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    auto run = std::make_unique<Run>();
    auto runtime = std::make_unique<rt::Runtime>();
    auto window = rt::SdlHost::open(*runtime);
    if (!window) {
      state.SkipWithError("no window");
      break;
    }
    runtime->deliverInput();
    {
      rt::RuntimeScope scope(*runtime);
      if (!run->game.start(runtime->stage())) {
        state.SkipWithError("no asset data folder");
        break;
      }
      while (window->framesShown() < 1 && window->step()) {
      }

      state.PauseTiming();
      run.reset();
    }
    window.reset();
    runtime.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToTitleFrameWindowed)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
