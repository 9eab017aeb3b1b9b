// A whole later day simulated headless: the game continued from the
// between-days panel and played by the scripted day player, pointer input only,
// from the first customer to the end-of-day results. The day's frames count as
// items, so items per second over 30 is the speed-up on real time (the goal is
// 10,800 frames, a 6-minute day, in at most 0.36 s). The wall time includes the
// scripted player's own reading of the tree between frames; `game_ms` is the
// CPU time inside the game's frames alone (input delivery, frame, roll-over), and
// `game_x_real` the speed-up on real time that makes (the goal: 0.18 s, 2,000x).
#include <benchmark/benchmark.h>

#include <memory>

#include "TitleGame.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/geom/Rectangle.hpp"
#include "support/DayPlayer.hpp"
#include "support/ProfileGame.hpp"

namespace {

rt::RuntimeOptions headlessStage() {
  rt::RuntimeOptions options;
  options.headless = true;
  options.stageWidth = 1024;
  options.stageHeight = 768;
  return options;
}

// The game on a second day, its day running, ready for the player.
struct DayRun {
  std::unique_ptr<rt::HeadlessHost> host = std::make_unique<rt::HeadlessHost>(headlessStage());
  bench::TitleGame game;
  std::unique_ptr<testing_support::DayPlayer> player;

  // The slot's days before are played by the game's rules (a slot with a day set
  // by hand is one play never leaves, which the load mends back to day one).
  // With `dining`, a day of five customers with the waiter hired: two of them dine.
  bool start(bool dining = false) {
    if (!game.start(host->stage())) return false;
    auto& module = *game.main->gameModule;
    auto& user = *module.userData;
    user.createNewSlot(1, "Pat", "zovid");
    if (dining) testing_support::hireWaiterAtRank3(module);
    testing_support::playDaysUntil(user, dining ? 5 : 2);
    player = std::make_unique<testing_support::DayPlayer>(*host, module);
    if (!player->press("play_btn") || !player->press("slots.slot1MC.select_btn")) return false;
    marrowby::api::assets::MenuScreen* panel = nullptr;
    player->runUntil(
        [&] {
          for (const auto& open : module.apiHelper->api->screenSet)
            if (open->getLabel() == "StartDayPanel") panel = open.get();
          return panel != nullptr;
        },
        600, "the between-days panel");
    if (!panel) return false;
    player->runUntil([] { return false; }, 30, "");
    const rt::Rectangle box = panel->largeButton->getBounds(nullptr);
    host->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    host->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    return player->runUntil([&] { return module.controls && module.controls->gameplayTimer > 5; }, 600, "the day");
  }
};

void playWholeDays(benchmark::State& state, bool dining) {
  double frames = 0, gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<DayRun>();
    if (!run->start(dining)) {
      state.SkipWithError("the day did not start");
      return;
    }
    const int before = run->player->framesRun;
    const double gameBefore = run->player->gameSeconds;
    state.ResumeTiming();
    if (!run->player->playDay()) {
      state.SkipWithError(run->player->failure.c_str());
      return;
    }
    state.PauseTiming();
    frames += run->player->framesRun - before;
    gameSeconds += run->player->gameSeconds - gameBefore;
    run.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["game_ms"] = benchmark::Counter(gameSeconds * 1000, benchmark::Counter::kAvgIterations);
  if (gameSeconds > 0) state.counters["game_x_real"] = frames / 30.0 / gameSeconds;
  state.SetItemsProcessed(static_cast<int64_t>(frames));
}

void BM_WholeLaterDay(benchmark::State& state) { playWholeDays(state, false); }
BENCHMARK(BM_WholeLaterDay)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the dining room's two tables served by the waiter.
void BM_WholeDayWithDiningRoom(benchmark::State& state) { playWholeDays(state, true); }
BENCHMARK(BM_WholeDayWithDiningRoom)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
