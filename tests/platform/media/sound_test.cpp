/*
 * Checks sound channels and the global mixer on top of the silent backend. Moving the clock does
 * not by itself announce the end of a sound: the tests call dispatchCompletions, or run frames of
 * a headless host, and then look for the completion event.
 */
#include <gtest/gtest.h>

#include "rt/core/Context.hpp"
#include "rt/events/Event.hpp"
#include "rt/media/NullAudioBackend.hpp"
#include "rt/media/Sound.hpp"
#include "rt/media/Synth.hpp"

namespace {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::setCurrentAudio(&audio); }
  // The mixer and the current backend are global. Channels are stopped while the backend is still
  // set, and the volume goes back to 1 so the next test starts from the same state.
  void TearDown() override {
    rt::SoundMixer::stopAll();
    rt::SoundMixer::setSoundTransform(rt::SoundTransform(1));
    rt::setCurrentAudio(nullptr);
  }
  rt::ManualClock clock;
  // Declared after the clock because it keeps the clock's address, and members are built in order
  // of declaration.
  rt::NullAudioBackend audio{&clock};
  rt::Sound effect{rt::synthesize("silence", "e", 200)};
};

TEST_F(SoundTest, ChannelCompletesOnceAndOnlyWhenItRunsOut) {
  auto ch = effect.play(0, 2);
  ASSERT_TRUE(ch);
  int completes = 0;
  ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++completes; });
  // Two passes of 200 ms end at 400, so at 399 the channel must still be silent about it.
  clock.set(399);
  rt::SoundMixer::dispatchCompletions();
  EXPECT_EQ(completes, 0);
  clock.set(400);
  rt::SoundMixer::dispatchCompletions();
  // A second call at the same time must not announce the completion again.
  rt::SoundMixer::dispatchCompletions();
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(ch->isPlaying());

  auto stopped = effect.play();
  stopped->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { ++completes; });
  stopped->stop();
  clock.set(10000);
  rt::SoundMixer::dispatchCompletions();
  EXPECT_EQ(completes, 1);  // a stopped channel does not complete
}

TEST_F(SoundTest, MutingKeepsChannelsRunning) {
  rt::SoundTransform loud(0.8);
  auto music = effect.play(0, 2147483647, &loud);
  // Sets the master volume to 0. Both channels go on holding their voices, so they are still
  // counted after unmuting.
  rt::SoundMixer::setSoundTransform(rt::SoundTransform(0));
  EXPECT_FLOAT_EQ(audio.master(), 0);
  rt::SoundTransform silent(0);
  auto effectWhileMuted = effect.play(0, 0, &silent);
  rt::SoundMixer::setSoundTransform(rt::SoundTransform(1));
  EXPECT_FLOAT_EQ(audio.master(), 1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(rt::SoundMixer::playingChannels(), 2u);
  // An effect started while muted keeps its own zero volume after unmuting.
  EXPECT_EQ(effectWhileMuted->soundTransform().volume, 0);
  music->setSoundTransform(rt::SoundTransform(0.3));
  EXPECT_EQ(music->soundTransform().volume, 0.3);
}

TEST_F(SoundTest, NoDataOrNoVoiceGivesNoChannel) {
  rt::Sound empty;
  EXPECT_EQ(empty.play(), nullptr);
  // The returned channels are dropped at once, yet their voices stay taken, which is why the next
  // play finds none free.
  for (int i = 0; i < rt::NullAudioBackend::kMaxVoices; ++i) ASSERT_TRUE(effect.play());
  EXPECT_EQ(effect.play(), nullptr);
  rt::SoundChannel neverPlays;
  neverPlays.setSoundTransform(rt::SoundTransform(0.5));  // a silent fade target accepts volumes
  EXPECT_EQ(neverPlays.soundTransform().volume, 0.5);
  neverPlays.stop();
}

}  // namespace

#include "rt/app/HeadlessHost.hpp"

namespace {

TEST(SoundInFrameLoop, CompletionArrivesOnTheNextTick) {
  rt::HeadlessHost host;
  rt::Sound s(rt::synthesize("silence", "x", 50));
  auto ch = s.play();
  ASSERT_TRUE(ch);
  bool done = false;
  ch->addEventListener(rt::Event::SOUND_COMPLETE, [&](rt::Event&) { done = true; });
  // The 50 ms sound is still playing after one frame of 33 ms. Two more frames take the clock past
  // its end.
  host.runFrames(1);  // 33 ms
  EXPECT_FALSE(done);
  host.runFrames(2);
  EXPECT_TRUE(done);
}

}  // namespace
