// Start-up of the game object, fitting the frame to the stage, the stored stage
// quality and going to the background and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/media/Sound.hpp"
#include "rt/system/Multitouch.hpp"
#include "support/ShellGame.hpp"

using dinerGame::core::GameModule;
using testing_support::ShellGame;

namespace {

// --- fitting the frame ---

struct ResizeRow {
  // The stage size in pixels, in either orientation: the fit works from the longer and the shorter
  // side, not from width and height.
  int w, h;
  // Scale and offset place the container on the stage, while left and right are the visible edges
  // in the frame's own units. For 1136 x 640 the scale is 640 / 480 = 1.333, the frame is 853.33
  // pixels wide, and half of the remaining 282.67 rounds to an offset of 141. Divided by the scale
  // that is about 106 units, so the edges are -106 and 640 + 106 = 746.
  double scale, offset, left, right;
};

TEST(FittingTheFrame, ScaleOffsetAndVisibleEdgesFollowTheStageSides) {
  const std::vector<ResizeRow> rows = {
      {640, 480, 1, 0, 0, 640},
      {1024, 768, 1.6, 0, 0, 640},
      {1136, 640, 640.0 / 480, 141, -106, 746},
      {640, 1136, 640.0 / 480, 141, -106, 746},  // portrait: the same sides
      {2436, 1125, 2.34375, 468, -137, 777},     // wider than the world: edges held at its margin
      {768, 768, 1.6, -128, 80, 560},            // square: narrower than the frame
      {1023, 768, 1.6, 0, 0, 640},               // (1023 - 1024) / 2 = -0.5 rounds up to 0
      {1025, 768, 1.6, 1, -1, 641},              // 0.5 rounds up to 1
  };
  rt::HeadlessHost host;
  GameModule game;
  // Start-up, which would make the container, is not run here, so the test supplies the one that
  // handleResize scales and moves.
  game.resizerClip = rt::make<rt::MovieClip>();
  // One game goes through all the rows, so a fit that built on the previous scale or offset
  // instead of starting afresh would fail from the second row on.
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    host.stage().setStageSize(r.w, r.h);
    game.handleResize();
    // The scale can be a fraction such as 640 / 480, so it is compared with a tolerance; the
    // offset and edges are rounded to whole numbers and compared exactly.
    EXPECT_DOUBLE_EQ(game.upscaleAmount, r.scale);
    EXPECT_EQ(game.appLeftOffset, r.offset);
    EXPECT_EQ(game.OFFSCREEN_LEFT, r.left);
    EXPECT_EQ(game.OFFSCREEN_RIGHT, r.right);
    EXPECT_DOUBLE_EQ(game.resizerClip->scaleX(), r.scale);
    EXPECT_DOUBLE_EQ(game.resizerClip->scaleY(), r.scale);
    EXPECT_EQ(game.resizerClip->x(), r.offset);
    EXPECT_EQ(game.resizerClip->y(), 0);
  }
}

TEST(FittingTheFrame, AStageWithoutAreaKeepsTheLastFit) {
  rt::HeadlessHost host;
  GameModule game;
  game.resizerClip = rt::make<rt::MovieClip>();
  host.stage().setStageSize(1136, 640);
  game.handleResize();
  // A shorter side of 0 would give a scale of 0, and edges found by dividing by it would be
  // meaningless, so the values of the 1136 x 640 fit must survive.
  host.stage().setStageSize(0, 0);
  game.handleResize();
  EXPECT_DOUBLE_EQ(game.upscaleAmount, 640.0 / 480);
  EXPECT_EQ(game.OFFSCREEN_LEFT, -106);
  EXPECT_EQ(game.OFFSCREEN_RIGHT, 746);
}

TEST(FittingTheFrame, WithoutUpscalingTheContainerStaysAsItIs) {
  rt::HeadlessHost host;
  GameModule game;
  game.resizerClip = rt::make<rt::MovieClip>();
  game.shouldUpscale = false;
  host.stage().setStageSize(1136, 640);
  game.handleResize();
  // The visible edges are still worked out for the wide stage; only the container is left at scale
  // 1 and x 0 instead of moving to 141.
  EXPECT_EQ(game.OFFSCREEN_RIGHT, 746);
  EXPECT_EQ(game.resizerClip->scaleX(), 1);
  EXPECT_EQ(game.resizerClip->x(), 0);
}

// --- start-up ---

TEST(StartUp, MakesTheLongLivedObjectsInOrderAndOpensTheTitleWithoutIris) {
  ShellGame s;
  // WorkerData is listed twice because the workers and the waiters each get an object of their
  // own. The title comes last, when the data, the API helper and the sound manager exist.
  EXPECT_EQ(s.log.calls, (std::vector<std::string>{"CustomerData", "GameData", "UserData", "ClothingData", "WorkerData",
                                                   "WorkerData", "ToppingData", "ChallengeManager", "APIHelper",
                                                   "SoundManager", "title"}));
  GameModule& g = s.game;
  EXPECT_TRUE(g.workerData && g.waiterData && g.toppingData && g.soundManager);
  EXPECT_NE(g.workerData.get(), g.waiterData.get());
  // The library was made on the overlay layer, the customer check ran, the prizes left the shop.
  EXPECT_EQ(g.apiHelper->api->container.get(), g.gameOverlay.get());
  EXPECT_TRUE(s.trace.has("VERIFY ORDERS"));
}

TEST(StartUp, LayersAndBorderLieInTheScaledContainerBottomToTop) {
  ShellGame s;
  GameModule& g = s.game;
  ASSERT_TRUE(g.resizerClip);
  EXPECT_EQ(g.resizerClip->parent(), g.clip.get());
  ASSERT_EQ(g.resizerClip->numChildren(), 4);
  // Index 0 is drawn first and so lies at the bottom; the border has the highest index and covers
  // the edges of the three layers.
  EXPECT_EQ(g.resizerClip->getChildAt(0).get(), g.gameStage.get());
  EXPECT_EQ(g.resizerClip->getChildAt(1).get(), g.gameOverlay.get());
  EXPECT_EQ(g.resizerClip->getChildAt(2).get(), g.badgeOverlay.get());
  EXPECT_EQ(g.resizerClip->getChildAt(3)->symbolName(), "border_overlay");
  for (auto* layer : {g.gameStage.get(), g.gameOverlay.get(), g.badgeOverlay.get(), g.resizerClip.get()})
    EXPECT_FALSE(layer->mouseEnabled());
  // The default window: scale 1.6, edges 0 and 640.
  EXPECT_DOUBLE_EQ(g.resizerClip->scaleX(), 1.6);
  EXPECT_EQ(g.OFFSCREEN_LEFT, 0);
  EXPECT_EQ(g.OFFSCREEN_RIGHT, 640);
}

TEST(StartUp, DeviceSettingsOnADesktopWithoutTouch) {
  ShellGame s;
  // This flag is set even on a desktop without touch, so it cannot be used to tell which device
  // the game runs on.
  EXPECT_TRUE(s.game.isIOS);
  EXPECT_FALSE(s.game.isFirstiPad);
  EXPECT_EQ(s.game.defaultQuality, "medium");
  EXPECT_EQ(s.host.stage().quality(), "medium");
  EXPECT_FALSE(s.host.stage().stageFocusRect);
  EXPECT_EQ(s.host.stage().scaleMode, rt::StageScaleMode::NO_SCALE);
  EXPECT_EQ(s.host.stage().align, rt::StageAlign::TOP_LEFT);
}

TEST(StartUp, AStageResizeRefitsTheFrame) {
  ShellGame s;
  // The new size reaches the game only when the input is delivered; the test never calls
  // handleResize itself, so the refit proves that start-up listens for the resize.
  s.host.runtime().resize(1136, 640);
  s.host.runtime().deliverInput();
  EXPECT_EQ(s.game.OFFSCREEN_LEFT, -106);
  EXPECT_EQ(s.game.resizerClip->x(), 141);
}

TEST(StartUp, MainSetsTouchInputAndHoldsTheGameClip) {
  rt::HeadlessHost host;
  // Without ShellGame the test installs the art, the sounds and an in-memory save store itself,
  // and does so before Main is made, so that start-up finds them.
  assets::LibraryScope installed{testing_support::gameArt().library, testing_support::gameArt().sounds};
  rt::SharedObjectRegistry saves(std::make_shared<rt::MemoryStore>());
  rt::SharedObjectScope savesScope(saves);
  // Set to another mode first, so that the check below shows that making Main changed it.
  rt::Multitouch::inputMode = rt::MultitouchInputMode::NONE;
  auto main = rt::make<Main>();
  EXPECT_EQ(rt::Multitouch::inputMode, rt::MultitouchInputMode::TOUCH_POINT);
  host.stage().addChild(main);
  main->startup();
  ASSERT_EQ(main->numChildren(), 1);
  EXPECT_EQ(main->getChildAt(0).get(), main->gameModule->clip.get());
  EXPECT_TRUE(main->gameModule->splashScreen);
  // The stage holds a reference to main and, being declared first, the host is destroyed last.
  // Detaching here lets main go while the saves and the library are still installed.
  rt::detach(main);
}

TEST(StartUp, LogLinesCarryTheDayClockOnlyDuringADay) {
  ShellGame s;
  // The clock belongs to the day's controls, so until those exist the prefix is a placeholder
  // followed by three spaces.
  EXPECT_EQ(s.game.getLoggingPrefix(), "???   ");
  s.game.controls = rt::makeOwned<dinerGame::events::GameControls>(&s.game);
  s.game.controls->gameplayTimer = 12;
  EXPECT_EQ(s.game.getLoggingPrefix(), "12   ");
  // Start-up has already logged lines; clearing them leaves exactly the one line under test.
  s.trace.lines.clear();
  marrowby::api::utils::Tracer::info("hello");
  ASSERT_EQ(s.trace.lines.size(), 1u);
  EXPECT_NE(s.trace.lines[0].find("]   12   hello"), std::string::npos) << s.trace.lines[0];
}

// --- the stored quality ---

TEST(StageQuality, IsAppliedAndStoredAtOnce) {
  ShellGame s;
  s.game.setDefaultStageQuality("low");
  EXPECT_EQ(s.game.defaultQuality, "low");
  EXPECT_EQ(s.host.stage().quality(), "low");
  EXPECT_TRUE(s.trace.has("Set Default Stage Quality: low"));
  // A second registry shares only the store with the first, so a quality that was set but never
  // flushed would be missing here.
  rt::SharedObjectRegistry again(s.store);  // read back from the store, as the next run would
  EXPECT_EQ(again.getLocal("QualitySetting", "/")->data()["quality"].toText(), "low");
}

TEST(StageQuality, AFailedWriteIsLoggedAndTheQualityStays) {
  rt::HeadlessHost host;
  rt::SharedObjectRegistry failing(std::make_shared<rt::FailingStore>());
  rt::SharedObjectScope scope(failing);
  testing_support::TraceCapture trace;
  // No start-up is needed: setting the quality uses only the stage and the installed saves, which
  // here refuse each write.
  GameModule game;
  game.setDefaultStageQuality("low");
  EXPECT_EQ(game.defaultQuality, "low");
  EXPECT_EQ(host.stage().quality(), "low");
  bool logged = false;
  // Searching backwards from position 0 can match only at the very start, so the line must begin
  // with "3:" as well as contain the message.
  for (const auto& line : trace.lines)
    if (line.rfind("3:", 0) == 0 &&
        line.find("Error saving quality: Unable to flush SharedObject") != std::string::npos)
      logged = true;
  EXPECT_TRUE(logged);
}

// --- background and foreground ---

TEST(Background, StopsFramesAndSilencesUntilTheGameComesBack) {
  ShellGame s;
  // The change of state is only noted here; the game reacts when the input is delivered, so each
  // switch needs both calls.
  s.host.runtime().setActive(false);
  s.host.runtime().deliverInput();
  EXPECT_TRUE(s.game.isDeactivated);
  EXPECT_TRUE(s.game.isGamePaused());
  // A frame rate of 0 stops the frames, and the return must put back 30, or the game would stay
  // frozen.
  EXPECT_EQ(s.host.stage().frameRate(), 0);
  EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 0);
  s.host.runtime().setActive(true);
  s.host.runtime().deliverInput();
  EXPECT_FALSE(s.game.isDeactivated);
  EXPECT_FALSE(s.game.isGamePaused());
  EXPECT_EQ(s.host.stage().frameRate(), 30);
  EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 1);
}

TEST(Background, WhileMutedTheMuteStateAndVolumeAreLeftAlone) {
  ShellGame s;
  s.game.soundManager->muteSound();
  // Going away and coming back are both checked: a return that simply set the volume to 1 would
  // undo the player's mute.
  for (bool active : {false, true}) {
    s.host.runtime().setActive(active);
    s.host.runtime().deliverInput();
    EXPECT_TRUE(s.game.soundManager->isMute);
    EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 0);
  }
  EXPECT_EQ(s.host.stage().frameRate(), 30);
  // The mixer is reached through static calls rather than through this game, so the sound is
  // switched back on before the test ends.
  s.game.soundManager->unmuteSound();
}

TEST(Background, BeforeTheSoundManagerExistsOnlyTheFrameRateChanges) {
  rt::HeadlessHost host;
  GameModule game;
  host.stage().addChild(game.clip);
  // Only this part of start-up runs, which is enough to react to background and foreground while
  // soundManager is still empty.
  game.initMobileSettings();
  // A known full volume, so that the check below shows it was left alone and not merely restored.
  rt::SoundMixer::setSoundTransform({1, 0});
  host.runtime().setActive(false);
  host.runtime().deliverInput();
  EXPECT_EQ(host.stage().frameRate(), 0);
  EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 1);
  host.runtime().setActive(true);
  host.runtime().deliverInput();
  EXPECT_EQ(host.stage().frameRate(), 30);
  rt::detach(game.clip);
}

}  // namespace
