#pragma once
// Pixel loops the renderer runs over cairo image data.
#include <cstdint>

namespace rt {

// Blurs an 8-bit alpha plane in place: `passes` box blurs of radius `radiusX`
// across and `radiusY` down (a window of 2r + 1; outside the plane counts as 0).
void boxBlurAlpha(uint8_t* data, int width, int height, int stride, int radiusX, int radiusY, int passes);
// Multiplies every alpha by `strength`, clamped to 0..255.
void scaleAlpha(uint8_t* data, int width, int height, int stride, double strength);

}  // namespace rt
