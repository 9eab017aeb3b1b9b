#pragma once
// The counter and lobby station: the restaurant's front room seen from behind
// the order counter. It holds the lines' display holders and the places the
// customer figures walk to, the chef leaning on the counter, the waiter figure
// that carries dining orders through the lobby, the open sign with the day's
// progress and the take-order bubble over the first customer in line. It also
// lets the next customer in early while the player waits at an empty counter.
#include <memory>
#include <string>

#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class DisplayObjectContainer;
class MouseEvent;
class MovieClip;
}  // namespace rt

namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class OrderScreen : public StationScreen {
 public:
  explicit OrderScreen(core::GameModule* gameObj);
  ~OrderScreen() override;

  void setupScreen();
  void activateScreen() override;
  void deactivateScreen() override;
  void updateScreen() override;
  void destroy() override;

  virtual void showTakeOrderBubble(bool isCloser);
  void hideTakeOrderBubble();
  virtual void clickTakeOrder(rt::MouseEvent& event);
  // Counts a tap on the HUD's order button made from another station.
  virtual void registerClickForForcing();
  // Puts the one waiter figure into `holder`, making it on first use.
  virtual models::Worker* getWaiterForCustomer(const rt::Ref<rt::DisplayObjectContainer>& holder);
  // The sign turns when the day's last customer comes in.
  virtual void playOpenSignChange();
  // The sky frame for the share of the day gone.
  double getSkyFrame() const;
  // A line's display holder by its child name ("orderline_holder" ...).
  rt::Ref<rt::MovieClip> lineHolder(const char* name) const;

  // Silences the boombox, jukebox and phonograph music.
  virtual void stopFurniMusic() {}
  virtual void playFurniMusic(const std::string& /*which*/) {}
  virtual void toggleMusicMute(const std::string& /*tag*/) {}

  rt::Ref<rt::MovieClip> clip;
  std::unique_ptr<models::Worker> worker;
  std::unique_ptr<models::Worker> waiter;
  bool waiterIsAttached = false;

  // Where each line starts, and the scale of its figures.
  double orderLineTargetX = 105;
  double orderLineTargetY = 198;
  double orderLineScale = 0.6;
  double leaveLineTargetX = 152;
  double leaveLineTargetY = 186;
  double leaveLineScale = 0.6;
  double waitLineTargetX = 141;
  double waitLineTargetY = 131;
  double waitLineScale = 0.6;
  double customerSpacing = 85;
  // The right edge of the visible area, where customers come in.
  double offScreenX = 675;
  double firstCustomerStartX = 600;

  double forceCustomerDelay = 900;
  double timeEnteredStation = 0;
  double clicksToStation = 0;
  double clicksToForce = 2;
  bool willForceCustomer = false;
  double clickForceCustomerTimer = 0;
  double clickForceCustomerDelay = 90;
  double signBarWidth = 80;

  // True once no customer is left to come or to serve and the day waits to
  // close; the HUD then keeps the station buttons hidden.
  bool isWaitingToEnd = false;
  double endingTimer = 0;
  double endingTimerMax = 80;

 protected:
  // Keeps the game object and builds nothing: test doubles start from here.
  OrderScreen(core::GameModule* gameObj, core::StandIn);

 private:
  rt::Ref<rt::MovieClip> signFace() const;
  double lineupLength() const;

  rt::ListenerScope buttons;
};

}  // namespace dinerGame::screens
