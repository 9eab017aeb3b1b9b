/*
 * Builds the small pictures of lobby items. Wallpaper and flooring are drawn as two repeated
 * strips on the frame given by surfaceNumber, while other items use the symbol named by their tag,
 * scaled down if needed. Each call returns a newly built clip.
 */
#include "dinerGame/screens/LobbyThumbnails.hpp"

#include <cstdlib>
#include <string>

#include "dinerGame/data/FurniData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/Shape.hpp"

namespace dinerGame::screens {

using data::FurniData;
using marrowby::api::utils::ClipUtility;

namespace {

constexpr double kWallpaperMaskHeight = 245;

}  // namespace

// Parses the digits after the prefix and falls back to 1 for a foreign prefix, no digits, zero or
// a negative number, so the result can serve as a frame number.
int surfaceNumber(const FurniData& data) {
  const std::string prefix = data.type == FurniData::TYPE_FLOORING ? "floor" : "wall";
  if (data.tag.rfind(prefix, 0) != 0) return 1;
  const int n = std::atoi(data.tag.c_str() + prefix.size());
  return n > 0 ? n : 1;
}

rt::Ref<rt::MovieClip> makeSurfaceThumbnail(const FurniData& data, double scale) {
  const bool isWallpaper = data.type == FurniData::TYPE_WALLPAPER;
  const char* symbol = isWallpaper ? "wallpaper_holder" : "flooring_chunk";
  const int n = surfaceNumber(data);
  auto holder = rt::make<rt::MovieClip>();
  auto first = ClipUtility::getNewMovieClip(symbol);
  auto second = ClipUtility::getNewMovieClip(symbol);
  first->gotoAndStop(n);
  second->gotoAndStop(n);
  holder->addChild(first);
  holder->addChild(second);
  // Measured after the frame is set, as the width can differ between frames.
  second->setX(first->width());
  if (isWallpaper) {
    for (const auto& strip : {first, second}) {
      auto mask = rt::make<rt::MovieClip>();
      mask->graphics().beginFill(0x000000, 1);
      mask->graphics().drawRect(0, 0, strip->width(), kWallpaperMaskHeight);
      mask->graphics().endFill();
      mask->setX(strip->x());
      // The mask sits in the same holder as its strip, so both share coordinates and the scale
      // below.
      holder->addChild(mask);
      strip->setMask(mask);
    }
  }
  holder->setScaleX(scale);
  holder->setScaleY(scale);
  return holder;
}

rt::Ref<rt::MovieClip> fitItemThumbnail(const FurniData& data, double boxWidth, double boxHeight) {
  auto picture = ClipUtility::getNewMovieClip(data.tag);
  if (picture->height() > boxHeight || picture->width() > boxWidth) {
    // A 146 x 60 picture in a 73 x 60 box gets factor 0.5 and becomes 73 x 30.
    const double factor =
        picture->height() > picture->width() ? boxHeight / picture->height() : boxWidth / picture->width();
    picture->setScaleX(picture->scaleX() * factor);
    picture->setScaleY(picture->scaleY() * factor);
  }
  const double w = picture->width();
  const double h = picture->height();
  if (data.type == FurniData::TYPE_FURNI) {
    picture->setX((boxWidth - w) / 2);
    // For that size y is 60 - 15 = 45, the bottom edge of the centred picture.
    picture->setY(boxHeight - (boxHeight - h) / 2);
  } else if (data.type == FurniData::TYPE_POSTER) {
    picture->setX((boxWidth - w) / 2);
    picture->setY((boxHeight - h) / 2);
  }
  return picture;
}

}  // namespace dinerGame::screens
