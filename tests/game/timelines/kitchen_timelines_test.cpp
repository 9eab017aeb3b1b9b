// The kitchen stations' art: every symbol the stations make or find, with the
// frames and labels their code plays, and the runs their scripts end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "rt/display/MovieClip.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/crisporahd_gameassets_fla_fla/KitchenTimelines.hpp"

namespace {

namespace kitchen = crisporahd_gameassets_fla_fla;

// The static is filled on the first call and shared by the tests below, so the art is loaded once.
// The registration function is handed to the loader so that the clips made from this library get
// the kitchen timeline classes.
const assets::AssetLibrary& library() {
  static const assets::AssetLibrary lib = testing_support::loadArtLibrary(kitchen::registerKitchenTimelineClasses);
  return lib;
}

void frames(int n) { testing_support::runClipFrames(n); }

// Gives the frame of the first label with this name, or nothing when the clip has none, so a
// caller must know the label exists before reading the value.
std::optional<int> labelFrame(const rt::MovieClip& clip, const std::string& label) {
  for (const auto& l : clip.currentLabels())
    if (l.name == label) return l.frame;
  return std::nullopt;
}

// What one symbol must offer the station code. The frame count is a lower bound unless lastFrame
// pins it, and each label comes with an inclusive range of frames, so art may shift a label a
// little without failing as long as it stays in its part of the timeline.
struct Family {
  std::string symbol;
  int minFrames;
  int lastFrame;  // 0: any
  std::vector<std::pair<std::string, std::pair<int, int>>> labels;  // label, allowed frames
  std::vector<std::string> children;
};

std::vector<Family> families() {
  std::vector<Family> all;
  for (const auto& bin : kitchen::FRY_BIN_SYMBOLS)
    all.push_back({bin.symbol, 55, 55, {{"showlid", {2, 11}}, {"dialframe", {2, 11}}, {"pour", {12, 28}}, {"static", {1, 55}}},
                   {"dial"}});
  for (const char* basket : {kitchen::FRY_BASKET_ORIGINAL_SYMBOL, kitchen::FRY_BASKET_NEW_SYMBOL})
    all.push_back({basket, 16, 0, {}, {"counter", "frymeter", "meatholder", "oil"}});
  // A range that spans the whole clip, as for "static" here, asks only that the label exists. The
  // narrower ones keep "rise" and "loop" at or before 43 and "fall" after it, the split that the
  // boiling test relies on.
  all.push_back({kitchen::FRY_OIL_SYMBOL, 51, 0, {{"rise", {1, 43}}, {"loop", {1, 43}}, {"fall", {44, 51}}, {"static", {1, 51}}},
                 {"boostboil", "oilclip"}});
  all.push_back({kitchen::FRYMETER_BG_SYMBOL, 2, 0, {}, {}});
  all.push_back({kitchen::FRYMETER_GREENBAR_SYMBOL, 2, 0, {}, {}});
  for (const char* sauce : kitchen::SAUCE_TAGS) all.push_back({std::string("sauce_") + sauce, 2, 0, {}, {}});
  all.push_back({kitchen::SAUCE_NUM_PULSER_SYMBOL, 35, 0, {}, {}});
  all.push_back({kitchen::SPIN_BTN_PULSER_SYMBOL, 11, 0, {{"pulse", {2, 11}}}, {}});
  all.push_back({kitchen::SAUCE_MESSAGE_SYMBOL, 60, 0, {}, {"inside"}});
  // Only the napkin bin must carry a count text; the other bins get an empty list, which checks no
  // children.
  for (const auto& bin : kitchen::SIDE_BIN_SYMBOLS)
    all.push_back({bin.symbol, 8, 0, {{"close", {3, 5}}, {"open", {6, 8}}},
                   std::string(bin.side) == "napkin" ? std::vector<std::string>{"num_txt"} : std::vector<std::string>{}});
  for (const char* dip : kitchen::DIP_TAGS)
    all.push_back({std::string("build_side_") + dip, 7, 0, {{"close", {4, 5}}, {"open", {6, 7}}}, {}});
  all.push_back({kitchen::LETTUCE_SYMBOL, 6, 0, {{"bump", {2, 6}}}, {}});
  return all;
}

TEST(KitchenArt, EveryFamilyHasItsFramesLabelsAndChildren) {
  auto all = families();
  // The list is built from the symbol and tag tables, so a table that grows or shrinks changes
  // this total. Without the check, an entry lost from a table would just go untested.
  EXPECT_EQ(all.size(), 44u);
  for (const auto& f : all) {
    SCOPED_TRACE(f.symbol);
    auto clip = library().newMovieClip(f.symbol);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->totalFrames(), f.minFrames);
    if (f.lastFrame) {
      EXPECT_EQ(clip->totalFrames(), f.lastFrame);
    }
    for (const auto& [label, range] : f.labels) {
      auto at = labelFrame(*clip, label);
      // This asserts instead of expecting because the next lines read the value, which must not
      // happen when the label is missing.
      ASSERT_TRUE(at) << label;
      EXPECT_GE(*at, range.first) << label;
      EXPECT_LE(*at, range.second) << label;
    }
    for (const auto& child : f.children) EXPECT_TRUE(clip->getChildByName(child)) << child;
  }
  // The grade pop-up's inside carries the four grades; the open bin's dial its knob, count, wedge and mask.
  auto message = library().newMovieClip(kitchen::SAUCE_MESSAGE_SYMBOL);
  auto inside = message->mc("inside");
  for (const char* grade : {"great", "good", "early", "late"}) EXPECT_TRUE(labelFrame(*inside, grade)) << grade;
  auto bin = library().newMovieClip(kitchen::FRY_BIN_SYMBOLS[0].symbol);
  for (const char* part : {"dial_btn", "num_txt", "color", "masker"})
    EXPECT_TRUE(bin->mc("dial")->getChildByName(part)) << part;
  auto basket = library().newMovieClip(kitchen::FRY_BASKET_ORIGINAL_SYMBOL);
  for (const char* part : {"handle1", "handle2", "handle_3", "handle_4", "handle_5", "handle_6", "handle_7"})
    EXPECT_TRUE(basket->getChildByName(part)) << part;
  EXPECT_TRUE(library().newMovieClip(kitchen::FRY_BASKET_NEW_SYMBOL)->getChildByName("handle"));
  for (const char* part : {"bg", "greenbar", "masker", "whitebar"})
    EXPECT_TRUE(basket->mc("frymeter")->getChildByName(part)) << part;
  for (const char* part : {"bells", "num_txt"}) EXPECT_TRUE(basket->mc("counter")->getChildByName(part)) << part;
}

TEST(KitchenArt, FryBinRestsOpensAndPoursOnce) {
  auto bin = library().newMovieClip(kitchen::FRY_BIN_SYMBOLS[0].symbol);
  frames(5);
  EXPECT_EQ(bin->currentFrame(), 1);
  // The lid's label lies between 2 and 11, so 20 frames are more than it needs to reach 11, and
  // staying there shows that the run stops before the pour begins.
  bin->gotoAndPlay("showlid");
  frames(20);
  EXPECT_EQ(bin->currentFrame(), 11);
  // The pour passes the sound frame and the hand-over frame once each and holds the last frame.
  bin->gotoAndPlay("pour");
  // The frame is sampled after every single step, since a look at the end could not tell whether a
  // frame was passed, or how often. Even from 12, the earliest start allowed for "pour", frame 55
  // is 43 steps away, so the 60 steps also cover the rest at the end.
  int at28 = 0, at39 = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    at28 += bin->currentFrame() == 28;
    at39 += bin->currentFrame() == 39;
  }
  EXPECT_EQ(at28, 1);
  EXPECT_EQ(at39, 1);
  EXPECT_EQ(bin->currentFrame(), bin->totalFrames());
  EXPECT_FALSE(bin->isPlaying());
}

TEST(KitchenArt, OilBoilsUntilItFallsCalm) {
  auto oil = library().newMovieClip(kitchen::FRY_OIL_SYMBOL);
  oil->gotoAndPlay("rise");
  int loopAt = *labelFrame(*oil, "loop");
  // The rise and one pass of the loop fit within frames 1 to 43, so after 200 frames the oil must
  // have gone back several times. A playhead below "loop" would mean that it repeats the rise as
  // well.
  frames(200);
  EXPECT_TRUE(oil->isPlaying());
  EXPECT_GE(oil->currentFrame(), loopAt);
  EXPECT_LE(oil->currentFrame(), 43);
  oil->gotoAndPlay("fall");
  // From 44 to 51 there are only eight frames, so 20 leave time for the oil to settle and stop on
  // "static".
  frames(20);
  EXPECT_EQ(oil->currentFrame(), *labelFrame(*oil, "static"));
  EXPECT_FALSE(oil->isPlaying());
}

TEST(KitchenArt, PulsersPopUpBinsAndLettuceEndAtRest) {
  struct Run {
    std::string symbol;
    std::string label;  // played from this label, or from frame 2 when empty
    int rest;
  };
  const Run runs[] = {
      {kitchen::FRY_BASKET_ORIGINAL_SYMBOL, "", 1},  // a pour that runs past the end wraps to the basket down
      {kitchen::SAUCE_NUM_PULSER_SYMBOL, "", 1},
      {kitchen::SPIN_BTN_PULSER_SYMBOL, "pulse", 1},
      {kitchen::SAUCE_MESSAGE_SYMBOL, "", 60},
      {kitchen::SIDE_BIN_SYMBOLS[2].symbol, "close", 5},
      {kitchen::SIDE_BIN_SYMBOLS[2].symbol, "open", 1},
      {"build_side_ranch", "close", 5},
      {"build_side_ranch", "open", 1},
      {kitchen::LETTUCE_SYMBOL, "bump", 6},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.symbol + " " + r.label);
    auto clip = library().newMovieClip(r.symbol);
    if (r.label.empty()) {
      // The basket starts on 16 to test the end of its pour, while the other clips without a label
      // start on 2, just past the frame they hold when made.
      clip->gotoAndPlay(r.symbol == kitchen::FRY_BASKET_ORIGINAL_SYMBOL ? 16 : 2);
    } else {
      clip->gotoAndPlay(r.label);
    }
    // The pop-up has the furthest to go, 58 steps from frame 2 to 60, so 80 frames cover it. Clips
    // that rest on 1 must also have stopped there, or they would be found somewhere in another
    // round.
    frames(80);
    EXPECT_EQ(clip->currentFrame(), r.rest);
    EXPECT_FALSE(clip->isPlaying());
  }
  // Every symbol the code makes stops on its first frame when made, but the pop-up.
  for (const auto& f : families()) {
    // The pop-up is left out because it does not wait on frame 1 but plays as soon as it is made.
    // The others must hold that frame until the station code starts them.
    if (f.symbol == kitchen::SAUCE_MESSAGE_SYMBOL) continue;
    auto clip = library().newMovieClip(f.symbol);
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1) << f.symbol;
  }
}

}  // namespace
