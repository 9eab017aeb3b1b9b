#pragma once
// The serving counter: the finished plate is handed to the customer whose number
// is on its ticket, graded at once, and a timed presentation plays it out (the
// customer looks, the score bubbles open, the customer reacts, stars, seal and
// blue ribbon change, the tip falls into the jar and the prize-ticket meter
// fills). At its end the screen sends the player to the station that needs them
// most, or closes the day after its last order. The dining room's serving screen
// derives from it and replaces the scene and the figures.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/screens/GiveOrderGrading.hpp"
#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"

namespace rt {
class Bitmap;
class DisplayObjectContainer;
class MovieClip;
class SoundChannel;
struct ColorTransform;
}  // namespace rt

namespace dinerGame::models {
class Customer;
class PlateContents;
class Worker;
}  // namespace dinerGame::models

namespace dinerGame::screens {

// The build station's finished plate as the serving screens use it: its items
// for the grades, the customer number on its ticket, the piece the customer
// tastes, and the moves into the serving scenes.
class ServedPlate {
 public:
  virtual ~ServedPlate() = default;
  virtual models::PlateContents& contents() = 0;
  // The customer number on the plate's ticket; −1 when no ticket is attached.
  virtual double ticketCustomerType() const = 0;
  // Into the counter scene's plate holder.
  virtual void moveToGiveOrder(const rt::Ref<rt::MovieClip>& holder) = 0;
  // Onto the dining table, in the given holder.
  virtual void moveToGiveDiningOrder(const rt::Ref<rt::MovieClip>& holder) = 0;
  // A new clip of one plated item for the customer's hand; empty when none.
  virtual rt::Ref<rt::MovieClip> getFoodForCustomer() = 0;
  virtual std::string getSauceForCustomer() const = 0;
  virtual bool getIsOversaucedForCustomer() const = 0;
  // The plate's food tags that the order asks for, for the badges.
  virtual std::vector<std::string> getToppingNames(const data::OrderItems& order) const = 0;
};

class GiveOrderScreen : public StationScreen, public GiveOrderGrading {
 public:
  explicit GiveOrderScreen(core::GameModule* gameObj);
  ~GiveOrderScreen() override;

  virtual void setupScreen();
  void initStationUpgrades() override;
  void activateScreen() override;
  void deactivateScreen() override;
  void updateScreen() override;
  void destroy() override;

  virtual void startPresentation();
  // Ends the presentation and starts the switch to the next station, or to
  // closing time after the day's last order.
  virtual void finishGivingOrder(bool lastOrder = false);
  virtual void showCustomerReaction();
  virtual void showWorkerReaction() {}
  // The customer's hand, where the tasted piece goes; null when there is none.
  virtual rt::Ref<rt::MovieClip> getChickenPieceContainer();
  // The other serving screen, whose meter follows this one's.
  virtual GiveOrderScreen* getOtherScreen();
  void syncPrizeMeters();
  void addPrizeTickets(double count);
  void adjustJarCoins();
  virtual rt::Ref<rt::Bitmap> createLobbyBackdropBitmap();
  static rt::ColorTransform createColorTransform(double color);
  virtual double getClothingBonus();
  virtual std::vector<std::string> getWorkerClothingTags();

  // The sky frame for the share of the day gone.
  double getSkyFrame() const;
  // The kitchen seen from here: the plate being served (null when none), and
  // the build station set out anew once it has gone.
  virtual ServedPlate* servedPlate();
  virtual void restoreBuildStation();

  // The serving scene; the plate being served joins its "plate_holder".
  rt::Ref<rt::MovieClip> clip;
  bool isPresentingOrder = false;
  std::shared_ptr<models::Customer> currentCustomer;
  std::unique_ptr<models::Worker> worker;
  rt::Ref<rt::MovieClip> chickenPiece;
  std::shared_ptr<rt::SoundChannel> drumrollSound;
  rt::Ref<rt::Bitmap> backdropBitmap;
  rt::Ref<rt::MovieClip> countertopMC;
  std::vector<rt::Ref<rt::MovieClip>> prizeTickets;
  double customerScale = 1;
  double customerX = 245;
  double customerY = 109;
  std::string currentStep = "look";
  double waitTimer = 0;
  double currentWaitMax = 90;
  double waitLookMax = 70;
  double waitBubblesMax = 30;
  double waitReactMax = 45;
  double waitTipMax = 30;
  double waitTipTotalMax = 60;
  double seal0WaitPercent = 1.0;
  double seal1WaitPercent = 0.8;
  double seal2WaitPercent = 0.6;
  double seal3WaitPercent = 0.4;
  double useWaitPercent = 1.0;
  std::string workerStartLabel = "turnaround";
  bool shouldShowWorkerReaction = false;
  double workerReactionTimer = 0;
  double workerReactionTimerMax = 26;
  bool shouldAnimateTickets = false;
  double prizeTicketSpeed = 18;
  bool shouldAnimateMeter = false;
  double meterSpeed = 0.025;
  double extraTipPerClothingItem = 25;
  // The plate found no waiting customer: the player moves on once the switch here is over.
  bool leavingUnserved = false;
  // Frames of the "returning" step: it ends only through the switch away.
  static constexpr double RETURNING_WAIT = 2147483647;

 protected:
  // Keeps the game object and builds nothing: test doubles start from here.
  GiveOrderScreen(core::GameModule* gameObj, core::StandIn);
  // The chef at the counter, made by setupScreen.
  virtual std::unique_ptr<models::Worker> newWorker();
  // The scene and its meter at rest; the subclass names its own scene.
  void buildScene(const char* symbol);
  // The customer and the plate brought into the scene; false when the plate's
  // ticket finds no waiting customer.
  virtual bool bringInPlate(ServedPlate& plate);
  // The common end of both activations: meter, jar, presentation, drum roll.
  void beginServing();
  // Fills what the grades read from the customer being served and the plate.
  void prepareGrading(ServedPlate& plate);
  // The step that ends now, and the next one's length.
  void endStep();
  void showReward();
  void animatePrizeTickets();
  void animateMeter();
  // A plate whose ticket finds no waiting customer: nothing is recorded, the
  // build station is set out anew and the player moves on.
  void dropUnservedPlate();
  void removeChickenPiece();
  void releaseBackdrop();
  double frameOfDay() const;
  double lineupSize() const;
  bool isWaiterServed() const;

 private:
  // The build station's current plate seen as a served plate (it holds the
  // plate); remade when the station sets out another.
  std::unique_ptr<ServedPlate> buildStationPlate;
};

}  // namespace dinerGame::screens
