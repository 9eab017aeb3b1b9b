/*
 * Checks synthesised sounds, WAV decoding and the silent audio backend. A manual clock drives the
 * backend, so playback positions and endings are exact and no test has to wait. Byte vectors built
 * in memory stand in for WAV files, both well formed and damaged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Clock.hpp"
#include "rt/media/NullAudioBackend.hpp"
#include "rt/media/Sound.hpp"
#include "rt/media/Synth.hpp"
#include "rt/media/WavReader.hpp"

namespace {

TEST(Synth, RecipesGiveTheirLengthsAndNamesTheirPitch) {
  EXPECT_NEAR(rt::synthesize("blip", "buttonclick.wav", 120)->lengthMs(), 120, 0.1);
  EXPECT_NEAR(rt::synthesize("music", "title_music", 0)->lengthMs(), 8000, 0.1);
  EXPECT_NEAR(rt::synthesize("music", "title_music", 5200)->lengthMs(), 5000, 0.1);  // whole beats only
  auto a = rt::synthesize("blip", "a.wav", 100), a2 = rt::synthesize("blip", "a.wav", 100),
       b = rt::synthesize("blip", "bell.wav", 100);
  // The same recipe, name and length must give identical samples; another name must change them.
  EXPECT_EQ(a->samples(), a2->samples());
  EXPECT_NE(a->samples(), b->samples());
  int16_t peak = 0;
  for (int16_t s : a->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 1000);   // audible
  EXPECT_LT(peak, 16000);  // but soft
}

// A game whose sound is off (headless, no audio device, muted) never makes its
// sounds: each is made when its samples are first asked for, and its length is
// known before that, so channels on the null backend time it without the samples.
TEST(Synth, SoundsAreMadeOnlyWhenTheirSamplesAreAskedFor) {
  struct Case {
    const char* recipe;
    double ms, expectedMs;
  } cases[] = {{"music", 0, 8000}, {"music", 1200, 1000}, {"blip", 0, 150},  {"click", 0, 60},
               {"chime", 0, 600},  {"buzz", 0, 300},      {"whoosh", 0, 350}, {"silence", 0, 100}};
  rt::ManualClock clock;
  rt::NullAudioBackend audio(&clock);
  // This setting is global while the backend is a local variable, so it is set back to null before
  // the test ends.
  rt::setCurrentAudio(&audio);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    auto pcm = rt::synthesize(c.recipe, "title_music", c.ms);
    EXPECT_FALSE(pcm->made());
    EXPECT_NEAR(pcm->lengthMs(), c.expectedMs, 0.1);
    rt::SoundTransform silent(0);
    auto channel = rt::Sound(pcm).play(0, 2147483647, &silent);
    ASSERT_TRUE(channel);
    clock.advance(250);
    // The channel loops, so its position wraps at the length of the sound: after 250 ms a 150 ms
    // sound stands at 100 and a 60 ms one at 10. The clock is not reset between cases, so the
    // position has to count from the channel's own start.
    EXPECT_NEAR(channel->position(), std::fmod(250, c.expectedMs), 0.1);
    channel->stop();
    EXPECT_FALSE(pcm->made());
    // Asking for the samples is what makes them. There are two per frame, left and right.
    EXPECT_EQ(pcm->samples().size(), pcm->frames() * 2);
    EXPECT_TRUE(pcm->made());
  }
  rt::setCurrentAudio(nullptr);
}

// Builds a WAV file in memory: a 44-byte header followed by the data. Depth and channel count are
// not checked, so tests can ask for formats the decoder refuses.
std::vector<uint8_t> wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  // WAV numbers are little-endian. Shifting writes the low byte first whatever the byte order of
  // the machine.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i])); };
  // The RIFF size leaves out its own first 8 bytes, so it is the data plus 36: 4 for the WAVE tag,
  // 24 for the format chunk and 8 for the data chunk's header.
  tag("RIFF"); put32(static_cast<uint32_t>(36 + data.size())); tag("WAVE");
  tag("fmt "); put32(16); put16(1); put16(channels); put32(rate);
  // Bytes per second, then bytes per frame. Mono 8-bit at 22050 Hz gives 22050 and 1.
  put32(rate * channels * bits / 8); put16(static_cast<uint16_t>(channels * bits / 8)); put16(bits);
  tag("data"); put32(static_cast<uint32_t>(data.size()));
  for (uint8_t b : data) out.push_back(b);
  return out;
}

TEST(WavReader, DecodesAndResamplesPcm) {
  // 8-bit mono at 22050 Hz: 100 frames become 200 stereo frames at 44100 Hz.
  std::vector<uint8_t> data(100, 255);
  auto pcm = rt::decodeWav(wav(1, 22050, 8, data));
  EXPECT_EQ(pcm->frames(), 200u);
  // 8-bit WAV samples are unsigned with silence at 128, so 255 must come out close to the positive
  // 16-bit limit. The mono value goes to both sides.
  EXPECT_GT(pcm->samples()[0], 32000);
  EXPECT_EQ(pcm->samples()[0], pcm->samples()[1]);
}

TEST(WavReader, RefusesWhatItCannotRead) {
  std::vector<uint8_t> garbage = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
  EXPECT_THROW(rt::decodeWav(garbage), rt::IOError);
  EXPECT_THROW(rt::decodeWav(wav(1, 44100, 24, {0, 0, 0})), rt::IOError);  // 24-bit
  auto noData = wav(1, 44100, 16, {});
  // Keeps the 12-byte RIFF header and the 24-byte format chunk, and cuts off the header of the
  // data chunk.
  noData.resize(36);  // header only, no data chunk
  EXPECT_THROW(rt::decodeWav(noData), rt::IOError);
  // A data chunk that claims more than the file holds is read as far as it goes.
  auto truncated = wav(1, 44100, 16, std::vector<uint8_t>(400, 0));
  // 400 bytes are 200 mono 16-bit frames. With half of them cut off, 100 remain.
  truncated.resize(truncated.size() - 200);
  EXPECT_EQ(rt::decodeWav(truncated)->frames(), 100u);
}

TEST(NullAudioBackend, VoicesEndOnTheClock) {
  rt::ManualClock clock;
  rt::NullAudioBackend audio(&clock);
  auto pcm = rt::synthesize("silence", "x", 100);
  struct Case {
    double startMs;
    int loops;
    double endsAfter;  // ms; < 0: never
  } cases[] = {{0, 0, 100}, {0, 1, 100}, {0, 3, 300}, {40, 0, 60}, {0, 2147483647, -1}};
  for (const auto& c : cases) {
    clock.set(0);
    rt::VoiceId id = audio.start(pcm, c.startMs, c.loops, 1, 0);
    ASSERT_NE(id, 0u);
    if (c.endsAfter < 0) {
      clock.set(1e9);
      EXPECT_TRUE(audio.finishedVoices().empty());
      // An endless voice has to be stopped by hand, or it would still be held in any later round.
      audio.stop(id);
      continue;
    }
    clock.set(c.endsAfter - 1);
    EXPECT_TRUE(audio.finishedVoices().empty()) << c.loops;
    clock.set(c.endsAfter);
    // The voice is reported at exactly its end time, not 1 ms earlier, and can no longer be looked
    // up after that.
    EXPECT_EQ(audio.finishedVoices(), std::vector<rt::VoiceId>{id}) << c.loops;
    EXPECT_EQ(audio.voice(id), nullptr);
  }
}

TEST(NullAudioBackend, KeepsVolumesAndRefusesPastSixtyFourVoices) {
  rt::ManualClock clock;
  rt::NullAudioBackend audio(&clock);
  auto pcm = rt::synthesize("silence", "x", 100);
  rt::VoiceId first = audio.start(pcm, 0, 2147483647, 0.25f, -1);
  audio.setVolume(first, 0.5f);
  EXPECT_FLOAT_EQ(audio.voice(first)->volume, 0.5f);
  EXPECT_FLOAT_EQ(audio.voice(first)->pan, -1);
  clock.set(250);
  // 250 ms into a looping 100 ms sound is 50 ms into its third pass.
  EXPECT_NEAR(audio.position(first), 50, 1e-9);
  // Counts from 1 because the first voice already holds a slot. The clock stands still from here
  // on, so none of these end and free theirs.
  for (int i = 1; i < rt::NullAudioBackend::kMaxVoices; ++i) EXPECT_NE(audio.start(pcm, 0, 0, 1, 0), 0u);
  EXPECT_EQ(audio.start(pcm, 0, 0, 1, 0), 0u);
  audio.stop(first);
  EXPECT_NE(audio.start(pcm, 0, 0, 1, 0), 0u);
}

}  // namespace
