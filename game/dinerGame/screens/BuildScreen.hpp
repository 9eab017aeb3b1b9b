#pragma once
// The plate-building station. Sauced bowls wait in a queue shown four to a
// page; the player takes pieces from the bowls and sides and dip cups from
// their bins, arranges them on the plate, may wipe it with a napkin, and
// presses finish; the ticket dropped on the finished plate sends it out to be
// served. The station can also throw the plate away and set out a new one, and
// shows the pattern lessons when their orders come up.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/Point.hpp"

namespace rt {
class Bitmap;
class BitmapData;
class DisplayObjectContainer;
class Event;
class MovieClip;
}  // namespace rt
namespace dinerGame::models {
class DipItem;
class FoodItem;
class FoodPlate;
class Napkin;
class Ticket;
class WingOrder;
}  // namespace dinerGame::models

namespace dinerGame::screens {

class BuildScreen : public StationScreen {
 public:
  explicit BuildScreen(core::GameModule* gameObj);
  ~BuildScreen() override;

  void setupScreen();
  void activateScreen() override;
  void deactivateScreen() override;
  void updateScreen() override;
  void initStationUpgrades() override;
  void destroy() override;
  virtual void restoreSoundAfterAd() {}

  // Sets out a new plate when there is none.
  void checkForPlate();
  // The serving scene has closed: the served plate goes and a new one is set out.
  void restoreAfterServing();
  void showBins();
  void hideBins();
  void rolloverSide(rt::Event& event);
  void rolloutSide(rt::Event& event);
  void clickSide(rt::Event& event);
  void clickNapkin(rt::Event& event);
  void createNapkin(double x, double y);
  void removeNapkin();
  void clickTrash(rt::Event& event);
  void createTrashStandin(const rt::Ref<rt::MovieClip>& plateClip);
  void clearTrashStandin();
  void clickFinish(rt::Event& event);

  // A sauced bowl from the sauce station, oldest first; the caller then lays out the page.
  void addToWingQueue(std::shared_ptr<models::WingOrder> bowl);
  void removeFromWingQueue(double index);
  std::shared_ptr<models::WingOrder> getWingOrderBowl(double id) const;
  void removeWingOrderBowl(double id);
  void checkForBowlGaps();
  void populateBowls(bool animate = true, double direction = 0);
  void clickNextBowls(rt::Event& event);
  void clickPrevBowls(rt::Event& event);

  void addToMovingItems(std::shared_ptr<models::FoodItem> item);
  double getMovingItemIndex(const models::FoodItem* item) const;
  void removeFromMovingItems(double index, bool destroyItem = false);
  void addToMovingDips(std::shared_ptr<models::DipItem> dip);
  double getMovingDipIndex(const models::DipItem* dip) const;
  void removeFromMovingDips(double index, bool destroyItem = false);
  virtual void checkForPatternTraining();


  // The part of a bin's name after "bin_": "bin_redpepper" gives "redpepper".
  static std::string binTag(const std::string& instanceName);

  rt::Ref<rt::MovieClip> clip;
  std::shared_ptr<models::Napkin> napkin;
  std::vector<std::shared_ptr<models::WingOrder>> wingQueue;
  std::shared_ptr<models::FoodPlate> currentPlate;
  std::shared_ptr<rt::BitmapData> trashBMP;
  rt::Ref<rt::Bitmap> trashBitmap;
  double trashTweenSpeed = 4;
  double trashMinY = -300;
  std::vector<std::string> sides;
  std::vector<std::string> dips;
  std::vector<std::shared_ptr<models::FoodItem>> movingItems;
  std::vector<std::shared_ptr<models::DipItem>> movingDips;
  double bowlsPerScreen = 4;
  double currentBowlSet = 0;
  double startBowlX = 33;
  double bowlPadding = 144;
  double bowlTweenSpeed = 4;
  std::vector<rt::Ref<rt::MovieClip>> transitionLids;
  bool isPatternTraining = false;
  double lastPattern = 0;

 protected:
  BuildScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}

 private:
  bool plateOpen() const;
  void setBin(rt::MovieClip& bin, bool on);
  void updatePageButtons();
  std::vector<std::shared_ptr<models::WingOrder>> bowlsOnPage() const;

  rt::ListenerScope scope_;
};

}  // namespace dinerGame::screens
