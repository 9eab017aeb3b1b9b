#pragma once
// The dining-room order-taking station. Not yet built: this class has only
// the interface the game shell uses, so that a day can be set up, run and
// released; it does nothing yet.
#include "dinerGame/screens/StationScreen.hpp"

namespace dinerGame::screens {

class DiningTakeOrderScreen : public StationScreen {
 public:
  explicit DiningTakeOrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

 protected:
  DiningTakeOrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
