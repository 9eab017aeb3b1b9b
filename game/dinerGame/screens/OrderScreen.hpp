#pragma once
// The counter and lobby station: the restaurant's front room seen from behind
// the order counter. It holds the lines' display holders and the places the
// customer figures walk to, the chef leaning on the counter, the waiter figure
// that carries dining orders through the lobby, the open sign with the day's
// progress and the take-order bubble over the first customer in line. It also
// lets the next customer in early while the player waits at an empty counter,
// shows the player's decorated lobby and starts the end of the day.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace rt {
class Bitmap;
class DisplayObjectContainer;
class MouseEvent;
class MovieClip;
}  // namespace rt

namespace dinerGame::data {
class FurniData;
}
namespace dinerGame::models {
class FurnitureItem;
class Worker;
}  // namespace dinerGame::models

namespace dinerGame::screens {

class OrderScreen : public StationScreen {
 public:
  explicit OrderScreen(core::GameModule* gameObj);
  ~OrderScreen() override;

  void setupScreen();
  void activateScreen() override;
  void deactivateScreen() override;
  void updateScreen() override;
  // The scene starts at the visible left edge; the open sign and the walk-off
  // point keep their distance from the right one.
  void placeEdgeElements() override;
  void destroy() override;
  // Furnishes the day's lobby from the profile: furniture, backdrop, windows, sign.
  void initStationUpgrades() override;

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

  // Puts one placed piece into its layer of the lobby.
  void addFurni(const data::FurniData& data, double xtile, double ytile);
  // The player's walls, floor, trim and counter top drawn once at the upscale.
  rt::Ref<rt::Bitmap> createLobbyBackdropBitmap();
  static rt::ColorTransform createColorTransform(double color);
  // A new backdrop symbol dressed as the player's lobby: wallpaper and flooring
  // frames, the trim (and, when asked, the counter top) tinted, walls and floor
  // masked. Every counter screen draws its backdrop from one of these.
  static rt::Ref<rt::MovieClip> dressLobbyBackdrop(core::GameModule& game, std::string_view symbol,
                                                   bool tintCountertop);

  // Turns the music of placed, unmuted music pieces up: "all", or one piece by
  // its name ("jukebox", "boombox", "phonograph") or furniture tag.
  virtual void playFurniMusic(const std::string& which);
  // Silences the boombox, jukebox and phonograph music.
  virtual void stopFurniMusic();
  // A tap on a placed music piece mutes or unmutes it.
  virtual void toggleMusicMute(const std::string& tag);

  rt::Ref<rt::MovieClip> clip;
  // The day's placed furniture and posters; the lobby activities read them.
  std::vector<std::shared_ptr<models::FurnitureItem>> furniItems;
  rt::Ref<rt::Bitmap> backdropBitmap;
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
  double signFreshStartX = -25;
  double signFreshRange = 54;
  bool muted_boombox = false;
  bool muted_jukebox = false;
  bool muted_phonograph = false;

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
  // Mirrors the chef over the ground the unmirrored figure covers at its place.
  void standMirroredChefInView();
  double lineupLength() const;
  void releaseBackdrop();
  void cutSmartWindows();
  // Day 2 on: the first time the second ticket hangs, point the player at it.
  void showTicketHint();

  rt::ListenerScope buttons;
};

}  // namespace dinerGame::screens
