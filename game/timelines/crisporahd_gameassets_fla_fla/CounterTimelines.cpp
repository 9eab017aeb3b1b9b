#include "timelines/crisporahd_gameassets_fla_fla/CounterTimelines.hpp"

#include <memory>
#include <span>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_gameassets_fla_fla {

namespace {

using rt::frames::ScriptRow;

// Frame 1 is left empty: the order screen holds the sign there itself, so a sign
// placed anywhere else runs on to its rest. A run past the rest falls back to 28.
constexpr std::array<ScriptRow, 3> kClosedSignRows = {{
    {1, {}, rt::frames::Empty()},
    {31, {}, rt::frames::Stop()},
    {38, {}, rt::frames::JumpStop(28)},
}};

// At rest, and turned for the day's last customer.
constexpr std::array<ScriptRow, 2> kOpenSignMasterRows = {{
    {1, {}, rt::frames::Stop()},
    {21, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 1> kRestRows = {{{1, {}, rt::frames::Stop()}}};

// One pop of a bubble background.
constexpr std::array<ScriptRow, 1> kBubblePopRows = {{{19, {}, rt::frames::Stop()}}};

// A star gained or lost animates once.
constexpr std::array<ScriptRow, 1> kStarAnimRows = {{{10, {}, rt::frames::Stop()}}};

// The award plays on from frame 2 however it got there.
constexpr std::array<ScriptRow, 3> kAwardRows = {{
    {1, {}, rt::frames::Stop()},
    {2, {}, rt::frames::Play()},
    {28, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 3> kRibbonRows = {{
    {1, {}, rt::frames::Stop()},
    {2, {}, rt::frames::Play()},
    {42, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 2> kFireworksRows = {{
    {1, {}, rt::frames::Stop()},
    {19, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 2> kBallRows = {{
    {1, {}, rt::frames::Stop()},
    {21, {}, rt::frames::Stop()},
}};

// No rest of their own on frame 1 (the serving screen holds them there); the
// perfect mark's fireworks start on the way, shown or not.
constexpr std::array<ScriptRow, 2> kScoreBubbleRows = {{
    {93, {}, rt::frames::ChildPlays("perfect", "fireworks")},
    {108, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 2> kPerfectRows = {{
    {1, {}, rt::frames::Stop()},
    {32, {}, rt::frames::Stop()},
}};

constexpr std::array<ScriptRow, 1> kTipAnimationRows = {{{26, {}, rt::frames::Stop()}}};

constexpr std::array<ScriptRow, 2> kStarburstRows = {{
    {1, {}, rt::frames::Stop()},
    {47, {}, rt::frames::Stop()},
}};

template <std::size_t N>
void addScripted(assets::SymbolClassRegistry& registry, const char* symbol, const std::array<ScriptRow, N>& rows) {
  registry.add(symbol, [&rows] { return rt::make<rt::ScriptedClip>(std::span(rows)); });
}

}  // namespace

void registerCounterTimelineClasses(assets::SymbolClassRegistry& registry) {
  addScripted(registry, CLOSEDSIGN_SYMBOL, kClosedSignRows);
  addScripted(registry, OPENSIGN_MASTER_SYMBOL, kOpenSignMasterRows);
  addScripted(registry, BUBBLE_ANIM_SYMBOL, kBubblePopRows);
  addScripted(registry, CLOSER_BUBBLE_ANIM_SYMBOL, kBubblePopRows);
  addScripted(registry, STAR_HILITE_SYMBOL, kStarAnimRows);
  addScripted(registry, STAR_REMOVE_SYMBOL, kStarAnimRows);
  addScripted(registry, AWARD_SYMBOL, kAwardRows);
  addScripted(registry, RIBBON_SYMBOL, kRibbonRows);
  addScripted(registry, FIREWORKS_SYMBOL, kFireworksRows);
  addScripted(registry, TICKETMETER_BALL_SYMBOL, kBallRows);
  addScripted(registry, SCOREBUBBLES_SYMBOL, kScoreBubbleRows);
  addScripted(registry, DINING_SCOREBUBBLES_SYMBOL, kScoreBubbleRows);
  addScripted(registry, PERFECT_SYMBOL, kPerfectRows);
  // The jar wraps from its last frame to frame 1 and rests there.
  for (const char* rest :
       {TAKEORDER_BUBBLE_SYMBOL, DIALOG_BUBBLE_SYMBOL, COUNTERTOP_SYMBOL, COUNTERTOP_HOLDER_SYMBOL, PICKUP_BG_SYMBOL,
        STARCLIP_SYMBOL, SEAL_SYMBOL, TICKET_DISTRO_SYMBOL, COFFEECUP_SYMBOL, COFFEECUP2_SYMBOL,
        wallpaperflooring_fla_fla::BACKDROP_TRIM_SYMBOL, wallpaperflooring_fla_fla::BACKDROP_COUNTERTOP_SYMBOL,
        wallpaperflooring_fla_fla::GIVEORDER_BACKDROP_TRIM_SYMBOL})
    addScripted(registry, rest, kRestRows);
  for (const TipArt& tips : TIP_ART) {
    addScripted(registry, tips.coins, kRestRows);
    for (const char* animation : tips.animations) addScripted(registry, animation, kTipAnimationRows);
    addScripted(registry, tips.jar, kRestRows);
    addScripted(registry, tips.jarContents, kRestRows);
    addScripted(registry, tips.starburst, kStarburstRows);
  }
}

}  // namespace crisporahd_gameassets_fla_fla
