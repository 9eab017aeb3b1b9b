#include "timelines/minigames_fla_fla/MiniGameTimelines.hpp"

#include <array>
#include <span>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace minigames_fla_fla {

namespace {

using rt::frames::ScriptRow;

// Rests while the player chooses, while a game runs, and at the end; a run past
// the end falls back into the fade-out, which leads to the end again.
constexpr std::array<ScriptRow, 4> kScreenRows = {{
    {95, {}, rt::frames::Stop()},
    {175, {}, rt::frames::Stop()},
    {336, {}, rt::frames::Stop()},
    {408, {}, rt::frames::LoopTo("fadeout")},
}};

// The host's standing loop ends on 135; its reactions end on a stop or go back to standing.
constexpr std::array<ScriptRow, 6> kHostRows = {{
    {135, {}, rt::frames::LoopTo("stand")},
    {173, {}, rt::frames::Stop()},
    {200, {}, rt::frames::Stop()},
    {222, {}, rt::frames::Stop()},
    {230, {}, rt::frames::LoopTo("stand")},
    {238, {}, rt::frames::LoopTo("stand")},
}};

constexpr std::array<ScriptRow, 1> kHudRows = {{{7, {}, rt::frames::Stop()}}};
constexpr std::array<ScriptRow, 1> kFrameOneStopRows = {{{1, {}, rt::frames::Stop()}}};

// A bounce runs to frame 10 and comes back to rest on frame 1.
constexpr std::array<ScriptRow, 2> kBounceRows = {{
    {1, {}, rt::frames::Stop()},
    {10, {}, rt::frames::JumpStop(1)},
}};

// "sliding1", "drop2", "sliding2", "drop3", "sliding3": each run ends on the next stop.
constexpr std::array<ScriptRow, 5> kReloadRows = {{
    {2, {}, rt::frames::Stop()},
    {18, {}, rt::frames::Stop()},
    {23, {}, rt::frames::Stop()},
    {37, {}, rt::frames::Stop()},
    {43, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 1> kFireworksRows = {{{19, {}, rt::frames::Stop()}}};

// Four bumps, each back to rest on frame 1, and the jump into the goal, held on 51.
constexpr std::array<ScriptRow, 6> kSliderBallRows = {{
    {1, {}, rt::frames::Stop()},
    {10, {}, rt::frames::JumpStop(1)},
    {19, {}, rt::frames::JumpStop(1)},
    {28, {}, rt::frames::JumpStop(1)},
    {37, {}, rt::frames::JumpStop(1)},
    {51, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 1> kSmashRows = {{{11, {}, rt::frames::Stop()}}};
constexpr std::array<ScriptRow, 1> kGoalRows = {{{13, {}, rt::frames::Stop()}}};
constexpr std::array<ScriptRow, 1> kJetRows = {{{4, {}, rt::frames::Stop()}}};
constexpr std::array<ScriptRow, 1> kParticleRows = {{{18, {}, rt::frames::Stop()}}};
constexpr std::array<ScriptRow, 1> kHallwayTimerRows = {{{111, {}, rt::frames::Stop()}}};

// Shut on frame 1; opened, or checked, held on 13.
constexpr std::array<ScriptRow, 2> kDoorRows = {{
    {1, {}, rt::frames::Stop()},
    {13, {}, rt::frames::Stop()},
}};

template <std::size_t N>
void addScripted(assets::SymbolClassRegistry& registry, const char* symbol, const std::array<ScriptRow, N>& rows) {
  registry.add(symbol, [&rows] { return rt::make<rt::ScriptedClip>(std::span(rows)); });
}

}  // namespace

void registerMiniGameTimelineClasses(assets::SymbolClassRegistry& registry) {
  addScripted(registry, SCREEN_SYMBOL, kScreenRows);
  addScripted(registry, HOST_SYMBOL, kHostRows);
  addScripted(registry, HUD_SYMBOL, kHudRows);
  for (const char* symbol : {LOGO_SYMBOL, STAR_SYMBOL, BIG_STAR_SYMBOL, SLIDER_INSIDE_SYMBOL, SLIDER_BOX_SYMBOL,
                             HOTSHOT_SYMBOL, HOTSHOT_PINTO_SYMBOL, HOTSHOT_GUN4_SYMBOL, HOTSHOT_GUN5_SYMBOL,
                             HALLWAY_COLORS_SYMBOL, ZOZUDODEVED_DROPICON_SYMBOL})
    addScripted(registry, symbol, kFrameOneStopRows);
  for (const char* symbol : PACHINKO_PIECES) addScripted(registry, symbol, kBounceRows);
  addScripted(registry, PACHINKO_RELOAD_SYMBOL, kReloadRows);
  addScripted(registry, PACHINKO_FIREWORKS_SYMBOL, kFireworksRows);
  addScripted(registry, SLIDER_BALL_SYMBOL, kSliderBallRows);
  addScripted(registry, SLIDER_SMASH_SYMBOL, kSmashRows);
  addScripted(registry, SLIDER_GOAL_SYMBOL, kGoalRows);
  addScripted(registry, HOTSHOT_JET_SYMBOL, kJetRows);
  addScripted(registry, HOTSHOT_PARTICLES_SYMBOL, kParticleRows);
  addScripted(registry, HALLWAY_DOOR_SYMBOL, kDoorRows);
  addScripted(registry, HALLWAY_TIMER_SYMBOL, kHallwayTimerRows);
  addScripted(registry, MESS_CHECK_SYMBOL, kDoorRows);
}

}  // namespace minigames_fla_fla
