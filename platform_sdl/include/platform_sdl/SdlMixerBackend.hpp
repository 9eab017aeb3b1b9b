#pragma once
// Plays the runtime's sound channels through SDL2_mixer (64 channels). A voice
// that cannot be heard (volume 0, or the master volume 0) is only timed: it
// takes a mixer channel, and its sound is made, when it first becomes audible,
// and then plays from where it would be by then. The game's music loops, all
// started silent, cost nothing until one is faded in.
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
    int channel = -1;  // -1 while not heard yet
    std::uint32_t startedTicks = 0;
    double startMs = 0, lengthMs = 0;
    PcmRef pcm;
    int loops = 0;
    float volume = 1, pan = 0;
    // A voice that starts playing part-way owns its chunk (and, for an endless
    // loop, the loop's samples turned to start where it stands).
    std::vector<int16_t> turned;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> ownChunk;
  };
  Mix_Chunk* chunkFor(const PcmRef& pcm, std::size_t startFrame);
  int channelOf(VoiceId id) const;
  bool audible(const Voice& v) const { return v.volume > 0 && master_ > 0; }
  // Gives a voice its mixer channel; false when none is free or its time is over.
  bool play(VoiceId id, Voice& v);
  // Milliseconds a voice has run; the whole time when it never ends.
  double elapsedMs(const Voice& v) const;
  double totalMs(const Voice& v) const;
  static void onChannelFinished(int channel);

  // Chunks point into the PCM data, so the data is kept alive beside them.
  std::map<std::pair<const PcmBuffer*, std::size_t>, std::pair<PcmRef, std::unique_ptr<Mix_Chunk, ChunkDeleter>>>
      chunks_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  float master_ = 1;

  // Written from SDL_mixer's audio thread.
  static inline std::mutex finishedMutex_;
  static inline std::vector<VoiceId> finishedIds_;
  static inline VoiceId channelVoice_[kChannels] = {};
};

}  // namespace rt
