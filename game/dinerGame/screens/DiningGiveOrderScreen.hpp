#pragma once
// The dining-room serving station. Not yet built: this class has only
// the interface the game shell uses, so that a day can be set up, run and
// released; it does nothing yet.
#include "dinerGame/screens/StationScreen.hpp"

namespace dinerGame::screens {

class DiningGiveOrderScreen : public StationScreen {
 public:
  explicit DiningGiveOrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

 protected:
  DiningGiveOrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
