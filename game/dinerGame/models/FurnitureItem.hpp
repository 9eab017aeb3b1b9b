#pragma once
// One bought lobby piece on the lobby's tile grids: a poster or window on the
// wall, or a piece of furniture on the floor. In the lobby editor the player
// picks it up, drags it over the grids and drops it on free cells, on the
// put-away tray, or anywhere else to let it slide home. In the restaurant's
// lobby it only shows itself, and a tap on a music piece mutes or unmutes its
// music. The grids, the saved layout and the score belong to the editor.
#include <array>
#include <optional>
#include <string>

#include "dinerGame/data/FurniData.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Point.hpp"

namespace rt {
class Bitmap;
class Event;
class MouseEvent;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::screens {
class LobbyEditorScreen;
}

namespace dinerGame::models {

class FurnitureItem {
 public:
  FurnitureItem(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, const data::FurniData& data, double xtile,
                double ytile, bool isDragging, bool isLobby, bool shouldHilite);
  FurnitureItem(const FurnitureItem&) = delete;
  FurnitureItem& operator=(const FurnitureItem&) = delete;
  ~FurnitureItem();

  // A poster is its live symbol; a floor item a holder of the symbol drawn once at the upscale.
  rt::Ref<rt::MovieClip> createClip();
  void setupFurni();
  // Window posters take the lobby's trim colour.
  void updateWindowTint();
  // While in hand or sliding back.
  void updateFurni(rt::Event& event);
  // With true the tile under the editor's pointer, with false the item's own
  // tile; none when it lies outside the grid of the item's kind.
  std::optional<rt::Point> getGridTile(bool underPointer) const;
  // Moves the clip into `layer`, on top of it.
  void setContainer(const rt::Ref<rt::MovieClip>& layer);
  // Pick-up in the editor (mouse-down on the item).
  void selectFurni(rt::MouseEvent& event);
  // Drops the item in hand; with no event, places a new item at its own tile.
  void clickFurni(rt::MouseEvent* event);
  void destroy();
  // Tap on a music piece in the restaurant's lobby.
  void toggleMusicVolume(rt::MouseEvent& event);
  static rt::ColorTransform createColorTransform(double color);

  // --- grid geometry ---
  // Pixel position of the item's clip on anchor tile (c, r) of its kind's grid.
  std::optional<rt::Point> tileToPixel(double c, double r) const;
  // The tile of its kind's grid that a point of the screen clip falls into.
  std::optional<rt::Point> pixelToTile(double x, double y) const;
  bool isPoster() const { return data.type == data::FurniData::TYPE_POSTER; }
  bool isFloorItem() const { return data.type == data::FurniData::TYPE_FURNI; }
  bool isWindow() const;
  bool isMusicPiece() const;
  // "wall_layer", or "floor" + row + "_layer" for a floor item on row `ytile`.
  std::string layerNameFor(double row) const;

  static constexpr std::array<const char*, 4> WINDOW_TAGS = {"poster_window", "poster_window2", "poster_window3",
                                                             "poster_window4"};

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::Bitmap> bitmap;
  rt::Ref<rt::MovieClip> container;
  data::FurniData data;
  double xtile = 0;
  double ytile = 0;
  bool isDragging = false;
  double posterOffsetX = -16;
  double posterOffsetY = -16;
  double furniOffsetX = -16;
  double furniOffsetY = 16;
  double wallX = 117;
  double zoveV = 13;
  std::array<double, 3> floorX = {140, 121, 102};
  std::array<double, 3> floorY = {290, 358, 425};
  double tileWidth = 32;
  bool isLobby = false;
  bool shouldHilite = false;
  double lastXtile = 0;
  double lastYtile = 0;
  bool isTweeningBack = false;
  double tweenBackSpeed = 1.2;
  bool hasBeenPlacedOnce = false;
  // A customer is using the item (the lobby's activities).
  bool isOccupied = false;

 private:
  screens::LobbyEditorScreen* editor() const;
  rt::Point pointer() const;
  rt::Ref<rt::MovieClip> editorLayer(const std::string& name) const;
  void listenForFrames();
  void stopFrames();
  void playSound(const char* name) const;
  void closeEditorPopups(screens::LobbyEditorScreen& screen) const;

  rt::ListenerScope pointerScope_;
  rt::ListenerScope frameScope_;
};

}  // namespace dinerGame::models
