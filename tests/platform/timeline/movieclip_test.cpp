/*
 * Checks the playhead of rt::MovieClip: jumps, labels, playing, frame scripts, and the timeline
 * children that come and go with the frames. Scripts run at two different times: a jump runs the
 * script of the frame it lands on inside the call, while a new clip's first script and those of
 * frames reached by playing wait for runPendingScripts. The phases are static calls that act on
 * the live clips together, and the tests drive them through a helper in the place of the frame
 * loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace {

using rt::MovieClip;
using rt::Ref;

// One frame of the frame loop's timeline phases.
void frame() {
  // Advancing comes first and queues the scripts that the last phase runs, so a frame reached by
  // playing gets its script within the same call.
  MovieClip::advanceAll();
  rt::EventDispatcher::broadcastEnterFrame();
  MovieClip::runPendingScripts();
}

std::shared_ptr<rt::TimelineDef> frames(int total, std::vector<rt::FrameLabel> labels = {}) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->totalFrames = total;
  def->labels = std::move(labels);
  return def;
}

// A ten-frame clip whose every frame logs its number; labels "a" on 3 and "b" on 6.
struct LoggingClip {
  Ref<MovieClip> clip = rt::make<MovieClip>();
  std::vector<int> log;
  LoggingClip() {
    clip->attachTimeline(frames(10, {{"a", 3}, {"b", 6}}));
    // addFrameScript counts from 0 while frames count from 1: index 4 logs 5. The scripts keep a
    // pointer to this object, so it must stay where it is as long as they can run.
    for (int f = 1; f <= 10; ++f) clip->addFrameScript(f - 1, [this, f] { log.push_back(f); });
  }
};

TEST(Timeline, EntryRulesForJumps) {
  // The scripts column holds what the operation itself runs. A move that ends on the frame already
  // shown runs none, yet it still sets the playing state, as the jump to the current label shows.
  struct Case {
    const char* what;
    int startFrame;
    std::function<void(MovieClip&)> op;
    int frame;
    std::vector<int> scripts;
    bool playing;
  } cases[] = {
      {"goto number", 1, [](MovieClip& m) { m.gotoAndStop(5); }, 5, {5}, false},
      {"goto label plays", 1, [](MovieClip& m) { m.gotoAndPlay("b"); }, 6, {6}, true},
      {"goto current frame runs nothing", 4, [](MovieClip& m) { m.gotoAndStop(4); }, 4, {}, false},
      {"goto current label runs nothing", 3, [](MovieClip& m) { m.gotoAndPlay("a"); }, 3, {}, true},
      {"frame 0 is frame 1", 4, [](MovieClip& m) { m.gotoAndStop(0); }, 1, {1}, false},
      {"negative is frame 1", 4, [](MovieClip& m) { m.gotoAndStop(-3); }, 1, {1}, false},
      {"past the end clamps", 4, [](MovieClip& m) { m.gotoAndStop(99); }, 10, {10}, false},
      {"fractional truncates", 1, [](MovieClip& m) { m.gotoAndStop(2.9); }, 2, {2}, false},
      {"nextFrame", 4, [](MovieClip& m) { m.nextFrame(); }, 5, {5}, false},
      {"nextFrame on the last stays", 10, [](MovieClip& m) { m.nextFrame(); }, 10, {}, false},
      {"prevFrame", 4, [](MovieClip& m) { m.prevFrame(); }, 3, {3}, false},
      {"prevFrame on the first stays", 1, [](MovieClip& m) { m.prevFrame(); }, 1, {}, false},
  };
  for (const auto& c : cases) {
    LoggingClip t;
    // Gets to the start frame with gotoAndPlay, so the clip is playing beforehand and a false in
    // the playing column is the operation's doing. The log is cleared because this jump has run a
    // script of its own.
    if (c.startFrame != 1) t.clip->gotoAndPlay(c.startFrame);
    t.log.clear();
    c.op(*t.clip);  // the script runs inside the call
    EXPECT_EQ(t.clip->currentFrame(), c.frame) << c.what;
    EXPECT_EQ(t.log, c.scripts) << c.what;
    EXPECT_EQ(t.clip->isPlaying(), c.playing) << c.what;
  }
}

TEST(Timeline, LabelsAndUnknownLabel) {
  LoggingClip t;
  struct Case {
    int frame;
    // label is the nearest one at or before the frame, frameLabel only one on the frame itself:
    // frame 4 is still under "a" but carries no label, and frame 1 comes before the first.
    std::optional<std::string> label, frameLabel;
  } cases[] = {{1, std::nullopt, std::nullopt}, {3, "a", "a"}, {4, "a", std::nullopt}, {6, "b", "b"}, {10, "b", std::nullopt}};
  for (const auto& c : cases) {
    t.clip->gotoAndStop(c.frame);
    EXPECT_EQ(t.clip->currentLabel(), c.label) << c.frame;
    EXPECT_EQ(t.clip->currentFrameLabel(), c.frameLabel) << c.frame;
  }
  EXPECT_EQ(t.clip->currentLabels().size(), 2u);
  // Written out by hand because the message is checked along with the type.
  try {
    t.clip->gotoAndPlay("nope");
    FAIL();
  } catch (const rt::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Frame label nope not found");
  }
  // The failed jump left the playhead on 10, where the loop above put it.
  EXPECT_EQ(t.clip->currentFrame(), 10);
}

TEST(Timeline, PlayingAdvancesWrapsAndQueuesScripts) {
  LoggingClip t;
  frame();  // newborn: frame 1's script runs in the script phase, no advance yet
  EXPECT_EQ(t.clip->currentFrame(), 1);
  EXPECT_EQ(t.log, std::vector<int>{1});
  // The phases are called singly here to look between them: the playhead is on 2 already while the
  // log still ends with 1.
  MovieClip::advanceAll();
  EXPECT_EQ(t.clip->currentFrame(), 2);
  EXPECT_EQ(t.log, std::vector<int>{1});  // queued for the script phase
  MovieClip::runPendingScripts();
  EXPECT_EQ(t.log, (std::vector<int>{1, 2}));
  // From 2, eight frames lead to 10; it takes a ninth to wrap.
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(t.clip->currentFrame(), 10);  // a one-shot has ended here
  frame();
  EXPECT_EQ(t.clip->currentFrame(), 1);  // wraps and runs frame 1
  EXPECT_EQ(t.log.back(), 1);
  t.clip->stop();
  frame();
  EXPECT_EQ(t.clip->currentFrame(), 1);
  // Stopping and starting again, by play or by a jump, each hold or move it on.
  t.clip->play();
  frame();
  EXPECT_EQ(t.clip->currentFrame(), 2);
  t.clip->gotoAndStop(5);
  frame();
  EXPECT_EQ(t.clip->currentFrame(), 5);
  t.clip->gotoAndPlay(7);
  frame();
  EXPECT_EQ(t.clip->currentFrame(), 8);
  // A clip given its timeline after it was made plays it.
  auto late = rt::make<MovieClip>();
  // The clip's first frame passes while it has no timeline, so after attaching one the next frame
  // advances it from 1 to 2 without a further wait.
  frame();
  late->attachTimeline(frames(3));
  frame();
  EXPECT_EQ(late->currentFrame(), 2);
}

TEST(Timeline, FrameOneStopHoldsANewClipAndAGotoCancelsIt) {
  auto held = rt::make<MovieClip>();
  held->attachTimeline(frames(5));
  held->addFrameScript(0, [m = held.get()] { m->stop(); });
  auto plain = rt::make<MovieClip>();
  plain->attachTimeline(frames(5));
  // The first round only runs the scripts of frame 1, which stops held before it could move. The
  // other two rounds take plain from 1 to 3.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(held->currentFrame(), 1);
  EXPECT_EQ(plain->currentFrame(), 3);  // one frame later than its birth

  auto moved = rt::make<MovieClip>();
  moved->attachTimeline(frames(5));
  int frameOneRuns = 0;
  moved->addFrameScript(0, [&] { ++frameOneRuns; });
  // Leaving frame 1 before the first script phase drops its waiting script, so the counter stays
  // at 0.
  moved->gotoAndStop(4);
  frame();
  EXPECT_EQ(frameOneRuns, 0);
  EXPECT_EQ(moved->currentFrame(), 4);
}

TEST(Timeline, PendingScriptsRunParentsBeforeChildren) {
  std::vector<std::string> order;
  // Making the child first sets the order of creation against the expected one, so the test passes
  // only if the scripts follow the tree.
  auto child = rt::make<MovieClip>();  // created first
  auto parent = rt::make<MovieClip>();
  child->addFrameScript(0, [&] { order.push_back("child"); });
  parent->addFrameScript(0, [&] { order.push_back("parent"); });
  parent->addChild(child);
  frame();
  EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}));
}

TEST(Timeline, ScriptsJumpingForeverHitTheCap) {
  auto clip = rt::make<MovieClip>();
  clip->attachTimeline(frames(3));
  int runs = 0;
  // Index 1 is frame 2 and index 2 is frame 3, so each script jumps to the frame of the other. The
  // clip ends this with an rt::Error once 64 scripts have run.
  clip->addFrameScript(1, [&] { ++runs, clip->gotoAndStop(3); });
  clip->addFrameScript(2, [&] { ++runs, clip->gotoAndStop(2); });
  EXPECT_THROW(clip->gotoAndStop(2), rt::Error);
  EXPECT_EQ(runs, 64);
  // The clip still works afterwards.
  clip->addFrameScript(1, nullptr);
  clip->addFrameScript(2, nullptr);
  clip->gotoAndStop(1);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(Timeline, ChildrenFollowTheirSpansAndKeepState) {
  auto def = frames(6);
  auto child = [](const char* name, int first, int last, int depth) {
    rt::TimelineChildDef d;
    d.name = name;
    d.firstFrame = first;
    d.lastFrame = last;
    d.depth = depth;
    // The depth serves as the x position too, which is why "late", at depth 2, is expected at x 2
    // further down.
    d.matrix = rt::Matrix::translation(depth, 0);
    d.create = [] {
      auto m = rt::make<MovieClip>();
      m->attachTimeline(frames(6));
      return Ref<rt::DisplayObject>(m);
    };
    return d;
  };
  // Listed out of depth order, so the names below come out right only if the clip sorts its
  // children by depth.
  def->children = {child("top", 1, 6, 3), child("early", 1, 2, 1), child("late", 3, 4, 2)};
  auto clip = rt::make<MovieClip>();
  clip->attachTimeline(def);
  auto names = [&] {
    std::string s;
    for (const auto& c : clip->children()) s += c->name() + " ";
    return s;
  };
  EXPECT_EQ(names(), "early top ");
  auto codeChild = rt::make<rt::Sprite>();
  codeChild->setName("code");
  clip->addChild(codeChild);
  auto top = clip->slot("top");
  // Moves the child away from what its definition says, to show that changing frames within its
  // span neither places it again nor replaces it.
  top->setX(77);
  top->gotoAndStop(5);

  clip->gotoAndStop(3);
  EXPECT_EQ(names(), "late top code ");  // by depth, below the code-added child
  EXPECT_EQ(clip->slot("top"), top);     // kept, with its state
  EXPECT_EQ(top->x(), 77);
  EXPECT_EQ(top->currentFrame(), 5);
  EXPECT_FALSE(clip->slot("early"));
  EXPECT_EQ(clip->slot("late")->x(), 2);

  clip->gotoAndStop(1);
  // "early" spans frames 1 to 2: the jump to 5 removes it and the jump to 2 has to make another.
  // The old one is held here for the comparison.
  auto early = clip->slot("early");
  clip->gotoAndStop(5);
  EXPECT_EQ(names(), "top code ");
  clip->gotoAndStop(2);
  EXPECT_NE(clip->slot("early"), early);  // a fresh instance on re-entering its span
  // Casting to a type the child does not have throws; it does not give an empty reference.
  EXPECT_THROW(clip->slot<rt::Sprite>("code").as<MovieClip>(), rt::TypeError);
}

// Code removes timeline children (the worker figure does, so do the customer rigs):
// moving inside the child's span must not bring it back, entering the span anew must.
TEST(Timeline, ChildRemovedByCodeComesBackOnlyWhenItsSpanIsEnteredAnew) {
  auto def = frames(10);
  auto span = [](const char* name, int first, int last) {
    rt::TimelineChildDef d;
    d.name = name;
    d.firstFrame = first;
    d.lastFrame = last;
    d.create = [] { return Ref<rt::DisplayObject>(rt::make<rt::Sprite>()); };
    return d;
  };
  // Both ends of a span belong to it. "whole" covers the wrap from 10 to 1, so looping does not
  // enter it anew, while "tail" is absent on frame 1 and so is entered again on 2.
  def->children = {span("mid", 3, 8), span("whole", 1, 10), span("tail", 2, 10)};
  struct Case {
    const char* what;
    const char* child;
    int start;
    std::function<void(MovieClip&)> move;
    bool back;
  } cases[] = {
      {"nextFrame inside", "mid", 4, [](MovieClip& m) { m.nextFrame(); }, false},
      {"prevFrame inside", "mid", 5, [](MovieClip& m) { m.prevFrame(); }, false},
      {"goto inside", "mid", 4, [](MovieClip& m) { m.gotoAndStop(8); }, false},
      {"goto back inside", "mid", 7, [](MovieClip& m) { m.gotoAndStop(3); }, false},
      {"played frame inside", "mid", 4, [](MovieClip& m) {
         // The jump to the start frame left the clip stopped, so it must be set playing before a
         // frame can advance it.
         m.play();
         frame();
       }, false},
      {"looping inside a whole-clip span", "whole", 10, [](MovieClip& m) {
         m.play();
         frame();
       }, false},
      {"out and back in", "mid", 4, [](MovieClip& m) {
         m.gotoAndStop(9);
         m.gotoAndStop(5);
       }, true},
      {"a loop back to before its start", "tail", 10, [](MovieClip& m) {
         // The first frame wraps from 10 to 1, outside the span; the second reaches 2, where the
         // child is made again.
         m.play();
         frame();
         frame();
       }, true},
  };
  for (const auto& c : cases) {
    auto clip = rt::make<MovieClip>();
    clip->attachTimeline(def);
    frame();  // the frame-1 script phase: the clip may advance from now on
    clip->gotoAndStop(c.start);
    auto removed = clip->getChildByName(c.child);
    // Without the child at the start, the cases that expect it to stay away would pass without
    // testing anything.
    ASSERT_TRUE(removed) << c.what;
    clip->removeChild(removed);
    c.move(*clip);
    auto now = clip->getChildByName(c.child);
    EXPECT_EQ(static_cast<bool>(now), c.back) << c.what << " (frame " << clip->currentFrame() << ")";
    if (now) {
      EXPECT_NE(now, removed) << c.what << ": a fresh instance";
    }
  }
}

}  // namespace
