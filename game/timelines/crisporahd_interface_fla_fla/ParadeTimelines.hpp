#pragma once
// The parade screen's fader: it rests clear on frame 1 until the parade plays
// "fadeout", and holds black on its last frame, where the parade ends.
namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

inline constexpr const char* PARADE_FADER_SYMBOL = "paradeScreenMC_fader";
inline constexpr int PARADE_FADER_FRAMES = 16;

void registerParadeTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
