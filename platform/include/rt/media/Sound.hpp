#pragma once
// The runtime's sound classes. A Sound is decoded data; play() starts a
// SoundChannel through the current audio backend. Channels that are playing are
// kept alive by the mixer until they end or are stopped, as the runtime does.
#include <memory>

#include "rt/events/EventDispatcher.hpp"
#include "rt/media/AudioBackend.hpp"
#include "rt/media/PcmBuffer.hpp"

namespace rt {

struct SoundTransform {
  double volume = 1;
  double pan = 0;
  SoundTransform() = default;
  SoundTransform(double v, double p = 0) : volume(v), pan(p) {}
};

class SoundChannel : public EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
 public:
  // A channel made directly never plays: a silent target for volume changes.
  SoundChannel() = default;
  ~SoundChannel() override;

  double position() const;
  SoundTransform soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& t);
  void stop();
  bool isPlaying() const { return voice_ != 0; }

 private:
  friend class Sound;
  friend struct SoundMixerAccess;
  VoiceId voice_ = 0;
  SoundTransform transform_;
};

class Sound : public EventDispatcher {
 public:
  explicit Sound(PcmRef pcm = nullptr) : pcm_(std::move(pcm)) {}
  double length() const { return pcm_ ? pcm_->lengthMs() : 0; }
  const PcmRef& pcm() const { return pcm_; }
  // loops: how many times it plays (0 is once); 2147483647 plays endlessly.
  // Null when the sound has no data or no voice is free.
  std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform* transform = nullptr);

 private:
  PcmRef pcm_;
};

namespace SoundMixer {
SoundTransform soundTransform();
// The global transform; volume 0 silences everything without stopping a channel.
void setSoundTransform(const SoundTransform& t);
void stopAll();
// Called once per tick by the frame loop: SOUND_COMPLETE for every channel that ran out.
void dispatchCompletions();
// Channels playing now (for diagnostics and tests).
std::size_t playingChannels();
}  // namespace SoundMixer

}  // namespace rt
