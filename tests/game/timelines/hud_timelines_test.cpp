#include <gtest/gtest.h>

#include <string>

#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/crisporahd_interface_fla_fla/HudTimelines.hpp"

namespace {

namespace ui = crisporahd_interface_fla_fla;

const assets::AssetLibrary& library() {
  static const assets::AssetLibrary lib = testing_support::loadArtLibrary(ui::registerHudTimelineClasses);
  return lib;
}

void frames(int n) { testing_support::runClipFrames(n); }

// The training clip holds step 1 until the script moves it one frame per step;
// the demonstration frame sets the drag's end points on its dragger.
TEST(TrainingClip, HoldsEachStepAndSetsUpTheDragOnFrame20) {
  auto clip = library().newMovieClip(ui::TRAINING_SYMBOL);
  frames(3);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
  for (int step = 2; step <= 20; ++step) clip->nextFrame();
  auto dragger = clip->slot("dragger");
  ASSERT_TRUE(dragger);
  EXPECT_EQ(dragger->prop("startX").toNumber(), 100);
  EXPECT_EQ(dragger->prop("startY").toNumber(), 140);
  EXPECT_EQ(dragger->prop("startOffsetStyle").toText(), "right");
  EXPECT_EQ(dragger->prop("endX").toNumber(), 50);
  EXPECT_EQ(dragger->prop("endY").toNumber(), 222);
  EXPECT_EQ(dragger->prop("endOffsetStyle").toText(), "none");
  for (const char* part : {"mouseicon", "pulse", "arrow"}) EXPECT_TRUE(dragger->slot(part)) << part;
  for (int step = 21; step <= 23; ++step) clip->nextFrame();
  EXPECT_EQ(clip->currentFrame(), 23);
  EXPECT_FALSE(clip->slot("dragger"));
}

// Runs of the warning, the demonstration's ring and arrow, and the photo notice
// end on a stop; the notice comes back to its rest frame.
TEST(HudArt, RunsEndWhereTheCodeExpects) {
  struct Row {
    const char* symbol;
    const char* label;
    int start;
    int rest;
  };
  const Row rows[] = {
      {ui::TRAINING_WARNING_SYMBOL, "waitmove", 0, 92},
      {ui::TRAINING_WARNING_SYMBOL, "hidden", 0, 277},
      {ui::TRAINING_GLOW_SYMBOL, "pulse", 0, 35},
      {ui::TRAINING_ARROW_SYMBOL, nullptr, 2, 57},
      {ui::PHOTOPOPUP_SYMBOL, nullptr, 2, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.symbol) + " " + (r.label ? r.label : ""));
    auto clip = library().newMovieClip(r.symbol);
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    if (r.label)
      clip->gotoAndPlay(r.label);
    else
      clip->gotoAndPlay(r.start);
    frames(400);
    EXPECT_EQ(clip->currentFrame(), r.rest);
    EXPECT_FALSE(clip->isPlaying());
  }
}

// The door-chime alert repeats for as long as it plays.
TEST(HudArt, DoorChimeRepeats) {
  auto alert = library().newMovieClip(ui::DOORCHIME_SYMBOL);
  frames(1);
  frames(alert->totalFrames() + 3);
  EXPECT_TRUE(alert->isPlaying());
  EXPECT_EQ(alert->currentFrame(), 4);
  EXPECT_TRUE(alert->slot<rt::DisplayObject>("num_txt"));
}

}  // namespace
