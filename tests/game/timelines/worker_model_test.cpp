/*
 * Checks the worker figure's script table and plays its timeline against the real asset directory.
 * The first tests compare the table with the art: counts by form, labels and scripted frames. The
 * later ones start a label, step the rig with frame(), and read the part variables that the
 * scripts set, such as eyeFrame and mouthFrame. Several tests write a marker value into a variable
 * first, so that a script's own write can be told from a leftover.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/DataLoader.hpp"
#include "assets/SymbolClassRegistry.hpp"
#include "timelines/workerModel.hpp"

namespace {

using Var = workerModel::Var;

const assets::AssetLibrary& library() {
  static const assets::AssetLibrary lib = [] {
    assets::SymbolClassRegistry classes;
    // The classes go in before the directory is loaded, because newRig() needs the clip made for
    // the symbol to be a workerModel.
    registerWorkerTimelineClasses(classes);
    return assets::AssetLibrary::loadDirectory(CRISPORA_SOURCE_ASSET_DIR, classes);
  }();
  return lib;
}

const assets::SymbolDef& rigData() { return library().def("workerModel"); }

std::shared_ptr<workerModel> newRig() {
  auto rig = library().newMovieClip("workerModel").tryAs<workerModel>().ptr();
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
  EXPECT_TRUE(rig);
  return rig;
}

// One tick of the frame loop: clips move first, then the scripts of the frames they reached run,
// so a variable read after this call shows the new frame's values.
void frame() {
  rt::MovieClip::advanceAll();
  rt::MovieClip::runPendingScripts();
}

double var(workerModel& rig, Var v) { return rig.prop(workerModel::varName(v)).toNumber(); }

bool isLoop(const workerModel::Script& s) { return s.action.kind == rt::frames::Action::Kind::LoopTo; }
bool isStop(const workerModel::Script& s) { return s.action.kind == rt::frames::Action::Kind::Stop; }

TEST(WorkerRigScripts, CountsByForm) {
  std::map<std::string, int> forms;
  for (const auto& s : workerModel::scripts()) {
    if (isLoop(s)) {
      // A loop script does nothing but jump; the variables are set by the script it lands on.
      EXPECT_EQ(s.count, 0) << s.frame;
      ++forms["loop"];
    } else if (isStop(s)) {
      ++forms[s.count ? "set and stop" : "stop"];
    } else {
      ++forms[std::to_string(s.count) + " sets"];
    }
  }
  // The counts add up to 204 scripts, so a row added to the table or taken from it must be matched
  // here.
  const std::map<std::string, int> expected = {{"1 sets", 94}, {"2 sets", 27}, {"3 sets", 8},   {"4 sets", 15},
                                               {"6 sets", 24}, {"set and stop", 2}, {"loop", 27}, {"stop", 7}};
  EXPECT_EQ(forms, expected);
}

// Labels the screens play on the figure; each must be on the rig's timeline.
const char* const kPlayedLabels[] = {
    "stand", "turnaround", "startday", "standendday", "score_ok", "score_happy", "score_sad", "standoffset",
    "levelup", "payday", "leanin", "starttakeorder", "startplaceorder", "zozudodeved_stand", "zozudodeved_lift",
    "react1", "react2", "react1_mirror", "react2_mirror", "run", "runreverse", "walk", "standpad", "waitplaceorder"};

TEST(WorkerRigScripts, PartsWithSeveralFramesHoldStill) {
  for (auto name : workerModel::stillParts()) {
    auto part = library().newMovieClip(name);
    EXPECT_GT(part->totalFrames(), 1) << name;
    // A part that played by itself would have left frame 1 after these ticks, and would drift away
    // from the pose given to it.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(part->currentFrame(), 1) << name;
    part->gotoAndStop(2);
    frame();
    EXPECT_EQ(part->currentFrame(), 2) << name;
  }
}

TEST(WorkerRigScripts, TimelineCarriesEveryLabelAndScriptedFrame) {
  auto hasLabel = [](std::string_view name) {
    const auto& labels = rigData().labels;
    return std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.name == name; });
  };
  for (const char* l : kPlayedLabels) EXPECT_TRUE(hasLabel(l)) << l;
  // Eighteen names against the 27 loop scripts counted above, so the list doesn't have one entry
  // for each script.
  EXPECT_EQ(workerModel::loopLabels().size(), 18u);
  for (auto l : workerModel::loopLabels()) EXPECT_TRUE(hasLabel(l)) << l;
  EXPECT_GE(rigData().totalFrames, workerModel::scripts().back().frame);

  assets::SymbolClassRegistry registry;
  registerWorkerTimelineClasses(registry);
  EXPECT_EQ(registry.labelsUsed("workerModel").size(), 18u);
}

// Plays a label until the rig stops (or a limit), as the frame loop would.
int playUntilStopped(workerModel& rig, const char* label, int limit = 400) {
  rig.gotoAndPlay(label);
  // If the limit is reached first, the frame returned is just where play had got to, so callers
  // check isPlaying() as well.
  for (int i = 0; i < limit && rig.isPlaying(); ++i) frame();
  return rig.currentFrame();
}

TEST(WorkerRigScripts, OneTimeRunsEndStoppedOnTheirLastFrame) {
  struct Case {
    const char* label;
    int lastFrame;
    int eye, mouth;
  } cases[] = {{"startday", 332, 0, 16},       {"score_ok", 360, 1, 12},        {"score_sad", 408, 9, 9},
               {"standendday", 482, 5, 6},     {"score_happy", 508, 8, 11},     {"levelup", 534, 8, 11},
               {"zozudodeved_lift", 720, 3, 12}, {"waitplaceorder", 1191, 0, 0}, {"payday", 1294, 0, 0}};
  for (const auto& c : cases) {
    auto rig = newRig();
    // No case expects 99, so a run whose scripts leave the mouth alone fails below, even where the
    // expected value is 0.
    rig->prop("mouthFrame") = 99.0;  // whatever the last animation left
    EXPECT_EQ(playUntilStopped(*rig, c.label), c.lastFrame) << c.label;
    EXPECT_FALSE(rig->isPlaying()) << c.label;
    EXPECT_EQ(var(*rig, Var::eyeFrame), c.eye) << c.label;
    EXPECT_EQ(var(*rig, Var::mouthFrame), c.mouth) << c.label;
  }
}

TEST(WorkerRigScripts, LoopingLabelsKeepPlaying) {
  for (const char* label : {"stand", "turnaround", "leanin", "starttakeorder", "startplaceorder", "standoffset",
                            "zozudodeved_stand", "react1", "react2", "react1_mirror", "react2_mirror", "run",
                            "runreverse", "walk", "standpad"}) {
    auto rig = newRig();
    playUntilStopped(*rig, label, 300);
    EXPECT_TRUE(rig->isPlaying()) << label;
  }
}

TEST(WorkerRigScripts, StandingLoop) {
  auto rig = newRig();
  rig->gotoAndPlay("stand");  // on frame 1 already: its script waits for the frame loop
  frame();
  EXPECT_EQ(rig->currentFrame(), 1);
  EXPECT_EQ(var(*rig, Var::eyeFrame), 0);
  // The 3s must be back to 1 by frame 15, which shows that a script on the way resets the shoes.
  rig->prop("frontShoeFrame") = 3.0;
  rig->prop("backShoeFrame") = 3.0;
  while (rig->currentFrame() < 15) frame();
  EXPECT_EQ(var(*rig, Var::frontShoeFrame), 1);
  EXPECT_EQ(var(*rig, Var::backShoeFrame), 1);
  while (rig->currentFrame() < 79) frame();
  rig->prop("eyeFrame") = 7.0;
  frame();  // frame 80 only jumps, and the jump lands on frame 1's script
  EXPECT_EQ(rig->currentFrame(), 1);
  EXPECT_EQ(var(*rig, Var::eyeFrame), 0);
  EXPECT_TRUE(rig->isPlaying());
}

TEST(WorkerRigScripts, TalkingLoopSetsTheMouthTwentyFiveTimes) {
  auto rig = newRig();
  rig->gotoAndPlay("placeorder");
  // The entry frame goes in by hand, because its script ran inside gotoAndPlay, before the marker
  // below was first written. The loop finds the other 24.
  std::vector<int> setAt = {rig->currentFrame()};
  double lastShape = var(*rig, Var::mouthFrame);
  for (;;) {
    rig->prop("mouthFrame") = -1.0;  // marks the frames whose script sets the mouth
    frame();
    // Leaves before recording, so the script on 1192, run again after the jump, isn't counted
    // twice.
    if (rig->currentFrame() == 1192) break;  // frame 1269 looped back
    if (var(*rig, Var::mouthFrame) != -1) {
      setAt.push_back(rig->currentFrame());
      lastShape = var(*rig, Var::mouthFrame);
    }
  }
  EXPECT_EQ(setAt.size(), 25u);
  EXPECT_EQ(setAt.back(), 1265);
  EXPECT_EQ(lastShape, 1);
  EXPECT_TRUE(rig->isPlaying());
}

TEST(WorkerRigScripts, PosesPlayOnIntoTheRun) {
  auto rig = newRig();
  rig->gotoAndPlay(1016);
  // Read without a tick: jumping to a frame the rig isn't on runs that frame's script at once,
  // unlike "stand" on a new rig.
  EXPECT_EQ(var(*rig, Var::backHandFrame), 6);
  // Thirteen ticks bring the rig from 1016 to 1029; the next one enters "run", whose script puts
  // the mouth back from 18 to 0.
  for (int f = 1017; f <= 1029; ++f) frame();
  EXPECT_EQ(var(*rig, Var::mouthFrame), 18);
  frame();
  EXPECT_EQ(rig->currentFrame(), 1030);
  EXPECT_EQ(rig->currentLabel(), "run");
  EXPECT_EQ(var(*rig, Var::mouthFrame), 0);
  EXPECT_TRUE(rig->isPlaying());
}

}  // namespace
