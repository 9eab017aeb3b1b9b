/*
 * Carries one order ticket from construction to destroy: it builds hidden order panels, reveals
 * them by index, flattens them into a bitmap and moves the result around the screen. The moveTo
 * methods only set a target position and scale; updateTicketPosition, run on each frame event,
 * does the easing and stops listening on arrival. A press hands control to the pointer until
 * releaseTicket picks the hanger, the tray or the rail from where the ticket was dropped. The
 * hanger holds one ticket at a time, tracked in the ticket manager's hangerTicket.
 * finishDrawingTicket has to run before a ticket can be picked up, and arriving on the tray passes
 * the ticket to the plate.
 */
#include "dinerGame/models/Ticket.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::models {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

// A panel's frame by a food tag from the order: an unknown tag leaves the panel
// on its first frame and says so, and the ticket is still drawn.
void showTag(rt::MovieClip& clip, const std::string& tag) {
  try {
    clip.gotoAndStop(tag);
  } catch (const std::exception& e) {
    Tracer::error("Error drawing ticket panel '" + tag + "': " + e.what());
  }
}

}  // namespace

// The whole setup runs inside the constructor, when no shared_ptr owns the ticket yet, so nothing
// reached from here may call shared_from_this. That is why hangerTicket is not set here.
Ticket::Ticket(core::GameModule* gameObj, double customerType, double ticketNumber)
    : gameObj(gameObj),
      customerType(customerType),
      ticketNumber(ticketNumber),
      random([] { return rt::mathRandom(); }) {
  setupTicket();
}

// The listeners call back into this object through a bare pointer, so they must be gone before its
// members are.
Ticket::~Ticket() {
  pressListener.clear();
  frameListener.clear();
  releaseListener.clear();
}

// With visible edges at 0 and 640 this gives a hanger at 558 and a rail from 22 to 433. maxGrabX
// is a width, not a coordinate: followPointer adds it to minGrabX.
void Ticket::setupBounds() {
  const double left = gameObj->OFFSCREEN_LEFT;
  const double right = gameObj->OFFSCREEN_RIGHT;
  hangerX = right - 82;
  lineStartX = left + 22;
  lineEndX = right - 207;
  minGrabX = left + 22;
  maxGrabX = right - left;
  minGrabZoomX = right - 182;
}

// The ticket's place is recognised by its target height and scale, which are copied unchanged from
// the hanger or line fields, so exact comparison works. The old rail must be read before
// setupBounds overwrites it. For example, a target of 227.5 on a rail from 22 to 433 is halfway
// along; if the rail becomes 22 to 533, the target becomes 277.5.
void Ticket::placeEdgeElements() {
  if (!clip || isOnTray) return;
  const double railStart = lineStartX;
  const double railLength = lineEndX - lineStartX;
  setupBounds();
  // A dragged ticket needs only the new limits, which followPointer reads; its target is chosen
  // when it is dropped.
  if (isDragging) return;
  if (targetY == hangerY && targetScale == hangerScale) {
    targetX = hangerX;
  } else if (targetY == lineY && targetScale == lineScale) {
    // The rail stretches and shrinks with the window: a ticket keeps its place
    // along it, so that tickets left apart stay apart and in their order.
    const double along = std::clamp((targetX - railStart) / railLength, 0.0, 1.0);
    targetX = lineStartX + along * (lineEndX - lineStartX);
  } else {
    return;
  }
  // A moving ticket eases towards the new target by itself. A resting one has no frame listener,
  // so it has to be put there directly.
  if (!isMoving) clip->setX(targetX);
}

// setupBounds comes before the clip is placed, because hangerX depends on it, and the order data
// is fetched before createOrderPanels, which dereferences it unchecked. The clip starts at y -242
// and moveToHanger brings it down.
void Ticket::setupTicket() {
  clip = ClipUtility::getNewMovieClip("ticketMC");
  setupBounds();
  std::string number = rt::numberToText(ticketNumber);
  // Single digits are padded: 7 shows as "07", while 12 stays as it is.
  if (number.size() == 1) number = "0" + number;
  clip->tf("number_txt")->setText(number);
  orderData = gameObj->customerData->getCustomerOrderData(customerType);

  if (gameObj->hud && gameObj->hud->clip)
    container = gameObj->hud->clip->getChildByName("ticket_holder").tryAs<rt::MovieClip>();
  if (container)
    container->addChild(clip);
  else
    Tracer::error("Error hanging ticket: the HUD has no ticket holder.");
  clip->setScaleX(hangerScale);
  clip->setScaleY(hangerScale);
  clip->setX(hangerX);
  clip->setY(startingY);

  pressListener.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &Ticket::clickTicket);
  clip->buttonMode = true;
  clip->useHandCursor = true;
  // A press on the number or on a panel counts as a press on the ticket as a whole.
  clip->setMouseChildren(false);

  // While this is set, parts can be revealed and clickTicket refuses the ticket.
  // finishDrawingTicket ends that state.
  isDrawingOrder = true;
  createOrderPanels();
  moveToHanger();
}

// Builds all panels hidden and records them in panelParts in the order that drawTicketDetails
// indexes. Wing rows stack upwards from the bottom, side rows stack upwards near the top, and dips
// sit in one centred row above them. Changing the order of the loops or of the pushes would make a
// reveal show the wrong part.
void Ticket::createOrderPanels() {
  panelHolder = rt::make<rt::MovieClip>();
  panelParts.clear();
  auto add = [this](const rt::Ref<rt::MovieClip>& panel, double x, double y) {
    panel->setX(x);
    panel->setY(y);
    panel->setVisible(false);
    panelHolder->addChild(panel);
    panelParts.push_back(panel);
  };
  const data::CustomerOrder& order = *orderData;
  for (std::size_t i = 0; i < order.wings.size(); ++i) {
    const data::WingRow& row = order.wings[i];
    auto panel = ClipUtility::getNewMovieClip("ticket_panel_wings");
    showTag(*panel, row.meat);
    panel->tf("num_txt")->setText(rt::numberToText(row.amount));
    showTag(*panel->mc("distro"), row.distro);
    auto sauce = panel->mc("sauce");
    showTag(*sauce, row.sauce);
    // The sauce band is hidden on its own so that showing the panel reveals meat, count and distro
    // first. It is pushed right after its panel, giving index 2i + 1.
    sauce->setVisible(false);
    // The first row lands at 231 - 66 = 165 and the second at 99.
    add(panel, panelTicketLeft, panelTicketBottom - static_cast<double>(i + 1) * panelWingHeight);
    panelParts.push_back(sauce);
  }
  const double sides = static_cast<double>(order.sides.size());
  const double dips = static_cast<double>(order.dips.size());
  for (std::size_t j = 0; j < order.sides.size(); ++j) {
    const data::SideRow& row = order.sides[j];
    auto panel = ClipUtility::getNewMovieClip("ticket_panel_side");
    showTag(*panel, row.side);
    panel->tf("num_txt")->setText(rt::numberToText(row.amount));
    showTag(*panel->mc("distro"), row.distro);
    // The first side is the lowest, and any dips push the sides down by one dip height. With two
    // sides and one dip the rows lie at 61 and 27.
    add(panel, panelTicketLeft,
        panelTicketTop + panelSideHeight * (sides - 1) - static_cast<double>(j) * panelSideHeight +
            (dips > 0 ? panelDipSize : 0));
  }
  for (std::size_t k = 0; k < order.dips.size(); ++k) {
    auto panel = ClipUtility::getNewMovieClip("ticket_panel_dip");
    showTag(*panel, order.dips[k].dip);
    // Centred around x = 0 by left edges: two dips start at -34 and 0.
    add(panel, static_cast<double>(k) * panelDipSize - dips * panelDipSize / 2, panelTicketTop);
  }
  clip->addChild(panelHolder);
}

// Writing the test as !(index >= 0) also turns away NaN, which would otherwise reach the cast.
// Indexes past the end are ignored.
void Ticket::drawTicketDetails(double index, double /*second*/) {
  if (!isDrawingOrder || !(index >= 0) || index >= static_cast<double>(panelParts.size())) return;
  panelParts[static_cast<std::size_t>(index)]->setVisible(true);
}

// Replaces the live panels and number with one bitmap. The drawing has to happen before they are
// detached or blanked, and the bitmap is added only after drawing. A second call does nothing,
// since isDrawingOrder is then false.
void Ticket::finishDrawingTicket() {
  if (!isDrawingOrder || !clip) return;
  // Measured in the ticket's own space, so a ticket caught small on its way
  // somewhere is still cached whole.
  const rt::Rectangle bounds = clip->getBounds(clip.get());
  // The picture is rendered upscaleAmount times larger and shown at the inverse scale, so it stays
  // sharp at the same apparent size: 130 units wide at a factor of 2 becomes 260 pixels shown at
  // half scale. The minimum of 1 avoids an empty bitmap.
  const double u = gameObj->upscaleAmount;
  const int w = std::max(1, static_cast<int>(roundHalfUp(bounds.width) * u));
  const int h = std::max(1, static_cast<int>(roundHalfUp(bounds.height) * u));
  bmp = std::make_shared<rt::BitmapData>(w, h, true, 0x00FFFFFF);
  // Shifts the top left corner of the bounds to pixel 0, 0: with bounds.x = -65 and u = 2, -130 +
  // 130 = 0. Placing the bitmap at bounds.x and bounds.y undoes the shift.
  rt::Matrix matrix(u, 0, 0, u, -u * bounds.x, -u * bounds.y);
  bmp->draw(*clip, &matrix, nullptr, nullptr, true);
  bitmap = rt::make<rt::Bitmap>(bmp, "auto", true);
  bitmap->setScaleX(1 / u);
  bitmap->setScaleY(1 / u);
  bitmap->setX(bounds.x);
  bitmap->setY(bounds.y);
  clip->addChild(bitmap);

  rt::detach(panelHolder);
  for (auto& part : panelParts) rt::detach(part);
  panelParts.clear();
  panelHolder = nullptr;
  // The number is already part of the bitmap, so the live field would show it twice.
  auto number = clip->tf("number_txt");
  number->setText("");
  number->setVisible(false);
  isDrawingOrder = false;
}

void Ticket::startMoving() {
  isMoving = true;
  attachFrameHandler();
}

// At most one frame listener may exist; a second would apply the easing step twice per frame. A
// drag and a move share the same one.
void Ticket::attachFrameHandler() {
  if (frameListener.size() == 0)
    frameListener.listen(*clip, rt::Event::ENTER_FRAME, this, &Ticket::updateTicketPosition);
}

// Sets the target only. Claiming hangerTicket is up to the caller, as releaseTicket does.
void Ticket::moveToHanger() {
  targetX = hangerX;
  targetY = hangerY;
  targetScale = hangerScale;
  startMoving();
  if (gameObj->buildScreen) gameObj->buildScreen->checkForPatternTraining();
}

void Ticket::moveToLine(double x) {
  targetY = lineY;
  targetScale = lineScale;
  // -1 stands for "no particular place": the target falls 0 to 29 units left of the rail's end, so
  // 404 to 433 on the default rail.
  if (x == -1)
    targetX = lineEndX - std::floor(random() * 30);
  else
    targetX = std::clamp(x, lineStartX, lineEndX);
  startMoving();
  if (gameObj->hud && gameObj->hud->whichContextTraining.find("pattern") != std::string::npos)
    gameObj->hud->removeContextTraining();
}

// Requires trayCanTakeTicket to have returned true, as the plate is dereferenced unchecked. The
// position is converted to the tray's coordinates along with the change of parent: a ticket at
// 100, 300 with the tray origin at 60, 200 becomes 40, 100.
void Ticket::moveToTray() {
  auto& plate = *gameObj->buildScreen->currentPlate;
  const rt::Point origin = trayOrigin();
  // The HUD's ticket holder and the plate's parent share their origin: keep the
  // ticket where it is on screen.
  clip->setX(clip->x() - origin.x);
  clip->setY(clip->y() - origin.y);
  container = plate.ticketHolderClip;
  container->addChild(clip);
  targetX = trayX;
  targetY = trayY;
  targetScale = trayScale;
  // From here on the ticket can't be picked up or follow window changes, and updateTicketPosition
  // attaches it to the plate on arrival.
  isOnTray = true;
  startMoving();
  if (auto build = gameObj->buildScreen->clip) build->child("trash_btn")->setVisible(false);
  if (gameObj->isTraining(20)) gameObj->finishTrainingStep(20);
}

bool Ticket::trayCanTakeTicket() const {
  if (!gameObj->buildScreen) return false;
  const auto& plate = gameObj->buildScreen->currentPlate;
  return plate && plate->clip && plate->ticketHolderClip && !plate->attachedTicket && !plate->animatePlateOut;
}

rt::Point Ticket::trayOrigin() const {
  const auto& plate = *gameObj->buildScreen->currentPlate;
  return {plate.clip->x() + plate.ticketHolderClip->x(), plate.clip->y() + plate.ticketHolderClip->y()};
}

// Reports whether a usable tray is on screen, not whether it is close; the caller compares the
// distance itself. The distance is written only when the result is true.
bool Ticket::trayIsNear(double& distance) const {
  if (!trayCanTakeTicket() || !gameObj->hud || gameObj->hud->currentStation != "build") return false;
  const rt::Point origin = trayOrigin();
  distance = std::hypot(clip->x() - (origin.x + trayX), clip->y() - (origin.y + trayY));
  return true;
}

// The plate is looked up again, since the slide took several frames. The ticket is handed over
// before the delivery starts.
void Ticket::attachToPlate() {
  auto plate = gameObj->buildScreen ? gameObj->buildScreen->currentPlate : nullptr;
  if (!plate) return;
  plate->attachTicket(shared_from_this());
  plate->startDeliveringOrder();
}

// The limits are in the parent's coordinates; vertically they run from 15 to 15 + 320 = 335.
void Ticket::followPointer() {
  auto* parent = clip->parent();
  if (!parent) return;
  clip->setX(std::clamp(parent->mouseX(), minGrabX, minGrabX + maxGrabX));
  clip->setY(std::clamp(parent->mouseY(), minGrabY, minGrabY + maxGrabBoundsY));
}

void Ticket::updateTicketPosition(rt::Event&) {
  if (!clip) return;
  if (isDragging) {
    followPointer();
    // The lower the ticket is held, the larger it gets: y = 97.5 is halfway between 15 and 180 and
    // gives 0.625. Nearness to the hanger counts separately and the larger value wins, so the
    // ticket reads at full size there even though the hanger is high up.
    const double byHeight = minGrabScale + (maxGrabScale - minGrabScale) *
                                               std::clamp((clip->y() - minGrabY) / (maxGrabY - minGrabY), 0.0, 1.0);
    const double byHanger = 0.25 + 0.75 * std::clamp((clip->x() - minGrabZoomX) / (hangerX - minGrabZoomX), 0.0, 1.0);
    double s = std::max(byHeight, byHanger);
    double d = 0;
    // Within 150 units of the tray spot the ticket shrinks towards tray size: at distance 50 the
    // cap is 0.25 + 0.25 = 0.5, and it never goes below trayScale.
    if (trayIsNear(d) && d < 150) s = std::min(s, std::max(trayScale, 0.25 + 0.75 * d / 150));
    clip->setScaleX(s);
    clip->setScaleY(s);
    return;
  }
  if (!isMoving) return;
  const double oldX = clip->x();
  const double oldY = clip->y();
  const double oldScale = clip->scaleX();
  // Each frame covers half of what is left. Halving alone would trail on for many frames, so small
  // gaps snap to the target: a gap of 100 closes on the eighth frame, when 0.78 is left.
  const double scaleStep = (targetScale - oldScale) / tweenSpeed;
  clip->setX(oldX + (targetX - oldX) / tweenSpeed);
  clip->setY(oldY + (targetY - oldY) / tweenSpeed);
  clip->setScaleX(oldScale + scaleStep);
  clip->setScaleY(clip->scaleY() + scaleStep);
  if (std::abs(targetX - oldX) <= 1.3) clip->setX(targetX);
  if (std::abs(targetY - oldY) <= 1.3) clip->setY(targetY);
  if (std::abs(targetScale - oldScale) <= 0.06) {
    clip->setScaleX(targetScale);
    clip->setScaleY(targetScale);
  }
  // Position alone decides arrival, and the scale is then forced to its target in case it lags.
  // The ticket is at rest and its listener cleared before the plate takes over.
  if (clip->x() == targetX && clip->y() == targetY) {
    clip->setScaleX(targetScale);
    clip->setScaleY(targetScale);
    isMoving = false;
    frameListener.clear();
    if (isOnTray) attachToPlate();
  }
}

bool Ticket::canClickInTraining() const { return !gameObj->training || gameObj->isTraining(20); }

void Ticket::clickTicket(rt::MouseEvent&) {
  if (gameObj->isGamePaused() || isDragging || isMoving || isDrawingOrder || isOnTray || !canClickInTraining()) return;
  auto& manager = *gameObj->ticketManager;
  // Frees the hanger at once. Otherwise a drop back on it would find this same ticket as the
  // occupant and send it to the rail first.
  if (manager.hangerTicket.get() == this) manager.hangerTicket = nullptr;
  isDragging = true;
  isMoving = false;
  followPointer();
  attachFrameHandler();
  // Brings the ticket in front of its siblings while it is carried.
  if (container) container->setChildIndex(clip, container->numChildren() - 1);
  releaseListener.clear();
  utils::listenForRelease(releaseListener, *gameObj->clip, gameObj->appStage(),
                          [this](rt::MouseEvent& e) { releaseTicket(e); });
  if (gameObj->hud && gameObj->hud->whichContextTraining == "ticket") gameObj->hud->removeContextTraining();
  playSound("grabticket.wav");
}

void Ticket::releaseTicket(rt::Event&) {
  try {
    followPointer();
    isDragging = false;
    isMoving = false;
    playSound("dropticket.wav");
    releaseListener.clear();
  } catch (...) {
    // The drop still goes somewhere.
  }
  if (!clip) return;
  auto& manager = *gameObj->ticketManager;
  const double x = clip->x();
  const double y = clip->y();
  // With the hanger at 558, 58 this zone is x between 468 and 628 and y above 285. It is tested
  // first, then the tray, and what is left goes to the rail.
  if (x > hangerX - 90 && x < hangerX + 70 && y < hangerY + 227) {
    // A ticket still being drawn keeps the hanger, so the dropped one gives way to it.
    if (manager.hangerTicket && manager.hangerTicket->isDrawingOrder) {
      moveToLine(-1);
    } else {
      // The occupant must be sent off before hangerTicket is overwritten, as that pointer is how
      // it is reached here.
      if (manager.hangerTicket) manager.hangerTicket->moveToLine(-1);
      manager.hangerTicket = shared_from_this();
      moveToHanger();
    }
  } else if (gameObj->hud && gameObj->hud->currentStation == "build" && trayCanTakeTicket() && x >= trayBoundsLeftX &&
             x <= trayBoundsRightX && y >= trayBoundsTopY) {
    moveToTray();
  } else {
    moveToLine(x);
    if (manager.hangerTicket.get() == this) manager.hangerTicket = nullptr;
  }
}

void Ticket::playSound(const char* name) const { screens::playScreenSound(*gameObj, name); }

// Can be called again without effect, as each object is tested before use. Clearing clip at the
// end makes the frame, drawing and placement methods return early from then on.
void Ticket::destroy() {
  if (bitmap) rt::detach(bitmap);
  bitmap = nullptr;
  if (bmp) bmp->dispose();
  bmp = nullptr;
  orderData.reset();
  pressListener.clear();
  frameListener.clear();
  releaseListener.clear();
  isDragging = false;
  isMoving = false;
  // A failed removal is only logged, so that the clip reference is still dropped below.
  try {
    if (clip && clip->parent()) clip->parent()->removeChild(clip);
  } catch (const std::exception&) {
    Tracer::error("Error removing ticket from parent");
  }
  clip = nullptr;
}

}  // namespace dinerGame::models
