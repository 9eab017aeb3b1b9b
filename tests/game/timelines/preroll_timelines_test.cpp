// The pre-roll, panel and fader art: where each clip comes to rest, which the
// screens that wait on them rely on.
#include <gtest/gtest.h>

#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/crisporahd_interface_fla_fla/PrerollTimelines.hpp"

namespace {

namespace ui = crisporahd_interface_fla_fla;

const assets::AssetLibrary& library() {
  static const assets::AssetLibrary lib = testing_support::loadArtLibrary(ui::registerPrerollTimelineClasses);
  return lib;
}

void frames(int n) { testing_support::runClipFrames(n); }

// Each clip placed comes to rest on its first stop; the logos, which the screens
// wait on, end on their last frame.
TEST(PrerollTimelines, EachClipRestsOnItsFirstStop) {
  for (const auto& row : ui::prerollStops()) {
    SCOPED_TRACE(row.symbol);
    auto clip = library().newMovieClip(row.symbol);
    frames(row.stops[0] + 5);
    EXPECT_EQ(clip->currentFrame(), row.stops[0]);
    EXPECT_FALSE(clip->isPlaying());
  }
  for (const char* oneShot : {ui::SPONSOR_LOGO_SYMBOL, ui::STUDIO_LOGO_SYMBOL}) {
    auto clip = library().newMovieClip(oneShot);
    EXPECT_EQ(clip->totalFrames(), ui::prerollStops()[oneShot == ui::SPONSOR_LOGO_SYMBOL ? 0 : 1].stops[0]);
  }
  // The studio logo hands over at "stopframe", at or before its stop.
  auto studio = library().newMovieClip(ui::STUDIO_LOGO_SYMBOL);
  bool labelled = false;
  for (const auto& label : studio->currentLabels()) labelled |= label.name == "stopframe" && label.frame <= 178;
  EXPECT_TRUE(labelled);
}

TEST(PrerollTimelines, LoadingHoldsThenEndsOnItsLastFrame) {
  auto loading = library().newMovieClip(ui::LOADING_SYMBOL);
  frames(60);
  EXPECT_EQ(loading->currentFrame(), 28);
  EXPECT_TRUE(loading->path("loader_bar.percent_txt"));
  loading->gotoAndPlay("animout");
  frames(60);
  EXPECT_EQ(loading->currentFrame(), loading->totalFrames());
  EXPECT_EQ(loading->totalFrames(), 65);
}

// "fadein" clears and rests; both fade-outs end covered on the last frame, which
// the between-days panel's hand-over waits for.
TEST(PrerollTimelines, FadersEndEachRunOnAStop) {
  for (const char* symbol : {ui::FADER_SYMBOL, ui::FADER_ALT_SYMBOL}) {
    SCOPED_TRACE(symbol);
    auto fader = library().newMovieClip(symbol);
    fader->gotoAndPlay("fadein");
    frames(30);
    EXPECT_EQ(fader->currentFrame(), 7);
    EXPECT_EQ(fader->numChildren(), 0) << "clear at rest";
    for (const char* out : {"fadeout", "quickfadeout"}) {
      fader->gotoAndPlay(out);
      frames(30);
      EXPECT_EQ(fader->currentFrame(), fader->totalFrames()) << out;
      EXPECT_FALSE(fader->isPlaying());
    }
    fader->gotoAndPlay(17);  // the hire screen's run
    frames(30);
    EXPECT_EQ(fader->currentFrame(), fader->totalFrames());
  }
}

// The promotion panel rests closed; played from frame 2 it opens and holds open,
// its buttons there from the start so that they can be wired while it is closed.
TEST(PrerollTimelines, PromotionPanelOpensAndHolds) {
  auto panel = library().newMovieClip(ui::CLICKAWAY_SYMBOL);
  frames(3);
  EXPECT_EQ(panel->currentFrame(), 1);
  for (const char* button : {"moreinfo_btn", "googleplay_btn", "kindlefire_btn", "appstore_btn", "inside"})
    EXPECT_TRUE(panel->getChildByName(button)) << button;
  auto inside = panel->mc("inside");
  panel->gotoAndPlay(2);
  frames(20);
  EXPECT_EQ(panel->currentFrame(), 7);
  EXPECT_FALSE(panel->isPlaying());
  EXPECT_EQ(panel->mc("inside").get(), inside.get()) << "the picture set before opening stays";
  inside->gotoAndStop(2);
  frames(3);
  EXPECT_EQ(inside->currentFrame(), 2);
}

}  // namespace
