#pragma once
// The fryer station. Not yet built: this class has only
// the interface the game shell uses, so that a day can be set up, run and
// released; it does nothing yet.
#include "dinerGame/screens/StationScreen.hpp"

namespace dinerGame::screens {

class GrillScreen : public StationScreen {
 public:
  explicit GrillScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  // Restarts the fryer-oil loop at volume 0.
  virtual void restoreSoundAfterAd() {}
  // Silences the fryer-oil loop.
  virtual void quietSoundWhenPaused() {}

 protected:
  GrillScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
