#pragma once
// The counter and lobby station. Not yet built: this class has only
// the interface the game shell uses, so that a day can be set up, run and
// released; it does nothing yet.
#include <string>

#include "dinerGame/screens/StationScreen.hpp"

namespace rt {
class MouseEvent;
}

namespace dinerGame::screens {

class OrderScreen : public StationScreen {
 public:
  explicit OrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  // True once no customer is left to come or to serve and the day waits to
  // close; the HUD then keeps the station buttons hidden.
  bool isWaitingToEnd = false;
  // Counts a tap on the HUD's order button that switches to the counter.
  virtual void registerClickForForcing() {}
  // Silences the boombox, jukebox and phonograph music.
  virtual void stopFurniMusic() {}
  virtual void playFurniMusic(const std::string& /*which*/) {}
  virtual void toggleMusicMute(const std::string& /*tag*/) {}
  virtual void showTakeOrderBubble(bool /*closer*/) {}
  virtual void clickTakeOrder(rt::MouseEvent& /*event*/) {}

 protected:
  OrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
