// Resident memory of the game program in a window through three played days.
// The days are first played headless, on a stage of the window's size, by the
// tests' scripted player from a new game (the first day with its lesson), which
// writes its pointer moves as the game's command-line options. The game program
// then replays them in a window of that size with a fresh data folder, while its
// /proc status is read every 100 ms. Needs a display as large as the window:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/ci/bench/bench_memory
// Reports in MiB: `peak` (the larger of VmHWM and the largest VmRSS read),
// `day1`..`day3` the resident size as each day's results come up, and what
// the largest size read was made of: `anon` (heap and anonymous maps), `file`
// (libraries, fonts) and `shmem` (the X shared-memory image). The replay counts
// only when its log shows the three days' results. With CRISPORA_BENCH_BRIEF set
// (the test suite's brief run) the play is cut short once the first day has
// begun, and the replay counts when its log shows that day's start-of-day scene.
// CRISPORA_MEMORY_SCRIPT=PATH
// also writes the script there (`crispora --size WxH $(cat PATH)` replays it);
// CRISPORA_MEMORY_EXE=PROGRAM replays it with another build of the game, for
// the figures of an older one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BriefRun.hpp"
#include "TitleGame.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "support/DayPlayer.hpp"

namespace {

struct Script {
  std::vector<std::string> options;
  std::vector<int> dayEnds;  // the frame at which each day's results were up
  int frames = 0;
  std::string failure;
};

// The whole days played, three; none in a brief run, which plays into the first.
int daysPlayed() { return bench::briefRun() ? 0 : 3; }

// The days from a new game, played headless on a width x height stage.
Script recordDays(int width, int height) {
  Script script;
  rt::RuntimeOptions options;
  options.headless = true;
  options.seed = 1;
  options.stageWidth = width;
  options.stageHeight = height;
  rt::HeadlessHost host(options);
  bench::TitleGame game;
  if (!game.start(host.stage())) {
    script.failure = "no asset data folder";
    return script;
  }
  testing_support::DayPlayer player(host, *game.main->gameModule);
  player.recordPointer = true;
  bool played = player.startNewGame(1);
  for (int day = 0; played && day < daysPlayed(); ++day) {
    if (day > 0) played = player.playBetweenDays();
    if (played) played = player.playDay();
    if (played) script.dayEnds.push_back(player.framesRun);
  }
  if (!played) {
    script.failure = player.failure;
    return script;
  }
  // The last results counted up (in a brief run, the first day a moment on).
  player.runUntil([] { return false; }, bench::briefRun() ? 30 : 150, "");
  script.options = player.pointerScript;
  script.frames = player.framesRun;
  return script;
}

// One field of /proc/PID/status in kB; -1 when it cannot be read.
std::map<std::string, long> procStatus(pid_t pid) {
  std::map<std::string, long> fields;
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    long kb = 0;
    if (value >> kb) fields[line.substr(0, colon)] = kb;
  }
  return fields;
}

double mb(long kb) { return static_cast<double>(kb) / 1024.0; }

struct Replay {
  std::map<std::string, long> atLargest;  // the status read with the largest resident size
  std::vector<long> dayResident;      // kB once each day's results were logged
  long peak = 0;
  int resultsSeen = 0;
  bool dayBegun = false;  // the log showed a start-of-day scene set out
  std::string failure;
};

// A log line the game writes once a day is over, as its results come up: the
// day's unlocks (a rank reached, the first day's, or the filler customers).
bool dayOverLine(const std::string& line) {
  return line.find("Unlocks at ") != std::string::npos || line.find("Possible Fillers") != std::string::npos;
}

Replay replay(const Script& script, int width, int height) {
  Replay out;
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("crispora_bench_memory_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  const char* exe = std::getenv("CRISPORA_MEMORY_EXE");
  std::vector<std::string> args = {exe && *exe ? exe : CRISPORA_BUILT_EXE, "--log", "--no-browser", "--seed", "1", "--data-dir",
                                   data.string(), "--size", std::to_string(width) + "x" + std::to_string(height),
                                   "--frames", std::to_string(script.frames)};
  for (const auto& option : script.options) {
    const auto space = option.find(' ');
    args.push_back(option.substr(0, space));
    args.push_back(option.substr(space + 1));
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    out.failure = "no pipe";
    return out;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(pipeFds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string pending, tail;
  bool open = true;
  while (open) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      std::array<char, 4096> buffer{};
      const ssize_t n = read(pipeFds[0], buffer.data(), buffer.size());
      if (n <= 0) open = false;
      else pending.append(buffer.data(), static_cast<std::size_t>(n));
    }
    auto status = procStatus(pid);
    if (status.count("VmRSS") && status["VmRSS"] > out.atLargest["VmRSS"]) out.atLargest = status;
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      if (line.find("window: no") != std::string::npos || line.find("crispora:") == 0) tail += line + "\n";
      if (line.find("IDs to Avoid") != std::string::npos) out.dayBegun = true;
      if (dayOverLine(line) &&
          out.resultsSeen < static_cast<int>(script.dayEnds.size()) && status.count("VmRSS")) {
        ++out.resultsSeen;
        out.dayResident.push_back(status["VmRSS"]);
      }
    }
    // The kernel's high-water mark misses a peak that madvise ended, so the sampled size counts too.
    for (const char* field : {"VmHWM", "VmRSS"})
      if (status.count(field)) out.peak = std::max(out.peak, status[field]);
  }
  close(pipeFds[0]);
  int exitStatus = 0;
  waitpid(pid, &exitStatus, 0);
  std::filesystem::remove_all(data);
  if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0)
    out.failure = "the game failed: " + (tail.empty() ? std::string("no window?") : tail);
  return out;
}

void BM_ThreeDaysResident(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1920x1080x24\")");
    return;
  }
  const Script script = recordDays(width, height);
  if (!script.failure.empty()) {
    state.SkipWithError(("the days were not played: " + script.failure).c_str());
    return;
  }
  if (const char* path = std::getenv("CRISPORA_MEMORY_SCRIPT")) {
    std::ofstream file(path);
    file << "--seed 1 --frames " << script.frames;
    for (const auto& option : script.options) file << ' ' << option;
    file << '\n';
  }
  Replay result;
  for (auto _ : state) result = replay(script, width, height);
  if (!result.failure.empty()) {
    state.SkipWithError(result.failure.c_str());
    return;
  }
  if (result.resultsSeen != daysPlayed() || !result.dayBegun) {
    state.SkipWithError(("the replay reached the results of " + std::to_string(result.resultsSeen) + " days of " +
                         std::to_string(daysPlayed()) + (result.dayBegun ? "" : ", no day begun") +
                         ": it went otherwise than the recorded play")
                            .c_str());
    return;
  }
  state.counters["peak"] = mb(result.peak);
  for (std::size_t d = 0; d < result.dayResident.size(); ++d)
    state.counters["day" + std::to_string(d + 1)] = mb(result.dayResident[d]);
  state.counters["anon"] = mb(result.atLargest["RssAnon"]);
  state.counters["file"] = mb(result.atLargest["RssFile"]);
  state.counters["shmem"] = mb(result.atLargest["RssShmem"]);
}
BENCHMARK(BM_ThreeDaysResident)->Args({1920, 1080})->Args({1024, 768})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
