/*
 * Checks how a Worker is dressed: which symbols land in which body holder, in what order and on
 * which frame, and when a piece is turned into a bitmap. A test first edits the chef's data in a
 * Scene, then calls figure(), which builds and dresses the worker from it. Later edits to screen
 * size or upscale affect pieces added afterwards through addClothing. Holders are read as symbol
 * lists from bottom to top. Bitmaps are also kept in the worker's clothingBitmaps, which must
 * shrink again when a holder is emptied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorkerFixture.hpp"
#include "dinerGame/models/Worker.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Graphics.hpp"

namespace {

using dinerGame::data::WorkerData;
using dinerGame::models::Worker;
using rt::MovieClip;
using namespace worker_test;

// The eye symbols in drawing order, between head skin and mouth. The premade female has other
// eyes, so her row spells its list out.
const std::vector<std::string> kFace = {"worker_eyes_L_base", "worker_eyes_R_base", "worker_eyes_light_L_1",
                                        "worker_eyes_light_R_1"};

// Puts the lists one after another, so a row can set kFace between its own layers.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(WorkerHeadLayers, StackInTheHead) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas below convert to it because they capture nothing.
    void (*dress)(WorkerData&);
    std::vector<std::string> head, backHair;
  } cases[] = {
      {"default look", [](WorkerData&) {},
       join({{"worker_head_skin"}, kFace, {"worker_mouth_light_1", "worker_hair_short01_fg"}}), {}},
      {"the premade male's glasses over his own hair", [](WorkerData& d) { d.setupPremadeMale(); },
       join({{"worker_glasses_zadud_back", "worker_head_skin"}, kFace,
             {"worker_mouth_light_1", "worker_hair_zadud_fg", "worker_glasses_zadud"}}),
       {}},
      {"the same glasses under any other hair",
       [](WorkerData& d) {
         d.setupPremadeMale();
         // Only the hair differs from the row before, and that alone moves the front of the
         // glasses from above the hair to below it.
         d.hair = "hair_short01";
       },
       join({{"worker_glasses_zadud_back", "worker_head_skin"}, kFace,
             {"worker_mouth_light_1", "worker_glasses_zadud", "worker_hair_short01_fg"}}),
       {}},
      {"beard, glasses, hair with bangs and a cap",
       [](WorkerData& d) {
         // Several pieces are split over the stack: the glasses' back lies under the skin, the
         // beard has a base under the eyes and a part over the mouth, and the hair's and bangs'
         // backs go to the back hair holder. The cap ends on top.
         d.facialhair = "goatee2";
         d.accd = "glasses01";
         d.hair = "hair_ponytailM";
         d.bangs = "hairparts_b_arc";
         d.hat = "hat01";
       },
       join({{"worker_glasses01_back", "worker_head_skin", "worker_goatee2_base"}, kFace,
             {"worker_mouth_light_1", "worker_goatee2_mouth", "worker_glasses01", "worker_hair_ponytailM_fg",
              "worker_hairparts_b_arc_fg", "worker_hat01"}}),
       {"worker_hair_ponytailM_bg", "worker_hairparts_b_arc_bg"}},
      {"bangs over a hair that does not take them are not drawn",
       [](WorkerData& d) {
         // Both halves of the bangs are dropped, so the back hair holder stays empty too.
         d.hair = "hair_short01";
         d.bangs = "hairparts_b_arc";
       },
       join({{"worker_head_skin"}, kFace, {"worker_mouth_light_1", "worker_hair_short01_fg"}}), {}},
      {"the premade female's own hair takes her bangs", [](WorkerData& d) { d.setupPremadeFemale(); },
       {"worker_head_skin", "worker_eyes_L_base", "worker_eyes_R_base", "worker_eyes_light_L_5",
        "worker_eyes_light_R_5", "worker_mouth_female_1", "worker_hair_vovez_fg", "worker_hairparts_b_vovez_fg"},
       {}},
  };
  for (const auto& c : cases) {
    Scene s;
    // The data is changed before figure() because the worker is dressed while it is being built.
    c.dress(s.chef());
    auto w = s.figure();
    EXPECT_EQ(symbols(*at(*w, "head.inside")), c.head) << c.what;
    EXPECT_EQ(symbols(*at(*w, "back_hair.inside")), c.backHair) << c.what;
  }
}

TEST(WorkerHeadLayers, HatRows) {
  struct Case {
    const char* what;
    const char* hat;
    const char* hair;
    bool backwards;
    // A plain hat goes behind the head when seen from the front and into the head when seen from
    // behind; caps, helmets, masks and clips stay in the head both ways where both are tested.
    const char* holder;
    // The hat's frame follows the facing alone: 1 from the front, 2 from behind.
    int hatFrame;
    // How far the hat presses the hair: 1 untouched, 2 under a cap or wide brim, 3 under a helmet
    // or full mask. 0 marks a piece without a "hair" child, which has no frame to check.
    int hairFrame;
    bool hairShown;
  } cases[] = {
      {"cap", "hat01", "hair_ponytailM", false, "head.inside", 1, 2, true},
      {"cap from behind", "hat01", "hair_ponytailM", true, "head.inside", 2, 2, true},
      {"helmet", "hat02", "hair_ponytailM", false, "head.inside", 1, 3, true},
      {"full mask hides the hair", "mask_fixture", "hair_ponytailM", false, "head.inside", 1, 3, false},
      {"a hair piece without a hair child stays under a mask", "mask_fixture", "bare_fixture", false, "head.inside",
       1, 0, true},
      {"hair clip", "headphones_01", "hair_ponytailM", false, "head.inside", 1, 1, true},
      {"wide brim: placed as a plain hat, hair squashed", "hat15", "hair_ponytailM", false, "back_hat.inside", 1, 2,
       true},
      {"plain hat from the front", "hat06", "hair_ponytailM", false, "back_hat.inside", 1, 1, true},
      {"plain hat from behind", "hat06", "hair_ponytailM", true, "head.inside", 2, 1, true},
  };
  for (const auto& c : cases) {
    Scene s;
    s.chef().hair = c.hair;
    s.chef().hat = c.hat;
    auto w = s.figure(c.backwards);
    ASSERT_TRUE(w->hatClip) << c.what;
    auto holder = at(*w, c.holder);
    EXPECT_EQ(w->hatClip->parent(), holder.get()) << c.what;
    // The hat must be the last child of its holder, or hair would be drawn over it.
    EXPECT_EQ(holder->getChildIndex(w->hatClip), holder->numChildren() - 1) << c.what;
    EXPECT_EQ(w->hatClip->currentFrame(), c.hatFrame) << c.what;
    for (const auto& piece : {w->hairClip, w->backHairClip}) {
      // Not all hair has a back part, so either clip may be null.
      if (!piece) continue;
      EXPECT_EQ(piece->visible(), c.hairShown) << c.what;
      if (c.hairFrame == 0) continue;
      EXPECT_EQ(piece->mc("hair")->currentFrame(), c.hairFrame) << c.what;
      // The tinted and untinted parts of the hair must change frame together, or they would no
      // longer fit each other.
      EXPECT_EQ(piece->mc("notint")->currentFrame(), c.hairFrame) << c.what;
    }
  }
}

TEST(WorkerHeadLayers, AMissingHeadSymbolIsLoggedAndSkipped) {
  Scene s;
  // Set up before figure(), since the failures happen while the worker is being built.
  LogCapture log;
  s.chef().hat = "missing_fixture";   // a catalogue cap without art
  s.chef().hair = "hair_not_drawn";  // no such hair art
  s.chef().accd = "glasses01";
  auto w = s.figure();
  EXPECT_FALSE(w->hatClip);
  EXPECT_FALSE(w->hairClip);
  // A failed piece must not stop the ones that follow it: the glasses are still put on.
  ASSERT_TRUE(w->faceAccClip);
  EXPECT_EQ(log.count("3:Error adding clothing worker_missing_fixture to inside: "), 2u);  // built, then re-dressed
  EXPECT_EQ(log.count("3:Error adding clothing worker_hair_not_drawn_fg to inside: "), 2u);
  // Two symbols logged twice each make 4, so nothing else may have failed.
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST(WorkerHeadLayers, EmptyTagsDressNothingButPantsAndShirt) {
  Scene s;
  WorkerData& d = s.chef();
  // Collects pointers to the tags so that one loop can clear the fields in place.
  for (auto* tag : {&d.shirt, &d.jacket, &d.pants, &d.hair, &d.hat, &d.shoes, &d.facialhair, &d.bangs, &d.acca,
                    &d.accb, &d.accc, &d.accd})
    tag->clear();
  auto w = s.figure();
  EXPECT_EQ(symbols(*at(*w, "head.inside")), join({{"worker_head_skin"}, kFace, {"worker_mouth_light_1"}}));
  EXPECT_EQ(symbols(*at(*w, "front_foot")), std::vector<std::string>{"worker_foot_skin"});
  // With no shoes on, the bare foot has to stay visible.
  EXPECT_TRUE(at(*w, "front_foot.skin")->visible());
  // The defaults are written back into the worker's data, not just drawn, so later readers see
  // pants and a shirt.
  EXPECT_EQ(d.pants, "pants_01");
  EXPECT_EQ(d.shirt, "shirt_00");
  EXPECT_EQ(symbols(*at(*w, "body")),
            (std::vector<std::string>{"worker_body_male_skin", "worker_body_female_skin", "worker_pants_01_male",
                                      "worker_shirt_00_male_body"}));
  // The second call finds nothing left to remove and must change nothing. What remains is 6
  // symbols: the skin, four for the eyes and the mouth.
  w->removeExistingHeadItems();
  w->removeExistingHeadItems();
  EXPECT_EQ(symbols(*at(*w, "head.inside")).size(), 6u);
}

TEST(WorkerFeetAndBody, ShoesHideTheFeetAndStandAtFourFromBehind) {
  for (bool backwards : {false, true}) {
    Scene s;
    // On a small screen pieces may become bitmaps. The shoes must not: they keep their symbol name
    // and a frame that can still be read.
    s.game.isSmallScreen = true;
    auto w = s.figure(backwards);
    for (const char* foot : {"front_foot", "back_foot"}) {
      auto f = at(*w, foot);
      EXPECT_EQ(symbols(*f), (std::vector<std::string>{"worker_foot_skin", "worker_shoes1"}));
      // The bare foot is hidden, not removed, so it can be shown again without shoes.
      EXPECT_FALSE(f->child("skin")->visible());
      // Shoes use frame 4 from behind, where the other pieces use 2.
      EXPECT_EQ(f->getChildAt(1).as<MovieClip>()->currentFrame(), backwards ? 4 : 1);
    }
    // Pieces by facing: frame 2 from behind.
    EXPECT_EQ(at(*w, "neck")->numChildren(), 2);
  }
}

TEST(WorkerFeetAndBody, BodyHoldersInLayerOrder) {
  Scene s;
  s.chef().setupPremadeMale();
  s.chef().acca = "body_backpack01";
  auto w = s.figure(true);
  EXPECT_EQ(symbols(*at(*w, "body")),
            (std::vector<std::string>{"worker_body_male_skin", "worker_body_female_skin", "worker_pants_01_male",
                                      "worker_belt_01_male", "worker_shirt_00_male_body",
                                      "worker_body_backpack01_front"}));
  // Facing away, the backpack's back part takes the front holder while its front part lies on the
  // body, above the shirt.
  EXPECT_EQ(symbols(*at(*w, "front_acca")), std::vector<std::string>{"worker_body_backpack01_back"});
  EXPECT_EQ(symbols(*at(*w, "back_forearm")),
            (std::vector<std::string>{"worker_forearm_skin", "worker_pukawrist"}));
  // Index 2 is the pants, after the two body skins.
  EXPECT_EQ(at(*w, "body")->getChildAt(2).as<MovieClip>()->currentFrame(), 2);
}

TEST(WorkerClothingPieces, MissingSymbolIsLoggedAndLeavesTheHolder) {
  Scene s;
  auto w = s.figure();
  auto body = at(*w, "body");
  // Taken before the failing call, to show that the holder is left as it was, with no half-added
  // child.
  const auto before = symbols(*body);
  LogCapture log;
  w->addClothing(body, "nothing_here", -1, "", true);
  EXPECT_EQ(symbols(*body), before);
  ASSERT_EQ(log.lines.size(), 1u);
  // The worker_ prefix is added by addClothing, and the holder is named in the message. The
  // error's own wording after the prefix is left open.
  EXPECT_EQ(log.lines[0].rfind("3:Error adding clothing worker_nothing_here to body: Error: ", 0), 0u);
}

TEST(WorkerClothingPieces, FrameByFacingOrAsGiven) {
  struct Case {
    bool backwards;
    // -1 leaves the choice to the facing, 1 from the front and 2 from behind. A given frame wins
    // over the facing: 3 stays 3 from behind.
    int frame, shown;
  } cases[] = {{false, -1, 1}, {true, -1, 2}, {false, 4, 4}, {true, 3, 3}};
  for (const auto& c : cases) {
    Scene s;
    auto w = s.figure(c.backwards);
    auto body = at(*w, "body");
    w->addClothing(body, "sized_fixture", c.frame);
    EXPECT_EQ(body->getChildAt(body->numChildren() - 1).as<MovieClip>()->currentFrame(), c.shown);
  }
}

TEST(WorkerClothingPieces, RasterisedOnlyOnSmallScreensAndNeverForTheIntro) {
  struct Case {
    const char* what;
    bool small, intro, useBitmap, rasterised;
  } cases[] = {{"small screen", true, false, true, true},
               {"large screen", false, false, true, false},
               {"the intro's figure", true, true, true, false},
               {"not allowed", true, false, false, false}};
  for (const auto& c : cases) {
    Scene s;
    auto w = s.figure(false, 1, false, c.intro);
    // Set after the figure is built, so it decides about the piece added next.
    s.game.isSmallScreen = c.small;
    auto body = at(*w, "body");
    // The figure may have listed bitmaps of its own, so the check is on growth by one.
    const auto listed = w->clothingBitmaps.size();
    w->addClothing(body, "sized_fixture", -1, "", c.useBitmap);
    auto top = body->getChildAt(body->numChildren() - 1);
    EXPECT_EQ(w->clothingBitmaps.size(), listed + (c.rasterised ? 1 : 0)) << c.what;
    // A rasterised piece is wrapped in a new clip that does not carry the symbol's name.
    EXPECT_EQ(top->symbolName() == "worker_sized_fixture", !c.rasterised) << c.what;
  }
}

TEST(WorkerClothingPieces, BitmapAtTheShownResolution) {
  Scene s;
  auto w = s.figure(false, 1);
  s.game.isSmallScreen = true;
  s.game.upscaleAmount = 1.6;
  auto body = at(*w, "body");
  w->addClothing(body, "sized_fixture", -1, "", true);
  auto wrapper = body->getChildAt(body->numChildren() - 1).as<MovieClip>();
  ASSERT_EQ(wrapper->numChildren(), 1);
  auto bitmap = wrapper->getChildAt(0).as<rt::Bitmap>();
  // The list holds the same object as the display tree, not a copy, so releasing it there affects
  // what is shown.
  EXPECT_EQ(bitmap.get(), w->clothingBitmaps.back().get());
  ASSERT_TRUE(bitmap->bitmapData());
  // At 1.6 the data is 160 by 80 pixels, and the scale of 0.625 brings it back to 100 by 50 on the
  // figure. The position is the art's upper left corner, so the bitmap covers the place of the
  // vector piece.
  EXPECT_EQ(bitmap->bitmapData()->width(), 160);
  EXPECT_EQ(bitmap->bitmapData()->height(), 80);
  EXPECT_EQ(bitmap->scaleX(), 0.625);
  EXPECT_EQ(bitmap->scaleY(), 0.625);
  EXPECT_EQ(bitmap->x(), -30);
  EXPECT_EQ(bitmap->y(), -20);
  EXPECT_TRUE(bitmap->smoothing);
  EXPECT_EQ(bitmap->pixelSnapping, "auto");

  // No extent: an empty bitmap, listed like any other.
  w->addClothing(body, "empty_fixture", -1, "", true);
  EXPECT_FALSE(w->clothingBitmaps.back()->bitmapData());
}

TEST(WorkerClothingPieces, TintedBeforeDrawing) {
  Scene s;
  auto w = s.figure(false, 1);
  auto body = at(*w, "body");
  // The frame asked for also reaches the colour children, and the fourth argument names the
  // catalogue item whose colours are used. The symbol itself does not bring them: the next call
  // leaves the colours at identity.
  w->addClothing(body, "tint_fixture_body", 2, "tint_fixture", true);
  auto piece = body->getChildAt(body->numChildren() - 1).as<MovieClip>();
  EXPECT_EQ(piece->child("color1")->colorTransform(), Worker::createColorTransform(0xFF8000));
  EXPECT_EQ(piece->mc("color1")->currentFrame(), 2);
  EXPECT_EQ(piece->child("color3")->colorTransform(), Worker::createColorTransform(0x00FF00));
  w->addClothing(body, "tint_fixture_body", -1, "", false);
  EXPECT_TRUE(body->getChildAt(body->numChildren() - 1).as<MovieClip>()->child("color1")->colorTransform().isIdentity());

  s.game.isSmallScreen = true;
  w->addClothing(body, "tint_fixture_body", -1, "tint_fixture", true);
  // The colours have to be set before rasterising, because the pixels keep what was drawn. The
  // sample point is (0 + 30) * 1.6 = 48 across and 10 * 1.6 = 16 down.
  auto data = w->clothingBitmaps.back()->bitmapData();
  // The top colour child (color3, green) at its centre (0, 10), drawn at 1.6 from the corner (-30, 0).
  EXPECT_EQ(data->getPixel(48, 16), 0x00FF00u);
}

TEST(WorkerClothingPieces, EmptyingAHolderReleasesItsBitmaps) {
  Scene s;
  auto w = s.figure(false, 1);
  s.game.isSmallScreen = true;
  auto neck = at(*w, "neck");
  // Clears what the outfit put on the neck, so the holder starts with its skin alone.
  w->removeExistingClothing(neck);
  w->addClothing(neck, "sized_fixture", -1, "", true);
  // A vector piece between two bitmaps: removal has to tell them apart and still find the second
  // bitmap after the first has left the list.
  w->addClothing(neck, "sized_fixture", -1, "", false);
  w->addClothing(neck, "sized_fixture", -1, "", true);
  neck->addChild(rt::make<MovieClip>());  // a child without children of its own
  auto other = at(*w, "body");
  w->addClothing(other, "sized_fixture", -1, "", true);
  ASSERT_EQ(w->clothingBitmaps.size(), 3u);
  // These references keep the bitmaps alive, so their state can be read after the worker lets go
  // of them.
  auto first = w->clothingBitmaps[0], second = w->clothingBitmaps[1], kept = w->clothingBitmaps[2];
  // The pixel data is held separately, because a released bitmap no longer points to it.
  auto firstData = first->bitmapData(), secondData = second->bitmapData();

  w->removeExistingClothing(neck);
  EXPECT_TRUE(firstData->disposed());
  EXPECT_TRUE(secondData->disposed());
  EXPECT_FALSE(first->bitmapData());
  EXPECT_FALSE(first->parent());
  ASSERT_EQ(w->clothingBitmaps.size(), 1u);
  // The body's bitmap moves to the front of the list untouched: emptying one holder must not
  // release another's pixels.
  EXPECT_EQ(w->clothingBitmaps[0].get(), kept.get());
  EXPECT_FALSE(kept->bitmapData()->disposed());
  // The holder's own skin survives; the added pieces and the childless clip are gone.
  EXPECT_EQ(symbols(*neck), std::vector<std::string>{"worker_neck_skin"});
}

TEST(WorkerClothingPieces, ShadowByFacing) {
  struct Case {
    bool backwards;
    // From behind the shadow is fainter and shifted; its last two values, 128 and 69, stay the
    // same for both facings.
    double alpha, x, y;
  } cases[] = {{false, 0.3, 15, 256}, {true, 0.2, 25, 250}};
  for (const auto& c : cases) {
    Scene s;
    auto w = s.figure(c.backwards);
    w->addShadow();
    const auto& cmds = w->clip->graphics().commands();
    // The worker's own clip has no drawing of its own before this, so fill, ellipse and end of
    // fill are the whole list.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, rt::GraphicsCommand::Kind::BeginFill);
    EXPECT_EQ(cmds[0].color, 0u);
    EXPECT_EQ(cmds[0].alpha, c.alpha);
    EXPECT_EQ(cmds[1].kind, rt::GraphicsCommand::Kind::Ellipse);
    EXPECT_EQ(cmds[1].v[0], c.x);
    EXPECT_EQ(cmds[1].v[1], c.y);
    EXPECT_EQ(cmds[1].v[2], 128);
    EXPECT_EQ(cmds[1].v[3], 69);
    EXPECT_EQ(cmds[2].kind, rt::GraphicsCommand::Kind::EndFill);
  }
}

}  // namespace
