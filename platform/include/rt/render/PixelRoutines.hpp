#pragma once
// Pixel loops the renderer runs over cairo image data.
#include <cstdint>

namespace rt {

struct ColorTransform;

// A straight (not premultiplied) 0xAARRGGBB colour through a colour transform:
// each channel times its multiplier plus its offset, rounded and clamped to 0..255.
uint32_t transformColor(uint32_t argb, const ColorTransform& ct);
// The same over cairo ARGB32 pixels, which are premultiplied: each pixel is
// unpremultiplied, transformed, clamped and premultiplied again.
void applyColorTransform(uint8_t* data, int width, int height, int stride, const ColorTransform& ct);

// Blurs an 8-bit alpha plane in place: `passes` box blurs of radius `radiusX`
// across and `radiusY` down (a window of 2r + 1; outside the plane counts as 0).
void boxBlurAlpha(uint8_t* data, int width, int height, int stride, int radiusX, int radiusY, int passes);
// Multiplies every alpha by `strength`, clamped to 0..255.
void scaleAlpha(uint8_t* data, int width, int height, int stride, double strength);

}  // namespace rt
