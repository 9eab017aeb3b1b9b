#pragma once
// Pictures fetched from outside (the house ad) are read as PNG pixel data and
// nothing else; anything that is not a whole PNG within the size limits is
// refused.
#include <memory>
#include <string_view>

namespace rt {

class BitmapData;

inline constexpr int kMaxPictureSide = 2048;

// The picture, or null when the bytes are not a PNG of at most maxSide pixels a side.
std::shared_ptr<BitmapData> decodePngPicture(std::string_view bytes, int maxSide = kMaxPictureSide);

}  // namespace rt
