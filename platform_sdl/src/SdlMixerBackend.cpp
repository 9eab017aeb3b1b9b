#include "platform_sdl/SdlMixerBackend.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "rt/core/Log.hpp"

namespace rt {

namespace {
constexpr int kEndless = 2147483647;

// The ALSA library prints every failed probe of a missing sound card to the
// terminal. Its error handler is replaced with one that says nothing, so only
// the game's own one-line notice remains. SDL loads the library at run time,
// and so does this: the handle stays open, and SDL finds the same library with
// the quiet handler in place. Without the library there is nothing to silence.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaErrors() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&quietAlsaError);
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  silenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("audio: no audio device ({}); sound is off", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(PcmBuffer::kRate, AUDIO_S16SYS, PcmBuffer::kChannels, 1024) != 0) {
    log::warn("audio: cannot open the mixer ({}); sound is off", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ChannelFinished(&SdlMixerBackend::onChannelFinished);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::onChannelFinished(int channel) {
  std::lock_guard<std::mutex> lock(finishedMutex_);
  if (channel >= 0 && channel < kChannels && channelVoice_[channel] != 0) {
    finishedIds_.push_back(channelVoice_[channel]);
    channelVoice_[channel] = 0;
  }
}

Mix_Chunk* SdlMixerBackend::chunkFor(const PcmRef& pcm, std::size_t startFrame) {
  auto key = std::make_pair(pcm.get(), startFrame);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second.second.get();
  std::size_t offset = std::min(startFrame, pcm->frames()) * PcmBuffer::kChannels;
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data() + offset));
  auto len = static_cast<Uint32>((pcm->samples.size() - offset) * sizeof(int16_t));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, len);
  if (!chunk) return nullptr;
  chunks_.emplace(key, std::make_pair(pcm, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)));
  return chunk;
}

int SdlMixerBackend::channelOf(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? -1 : it->second.channel;
}

VoiceId SdlMixerBackend::start(const PcmRef& pcm, double startMs, int loops, float volume, float pan) {
  if (!pcm || pcm->frames() == 0) return 0;
  auto startFrame = static_cast<std::size_t>(std::max(0.0, startMs) * PcmBuffer::kRate / 1000.0);
  Mix_Chunk* chunk = chunkFor(pcm, startFrame);
  if (!chunk) return 0;
  int sdlLoops = loops >= kEndless ? -1 : std::max(1, loops) - 1;
  int channel = Mix_PlayChannel(-1, chunk, sdlLoops);
  if (channel < 0 || channel >= kChannels) return 0;
  VoiceId id = next_++;
  {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    channelVoice_[channel] = id;
  }
  voices_[id] = Voice{channel, SDL_GetTicks(), startMs, pcm->lengthMs()};
  setVolume(id, volume);
  setPan(id, pan);
  return id;
}

void SdlMixerBackend::setVolume(VoiceId id, float volume) {
  int ch = channelOf(id);
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::setPan(VoiceId id, float pan) {
  int ch = channelOf(id);
  if (ch < 0) return;
  float p = std::clamp(pan, -1.0f, 1.0f);
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(ch, left, right);
}

void SdlMixerBackend::stop(VoiceId id) {
  int ch = channelOf(id);
  if (ch < 0) return;
  {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    channelVoice_[ch] = 0;  // a stopped channel does not count as finished
  }
  Mix_HaltChannel(ch);
  voices_.erase(id);
}

double SdlMixerBackend::position(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.lengthMs <= 0) return 0;
  double played = it->second.startMs + static_cast<double>(SDL_GetTicks() - it->second.startedTicks);
  return std::fmod(played, it->second.lengthMs);
}

void SdlMixerBackend::setMaster(float volume) {
  Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

std::vector<VoiceId> SdlMixerBackend::finishedVoices() {
  std::vector<VoiceId> ids;
  {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    ids.swap(finishedIds_);
  }
  std::vector<VoiceId> done;
  for (VoiceId id : ids)
    if (voices_.erase(id)) done.push_back(id);
  return done;
}

}  // namespace rt
