/*
 * Checks the actions of rt::frames, which frame scripts apply to a movie clip: a row first sets
 * parts of a rig to given frames and then performs one trailing action. Most tests call run or
 * runAction directly on clips made from a bare timeline with a frame count. The last one goes
 * through ScriptedClip, where the rows are registered as frame scripts and jumps set them off.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "rt/core/Context.hpp"
#include "rt/display/FrameScripts.hpp"
#include "rt/display/Shape.hpp"

namespace {

using rt::MovieClip;
using rt::Ref;
namespace frames = rt::frames;

// The definition has no labels or children; a test that needs labels adds them before attaching
// it.
std::shared_ptr<rt::TimelineDef> timeline(int total) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->totalFrames = total;
  return def;
}

Ref<MovieClip> clipWithFrames(int total, const std::string& name = "") {
  auto m = rt::make<MovieClip>();
  m->attachTimeline(timeline(total));
  if (!name.empty()) m->setName(name);
  return m;
}

// A rig with part holders mouth, eyes and fronthand, each holding a 22-frame body part.
struct Rig {
  Ref<MovieClip> rig = clipWithFrames(100);
  // Each holder gets its part as child 0, the place that part() and breakHolder look in.
  Rig() {
    for (const char* holder : {"mouth", "eyes", "fronthand"}) {
      auto h = clipWithFrames(1, holder);
      h->addChild(clipWithFrames(22, "clip"));
      rig->addChild(h);
    }
  }
  // Works only while the holder is in its slot and its first child is a movie clip, so the table
  // marks broken parts with -1 and the test does not ask for them.
  int part(const char* holder) { return rig->slot(holder)->getChildAt(0).as<MovieClip>()->currentFrame(); }
};

// The ways a set can fail: the holder is gone from the rig, the holder has no child, or its child
// is not a movie clip.
enum class Fault { None, EmptySlot, EmptyHolder, NotAClip };

void breakHolder(Rig& r, const char* holder, Fault f) {
  auto h = r.rig->slot(holder);
  switch (f) {
    case Fault::None:
      break;
    case Fault::EmptySlot:
      r.rig->removeChild(h);
      break;
    case Fault::EmptyHolder:
      h->removeChildAt(0);
      break;
    case Fault::NotAClip:
      h->removeChildAt(0);
      h->addChild(rt::make<rt::Shape>());
      break;
  }
}

// "mouth 14, eyes 1, fronthand 6; stop" with one failing set.
TEST(FrameScripts, GuardEndsTheSetsAtTheFirstFailureAndTheActionStillRuns) {
  const frames::ScriptRow row{40, {{"mouth", 14}, {"eyes", 1}, {"fronthand", 6}}, frames::Stop()};
  struct Case {
    const char* failing;  // null: none
    Fault fault;
    int mouth, eyes, fronthand;  // -1: not checked (the part is gone)
  } cases[] = {
      {nullptr, Fault::None, 14, 1, 6},
      {"mouth", Fault::EmptySlot, -1, 5, 5},    {"mouth", Fault::EmptyHolder, -1, 5, 5},
      {"eyes", Fault::EmptySlot, 14, -1, 5},    {"eyes", Fault::NotAClip, 14, -1, 5},
      {"fronthand", Fault::EmptyHolder, 14, 1, -1}, {"fronthand", Fault::NotAClip, 14, 1, -1},
  };
  for (const auto& c : cases) {
    Rig r;
    // Frame 5 is not a target of any set in the row, so a part still on 5 was not reached. With
    // eyes broken, mouth has moved to 14 and fronthand stays on 5.
    for (const char* h : {"mouth", "eyes", "fronthand"}) r.rig->slot(h)->getChildAt(0).as<MovieClip>()->gotoAndStop(5);
    if (c.failing) breakHolder(r, c.failing, c.fault);
    // The clip has to be playing first, or the stopped state checked below would not show that the
    // trailing Stop ran after a failed set.
    r.rig->play();
    frames::run(*r.rig, row);
    std::string what = c.failing ? c.failing : "none";
    EXPECT_FALSE(r.rig->isPlaying()) << what;
    const std::pair<const char*, int> expected[] = {{"mouth", c.mouth}, {"eyes", c.eyes}, {"fronthand", c.fronthand}};
    for (const auto& [holder, f] : expected) {
      if (f >= 0) {
        EXPECT_EQ(r.part(holder), f) << what << " " << holder;
      }
    }
  }
}

// The rows have no sets, so the errors come from the trailing action: a missing label gives
// ArgumentError, an absent child TypeError.
TEST(FrameScripts, ActionsOutsideTheGuardPropagate) {
  auto clip = clipWithFrames(10);
  EXPECT_THROW(frames::run(*clip, {3, {}, frames::LoopTo("missing")}), rt::ArgumentError);
  EXPECT_THROW(frames::run(*clip, {3, {}, frames::ChildPlays("absent", "x")}), rt::TypeError);
}

TEST(FrameScripts, TrailingActions) {
  auto def = timeline(10);
  def->labels = {{"walk", 4}};
  auto make = [&] {
    auto m = rt::make<MovieClip>();
    m->attachTimeline(def);
    return m;
  };
  struct Case {
    frames::Action action;
    int frame;
    bool playing;
  } cases[] = {{frames::Stop(), 2, false},        {frames::Play(), 2, true},           {frames::JumpStop(7), 7, false},
               {frames::JumpStop("walk"), 4, false}, {frames::LoopTo("walk"), 4, true}, {frames::JumpPlay(9), 9, true},
               {frames::Empty(), 2, false}};
  for (const auto& c : cases) {
    auto m = make();
    // Starting stopped on 2 tells the actions apart: Play changes only the playing state, Empty
    // changes nothing, and the jumps differ from each other in frame and in whether the clip plays
    // on.
    m->gotoAndStop(2);
    frames::runAction(*m, c.action);
    EXPECT_EQ(m->currentFrame(), c.frame);
    EXPECT_EQ(m->isPlaying(), c.playing);
  }

  auto parent = make();
  auto kid = make();
  kid->setName("pulse");
  parent->addChild(kid);
  frames::runAction(*parent, frames::ChildPlays("pulse", "walk"));
  EXPECT_EQ(kid->currentFrame(), 4);
  EXPECT_TRUE(kid->isPlaying());
}

TEST(FrameScripts, RandomJumpFrames) {
  // The expected frames fit 4 * r rounded up, plus 1: 0.25 gives 1 + 1 = 2, 0.2500001 gives 2 + 1
  // = 3. Frame 1 therefore comes only from exactly 0.
  struct Case {
    double r;
    int frame;
  } cases[] = {{0, 1}, {1e-12, 2}, {0.25, 2}, {0.2500001, 3}, {0.5, 3}, {0.75, 4}, {0.76, 5}, {0.9999999, 5}};
  for (const auto& c : cases) EXPECT_EQ(frames::randomJumpFrame(c.r), c.frame) << c.r;

  // Through the runtime's random source.
  rt::Random random(42), copy(42);
  // Makes random the source that the action draws from while the scope lives. The copy has the
  // same seed, so its first number foretells the frame.
  rt::ContextScope scope(nullptr, &random);
  auto comic = clipWithFrames(5);
  frames::runAction(*comic, frames::RandomJumpStop());
  EXPECT_EQ(comic->currentFrame(), frames::randomJumpFrame(copy.next()));
  EXPECT_FALSE(comic->isPlaying());
}

TEST(FrameScripts, NamedChildPropertiesAreCreatedAndKept) {
  // An entry with a text sets the property to that text, not to the number before it.
  static constexpr std::array<frames::ChildProp, 3> props{
      {{"startX", 120}, {"startOffsetStyle", 0, "left"}, {"endY", -4.5}}};
  auto trainer = clipWithFrames(22);
  auto dragger = clipWithFrames(1, "dragger");
  trainer->addChild(dragger);
  frames::runAction(*trainer, frames::ChildProps("dragger", props));
  EXPECT_EQ(dragger->prop("startX").toNumber(), 120);
  EXPECT_EQ(dragger->prop("startOffsetStyle").toText(), "left");
  EXPECT_EQ(dragger->prop("endY").toNumber(), -4.5);
  dragger->prop("startX") = 7;  // kept as an ordinary property afterwards
  EXPECT_EQ(dragger->findProp("startX")->toNumber(), 7);
}

TEST(FrameScripts, ScriptedClipRegistersEveryRowAndLeavesThePlayheadAlone) {
  static constexpr frames::ScriptRow rows[] = {
      {1, {}, frames::Empty()},
      {10, {{"mouth", 2}}, {}},
      {12, {}, frames::Stop()},
  };
  auto clip = rt::make<rt::ScriptedClip>(rows);
  clip->attachTimeline(timeline(20));
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_TRUE(clip->isPlaying());
  // Rows whose action is empty are registered too, such as the one for frame 1.
  for (int f = 1; f <= 20; ++f) EXPECT_EQ(clip->hasFrameScript(f), f == 1 || f == 10 || f == 12) << f;
  clip->gotoAndPlay(9);
  clip->gotoAndPlay(12);
  EXPECT_FALSE(clip->isPlaying());  // frame 12's stop ran inside the jump
  // The jump starts the clip again after the stop. That it is still playing shows that the failed
  // set did not escape from the jump and that a row's default action leaves the playing state
  // alone.
  clip->gotoAndPlay(10);            // frame 10 has no mouth holder: the guard swallows it
  EXPECT_TRUE(clip->isPlaying());
}

}  // namespace
