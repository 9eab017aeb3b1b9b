#pragma once
// The library's side of a symbol, as read from assets/data/*.json: its frames,
// labels, timeline children, bounds and placeholder look, or the size and
// recipe of a bitmap or sound. The program's side (frame scripts) lives in the
// symbol classes registered in a SymbolClassRegistry.
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "rt/display/FrameLabel.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"

namespace assets {

struct TextDef {
  double w = 100, h = 20;
  std::string font = "Arial";
  double size = 12;
  uint32_t color = 0;
  std::string align = "left";
  bool multiline = false;
  std::string text;
  std::optional<uint32_t> background;  // 0xRRGGBB filling the box behind the text
  bool upright = false;                // drawn only while it stands unturned and unmirrored
};

// Child kinds that are not library symbols.
inline constexpr const char* kEmptyChild = "@empty";  // an empty clip: a holder the code fills
inline constexpr const char* kTextChild = "@text";
inline constexpr const char* kShapeChild = "@shape";  // a plain filled rectangle

struct ChildPlacement {
  std::string name;
  std::string symbol;  // a symbol name, kEmptyChild, kTextChild or kShapeChild
  int firstFrame = 1, lastFrame = INT_MAX;
  int depth = 0;  // stacking order: higher is in front
  rt::Matrix matrix;
  double alpha = 1;
  bool visible = true;
  std::optional<bool> mouseEnabled;
  std::optional<TextDef> text;        // kTextChild
  rt::Rectangle shapeBounds;          // kShapeChild
  std::optional<uint32_t> shapeFill;  // kShapeChild; from the name's hash when absent
  std::string masks;                  // a sibling this child masks: shown only where this lies; not drawn itself
  bool isSymbol() const { return !symbol.empty() && symbol.front() != '@'; }
};

struct Look {
  enum class Shape { Rect, Ellipse };
  Shape shape = Shape::Rect;
  uint32_t fill = 0;                   // 0xRRGGBB
  std::optional<std::string> caption;  // none when absent: a caption only where it tells a player what a thing is
  bool showFrame = false;              // caption shows f<current>/<total> and the label (for the symbol viewer)
};

enum class Kind { MovieClip, Button, Bitmap, Sound };
const char* kindName(Kind);

struct SymbolDef {
  std::string name;
  Kind kind = Kind::MovieClip;
  int totalFrames = 1;
  std::vector<rt::FrameLabel> labels;    // ascending by frame
  std::vector<ChildPlacement> children;  // ascending by depth
  rt::Rectangle bounds;
  std::optional<Look> look;  // none: the symbol draws nothing of its own
  bool captionsOnTop = false;  // the captions of all its clip holds are drawn over all of it
  double soundMs = 0;
  std::string synth;
  int bmpW = 0, bmpH = 0;
  nlohmann::json gen;  // recipe of a generated bitmap
  std::string origin;  // data file, and the family pattern for generated names: for messages
};

}  // namespace assets
