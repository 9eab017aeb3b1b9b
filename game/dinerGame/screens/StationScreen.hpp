#pragma once
// What the game object, the game cycle and the HUD ask of every one of the eight
// station screens. A station is built hidden; the HUD activates and deactivates
// it at full black; the game cycle updates every station on every frame of the
// day, shown or not. The defaults do nothing: a station overrides what it uses.
#include "dinerGame/core/StandIn.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class StationScreen {
 public:
  StationScreen(const StationScreen&) = delete;
  StationScreen& operator=(const StationScreen&) = delete;
  virtual ~StationScreen() = default;

  // The station's per-frame work, whether or not it is shown.
  virtual void updateScreen() {}
  // Applies the player's bought upgrades and placed furniture to the station.
  virtual void initStationUpgrades() {}
  virtual void activateScreen() {}
  virtual void deactivateScreen() {}
  // The window changed shape: what the station anchors to the visible area's
  // edges follows them, as its set-up placed it.
  virtual void placeEdgeElements() {}
  // Removes the station's listeners and clips and releases what it owns.
  virtual void destroy() {}

  core::GameModule* gameObj;
  // True while this station is the one on screen.
  bool isActive = false;

 protected:
  explicit StationScreen(core::GameModule* gameObj) : gameObj(gameObj) {}
};

}  // namespace dinerGame::screens
