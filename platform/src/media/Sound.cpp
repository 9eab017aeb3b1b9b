/*
 * Connects sounds and their channels to the current audio backend. Play starts a voice and files
 * its channel in a shared map, which keeps the channel alive even if the caller drops it. A
 * channel with voice 0 is no longer playing. dispatchCompletions has to be called regularly to
 * release finished channels and send their events.
 */
#include "rt/media/Sound.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "rt/events/Event.hpp"

namespace rt {

struct SoundMixerAccess {
  static std::map<VoiceId, std::shared_ptr<SoundChannel>>& playing() {
    static std::map<VoiceId, std::shared_ptr<SoundChannel>> channels;
    return channels;
  }
  static SoundTransform& global() {
    static SoundTransform t;
    return t;
  }
  static void finish(SoundChannel& c) { c.voice_ = 0; }
};

namespace {
float clampVolume(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }
float clampPan(double p) { return static_cast<float>(std::clamp(p, -1.0, 1.0)); }
}  // namespace

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return voice_ ? currentAudio().position(voice_) : 0; }

void SoundChannel::setSoundTransform(const SoundTransform& t) {
  // Kept as given; only the values sent to the backend are clamped.
  transform_ = t;
  if (voice_) {
    currentAudio().setVolume(voice_, clampVolume(t.volume));
    currentAudio().setPan(voice_, clampPan(t.pan));
  }
}

void SoundChannel::stop() {
  if (!voice_) return;
  VoiceId id = voice_;
  // Cleared first, so a second stop does nothing.
  voice_ = 0;
  currentAudio().stop(id);
  SoundMixerAccess::playing().erase(id);  // may release this channel: nothing after this line
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
  if (!pcm_) return nullptr;
  SoundTransform t = transform ? *transform : SoundTransform();
  VoiceId id = currentAudio().start(pcm_, std::max(0.0, startTime), loops, clampVolume(t.volume), clampPan(t.pan));
  // The backend may decline, for instance when its voices are used up, so callers must expect
  // null.
  if (!id) return nullptr;
  auto channel = std::make_shared<SoundChannel>();
  channel->voice_ = id;
  channel->transform_ = t;
  SoundMixerAccess::playing()[id] = channel;
  return channel;
}

namespace SoundMixer {

SoundTransform soundTransform() { return SoundMixerAccess::global(); }

void setSoundTransform(const SoundTransform& t) {
  SoundMixerAccess::global() = t;
  currentAudio().setMaster(clampVolume(t.volume));
}

void stopAll() {
  auto channels = std::move(SoundMixerAccess::playing());
  // A moved-from map has no guaranteed contents, so it is emptied explicitly.
  SoundMixerAccess::playing().clear();
  for (auto& [id, c] : channels) {
    SoundMixerAccess::finish(*c);
    currentAudio().stop(id);
  }
}

void dispatchCompletions() {
  for (VoiceId id : currentAudio().finishedVoices()) {
    auto it = SoundMixerAccess::playing().find(id);
    // A handler run earlier in this loop may have stopped this channel already.
    if (it == SoundMixerAccess::playing().end()) continue;
    std::shared_ptr<SoundChannel> channel = it->second;
    // Removed and marked finished before the event, so a handler can start or stop sounds freely;
    // the local reference keeps the channel alive meanwhile.
    SoundMixerAccess::playing().erase(it);
    SoundMixerAccess::finish(*channel);
    Event e(Event::SOUND_COMPLETE);
    channel->dispatchEvent(e);
  }
}

std::size_t playingChannels() { return SoundMixerAccess::playing().size(); }

}  // namespace SoundMixer

}  // namespace rt
