#pragma once
// The end of a press-and-hold or a drag. The player may lift the finger (or the
// mouse button) anywhere: over the art, beside it in the side strips of a wide
// window, or outside the window. Over the art the release bubbles up to the
// area that holds it; anywhere else it reaches only the stage.
#include <functional>

namespace rt {
class DisplayObjectContainer;
class ListenerScope;
class MouseEvent;
class Stage;
}  // namespace rt

namespace dinerGame::utils {

// Calls `release` once for each pointer-up: the area's own listener hears the
// ones over it, the stage's the rest. Both listeners live in `scope`.
void listenForRelease(rt::ListenerScope& scope, rt::DisplayObjectContainer& area, rt::Stage& stage,
                      std::function<void(rt::MouseEvent&)> release);

}  // namespace dinerGame::utils
