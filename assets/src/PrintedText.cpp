/*
 * Paints an optional solid box behind a text field, then lets TextField draw over it; a matrix
 * refused by showsThrough leaves both out.
 */
#include "assets/PrintedText.hpp"

#include <cairo.h>

#include "rt/render/Renderer.hpp"

namespace assets {

void PrintedText::renderContent(rt::RenderState& state) const {
  if (!showsThrough(state.matrix)) return;
  if (background_) {
    const rt::Rectangle box = contentBounds(false).value_or(rt::Rectangle());
    // A box out of view skips the text as well.
    if (!state.visible(box)) return;
    state.applyMatrix();
    cairo_new_path(state.cr);
    cairo_rectangle(state.cr, box.x, box.y, box.width, box.height);
    state.setSourceColor(0xFF000000u | *background_);
    cairo_fill(state.cr);
  }
  TextField::renderContent(state);
}

}  // namespace assets
