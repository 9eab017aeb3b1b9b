/*
 * Checks the drawn figure of a worker by building one from a Scene, changing the record or the
 * rig's properties, stepping it and reading its clips back. Two inputs meet in the figure. The rig
 * supplies frame numbers through clip properties that animateModel applies, and the record
 * supplies the look and the defaults for eyes and mouth when the rig's number is 0. A changed
 * record is taken up through an update call or a WORKER_CHANGE event. Other tests cover who still
 * hears that event and what destroy releases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorkerFixture.hpp"
#include "dinerGame/models/Worker.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/events/Event.hpp"

namespace {

using dinerGame::data::WorkerData;
using dinerGame::models::Worker;
using rt::MovieClip;
using namespace worker_test;

void broadcast(rt::EventDispatcher& changes) {
  rt::Event e(Worker::WORKER_CHANGE);
  changes.dispatchEvent(e);
}

TEST(WorkerFigure, BuiltFacingFrontInItsHolder) {
  Scene s;
  auto w = s.figure();
  EXPECT_EQ(w->clip->parent(), s.holder.get());
  EXPECT_EQ(w->clip->symbolName(), "workerModel");
  EXPECT_EQ(w->clip->currentLabel(), "stand");
  EXPECT_TRUE(w->clip->isPlaying());
  EXPECT_EQ(w->clip->x(), 100);
  EXPECT_EQ(w->clip->y(), 200);
  EXPECT_EQ(w->clip->scaleX(), 0.5);
  EXPECT_EQ(w->clip->scaleY(), 0.5);
  for (const char* var : workerModel::kVarNames) EXPECT_TRUE(w->clip->hasProp(var)) << var;
  // Eye frame 0 means no expression from the rig, which leaves the eyes to the record's default
  // and the blink.
  EXPECT_EQ(w->clip->prop("eyeFrame").toNumber(), 0);
  EXPECT_EQ(w->clip->prop("frontHandFrame").toNumber(), 1);
  EXPECT_TRUE(at(*w, "body.male_skin")->visible());
  EXPECT_FALSE(at(*w, "body.female_skin")->visible());
  EXPECT_EQ(at(*w, "body.male_skin")->currentFrame(), 1);
  EXPECT_EQ(at(*w, "head.inside.skin")->colorTransform(), Worker::createColorTransform(s.chef().skinTone));
  EXPECT_EQ(at(*w, "back_hand.skin")->colorTransform(), Worker::createColorTransform(s.chef().skinTone));
  EXPECT_TRUE(w->eyeLeftClip->visible());

  auto mirrored = s.figure(false, 0.5, true);
  EXPECT_EQ(mirrored->clip->scaleX(), -0.5);
  EXPECT_EQ(mirrored->clip->scaleY(), 0.5);
}

// From behind the hair covers the back of the head, so that a figure seen from behind (the
// mirror's image, the chef at the counter) reads as a back and not as a face without eyes;
// from the front it leaves the eyes free.
TEST(WorkerFigure, FromBehindTheHairCoversTheBackOfTheHead) {
  Scene s;
  for (const char* style : {"hair_short01", "hair_quarn", "hair_dreadlocks"}) {
    s.chef().hair = style;
    for (bool backwards : {false, true}) {
      auto w = s.figure(backwards);
      ASSERT_TRUE(w->hairClip) << style;
      // Both bounds are taken in the rig's own coordinates, since boxes measured in different
      // parents could not be compared.
      const auto head = at(*w, "head.inside.skin")->getBounds(w->clip.get());
      const auto hair = w->hairClip->getChildByName("hair")->getBounds(w->clip.get());
      if (backwards) {
        EXPECT_LE(hair.y, head.y) << style;
        // y grows downwards, so a head from y -50 with a height of 100 asks for hair down to -50 +
        // 60 = 10 or lower.
        EXPECT_GE(hair.bottom(), head.y + 0.6 * head.height) << style;
        EXPECT_GE(hair.width, 0.9 * head.width) << style;
      } else {
        const auto eye = w->eyeLeftClip->getBounds(w->clip.get());
        EXPECT_LT(hair.bottom(), eye.y + eye.height / 2) << style;
      }
    }
  }
}

TEST(WorkerFigure, SeenFromBehind) {
  Scene s;
  s.chef().facialhair = "goatee2";
  s.chef().headForward = 6;
  auto w = s.figure(true);
  EXPECT_EQ(w->clip->currentLabel(), "turnaround");
  for (const char* skin : {"body.male_skin", "body.female_skin", "neck.skin"}) EXPECT_EQ(at(*w, skin)->currentFrame(), 2);
  EXPECT_EQ(at(*w, "front_hand.skin")->currentFrame(), 3);
  EXPECT_EQ(at(*w, "back_hand.skin")->currentFrame(), 4);
  for (const auto& c : {w->eyeLeftClip, w->eyeRightClip, w->eyeBaseLeftClip, w->eyeBaseRightClip, w->mouthClip})
    EXPECT_FALSE(c->visible());
  // A headForward of 6 comes out as -6 from behind, and the four layers move together so that
  // hair, beard and hat stay on the head.
  for (const char* layer : {"head.inside", "back_hair.inside", "back_beard.inside", "back_hat.inside"})
    EXPECT_EQ(at(*w, layer)->x(), -6) << layer;
  ASSERT_TRUE(w->facialHairMouthClip);
  EXPECT_EQ(w->facialHairMouthClip->parent(), at(*w, "back_beard.inside").get());
  EXPECT_EQ(w->facialHairMouthClip->currentFrame(), 23);
  auto shoe = at(*w, "front_foot")->getChildAt(1).as<MovieClip>();
  EXPECT_EQ(shoe->symbolName(), "worker_shoes1");
  EXPECT_EQ(shoe->currentFrame(), 4);

  // From behind the shoes never follow the rig, nor does the beard follow the mouth.
  w->clip->prop("frontShoeFrame") = 2.0;
  w->clip->prop("mouthFrame") = 5.0;
  w->animateModel();
  EXPECT_EQ(shoe->currentFrame(), 4);
  EXPECT_EQ(w->facialHairMouthClip->currentFrame(), 23);
  // The hidden mouth did take the 5, which proves the step ran and that the beard kept its 23
  // regardless.
  EXPECT_EQ(w->mouthClip->currentFrame(), 5);
}

// A blink is the four steps 2, 3, 3, 2 on calls 100 to 103. The count then starts over, so the
// next one comes 104 calls later, at 204, and call 208 is back on the default 11.
TEST(WorkerFigure, BlinkSchedule) {
  Scene s;
  s.chef().eyeDefaultExpression = 11;
  auto w = s.figure();
  std::vector<int> shown;
  for (int call = 1; call <= 210; ++call) {
    w->animateModel();
    shown.push_back(w->eyeLeftClip->currentFrame());
    EXPECT_EQ(w->eyeBaseRightClip->currentFrame(), shown.back()) << call;
  }
  struct Case {
    int call, frame;
  } cases[] = {{1, 11},   {99, 11},  {100, 2}, {101, 3}, {102, 3}, {103, 2},
               {104, 11}, {203, 11}, {204, 2}, {205, 3}, {207, 2}, {208, 11}};
  for (const auto& c : cases) EXPECT_EQ(shown[static_cast<std::size_t>(c.call - 1)], c.frame) << c.call;
}

TEST(WorkerFigure, AnExpressionPausesTheBlinkWithoutResettingIt) {
  Scene s;
  auto w = s.figure();
  for (int i = 0; i < 60; ++i) w->animateModel();
  w->clip->prop("eyeFrame") = 7.0;
  // 500 calls would hold several blinks if the timer ran on; with an expression set it stays at
  // 60.
  for (int i = 0; i < 500; ++i) w->animateModel();
  EXPECT_EQ(w->eyeLeftClip->currentFrame(), 7);
  EXPECT_EQ(w->blinkTimer, 60);
  w->clip->prop("eyeFrame") = 0.0;
  w->animateModel();
  EXPECT_EQ(w->eyeLeftClip->currentFrame(), s.chef().eyeDefaultExpression);
  EXPECT_EQ(w->blinkTimer, 61);
  // 61 + 39 = 100, so the blink comes after as many counted calls as without the pause.
  for (int i = 0; i < 39; ++i) w->animateModel();
  EXPECT_EQ(w->eyeLeftClip->currentFrame(), 2);  // the 100th counted frame
}

TEST(WorkerFigure, MouthHandsAndShoesFollowTheRig) {
  Scene s;
  s.chef().facialhair = "goatee2";
  s.chef().mouthDefaultExpression = 4;
  auto w = s.figure();
  ASSERT_TRUE(w->facialHairMouthClip);
  EXPECT_EQ(w->facialHairMouthClip->parent(), at(*w, "head.inside").get());
  w->clip->prop("mouthFrame") = 13.0;
  w->clip->prop("frontHandFrame") = 12.0;
  w->clip->prop("backHandFrame") = 5.0;
  w->clip->prop("frontShoeFrame") = 3.0;
  w->animateModel();
  EXPECT_EQ(w->mouthClip->currentFrame(), 13);
  EXPECT_EQ(w->facialHairMouthClip->currentFrame(), 13);
  EXPECT_EQ(at(*w, "front_hand")->currentFrame(), 12);
  EXPECT_EQ(at(*w, "front_hand.skin")->currentFrame(), 12);
  EXPECT_EQ(at(*w, "back_hand.skin")->currentFrame(), 5);
  for (const auto& c : at(*w, "front_foot")->children()) EXPECT_EQ(c.as<MovieClip>()->currentFrame(), 3);
  EXPECT_EQ(at(*w, "back_foot")->getChildAt(1).as<MovieClip>()->currentFrame(), 1);
  // A mouthFrame of 0 hands the mouth back to mouthDefaultExpression, and the beard on it has to
  // follow or it would keep the shape of 13.
  w->clip->prop("mouthFrame") = 0.0;
  w->animateModel();
  EXPECT_EQ(w->mouthClip->currentFrame(), 4);
  EXPECT_EQ(w->facialHairMouthClip->currentFrame(), 4);
}

TEST(WorkerFigure, FaceSymbolsAndTints) {
  Scene s;
  // Style 23 picks eye drawing 3, as (23 - 1) % 10 + 1 = 3, while the eye colour goes to the base
  // clip as a tint.
  s.chef().eyeStyle = 23;
  s.chef().skinTone = 0x926041;
  s.chef().hairColor = 0x123456;
  auto w = s.figure();
  EXPECT_EQ(w->eyeLeftClip->symbolName(), "worker_eyes_dark_L_3");
  EXPECT_EQ(w->eyeRightClip->symbolName(), "worker_eyes_dark_R_3");
  EXPECT_EQ(w->mouthClip->symbolName(), "worker_mouth_dark_1");
  EXPECT_EQ(w->eyeBaseLeftClip->colorTransform(), Worker::createColorTransform(0x96862F));
  EXPECT_EQ(w->eyeLeftClip->path("hair.inside")->colorTransform(), Worker::createColorTransform(0x123456));
  EXPECT_EQ(w->hairClip->child("hair")->colorTransform(), Worker::createColorTransform(0x123456));
  const auto orange = Worker::createColorTransform(0xFF8000);
  // Each channel is its byte over 255: FF gives 1, 80 gives 128 / 255 and 00 gives 0.
  EXPECT_EQ(orange, rt::ColorTransform(1, 128 / 255.0, 0, 1));

  // The layout from the face numbers.
  s.chef().eyeSpacing = 2;
  s.chef().eyeHeight = -3;
  s.chef().mouthHeight = 1;
  s.chef().headHeight = 5;
  s.chef().headScale = 1.1;
  w->updateFacialLayout();
  EXPECT_EQ(w->eyeLeftClip->x(), -20);
  EXPECT_EQ(w->eyeBaseRightClip->x(), -16);
  EXPECT_EQ(w->eyeRightClip->y(), -26);
  EXPECT_EQ(w->mouthClip->y(), -8);
  EXPECT_EQ(at(*w, "back_hat.inside")->y(), 5);
  EXPECT_EQ(at(*w, "head.inside")->scaleX(), 1.1);
}

TEST(WorkerFigure, WeightScalesBodyAndPlacesTheNeckBase) {
  Scene s;
  auto w = s.figure();
  // The base's x follows the weight in a straight line and ignores neckScale: 1.125 lies halfway
  // between 0.9 and 1.35, and -0.7 halfway between 0.7 and -2.1.
  struct Case {
    double weight, neck, baseX;
  } cases[] = {{1.35, 1, -2.1}, {0.9, 1, 0.7}, {1.35, 1.5, -2.1}, {0.9, 0.5, 0.7}, {1.125, 1, -0.7}};
  for (const auto& c : cases) {
    s.chef().weightScale = c.weight;
    s.chef().neckScale = c.neck;
    w->updateWeight();
    auto neck = at(*w, "neck");
    EXPECT_NEAR(neck->getChildAt(0)->x(), c.baseX, 1e-12) << c.weight << " " << c.neck;
    // The first child of the neck takes both scales, 1.35 * 1.5 = 2.025, while the last one takes
    // the weight alone and stays at 1.35 in line with the body.
    EXPECT_DOUBLE_EQ(neck->getChildAt(0)->scaleX(), c.weight * c.neck);
    EXPECT_DOUBLE_EQ(neck->getChildAt(neck->numChildren() - 1)->scaleX(), c.weight);
    for (const auto& child : at(*w, "body")->children()) EXPECT_DOUBLE_EQ(child->scaleX(), c.weight);
  }
}

TEST(WorkerFigure, AttachDetachAndOwnAnimations) {
  Scene s;
  auto w = s.figure();
  w->detachClip();
  EXPECT_FALSE(w->clip->parent());
  w->detachClip();
  auto other = rt::make<rt::Sprite>();
  w->attachClip(other);
  EXPECT_EQ(w->clip->parent(), other.get());
  w->attachClip(other);
  EXPECT_EQ(other->numChildren(), 1);

  w->runOwnAnimations();
  // A second call must not add a second step per frame: 100 frames would then count 200, short of
  // the blink at 204, and the eyes would not be on 2.
  w->runOwnAnimations();
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(w->eyeLeftClip->currentFrame(), 2);  // the 100th frame blinks, counted once a frame
}

TEST(WorkerFigure, WorkerChangeRedressesEveryLiveFigureButNoDestroyedOne) {
  Scene s;
  // The waiter's record is declared before its figure and changed after it: the figure reads the
  // caller's record, so that record has to outlive it.
  WorkerData waiter;
  auto chef = s.figure();
  auto preview = s.figure(waiter, true);
  auto gone = s.figure();
  auto goneClip = gone->clip;
  gone->destroy();
  EXPECT_FALSE(gone->clip);
  EXPECT_FALSE(goneClip->parent());
  auto dropped = s.figure();
  dropped.reset();  // a figure whose screen forgot destroy

  // Captured only from here, so the two counted lines come from the broadcast and not from
  // building the figures.
  LogCapture log;
  s.chef().hair = "hair_ponytailM";
  waiter.hat = "hat01";
  broadcast(s.changes);
  EXPECT_EQ(chef->hairClip->symbolName(), "worker_hair_ponytailM_fg");
  ASSERT_TRUE(preview->hatClip);
  EXPECT_EQ(preview->hatClip->symbolName(), "worker_hat01");
  EXPECT_EQ(log.count("UPDATE MODEL LOOK"), 2u);
  EXPECT_EQ(s.holder->numChildren(), 2);
  // The destroyed figure was not dressed again: its head holds only the rig's skin.
  EXPECT_EQ(symbols(*goneClip->path<MovieClip>("head.inside")), std::vector<std::string>{"worker_head_skin"});
}

TEST(WorkerFigure, TheMenuLibrarysBroadcastReachesLiveFiguresOnly) {
  Scene s;
  marrowby::api::MarrowbyAPI api(&s.game, s.root, rt::make<rt::Sprite>(), 640, 480);
  Worker live(&s.game, api, s.holder, s.chef(), 0, 0, 1);
  auto gone = std::make_unique<Worker>(&s.game, api, s.holder, s.chef(), 0, 0, 1);
  gone->destroy();
  // The object is freed before the broadcast, so a listener left behind would be called on dead
  // memory.
  gone.reset();
  s.chef().hat = "hat01";
  api.broadcastEvent(Worker::WORKER_CHANGE);
  ASSERT_TRUE(live.hatClip);
  EXPECT_EQ(live.hatClip->symbolName(), "worker_hat01");
}

TEST(WorkerFigure, TheRigsRunsDriveTheFace) {
  Scene s;
  s.chef().eyeDefaultExpression = 13;
  auto w = s.figure();
  w->runOwnAnimations();
  w->playAnimation("score_sad");  // ends stopped with the eyes at 9
  for (int i = 0; i < 300; ++i) frame();
  EXPECT_FALSE(w->clip->isPlaying());
  EXPECT_EQ(w->clip->currentFrame(), 408);
  EXPECT_EQ(w->eyeLeftClip->currentFrame(), 9);
  EXPECT_EQ(w->mouthClip->currentFrame(), 9);
  EXPECT_EQ(at(*w, "back_hand")->currentFrame(), 2);
  // 200 frames are more than a whole blink cycle of 104, so a timer still counting could not go
  // unseen.
  const double counted = w->blinkTimer;
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(w->eyeLeftClip->currentFrame(), 9);  // no blink while the run holds an expression
  EXPECT_EQ(w->blinkTimer, counted);

  w->playAnimation("stand");  // back to the record's own eyes
  frame();
  EXPECT_EQ(w->eyeLeftClip->currentFrame(), 13);
  w->stopAnimation();
  EXPECT_FALSE(w->clip->isPlaying());
}

TEST(WorkerFigure, DestroyReleasesClothingAndFace) {
  Scene s;
  // With the small screen set before building, clothing is rasterised into bitmaps the figure
  // owns; the next check makes sure there are some to release.
  s.game.isSmallScreen = true;
  auto w = s.figure();
  ASSERT_FALSE(w->clothingBitmaps.empty());
  std::vector<std::shared_ptr<rt::BitmapData>> data;
  // The bitmap data is held by shared pointers so that disposed() can still be asked after destroy
  // has let the bitmaps go.
  for (const auto& b : w->clothingBitmaps) data.push_back(b->bitmapData());
  auto rig = w->clip;
  w->destroy();
  for (const auto& d : data) EXPECT_TRUE(d->disposed());
  EXPECT_TRUE(w->clothingBitmaps.empty());
  EXPECT_FALSE(w->eyeLeftClip);
  EXPECT_FALSE(w->mouthClip);
  EXPECT_FALSE(w->hairClip);
  EXPECT_EQ(s.holder->numChildren(), 0);
  // Only the rig's two skins are left in the body, so destroy took the clothing off the rig and
  // did not merely forget it.
  EXPECT_EQ(symbols(*rig->path<MovieClip>("body")),
            (std::vector<std::string>{"worker_body_male_skin", "worker_body_female_skin"}));
  EXPECT_FALSE(rig->isPlaying());
  w->destroy();  // twice is harmless
}

}  // namespace
