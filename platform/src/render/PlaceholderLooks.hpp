#pragma once
// Drawing of placeholder looks, for the renderer.
#include "rt/display/Sprite.hpp"
#include "rt/render/Renderer.hpp"

namespace rt::render_detail {

// The look's fill, its darker 1 px ring and its caption.
void drawLook(const PlaceholderLook& look, const DisplayObject& object, const RenderState& st);
// Called once per render: the look cache ages and drops what was not drawn lately.
void nextLookFrame();

}  // namespace rt::render_detail
