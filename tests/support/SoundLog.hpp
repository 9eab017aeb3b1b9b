#pragma once
// Names the library sounds that start playing while it lives: an audio backend
// that records every voice started, installed as the current one. The sound bank
// decodes each name once, so a voice's data tells which sound it is.
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "assets/SymbolDef.hpp"
#include "rt/media/NullAudioBackend.hpp"

namespace testing_support {

class SoundLog : public rt::NullAudioBackend {
 public:
  SoundLog() { rt::setCurrentAudio(this); }
  ~SoundLog() override { rt::setCurrentAudio(nullptr); }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  rt::VoiceId start(const rt::PcmRef& pcm, double startMs, int loops, float volume, float pan) override {
    started_.push_back(pcm);
    return NullAudioBackend::start(pcm, startMs, loops, volume, pan);
  }

  // The names of the sounds started so far, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& pcm : started_) out.push_back(nameOf(pcm));
    return out;
  }
  void clear() { started_.clear(); }

 private:
  static std::string nameOf(const rt::PcmRef& pcm) {
    const auto& lib = assets::library();
    for (const auto& name : lib.names())
      if (lib.def(name).kind == assets::Kind::Sound && assets::sounds().newSound(name)->pcm() == pcm)
        return name;
    return "?";
  }
  std::vector<rt::PcmRef> started_;
};

}  // namespace testing_support
