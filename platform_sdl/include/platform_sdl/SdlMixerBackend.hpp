#pragma once
// Plays the runtime's sound channels through SDL2_mixer (64 channels).
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "rt/media/AudioBackend.hpp"

namespace rt {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 64;
  // Null when the audio device cannot be opened (as under a virtual display);
  // the reason is logged and the caller keeps the null backend.
  static std::unique_ptr<SdlMixerBackend> open();
  ~SdlMixerBackend() override;

  VoiceId start(const PcmRef& pcm, double startMs, int loops, float volume, float pan) override;
  void setVolume(VoiceId id, float volume) override;
  void setPan(VoiceId id, float pan) override;
  void stop(VoiceId id) override;
  double position(VoiceId id) const override;
  void setMaster(float volume) override;
  std::vector<VoiceId> finishedVoices() override;

 private:
  SdlMixerBackend() = default;
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct Voice {
    int channel = -1;
    std::uint32_t startedTicks = 0;
    double startMs = 0, lengthMs = 0;
  };
  Mix_Chunk* chunkFor(const PcmRef& pcm, std::size_t startFrame);
  int channelOf(VoiceId id) const;
  static void onChannelFinished(int channel);

  // Chunks point into the PCM data, so the data is kept alive beside them.
  std::map<std::pair<const PcmBuffer*, std::size_t>, std::pair<PcmRef, std::unique_ptr<Mix_Chunk, ChunkDeleter>>>
      chunks_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;

  // Written from SDL_mixer's audio thread.
  static inline std::mutex finishedMutex_;
  static inline std::vector<VoiceId> finishedIds_;
  static inline VoiceId channelVoice_[kChannels] = {};
};

}  // namespace rt
