#pragma once
// One figure in the restaurant: a customer of the day's lineup, drawn from the
// counter rig `customerMC` dressed with that customer's body parts, or the
// waiter carrying a dining party's order, drawn as the hired waiter's figure.
// The figure walks itself between the order line, the counter, the leave line
// and the waiting line, and keeps the customer manager's lines in step.
//
// Figures are shared: the lines hold them, and so do the screens serving them.
// Make one with create(), which builds it and sends it into its first line.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "dinerGame/data/CustomerOrder.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class DisplayObjectContainer;
class Event;
class MovieClip;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class Worker;

class Customer : public std::enable_shared_from_this<Customer> {
 public:
  // Builds the figure and sends it into its first line: a customer walks into
  // the order line; a waiter does too, unless another waiter is already in the
  // order or leave line, in which case it waits unseen in the dining queue.
  static std::shared_ptr<Customer> create(core::GameModule* gameObj, double customerType, bool isWaiter = false,
                                          double diningBuddy = -1);
  // Sets the fields only; create() does the rest.
  Customer(core::GameModule* gameObj, double customerType, bool isWaiter = false, double diningBuddy = -1);
  ~Customer();
  Customer(const Customer&) = delete;
  Customer& operator=(const Customer&) = delete;

  // --- figure ---
  void defineVars();
  // Builds the customer's rig from its part symbols.
  void setupCustomer();
  // Gives a waiter entry the one waiter figure of the order counter.
  void setupWorker();
  void playAnimation(const std::string& label);
  // Frames of patience the waiting grade allows after ordering.
  double getOkayWaitingTime() const;
  void destroy();

  // --- walks and places ---
  void startCustomerEntering();
  void walkCustomer(rt::Event& event);
  void shiftInOrderLine(double x);
  void shiftInWaitLine(double x);
  // At the take-order counter, in the take-order screen's customer holder.
  void moveToTakeOrder(rt::DisplayObjectContainer& holder, double scale = 1.14, double x = 280, double y = 95);
  void moveToDiningTakeOrder();
  void moveToLeaveLine();
  void moveToWaitLine();
  void moveToDiningWaiting();
  void moveToDiningQueue();
  void removeFromDiningQueue();
  // At the serving counter, in the serving screen's customer holder.
  void moveToReceiveOrder(rt::DisplayObjectContainer& holder, double scale = 1, double x = 245, double y = 109);
  void resetContainer();
  // The lobby's right edge moved from `from` to `to`: a walk off ends past the
  // new edge, and a figure walking in that is still out of sight past the old
  // edge keeps its distance from the new one. Figures in sight stay where they are.
  void followRightEdge(double from, double to);

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  double customerType = 1;
  std::string customerName = "Some Guy";
  bool isCloser = false;
  bool isHuge = false;
  double timeEntered = 0;
  double timeOrderTaken = 0;
  double customersAlreadyWaiting = 0;
  std::string currentLine;
  bool orderIsPlaced = false;
  bool isWalking = false;
  double walkSpeed = 4;
  double walkDir = std::numeric_limits<double>::quiet_NaN();
  double targetX = std::numeric_limits<double>::quiet_NaN();
  data::OrderItems order;
  bool wearingFoamFinger = false;
  bool wearingGlove = false;
  bool hasHandExtra = false;
  bool extraIsBasket = false;
  bool isWaiter = false;
  // The order counter's waiter figure while it stands in this clip.
  Worker* waiterObj = nullptr;
  double diningBuddy = -1;

  // Uniform numbers in [0, 1) for the props and hand extras; the runtime's by default.
  std::function<double()> random;

 private:
  void attachWalkListener();
  void removeWalkListener();
  void arrive();
  void placeIn(const char* lineHolder, double scaleX, double scaleY);
  // In a counter screen's customer holder, standing.
  void standAtCounter(rt::DisplayObjectContainer& holder, double scale, double x, double y);
  // Starts a walk left (−1) or right (1), the body's logo on `logoFrame`.
  void beginWalk(double direction, int logoFrame);
  bool isFrontOfOrderLine() const;
  void showBubbleIfFront();
  double now() const;

  rt::ListenerScope walkListener;
};

}  // namespace dinerGame::models
