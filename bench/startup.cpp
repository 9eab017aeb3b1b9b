// Start-up of the game up to the title screen's first rendered frame: the asset
// library loaded from its data folder with every timeline class, the runtime on
// a 1024 x 768 stage, the platform services (saves in memory, links recorded),
// the main sprite and the game object's whole start-up, one frame, and that
// frame drawn.
//   BM_StartUpToTitleFrame: headless; the frame drawn into a picture.
//   BM_StartUpToTitleFrameWindowed: in the window, until it has shown its first
//   frame (skipped without a display; run it under xvfb-run -a).
//   BM_LoadSymbolData: reading and checking the library's symbol data alone.
//   BM_ProcessToFirstFrameWindowed: the whole game process, from exec to the
//   line it logs once its window has shown the first frame (shared libraries,
//   static set-up, the window, audio and the game's start-up all included).
//   Each run is a fresh process, so later runs never meet a half-closed SDL.
//   Reports the wall time and the process's CPU time up to its exit.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BriefRun.hpp"
#include "TitleGame.hpp"
#include "assets/DataLoader.hpp"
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
BENCHMARK(BM_StartUpToTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

void BM_LoadSymbolData(benchmark::State& state) {
  for (auto _ : state) {
    assets::LibraryData data = assets::loadDataDirectory(CRISPORA_SOURCE_ASSET_DIR);
    benchmark::DoNotOptimize(data.symbols.size());
    state.PauseTiming();
    data = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSymbolData)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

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
BENCHMARK(BM_StartUpToTitleFrameWindowed)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// The game program: CRISPORA_EXE, else the one built beside this benchmark.
std::string crisporaProgram() {
  if (const char* exe = std::getenv("CRISPORA_EXE")) return exe;
  return CRISPORA_BUILT_EXE;
}

struct ProcessRun {
  double firstFrameMs = -1;  // wall time from fork to the first-frame line
  double cpuMs = 0;          // the child's user and system time, to its exit
  std::string error;
};

ProcessRun runToFirstFrame(const std::string& exe, const std::filesystem::path& dataDir) {
  ProcessRun run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    run.error = "no pipe";
    return run;
  }
  const std::string data = dataDir.string();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execl(exe.c_str(), exe.c_str(), "--frames", "2", "--log", "--no-browser", "--data-dir", data.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    run.error = "no fork";
    return run;
  }
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<std::size_t>(n));
    if (run.firstFrameMs < 0 && text.find("window: first frame shown") != std::string::npos)
      run.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0);
  if (run.firstFrameMs < 0) {
    const auto end = text.find_last_not_of('\n');
    run.error = "no first frame: " + text.substr(text.rfind('\n', end) + 1);
  }
  return run;
}

void BM_ProcessToFirstFrameWindowed(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  const std::string exe = crisporaProgram();
  const auto dataDir = std::filesystem::temp_directory_path() / ("crispora_startup_bench_" + std::to_string(getpid()));
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const ProcessRun run = runToFirstFrame(exe, dataDir);
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      break;
    }
    state.SetIterationTime(run.firstFrameMs / 1000.0);
    wall.push_back(run.firstFrameMs);
    cpu.push_back(run.cpuMs);
  }
  std::filesystem::remove_all(dataDir);
  if (wall.empty()) return;
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["min_ms"] = wall.front();
  state.counters["median_ms"] = wall[wall.size() / 2];
  state.counters["cpu_min_ms"] = cpu.front();
  state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
}
BENCHMARK(BM_ProcessToFirstFrameWindowed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(10));

}  // namespace
