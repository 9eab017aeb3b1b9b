#pragma once
// The sauce station. Not yet built: this class has only
// the interface the game shell uses, so that a day can be set up, run and
// released; it does nothing yet.
#include "dinerGame/screens/StationScreen.hpp"

namespace dinerGame::screens {

class SauceScreen : public StationScreen {
 public:
  explicit SauceScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  virtual void restoreSoundAfterAd() {}

 protected:
  SauceScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
