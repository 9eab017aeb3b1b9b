#pragma once
// The in-day HUD and training art's timelines that carry scripts: the training
// clip holds each step's frame and sets up the drag demonstration of frame 20;
// the warning, the demonstration's hand, ring and arrow stop at the ends of their
// runs; the photo notice returns to its rest frame; the door-chime alert repeats.
#include <span>

namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

inline constexpr const char* TRAINING_SYMBOL = "trainingMC";
inline constexpr const char* TRAINING_WARNING_SYMBOL = "crisporahd_interface_fla_fla::training_warningMC_554";
inline constexpr const char* TRAINING_MOUSE_SYMBOL = "crisporahd_interface_fla_fla::training_mouse_dynamic_576";
inline constexpr const char* TRAINING_GLOW_SYMBOL = "crisporahd_interface_fla_fla::training_naviglow_dynamic_574";
inline constexpr const char* TRAINING_ARROW_SYMBOL = "crisporahd_interface_fla_fla::training_naviarrow_dynamic_573";
inline constexpr const char* DOORCHIME_SYMBOL = "crisporahd_interface_fla_fla::doorchime_alert_229";
inline constexpr const char* PHOTOPOPUP_SYMBOL = "crisporahd_interface_fla_fla::hud_photopopup_235";

void registerHudTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
