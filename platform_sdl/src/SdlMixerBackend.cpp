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
    // SDL's audio stays started, idle, for the rest of the process: stopping it
    // waits for SDL's device watcher to wake, up to a tenth of a second of
    // start-up spent on nothing. Later failed tries give back their own start.
    static bool keptAfterFailure = false;
    if (keptAfterFailure) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    keptAfterFailure = true;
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
  voices_.clear();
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
  const std::vector<int16_t>& samples = pcm->samples();
  std::size_t offset = std::min(startFrame, pcm->frames()) * PcmBuffer::kChannels;
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data() + offset));
  auto len = static_cast<Uint32>((samples.size() - offset) * sizeof(int16_t));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, len);
  if (!chunk) return nullptr;
  chunks_.emplace(key, std::make_pair(pcm, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)));
  return chunk;
}

int SdlMixerBackend::channelOf(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? -1 : it->second.channel;
}

double SdlMixerBackend::elapsedMs(const Voice& v) const { return static_cast<double>(SDL_GetTicks() - v.startedTicks); }

double SdlMixerBackend::totalMs(const Voice& v) const {
  if (v.loops >= kEndless) return HUGE_VAL;
  return std::max(0.0, v.lengthMs - v.startMs) * std::max(1, v.loops);
}

bool SdlMixerBackend::play(VoiceId id, Voice& v) {
  const double elapsed = elapsedMs(v);
  const bool endless = v.loops >= kEndless;
  if (!endless && elapsed >= totalMs(v)) return false;
  Mix_Chunk* chunk = nullptr;
  int sdlLoops = endless ? -1 : std::max(1, v.loops) - 1;
  if (elapsed < 1) {
    chunk = chunkFor(v.pcm, static_cast<std::size_t>(std::max(0.0, v.startMs) * PcmBuffer::kRate / 1000.0));
  } else {
    const std::vector<int16_t>& samples = v.pcm->samples();
    const std::size_t frames = v.pcm->frames();
    const Uint8* bytes = nullptr;
    std::size_t count = 0;
    if (endless) {
      // The loop turned to begin where it stands now, so it goes on looping seamlessly.
      const auto at = static_cast<std::size_t>(std::fmod(v.startMs + elapsed, v.lengthMs) * PcmBuffer::kRate / 1000.0);
      const std::size_t split = std::min(at, frames) * PcmBuffer::kChannels;
      v.turned.assign(samples.begin() + static_cast<std::ptrdiff_t>(split), samples.end());
      v.turned.insert(v.turned.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(split));
      bytes = reinterpret_cast<const Uint8*>(v.turned.data());
      count = v.turned.size();
    } else {
      // The rest of the pass it is in, then the passes left.
      const double pass = std::max(1.0, v.lengthMs - v.startMs);
      sdlLoops -= static_cast<int>(elapsed / pass);
      const double at = v.startMs + std::fmod(elapsed, pass);
      const std::size_t offset =
          std::min(static_cast<std::size_t>(at * PcmBuffer::kRate / 1000.0), frames) * PcmBuffer::kChannels;
      bytes = reinterpret_cast<const Uint8*>(samples.data() + offset);
      count = samples.size() - offset;
    }
    if (count == 0) return false;
    v.ownChunk.reset(Mix_QuickLoad_RAW(const_cast<Uint8*>(bytes), static_cast<Uint32>(count * sizeof(int16_t))));
    chunk = v.ownChunk.get();
  }
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, sdlLoops);
  if (channel < 0 || channel >= kChannels) {
    v.ownChunk.reset();
    v.turned.clear();
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    channelVoice_[channel] = id;
  }
  v.channel = channel;
  setVolume(id, v.volume);
  setPan(id, v.pan);
  return true;
}

VoiceId SdlMixerBackend::start(const PcmRef& pcm, double startMs, int loops, float volume, float pan) {
  if (!pcm || pcm->frames() == 0) return 0;
  VoiceId id = next_++;
  Voice& v = voices_[id];
  v.startedTicks = SDL_GetTicks();
  v.startMs = std::max(0.0, startMs);
  v.lengthMs = pcm->lengthMs();
  v.pcm = pcm;
  v.loops = loops;
  v.volume = volume;
  v.pan = pan;
  if (audible(v) && !play(id, v)) {
    voices_.erase(id);
    return 0;
  }
  return id;
}

void SdlMixerBackend::setVolume(VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.volume = volume;
  if (v.channel >= 0)
    Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  else if (audible(v))
    play(id, v);  // when no channel is free it stays silent and tries again on the next change
}

void SdlMixerBackend::setPan(VoiceId id, float pan) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.pan = pan;
  int ch = it->second.channel;
  if (ch < 0) return;
  float p = std::clamp(pan, -1.0f, 1.0f);
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(ch, left, right);
}

void SdlMixerBackend::stop(VoiceId id) {
  int ch = channelOf(id);
  if (ch >= 0) {
    {
      std::lock_guard<std::mutex> lock(finishedMutex_);
      channelVoice_[ch] = 0;  // a stopped channel does not count as finished
    }
    Mix_HaltChannel(ch);
  }
  voices_.erase(id);
}

double SdlMixerBackend::position(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.lengthMs <= 0) return 0;
  double played = it->second.startMs + static_cast<double>(SDL_GetTicks() - it->second.startedTicks);
  return std::fmod(played, it->second.lengthMs);
}

void SdlMixerBackend::setMaster(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_MasterVolume(static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME)));
  for (auto& [id, v] : voices_)
    if (v.channel < 0 && audible(v)) play(id, v);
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
  // Voices never heard end on time all the same.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.channel < 0 && elapsedMs(it->second) >= totalMs(it->second)) {
      done.push_back(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  return done;
}

}  // namespace rt
