/*
 * Builds the lobby symbol, sets its wall and floor pieces to the chosen frames, tints the trim,
 * applies the masks and renders the whole into a new transparent picture. No picture is kept
 * between calls, so each call pays for a full draw and its caller gets pixels of its own.
 */
#include "dinerGame/utils/LobbyBackdrop.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/geom/Rectangle.hpp"

namespace dinerGame::utils {

namespace {
constexpr int kWallPieces = 12;
constexpr int kFloorPieces = 9;
}  // namespace

// For 0xFF8000 the multipliers are 255/255 = 1 for red, 128/255, about 0.5, for green and 0 for
// blue. Alpha stays at 1, and bits above the lowest 24 are ignored.
rt::ColorTransform lobbyColorTransform(double color) {
  const auto c = static_cast<uint32_t>(rt::num::toInt32(color));
  return rt::ColorTransform(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
}

rt::Ref<rt::Bitmap> drawLobbyBackdrop(double wallpaper, double flooring, double trimColor) {
  auto lobby = marrowby::api::utils::ClipUtility::getNewMovieClip(LOBBY_BACKDROP_SYMBOL);
  auto holder = lobby->mc("holder");
  for (int n = 1; n <= kWallPieces; ++n)
    holder->path<rt::MovieClip>("wallparts.wall" + std::to_string(n))->gotoAndStop(wallpaper);
  for (int n = 1; n <= kFloorPieces; ++n)
    holder->path<rt::MovieClip>("floorparts.floor" + std::to_string(n))->gotoAndStop(flooring);
  holder->child("trim")->setColorTransform(lobbyColorTransform(trimColor));
  // Masks go on before the draw so that the picture holds only the clipped walls and floor.
  holder->child("wallparts")->setMask(holder->child("wallmask"));
  holder->child("floorparts")->setMask(holder->child("floormask"));

  auto data = std::make_shared<rt::BitmapData>(LOBBY_BACKDROP_WIDTH, LOBBY_BACKDROP_HEIGHT, true, 0x00000000);
  const rt::Rectangle area(0, 0, LOBBY_BACKDROP_WIDTH, LOBBY_BACKDROP_HEIGHT);
  data->draw(*lobby, nullptr, nullptr, &area, true);
  return rt::make<rt::Bitmap>(data, "auto", true);
}

}  // namespace dinerGame::utils
