/*
 * Stands in for audio output by keeping time only: each voice records when it started, and its
 * position and end are computed from the clock. Voices leave the map through stop or when
 * finishedVoices reports them, so each end is reported once.
 */
#include "rt/media/NullAudioBackend.hpp"

#include <cmath>

#include "rt/core/Context.hpp"

namespace rt {

namespace {
constexpr int kEndless = 2147483647;
}

double NullAudioBackend::now() const { return clock_ ? clock_->nowMs() : currentClock().nowMs(); }

// A buffer without length would otherwise end at once or divide by zero in position; it counts as
// endless here.
bool NullAudioBackend::endless(const Voice& v) const { return v.loops >= kEndless || v.pcm->lengthMs() <= 0; }

VoiceId NullAudioBackend::start(const PcmRef& pcm, double startMs, int loops, float volume, float pan) {
  // Zero means no voice was started. Refusing null buffers here lets the other methods use pcm
  // unchecked.
  if (!pcm || voices_.size() >= kMaxVoices) return 0;
  VoiceId id = next_++;
  voices_[id] = Voice{pcm, now(), startMs, loops, volume, pan};
  return id;
}

void NullAudioBackend::setVolume(VoiceId id, float volume) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}
void NullAudioBackend::setPan(VoiceId id, float pan) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.pan = pan;
}
void NullAudioBackend::stop(VoiceId id) { voices_.erase(id); }

double NullAudioBackend::position(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return 0;
  const Voice& v = it->second;
  double len = v.pcm->lengthMs();
  double played = v.startMs + (now() - v.startedAt);
  return len > 0 ? std::fmod(played, len) : 0;
}

std::vector<VoiceId> NullAudioBackend::finishedVoices() {
  std::vector<VoiceId> done;
  const double t = now();
  for (auto it = voices_.begin(); it != voices_.end();) {
    const Voice& v = it->second;
    if (!endless(v)) {
      // Zero or negative loops still play once. A 1000 ms buffer started at 0 with 3 loops ends
      // after 3000 ms; a start past the end finishes at the next poll.
      double total = std::max(0.0, v.pcm->lengthMs() - v.startMs) * std::max(1, v.loops);
      if (t - v.startedAt >= total) {
        done.push_back(it->first);
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
  return done;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

namespace {
NullAudioBackend& defaultAudio() {
  static NullAudioBackend backend;
  return backend;
}
AudioBackend* g_audio = nullptr;
}  // namespace

AudioBackend& currentAudio() { return g_audio ? *g_audio : defaultAudio(); }
// The pointer is not owned, so the backend must outlive its use; null returns to the default one.
void setCurrentAudio(AudioBackend* backend) { g_audio = backend; }

}  // namespace rt
