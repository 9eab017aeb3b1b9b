// The whole frame in the window: the stage drawn onto the window's surface,
// uploaded into the texture and presented. Needs a display: run it under
// xvfb-run -a (without one every case is skipped). Arguments: window width and
// height, and for the title whether each frame is forced to draw.
//   BM_WindowCounterScene: the busy counter scene of bench/CounterScene.hpp with
//   its clips playing, so every frame changes and is drawn.
//   BM_WindowTitle: the game's title screen. With redraw 1 every frame is drawn
//   as if something had changed; with 0 a still title draws nothing.
//   BM_WindowOpenedAgain: a window opened, shown for a frame and closed, again
//   and again in one process; every later window must open as the first did.
// Time is CPU per frame for the whole process (SDL's threads too). Counters:
// drawn, the share of frames drawn; area, the average share of the window drawn
// again in a frame; rss_MB and peak_MB, resident memory after the run and at its
// peak so far in the process (run one case alone for its peak: --benchmark_filter).
// The label names how the picture reaches the screen: SDL's renderer, or
// "window pixels" when cairo draws straight into the window's own surface.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "BriefRun.hpp"
#include "CounterScene.hpp"
#include "TitleGame.hpp"
#include "platform_sdl/SdlHost.hpp"
#include "rt/app/Runtime.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 30;

// Time moves on by exactly one frame per step, so every step runs one frame.
class StepClock : public rt::Clock {
 public:
  double nowMs() const override { return now_; }
  void step() { now_ += kFrameMs; }

 private:
  double now_ = 0;
};

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024;
  return 0;
}

// A runtime on a stepped clock with a window of the given size.
struct Window {
  StepClock* clock = nullptr;
  std::unique_ptr<rt::Runtime> runtime;
  std::unique_ptr<rt::SdlHost> host;

  Window(int width, int height) {
    auto owned = std::make_unique<StepClock>();
    clock = owned.get();
    runtime = std::make_unique<rt::Runtime>(rt::RuntimeOptions{}, std::move(owned));
    rt::SdlHostOptions options;
    options.width = width;
    options.height = height;
    host = rt::SdlHost::open(*runtime, options);
    if (host) runtime->deliverInput();  // the stage takes the window's size
  }
  ~Window() {
    host.reset();
    runtime.reset();
  }

  // One frame through the host: input, the frame, and its drawing when due.
  void frame() {
    clock->step();
    host->step();
  }
};

// The case's window (width and height from its first two arguments), or null
// with the case skipped when none opens.
std::unique_ptr<Window> openWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return nullptr;
  }
  auto window = std::make_unique<Window>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!window->host) {
    state.SkipWithError("no window");
    return nullptr;
  }
  return window;
}

void report(benchmark::State& state, const Window& window, int firstDrawn, double firstArea) {
  state.counters["drawn"] =
      benchmark::Counter(window.host->framesDrawn() - firstDrawn, benchmark::Counter::kAvgIterations);
  state.counters["area"] = benchmark::Counter(window.host->areaDrawn() - firstArea, benchmark::Counter::kAvgIterations);
  state.counters["rss_MB"] = statusMiB("VmRSS");
  state.counters["peak_MB"] = statusMiB("VmHWM");
  SDL_RendererInfo info;
  if (SDL_Renderer* renderer = SDL_GetRenderer(window.host->window()); !renderer) state.SetLabel("window pixels");
  else if (SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
}

void BM_WindowCounterScene(benchmark::State& state) {
  auto opened = openWindow(state);
  if (!opened) return;
  Window& window = *opened;
  rt::RuntimeScope scope(*window.runtime);
  bench::CounterScene scene = bench::buildCounterScene(window.runtime->stage());
  for (int i = 0; i < 30; ++i) {  // a second of play: the caches settle
    scene.step(false);
    window.frame();
  }
  const int firstDrawn = window.host->framesDrawn();
  const double firstArea = window.host->areaDrawn();
  for (auto _ : state) {
    scene.step(false);
    window.frame();
  }
  report(state, window, firstDrawn, firstArea);
}
BENCHMARK(BM_WindowCounterScene)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->ArgNames({"w", "h"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowTitle(benchmark::State& state) {
  auto opened = openWindow(state);
  if (!opened) return;
  Window& window = *opened;
  const bool redraw = state.range(2) != 0;
  rt::RuntimeScope scope(*window.runtime);
  {
    bench::TitleGame title;
    if (!title.start(window.runtime->stage())) {
      state.SkipWithError("no asset data folder");
      return;
    }
    for (int i = 0; i < 90; ++i) window.frame();  // the title's opening plays out
    const int firstDrawn = window.host->framesDrawn();
    const double firstArea = window.host->areaDrawn();
    for (auto _ : state) {
      if (redraw) window.runtime->requestRedraw();
      window.frame();
    }
    report(state, window, firstDrawn, firstArea);
  }
}
BENCHMARK(BM_WindowTitle)
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->ArgNames({"w", "h", "redraw"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowOpenedAgain(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  int opened = 0, failed = 0;
  for (auto _ : state) {
    Window window(640, 480);
    if (!window.host) {
      ++failed;
      continue;
    }
    ++opened;
    window.frame();
  }
  state.counters["opened"] = opened;
  state.counters["failed"] = failed;
  if (failed) state.SkipWithError("a later window did not open");
}
// A brief run opens two, so that one is opened again.
BENCHMARK(BM_WindowOpenedAgain)->Iterations(bench::iterations(20, 2))->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
