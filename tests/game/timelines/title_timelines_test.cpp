/*
 * Checks the title screen's iris and its two sliding pages by playing their labelled runs and
 * reading where they stop. Each clip is reused from one run to the next, so "irisout" and "hide"
 * start from the state that the opening run left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/crisporahd_interface_fla_fla/TitleTimelines.hpp"

namespace {

namespace ui = crisporahd_interface_fla_fla;

const assets::AssetLibrary& library() {
  static const assets::AssetLibrary lib = testing_support::loadArtLibrary(ui::registerTitleTimelineClasses);
  return lib;
}

void frames(int n) { testing_support::runClipFrames(n); }

TEST(TitleIris, OpensThenStopsAndCloseEndsOnTheLastFrame) {
  auto iris = library().newMovieClip(ui::IRIS_SYMBOL);
  iris->gotoAndPlay("irisin");
  frames(40);
  EXPECT_EQ(iris->currentLabel(), "open");
  EXPECT_FALSE(iris->isPlaying());

  iris->gotoAndPlay("irisout");
  frames(40);
  EXPECT_EQ(iris->currentFrame(), iris->totalFrames());
  EXPECT_FALSE(iris->isPlaying());
}

// Both pages rest off screen, stop in place after "show", and stop off screen on
// their last frame after "hide", which the save-slot screen waits for.
TEST(SlotPages, RestShowAndHide) {
  for (const char* symbol : {ui::SLOTS_PAGE_SYMBOL, ui::CHARACTER_PAGE_SYMBOL}) {
    SCOPED_TRACE(symbol);
    auto page = library().newMovieClip(symbol);
    frames(1);
    EXPECT_EQ(page->currentFrame(), 1);
    // A page waits at x 640 or beyond, comes in to 0 and leaves to -640 or beyond, so it enters
    // and leaves on opposite sides.
    EXPECT_GE(page->x(), 640);

    page->gotoAndPlay("show");
    frames(30);
    EXPECT_FALSE(page->isPlaying());
    EXPECT_EQ(page->x(), 0);
    // The shown page must stop before the last frame; otherwise a screen waiting for that frame
    // would take "show" for a finished "hide".
    EXPECT_LT(page->currentFrame(), page->totalFrames());

    page->gotoAndPlay("hide");
    frames(30);
    EXPECT_EQ(page->currentFrame(), page->totalFrames());
    EXPECT_LE(page->x(), -640);
  }
}

}  // namespace
