/*
 * Holds the facts of one lobby item and works out its points and its place on the wall or floor
 * grid. The item type picks the grid, and firstLobbyAnchor relies on fitsLobbyGrid for the bounds
 * while its caller decides which tiles are free.
 */
#include "dinerGame/data/FurniData.hpp"

#include <cmath>
#include <utility>

namespace dinerGame::data {

// The parameters hide the members of the same name and the strings are moved out of them, so code
// added to the body must not read those parameters.
FurniData::FurniData(std::string theme, std::string tag, std::string title, int price, std::string effect,
                     std::string description, std::string type, int width, int depth, int waitingOffset,
                     std::string special, std::string scoreType, std::string toppingType, bool inStore)
    : inStore(inStore),
      tag(std::move(tag)),
      title(std::move(title)),
      effect(std::move(effect)),
      description(std::move(description)),
      type(std::move(type)),
      special(std::move(special)),
      scoreType(std::move(scoreType)),
      toppingType(std::move(toppingType)),
      theme(std::move(theme)),
      price(price),
      waitingOffset(waitingOffset),
      width(width),
      depth(depth) {}

int FurniData::getMaxPoints(const std::string& forTheme) const {
  // An offset of 3 gives 30 points, or 60 when the theme matches.
  int points = waitingOffset * 10;
  if (theme == forTheme) points *= SCORE_MONTH_MULTI;
  return points;
}

bool FurniData::fitsLobbyGrid(double x, double y) const {
  const bool poster = type == TYPE_POSTER;
  if (!poster && type != TYPE_FURNI) return false;
  const double rows = poster ? WALL_GRID_ROWS : FLOOR_GRID_ROWS;
  // A poster's depth is its height on the wall.
  const double tall = poster ? depth : 1;
  // Not a number, or part of a tile, is no tile at all.
  if (!std::isfinite(x) || !std::isfinite(y) || x != std::floor(x) || y != std::floor(y)) return false;
  // The far edge may touch the border: a piece 2 wide fits at column 14 but not at 15.
  return x >= 0 && y >= 0 && x + width <= LOBBY_GRID_COLUMNS && y + tall <= rows;
}

std::optional<std::pair<double, double>> FurniData::firstLobbyAnchor(
    const std::function<bool(double, double)>& free) const {
  // The bounds are tested first, so the callback sees only anchors where the item fits the grid.
  auto ok = [&](double x, double y) { return fitsLobbyGrid(x, y) && free(x, y); };
  if (type == TYPE_POSTER) {
    for (double row = 0; row < WALL_GRID_ROWS; ++row)
      for (double column = 0; column < LOBBY_GRID_COLUMNS; ++column)
        if (ok(column, row)) return std::pair{column, row};
  } else if (type == TYPE_FURNI) {
    for (double column = 0; column < LOBBY_GRID_COLUMNS; ++column)
      for (double row = 0; row < FLOOR_GRID_ROWS; ++row)
        if (ok(column, row)) return std::pair{column, row};
  }
  return std::nullopt;
}

}  // namespace dinerGame::data
