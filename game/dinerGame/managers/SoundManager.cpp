/*
 * Keeps the music loops playing all the time and makes them heard or silent by volume alone.
 * switchMusic names the next track and starts a timer, whose ticks run fadeMusic until the new
 * track reaches maxVolume; playingWhichTrack and fadingWhichTrack carry the state between ticks,
 * with "none" for silence. Muting works on the whole mixer, while isMute also makes new effects
 * start at volume 0 and music swaps skip the fade. After an ad the loops are stopped and created
 * afresh before the stations restore their own sounds.
 */
#include "dinerGame/managers/SoundManager.hpp"

#include <exception>

#include "assets/Current.hpp"
#include "marrowby/api/utils/Tracer.hpp"

namespace dinerGame::managers {

using marrowby::api::utils::Tracer;

namespace {

// The music loops in the order they are created and started.
constexpr const char* kMusicSymbols[] = {"boombox_music",     "jukebox_music",     "phonograph_music",
                                         "orderscreen_music", "grillscreen_music", "buildscreen_music",
                                         "other_music",       "title_music"};

}  // namespace

SoundManager::SoundManager(core::GameModule* game) : gameObj(game) { setupEngine(); }

// The music loops play forever; a game that goes away (a slot reloaded in a fresh
// runtime, a test's game) stops its own, or they would hold mixer voices until none is left.
SoundManager::~SoundManager() {
  dropFadeTimer();
  for (Channel* c : {&track_boombox, &track_jukebox, &track_phonograph, &track_order, &track_grill, &track_build,
                     &track_other, &track_title})
    if (*c) (*c)->stop();
}

void SoundManager::setupEngine() {
  // Unknown names and "none" resolve to this channel, so a fade to or from silence takes the same
  // path as one between two loops.
  track_none = std::make_shared<rt::SoundChannel>();
  startMusicLoops();
  listenToLibrary();
}

// Each slot takes the sound at the same index of kMusicSymbols, so both lists must change
// together. The sounds are all created before the first is played: if newSound throws, no slot has
// been touched.
void SoundManager::startMusicLoops() {
  Channel* slots[] = {&track_boombox, &track_jukebox, &track_phonograph, &track_order,
                      &track_grill,   &track_build,   &track_other,      &track_title};
  std::shared_ptr<rt::Sound> sounds[8];
  for (int i = 0; i < 8; ++i) sounds[i] = assets::sounds().newSound(kMusicSymbols[i]);
  rt::SoundTransform silent(0, 0);
  for (int i = 0; i < 8; ++i) *slots[i] = sounds[i]->play(0, LOOP_FOREVER, &silent);
}

SoundManager::Channel SoundManager::playSound(const std::string& name, bool loop, double volume, double pan,
                                              double startTime) {
  try {
    auto sound = assets::sounds().newSound(name);
    rt::SoundTransform t(1, pan);
    // A volume of -1 asks for maxVolume, while an explicit 0 stays 0; muted, the effect starts at
    // 0 whatever was asked.
    t.volume = isMute ? 0 : (volume != -1 ? volume : maxVolume);
    return sound->play(startTime, loop ? LOOP_FOREVER : 0, &t);
  } catch (const std::exception&) {
    return nullptr;
  }
}

SoundManager::Channel SoundManager::getSoundTrack(const std::string& name) const {
  if (name == "order") return track_order;
  if (name == "grill") return track_grill;
  if (name == "build") return track_build;
  if (name == "title") return track_title;
  if (name == "other") return track_other;
  return track_none;
}

namespace {

void setVolume(const SoundManager::Channel& c, double volume) {
  if (!c) return;
  rt::SoundTransform t = c->soundTransform();
  t.volume = volume;
  c->setSoundTransform(t);
}

double volumeOf(const SoundManager::Channel& c) { return c ? c->soundTransform().volume : 0; }

}  // namespace

void SoundManager::switchMusic(const std::string& name) {
  if (isMute) {
    // Muted: swap at once; a fade under way finishes on its own.
    setVolume(getSoundTrack(playingWhichTrack), 0);
    playingWhichTrack = name;
    setVolume(getSoundTrack(name), 1);
    return;
  }
  if (fadingWhichTrack != "none") {
    if (name == fadingWhichTrack) return;
  } else if (name == "none" && playingWhichTrack == "none") {
    return;
  }
  // One fade at a time: if title is giving way to order and grill is asked for, order jumps to
  // maxVolume, title to 0, and the new fade runs from order to grill.
  if (fadingWhichTrack != "none") finishFadeNow();
  fadingWhichTrack = name;
  // During a fade to silence fadingWhichTrack is already "none", so a switch made then skips the
  // step above and takes over the running timer.
  if (!fadeTimer) {
    fadeTimer = std::make_unique<rt::Timer>(fadeSpeed);
    fadeTimer->addEventListener(rt::TimerEvent::TIMER, this, &SoundManager::fadeMusic);
    fadeTimer->start();
  }
}

void SoundManager::finishFadeNow() {
  dropFadeTimer();
  setVolume(getSoundTrack(playingWhichTrack), 0);
  // Raised after the other is silenced, so that a track fading to itself ends audible.
  setVolume(getSoundTrack(fadingWhichTrack), maxVolume);
  playingWhichTrack = fadingWhichTrack;
  fadingWhichTrack = "none";
}

void SoundManager::dropFadeTimer() {
  if (!fadeTimer) return;
  fadeTimer->stop();
  fadeTimer->removeEventListener(rt::TimerEvent::TIMER, this, &SoundManager::fadeMusic);
  fadeTimer.reset();
}

void SoundManager::fadeMusic(rt::TimerEvent&) {
  Channel fading = getSoundTrack(fadingWhichTrack);
  Channel playing = getSoundTrack(playingWhichTrack);
  rt::SoundTransform in(1, 0);
  rt::SoundTransform out(1, 0);
  in.volume = volumeOf(fading) + fadeAmount;
  out.volume = volumeOf(playing) - fadeAmount;
  bool complete = false;
  // From 0 with a fadeAmount of 0.1 this takes about ten ticks, and the clamp absorbs an
  // overshoot. A track switched to itself at full volume, 1.0 + 0.1, completes on the first tick.
  if (in.volume >= maxVolume) {
    in.volume = maxVolume;
    out.volume = 0;
    complete = true;
  }
  if (fading) fading->setSoundTransform(in);
  // When both names give the same channel, lowering it here would undo the raise just made.
  if (playing && playing != fading) playing->setSoundTransform(out);
  if (complete) {
    dropFadeTimer();
    playingWhichTrack = fadingWhichTrack;
    fadingWhichTrack = "none";
  }
}

void SoundManager::muteSound() {
  rt::SoundMixer::setSoundTransform(rt::SoundTransform(0, 0));
  isMute = true;
  rt::Event e("soundIsMuted", true, false);
  dispatchEvent(e);
}

void SoundManager::unmuteSound() {
  rt::SoundMixer::setSoundTransform(rt::SoundTransform(1, 0));
  isMute = false;
  rt::Event e("soundIsNotMuted", true, false);
  dispatchEvent(e);
}

void SoundManager::apiMutedSound(rt::Event&) {
  try {
    muteSound();
    refreshHudMuteButton();
  } catch (...) {
    // A panel's mute request never disturbs the game.
  }
}

void SoundManager::apiUnmutedSound(rt::Event&) {
  try {
    unmuteSound();
    refreshHudMuteButton();
  } catch (...) {
  }
}

void SoundManager::restoreSoundAfterAd() {
  Channel* slots[] = {&track_boombox, &track_jukebox, &track_phonograph, &track_order,
                      &track_grill,   &track_build,   &track_other,      &track_title};
  try {
    for (Channel* c : slots)
      if (*c) (*c)->stop();
  } catch (const std::exception&) {
    Tracer::error("Error clearing music tracks after ad");
  }
  // Emptied even if a stop failed: should the restart fail too, the null channels are skipped by
  // the fade and volume code.
  for (Channel* c : slots) c->reset();
  try {
    startMusicLoops();
  } catch (const std::exception& e) {
    Tracer::error("Error restarting music tracks after ad: " + std::string(e.what()));
  }
  restoreStationSounds();
}

}  // namespace dinerGame::managers
