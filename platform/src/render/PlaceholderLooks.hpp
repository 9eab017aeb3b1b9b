#pragma once
// Drawing of placeholder looks, for the renderer.
#include <string>
#include <vector>

#include "rt/display/Sprite.hpp"
#include "rt/render/Renderer.hpp"

namespace rt {

// The captions of the looks a sprite with captions on top holds, in drawing order,
// each with where and how its look was drawn.
struct RenderState::CaptionLayer {
  struct Caption {
    const PlaceholderLook* look;
    std::string text;
    Matrix matrix;
    ColorTransform color;
  };
  std::vector<Caption> captions;
  Rectangle room;  // the sprite's bounds on the surface: captions move only within it
};

}  // namespace rt

namespace rt::render_detail {

// The look's fill, its darker 1 px ring and its caption; the caption goes to
// `st.captions` instead when that is set.
void drawLook(const PlaceholderLook& look, const DisplayObject& object, const RenderState& st);
// The layer's captions over what is drawn, each in a halo of the opposite
// lightness that reads over whatever lies beneath.
void drawCaptionLayer(const RenderState::CaptionLayer& layer, const RenderState& st);
// Called once per render: the look cache ages and drops what was not drawn lately.
void nextLookFrame();

}  // namespace rt::render_detail
