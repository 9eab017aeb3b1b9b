// The lobby editor's picture of the room: the backdrop symbol with the chosen
// wallpaper, flooring, trim and countertop, drawn once at the cached-art scale.
#include <exception>
#include <memory>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/geom/Matrix.hpp"

namespace dinerGame::screens {

rt::ColorTransform LobbyEditorScreen::createColorTransform(double color) {
  return data::ClothingData::createColorTransform(color);
}

// The picture is drawn s times larger and shown at 1/s, so it keeps its 915 by 480 place while
// holding finer pixels: with s at 2 the bitmap is 1830 by 960 and is scaled by 0.5. The caller
// puts it on the stage.
rt::Ref<rt::Bitmap> LobbyEditorScreen::createLobbyBackdropBitmap() {
  const auto& user = *gameObj->userData;
  // The same dressed room the order counter draws, countertop included.
  auto backdrop = OrderScreen::dressLobbyBackdrop(*gameObj, BACKDROP_SYMBOL, true);
  // Tinting the swatches here keeps them in step with the profile at each redraw.
  clip->child("trim_swatch")->setColorTransform(createColorTransform(user.lobbyTrim));
  clip->child("top_swatch")->setColorTransform(createColorTransform(user.lobbyTop));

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

// On the first call, from setupScreen, there is no old picture and only the last two steps run.
// Later calls dispose the old pixels before drawing new ones.
void LobbyEditorScreen::updateLobbyBitmap() {
  if (backdropBitmap) {
    if (auto old = backdropBitmap->bitmapData()) old->dispose();
    // A failed removal is swallowed so that the new picture still goes up.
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
