#pragma once
// The lobby's walls, floor and trim as one bitmap behind a close-up counter
// scene: drawn once a day from a backdrop symbol dressed in the player's
// wallpaper, flooring and trim colour, so the scene does not redraw the art.
#include <string>

#include "rt/display/Ref.hpp"

namespace rt {
class Bitmap;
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
  // skipped; a missing symbol throws.
  static rt::Ref<rt::Bitmap> draw(const data::UserData& user, const std::string& symbol);
};

}  // namespace dinerGame::utils
