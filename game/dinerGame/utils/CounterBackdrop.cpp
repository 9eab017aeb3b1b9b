/*
 * Dresses a backdrop symbol in the player's lobby choices, renders it to pixels and sets the
 * result behind a counter scene. A request first looks in a map of weak references for a living
 * picture drawn from the same player object, symbol and lobby values, and on a hit only wraps it
 * in a new Bitmap. On a miss it builds the clip, sets frames, tint and masks, renders it and notes
 * the picture in the map. The bitmaps own the pixels and the map does not, so dropping the last
 * bitmap frees them.
 */
#include "dinerGame/utils/CounterBackdrop.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"

namespace dinerGame::utils {

namespace {

// Piece names count from 1, so a count of 12 covers "wall1" to "wall12".
void sendPieces(const rt::MovieClip& parts, const char* prefix, int count, double frame) {
  for (int i = 1; i <= count; ++i)
    if (auto piece = parts.getChildByName(prefix + std::to_string(i)).tryAs<rt::MovieClip>()) piece->gotoAndStop(frame);
}

// The pictures on show, by what draws them: the counter scenes of one lobby
// share one (2 MB each), and it goes with the last bitmap that shows it.
using PictureKey = std::tuple<const data::UserData*, std::string, double, double, std::uint32_t>;
std::map<PictureKey, std::weak_ptr<rt::BitmapData>>& picturesShown() {
  static std::map<PictureKey, std::weak_ptr<rt::BitmapData>> pictures;
  return pictures;
}

}  // namespace

rt::Ref<rt::Bitmap> CounterBackdrop::draw(const data::UserData& user, const std::string& symbol) {
  auto& shown = picturesShown();
  // Sweeping on each call keeps dead entries from piling up as lobbies are redecorated.
  std::erase_if(shown, [](const auto& entry) { return entry.second.expired(); });
  const PictureKey key{&user, symbol, user.lobbyWallpaper, user.lobbyFlooring, user.lobbyTrim};
  // A picture that is still held but already disposed counts as a miss; the fresh one then takes
  // over its entry.
  if (auto it = shown.find(key); it != shown.end())
    if (auto data = it->second.lock(); data && !data->disposed()) return rt::make<rt::Bitmap>(data, "auto", true);

  auto art = marrowby::api::utils::ClipUtility::getNewMovieClip(symbol);
  auto holder = art->mc("holder");
  auto wallparts = holder->mc("wallparts");
  auto floorparts = holder->mc("floorparts");
  sendPieces(*wallparts, "wall", 12, user.lobbyWallpaper);
  sendPieces(*floorparts, "floor", 9, user.lobbyFlooring);
  holder->child("trim")->setColorTransform(data::ClothingData::createColorTransform(user.lobbyTrim));
  // The masks must be in place before the draw below, since the rendered pixels cannot be clipped
  // by them afterwards.
  wallparts->setMask(holder->child("wallmask"));
  floorparts->setMask(holder->child("floormask"));

  auto data = std::make_shared<rt::BitmapData>(WIDTH, HEIGHT, true, 0);
  const rt::Rectangle clipRect(0, 0, WIDTH, HEIGHT);
  data->draw(*art, nullptr, nullptr, &clipRect, true);
  // Only a weak reference is stored here; the local `data` keeps the picture alive until the
  // Bitmap takes it.
  shown[key] = data;
  return rt::make<rt::Bitmap>(data, "auto", true);
}

void CounterBackdrop::place(rt::DisplayObjectContainer& holder, const rt::Ref<rt::Bitmap>& bitmap, bool clearFilters) {
  holder.addChild(bitmap);
  // For an unscaled 942-wide picture this gives 320 - 471 = -151, so 151 pixels hang over on
  // either side of the 640-wide scene.
  bitmap->setX(320 - bitmap->width() / 2);
  bitmap->setY(-40);
  if (clearFilters) holder.setFilters({});
}

}  // namespace dinerGame::utils
