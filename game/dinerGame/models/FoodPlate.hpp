#pragma once
// The plate the build station fills for one order. Pieces and sides lie in its
// front and back layers, dip cups on the lettuce in its middle, and the sauce a
// piece leaves behind is painted into one splat picture that the napkin wipes.
// The finish button locks it and slides a ticket holder in at its left; the
// ticket dropped there rides out with the plate, and the serving screen takes
// the plate into its scene in a squashed view and grades what lies on it.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/models/PlateContents.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Bitmap;
class BitmapData;
class MovieClip;
}  // namespace rt
namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class DipItem;
class FoodItem;
class Ticket;

class FoodPlate : public PlateContents {
 public:
  explicit FoodPlate(core::GameModule* gameObj);
  FoodPlate(const FoodPlate&) = delete;
  FoodPlate& operator=(const FoodPlate&) = delete;
  ~FoodPlate() override;

  void setupPlate();
  void addItemToPlate(const std::shared_ptr<FoodItem>& item);
  void removeItemFromPlate(const PlateItem* item);
  void addDipToPlate(const std::shared_ptr<DipItem>& dip);
  void removeDipFromPlate(const PlateDip* dip);
  // Restacks the cups so that a cup lower on the plate covers one above it.
  void sortDips();
  static double sortFunction(const DipItem& a, const DipItem& b);
  static double sortItemFunction(const FoodItem& a, const FoodItem& b);
  static double sortItemRotationFunction(const PlateItem& a, const PlateItem& b);
  // One splat of a meat's sauce, painted where the piece lies (plate space).
  void addSauceSplat(const std::string& meatType, const std::string& sauceType, double x, double y, double rotation,
                     double scaleX, double scaleY);
  // Wipes the plate near a point of the build station.
  void eraseSplats(double x, double y);
  void eraseCircle(double x, double y);
  void eraseLine(double x, double y, double length, uint32_t color);
  void bumpLettuce();
  void resetLettuce();

  // For the customer's hand when the plate is served.
  std::string getSauceForCustomer() const;
  bool getIsOversaucedForCustomer() const;
  rt::Ref<rt::MovieClip> getFoodForCustomer();
  void moveToGiveOrder();
  void moveToGiveDiningOrder(const rt::Ref<rt::MovieClip>& holder);

  void finishPlate();
  void startDeliveringOrder();
  void attachTicket(std::shared_ptr<Ticket> ticket);
  void addTicketHolder();
  void animateTicketHolder();
  void destroy();

  // The ordered toppings that were served, each once, as the badge records count them.
  std::vector<std::string> getToppingNames(const data::OrderItems& order) const;

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  double startX = 111;
  double startY = 87;
  double endX = 780;
  double tweenSpeed = 2;
  rt::Ref<rt::Bitmap> splatBitmap;
  std::shared_ptr<rt::BitmapData> splatBMP;
  std::vector<double> splatsX;
  std::vector<double> splatsY;
  rt::Ref<rt::MovieClip> ticketHolderClip;
  double ticketHolderTargetX = -99;
  double ticketHolderStartX = -210;
  double ticketHolderTargetY = 67;
  double ticketHolderSpeed = 2;
  std::shared_ptr<Ticket> attachedTicket;
  bool animatePlateOut = false;
  bool isFinished = false;

 private:
  void showButtons(bool show);
  void squashForServing(double x, double y);

  rt::ListenerScope holderScope_;
};

}  // namespace dinerGame::models
