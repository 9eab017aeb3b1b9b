// One frame of a busy counter scene (bench/CounterScene.hpp) drawn onto a
// 1024 x 768 window surface.
//   BM_RenderCounterScene: the clips play, everything else stays put.
//   BM_RenderCounterSceneTurning: also every turned object turns each frame, so
//   none of their looks can come from the look cache.
#include <benchmark/benchmark.h>

#include "CounterScene.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/Renderer.hpp"

namespace {

void renderFrames(benchmark::State& state, bool turn) {
  auto stage = rt::make<rt::Stage>();
  stage->setStageSize(1024, 768);
  bench::CounterScene scene = bench::buildCounterScene(*stage);
  rt::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  // A second of play first, as in the game: glyphs, captions and looks settle in their caches.
  for (int i = 0; i < 30; ++i) {
    scene.step(turn);
    rt::renderStageTo(*stage, surface.get());
  }
  for (auto _ : state) {
    scene.step(turn);
    rt::renderStageTo(*stage, surface.get());
    cairo_surface_flush(surface.get());
    benchmark::ClobberMemory();
  }
}

void BM_RenderCounterScene(benchmark::State& state) { renderFrames(state, false); }
void BM_RenderCounterSceneTurning(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_RenderCounterScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCounterSceneTurning)->Unit(benchmark::kMillisecond);

}  // namespace
