/*
 * Keeps what lies on the plate being built, paints its sauce splats and slides the finished plate
 * out towards the serving counter. Food joins and leaves two lists, which decide whether the done
 * and trash buttons show. Splats are drawn into one bitmap, with their centres kept aside so that
 * erasing can lower the count. finishPlate starts the frame listener and startDeliveringOrder sets
 * the flag it acts on, so they must come in that order. The two move methods squash the plate for
 * the counter.
 */
#include "dinerGame/models/FoodPlate.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/DipItem.hpp"
#include "dinerGame/models/FoodItem.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::models {

using data::FoodData;
using marrowby::api::utils::ClipUtility;

namespace {

// The unchecked casts in food and cup hold because addItemToPlate and addDipToPlate accept just
// those types; anything else put in the lists would break them.
FoodItem& food(const std::shared_ptr<PlateItem>& item) { return static_cast<FoodItem&>(*item); }
DipItem& cup(const std::shared_ptr<PlateDip>& dip) { return static_cast<DipItem&>(*dip); }

// Lets destroy() go on with its next step when detaching a clip throws a std::exception.
void guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception&) {
    // A step with nothing to act on (no holder, no parent) is skipped.
  }
}

}  // namespace

FoodPlate::FoodPlate(core::GameModule* gameObj) : gameObj(gameObj) { setupPlate(); }

FoodPlate::~FoodPlate() = default;

void FoodPlate::setupPlate() {
  auto* build = gameObj->buildScreen.get();
  clip = ClipUtility::getNewMovieClip("build_plate");
  build->clip->mc("plateholder")->addChild(clip);
  // The plate itself takes no presses but its children do, so food can be picked up; the splat
  // layer is closed to both.
  clip->setMouseEnabled(false);
  clip->setMouseChildren(true);
  auto splatHolder = clip->mc("splatholder");
  splatHolder->setMouseEnabled(false);
  splatHolder->setMouseChildren(false);
  clip->setX(startX);
  clip->setY(startY);
  endX = gameObj->OFFSCREEN_RIGHT + 140;
  foodItems.clear();
  dipItems.clear();
  auto inside = clip->mc("plateinside");
  inside->gotoAndStop(1);
  if (gameObj->userData->hasBonus("plateguide2")) {
    inside->gotoAndStop(3);
  } else if (gameObj->userData->hasBonus("plateguide1")) {
    inside->gotoAndStop(2);
  }
  // Sized from the plate's clip before any food is added, and filled with transparent pixels.
  // Splats are cut off at these bounds.
  splatBMP = std::make_shared<rt::BitmapData>(rt::num::toInt32(clip->width()), rt::num::toInt32(clip->height()), true,
                                              0);
  splatBitmap = rt::make<rt::Bitmap>(splatBMP, "auto", true);
  splatHolder->addChild(splatBitmap);
  showButtons(false);
}

void FoodPlate::showButtons(bool show) {
  auto& stationClip = *gameObj->buildScreen->clip;
  stationClip.child("done_btn")->setVisible(show);
  stationClip.child("trash_btn")->setVisible(show);
}

void FoodPlate::addItemToPlate(const std::shared_ptr<FoodItem>& item) {
  foodItems.push_back(item);
  showButtons(true);
  // The lesson's step ends with the last piece of the last bowl. An emptied bowl
  // still drops away for a few frames before it leaves the queue: it no longer
  // waits, or a quick last drop would leave the lesson stuck.
  const auto& queue = gameObj->buildScreen->wingQueue;
  if (gameObj->isTraining(17) &&
      std::none_of(queue.begin(), queue.end(), [](const auto& bowl) { return bowl->currentMeatAmount > 0; }))
    gameObj->finishTrainingStep(17);
}

// A piece is listed when it is dropped, but a cup must be listed while still dragged: moveDip and
// sortDips work through dipItems, and DipItem::addToPlate adds nothing.
void FoodPlate::addDipToPlate(const std::shared_ptr<DipItem>& dip) {
  dipItems.push_back(dip);
  showButtons(true);
}

// Finds the piece by address; one that is not listed is ignored. Erasing drops the plate's
// reference, so a caller that goes on using the piece must hold its own.
void FoodPlate::removeItemFromPlate(const PlateItem* item) {
  auto it = std::find_if(foodItems.begin(), foodItems.end(), [item](const auto& p) { return p.get() == item; });
  if (it != foodItems.end()) foodItems.erase(it);
  if (foodItems.empty() && dipItems.empty()) showButtons(false);
}

void FoodPlate::removeDipFromPlate(const PlateDip* dip) {
  auto it = std::find_if(dipItems.begin(), dipItems.end(), [dip](const auto& p) { return p.get() == dip; });
  if (it != dipItems.end()) dipItems.erase(it);
  if (foodItems.empty() && dipItems.empty()) showButtons(false);
}

double FoodPlate::sortFunction(const DipItem& a, const DipItem& b) {
  if (a.clip->y() < b.clip->y()) return -1;
  return a.clip->y() > b.clip->y() ? 1 : 0;
}

double FoodPlate::sortItemFunction(const FoodItem& a, const FoodItem& b) {
  if (a.clip->y() < b.clip->y()) return -1;
  return a.clip->y() > b.clip->y() ? 1 : 0;
}

double FoodPlate::sortItemRotationFunction(const PlateItem& a, const PlateItem& b) {
  if (a.getRotationOnPlate() < b.getRotationOnPlate()) return -1;
  return a.getRotationOnPlate() > b.getRotationOnPlate() ? 1 : 0;
}

void FoodPlate::sortDips() {
  std::stable_sort(dipItems.begin(), dipItems.end(),
                   [](const auto& a, const auto& b) { return sortFunction(cup(a), cup(b)) < 0; });
  // Each cup in turn goes to the top of the holder, so the last one sorted ends in front: y values
  // 150, 90, 120 sort to 90, 120, 150 and the cup at 150 covers the others. A cup whose clip has
  // another parent keeps its layer.
  auto holder = clip->mc("dipholder");
  for (const auto& dip : dipItems) {
    auto& c = cup(dip);
    if (c.clip && c.clip->parent() == holder.get()) holder->setChildIndex(c.clip, holder->numChildren() - 1);
  }
}

// Takes a position in plate space. The splat becomes plain pixels and cannot be lifted off singly;
// splatsX, splatsY and splatsAdded must change together, here and in eraseSplats.
void FoodPlate::addSauceSplat(const std::string& meatType, const std::string& sauceType, double x, double y,
                              double rotation, double scaleX, double scaleY) {
  if (!FoodData::isMeat(meatType)) {
    marrowby::api::utils::Tracer::error("No sauce splat for " + meatType);
    return;
  }
  auto holder = rt::make<rt::MovieClip>();
  auto splat = ClipUtility::getNewMovieClip("meat_" + meatType + "_splat");
  splat->setX(x);
  splat->setY(y);
  splat->setRotation(rotation);
  splat->setScaleX(scaleX);
  splat->setScaleY(scaleY);
  splat->gotoAndStop(FoodData::getSauceFrame(sauceType));
  holder->addChild(splat);
  // Sauce shows only inside the plate's rim.
  auto mask = rt::make<rt::MovieClip>();
  mask->graphics().beginFill(0xFF0000, 1);
  mask->graphics().drawCircle(133, 133, 133);
  mask->graphics().endFill();
  holder->addChild(mask);
  splat->setMask(mask);
  // Drawn straight into the one splat picture, over the splats already there.
  splatBMP->draw(*holder);
  splat->setMask({});
  holder->removeChildren();
  splatsAdded += 1;
  splatsX.push_back(x);
  splatsY.push_back(y);
}

// Takes station coordinates and wipes a disc of radius 35. The count follows the centres: a splat
// 30 away is dropped even if its edges stay visible, and one 40 away still counts though part of
// it may be wiped.
void FoodPlate::eraseSplats(double x, double y) {
  const double lx = x - clip->x();
  const double ly = y - clip->y();
  // Runs from the end so that erasing an entry does not shift those still to be tested.
  for (std::size_t i = splatsX.size(); i-- > 0;) {
    if (std::hypot(lx - splatsX[i], ly - splatsY[i]) < 35) {
      splatsX.erase(splatsX.begin() + static_cast<std::ptrdiff_t>(i));
      splatsY.erase(splatsY.begin() + static_cast<std::ptrdiff_t>(i));
      splatsAdded -= 1;
    }
  }
  eraseCircle(lx, ly);
}

void FoodPlate::eraseCircle(double cx, double cy) {
  // Midpoint circle of radius 35, filled with horizontal runs.
  int x = 0;
  int y = 35;
  int e = -35;
  // Walks one eighth of the circle and mirrors each step into four runs. e starts at −35 and gains
  // 2x + 1 a step, reaching 1 after x = 5, so y drops to 34 for x = 6. The walk ends when x passes
  // y, near 25.
  while (x <= y) {
    eraseLine(rt::num::toInt32(cx - x), cy + y, 2 * x, 0);
    eraseLine(rt::num::toInt32(cx - x), cy - y, 2 * x, 0);
    eraseLine(rt::num::toInt32(cx - y), cy + x, 2 * y, 0);
    eraseLine(rt::num::toInt32(cx - y), cy - x, 2 * y, 0);
    e += 2 * x + 1;
    x += 1;
    if (e >= 0) {
      y -= 1;
      e -= 2 * y;
    }
  }
}

// Runs near the rim may reach past the bitmap, so rows and columns outside it are skipped. A
// length of 70 paints columns x to x + 69, and 0 paints nothing.
void FoodPlate::eraseLine(double x, double y, double length, uint32_t color) {
  if (!splatBMP) return;
  const int row = rt::num::toInt32(y);
  if (row < 0 || row >= splatBMP->height()) return;
  for (int k = 0; k < length; ++k) {
    const int column = rt::num::toInt32(x + k);
    if (column >= 0 && column < splatBMP->width()) splatBMP->setPixel32(column, row, color);
  }
}

void FoodPlate::bumpLettuce() { clip->mc("lettuce")->gotoAndPlay("bump"); }

void FoodPlate::resetLettuce() { clip->mc("lettuce")->gotoAndStop(1); }

// The first meat in the list decides, the same piece getFoodForCustomer picks unless
// squashForServing sorts the list in between. A plate without meat gives an empty string.
std::string FoodPlate::getSauceForCustomer() const {
  for (const auto& item : foodItems)
    if (item->isMeat()) return item->sauceType;
  return "";
}

bool FoodPlate::getIsOversaucedForCustomer() const {
  for (const auto& item : foodItems)
    if (item->isMeat()) return item->isOversauced();
  return false;
}

// Copies the first meat, else the first side, else the first cup, and hides the original on the
// plate. An empty plate gives an empty clip, so the result can be used without a null check.
rt::Ref<rt::MovieClip> FoodPlate::getFoodForCustomer() {
  rt::Ref<rt::MovieClip> hand;
  auto meat = std::find_if(foodItems.begin(), foodItems.end(), [](const auto& item) { return item->isMeat(); });
  if (meat != foodItems.end()) {
    auto& piece = food(*meat);
    hand = piece.generateMeatForHand();
    piece.clip->setVisible(false);
  } else if (!foodItems.empty()) {
    auto& side = food(foodItems.front());
    hand = ClipUtility::getNewMovieClip("build_side_" + side.type, false, false);
    hand->setScaleX(side.clip->scaleX());
    hand->setScaleY(side.clip->scaleY());
    side.clip->setVisible(false);
  } else if (!dipItems.empty()) {
    auto& first = cup(dipItems.front());
    hand = ClipUtility::getNewMovieClip("build_side_" + first.type, false, false);
    hand->gotoAndStop(3);
    hand->setScaleY(0.6);
    hand->setY(8);
    first.clip->setVisible(false);
  } else {
    hand = rt::make<rt::MovieClip>();
  }
  // Multiplies the scales set above: meat at 0.6 ends at 0.36, a full-size side at 0.6.
  hand->setScaleX(hand->scaleX() * 0.6);
  hand->setScaleY(hand->scaleY() * 0.6);
  hand->stop();
  return hand;
}

// Must run once per plate: the holder shifts of −15 and +20 and adjustForGiveOrder add to current
// positions, so a second run would move the food again. It also leaves foodItems sorted by y,
// which can change which meat counts as the first.
void FoodPlate::squashForServing(double x, double y) {
  clip->setScaleX(0.6);
  clip->setScaleY(0.6);
  clip->setX(x);
  clip->setY(y);
  clip->child("plateinside")->setScaleY(0.51);
  clip->child("lettuce")->setScaleY(0.62);
  auto front = clip->child("frontholder");
  front->setScaleY(0.85);
  front->setY(front->y() - 15);
  for (const char* name : {"backholder", "dipholder"}) {
    auto layer = clip->child(name);
    layer->setScaleY(0.75);
    layer->setY(layer->y() + 20);
  }
  auto splats = clip->child("splatholder");
  splats->setScaleY(0.51);
  splats->setY(60);
  clip->setChildIndex(front, clip->numChildren() - 1);
  for (const auto& item : foodItems) food(item).adjustForGiveOrder();
  std::stable_sort(foodItems.begin(), foodItems.end(),
                   [](const auto& a, const auto& b) { return sortItemFunction(food(a), food(b)) < 0; });
  // Lower items cover higher ones.
  for (const auto& item : foodItems) {
    auto& piece = food(item);
    if (auto* parent = piece.clip->parent()) parent->setChildIndex(piece.clip, parent->numChildren() - 1);
  }
}

void FoodPlate::moveToGiveOrder() {
  squashForServing(82, 250);
  gameObj->giveOrderScreen->clip->mc("plate_holder")->addChild(clip);
  if (gameObj->isSmallScreen) {
    clip->cacheAsBitmap = true;
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
  }
}

void FoodPlate::moveToGiveDiningOrder(const rt::Ref<rt::MovieClip>& holder) {
  squashForServing(169, 209);
  holder->addChild(clip);
  if (ticketHolderClip) ticketHolderClip->setVisible(false);
  if (gameObj->isSmallScreen) {
    clip->cacheAsBitmap = true;
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
  }
}

// isFinished makes clickItem refuse new drags of pieces and cups. The listener that
// addTicketHolder starts is also the one that later moves the plate out.
void FoodPlate::finishPlate() {
  isFinished = true;
  clip->setMouseEnabled(false);
  clip->setMouseChildren(false);
  addTicketHolder();
}

void FoodPlate::addTicketHolder() {
  if (ticketHolderClip) return;
  ticketHolderClip = ClipUtility::getNewMovieClip("ticketHolderMC");
  clip->addChild(ticketHolderClip);
  ticketHolderClip->setX(ticketHolderStartX);
  ticketHolderClip->setY(ticketHolderTargetY);
  holderScope_.listen(*ticketHolderClip, rt::Event::ENTER_FRAME, [this](rt::Event&) { animateTicketHolder(); });
}

void FoodPlate::animateTicketHolder() {
  const double d = ticketHolderTargetX - ticketHolderClip->x();
  // Eases towards the target and snaps to it once within 1. The listener stays on afterwards, as
  // it still has to watch for animatePlateOut.
  ticketHolderClip->setX(std::abs(d) <= 1 ? ticketHolderTargetX : ticketHolderClip->x() + d / ticketHolderSpeed);
  if (!animatePlateOut) return;
  const double dp = endX - clip->x();
  clip->setX(clip->x() + dp / tweenSpeed);
  if (std::abs(dp) > 1) return;
  animatePlateOut = false;
  holderScope_.clear();
  // A waiter's ticket leads to the dining counter; with no ticket or no matching customer, the
  // ordinary counter is used.
  std::shared_ptr<Customer> customer;
  if (attachedTicket && gameObj->customerManager)
    customer = gameObj->customerManager->getWaitingCustomer(attachedTicket->customerType);
  if (gameObj->hud) gameObj->hud->startTransition(customer && customer->isWaiter ? "diningGiveOrder" : "giveOrder", false);
}

void FoodPlate::attachTicket(std::shared_ptr<Ticket> ticket) {
  if (gameObj->hud) gameObj->hud->disableStationButtons();
  attachedTicket = std::move(ticket);
}

void FoodPlate::startDeliveringOrder() {
  animatePlateOut = true;
  if (gameObj->soundManager) gameObj->soundManager->playSound("trayslide.wav");
}

void FoodPlate::destroy() {
  splatsX.clear();
  splatsY.clear();
  holderScope_.clear();
  // The bitmap leaves the display before its pixels are disposed of, so nothing on show still
  // draws from them.
  guarded([&] { rt::detach(splatBitmap); });
  splatBitmap = {};
  if (splatBMP) splatBMP->dispose();
  splatBMP = nullptr;
  // Items must drop their listeners and clips before the lists let go of them.
  for (auto& item : foodItems) food(item).destroy();
  for (auto& dip : dipItems) cup(dip).destroy();
  foodItems.clear();
  dipItems.clear();
  guarded([&] { rt::detach(clip); });
  clip = {};
  ticketHolderClip = {};
  if (attachedTicket) {
    if (gameObj->ticketManager) gameObj->ticketManager->removeTicket(attachedTicket);
    attachedTicket = nullptr;
  }
}

// Lists the ordered tags found on the plate, without doubles, a meat's sauce before its type. For
// an order of a, b and c, two pieces of meat a in sauce b give b, a; c is left out because the
// plate lacks it.
std::vector<std::string> FoodPlate::getToppingNames(const data::OrderItems& order) const {
  std::vector<std::string> valid;
  for (const auto& row : order)
    for (const auto& tag : row)
      if (!tag.empty()) valid.push_back(tag);
  std::vector<std::string> result;
  auto take = [&](const std::string& tag) {
    auto has = [&](const std::vector<std::string>& list) { return std::find(list.begin(), list.end(), tag) != list.end(); };
    if (has(valid) && !has(result)) result.push_back(tag);
  };
  for (const auto& item : foodItems) {
    if (item->isMeat()) take(item->sauceType);
    take(item->type);
  }
  for (const auto& dip : dipItems) take(dip->type);
  std::string joined;
  for (const auto& tag : result) joined += (joined.empty() ? "" : ",") + tag;
  marrowby::api::utils::Tracer::log("Get valid toppings for plate: " + joined);
  return result;
}

}  // namespace dinerGame::models
