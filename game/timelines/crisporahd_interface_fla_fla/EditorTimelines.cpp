#include "timelines/crisporahd_interface_fla_fla/EditorTimelines.hpp"

#include <array>
#include <memory>
#include <span>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace crisporahd_interface_fla_fla {

namespace {

constexpr std::array<rt::frames::ScriptRow, 1> kRestRows = {{{1, {}, rt::frames::Stop()}}};

// The bubble shows from frame 2 and holds on its last frame.
constexpr int kNonameFrames = 12;
constexpr std::array<rt::frames::ScriptRow, 2> kNonameRows = {{
    {1, {}, rt::frames::Stop()},
    {kNonameFrames, {}, rt::frames::Stop()},
}};

constexpr const char* kRestingSymbols[] = {
    "editor_tabs",          "editor_male_btn",    "editor_female_btn", "editor_skin_swatch",
    "editor_hair_swatch",   "editor_hair_slot",   "editor_dot",        "editor_clothing_slot",
    "editor_theme",         "editor_theme_edge",  "editor_daycell",    "editor_lobby_wall",
    "editor_lobby_floor",   "editor_shirt_tab",   "editor_pants_tab",  "editor_shoes_tab",
    "editor_hat_tab",       "editor_jacket_tab",  "editor_accd_tab",   "editor_accb_tab",
    "editor_accc_tab",      "editor_acca_tab",
};

// Rests clear and hidden on frame 1; "quickfadeout" darkens to black and stops on the last frame.
class EditorFader : public rt::MovieClip {
 public:
  static constexpr int kFrames = 10;
  explicit EditorFader(const rt::MakeKey& key) : rt::MovieClip(key) {
    for (int frame = 1; frame <= kFrames; ++frame)
      addFrameScript(frame - 1, [this, frame] {
        setAlpha(static_cast<double>(frame - 1) / (kFrames - 1));
        setVisible(frame > 1);
        if (frame == 1 || frame == kFrames) stop();
      });
  }
};

// The knob slides from the chef's end (frame 1) to the server's end (last frame).
// The button under it stays put: it is the switch's whole face, so a tap anywhere
// on the switch flips it.
class EditorSwitchSlider : public rt::MovieClip {
 public:
  static constexpr int kFrames = 8;
  static constexpr double kTravel = 60;
  explicit EditorSwitchSlider(const rt::MakeKey& key) : rt::MovieClip(key) {
    for (int frame = 1; frame <= kFrames; ++frame)
      addFrameScript(frame - 1, [this, frame] {
        if (auto button = slot<rt::DisplayObjectContainer>("switch_btn"))
          if (auto knob = button->getChildByName("knob")) knob->setX(kTravel * (frame - 1) / (kFrames - 1));
        stop();
      });
  }
};

}  // namespace

void registerEditorTimelineClasses(assets::SymbolClassRegistry& registry) {
  for (const char* symbol : kRestingSymbols)
    registry.add(symbol, [] { return rt::make<rt::ScriptedClip>(std::span(kRestRows)); });
  registry.add(EDITOR_NONAME_SYMBOL, [] { return rt::make<rt::ScriptedClip>(std::span(kNonameRows)); });
  registry.add(EDITOR_FADER_SYMBOL, [] { return rt::make<EditorFader>(); });
  registry.add(EDITOR_SWITCH_SYMBOL, [] { return rt::make<EditorSwitchSlider>(); });
}

}  // namespace crisporahd_interface_fla_fla
