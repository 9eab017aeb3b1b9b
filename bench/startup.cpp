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
#include <optional>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameLibrary.hpp"
#include "gamecenter/GameCenter.hpp"
#include "platform_sdl/SdlHost.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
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
  std::optional<dinerGame::core::GameLibrary> library;
  std::unique_ptr<rt::HeadlessHost> host;
  rt::SharedObjectRegistry saves{std::make_shared<rt::MemoryStore>()};
  std::optional<rt::SharedObjectScope> savesScope;
  rt::RecordingLinkService links;
  std::optional<rt::LinkServiceScope> linkScope;
  std::optional<assets::LibraryScope> libraryScope;
  rt::Ref<Main> main;
  std::shared_ptr<rt::BitmapData> firstFrame;

  ~Run() {
    if (main) rt::detach(main);
    main = nullptr;
    gamecenter::GameCenter::reset();
  }
};

void BM_StartUpToTitleFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto run = std::make_unique<Run>();
    run->library = dinerGame::core::loadGameLibrary({});
    if (!run->library) {
      state.SkipWithError("no asset data folder");
      break;
    }
    run->host = std::make_unique<rt::HeadlessHost>(windowSizedStage());
    run->savesScope.emplace(run->saves);
    run->linkScope.emplace(run->links);
    run->libraryScope.emplace(run->library->library, run->library->soundDir());
    run->main = rt::make<Main>();
    run->host->stage().addChild(run->main);
    run->main->startup();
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
    run->library = dinerGame::core::loadGameLibrary({});
    auto runtime = std::make_unique<rt::Runtime>();
    auto window = rt::SdlHost::open(*runtime);
    if (!run->library || !window) {
      state.SkipWithError("no asset data folder or no window");
      break;
    }
    runtime->deliverInput();
    {
      rt::RuntimeScope scope(*runtime);
      run->savesScope.emplace(run->saves);
      run->linkScope.emplace(run->links);
      run->libraryScope.emplace(run->library->library, run->library->soundDir());
      run->main = rt::make<Main>();
      runtime->stage().addChild(run->main);
      run->main->startup();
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
