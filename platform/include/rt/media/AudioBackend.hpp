#pragma once
// Where sound channels are played. The window uses SDL2_mixer; headless runs
// and tests use NullAudioBackend, which keeps voices in memory on the clock.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/media/PcmBuffer.hpp"

namespace rt {

using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // loops: how many times the sound plays (0 and 1 both mean once); 2147483647 plays endlessly.
  // Answers 0 when no voice is free.
  virtual VoiceId start(const PcmRef& pcm, double startMs, int loops, float volume, float pan) = 0;
  virtual void setVolume(VoiceId, float volume) = 0;
  virtual void setPan(VoiceId, float pan) = 0;
  virtual void stop(VoiceId) = 0;
  virtual double position(VoiceId) const = 0;  // ms into the sound
  virtual void setMaster(float volume) = 0;
  // Voices that ran to their end since the last call.
  virtual std::vector<VoiceId> finishedVoices() = 0;
};

// The backend the runtime's sound classes play through; the null backend on the
// current clock unless a host installs another.
AudioBackend& currentAudio();
void setCurrentAudio(AudioBackend* backend);  // nullptr restores the default

}  // namespace rt
