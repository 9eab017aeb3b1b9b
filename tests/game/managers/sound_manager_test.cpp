#include "dinerGame/managers/SoundManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/MovieClip.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/Random.hpp"
#include "rt/media/NullAudioBackend.hpp"
#include "support/ArtLibrary.hpp"

namespace {

using dinerGame::managers::SoundManager;
using testing_support::gameArt;

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::setCurrentAudio(&audio); }
  void TearDown() override {
    sm.reset();
    rt::SoundMixer::stopAll();
    rt::SoundMixer::setSoundTransform(rt::SoundTransform(1));
    rt::setCurrentAudio(nullptr);
  }
  SoundManager& manager() {
    if (!sm) sm = std::make_unique<SoundManager>(&game);
    return *sm;
  }
  // One step of the fade timer (100 ms of wall-clock time).
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.advance(100);
      rt::Timer::fireDue(clock.nowMs());
    }
  }
  // A fade runs while its timer exists ("none" can also be the track fading in).
  int stepsUntilSteady(int limit = 50) {
    int n = 0;
    while (manager().fadeTimer && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  static double vol(const SoundManager::Channel& c) { return c->soundTransform().volume; }

  rt::ManualClock clock;
  rt::Random random{7};
  rt::ContextScope context{&clock, &random};
  rt::NullAudioBackend audio{&clock};
  assets::LibraryScope libraryScope{gameArt().library, gameArt().sounds};
  dinerGame::core::GameModule game;
  std::unique_ptr<SoundManager> sm;
};

TEST_F(SoundManagerTest, MusicLoopsAllRunSilentlyFromTheStart) {
  auto& m = manager();
  for (const auto& c : {m.track_boombox, m.track_jukebox, m.track_phonograph, m.track_order, m.track_grill,
                        m.track_build, m.track_title, m.track_other}) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(vol(c), 0);
  }
  EXPECT_FALSE(m.track_none->isPlaying());
  EXPECT_EQ(m.playingWhichTrack, "none");
  EXPECT_EQ(m.getSoundTrack("order"), m.track_order);
  EXPECT_EQ(m.getSoundTrack("jukebox"), m.track_none);
}

// With the sound off (no audio device here) the loops are only timed: fading
// one in and playing effects makes no sound data at all.
TEST_F(SoundManagerTest, NothingIsMadeWhileTheSoundIsOff) {
  auto& m = manager();
  m.switchMusic("title");
  stepsUntilSteady();
  EXPECT_EQ(vol(m.track_title), 1);
  m.playSound("buttonclick.wav");
  for (const char* name : {"boombox_music", "jukebox_music", "phonograph_music", "orderscreen_music",
                           "grillscreen_music", "buildscreen_music", "other_music", "title_music", "buttonclick.wav"}) {
    SCOPED_TRACE(name);
    auto sound = assets::sounds().newSound(name);
    ASSERT_TRUE(sound->pcm());
    EXPECT_GT(sound->length(), 0);
    EXPECT_FALSE(sound->pcm()->made());
  }
}

// Games come and go in one process (a slot reloaded in a fresh runtime): each stops
// its music loops when it goes, so the mixer still has voices for the next one.
TEST_F(SoundManagerTest, AManagerThatGoesStopsItsLoops) {
  for (int i = 0; i < 10; ++i) {
    auto gone = std::make_unique<SoundManager>(&game);
    const auto loop = gone->track_order;
    gone.reset();
    EXPECT_FALSE(loop->isPlaying());
  }
  ASSERT_TRUE(manager().track_order);
  EXPECT_TRUE(manager().track_title->isPlaying());
}

TEST_F(SoundManagerTest, FadeFromSilenceTakesElevenSteps) {
  auto& m = manager();
  m.switchMusic("title");
  step();  // the first step also lowers the never-played silent channel
  m.switchMusic("order");  // finishes the title fade at once
  EXPECT_EQ(m.playingWhichTrack, "title");
  EXPECT_EQ(vol(m.track_title), 1);
  EXPECT_EQ(stepsUntilSteady(), 11);  // 0.1 added ten times stays just below 1
  EXPECT_EQ(m.playingWhichTrack, "order");
  EXPECT_EQ(vol(m.track_order), 1);
  EXPECT_EQ(vol(m.track_title), 0);
  EXPECT_EQ(rt::Timer::runningCount(), 0u);
}

TEST_F(SoundManagerTest, SwitchRequestsWhileFading) {
  auto& m = manager();
  m.switchMusic("grill");
  step(3);
  const double halfway = vol(m.track_grill);
  m.switchMusic("grill");  // the track being faded in: nothing changes
  EXPECT_EQ(m.fadingWhichTrack, "grill");
  EXPECT_EQ(vol(m.track_grill), halfway);
  m.switchMusic("build");  // completes the grill fade, then fades to build
  EXPECT_EQ(m.playingWhichTrack, "grill");
  EXPECT_EQ(m.fadingWhichTrack, "build");
  EXPECT_EQ(vol(m.track_grill), 1);
  step();
  EXPECT_DOUBLE_EQ(vol(m.track_build), 0.1);
  EXPECT_DOUBLE_EQ(vol(m.track_grill), 0.9);
  stepsUntilSteady();
  m.switchMusic("none");  // fades the music out into the silent channel
  EXPECT_EQ(stepsUntilSteady(), 11);
  EXPECT_EQ(vol(m.track_build), 0);
  EXPECT_EQ(m.playingWhichTrack, "none");
  m.switchMusic("none");  // none while none plays: ignored
  EXPECT_EQ(m.fadingWhichTrack, "none");
}

TEST_F(SoundManagerTest, MutedSwitchSwapsAtOnceButARunningFadeStillWins) {
  auto& m = manager();
  m.switchMusic("order");
  step(2);
  m.muteSound();
  m.switchMusic("other");
  EXPECT_EQ(m.playingWhichTrack, "other");
  EXPECT_EQ(vol(m.track_other), 1);
  EXPECT_EQ(m.fadingWhichTrack, "order");
  stepsUntilSteady();
  EXPECT_EQ(m.playingWhichTrack, "order");
  EXPECT_EQ(vol(m.track_order), 1);
  EXPECT_EQ(vol(m.track_other), 0);
}

TEST_F(SoundManagerTest, MuteUsesOnlyTheMixerAndAnnouncesIt) {
  auto& m = manager();
  std::vector<std::string> heard;
  m.addEventListener("soundIsMuted", [&](rt::Event& e) { heard.push_back(e.type()); });
  m.addEventListener("soundIsNotMuted", [&](rt::Event& e) { heard.push_back(e.type()); });
  m.muteSound();
  EXPECT_TRUE(m.isMute);
  EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 0);
  EXPECT_TRUE(m.track_order->isPlaying());
  auto effect = m.playSound("buttonclick.wav");
  ASSERT_TRUE(effect);
  EXPECT_EQ(vol(effect), 0);
  m.unmuteSound();
  EXPECT_EQ(vol(effect), 0);  // stays silent for its whole length
  EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 1);
  EXPECT_EQ((std::vector<std::string>{"soundIsMuted", "soundIsNotMuted"}), heard);
}

TEST_F(SoundManagerTest, PlaySoundVolumesLoopsAndUnknownNames) {
  auto& m = manager();
  EXPECT_EQ(vol(m.playSound("buttonclick.wav")), 1);
  EXPECT_EQ(vol(m.playSound("buttonclick.wav", false, 0.4, -1)), 0.4);
  EXPECT_EQ(m.playSound("buttonclick.wav", false, 0.4, -1)->soundTransform().pan, -1);
  auto looping = m.playSound("buttonclick.wav", true);
  clock.advance(60000);
  rt::SoundMixer::dispatchCompletions();
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_EQ(m.playSound("no_such_sound.wav"), nullptr);
}

TEST_F(SoundManagerTest, RestoreRestartsTheLoopsSilentlyAndKeepsTheTrackNames) {
  auto& m = manager();
  m.switchMusic("order");
  stepsUntilSteady();
  auto oldOrder = m.track_order;
  std::vector<std::string> lines;
  marrowby::api::utils::Tracer::setOutputSink([&](const std::string& s) { lines.push_back(s); });
  m.restoreSoundAfterAd();
  marrowby::api::utils::Tracer::setOutputSink(nullptr);
  EXPECT_FALSE(oldOrder->isPlaying());
  EXPECT_NE(m.track_order, oldOrder);
  EXPECT_EQ(vol(m.track_order), 0);
  EXPECT_EQ(m.playingWhichTrack, "order");
  // No stations in this game object: each is named in the log.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("No Build Screen to restore its sounds"), std::string::npos);
  EXPECT_NE(lines[1].find("No Grill Screen to restore its sounds"), std::string::npos);
  EXPECT_NE(lines[2].find("No Sauce Screen to restore its sounds"), std::string::npos);
  m.switchMusic("order");  // brings the same track back up
  EXPECT_EQ(stepsUntilSteady(), 11);
  EXPECT_EQ(vol(m.track_order), 1);
}

}  // namespace

namespace {

TEST_F(SoundManagerTest, APanelsMuteButtonMutesTheGameAndTheLibraryMirrorsIt) {
  rt::HeadlessHost host;
  game.clip = rt::make<rt::MovieClip>();
  game.gameOverlay = rt::make<rt::MovieClip>();
  game.clip->addChild(game.gameOverlay);
  game.apiHelper = rt::makeOwned<dinerGame::utils::APIHelper>(&game);
  game.apiHelper->initAPI();
  auto& m = manager();  // listens on the library from its start
  auto& api = *game.apiHelper->api;
  game.apiHelper->initMuteListeners(m);

  api.setSoundMute();
  EXPECT_TRUE(m.isMute);
  EXPECT_TRUE(api.isMuted);
  EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 0);
  api.setSoundUnmute();
  EXPECT_FALSE(m.isMute);
  EXPECT_FALSE(api.isMuted);
  // The game's own mute button is mirrored by the library.
  m.muteSound();
  EXPECT_TRUE(api.isMuted);
  m.unmuteSound();
  sm.reset();
  game.apiHelper.reset();
}

}  // namespace
