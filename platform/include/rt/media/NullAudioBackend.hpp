#pragma once
#include <map>

#include "rt/core/Clock.hpp"
#include "rt/media/AudioBackend.hpp"

namespace rt {

// Plays nothing; keeps every voice, its volume, pan and position on a clock, and
// reports a voice finished once its length times max(1, loops) has passed.
class NullAudioBackend : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 64;
  explicit NullAudioBackend(const Clock* clock = nullptr) : clock_(clock) {}

  VoiceId start(const PcmRef& pcm, double startMs, int loops, float volume, float pan) override;
  void setVolume(VoiceId id, float volume) override;
  void setPan(VoiceId id, float pan) override;
  void stop(VoiceId id) override;
  double position(VoiceId id) const override;
  void setMaster(float volume) override { master_ = volume; }
  std::vector<VoiceId> finishedVoices() override;

  // For tests and diagnostics.
  struct Voice {
    PcmRef pcm;
    double startedAt = 0, startMs = 0;
    int loops = 0;
    float volume = 1, pan = 0;
  };
  const Voice* voice(VoiceId id) const;
  float master() const { return master_; }
  std::size_t liveVoices() const { return voices_.size(); }

 private:
  double now() const;
  bool endless(const Voice& v) const;
  const Clock* clock_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  float master_ = 1;
};

}  // namespace rt
