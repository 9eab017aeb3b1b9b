#pragma once
// Every sound of the game: effects by their library names, and the music as eight
// endless loops that all run from start-up, silent, and are cross-faded by volume.
// Holds the mute state and mirrors the menu library's mute buttons.
#include <memory>
#include <string>

#include "rt/events/Event.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/TimerEvent.hpp"
#include "rt/media/Sound.hpp"
#include "rt/utils/Timer.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::managers {

class SoundManager : public rt::EventDispatcher {
 public:
  using Channel = std::shared_ptr<rt::SoundChannel>;

  // Largest loop count the runtime takes: "for ever" for music and looping effects.
  static constexpr int LOOP_FOREVER = 2147483647;

  explicit SoundManager(core::GameModule* gameObj);
  ~SoundManager() override;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  core::GameModule* gameObj;
  bool isMute = false;

  Channel track_boombox;
  Channel track_jukebox;
  Channel track_phonograph;
  Channel track_order;
  Channel track_grill;
  Channel track_build;
  Channel track_title;
  Channel track_other;
  Channel track_none;

  std::string playingWhichTrack = "none";
  std::string fadingWhichTrack = "none";
  std::unique_ptr<rt::Timer> fadeTimer;
  double fadeSpeed = 100;
  double fadeAmount = 0.1;
  double maxVolume = 1.0;

  void setupEngine();
  // The channel of the playing effect, or null when the library has no such sound.
  Channel playSound(const std::string& name, bool loop = false, double volume = -1, double pan = 0,
                    double startTime = 0);
  void switchMusic(const std::string& name);
  Channel getSoundTrack(const std::string& name) const;
  void fadeMusic(rt::TimerEvent& e);
  void muteSound();
  void unmuteSound();
  void apiMutedSound(rt::Event& e);
  void apiUnmutedSound(rt::Event& e);
  void restoreSoundAfterAd();

 private:
  void startMusicLoops();
  void finishFadeNow();
  void dropFadeTimer();
  // Game-side steps, kept apart so the sound logic links without the screens.
  void listenToLibrary();
  void refreshHudMuteButton();
  void restoreStationSounds();

  rt::ListenerScope libraryListeners_;
};

}  // namespace dinerGame::managers
