#pragma once
// A busy counter scene for the drawing benchmarks: the 640 x 480 game scaled to
// fit the stage (1.6 on 1024 x 768), 300 placeholder objects (10 panels, the rest
// small parts of figures, props and the HUD; a third of those turned, a quarter
// clips that play and caption their frame) and 30 text fields.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Random.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/TextField.hpp"

namespace bench {

struct CounterScene {
  std::vector<rt::Ref<rt::MovieClip>> clips;
  std::vector<rt::Ref<rt::Sprite>> turned;

  // One frame of play: every clip on to its next frame, and with `turn` every
  // turned object turned a little more (so none of their looks can be cached).
  void step(bool turn) {
    for (auto& c : clips) c->gotoAndStop(c->currentFrame() % c->totalFrames() + 1);
    if (turn)
      for (auto& t : turned) t->setRotation(t->rotation() + 1.5);
  }
};

// Fills the stage, at its current size, with the scene.
inline CounterScene buildCounterScene(rt::Stage& stage) {
  CounterScene scene;
  auto game = rt::make<rt::Sprite>();
  const double scale = std::min(stage.stageWidth() / 640.0, stage.stageHeight() / 480.0);
  game->setScaleX(scale);
  game->setScaleY(scale);
  stage.addChild(game);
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

}  // namespace bench
