#pragma once
// One taken order's ticket. It is drawn from the customer's order of the day as a
// stack of small panels under a ticket number, revealed one panel per spoken
// item, then cached as one bitmap. It eases itself between three places: the
// hanger at the right edge (full size, to read it), the rail along the top
// (quarter size, to park it) and the plate's tray at the build station (0.4),
// where it sends the plate out. The player drags it between them.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/Point.hpp"

namespace rt {
class Bitmap;
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class Event;
class MouseEvent;
class MovieClip;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {

class Ticket : public std::enable_shared_from_this<Ticket> {
 public:
  // Builds the ticket in the HUD's ticket holder, above the screen, and starts
  // its slide down to the hanger.
  Ticket(core::GameModule* gameObj, double customerType, double ticketNumber);
  ~Ticket();
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;

  // The edge-dependent places, from the visible area's edges.
  void setupBounds();
  // The window changed shape: the hanger and the rail follow the visible edges,
  // and a ticket on one of them, or on its way there, keeps its place on it
  // (on the rail, its place along it from one end to the other).
  void placeEdgeElements();
  void setupTicket();
  void createOrderPanels();
  // Shows revealable part `index` (see panelParts); the second index of a
  // multi-item statement changes nothing.
  void drawTicketDetails(double index, double second = -1);
  // Caches what is revealed so far as the ticket's picture; parts never
  // revealed stay off it for good.
  void finishDrawingTicket();

  void moveToHanger();
  // x = -1: near the right end of the rail; else clamped to the rail.
  void moveToLine(double x = -1);
  void moveToTray();

  void clickTicket(rt::MouseEvent& event);
  void releaseTicket(rt::Event& event);
  void updateTicketPosition(rt::Event& event);
  // During the day-one training a ticket can be picked up only at step 20.
  bool canClickInTraining() const;
  void destroy();

  core::GameModule* gameObj;
  double customerType;
  double ticketNumber;
  std::optional<data::CustomerOrder> orderData;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::DisplayObjectContainer> container;
  rt::Ref<rt::MovieClip> panelHolder;
  // Revealable parts: per wing row its panel (2i) and its sauce band (2i + 1),
  // then one per side row, then one per dip. Empty once the ticket is finished.
  std::vector<rt::Ref<rt::DisplayObject>> panelParts;
  std::shared_ptr<rt::BitmapData> bmp;
  rt::Ref<rt::Bitmap> bitmap;

  double targetX = 0;
  double targetY = 0;
  double targetScale = 1;
  bool isDragging = false;
  bool isMoving = false;
  bool isDrawingOrder = false;
  bool isOnTray = false;

  // Places, for a 640-wide visible area; setupBounds moves the edge ones.
  double hangerX = 558;
  double hangerY = 58;
  double hangerScale = 1;
  double startingY = -242;
  double lineStartX = 22;
  double lineEndX = 433;
  double lineY = 20;
  double lineScale = 0.25;
  double trayX = 37;
  double trayY = 26;
  double trayScale = 0.4;
  double minGrabScale = 0.25;
  double maxGrabScale = 1;
  double minGrabY = 15;
  double maxGrabY = 180;
  double maxGrabBoundsY = 320;
  double minGrabX = 22;
  double maxGrabX = 544;
  double minGrabZoomX = 458;
  double tweenSpeed = 2;
  double trayBoundsLeftX = 0;
  double trayBoundsRightX = 140;
  double trayBoundsTopY = 100;
  double panelTicketLeft = -65;
  double panelTicketBottom = 231;
  double panelTicketTop = -7;
  double panelWingHeight = 66;
  double panelSideHeight = 34;
  double panelDipSize = 34;

  // Uniform numbers in [0, 1) for the place on the rail; the runtime's by default.
  std::function<double()> random;

 private:
  void startMoving();
  void attachFrameHandler();
  // Puts the ticket under the pointer, inside the drag area.
  void followPointer();
  void playSound(const char* name) const;
  // The build station's plate, seen from a ticket: ready to take one, where
  // its tray is, and taking this one.
  bool trayCanTakeTicket() const;
  rt::Point trayOrigin() const;
  bool trayIsNear(double& distance) const;
  void attachToPlate();

  rt::ListenerScope pressListener;
  rt::ListenerScope frameListener;
  rt::ListenerScope releaseListener;
};

}  // namespace dinerGame::models
