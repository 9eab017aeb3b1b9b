#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"
#include "support/ArtLibrary.hpp"
#include "support/ProfileGame.hpp"

namespace {

using dinerGame::core::GameModule;
using dinerGame::screens::GameHUD;

// A HUD that only carries the hint clip.
class HintOnlyHud : public GameHUD {
 public:
  explicit HintOnlyHud(GameModule* game) : GameHUD(game, dinerGame::core::StandIn{}) {}
};

class Training : public ::testing::Test {
 protected:
  // Day one with the library's hint clip on step 1, on a screen with the given edges.
  void startDayOne(double left = 0, double right = 640) {
    game.OFFSCREEN_LEFT = left;
    game.OFFSCREEN_RIGHT = right;
    game.training = true;
    game.trainingStep = 1;
    game.trainingTimer = 0;
    game.hud = rt::adoptOwned<GameHUD>(std::make_unique<HintOnlyHud>(&game));
    hud().trainingClip = marrowby::api::utils::ClipUtility::getNewMovieClip("trainingMC", false, false);
    testing_support::runClipFrames(1);
  }
  GameHUD& hud() { return *game.hud; }
  rt::MovieClip& hint() { return *hud().trainingClip; }
  void goToStep(double step) {
    while (game.trainingStep < step) game.finishTrainingStep(game.trainingStep);
  }
  void animate(int frames = 1) {
    rt::Event frame(rt::Event::ENTER_FRAME);
    for (int i = 0; i < frames; ++i) game.animateTraining(frame);
  }
  rt::Ref<rt::MovieClip> dragPart(const char* name) { return hint().slot("dragger")->slot(name); }

  rt::HeadlessHost host;
  assets::LibraryScope libraryScope{testing_support::gameArt().library, testing_support::gameArt().sounds};
  testing_support::TraceCapture trace;
  GameModule game;
};

TEST_F(Training, FinishingActsOnlyAtTheNamedSteps) {
  startDayOne();
  for (double step = 1; step <= 22; ++step) {
    SCOPED_TRACE(step);
    game.training = true;
    game.trainingStep = step;
    const bool named = step == 3 || step == 21;
    EXPECT_EQ(game.isTraining(3, 21), named);
    game.finishTrainingStep(3, 21);
    EXPECT_EQ(game.trainingStep, named ? step + 1 : step);
  }
  game.training = false;
  game.trainingStep = 3;
  EXPECT_FALSE(game.isTraining(3));
  game.finishTrainingStep(3);
  EXPECT_EQ(game.trainingStep, 3);
}

// One hint frame per step; step 2's hint follows the visible left edge; after
// step 22 the clip stands on frame 23, training is off and every gate is open.
TEST_F(Training, TheScriptWalksTheHintClipAndEndsTraining) {
  startDayOne(-106, 746);
  game.trainingTimer = 40;
  game.finishTrainingStep(1);
  EXPECT_EQ(game.trainingStep, 2);
  EXPECT_EQ(hint().currentFrame(), 2);
  EXPECT_EQ(hint().x(), -106);
  EXPECT_EQ(game.trainingTimer, 0);
  game.finishTrainingStep(2, 22);
  EXPECT_EQ(hint().x(), 0);
  goToStep(22);
  EXPECT_EQ(hint().currentFrame(), 22);
  EXPECT_TRUE(game.training);
  EXPECT_FALSE(trace.has("Training Complete!"));

  game.finishTrainingStep(2, 22);
  EXPECT_FALSE(game.training);
  EXPECT_EQ(game.trainingStep, 23);
  EXPECT_EQ(hint().currentFrame(), 23);
  EXPECT_TRUE(trace.has("Training Complete!"));
  for (double step = 1; step <= 23; ++step) EXPECT_FALSE(game.isTraining(step)) << step;
  game.finishTrainingStep(23);
  EXPECT_EQ(game.trainingStep, 23);

  rt::MouseEvent tap(rt::MouseEvent::MOUSE_DOWN);
  EXPECT_TRUE(hud().canClickInTraining(tap));
  game.dayIsOver = true;
  EXPECT_FALSE(hud().canClickInTraining(tap));
  EXPECT_FALSE(trace.has("Error"));
}

// The step-3 hint's arrow is drawn 40 pixels inside the frame's right edge and
// keeps that distance from the visible right edge.
TEST_F(Training, EdgeArrowFollowsTheVisibleRightEdge) {
  for (double right : {640.0, 746.0, 777.0}) {
    SCOPED_TRACE(right);
    startDayOne(0, right);
    goToStep(3);
    auto arrow = hint().getChildByName("arrow");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->x(), right - 40);
  }
}

struct DragCase {
  const char* name;
  double left, right;
  // Props written over the art's own; nullopt keeps the art's.
  std::optional<double> startX, startY, endX, endY;
  const char* startStyle;
  const char* endStyle;
  double wantStartX, wantStartY, wantEndX, wantEndY, wantScale, wantRotation;
};

TEST_F(Training, DragDemonstrationGeometry) {
  const double artAngle = std::atan2(222.0 - 140.0, 50.0 - 677.0) * 180 / std::numbers::pi;
  const DragCase cases[] = {
      // The art's own drag: 100 pixels inside the right edge to the plate; long, so capped.
      {"art", 0, 777, {}, {}, {}, {}, nullptr, nullptr, 677, 140, 50, 222, 2, artAngle},
      {"from the left edge", -106, 746, 10, 200, 135, 200, "left", "none", -96, 200, 135, 200, 231.0 / 250, 0},
      {"length 125", 0, 640, 100, 100, 225, 100, "none", "none", 100, 100, 225, 100, 0.5, 0},
      {"length 250, straight down", 0, 640, 300, 100, 300, 350, "none", "none", 300, 100, 300, 350, 1, 90},
      {"both ends on the right", 0, 746, 100, 50, 40, 50, "right", "right", 646, 50, 706, 50, 0.24, 0},
      {"no styles at all", 0, 746, 80, 10, 80, 610, nullptr, nullptr, 80, 10, 80, 610, 2, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startDayOne(c.left, c.right);
    goToStep(20);
    auto dragger = hint().slot("dragger");
    ASSERT_TRUE(dragger);
    if (c.startX) {
      dragger->prop("startX") = *c.startX;
      dragger->prop("startY") = *c.startY;
      dragger->prop("endX") = *c.endX;
      dragger->prop("endY") = *c.endY;
      for (auto [key, style] : {std::pair{"startOffsetStyle", c.startStyle}, std::pair{"endOffsetStyle", c.endStyle}}) {
        if (style)
          dragger->prop(key) = style;
        else
          dragger->prop(key) = rt::Value();
      }
    }
    animate();
    EXPECT_DOUBLE_EQ(dragPart("mouseicon")->x(), c.wantStartX);
    EXPECT_DOUBLE_EQ(dragPart("mouseicon")->y(), c.wantStartY);
    EXPECT_DOUBLE_EQ(dragPart("pulse")->x(), c.wantStartX);
    EXPECT_DOUBLE_EQ(dragPart("pulse")->y(), c.wantStartY);
    EXPECT_DOUBLE_EQ(dragPart("arrow")->x(), c.wantEndX);
    EXPECT_DOUBLE_EQ(dragPart("arrow")->y(), c.wantEndY);
    EXPECT_NEAR(dragPart("arrow")->scaleX(), c.wantScale, 1e-12);
    EXPECT_NEAR(dragPart("arrow")->rotation(), c.wantRotation, 1e-9);
    EXPECT_EQ(game.trainingTimer, 1);
  }
}

// Press at 5, arrow from 30, glide 47 to 87 ending exactly on the end point,
// release at 97, and a new loop after 112.
TEST_F(Training, DragDemonstrationTimeline) {
  startDayOne(0, 777);
  goToStep(20);
  auto hand = dragPart("mouseicon");
  auto ring = dragPart("pulse");
  auto arrow = dragPart("arrow");
  animate(5);
  EXPECT_EQ(hand->currentFrame(), 1);
  EXPECT_FALSE(ring->isPlaying());
  animate();  // timer 5
  EXPECT_EQ(hand->currentFrame(), 2);
  EXPECT_EQ(ring->currentLabel(), "pulse");
  EXPECT_TRUE(ring->isPlaying());
  animate(24);
  EXPECT_FALSE(arrow->isPlaying());
  animate();  // timer 30
  EXPECT_EQ(arrow->currentFrame(), 2);
  EXPECT_TRUE(arrow->isPlaying());
  animate(16);
  animate();  // timer 47
  EXPECT_DOUBLE_EQ(hand->x(), 677);
  EXPECT_DOUBLE_EQ(hand->y(), 140);
  animate(19);
  animate();  // timer 67: three quarters of the way
  EXPECT_DOUBLE_EQ(hand->x(), 677 + (50 - 677) * 0.75);
  EXPECT_DOUBLE_EQ(hand->y(), 140 + (222 - 140) * 0.75);
  animate(19);
  animate();  // timer 87
  EXPECT_EQ(hand->x(), 50);
  EXPECT_EQ(hand->y(), 222);
  animate(9);
  EXPECT_EQ(hand->currentFrame(), 2);
  animate();  // timer 97
  EXPECT_EQ(hand->currentFrame(), 3);
  animate(14);
  EXPECT_EQ(game.trainingTimer, 112);
  animate();  // timer 112: the loop starts again
  EXPECT_EQ(game.trainingTimer, 1);
  animate();  // set-up again
  EXPECT_EQ(hand->currentFrame(), 1);
  EXPECT_EQ(hand->x(), 677);
  EXPECT_EQ(game.trainingTimer, 2);

  // A step change starts the next demonstration from its beginning.
  game.trainingTimer = 60;
  game.finishTrainingStep(20);
  EXPECT_EQ(game.trainingTimer, 0);
  EXPECT_FALSE(trace.has("Error"));
}

// Missing parts never hold up the script; a broken demonstration logs and does
// not count its frame.
TEST_F(Training, GuardsAroundTheHintClip) {
  startDayOne();
  hud().trainingClip = rt::make<rt::MovieClip>();
  game.finishTrainingStep(1);
  EXPECT_EQ(game.trainingStep, 2);
  animate(3);
  EXPECT_EQ(game.trainingTimer, 3);
  hud().showTrainingWarning("waitmove");
  EXPECT_FALSE(trace.has("Error"));

  auto dragger = rt::make<rt::MovieClip>();
  dragger->setName("dragger");
  hud().trainingClip->addChild(dragger);
  animate();
  EXPECT_EQ(game.trainingTimer, 3);
  EXPECT_TRUE(trace.has("Error animating training!"));

  game.hud = nullptr;
  goToStep(23);
  EXPECT_FALSE(game.training);
  animate();
  EXPECT_EQ(game.trainingTimer, 1);
}

TEST_F(Training, WarningPlaysOnTheStepThatHasOne) {
  startDayOne();
  goToStep(7);
  // Every step change hides the warning.
  auto warning = hint().slot("warningMC");
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->currentLabel(), "hidden");
  hud().showTrainingWarning("waitmove");
  EXPECT_EQ(warning->currentLabel(), "waitmove");
  EXPECT_TRUE(warning->isPlaying());
  hud().showTrainingWarning("hidden");
  EXPECT_EQ(warning->currentLabel(), "hidden");
  hud().showTrainingWarning("no such label");
  EXPECT_EQ(warning->currentLabel(), "hidden");
}

// The dip step's hint says where a cup must be set down: anywhere but on the
// lettuce in the middle of the plate it flies back to its bin. The words fit their bubble.
TEST_F(Training, TheDipStepSendsTheCupsToTheLettuce) {
  startDayOne();
  goToStep(18);
  auto words = hint().tf("hint_txt");
  ASSERT_TRUE(words);
  EXPECT_NE(words->text().find("on the lettuce"), std::string::npos) << words->text();
  EXPECT_LE(words->textHeight() + 4, words->height() + 0.5) << words->text();
}

}  // namespace
