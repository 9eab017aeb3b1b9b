#pragma once
// The player's lobby wall and floor drawn once into a picture: the backdrop of
// the character editor, the end-of-day results and the hire screen. The live
// art is dropped as soon as it is drawn.
#include "rt/display/Ref.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace rt {
class Bitmap;
}

namespace dinerGame::utils {

inline constexpr const char* LOBBY_BACKDROP_SYMBOL = "nowindowBackdropMC";
inline constexpr int LOBBY_BACKDROP_WIDTH = 942;
inline constexpr int LOBBY_BACKDROP_HEIGHT = 530;

// A tint that multiplies each channel by the colour's own (0xRRGGBB).
rt::ColorTransform lobbyColorTransform(double color);

// The wallpaper and flooring frames, with the trim tinted.
rt::Ref<rt::Bitmap> drawLobbyBackdrop(double wallpaper, double flooring, double trimColor);

}  // namespace dinerGame::utils
