#pragma once
// The character editor art's timelines that carry scripts: clips that rest on
// their first frame until the editor moves them (tabs, buttons with a current
// frame, swatches, picture slots, dots, calendar cells, lobby pieces), the
// "no name" bubble that pops up once and stays, the worker/waiter switch whose
// knob slides along its frames, and the fade that rests clear and stops black.
namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

inline constexpr const char* EDITOR_FADER_SYMBOL = "editor_fader";
inline constexpr const char* EDITOR_SWITCH_SYMBOL = "editor_switch_slider";
inline constexpr const char* EDITOR_NONAME_SYMBOL = "editor_noname";

void registerEditorTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
