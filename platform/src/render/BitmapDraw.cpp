// BitmapData::draw lives with the renderer: it draws a subtree the same way the stage is drawn.
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayChanges.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/Renderer.hpp"

namespace rt {

void BitmapData::draw(const DisplayObject& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      const Rectangle* clipRect, bool smoothing) {
  cairo_surface_t* target = surface();  // ArgumentError once disposed
  CairoPtr cr(cairo_create(target));
  if (clipRect) {
    cairo_rectangle(cr.get(), clipRect->x, clipRect->y, clipRect->width, clipRect->height);
    cairo_clip(cr.get());
  }
  RenderOptions options;
  options.smoothing = smoothing;
  // The quality of the stage the source is on decides antialiasing, as on screen.
  if (const Stage* stage = source.stage(); stage && stage->quality() == "low") options.antialias = false;
  Renderer::render(source, cr.get(), matrix ? *matrix : Matrix(), options,
                   colorTransform ? *colorTransform : ColorTransform());
  cairo_surface_flush(target);
  noteDisplayChange();
}

}  // namespace rt
