// The lobby editor's picture of the room: the backdrop symbol with the chosen
// wallpaper, flooring, trim and countertop, drawn once at the cached-art scale.
#include <exception>
#include <memory>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/geom/Matrix.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;

rt::ColorTransform LobbyEditorScreen::createColorTransform(double color) {
  return data::ClothingData::createColorTransform(color);
}

rt::Ref<rt::Bitmap> LobbyEditorScreen::createLobbyBackdropBitmap() {
  const auto& user = *gameObj->userData;
  auto backdrop = ClipUtility::getNewMovieClip(BACKDROP_SYMBOL);
  auto holder = backdrop->mc("holder");
  for (int k = 1; k <= WALL_PIECES; ++k)
    holder->path<rt::MovieClip>("wallparts.wall" + std::to_string(k))->gotoAndStop(user.lobbyWallpaper);
  for (int k = 1; k <= FLOOR_PIECES; ++k)
    holder->path<rt::MovieClip>("floorparts.floor" + std::to_string(k))->gotoAndStop(user.lobbyFlooring);
  holder->child("trim")->setColorTransform(createColorTransform(user.lobbyTrim));
  holder->child("countertop")->setColorTransform(createColorTransform(user.lobbyTop));
  clip->child("trim_swatch")->setColorTransform(createColorTransform(user.lobbyTrim));
  clip->child("top_swatch")->setColorTransform(createColorTransform(user.lobbyTop));
  holder->child("wallparts")->setMask(holder->child("wallmask"));
  holder->child("floorparts")->setMask(holder->child("floormask"));

  const double s = gameObj->upscaleAmount;
  auto data = std::make_shared<rt::BitmapData>(rt::num::toInt32(BACKDROP_WIDTH * s),
                                               rt::num::toInt32(BACKDROP_HEIGHT * s), true, 0x00FFFFFF);
  const rt::Matrix scale(s, 0, 0, s, 0, 0);
  data->draw(*backdrop, &scale, nullptr, nullptr, false);
  auto bitmap = rt::make<rt::Bitmap>(data, "auto", false);
  bitmap->smoothing = true;
  bitmap->setScaleX(1 / s);
  bitmap->setScaleY(1 / s);
  return bitmap;
}

void LobbyEditorScreen::updateLobbyBitmap() {
  if (backdropBitmap) {
    if (auto old = backdropBitmap->bitmapData()) old->dispose();
    try {
      clip->mc("backdrop_holder")->removeChild(backdropBitmap);
    } catch (const std::exception&) {
    }
    backdropBitmap = nullptr;
  }
  backdropBitmap = createLobbyBackdropBitmap();
  clip->mc("backdrop_holder")->addChild(backdropBitmap);
}

}  // namespace dinerGame::screens
