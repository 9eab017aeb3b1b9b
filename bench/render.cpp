// One frame of a busy counter scene: the 640 x 480 game scaled by 1.6 onto a
// 1024 x 768 window surface, 300 placeholder objects (10 panels, the rest small
// parts of figures, props and the HUD; a third of those turned, a quarter clips
// that play and caption their frame) and 30 text fields.
//   BM_RenderCounterScene: the clips play, everything else stays put.
//   BM_RenderCounterSceneTurning: also every turned object turns each frame, so
//   none of their looks can come from the look cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Random.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"

namespace {

struct Scene {
  rt::Ref<rt::Stage> stage;
  std::vector<rt::Ref<rt::MovieClip>> clips;
  std::vector<rt::Ref<rt::Sprite>> turned;

  void step(bool turn) {
    for (auto& c : clips) c->gotoAndStop(c->currentFrame() % c->totalFrames() + 1);
    if (turn)
      for (auto& t : turned) t->setRotation(t->rotation() + 1.5);
  }
};

Scene buildScene() {
  Scene scene;
  auto& stage = scene.stage;
  stage = rt::make<rt::Stage>();
  stage->setStageSize(1024, 768);
  auto game = rt::make<rt::Sprite>();
  game->setScaleX(1.6);
  game->setScaleY(1.6);
  stage->addChild(game);
  rt::Random random(7);
  auto timeline = std::make_shared<rt::TimelineDef>();
  timeline->totalFrames = 24;
  timeline->labels = {{"idle", 1}, {"walk", 12}};
  for (int i = 0; i < 300; ++i) {
    rt::Ref<rt::Sprite> s;
    if (i % 4 == 0) {
      auto clip = rt::make<rt::MovieClip>();
      clip->attachTimeline(timeline);
      clip->gotoAndStop(1 + i % 24);
      scene.clips.push_back(clip);
      s = clip;
    } else {
      s = rt::make<rt::Sprite>();
    }
    // A few panels and backdrops, then the many small parts of figures, props and the HUD.
    const bool panel = i < 10;
    const double w = panel ? 120 + random.next() * 200 : 10 + random.next() * 50;
    const double h = panel ? 80 + random.next() * 150 : 10 + random.next() * 50;
    const uint32_t fill = 0xFF000000u | static_cast<uint32_t>(random.next() * 0xFFFFFF);
    s->setPlaceholderLook(rt::PlaceholderLook{i % 5 == 0 ? "ellipse" : "rect", rt::Rectangle(-w / 2, -h / 2, w, h),
                                              fill, "symbol_" + std::to_string(i), true});
    s->setX(random.next() * 640);
    s->setY(random.next() * 480);
    if (!panel && i % 3 == 0) {
      s->setRotation(random.next() * 360 - 180);
      scene.turned.push_back(s);
    }
    game->addChild(s);
  }
  for (int i = 0; i < 30; ++i) {
    auto tf = rt::make<rt::TextField>();
    rt::TextFormat f;
    f.font = i % 2 ? "Arial" : "Arial Black";
    f.size = 12 + i % 4 * 4;
    f.color = 0xFFFFFF;
    f.align = "center";
    tf->setDefaultTextFormat(f);
    tf->setWidth(160);
    tf->setHeight(30);
    if (i % 3 == 0) tf->setHtmlText("<b>" + std::to_string(1000 * i) + " Pts.</b>");
    else tf->setText("Customer " + std::to_string(i) + " waits");
    tf->setX(random.next() * 480);
    tf->setY(random.next() * 450);
    game->addChild(tf);
  }
  return scene;
}

void renderFrames(benchmark::State& state, bool turn) {
  Scene scene = buildScene();
  rt::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  // A second of play first, as in the game: glyphs, captions and looks settle in their caches.
  for (int i = 0; i < 30; ++i) {
    scene.step(turn);
    rt::renderStageTo(*scene.stage, surface.get());
  }
  for (auto _ : state) {
    scene.step(turn);
    rt::renderStageTo(*scene.stage, surface.get());
    cairo_surface_flush(surface.get());
    benchmark::ClobberMemory();
  }
}

void BM_RenderCounterScene(benchmark::State& state) { renderFrames(state, false); }
void BM_RenderCounterSceneTurning(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_RenderCounterScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCounterSceneTurning)->Unit(benchmark::kMillisecond);

}  // namespace
