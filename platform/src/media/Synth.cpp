#include "rt/media/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace rt {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

uint32_t nameHash(std::string_view s) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

int16_t toSample(double v) {
  v = std::clamp(v, -1.0, 1.0);
  return static_cast<int16_t>(std::lround(v * 32767.0));
}

std::size_t framesFor(double lengthMs) {
  return static_cast<std::size_t>(std::max(1.0, lengthMs * PcmBuffer::kRate / 1000.0));
}

// A buffer of that length whose samples `make` writes when they are first needed.
PcmRef makeBuffer(double lengthMs, PcmBuffer::Maker make = nullptr) {
  return std::make_shared<PcmBuffer>(framesFor(lengthMs), std::move(make));
}

void put(std::vector<int16_t>& b, std::size_t frame, double v) {
  int16_t s = toSample(v);
  b[frame * 2] = s;
  b[frame * 2 + 1] = s;
}

// A short tone with a quick attack and an exponential decay.
void tone(std::vector<int16_t>& b, double freq, double gain, double decay, double sweep, bool square) {
  const std::size_t n = b.size() / PcmBuffer::kChannels;
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / PcmBuffer::kRate;
    double env = std::min(1.0, t / 0.004) * std::exp(-t * decay);
    double f = freq * (1 + sweep * t);
    phase += kTwoPi * f / PcmBuffer::kRate;
    double w = square ? (std::sin(phase) > 0 ? 0.6 : -0.6) : std::sin(phase);
    put(b, i, w * env * gain);
  }
}

// A sine oscillator stepped by rotation: one multiply-add per sample instead of
// a sine. Started from the exact phase at each beat, so rounding cannot drift.
struct Oscillator {
  double s = 0, c = 1, stepS = 0, stepC = 1;
  void start(double freq, double t0) {
    s = std::sin(kTwoPi * freq * t0);
    c = std::cos(kTwoPi * freq * t0);
    stepS = std::sin(kTwoPi * freq / PcmBuffer::kRate);
    stepC = std::cos(kTwoPi * freq / PcmBuffer::kRate);
  }
  double next() {
    const double out = s;
    const double s2 = s * stepC + c * stepS;
    c = c * stepC - s * stepS;
    s = s2;
    return out;
  }
};

// A soft chord loop whose length is a whole number of beats, so it loops without
// a click: a pad on the root and its fifth, and an arpeggio note struck on each beat.
void music(std::vector<int16_t>& b, uint32_t h) {
  static const double kScale[] = {220.0, 246.94, 261.63, 293.66, 329.63, 349.23, 392.0, 440.0};
  const std::size_t n = b.size() / PcmBuffer::kChannels;
  const double root = kScale[h % 8] / 2;
  const double beat = 0.5;  // seconds
  const auto beatFrames = static_cast<std::size_t>(beat * PcmBuffer::kRate);
  const int steps[4] = {0, 4, 7, 12};
  const double decayStep = std::exp(-3.0 / PcmBuffer::kRate);
  Oscillator pad1, pad2, lead;
  for (std::size_t first = 0, beatIndex = 0; first < n; first += beatFrames, ++beatIndex) {
    const double t0 = static_cast<double>(first) / PcmBuffer::kRate;
    const double note = root * std::pow(2.0, steps[(beatIndex + (h >> 8)) % 4] / 12.0);
    pad1.start(root, t0);
    pad2.start(root * 1.5, t0);
    lead.start(note, t0);
    double decay = 1;
    const std::size_t last = std::min(n, first + beatFrames);
    for (std::size_t i = first; i < last; ++i) {
      const double inBeat = static_cast<double>(i - first) / PcmBuffer::kRate;
      const double env = std::min(1.0, inBeat / 0.02) * decay;
      const double pad = 0.5 * pad1.next() + 0.3 * pad2.next();
      put(b, i, 0.12 * env * lead.next() + 0.05 * pad);
      decay *= decayStep;
    }
  }
}

}  // namespace

PcmRef synthesize(std::string_view recipe, std::string_view name, double lengthMs) {
  const uint32_t h = nameHash(name);
  const double pitch = 330.0 * std::pow(2.0, static_cast<double>(h % 24) / 12.0);  // two octaves from the name
  if (recipe == "music") {
    // Whole beats of 0.5 s.
    double ms = lengthMs > 0 ? std::max(500.0, std::round(lengthMs / 500.0) * 500.0) : 8000.0;
    return makeBuffer(ms, [h](std::vector<int16_t>& b) { music(b, h); });
  }
  if (recipe == "silence") return makeBuffer(lengthMs > 0 ? lengthMs : 100);
  struct Tone {
    double ms, freq, gain, decay, sweep;
    bool square;
  };
  Tone t{150, pitch, 0.16, 25, 0, false};  // "blip"
  if (recipe == "click") t = {60, pitch * 2, 0.18, 60, 0, false};
  if (recipe == "chime") t = {600, pitch, 0.2, 6, 0, false};
  if (recipe == "buzz") t = {300, pitch / 2, 0.1, 8, 0, true};
  if (recipe == "whoosh") t = {350, pitch / 2, 0.12, 7, 2.5, false};
  return makeBuffer(lengthMs > 0 ? lengthMs : t.ms,
                    [t](std::vector<int16_t>& b) { tone(b, t.freq, t.gain, t.decay, t.sweep, t.square); });
}

}  // namespace rt
