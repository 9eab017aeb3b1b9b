// The counter customer rig: dressing one (every lobby customer, and the 89 of the
// thumbnail sheet), one frame of a full lobby of seven dressed figures walking,
// standing, ordering and idling, and drawing that lobby onto a 1024 x 768 window.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/Renderer.hpp"
#include "timelines/TimelineClasses.hpp"
#include "timelines/customerMC.hpp"

namespace {

using dinerGame::data::CustomerDressing;

const assets::AssetLibrary& library() {
  static const assets::AssetLibrary lib = [] {
    assets::SymbolClassRegistry classes;
    registerTimelineClasses(classes);
    return assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR, classes);
  }();
  return lib;
}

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

// Seven customers in the lobby at the lines' scale, each on its own animation.
struct Lobby {
  rt::HeadlessHost host;
  assets::LibraryScope scope{library()};

  Lobby() {
    const char* clips[] = {"Pemlin", "Tobek", "Konab", "Vizor", "Dirur", "Klempo", "MayorDevido"};
    const char* labels[] = {"takeorder", "stand", "walk", "chewgum2", "readpaper1", "standphone1_3", "dance2_1"};
    for (int i = 0; i < 7; ++i) {
      auto rig = dressedRig(clips[i]);
      rig->setScaleX(0.6);
      rig->setScaleY(0.6);
      rig->setX(105 + 85 * i);
      rig->setY(198);
      rig->gotoAndPlay(labels[i]);
      host.stage().addChild(rig);
    }
    host.runFrames(30);  // a second of play: looks and captions settle in their caches
  }
};

void BM_CustomerRigLobbyFrame(benchmark::State& state) {
  Lobby lobby;
  for (auto _ : state) lobby.host.runFrames(1);
}
BENCHMARK(BM_CustomerRigLobbyFrame)->Unit(benchmark::kMicrosecond);

void BM_CustomerRigLobbyDraw(benchmark::State& state) {
  Lobby lobby;
  rt::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  for (auto _ : state) {
    lobby.host.runFrames(1);
    rt::renderStageTo(lobby.host.stage(), surface.get());
    cairo_surface_flush(surface.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CustomerRigLobbyDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
