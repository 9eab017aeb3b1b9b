#pragma once
// The mini-game screen on the headless runtime, on a game object that records
// the hand-over to the next day, with a profile holding some tickets. A
// ScriptedGame stands in for a real game where only the screen is under test.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "dinerGame/data/Challenge.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "game/screens/ScreenFixture.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/PointerInput.hpp"

namespace minigames_test {

using dinerGame::screens::MiniGame;
using dinerGame::screens::MiniGameScreen;

// Reports its result `framesToFinish` frames after it starts.
class ScriptedGame : public MiniGame {
 public:
  using MiniGame::MiniGame;
  int framesToFinish = 3;
  std::optional<std::string> result;
  double amount = 0;
  bool clothing = false;
  std::string mode;
  bool throwInUpdate = false;
  int frames = 0;

  void setupScreen() override {
    clip = rt::make<rt::MovieClip>();
    container->addChild(clip);
    screen->setTitle("Scripted");
    setupPrizes(type);
    screen->updateStars();
  }
  void updateScreen() override {
    if (throwInUpdate) throw std::runtime_error("scripted failure");
    if (++frames == framesToFinish) screen->finishMiniGame(result, amount, clothing, mode);
  }
  void destroy() override { rt::detach(clip); }
};

// The screen with its games made by `make` (when set).
class TestScreen : public MiniGameScreen {
 public:
  using MiniGameScreen::MiniGameScreen;
  std::function<std::unique_ptr<MiniGame>(const std::string&)> make;
  std::unique_ptr<MiniGame> newMiniGame(const std::string& type) override {
    return make ? make(type) : MiniGameScreen::newMiniGame(type);
  }
};

struct MiniGameFixture : screens_test::ScreenFixture<screens_test::RecordingGame> {
  explicit MiniGameFixture(double tickets = 3, double day = 3) {
    auto& user = *game.userData;
    user.currentDay = day;
    user.totalTickets = tickets;
    // The next day's set-up takes the screen down, as the game object's own does.
    game.onSetupGame = [this] { game.removeMiniGameScreen(); };
  }

  TestScreen& open(const std::string& forced = "") {
    game.miniGameScreen = rt::adoptOwned<MiniGameScreen>(std::make_unique<TestScreen>(&game, forced));
    return static_cast<TestScreen&>(*game.miniGameScreen);
  }
  MiniGameScreen* screen() { return game.miniGameScreen.get(); }
  std::string label() { return screen() ? screen()->clip->currentLabel().value_or("") : "(closed)"; }

  // Runs frames until the screen stands in `wanted` (or is closed, for "(closed)").
  bool runUntil(const std::string& wanted, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (label() == wanted) return true;
      host.runFrames(1);
    }
    return label() == wanted;
  }
  // Waits for the offer and presses Play: true once the game runs.
  bool play() {
    if (!runUntil("waiting")) return false;
    press("play_btn");
    return runUntil("showgame");
  }
  void press(const std::string& button) {
    testing_support::pressAtMiddle(host, *screen()->clip->child(button));
  }
  // The stage as "minigame_<name>.png" in the folder the tests run in, to look at.
  void snapshot(const std::string& name) {
    rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480));
    rt::renderStageTo(host.stage(), picture.get());
    rt::writePngFile(picture.get(), "minigame_" + name + ".png");
  }
  // A badge counting the reports tagged `tag`.
  dinerGame::data::Challenge& addBadge(const std::string& tag) {
    dinerGame::data::Challenge badge(dinerGame::data::Challenge::TAGGED, rt::Value::newObject());
    badge.tagName = tag;
    badge.targetAmount = 100;
    game.challengeManager->badges.push_back(badge);
    return game.challengeManager->badges.back();
  }
  int count(const std::string& sound) {
    const auto names = sounds.names();
    return static_cast<int>(std::count(names.begin(), names.end(), sound));
  }
};

// One game of `type` made straight on an open screen, for the profile at position
// `index` of the rotation with `prizesWon` prizes of it; destroyed with the fixture.
template <class Game>
struct GameFixture : MiniGameFixture {
  GameFixture(int index, const std::string& type, double prizesWon) : MiniGameFixture(1, index) {
    game.userData->minigamePrizes[static_cast<std::size_t>(index)] = prizesWon;
    auto& screen = open(type);
    made = MiniGame::create<Game>(&screen, screen.clip->mc("holder"), type);
    g = static_cast<Game*>(made.get());
  }
  ~GameFixture() { made->destroy(); }
  std::unique_ptr<MiniGame> made;
  Game* g;
};

}  // namespace minigames_test
