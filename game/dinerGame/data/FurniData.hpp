#pragma once
// One lobby item: furniture, poster, wallpaper or flooring.
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace dinerGame::data {

class FurniData {
 public:
  static inline const std::string TYPE_FURNI = "furni";
  static inline const std::string TYPE_POSTER = "poster";
  static inline const std::string TYPE_WALLPAPER = "wallpaper";
  static inline const std::string TYPE_FLOORING = "flooring";

  static inline const std::string SPECIAL_ARCADE = "arcade";
  static inline const std::string SPECIAL_COFFEE = "coffee";
  static inline const std::string SPECIAL_SODA = "soda";
  static inline const std::string SPECIAL_PUNCH = "punch";
  static inline const std::string SPECIAL_BUBBLEGUM = "bubblegum";
  static inline const std::string SPECIAL_NEWSPAPER = "newspaper";
  static inline const std::string SPECIAL_BOOK = "book";
  static inline const std::string SPECIAL_COMICS = "comics";
  static inline const std::string SPECIAL_MUSIC = "music";
  static inline const std::string SPECIAL_SCORE = "score";
  static inline const std::string SPECIAL_SCOREBUBBLEGUM = "scorebubblegum";

  // Lobby points double for an item of the current month's theme.
  static constexpr int SCORE_MONTH_MULTI = 2;
  // The lobby's tile grids: 16 columns of wall 7 rows high and of floor 3 rows deep.
  static constexpr int LOBBY_GRID_COLUMNS = 16;
  static constexpr int WALL_GRID_ROWS = 7;
  static constexpr int FLOOR_GRID_ROWS = 3;

  FurniData(std::string theme, std::string tag, std::string title, int price, std::string effect,
            std::string description, std::string type, int width = 1, int depth = 1, int waitingOffset = 0,
            std::string special = "none", std::string scoreType = "none", std::string toppingType = "none",
            bool inStore = true);

  // waitingOffset x 10, doubled when the item's theme is the given one.
  int getMaxPoints(const std::string& theme = "") const;

  // Whether the item, anchored at tile (x, y), covers whole tiles of its grid
  // and none past its edges: a poster on the wall's, a floor piece (one row
  // deep) on the floor's. Wallpaper and flooring stand on no grid. Only a
  // damaged layout asks for anything else.
  bool fitsLobbyGrid(double x, double y) const;
  // The first anchor where the lobby editor puts the item when it comes out of
  // the inventory, among those on its grid that `free` accepts: a poster fills
  // the wall from the top-left, row by row; a floor piece takes the leftmost
  // place, the back row first. None for wallpaper and flooring, or where none is free.
  std::optional<std::pair<double, double>> firstLobbyAnchor(const std::function<bool(double, double)>& free) const;

  bool inStore = true;
  std::string tag;
  std::string title;
  // "Waiting" for ordinary items; the boosted topping or customer for score items.
  std::string effect;
  std::string description;
  std::string type;
  std::string special;
  // Score items: where the bonus applies ("build", "customer", "grill"); music items: the music kind.
  std::string scoreType;
  // Score items: the food tag or customer group the bonus is for.
  std::string toppingType;
  // Month theme letter, "g" for general items, "mgb"/"mgs"/"mgg" for mini-game prize pieces.
  std::string theme;
  int price = 0;          // cents
  int waitingOffset = 0;  // seconds of extra patience; also the base of the lobby points
  int width = 1;          // lobby grid tiles
  int depth = 1;
};

}  // namespace dinerGame::data
