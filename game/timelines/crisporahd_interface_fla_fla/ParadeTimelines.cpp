/*
 * Registers the parade fader as a scripted clip with stops on frames 1 and 16, naming its
 * "fadeout" label.
 */
#include "timelines/crisporahd_interface_fla_fla/ParadeTimelines.hpp"

#include <array>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

// The clip factory passes a span over these rows, so they need static storage.
constexpr std::array<rt::frames::ScriptRow, 2> kFaderRows = {{
    {1, {}, rt::frames::Stop()},
    {PARADE_FADER_FRAMES, {}, rt::frames::Stop()},
}};

}  // namespace

void registerParadeTimelineClasses(assets::SymbolClassRegistry& registry) {
  registry.add(
      PARADE_FADER_SYMBOL, [] { return rt::make<rt::ScriptedClip>(std::span(kFaderRows)); }, {"fadeout"});
}

}  // namespace crisporahd_interface_fla_fla
