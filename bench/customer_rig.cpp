// Dressing one counter customer rig: every lobby customer and the 89 of the
// thumbnail sheet pay it. A whole lobby of customers is measured in lobby.cpp.
#include <benchmark/benchmark.h>

#include "GameArt.hpp"
#include "assets/Current.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "timelines/customerMC.hpp"

namespace {

using dinerGame::data::CustomerDressing;

const assets::AssetLibrary& library() { return benchLibrary(); }

rt::Ref<rt::MovieClip> dressedRig(const char* clip) {
  auto rig = library().newMovieClip(customerMC::SYMBOL);
  CustomerDressing::dress(*rig, clip);
  CustomerDressing::setOutfitFrame(*rig, 1);
  return rig;
}

void BM_CustomerRigDress(benchmark::State& state) {
  assets::LibraryScope scope(library());
  for (auto _ : state) benchmark::DoNotOptimize(dressedRig("Pemlin"));
}
BENCHMARK(BM_CustomerRigDress)->Unit(benchmark::kMicrosecond);

}  // namespace
