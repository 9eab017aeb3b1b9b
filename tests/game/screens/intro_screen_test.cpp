/*
 * Checks the intro that leads into the first day: its title, the chef's outfit in it, and the run
 * of its scenes. The fixture shows the screen on a recording game, which counts day setups and
 * lets a test hook into them. The longest test steps one frame at a time and compares each
 * figure's pose with the scene table. Played out or skipped, the intro must set up the day exactly
 * once, and the saved chef must read the same afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "rt/text/TextField.hpp"
#include "ScreenFixture.hpp"

namespace {

using dinerGame::data::WorkerData;
using dinerGame::models::Worker;
using dinerGame::screens::IntroScreen;

// Empty text, one or two spaces and three spellings of "you" count as no name. The match is exact:
// "yOu" and three spaces are treated as names and get 's.
TEST(IntroScreen, TitleTable) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"", "Your"},     {" ", "Your"},       {"  ", "Your"},     {"You", "Your"}, {"you", "Your"},
      {"YOU", "Your"},  {"Sam", "Sam's"},    {"   ", "   's"},   {"yOu", "yOu's"}, {"Youth", "Youth's"},
  };
  for (const auto& [name, title] : rows) EXPECT_EQ(IntroScreen::getTitleText(name), title) << '"' << name << '"';
}

TEST(IntroScreen, IntroOutfitByCharacter) {
  struct Row {
    std::string character, shirt, pants, shoes, hat;
  };
  const std::vector<Row> rows = {
      {"zovid", "shirt_01", "pants_05", "shoes9", "hat_own"},
      {"davo", "shirt_15", "pants_03", "shoes5", "hat_own"},
      {"custom", "shirt_02", "pants_01", "shoes9", ""},
      {"", "shirt_02", "pants_01", "shoes9", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.character);
    // The "_own" values mark what the outfit leaves alone: the hat survives for zovid and davo but
    // is emptied for custom, and the jacket is kept for all. An empty character is dressed like
    // custom.
    WorkerData look;
    look.shirt = "shirt_own";
    look.pants = "pants_own";
    look.shoes = "shoes9";
    look.hat = "hat_own";
    look.jacket = "jacket_own";
    IntroScreen::dressForIntro(look, row.character);
    EXPECT_EQ(std::tie(look.shirt, look.pants, look.shoes, look.hat),
              std::tie(row.shirt, row.pants, row.shoes, row.hat));
    EXPECT_EQ(look.jacket, "jacket_own");
  }
}

struct Intro : screens_test::ScreenFixture<screens_test::RecordingGame> {
  // The reference is good only until the game removes the screen, which running frames can do.
  IntroScreen& show() {
    game.showIntroScreen();
    return *game.introScreen;
  }
};

// How each figure stands: shown or not, its size and place, and the rig frame it
// is stopped on (-1 while it plays). A holder may go with its scene while the
// figure stays in it, so the holder itself is no part of the pose.
using Pose = std::tuple<bool, double, double, double, double, int>;
// Poses are compared exactly, so the smallest change in scale or position counts as a move.
Pose poseOf(const Worker& w) {
  const auto& c = *w.clip;
  return {c.visible(), c.scaleX(), c.scaleY(), c.x(), c.y(), c.isPlaying() ? -1 : c.currentFrame()};
}

TEST(IntroScreen, PlaysTheScenesThenStartsTheFirstDayOnce) {
  Intro t;
  t.game.userData->myName = "Sam";
  t.game.userData->whichCharacter = "davo";
  t.game.workerData->setupPremadeFemale();
  // Taken before the screen opens, as the figures then wear the intro outfit and this look must
  // come through unchanged.
  const std::string savedLook = t.game.workerData->getDataToSave().toText();
  const std::string savedShirt = t.game.workerData->shirt;

  IntroScreen& intro = t.show();
  // A separate hold on the clip, since its frame count and parent are still read after the screen
  // is gone.
  auto clip = intro.clip;
  EXPECT_EQ(clip->parent(), t.game.gameStage.get());
  EXPECT_EQ(clip->path<rt::TextField>("frame0.name_txt")->text(), "Sam's");
  EXPECT_EQ(t.music(), "build");
  const std::vector<Worker*> figures = {intro.worker.get(), intro.workerFlipped.get(), intro.workerTurned.get()};
  for (auto* w : figures) {
    EXPECT_FALSE(w->clip->visible());
    // This is davo's shirt from the outfit table, so the figures are already dressed while hidden.
    EXPECT_EQ(w->workerData->shirt, "shirt_15");
  }

  int setupFrame = 0;
  t.game.onSetupGame = [&] { setupFrame = clip->currentFrame(); };
  std::vector<int> placed;
  std::map<int, std::string> musicChanges;
  std::vector<Pose> last;
  for (auto* w : figures) last.push_back(poseOf(*w));
  std::string lastMusic = t.music();
  // The frame limit ends the loop if the intro never finishes; the checks after it then fail
  // instead of the test hanging.
  while (t.game.introScreen && clip->currentFrame() < 2100) {
    t.host.runFrames(1);
    // The figures are raw pointers taken from the screen, so they must not be read once a step has
    // removed it.
    if (!t.game.introScreen) break;
    const int f = clip->currentFrame();
    for (std::size_t i = 0; i < figures.size(); ++i) {
      const Pose p = poseOf(*figures[i]);
      if (p == last[i]) continue;
      last[i] = p;
      placed.push_back(f);
      const auto* scene = [&]() -> const IntroScreen::Scene* {
        for (const auto& s : IntroScreen::SCENES)
          if (s.frame == f) return &s;
        return nullptr;
      }();
      // A pose may change only on a frame listed in the scene table. This has to stop the test,
      // because scene is dereferenced below.
      ASSERT_NE(scene, nullptr) << "a figure moved on frame " << f;
      auto& rig = *figures[i]->clip;
      EXPECT_EQ(rig.parent(), clip->path(std::string(scene->child) + ".holder").get()) << f;
      EXPECT_EQ(i, static_cast<std::size_t>(scene->figure)) << f;  // figures listed as Normal, Flipped, Turned
      EXPECT_TRUE(std::get<0>(p)) << f;
      EXPECT_EQ(std::tie(std::get<1>(p), std::get<2>(p), std::get<3>(p), std::get<4>(p)),
                std::tie(scene->scaleX, scene->scaleY, scene->x, scene->y))
          << f;
      EXPECT_EQ(rig.currentFrameLabel(), scene->label) << f;
      EXPECT_FALSE(rig.isPlaying()) << f;
    }
    // The inner assignment runs first, so the new track becomes the baseline and is also stored
    // under the current frame.
    if (t.music() != lastMusic) musicChanges[f] = lastMusic = t.music();
  }

  std::vector<int> sceneFrames;
  for (const auto& s : IntroScreen::SCENES) sceneFrames.push_back(s.frame);
  // Equal lists mean each scene moved one figure, in table order. A scene without effect would
  // leave a gap, and two figures moving on one frame would list that frame twice.
  EXPECT_EQ(placed, sceneFrames);
  EXPECT_EQ(musicChanges, (std::map<int, std::string>{{700, "order"}, {1301, "grill"}, {1801, "title"}}));
  EXPECT_EQ(t.game.setupGames, 1);
  // The hook noted the frame at the moment of setup, so this proves the day starts on the last
  // frame and not before.
  EXPECT_EQ(setupFrame, clip->totalFrames());
  EXPECT_FALSE(t.game.introScreen);
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_EQ(t.game.workerData->getDataToSave().toText(), savedLook);
  EXPECT_EQ(t.game.workerData->shirt, savedShirt);
}

TEST(IntroScreen, SkipOnTheFirstFrameStartsTheDayOnceOnTheNextFrame) {
  Intro t;
  IntroScreen& intro = t.show();
  std::vector<bool> shownAtSetup;
  // The hook reads the figures through the screen, so it relies on setup running before the screen
  // is removed.
  t.game.onSetupGame = [&] {
    for (auto* w : {intro.worker.get(), intro.workerFlipped.get(), intro.workerTurned.get()})
      shownAtSetup.push_back(w->clip->visible());
  };
  t.sounds.clear();
  t.host.click("skip_btn");
  EXPECT_EQ(t.sounds.names(), std::vector<std::string>{"buttonclick.wav"});
  // The click only plays its sound; setup waits for the next frame.
  EXPECT_EQ(t.game.setupGames, 0);

  t.host.runFrames(1);
  EXPECT_EQ(t.game.setupGames, 1);
  EXPECT_EQ(shownAtSetup, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(t.game.introScreen);
  // Further frames would reveal a second setup, from the skip or from an intro still playing.
  t.host.runFrames(3);
  EXPECT_EQ(t.game.setupGames, 1);
  EXPECT_EQ(t.music(), "build");
  EXPECT_EQ(t.game.gameStage->numChildren(), 0);
}

TEST(IntroScreen, ReleasingLeavesTheSavedChefAndTheStageAsTheyWere) {
  Intro t;
  t.game.userData->whichCharacter = "custom";
  // The intro outfit for custom empties the hat, so a saved hat would show if the outfit leaked
  // into the saved chef.
  t.game.workerData->hat = "hat_01";
  const std::string savedLook = t.game.workerData->getDataToSave().toText();
  t.show();
  t.host.runFrames(320);
  // Removed midway by the game itself, the intro must clean up without starting the day.
  t.game.removeIntroScreen();
  EXPECT_EQ(t.game.workerData->getDataToSave().toText(), savedLook);
  EXPECT_EQ(t.game.gameStage->numChildren(), 0);
  EXPECT_EQ(t.game.setupGames, 0);
}

}  // namespace
