#pragma once
// A game scene as the window shows it, for benchmarks: the game object on a
// headless 1024 x 768 stage with the game's art, saves in memory and the
// profile's data objects, its frame scaled up 1.6 times; and the timing of that
// stage's drawing.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>

#include "GameArt.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/Renderer.hpp"

struct WindowScene {
  static rt::RuntimeOptions windowSized() {
    rt::RuntimeOptions options;
    options.stageWidth = 1024;
    options.stageHeight = 768;
    return options;
  }

  rt::HeadlessHost host{windowSized()};
  assets::LibraryScope scope{benchLibrary()};
  rt::SharedObjectRegistry registry{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope storage{registry};
  dinerGame::core::GameModule game;

  WindowScene() {
    game.addProfileData();
    game.clip = rt::make<rt::MovieClip>();
    game.gameStage = rt::make<rt::MovieClip>();
    game.clip->addChild(game.gameStage);
    game.clip->setScaleX(1.6);
    game.clip->setScaleY(1.6);
    host.stage().addChild(game.clip);
  }
  ~WindowScene() { rt::detach(game.clip); }
};

// Times the drawing of the scene's stage, one scene frame (not timed) before
// each drawing. The scene gives `frame()` and `host`.
template <class Scene>
void timeDrawnFramesAt1024x768(benchmark::State& state, Scene& scene) {
  rt::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  for (int i = 0; i < 30; ++i) {  // caches settle as in play
    scene.frame();
    rt::renderStageTo(scene.host.stage(), surface.get());
  }
  for (auto _ : state) {
    state.PauseTiming();
    scene.frame();
    state.ResumeTiming();
    rt::renderStageTo(scene.host.stage(), surface.get());
    cairo_surface_flush(surface.get());
    benchmark::ClobberMemory();
  }
}
