#pragma once
// The serving station at the counter. Not yet built: this class has only
// the interface the game shell uses, so that a day can be set up, run and
// released; it does nothing yet.
#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::screens {

class GiveOrderScreen : public StationScreen {
 public:
  explicit GiveOrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  virtual void finishGivingOrder() {}

  // The serving scene; the plate being served joins its "plate_holder".
  rt::Ref<rt::MovieClip> clip;

 protected:
  GiveOrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
