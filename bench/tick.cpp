// One frame of the frame loop with 2,000 live clips, each with a frame listener.
// Target: at most 0.5 ms per tick.
#include <benchmark/benchmark.h>

#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"

namespace {

struct Counter {
  long frames = 0;
  void onFrame(rt::Event&) { ++frames; }
};

void BM_TickWith2000Clips(benchmark::State& state) {
  rt::HeadlessHost host;
  auto def = std::make_shared<rt::TimelineDef>();
  def->totalFrames = 40;
  def->labels = {{"start", 1}, {"loop", 20}};
  Counter counter;
  std::vector<rt::Ref<rt::MovieClip>> offList;
  // Half on the display list in groups of ten, half off it (paused screens' art).
  for (int g = 0; g < 100; ++g) {
    auto group = rt::make<rt::MovieClip>();
    host.stage().addChild(group);
    for (int i = 0; i < 10; ++i) {
      auto clip = rt::make<rt::MovieClip>();
      clip->attachTimeline(def);
      clip->addFrameScript(39, [m = clip.get()] { m->gotoAndPlay("loop"); });
      clip->addEventListener(rt::Event::ENTER_FRAME, &counter, &Counter::onFrame);
      group->addChild(clip);
    }
  }
  for (int i = 0; i < 1000; ++i) {
    auto clip = rt::make<rt::MovieClip>();
    clip->attachTimeline(def);
    clip->addEventListener(rt::Event::ENTER_FRAME, &counter, &Counter::onFrame);
    offList.push_back(clip);
  }
  host.runFrames(2);
  for (auto _ : state) host.runFrames(1);
  state.counters["clips"] = static_cast<double>(rt::MovieClip::liveCount());
}
BENCHMARK(BM_TickWith2000Clips)->Unit(benchmark::kMicrosecond);

}  // namespace
