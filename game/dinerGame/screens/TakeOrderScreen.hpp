#pragma once
// The order-taking station at the counter. Not yet built: this class has only
// the interface the game shell uses, so that a day can be set up, run and
// released; it does nothing yet.
#include "dinerGame/screens/StationScreen.hpp"

namespace dinerGame::screens {

class TakeOrderScreen : public StationScreen {
 public:
  explicit TakeOrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  virtual void finishPlacingOrder() {}

 protected:
  TakeOrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
