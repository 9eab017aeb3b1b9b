/*
 * Checks the diner rig's frame scripts from two sides: the script table is read as data and
 * tallied by kind of row, then live rigs are played to see the rules at work. Live tests build a
 * rig, fill its part holders, then jump or run frames and read the playhead and poses. Where a
 * script's effect is in question, the parts are first pushed to pose 2, so a later 1 or 3 shows
 * that a script wrote it and a remaining 2 that none did.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "support/RigPoses.hpp"
#include "timelines/customerDiningMC.hpp"

namespace {

using Kind = rt::frames::Action::Kind;

const assets::AssetLibrary& library() { return testing_support::gameArt().library; }

std::shared_ptr<customerDiningMC> newRig() {
  auto rig = library().newMovieClip(customerDiningMC::SYMBOL).tryAs<customerDiningMC>().ptr();
  EXPECT_TRUE(rig);
  return rig;
}

void dress(customerDiningMC& rig, const std::set<std::string>& empty = {}) { testing_support::dressPoseParts(rig, empty); }

int pose(customerDiningMC& rig, const char* holder) { return testing_support::poseOf(rig, holder); }

// Every animated part sent to a pose (2) that the resets never use for all of them.
void scramble(customerDiningMC& rig) {
  // A holder left empty by dress has no child to pose, so it is skipped here; child 0 is the clip
  // whose frame is the pose.
  for (const char* part : {"mouth", "eyes", "fronthand", "backhand", "front_shoe", "back_shoe"})
    if (auto h = rig.slot(part); h && h->numChildren() > 0) h->getChildAt(0).as<rt::MovieClip>()->gotoAndStop(2);
}

// The first null holder ends the list. A full row has no such end, so the bound is tested before
// the entry is read.
int setCount(const rt::frames::ScriptRow& s) {
  int n = 0;
  while (n < rt::frames::kMaxPartFrames && s.sets[n].holder) ++n;
  return n;
}

TEST(DiningRigTable, HasTheFormsOfTheSheet) {
  const auto scripts = customerDiningMC::scripts();
  ASSERT_EQ(scripts.size(), 93u);
  EXPECT_EQ(scripts.front().frame, 1);
  EXPECT_EQ(scripts.back().frame, 617);
  int resets = 0, partial = 0, stops = 0, loops = 0;
  std::vector<int> resetFrames;
  for (const auto& s : scripts) {
    const int n = setCount(s);
    // Frame 1 stays out of the tally, where its two sets would count as partial. The rest add up
    // to 10 + 70 + 10 + 2 = 92, and this row makes 93, so no row falls between the branches.
    if (s.frame == 1) {
      EXPECT_EQ(n, 2);
      EXPECT_EQ(s.action.kind, Kind::Stop);
      continue;
    }
    if (n == 6) {
      ++resets;
      resetFrames.push_back(s.frame);
      // Only the resets touch the shoes, always with 3.
      for (int i = 0; i < n; ++i)
        if (std::string(s.sets[i].holder).ends_with("shoe")) {
          EXPECT_EQ(s.sets[i].frame, 3);
        }
    } else if (n > 0) {
      // A row with both sets and an action lands here, so the stop and loop counts cover only rows
      // that set no part.
      ++partial;
      EXPECT_LE(n, 3) << s.frame;
    } else if (s.action.kind == Kind::Stop) {
      ++stops;
    } else if (s.action.kind == Kind::LoopTo) {
      ++loops;
    }
  }
  EXPECT_EQ(resets, 10);
  EXPECT_EQ(partial, 70);
  EXPECT_EQ(stops, 10);
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(resetFrames, (std::vector<int>{2, 55, 93, 130, 164, 219, 268, 321, 349, 546}));
  EXPECT_EQ(customerDiningMC::loopLabels(), (std::vector<std::string>{"sit", "sitbuddy", "takeorder"}));
}

TEST(DiningRigScripts, ANewRigRestsOnFrame1WithItsShoesDown) {
  auto rig = newRig();
  dress(*rig);
  // Scrambling before any frame runs means a 3 on the shoes must come from frame 1's script.
  scramble(*rig);
  testing_support::runClipFrames(3);
  EXPECT_EQ(rig->currentFrame(), 1);
  EXPECT_FALSE(rig->isPlaying());
  EXPECT_EQ(pose(*rig, "front_shoe"), 3);
  EXPECT_EQ(pose(*rig, "back_shoe"), 3);
  EXPECT_EQ(pose(*rig, "mouth"), 2);  // frame 1 sets nothing else
}

// The resets of the seated segments start with the front hand: an empty one
// leaves every other part alone. The talking reset starts with the mouth.
TEST(DiningRigScripts, AnEmptyFrontHandStopsTheResetsThatStartWithIt) {
  auto rig = newRig();
  dress(*rig, {"fronthand"});
  for (int reset : {2, 55, 93, 130, 164, 219, 268, 321, 349}) {
    scramble(*rig);
    rig->gotoAndStop(reset);
    EXPECT_EQ(pose(*rig, "mouth"), 2) << reset;
    EXPECT_EQ(pose(*rig, "eyes"), 2) << reset;
    EXPECT_EQ(pose(*rig, "backhand"), 2) << reset;
  }
  scramble(*rig);
  // The poses are read with no frame run in between, so the target frame's script has to run
  // inside gotoAndStop.
  rig->gotoAndStop(546);
  EXPECT_EQ(pose(*rig, "mouth"), 1);
  EXPECT_EQ(pose(*rig, "eyes"), 1);
  EXPECT_EQ(pose(*rig, "backhand"), 2);  // after the failing front hand
}

TEST(DiningRigScripts, LoopsAndStopsHoldEvenWithoutParts) {
  auto rig = newRig();
  dress(*rig, {"mouth"});
  // A failing mouth set on 617 still loops back to "takeorder".
  rig->gotoAndStop(616);
  rig->play();
  // One frame moves 616 to 617 and also takes the jump back, so the playhead is already below 617
  // when read.
  testing_support::runClipFrames(1);
  EXPECT_LT(rig->currentFrame(), 617);
  EXPECT_GE(rig->currentFrame(), 546);
  EXPECT_TRUE(rig->isPlaying());

  for (const char* label : {"sit", "sitbuddy", "takeorder"}) {
    rig->gotoAndPlay(label);
    const int start = rig->currentFrame();
    testing_support::runClipFrames(300);
    EXPECT_TRUE(rig->isPlaying()) << label;
    EXPECT_GE(rig->currentFrame(), start) << label;
  }
}

// Each one-shot the screens play ends on a stop; the buddy's keep its hands.
TEST(DiningRigArt, PlayedLabelsReachTheirSegmentsEnd) {
  const auto& d = library().def(customerDiningMC::SYMBOL);
  EXPECT_GE(d.totalFrames, 617);
  for (const char* holder : customerDiningMC::kHolders)
    EXPECT_TRUE(std::any_of(d.children.begin(), d.children.end(), [&](const auto& c) { return c.name == holder; }))
        << holder;
  const std::set<std::string> loops = {"sit", "sitbuddy", "takeorder"};
  std::set<int> endings;
  for (const auto& label : customerDiningMC::labelsPlayed()) {
    if (loops.count(label)) continue;
    auto rig = newRig();
    dress(*rig);
    rig->gotoAndPlay("sitbuddy");
    testing_support::runClipFrames(2);
    const int handBefore = pose(*rig, "fronthand");
    rig->gotoAndPlay(label);
    // The widest gap between two endings, 348 to 485, is 137 frames, so 150 is enough for each run
    // to stop.
    testing_support::runClipFrames(150);
    EXPECT_FALSE(rig->isPlaying()) << label;
    endings.insert(rig->currentFrame());
    if (label.starts_with("buddy")) {
      EXPECT_EQ(pose(*rig, "fronthand"), handBefore) << label;
    }
  }
  EXPECT_EQ(endings, (std::set<int>{92, 121, 163, 218, 267, 320, 348, 485, 515, 545}));
}

}  // namespace
