#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "rt/app/HeadlessHost.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/SlotList.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/utils/Timer.hpp"

namespace {

using rt::Event;

// One host's moving parts: a playing clip, a running timer and a frame listener.
struct Rig {
  rt::Ref<rt::MovieClip> clip = rt::make<rt::MovieClip>();
  rt::Timer timer{100};
  int ticks = 0;
  int frames = 0;

  explicit Rig(rt::HeadlessHost& host) {
    auto def = std::make_shared<rt::TimelineDef>();
    def->totalFrames = 1000;
    clip->attachTimeline(def);
    timer.addEventListener(rt::TimerEvent::TIMER, [this](Event&) { ++ticks; });
    timer.start();
    clip->addEventListener(Event::ENTER_FRAME, [this](Event&) { ++frames; });
    host.stage().addChild(clip);
  }
};

TEST(RuntimeState, TwoHostsInOneProcessDriveOnlyTheirOwnObjects) {
  auto a = std::make_unique<rt::HeadlessHost>();
  Rig inA(*a);
  {
    rt::HeadlessHost b;  // current from here on
    Rig inB(b);
    EXPECT_EQ(rt::MovieClip::liveCount(), 1u);
    EXPECT_EQ(rt::Timer::runningCount(), 1u);

    b.runFrames(30);
    EXPECT_EQ(inB.clip->currentFrame(), 30);
    EXPECT_EQ(inB.frames, 30);
    EXPECT_EQ(inB.ticks, 9);
    EXPECT_EQ(inA.clip->currentFrame(), 1);
    EXPECT_EQ(inA.frames, 0);
    EXPECT_EQ(inA.ticks, 0);

    a->runFrames(3);  // a tick makes its own runtime current while it runs
    EXPECT_EQ(inA.clip->currentFrame(), 3);
    EXPECT_EQ(inA.frames, 3);
    EXPECT_EQ(inB.clip->currentFrame(), 30);
    EXPECT_EQ(inB.frames, 30);

    // The pointer of one host is not the pointer of the other.
    a->pointerMove(40, 50);
    b.pointerMove(7, 8);
    EXPECT_EQ(rt::pointerPosition(), rt::Point(7, 8));
    EXPECT_EQ(inB.clip->mouseX(), 7);
  }
  // Back to host a alone.
  EXPECT_EQ(rt::pointerPosition(), rt::Point(40, 50));
  EXPECT_EQ(rt::MovieClip::liveCount(), 1u);
  a->runFrames(3);
  EXPECT_EQ(inA.clip->currentFrame(), 6);
  EXPECT_EQ(inA.ticks, 1);

  // Objects may outlive their host: they stop, and later die cleanly.
  a.reset();
  EXPECT_FALSE(inA.timer.running());
  rt::HeadlessHost c;
  c.runFrames(5);
  EXPECT_EQ(inA.clip->currentFrame(), 6);
  inA.timer.start();  // a restarted timer runs in the host now current
  c.runFrames(4);
  EXPECT_EQ(inA.ticks, 2);
}

TEST(RuntimeState, ListenerIdsOfTwoRuntimesNeverMeet) {
  rt::EventDispatcher d;
  rt::ListenerId first = d.addEventListener("x", [](Event&) {});
  rt::HeadlessHost host;
  rt::ListenerId second = d.addEventListener("x", [](Event&) {});
  EXPECT_NE(first, second);
  d.removeEventListener(second);
  EXPECT_TRUE(d.hasEventListener("x"));
}

// Flags stay with their members when holes are compacted away, and a member that
// leaves and joins again starts without them.
TEST(SlotListTest, FlagsFollowTheirMembers) {
  struct Item {
    rt::SlotList<Item>::Slot slot;
  };
  rt::SlotList<Item> list;
  std::vector<std::unique_ptr<Item>> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(std::make_unique<Item>());
    list.add(items.back().get(), items.back()->slot);
  }
  items[3]->slot.setFlag(1, true);
  items[4]->slot.setFlag(1, true);
  items[4]->slot.setFlag(8, true);
  items[0].reset();
  items[1].reset();
  items[2]->slot.leave();  // half are holes: compacted
  ASSERT_EQ(list.extent(), 2u);
  EXPECT_TRUE(list.flagged(0, 1) && list.flagged(1, 1) && list.flagged(1, 8));
  EXPECT_FALSE(list.flagged(0, 8));
  items[4]->slot.setFlag(1, false);
  EXPECT_TRUE(list.flagged(0, 1));
  EXPECT_FALSE(list.flagged(1, 1));
  EXPECT_TRUE(list.flagged(1, 8)) << "each flag on its own";
  items[3]->slot.leave();
  list.add(items[3].get(), items[3]->slot);
  EXPECT_FALSE(list.flagged(list.extent() - 1, 1));
}

TEST(SlotListTest, HolesWhileWalkingAndAListThatDiesFirst) {
  struct Item {
    rt::SlotList<Item>::Slot slot;
  };
  std::vector<std::unique_ptr<Item>> items;
  auto list = std::make_unique<rt::SlotList<Item>>();
  for (int i = 0; i < 6; ++i) {
    items.push_back(std::make_unique<Item>());
    list->add(items.back().get(), items.back()->slot);
  }
  {
    rt::SlotList<Item>::Walk walk(*list);
    items[1].reset();
    items[2]->slot.leave();
    items[4].reset();
    EXPECT_EQ(list->extent(), 6u);  // holes stay while walking
    EXPECT_EQ(list->at(1), nullptr);
    EXPECT_EQ(list->size(), 3u);
  }
  EXPECT_EQ(list->extent(), 3u);  // compacted once the walk ended
  std::vector<Item*> live;
  list->forEachLive([&](Item* i) { live.push_back(i); });
  EXPECT_EQ(live, (std::vector<Item*>{items[0].get(), items[3].get(), items[5].get()}));
  items[5]->slot.leave();
  list->add(items[5].get(), items[5]->slot);  // joins again at the end
  list.reset();
  for (auto& i : items) {
    if (i) {
      EXPECT_FALSE(i->slot.joined());
    }
  }
}

// Frame times come from a whole frame counter, and timers are due with the frame
// pacing's tolerance: a timer whose delay is a whole number of frames fires on
// exactly those frames, and getTimer() reads exact multiples.
TEST(Clocks, TimersLandOnExactFrames) {
  struct Case {
    double fps;
    double delay;
    std::uint64_t framesApart;
  } cases[] = {{30, 100, 3}, {24, 125, 3}, {60, 50, 3}, {30, 1000, 30}, {12, 250, 3}};
  for (const auto& c : cases) {
    rt::RuntimeOptions options;
    options.frameRate = c.fps;
    rt::HeadlessHost host(options);
    rt::Timer timer(c.delay);
    std::vector<std::uint64_t> frames;
    std::vector<int> times;
    timer.addEventListener(rt::TimerEvent::TIMER, [&](Event&) {
      frames.push_back(host.runtime().frameCount());
      times.push_back(rt::getTimer());
    });
    timer.start();
    host.runFrames(static_cast<int>(c.framesApart) * 40 + 1);
    ASSERT_EQ(frames.size(), 40u) << c.fps;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i], c.framesApart * (i + 1)) << c.fps << " fps, firing " << i;
      EXPECT_EQ(times[i], static_cast<int>(c.delay) * static_cast<int>(i + 1)) << c.fps << " fps, firing " << i;
    }
  }
}

TEST(Clocks, ManualClockStepsAndGetTimerWraps) {
  rt::ManualClock clock;
  rt::ContextScope scope(&clock, nullptr);
  for (int i = 0; i < 3; ++i) clock.advanceFrame(30);
  EXPECT_EQ(clock.nowMicroseconds(), 100000);
  clock.advance(0.0004);  // below a microsecond: nothing
  clock.advance(-5);
  clock.advance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(clock.nowMicroseconds(), 100000);
  clock.advanceFrame(30);
  EXPECT_EQ(clock.nowMicroseconds(), 133333);
  clock.advance(1);
  for (int i = 0; i < 3; ++i) clock.advanceFrame(30);  // a new run from where the clock stands
  EXPECT_EQ(clock.nowMicroseconds(), 234333);

  struct Case {
    double ms;
    int timer;
  } cases[] = {
      {2147483647.0, INT32_MAX},
      {2147483648.0 + 5, INT32_MIN + 5},  // wraps like an int conversion
      {4294967296.0 + 7, 7},
  };
  for (const auto& c : cases) {
    clock.set(c.ms);
    EXPECT_EQ(rt::getTimer(), c.timer) << c.ms;
  }
  // Far past any game: the clock stops at its limit instead of overflowing.
  clock.set(1e300);
  clock.advance(1e300);
  clock.advanceFrame(30);
  EXPECT_GT(clock.nowMs(), 1e15);
  rt::getTimer();
}

}  // namespace
