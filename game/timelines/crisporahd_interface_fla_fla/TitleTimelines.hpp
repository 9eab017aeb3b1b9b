#pragma once
// The title and save-slot art's timelines that carry scripts: the title's iris
// wipe, which stops when open and when closed, and the save-slot pages, which
// rest off screen on frame 1, slide in on "show" and stop, and slide out on
// "hide" to their last frame.
#include <span>

namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

inline constexpr const char* IRIS_SYMBOL = "crisporahd_interface_fla_fla::splash_iris";
inline constexpr const char* SLOTS_PAGE_SYMBOL = "crisporahd_interface_fla_fla::slotselect_slots_page";
inline constexpr const char* CHARACTER_PAGE_SYMBOL = "crisporahd_interface_fla_fla::slotselect_character_page";

// A page's x on each of its frames, from frame 1.
std::span<const double> pageSlide();

void registerTitleTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
