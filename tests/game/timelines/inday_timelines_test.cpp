/*
 * Plays the in-day screens' clips without the screens themselves and checks what those screens
 * depend on: the frame where a run stops, the art that must stay still or keep moving, the random
 * choice of a comic, and the named children. Each clip is made fresh from the shared art library,
 * so no playhead carries over between cases, and time passes only through explicit runs of frames.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rt/core/Context.hpp"
#include "rt/core/Random.hpp"
#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/crisporahd_interface_fla_fla/InDayTimelines.hpp"

namespace {

namespace ui = crisporahd_interface_fla_fla;

const assets::AssetLibrary& library() { return testing_support::gameArt().library; }

void frames(int n) { testing_support::runClipFrames(n); }

// Where each clip comes to rest after the run the game starts on it.
TEST(InDayArt, RunsEndOnTheFramesTheCodeWaitsFor) {
  struct Row {
    const char* symbol;
    const char* label;  // null: played from `start`
    int start;
    int rest;
  };
  const Row rows[] = {
      {ui::START_DAY_SYMBOL, nullptr, 1, 144},
      {ui::FINISH_DAY_SYMBOL, nullptr, 1, 100},
      {ui::MATCHSTAR_SYMBOL, "show", 0, 1},
      {ui::TRAINING_BUBBLE_SYMBOLS[0], nullptr, 1, 8},
      {ui::TRAINING_BUBBLE_SYMBOLS[3], nullptr, 1, 8},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.symbol);
    auto clip = library().newMovieClip(r.symbol);
    if (r.label)
      clip->gotoAndPlay(r.label);
    else
      clip->gotoAndPlay(r.start);
    // The longest run, the start of the day, ends on frame 144, so 200 frames outlast every row.
    // The frame and the stopped state are checked together because a clip merely passing through
    // its rest frame would match the number alone.
    frames(200);
    EXPECT_EQ(clip->currentFrame(), r.rest);
    EXPECT_FALSE(clip->isPlaying());
  }
  // The scenes' screens wait for their last frame.
  EXPECT_EQ(library().def(ui::START_DAY_SYMBOL).totalFrames, 144);
  EXPECT_EQ(library().def(ui::FINISH_DAY_SYMBOL).totalFrames, 100);
}

TEST(InDayArt, RestingArtHoldsFrame1AndTheSignKeepsBlinking) {
  for (const char* symbol : ui::RESTING_SYMBOLS) {
    auto clip = library().newMovieClip(symbol);
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1) << symbol;
  }
  for (const char* hint : {ui::SAUCE_HINT_SYMBOL, ui::NUMBER_HINT_SYMBOL, ui::MEAT_HINT_SYMBOL}) {
    auto clip = library().newMovieClip(hint);
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1) << hint;
    // The hints do not move on by themselves but must have a frame 6 to be sent to, and the jump
    // shows at once, with no frame run.
    clip->gotoAndStop(6);
    EXPECT_EQ(clip->currentFrame(), 6) << hint;
  }
  auto sign = library().newMovieClip(ui::OPEN_SIGN_SYMBOL);
  // These 71 frames are more than the 41 that bound the sign's position, so it must have come
  // round at least once by the time it is read.
  frames(41 + 30);
  EXPECT_TRUE(sign->isPlaying());
  EXPECT_GE(sign->currentFrame(), 30);
  EXPECT_LE(sign->currentFrame(), 41);
}

// Each new comic picks one of its four pictures and holds it.
TEST(InDayArt, TheComicShowsOneOfFourPictures) {
  // The fixed seed makes the 60 picks the same on every run. The generator is declared before the
  // scope that points to it, so it is destroyed after that scope ends.
  rt::Random random(7);
  rt::ContextScope scope(nullptr, &random);
  std::set<int> shown;
  for (int i = 0; i < 60; ++i) {
    auto comic = library().newMovieClip(ui::COMICS_SYMBOL);
    frames(2);
    EXPECT_FALSE(comic->isPlaying());
    shown.insert(comic->currentFrame());
  }
  // Comparing whole sets checks both directions: each of the four pictures turned up, and no comic
  // stayed on frame 1 or went past 5.
  EXPECT_EQ(shown, (std::set<int>{2, 3, 4, 5}));
}

TEST(InDayArt, ChildrenTheScreensDrive) {
  auto start = library().newMovieClip(ui::START_DAY_SYMBOL);
  for (const char* rig : {"customercross", "customerfg", "customerreading"})
    EXPECT_TRUE(start->slot(rig).tryAs<rt::MovieClip>()) << rig;
  for (int i = 1; i <= 3; ++i)
    for (const char* hint : {"meathint", "numberhint", "sauce_hint"})
      EXPECT_TRUE(start->slot(hint + std::to_string(i))) << hint << i;
  auto star = library().newMovieClip(ui::MATCHSTAR_SYMBOL);
  // This needs both a "theme" clip inside the star and a jump to "W" that the clip accepts without
  // throwing.
  EXPECT_NO_THROW(star->mc("theme")->gotoAndStop("W"));
  EXPECT_TRUE(star->path<rt::MovieClip>("inside"));
  auto tips = library().newMovieClip(ui::LOBBY_TIPS_SYMBOL);
  for (const char* b : {"close_btn", "next_btn", "prev_btn"}) EXPECT_TRUE(tips->child(b)) << b;
}

}  // namespace
