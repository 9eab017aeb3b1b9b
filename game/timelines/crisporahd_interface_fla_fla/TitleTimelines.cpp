/*
 * Registers the iris wipe as a clip with two stops and both save-slot pages as one sliding class.
 * The slide is worked out once, in kSlide; SlidingPage sets its x from it as its frame scripts
 * run, and pageSlide() gives callers the same values.
 */
#include "timelines/crisporahd_interface_fla_fla/TitleTimelines.hpp"

#include <array>
#include <memory>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

// The iris stops fully open and fully closed.
constexpr std::array<rt::frames::ScriptRow, 2> kIrisRows = {{
    {16, {}, rt::frames::Stop()},
    {31, {}, rt::frames::Stop()},
}};

constexpr double kOffscreen = 900;
constexpr int kSlideFrames = 8;
constexpr int kShowEnd = 1 + kSlideFrames;     // 9: "show" runs 2 to 9 and stops
constexpr int kHideEnd = kShowEnd + kSlideFrames;  // 17: "hide" runs 10 to 17

// Eased in from the right, out to the left. The page rests on frame 1.
const std::array<double, kHideEnd> kSlide = [] {
  std::array<double, kHideEnd> x{};
  x[0] = kOffscreen;
  // One pass fills both halves. For "show", k = 1 gives frame 2 900 * 0.875 * 0.875 = 689.0625 and
  // k = 8 gives frame 9 exactly 0; for "hide", k = 1 gives frame 10 -14.0625 and k = 8 gives frame
  // 17 -900.
  for (int k = 1; k <= kSlideFrames; ++k) {
    const double in = 1.0 - static_cast<double>(k) / kSlideFrames;
    const double out = static_cast<double>(k) / kSlideFrames;
    x[static_cast<std::size_t>(k)] = kOffscreen * in * in;
    x[static_cast<std::size_t>(kShowEnd - 1 + k)] = -kOffscreen * out * out;
  }
  return x;
}();

class SlidingPage : public rt::MovieClip {
 public:
  explicit SlidingPage(const rt::MakeKey& key) : rt::MovieClip(key) {
    for (int frame = 1; frame <= kHideEnd; ++frame) {
      const bool stops = frame == 1 || frame == kShowEnd || frame == kHideEnd;
      // Frames count from 1, but kSlide and addFrameScript count from 0.
      const double x = kSlide[static_cast<std::size_t>(frame - 1)];
      addFrameScript(frame - 1, [this, x, stops] {
        setX(x);
        if (stops) stop();
      });
    }
  }
};

}  // namespace

std::span<const double> pageSlide() { return kSlide; }

void registerTitleTimelineClasses(assets::SymbolClassRegistry& registry) {
  registry.add(IRIS_SYMBOL, [] { return rt::make<rt::ScriptedClip>(std::span(kIrisRows)); });
  registry.add(SLOTS_PAGE_SYMBOL, [] { return rt::make<SlidingPage>(); });
  registry.add(CHARACTER_PAGE_SYMBOL, [] { return rt::make<SlidingPage>(); });
}

}  // namespace crisporahd_interface_fla_fla
