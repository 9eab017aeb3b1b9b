#pragma once
// The counter seen up close while a customer places an order. The customer
// stands across the counter from the chef and states the order one item at a
// time in a speech bubble; each statement reveals its line on the new ticket on
// the hanger. The customer's name, stars and seal stand beside them. When the
// last item has been said the player goes back to the order station and the
// customer walks off to wait.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace rt {
class Bitmap;
class MovieClip;
}  // namespace rt

namespace dinerGame::models {
class Customer;
class Ticket;
class Worker;
}  // namespace dinerGame::models

namespace dinerGame::screens {

class TakeOrderScreen : public StationScreen {
 public:
  explicit TakeOrderScreen(core::GameModule* gameObj);
  ~TakeOrderScreen() override;

  virtual void setupScreen();
  void activateScreen() override;
  void deactivateScreen() override;
  void updateScreen() override;
  void initStationUpgrades() override;
  void destroy() override;

  // Readies the statements, the ticket, the name plate, the bubble and the chef.
  void initializeOrder();
  virtual void finishPlacingOrder();
  virtual void startCustomerAnimation();
  virtual void finishCustomerAnimation();

  // The lobby's walls, floor and trim behind the counter, drawn once a day.
  virtual rt::Ref<rt::Bitmap> createLobbyBackdropBitmap();
  // Darkens white art to the colour (0xRRGGBB).
  static rt::ColorTransform createColorTransform(std::uint32_t color);
  // The lobby's top colour at half brightness.
  std::uint32_t getTextGlowColor() const;

  rt::Ref<rt::MovieClip> clip;
  bool isPlacingOrder = false;
  bool triedToRestart = false;
  std::shared_ptr<models::Customer> currentCustomer;
  std::shared_ptr<models::Ticket> currentTicket;
  // One statement per step: {i} for a one-item entry of the order, {i, j} for
  // item j of a longer entry.
  std::vector<std::vector<std::size_t>> stepArray;
  double whichStep = -1;
  double stepTimer = 0;
  double useTimingSpacing = 15;
  double timingSpacing = 40;
  double shorterTimingSpacing = 15;
  double seal0Spacing = 30;
  double seal1Spacing = 22;
  double seal2Spacing = 15;
  double seal3Spacing = 10;
  double timeActivated = -1;
  std::unique_ptr<models::Worker> worker;
  std::string workerStartLabel = "starttakeorder";
  rt::Ref<rt::Bitmap> backdropBitmap;
  rt::Ref<rt::MovieClip> countertopMC;
  // Where the customer figure stands in customer_holder.
  double customerScale = 1.14;
  double customerX = 280;
  double customerY = 95;

 protected:
  // Keeps the game object and builds nothing: test doubles start from here.
  TakeOrderScreen(core::GameModule* gameObj, core::StandIn);

 private:
  void buildSteps();
  void showStatement();
  void checkForStall();
  void showHint();
  void releaseBackdrop();
  double clock() const;

  // The order was fetched again once for this customer.
  bool refetchedOrder = false;
};

}  // namespace dinerGame::screens
