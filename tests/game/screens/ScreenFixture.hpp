#pragma once
// The shell's story screens on the headless runtime: the game's art and sounds,
// a game object with its layers, profile, chef, menu library and sound manager,
// and a log of the sounds that start. RecordingGame records the day hand-overs
// the screens make instead of building or releasing a day.
#include <functional>
#include <memory>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ArtLibrary.hpp"
#include "support/ProfileGame.hpp"
#include "support/SoundLog.hpp"

namespace screens_test {

class RecordingGame : public dinerGame::core::GameModule {
 public:
  int setupGames = 0;
  int endsOfDay = 0;
  std::function<void()> onSetupGame;
  std::function<void()> onEndOfDay;

  void setupGame() override {
    ++setupGames;
    if (onSetupGame) onSetupGame();
  }
  void startEndOfDay() override {
    ++endsOfDay;
    if (onEndOfDay) onEndOfDay();
  }
};

// `Game` is the game object's class: GameModule, or RecordingGame where the screen
// hands over to the day.
template <class Game = dinerGame::core::GameModule>
struct ScreenFixture {
  rt::HeadlessHost host;
  assets::LibraryScope scope{testing_support::gameArt().library, testing_support::gameArt().sounds};
  testing_support::SoundLog sounds;
  rt::SharedObjectRegistry registry{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope storage{registry};
  testing_support::RecordingProfileServices services;
  Game game;

  ScreenFixture() {
    testing_support::addProfileObjects(game, services);
    game.clip = rt::make<rt::MovieClip>();
    game.gameStage = rt::make<rt::MovieClip>();
    game.gameOverlay = rt::make<rt::MovieClip>();
    game.clip->addChild(game.gameStage);
    game.clip->addChild(game.gameOverlay);
    host.stage().addChild(game.clip);
    game.apiHelper = rt::makeOwned<dinerGame::utils::APIHelper>(&game);
    game.apiHelper->initAPI();
    game.soundManager = rt::makeOwned<dinerGame::managers::SoundManager>(&game);
    sounds.clear();  // the music loops, started silent
  }

  // A 16:9 window: the game's art scaled into the middle, side strips beside it.
  void wideWindow() {
    game.resizerClip = game.clip;
    host.runtime().resize(1136, 640);
    host.runFrames(1);
    game.handleResize();
  }

  // The music track playing, or the one being faded in.
  std::string music() const {
    const auto& s = *game.soundManager;
    return s.fadingWhichTrack != "none" ? s.fadingWhichTrack : s.playingWhichTrack;
  }
};

}  // namespace screens_test
