#pragma once
// The lobby editor on the overlay layer; its back button calls
// removeLobbyEditorScreen and showStartDayPanel.
// Not yet built: this class has only the interface the game shell and the
// furniture items use; it shows nothing yet and its grids take nothing.
#include "dinerGame/core/StandIn.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::data {
class FurniData;
}
namespace dinerGame::models {
class FurnitureItem;
}

namespace dinerGame::screens {

class LobbyEditorScreen {
 public:
  explicit LobbyEditorScreen(core::GameModule* gameObj) : gameObj(gameObj) {}
  LobbyEditorScreen(const LobbyEditorScreen&) = delete;
  LobbyEditorScreen& operator=(const LobbyEditorScreen&) = delete;
  virtual ~LobbyEditorScreen() = default;

  // Removes the screen's listeners and clips.
  virtual void destroy() {}

  // --- what a furniture item asks of the editor ---
  virtual bool isWallGridFree(double /*x*/, double /*y*/, double /*w*/, double /*h*/) { return false; }
  virtual bool isFloorGridFree(double /*x*/, double /*y*/, double /*w*/, double /*h*/) { return false; }
  // Takes the item's cells and records the placement.
  virtual void placeFurni(const data::FurniData& /*data*/, double /*x*/, double /*y*/) {}
  // Frees the item's cells and removes the placement.
  virtual void pickupFurni(const data::FurniData& /*data*/, double /*x*/, double /*y*/) {}
  // Puts the item back into the inventory and destroys it.
  virtual void putAwayFurni(models::FurnitureItem* /*item*/) {}
  virtual void setActiveFurni(models::FurnitureItem* item) { activeFurni = item; }
  // Regrades the layout; with data, shows the match star at (x, y).
  virtual void gradeLayout(const data::FurniData* /*data*/, double /*x*/, double /*y*/) {}
  virtual void showFurniHUD(models::FurnitureItem* /*item*/) {}
  virtual void hideFurniHUD(models::FurnitureItem* /*item*/, bool /*force*/) {}

  core::GameModule* gameObj;
  // The screen clip: the pointer position, the layer clips and the put-away tray.
  rt::Ref<rt::MovieClip> clip;
  // The item in the player's hand, or null.
  models::FurnitureItem* activeFurni = nullptr;
  bool shouldShowPutAway = false;
  bool showTrimPopup = false;
  bool showTopPopup = false;
  double wallGridWidth = 16;
  double wallGridHeight = 7;
  double floorGridWidth = 16;
  double floorGridHeight = 3;

 protected:
  LobbyEditorScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
