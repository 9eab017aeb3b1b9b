// The counter, tip and lobby art: the runs each symbol's scripts end, and the
// frames, labels and children the counter screens play and look up.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "dinerGame/data/FoodData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"
#include "support/ArtLibrary.hpp"
#include "timelines/crisporahd_gameassets_fla_fla/CounterTimelines.hpp"

namespace {

namespace counter = crisporahd_gameassets_fla_fla;
namespace backdrop = wallpaperflooring_fla_fla;

// The art is loaded on the first call and kept for the rest of the run, since the library is a
// static local. Tests share it but take a new clip for each check, so one test's playhead does not
// disturb another's.
const assets::AssetLibrary& library() {
  static const assets::AssetLibrary lib = testing_support::loadArtLibrary(counter::registerCounterTimelineClasses);
  return lib;
}

void frames(int n) { testing_support::runClipFrames(n); }

// Both resting places are checked from a different start. From frame 1 the sign needs 30 steps to
// reach 31, and 60 are run. Started past that rest, at 33, it has to come back to 28 and stop
// there within 20 frames.
TEST(CounterArt, TheSignRunsOnceToItsRestAndFallsBackTo28) {
  // Made anywhere but the order screen (which holds it on frame 1), it runs on to 31.
  auto sign = library().newMovieClip(counter::CLOSEDSIGN_SYMBOL);
  frames(60);
  EXPECT_EQ(sign->currentFrame(), 31);
  EXPECT_FALSE(sign->isPlaying());
  sign->gotoAndPlay(33);
  frames(20);
  EXPECT_EQ(sign->currentFrame(), 28);
  EXPECT_FALSE(sign->isPlaying());
  // The nested sign has a timeline of its own. It must still be on frame 1 after all the frames
  // run on its parent, and it reaches 21 only once it is started from frame 2.
  auto inner = sign->mc("sign");
  EXPECT_EQ(inner->currentFrame(), 1);
  inner->gotoAndPlay(2);
  frames(40);
  EXPECT_EQ(inner->currentFrame(), 21);
  for (const char* part : {"bar", "marker", "freshbar", "freshmask", "points_txt"})
    EXPECT_TRUE(inner->mc("opensign")->getChildByName(part)) << part;
}

// Each row gives the frame to start from and the frame to end on. Starting at 2 rather than 1
// steps over whatever holds a clip on its first frame.
TEST(CounterArt, OneShotRunsEndOnTheirLastScriptedFrame) {
  struct Run {
    const char* symbol;
    int from;
    int rest;
  };
  const Run runs[] = {
      {counter::BUBBLE_ANIM_SYMBOL, 1, 19},
      {counter::CLOSER_BUBBLE_ANIM_SYMBOL, 1, 19},
      {counter::STAR_HILITE_SYMBOL, 1, 10},
      {counter::STAR_REMOVE_SYMBOL, 1, 10},
      {counter::FIREWORKS_SYMBOL, 2, 19},
      {counter::TICKETMETER_BALL_SYMBOL, 2, 21},
      {counter::PERFECT_SYMBOL, 2, 32},
      {counter::TIP_ART[0].animations[4], 1, 26},
      {counter::TIP_ART[1].animations[0], 1, 26},
      {counter::TIP_ART[0].starburst, 2, 47},
      {counter::TIP_ART[1].starburst, 2, 47},
      // The jar runs to its end, wraps to frame 1 and rests there.
      {counter::TIP_ART[0].jar, 2, 1},
      {counter::TIP_ART[1].jar, 2, 1},
  };
  // The longest run in the table goes from 2 to 47, which is 45 steps, so 120 frames leave every
  // clip at rest. The isPlaying check tells a real stop from a playhead that happens to pass the
  // expected frame.
  for (const auto& r : runs) {
    SCOPED_TRACE(r.symbol);
    auto clip = library().newMovieClip(r.symbol);
    clip->gotoAndPlay(r.from);
    frames(120);
    EXPECT_EQ(clip->currentFrame(), r.rest);
    EXPECT_FALSE(clip->isPlaying());
  }
}

TEST(CounterArt, AwardAndRibbonPlayOnFromFrameTwoHoweverTheyGetThere) {
  for (auto [symbol, end] : {std::pair{counter::AWARD_SYMBOL, 28}, std::pair{counter::RIBBON_SYMBOL, 42}}) {
    SCOPED_TRACE(symbol);
    auto clip = library().newMovieClip(symbol);
    // Nobody has touched the clip yet, so staying on frame 1 for three frames shows that it holds
    // itself there.
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(2);  // a stopping jump still plays on
    // The longer of the two runs goes from 2 to 42, or 40 steps, so 60 frames cover both. The seal
    // is looked up afterwards because it must be present on the final frame.
    frames(60);
    EXPECT_EQ(clip->currentFrame(), end);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->getChildByName("seal"));
  }
}

TEST(CounterArt, ScoreBubblesFireThePerfectMarkEvenWhenHidden) {
  for (const char* symbol : {counter::SCOREBUBBLES_SYMBOL, counter::DINING_SCOREBUBBLES_SYMBOL}) {
    SCOPED_TRACE(symbol);
    auto bubbles = library().newMovieClip(symbol);
    bubbles->gotoAndStop(1);
    auto perfect = bubbles->mc("perfect");
    // The mark is hidden before the reveal starts, so the test fails if starting it ever comes to
    // depend on its being visible.
    perfect->setVisible(false);
    bubbles->gotoAndPlay("reveal");
    // The count is worked out from where "reveal" lands, so the label may move without breaking
    // the test. Were it on frame 60, 32 frames would be run; in each case the playhead ends on 92,
    // one frame before the mark is started.
    frames(92 - bubbles->currentFrame());
    EXPECT_EQ(perfect->currentFrame(), 1);
    frames(1);
    EXPECT_EQ(bubbles->currentFrame(), 93);
    EXPECT_TRUE(perfect->isPlaying());
    // From 93 the bubbles have 15 steps left to 108, while the mark needs about 30 to reach 32.
    // Forty frames let both finish, so the two final frames can be read together.
    frames(40);
    EXPECT_EQ(bubbles->currentFrame(), 108);
    EXPECT_EQ(perfect->currentFrame(), 32);
    for (const char* score : {"order_score", "grill_score", "sauce_score", "build_score", "total_score"})
      EXPECT_TRUE(bubbles->mc(score)->getChildByName("score_txt")) << score;
  }
}

TEST(CounterArt, HeldSymbolsRestOnTheFramesTheCodeSets) {
  struct Held {
    std::string symbol;
    int frames;                       // at least
    std::vector<std::string> labels;  // each must exist
    std::vector<std::string> children;
  };
  const std::vector<Held> held = {
      {counter::TAKEORDER_BUBBLE_SYMBOL, 2, {"normal", "closer"}, {"takeorder_btn", "takeorder_closer_btn"}},
      {counter::DIALOG_BUBBLE_SYMBOL, 2, {"normal", "closer"}, {"bg", "bg2", "clip"}},
      {counter::COUNTERTOP_SYMBOL, 1, {}, {}},
      {counter::COUNTERTOP_HOLDER_SYMBOL, 1, {}, {}},
      {counter::PICKUP_BG_SYMBOL, 63, {}, {}},
      {counter::STARCLIP_SYMBOL, 4, {}, {}},
      {counter::SEAL_SYMBOL, 3, {}, {}},
      {counter::TICKET_DISTRO_SYMBOL, 3, {"distroall", "distroleft", "distroright"}, {}},
      {counter::COFFEECUP_SYMBOL, 3, {}, {}},
      {counter::COFFEECUP2_SYMBOL, 3, {}, {}},
      {counter::TIP_ART[0].coins, 6, {}, {}},
      {counter::TIP_ART[1].coins, 6, {}, {}},
      {counter::TIP_ART[0].jarContents, 10, {}, {}},
      {counter::TIP_ART[1].jarContents, 10, {}, {}},
      {backdrop::BACKDROP_TRIM_SYMBOL, 1, {}, {}},
      {backdrop::BACKDROP_COUNTERTOP_SYMBOL, 1, {}, {}},
      {backdrop::GIVEORDER_BACKDROP_TRIM_SYMBOL, 1, {}, {}},
  };
  for (const auto& h : held) {
    SCOPED_TRACE(h.symbol);
    auto clip = library().newMovieClip(h.symbol);
    // The frame count is a lower bound, so the art may gain frames but may not lose one that the
    // game sets.
    EXPECT_GE(clip->totalFrames(), h.frames);
    // A jump that does not throw is taken as proof that the label exists. The loop leaves the clip
    // on its last label, "closer" for the two labelled bubbles, and the children are then looked
    // up on that frame.
    for (const auto& label : h.labels) EXPECT_NO_THROW(clip->gotoAndStop(label)) << label;
    for (const auto& child : h.children) EXPECT_TRUE(clip->getChildByName(child)) << child;
    // Play is asked for on purpose. A symbol with several frames can still be on frame 1 three
    // frames later only if it stops itself there; for a symbol with one frame the check holds
    // anyway.
    clip->gotoAndPlay(1);
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 1);
  }
  // The jar's coins and the burst's money text, where the serving screens look for them.
  EXPECT_TRUE(library().newMovieClip(counter::TIP_ART[1].jar)->mc("clip")->getChildByName("coins"));
  EXPECT_TRUE(library().newMovieClip(counter::TIP_ART[0].starburst)->mc("burst")->getChildByName("money"));
}

// Two tests walk this list, so a new side added here is checked on the ticket panel, in the bubble
// and against its bin caption.
const std::vector<std::string>& sideTags() {
  using dinerGame::data::FoodData;
  static const std::vector<std::string> sides = {
      FoodData::SIDE_CARROT,      FoodData::SIDE_FRY,       FoodData::SIDE_GREENPEPPER, FoodData::SIDE_CELERY,
      FoodData::SIDE_CHEESECUBES, FoodData::SIDE_REDPEPPER, FoodData::SIDE_CURLYFRY,    FoodData::SIDE_POTATOSKIN};
  return sides;
}

TEST(CounterArt, TicketPanelsAndTheSpeechBubbleHaveAFramePerFoodTag) {
  using dinerGame::data::FoodData;
  const std::vector<std::string> meats = {FoodData::MEAT_SHRIMP, FoodData::MEAT_STRIPS,  FoodData::MEAT_BONELESS,
                                          FoodData::MEAT_WING,   FoodData::MEAT_HOGWING, FoodData::MEAT_TOFU};
  const std::vector<std::string>& sides = sideTags();
  const std::vector<std::string> dips = {FoodData::DIP_MANGOCHILI, FoodData::DIP_RANCH,
                                         FoodData::DIP_KUNGPAO,    FoodData::DIP_ZESTYPESTO,
                                         FoodData::DIP_BLUECHEESE, FoodData::DIP_AWESOMESAUCE};
  const std::vector<std::string> sauces = FoodData::getSauces();
  const std::vector<std::string> distros = {FoodData::DISTRO_ALL, FoodData::DISTRO_LEFT, FoodData::DISTRO_RIGHT};
  auto wings = library().newMovieClip("ticket_panel_wings");
  auto side = library().newMovieClip("ticket_panel_side");
  auto dip = library().newMovieClip("ticket_panel_dip");
  auto bubble = library().newMovieClip("takeOrderMC")->mc("bubble")->mc("clip");
  EXPECT_EQ(bubble->currentFrame(), 1);
  EXPECT_TRUE(library().newMovieClip("ticketMC")->getChildByName("number_txt"));
  // The table holds raw pointers. The panels are owned by the locals above, which must therefore
  // outlive it.
  struct Set {
    rt::MovieClip* clip;
    const std::vector<std::string>* tags;
  };
  const Set sets[] = {
      {wings.get(), &meats}, {wings->mc("sauce").get(), &sauces},  {wings->mc("distro").get(), &distros},
      {side.get(), &sides},  {side->mc("distro").get(), &distros}, {dip.get(), &dips}};
  for (const auto& set : sets)
    for (const auto& tag : *set.tags) EXPECT_NO_THROW(set.clip->gotoAndStop(tag)) << tag;
  // The bubble is asked for meats, sauces, sides and dips, but not for the distribution tags,
  // which only the nested "distro" clips need.
  for (const auto* list : {&meats, &sauces, &sides, &dips})
    for (const auto& tag : *list) EXPECT_NO_THROW(bubble->gotoAndStop(tag)) << tag;
  // By now each panel stands on the last tag of its list, tofu for the wings and potato skin for
  // the sides, so the number field is looked up on that frame.
  for (auto* panel : {wings.get(), side.get()}) EXPECT_TRUE(panel->getChildByName("num_txt"));
}

// The ticket's side panel and the order bubble name each side as its bin at the
// build station does (one or many alike), so that the french fries and the
// curly fries are told apart by more than the colour chip; each name shows
// whole in its box.
TEST(CounterArt, TheTicketAndTheBubbleNameEachSideAsItsBinDoesAndWhole) {
  const auto& station = library().def("buildScreenMC");
  // Finds the child named "bin_" plus the side, follows it to its symbol and reads the caption
  // there. A side with no bin, or a bin with no caption, gives an empty string, which then fails
  // to match any field that has text.
  auto binCaption = [&](const std::string& side) {
    for (const auto& child : station.children)
      if (child.name == "bin_" + side) return library().def(child.symbol).look.value().caption.value_or("");
    return std::string();
  };
  // The words as a player reads them, without the case or a plural's "s".
  auto words = [](std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : text) c = c == '\n' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only one final "s" is dropped: "Curly\nFries" becomes "curly frie". A singular in "y" would
    // stay "fry" and not match it, so both places must use the same form of such a word.
    if (text.ends_with('s')) text.pop_back();
    return text;
  };
  auto panel = library().newMovieClip("ticket_panel_side");
  auto bubble = library().newMovieClip("counter_dialog_food");
  for (const auto& side : sideTags()) {
    SCOPED_TRACE(side);
    panel->gotoAndStop(side);
    bubble->gotoAndStop(side);
    for (const auto& name : {panel->tf("name_" + side), bubble->tf("say_" + side)}) {
      // The field is dereferenced below, so a missing one ends the test here.
      ASSERT_TRUE(name);
      EXPECT_EQ(words(name->text()), words(binCaption(side))) << name->name();
      // The text must leave 4 pixels free in each direction, with half a pixel of tolerance for
      // measuring. A box 100 wide thus accepts text up to 96.5.
      EXPECT_LE(name->textWidth() + 4, name->width() + 0.5) << name->text();
      EXPECT_LE(name->textHeight() + 4, name->height() + 0.5) << name->text();
    }
  }
}

}  // namespace
