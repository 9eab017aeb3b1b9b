#pragma once
// Pictures of lobby items, shared by the shop's panels and the lobby editor's
// drawer: two strips of a wallpaper or flooring, or a piece fitted into a box.
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::data {
class FurniData;
}

namespace dinerGame::screens {

// Two `flooring_chunk` or `wallpaper_holder` strips on the item's frame, side by
// side, at `scale`; each wallpaper strip is masked 245 units high.
rt::Ref<rt::MovieClip> makeSurfaceThumbnail(const data::FurniData& data, double scale);

// The item's own symbol, shrunk to fit a box `boxWidth` x `boxHeight` (by the
// height when it is taller than wide, else by the width), then centred: a floor
// piece by its floor line (its origin), a poster by its top. Other types are
// returned unplaced.
rt::Ref<rt::MovieClip> fitItemThumbnail(const data::FurniData& data, double boxWidth, double boxHeight);

// The number after "wall" or "floor" in a wallpaper or flooring tag ("floor7" gives 7); 1 when none.
int surfaceNumber(const data::FurniData& data);

}  // namespace dinerGame::screens
