#pragma once
// The sauce station. The fryer's bowls queue here and are taken one at a time,
// oldest first: the bowl slides in with a small info ticket, the player squirts a
// bottle over it against the sauce dial, the tumbler's top comes down, the spin
// and tumble meters are stopped with the spin button, the tumbler spins and
// tumbles, the lid comes down and the bowl slides out to the build station. The
// station updates every frame of the day, shown or not, so a bowl goes on
// through its animations while the player works elsewhere.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class MouseEvent;
class MovieClip;
}  // namespace rt
namespace dinerGame::models {
class SauceBottle;
class WingOrder;
}  // namespace dinerGame::models

namespace dinerGame::screens {

// A meter press: its verdict label ("" when the press falls between windows) and
// the value written into the bowl, v / c.
struct MeterReading {
  std::string verdict;
  double value = 0;
};

class SauceScreen : public StationScreen {
 public:
  explicit SauceScreen(core::GameModule* gameObj);
  ~SauceScreen() override;

  void setupScreen();
  void destroy() override;
  virtual void restoreSoundAfterAd() {}
  void activateScreen() override;
  void deactivateScreen() override;
  void updateScreen() override;
  // The bowl and the order slip wait past the visible left edge and leave past
  // the right one, and the shelf spreads its bottles over the visible width.
  void placeEdgeElements() override;
  void finishCurrentOrder();
  void checkForWaitingOrder();
  void createOrder();
  void startSauceMeter();
  void stopSauceMeter();
  void startSpinMeter();
  void startTumbleMeter();
  void startAddingLid();
  void squirtSauce(const std::string& sauce, double x, double y);
  void startAddingTumbler();
  void startFinishingBowl();
  void clickSpinButton(rt::MouseEvent& event);
  void updateSauceMeter();
  void drawArc(double x, double y, double radius, double start, double portion, double steps, rt::MovieClip& target);
  // A bowl from the fryer joins the queue; it starts only when the station is
  // shown or the bowl before it leaves.
  void addToWingQueue(std::shared_ptr<models::WingOrder> bowl);
  void removeFromWingQueue(double index);

  // The shelf for n sauces across a visible width: the first bottle's x and the spacing.
  static std::pair<double, double> shelfLayout(double n, double visibleWidth);
  // The spin meter's verdict for a press at frame f of a T-frame meter.
  static MeterReading readSpinMeter(double frame, double totalFrames);
  static MeterReading readTumbleMeter(double frame, double totalFrames);
  // The needle's thickness at a dial angle.
  static double needleThickness(double angle);
  // Which ticket goes with a bowl of meatAmount pieces, from each ticket's first
  // wing row amount (NaN: no order or no wing row): the first exact match, else
  // the first of the smallest distance; -1 with no tickets.
  static int chooseTicket(const std::vector<double>& firstWingAmounts, double meatAmount);

  rt::Ref<rt::MovieClip> clip;
  double bowlStartX = -220;
  double bowlCenterX = 140;
  double bowlEndX = 650;
  double bowlTweenSpeed = 2;
  double topStartY = -144;
  double topEndY = 100;
  double topTweenSpeed = 40;
  double lidStartY = -86;
  double lidEndY = 164;
  double lidTweenSpeed = 40;
  double ticketStartX = -329;
  double ticketCenterX = 31;
  double ticketEndX = -99;
  double ticketTweenSpeed = 2;
  bool isSpinning = false;
  bool isTumbling = false;
  bool isMeterSpinning = false;
  bool isMeterTumbling = false;
  bool isSaucing = false;
  bool isMeterSaucing = false;
  bool isAddingLid = false;
  bool isAddingTumbler = false;
  bool hasBeenSauced = false;
  bool hasFinishedPreparing = false;
  bool didLoopTumble = false;
  double meterTimer = 0;  // the sauce dial's angle in degrees
  double sauceMeterSpeed = 4;
  double sauceMeterDivisions = 12;
  rt::Ref<rt::MovieClip> meatHolder;
  rt::Ref<rt::MovieClip> sauceSquirter;
  rt::Ref<rt::MovieClip> ticketMeatClip;
  std::vector<std::unique_ptr<models::SauceBottle>> bottles;
  // Bowls waiting, oldest first; the current bowl is not among them.
  std::vector<std::shared_ptr<models::WingOrder>> wingQueue;
  std::shared_ptr<models::WingOrder> currentWingOrder;
  double animTimer = 0;
  double delayBeforeAddingTumbler = 10;
  double delayBeforeAddingLid = 15;
  double delayAfterAddingLid = 3;
  std::vector<std::string> sauceOptions;
  double sauceStartX = 22;
  double sauceSpacing = 46;
  double sauceStartY = 308;

 protected:
  SauceScreen(core::GameModule* gameObj, core::StandIn);

 private:
  void buildShelf();
  // Where the bowl and the order slip wait before they come in and go when they leave.
  void placeBowlEnds();
  void playSound(const std::string& name);
  double stopMeter(rt::MovieClip& meter, MeterReading (*read)(double, double));
  void updateMeterPulse();
  void updateTumble();
  void updateLid();
  std::vector<double> ticketWingAmounts() const;

  rt::ListenerScope spinScope_;
};

}  // namespace dinerGame::screens
