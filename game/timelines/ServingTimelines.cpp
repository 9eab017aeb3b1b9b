#include "timelines/ServingTimelines.hpp"

#include <span>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace {

using rt::frames::ScriptRow;
using rt::frames::Stop;

struct Run {
  const char* symbol;
  ScriptRow rows[2];
};

// Each symbol rests on frame 1 and, when the screen plays it, holds its last frame.
constexpr Run kRuns[] = {
    {"serving_award", {{1, {}, Stop()}, {28, {}, Stop()}}},
    {"serving_ribbon", {{1, {}, Stop()}, {42, {}, Stop()}}},
    {"serving_fireworks", {{1, {}, Stop()}, {19, {}, Stop()}}},
    {"serving_perfect", {{1, {}, Stop()}, {32, {}, Stop()}}},
    {"serving_tipjar", {{1, {}, Stop()}, {20, {}, Stop()}}},
    {"serving_starburst", {{1, {}, Stop()}, {47, {}, Stop()}}},
    {"serving_ticketball", {{1, {}, Stop()}, {21, {}, Stop()}}},
    {"serving_scorebubbles", {{1, {}, Stop()}, {108, {}, Stop()}}},
};

// Frame pictures the screen picks with a jump and that never play.
constexpr const char* kStills[] = {"serving_star", "serving_seal", "serving_tips", "serving_sky",
                                   "serving_tipjar_coins", "serving_cup", "mouth_sauce"};

}  // namespace

void registerServingTimelineClasses(assets::SymbolClassRegistry& registry) {
  for (const Run& run : kRuns)
    registry.add(run.symbol, [&run] { return rt::make<rt::ScriptedClip>(std::span(run.rows)); });
  static constexpr ScriptRow kStill[] = {{1, {}, Stop()}};
  for (const char* still : kStills) registry.add(still, [] { return rt::make<rt::ScriptedClip>(kStill); });
}
