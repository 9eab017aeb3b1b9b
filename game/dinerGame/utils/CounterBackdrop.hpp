#pragma once
// The lobby's walls, floor and trim as one bitmap behind a close-up counter
// scene: drawn once a day from a backdrop symbol dressed in the player's
// wallpaper, flooring and trim colour, so the scene does not redraw the art.
#include <string>

#include "rt/display/Ref.hpp"

namespace rt {
class Bitmap;
class DisplayObjectContainer;
}
namespace dinerGame::data {
class UserData;
}

namespace dinerGame::utils {

class CounterBackdrop {
 public:
  static constexpr int WIDTH = 942;
  static constexpr int HEIGHT = 530;
  // A new bitmap of `symbol` (whose child `holder` holds the wall and floor
  // parts, the trim and the masks), smoothed. A missing wall or floor piece is
  // skipped; a missing symbol throws. Bitmaps of the same symbol and lobby
  // share their picture while one is alive: it must not be drawn on or disposed.
  static rt::Ref<rt::Bitmap> draw(const data::UserData& user, const std::string& symbol);
  // Adds `bitmap` to the scene's `holder`, centred on the 640-wide scene and
  // reaching 40 above its top, as every counter scene shows it; with
  // `clearFilters` the holder's filters go, so the still picture is not refiltered.
  static void place(rt::DisplayObjectContainer& holder, const rt::Ref<rt::Bitmap>& bitmap, bool clearFilters = false);
};

}  // namespace dinerGame::utils
