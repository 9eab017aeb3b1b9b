// One pointer hit test on a busy screen: the 640 x 480 game scaled by 1.6 onto a
// 1024 x 768 stage, 300 objects in ten groups (placeholder looks, drawn shapes with
// fills, holes, curves and lines, a third of them turned). Each iteration asks the
// frame loop's hit test for the next of 64 scattered points, as a moving pointer does.
// Target: well under 0.1 ms, so pointer moves never cost a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rt/app/HeadlessHost.hpp"
#include "rt/core/Random.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"

namespace {

void drawPart(rt::Graphics& g, int kind, double w, double h) {
  switch (kind) {
    case 0:
      g.beginFill(0x996633);
      g.drawRect(-w / 2, -h / 2, w, h);
      g.drawRect(-w / 4, -h / 4, w / 2, h / 2);  // a hole
      break;
    case 1:
      g.beginFill(0x3366CC);
      g.drawCircle(0, 0, w / 2);
      break;
    case 2:
      g.lineStyle(3, 0x000000);
      g.beginFill(0xCC3333);
      g.drawRoundRect(-w / 2, -h / 2, w, h, 12);
      break;
    default:
      g.beginFill(0x33CC66);
      g.moveTo(-w / 2, h / 2);
      g.curveTo(0, -h, w / 2, h / 2);
      g.lineTo(-w / 2, h / 2);
      g.endFill();
      g.lineStyle(2, 0x222222);
      g.moveTo(-w / 2, 0);
      g.lineTo(w / 2, 0);
      break;
  }
  g.endFill();
}

void BM_HitTestBusyScreen(benchmark::State& state) {
  rt::RuntimeOptions options;
  options.stageWidth = 1024;
  options.stageHeight = 768;
  rt::HeadlessHost host(options);
  auto game = rt::make<rt::Sprite>();
  game->setScaleX(1.6);
  game->setScaleY(1.6);
  host.stage().addChild(game);
  rt::Random random(11);
  for (int g = 0; g < 10; ++g) {
    auto group = rt::make<rt::Sprite>();
    group->setX(random.next() * 480);
    group->setY(random.next() * 360);
    game->addChild(group);
    for (int i = 0; i < 30; ++i) {
      const double w = 10 + random.next() * 50, h = 10 + random.next() * 50;
      rt::Ref<rt::DisplayObject> part;
      if (i % 3 == 0) {
        auto s = rt::make<rt::Sprite>();
        s->setPlaceholderLook(rt::PlaceholderLook{i % 2 ? "ellipse" : "rect", rt::Rectangle(-w / 2, -h / 2, w, h),
                                                  0xFF808080, "part", true});
        part = s;
      } else if (i % 3 == 1) {
        auto s = rt::make<rt::Sprite>();
        drawPart(s->graphics(), i % 4, w, h);
        part = s;
      } else {
        auto s = rt::make<rt::Shape>();
        drawPart(s->graphics(), i % 4, w, h);
        part = s;
      }
      part->setX(random.next() * 160 - 80);
      part->setY(random.next() * 120 - 60);
      if (i % 3 == 0) part->setRotation(random.next() * 360 - 180);
      group->addChild(part);
    }
  }
  std::vector<rt::Point> points;
  for (int i = 0; i < 64; ++i) points.push_back({random.next() * 1024, random.next() * 768});
  std::size_t next = 0, onObjects = 0;
  for (auto _ : state) {
    const rt::Point& p = points[next++ % points.size()];
    auto* target = host.runtime().hitTarget(p.x, p.y);
    onObjects += target != &host.stage() ? 1 : 0;
    benchmark::DoNotOptimize(target);
  }
  state.counters["onObjects"] = benchmark::Counter(static_cast<double>(onObjects) / static_cast<double>(next));
}
BENCHMARK(BM_HitTestBusyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
