#pragma once
// Draws a display tree with cairo. The walk carries a RenderState down the tree:
// the matrix to the surface, the concatenated colour transform (alpha is its
// alpha multiplier) and the antialias mode. Solid colours (fills, lines, text,
// captions) take the transformed colour directly; bitmaps under a colour
// transform go through a copy whose pixels are transformed. Masks and glows use
// groups. Invisible objects are skipped and content outside the clip is culled.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"

namespace rt {

class BitmapData;
class DisplayObject;
class Stage;
struct PlaceholderLook;

// A placeholder caption as drawn: its words, the surface box its lines take,
// and whether a line ends cut short in an ellipsis, its look too narrow for it.
struct ShownCaption {
  std::string text;
  Rectangle box;
  bool cut = false;
};

struct RenderOptions {
  bool antialias = true;   // off for stage quality "low": every pixel takes one colour
  bool captions = true;    // placeholder captions (a developer key hides them)
  bool smoothing = false;  // smooth every bitmap, not only those that ask for it
  // When set, every caption drawn is listed here in drawing order, for checks
  // of what a player can read.
  std::vector<ShownCaption>* shownCaptions = nullptr;
};

class RenderState {
 public:
  struct Frame;         // what stays the same for one whole render
  struct CaptionLayer;  // captions put off until a sprite with captions on top is drawn

  cairo_t* cr = nullptr;
  Matrix matrix;         // from the object's space to the surface
  ColorTransform color;  // concatenated from the render root down
  const Frame* frame = nullptr;
  CaptionLayer* captions = nullptr;  // where looks put their captions, when not drawn with them

  const RenderOptions& options() const;
  // Puts `matrix` on the cairo context.
  void applyMatrix() const;
  // A straight 0xAARRGGBB colour through the colour transform, as the source
  // of `cr` (or of another context).
  void setSourceColor(uint32_t argb, cairo_t* target = nullptr) const;
  uint32_t transformed(uint32_t argb) const;
  // Whether a local rectangle can reach the visible part of the surface.
  bool visible(const Rectangle& local) const;
};

class Renderer {
 public:
  // Draws root's subtree in root's own coordinates (its own matrix, colour
  // transform and visibility are not applied) under `base` and `color`.
  static void render(const DisplayObject& root, cairo_t* cr, const Matrix& base, const RenderOptions& options = {},
                     const ColorTransform& color = {});
};

// A placeholder's caption: the symbol's short name, and for a clip of several
// frames a second line "f<current>/<total>" with the current label.
std::string placeholderCaption(const PlaceholderLook& look, const DisplayObject& object);

// The stage onto a surface (RGB24 in the window), cleared to black and scaled
// from the stage's size to the surface's. Quality "low" turns antialiasing off.
void renderStageTo(const Stage& stage, cairo_surface_t* target, RenderOptions options = {});

// A window's partial redraws. The part of the surface to draw again, in whole
// pixels: where each object noted on the stage since the last take was painted
// and where it paints now, or all of the surface (`whole`) when that is most of
// it or when `whole` is asked for. Takes the stage's noted changes.
struct DamageArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool whole = false;
  bool empty() const { return !whole && (width <= 0 || height <= 0); }
};
DamageArea takeStageDamage(const Stage& stage, int surfaceWidth, int surfaceHeight, bool whole);
// Draws the stage as renderStageTo does, inside the area only, and keeps where
// every object painted for the next damage.
void renderStageArea(const Stage& stage, cairo_surface_t* target, const DamageArea& area, RenderOptions options = {});
// A snapshot of the stage at its own size.
std::shared_ptr<BitmapData> renderStage(const Stage& stage);

}  // namespace rt
