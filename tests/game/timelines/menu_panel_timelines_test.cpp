/*
 * Plays the menu and panel clips from the art library and checks the frames on which their
 * timelines come to rest. Each test takes clips from one shared library, lets them start by
 * themselves or sends them to a label or frame, steps them with frames(), and then reads the
 * current frame. What is pinned here are frame numbers and labels that game code waits for, so
 * moving a stop in the art or in the timeline tables shows up as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/crisporahd_interface_fla_fla/MenuPanelTimelines.hpp"

namespace {

namespace ui = crisporahd_interface_fla_fla;

const assets::AssetLibrary& library() {
  // Built on the first call and kept for the later tests, with the timeline classes registered so
  // that the clips run their frame scripts.
  static const assets::AssetLibrary lib = testing_support::loadArtLibrary(ui::registerMenuPanelTimelineClasses);
  return lib;
}

void frames(int n) { testing_support::runClipFrames(n); }

// Screens that wait for a clip's last frame would wait forever on a stop before it.
TEST(MenuPanelTimelines, EveryClassHasArtAndTheAwaitedStopsAreLastFrames) {
  for (const auto& timeline : ui::menuPanelTimelines()) {
    SCOPED_TRACE(timeline.symbol);
    ASSERT_TRUE(library().has(timeline.symbol));
    // Checks the last row alone, which covers the earlier rows as long as the table is in frame
    // order.
    EXPECT_LE(timeline.rows.back().frame, library().def(timeline.symbol).totalFrames);
  }
  const struct {
    const char* symbol;
    int stop;
  } awaited[] = {
      {"unlockfadein_screen", 5},  {"unlockfadeout_screen", 6}, {"newhire_screen", 120},
      {"payday_screen", 120},      {"newseason_screen", 120},   {"newholiday_screen", 120},
      {"newcustomer_screen", 120}, {"newtopping_screen", 120},  {ui::ENDOFDAY_TACO_SYMBOL, 172},
      {ui::ENDOFDAY_SCORECLIP_SYMBOL, 54}, {ui::START_DAY_PANEL_SYMBOL, 25}, {ui::SPLASH_IRIS_SYMBOL, 41},
  };
  for (const auto& [symbol, stop] : awaited) {
    SCOPED_TRACE(symbol);
    auto clip = library().newMovieClip(symbol);
    EXPECT_EQ(clip->totalFrames(), stop);
    // Starting one frame short keeps the wait brief. With stop 5, play starts on 4 and one step
    // reaches 5; without the stop the clip would wrap and be back on 4 after the five steps.
    clip->gotoAndPlay(stop - 1);
    frames(5);
    EXPECT_EQ(clip->currentFrame(), stop);
    EXPECT_FALSE(clip->isPlaying());
  }
}

// Each run the code starts ends on its own stop: the panel, the score clip, the iris.
TEST(MenuPanelTimelines, SegmentsEndOnTheirStops) {
  const struct {
    const char* symbol;
    const char* label;
    int stop;
  } runs[] = {
      {ui::START_DAY_PANEL_SYMBOL, "hide", 21},       {ui::ENDOFDAY_SCORECLIP_SYMBOL, "showtips", 36},
      {ui::ENDOFDAY_SCORECLIP_SYMBOL, "raise", 54},   {ui::ENDOFDAY_CURTAINS_SYMBOL, "close", 20},
      {ui::SPLASH_IRIS_SYMBOL, "irisin", 20},         {ui::SPLASH_IRIS_SYMBOL, "irisout", 41},
      {ui::CHOOSE_CHARACTER_SYMBOL, "show", 14},      {ui::CHOOSE_CHARACTER_SYMBOL, "hide", 27},
  };
  for (const auto& [symbol, label, stop] : runs) {
    SCOPED_TRACE(std::string(symbol) + " " + label);
    auto clip = library().newMovieClip(symbol);
    clip->gotoAndPlay(label);
    // The furthest stop in the table is 54, so 60 steps are enough wherever the label lies before
    // it.
    frames(60);
    EXPECT_EQ(clip->currentFrame(), stop);
  }
  auto panel = library().newMovieClip(ui::START_DAY_PANEL_SYMBOL);
  // Nothing has started this clip: it plays by itself from its first frame and must hold on 10.
  frames(20);
  EXPECT_EQ(panel->currentFrame(), 10);
  auto burst = library().newMovieClip(ui::PAYDAY_STARBURST_SYMBOL);
  frames(5);
  EXPECT_EQ(burst->currentFrame(), 1);
  // Going from 2 to 120 takes 118 steps, so 200 also prove that the burst holds there.
  burst->gotoAndPlay(2);
  frames(200);
  EXPECT_EQ(burst->currentFrame(), 120);
}

// A page slide passes the frame where the code refills the panels (11 or 22),
// then rests on the next page's frame (6 or 17).
TEST(MenuPanelTimelines, PageHoldersPassTheRefillFrameAndRest) {
  for (const char* symbol : {ui::FURNISHOP_PAGES_SYMBOL, ui::FURNIINV_PAGES_SYMBOL}) {
    for (const auto& [label, refill, rest, replayFrom] :
         {std::tuple{"nextset", 11, 6, 1}, std::tuple{"prevset", 22, 17, 12}}) {
      SCOPED_TRACE(std::string(symbol) + " " + label);
      auto holder = library().newMovieClip(symbol);
      frames(10);
      EXPECT_EQ(holder->currentFrame(), 6);
      holder->gotoAndPlay(label);
      bool passed = false;
      // The limit of 30 ends the test if the holder never rests; a run that misses the refill
      // frame then fails on `passed`.
      for (int i = 0; i < 30 && holder->isPlaying(); ++i) {
        frames(1);
        if (holder->currentFrame() == refill) {
          passed = true;
          // Plays the part of the game code, which restarts the holder from here. After "nextset",
          // frame 11 goes back to 1 and play runs on to 6; after "prevset", 22 goes back to 12 and
          // play runs on to 17.
          holder->gotoAndPlay(replayFrom);
        }
      }
      EXPECT_TRUE(passed);
      EXPECT_EQ(holder->currentFrame(), rest);
    }
  }
}

// The badge panel's four runs each end on the frame labelled for the code.
TEST(MenuPanelTimelines, MedalsRunsEndOnTheirFrameLabels) {
  auto panel = library().newMovieClip(ui::MEDALS_PANEL_SYMBOL);
  for (const auto& [run, end] : {std::pair{"outnext", "outnextframe"}, std::pair{"innext", "innextframe"},
                                 std::pair{"outprev", "outprevframe"}, std::pair{"inprev", "inprevframe"}}) {
    SCOPED_TRACE(run);
    panel->gotoAndPlay(run);
    frames(15);
    EXPECT_EQ(panel->currentLabel(), end);
    EXPECT_FALSE(panel->isPlaying());
  }
}

// Once started, the "no name" bubble wobbles round 10 to 61 for good.
TEST(MenuPanelTimelines, NonameBubbleRepeatsTenToSixtyOne) {
  for (const char* symbol : {ui::NONAME_BUBBLE_SYMBOL, ui::NONAME_BUBBLE2_SYMBOL}) {
    SCOPED_TRACE(symbol);
    auto bubble = library().newMovieClip(symbol);
    frames(3);
    EXPECT_EQ(bubble->currentFrame(), 1);
    bubble->gotoAndPlay(2);
    int lowest = 100;
    for (int i = 0; i < 200; ++i) {
      frames(1);
      // The first pass from 2 to 61 is over by then, so the 139 sampled frames hold just the
      // repeats, more than two rounds of at most 52 frames.
      if (i > 60) lowest = std::min(lowest, bubble->currentFrame());
    }
    EXPECT_TRUE(bubble->isPlaying());
    EXPECT_EQ(lowest, 10);
  }
}

}  // namespace
