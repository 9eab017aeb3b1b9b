// Loading a save slot: reading a played slot's record into the profile, with
// every value weighed against the others, sound and with values damaged.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "support/ProfileGame.hpp"

namespace {

// A rank-20 game on day 101, every filler come.
rt::Value playedRecord() {
  testing_support::ProfileGame g;
  g.user().createNewSlot(1, "Pat", "zovid");
  testing_support::playCareer(g.user(), 20, false, 80, 17);
  return g.record(1).deepCopy();
}

void loadSlot(benchmark::State& state, const std::function<void(rt::Value&)>& damage) {
  rt::Value record = playedRecord();
  damage(record);
  testing_support::ProfileGame g;
  marrowby::api::utils::Tracer::setOutputSink([](const std::string&) {});
  // The record as a load reads it, on a profile of its own each time.
  for (auto _ : state) benchmark::DoNotOptimize(g.user().repairedRecord(record));
  marrowby::api::utils::Tracer::setOutputSink({});
}

void BM_LoadSoundSlot(benchmark::State& state) {
  loadSlot(state, [](rt::Value&) {});
}
BENCHMARK(BM_LoadSoundSlot)->Unit(benchmark::kMicrosecond);

// The rank, the score and the day all lost, the unlocked list cut short: the
// most states a load weighs.
void BM_LoadDamagedSlot(benchmark::State& state) {
  loadSlot(state, [](rt::Value& r) {
    r["rank"] = std::nan("");
    r["score"] = std::nan("");
    r["day"] = std::nan("");
    r["unlocked"].array().items.resize(50);
  });
}
BENCHMARK(BM_LoadDamagedSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
