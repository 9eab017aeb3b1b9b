#include "DayPlayer.hpp"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/FoodPlate.hpp"
#include "dinerGame/models/FryerBasket.hpp"
#include "dinerGame/models/MeatBin.hpp"
#include "dinerGame/models/SauceBottle.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/display/InteractiveObject.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/geom/Rectangle.hpp"

namespace testing_support {

namespace {
// CPU time rather than wall time: the machine running a benchmark is often shared.
double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// What reading the CPU clock twice costs with nothing between: on a virtual
// machine each reading is a system call of a microsecond or more, as much as a
// quiet frame takes. The least of many tries is taken off every frame's reading.
double clockReadingCost() {
  static const double cost = [] {
    double least = 1;
    for (int i = 0; i < 2000; ++i) {
      const double a = threadCpuSeconds();
      least = std::min(least, threadCpuSeconds() - a);
    }
    return least;
  }();
  return cost;
}

// How long each step may take, in frames, before the player gives up.
constexpr int kStep = 600;
constexpr int kCustomerWait = 6000;

// The lesson step at which a station's button works during the first day's lesson; 0 for none.
int lessonStepOfButton(const std::string& station) {
  if (station == "grill") return 4;
  if (station == "sauce") return 9;
  if (station == "build") return 16;
  return 0;
}
}  // namespace

void DayPlayer::frame() {
  const double cost = clockReadingCost();
  const double start = threadCpuSeconds();
  host.runFrames(1);
  gameSeconds += std::max(0.0, threadCpuSeconds() - start - cost);
  ++framesRun;
  if (afterFrame) afterFrame();
}

bool DayPlayer::runUntil(const std::function<bool()>& done, int limit, const char* what) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  if (done()) return true;
  failure = std::string("never: ") + what;
  return false;
}

void DayPlayer::record(const char* option, const rt::Point& p) {
  if (recordPointer)
    pointerScript.push_back(std::string(option) + " " + std::to_string(static_cast<long>(p.x)) + "," +
                            std::to_string(static_cast<long>(p.y)) + "@" + std::to_string(framesRun));
}

void DayPlayer::down(const rt::Point& p) {
  if (beforePointer) beforePointer("--press", p);
  record("--press", p);
  host.pointerDown(p.x, p.y);
}
void DayPlayer::move(const rt::Point& p) {
  record("--move", p);
  host.pointerMove(p.x, p.y);
}
void DayPlayer::up(const rt::Point& p) {
  if (beforePointer) beforePointer("--release", p);
  record("--release", p);
  host.pointerUp(p.x, p.y);
}
void DayPlayer::click(const rt::Point& p) {
  if (beforePointer) beforePointer("--click", p);
  record("--click", p);
  host.pointerDown(p.x, p.y);
  host.pointerUp(p.x, p.y);
}

// A mouse points at whole pixels; so does the player, so that its moves can be replayed.
rt::Point DayPlayer::whole(const rt::Point& p) { return {std::round(p.x), std::round(p.y)}; }

rt::Point DayPlayer::at(const rt::DisplayObject& space, double x, double y) {
  return whole(space.localToGlobal({x, y}));
}

rt::Point DayPlayer::middleOf(const rt::DisplayObject& object) {
  const rt::Rectangle box = object.getBounds(nullptr);
  return whole({box.x + box.width / 2, box.y + box.height / 2});
}

rt::Point DayPlayer::pointOn(const std::string& path) {
  const rt::Point p = host.pointOn(path);
  const auto target = host.find(path);
  // The pixel nearest the reachable point can lie just off an object that something covers in part.
  for (double x : {std::round(p.x), std::floor(p.x), std::ceil(p.x)})
    for (double y : {std::round(p.y), std::floor(p.y), std::ceil(p.y)})
      if (reaches({x, y}, *target)) return {x, y};
  return whole(p);
}

bool DayPlayer::reaches(const rt::Point& p, const rt::DisplayObject& target) {
  for (const rt::DisplayObject* o = host.runtime().hitTarget(p.x, p.y); o; o = o->parent())
    if (o == &target) return true;
  return false;
}

bool DayPlayer::pressable(const std::string& path) {
  try {
    // Nothing of a hidden or detached object can be reached: that is known
    // without hit-testing a grid of points over it, which the waits would do
    // every frame.
    const auto target = host.find(path);
    if (!target->stage()) return false;
    if (dynamic_cast<const rt::InteractiveObject*>(target.get()) && !target->visible()) return false;
    for (const rt::DisplayObject* o = target->parent(); o; o = o->parent())
      if (!o->visible()) return false;
    host.pointOn(path);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool DayPlayer::press(const std::string& path, int limit) {
  if (!runUntil([&] { return pressable(path); }, limit, path.c_str())) return false;
  click(pointOn(path));
  return true;
}

bool DayPlayer::resultsShowing() const {
  if (!game.dayIsOver || !game.apiHelper || !game.apiHelper->api) return false;
  for (const auto& panel : game.apiHelper->api->screenSet)
    if (panel->getLabel() == "EndOfDay") return true;
  return false;
}

bool DayPlayer::playDay(int frameLimit) {
  const int start = framesRun;
  while (framesRun - start < frameLimit) {
    if (resultsShowing()) return true;
    if (game.dayIsOver) return runUntil([&] { return resultsShowing(); }, 3 * kStep, "the end-of-day results");
    if (!playOrder()) return false;
  }
  failure = "the day outlasted " + std::to_string(frameLimit) + " frames";
  return false;
}

bool DayPlayer::lessonAt(int step, const std::string& what) {
  if (!game.training) return true;
  if (runUntil([&] { return !game.training || game.trainingStep == step; }, kStep, what.c_str())) return true;
  failure = "the lesson never came to step " + std::to_string(step) + " (" + what + "); it stays at step " +
            std::to_string(static_cast<int>(game.trainingStep));
  return false;
}

bool DayPlayer::goTo(const std::string& station) {
  auto& hud = *game.hud;
  auto arrived = [&] { return hud.currentStation == station && !hud.duringTransition; };
  if (arrived()) return true;
  // The lesson never lets the order button work: it brings the player back to the counter itself.
  if (game.training && station == "order") return runUntil(arrived, 5 * kStep, "back at the counter");
  if (const auto step = lessonStepOfButton(station); step && !lessonAt(step, station + " button")) return false;
  // A station button answers once the last switch of station has ended.
  if (!runUntil([&] { return !hud.duringTransition; }, kStep, "the HUD at rest")) return false;
  if (!press(station + "_btn")) return false;
  return runUntil(arrived, kStep, station.c_str());
}

bool DayPlayer::playOrder() {
  if (!takeOrder()) return false;
  if (game.dayIsOver) return true;
  auto ticket = game.ticketManager->hangerTicket;
  if (!ticket || !ticket->orderData) {
    failure = "no ticket after taking an order";
    return false;
  }
  const dinerGame::data::CustomerOrder order = *ticket->orderData;
  int pieces = 0;
  for (const auto& row : order.wings) {
    int column = 0, fryerRow = 0;
    if (!fry(row, column, fryerRow)) return false;
    pieces += static_cast<int>(game.grillScreen->baskets[static_cast<std::size_t>(fryerRow)]
                                                      [static_cast<std::size_t>(column)]->meatAmount);
    if (!carryBasketToSauce(column, fryerRow)) return false;
    if (!sauceNextBowl(row.sauce)) return false;
  }
  if (!buildPlate(pieces) || !lessonAt(18, "the dip cups")) return false;
  // Sides go round the plate's rim, clear of the lettuce in its middle.
  int sides = 0, placed = 0;
  for (const auto& row : order.sides) sides += static_cast<int>(row.amount);
  for (const auto& row : order.sides)
    for (int i = 0; i < static_cast<int>(row.amount); ++i, ++placed) {
      const double a = (placed + 0.5) * 2 * std::numbers::pi / sides;
      if (!takeFromBin(row.side, 133 + 90 * std::cos(a), 133 + 90 * std::sin(a))) return false;
    }
  for (const auto& dip : order.dips)
    if (!addDip(dip.dip)) return false;
  if (!addLessonDips(order)) return false;
  if (!lessonAt(19, "the finish button") || !press("done_btn")) return false;
  if (!sendTicket(ticket)) return false;
  return waitForServing(ticket);
}

bool DayPlayer::takeOrder() {
  // The last customer of the day shows the closer's bubble instead.
  const std::string bubbles[] = {"takeorder_bubble.clip.takeorder_btn", "takeorder_bubble.clip.takeorder_closer_btn"};
  std::string bubble;
  auto customerWaits = [&] {
    for (const auto& b : bubbles)
      if (pressable(b)) bubble = b;
    return game.dayIsOver || !bubble.empty();
  };
  if (!goTo("order")) return false;
  if (!runUntil(customerWaits, kCustomerWait, "a customer at the counter")) return false;
  if (game.dayIsOver) return true;
  auto& hud = *game.hud;
  diningOrder = waiterAtCounter();
  if (!lessonAt(ordersServed ? 22 : 2, "the order bubble")) return false;
  click(pointOn(bubble));
  if (!runUntil([&] { return hud.currentStation == takeOrderStation(); }, kStep, takeOrderStation())) return false;
  if (diningOrder && !meetGuest()) return false;
  return runUntil(
      [&] {
        auto ticket = game.ticketManager->hangerTicket;
        return hud.currentStation == "order" && !hud.duringTransition && ticket && !ticket->isDrawingOrder &&
               !ticket->isMoving;
      },
      3 * kStep, "the order stated onto its ticket");
}

bool DayPlayer::fry(const dinerGame::data::WingRow& order, int& column, int& row) {
  if (!goTo("grill")) return false;
  auto& grill = *game.grillScreen;
  dinerGame::models::MeatBin* bin = nullptr;
  for (auto& b : grill.bins)
    if (b->type == order.meat) bin = b.get();
  if (!bin) {
    failure = "no bin of " + order.meat;
    return false;
  }
  // A free fryer other than the top left one, whose dial lies under the HUD's menu button.
  bool found = false;
  for (int r = 0; r < static_cast<int>(grill.baskets.size()) && !found; ++r)
    for (int c = 0; c < static_cast<int>(grill.baskets[static_cast<std::size_t>(r)].size()) && !found; ++c)
      if ((r > 0 || c > 0) && grill.isFryerFree(c, r)) {
        column = c;
        row = r;
        found = true;
      }
  if (!found) {
    failure = "no free fryer";
    return false;
  }
  auto& basket = *grill.baskets[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  const rt::DisplayObject& fryers = *grill.clip;
  if (!runUntil([&] { return !bin->isReturning && !bin->isShowingLid; }, kStep, "the bin back on its shelf"))
    return false;
  // Held near its top left corner, the bin's centre lands over the chosen fryer.
  if (!lessonAt(5, "the meat bin")) return false;
  down(at(*bin->clip, 48, 45));
  frame();
  if (!bin->isDragging) {
    failure = "the " + order.meat + " bin did not follow the pointer";
    return false;
  }
  const rt::Point over = at(fryers, 55 + 120 * column, 70 + 142 * row);
  move(over);
  frame();
  up(over);
  if (!runUntil([&] { return bin->isShowingLid; }, kStep, "the bin's dial")) return false;
  // The dial counts a twelfth of a turn per piece; it is turned in steps, as it
  // does not jump across its half turn.
  const rt::DisplayObject& dial = *bin->clip->mc("dial");
  const rt::DisplayObject& knob = *bin->clip->mc("dial")->child("dial_btn");
  // The knob is pressed where the pointer reaches it (the baskets can cover part of it).
  std::optional<rt::Point> grip;
  auto findGrip = [&] {
    for (double dy : {-31.0, -24.0, -16.0, -8.0, 0.0})
      for (double dx : {0.0, -8.0, 8.0})
        if (!grip && reaches(at(dial, knob.x() + dx, knob.y() + dy), knob))
          grip = at(dial, knob.x() + dx, knob.y() + dy);
  };
  findGrip();
  // The order ticket on the hanger can hide a dial at the right: a player moves it up onto the rail.
  if (!grip && game.ticketManager->hangerTicket) {
    if (!hangTicketOnRail(game.ticketManager->hangerTicket)) return false;
    findGrip();
  }
  if (!grip) {
    failure = "the " + order.meat + " dial's knob lies under something else";
    return false;
  }
  down(*grip);
  frame();
  if (!bin->isClickingDial) {
    failure = "the " + order.meat + " dial did not take the pointer";
    return false;
  }
  // The first day's lesson pours four pieces whatever the order says.
  const double pieces = game.training ? 4 : std::clamp(order.amount, 1.0, bin->pourMax - 1);
  const double target = (pieces + 0.5) * 360 / bin->pourMax;
  for (double angle = std::min(20.0, target);; angle = std::min(angle + 20, target)) {
    const double turn = angle * std::numbers::pi / 180;
    move(at(dial, knob.x() + 40 * std::sin(turn), knob.y() - 40 * std::cos(turn)));
    frame();
    if (angle >= target) break;
  }
  const double turn = target * std::numbers::pi / 180;
  up(at(dial, knob.x() + 40 * std::sin(turn), knob.y() - 40 * std::cos(turn)));
  if (!bin->isWaitingToDump) {
    failure = "the " + order.meat + " dial stopped at " + std::to_string(bin->pourHowMany) + " pieces";
    return false;
  }
  if (!runUntil([&] { return basket.isCooking; }, 2 * kStep, "the fryer cooking")) return false;
  const double done = dinerGame::data::FoodData::getTargetCookTime(order.meat);
  return runUntil([&] { return basket.cookTime >= done; }, 20 * kStep, "the batch cooked");
}

bool DayPlayer::carryBasketToSauce(int column, int row) {
  if (!goTo("grill")) return false;
  auto& grill = *game.grillScreen;
  auto& basket = *grill.baskets[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  const rt::DisplayObject& fryers = *grill.clip;
  if (!lessonAt(8, "the cooked basket")) return false;
  down(at(fryers, basket.homeX() + 56, basket.homeY() + 60));
  if (!basket.isDragging) {
    failure = "the basket did not follow the pointer";
    return false;
  }
  move(at(fryers, 520, 380));
  frame();
  up(at(fryers, 520, 380));
  return runUntil([&] { return basket.isFree(); }, kStep, "the basket poured into a bowl");
}

bool DayPlayer::sauceNextBowl(const std::string& sauce) {
  if (!goTo("sauce")) return false;
  auto& station = *game.sauceScreen;
  if (!runUntil([&] { return station.currentWingOrder != nullptr; }, kStep, "a bowl at the sauce station"))
    return false;
  dinerGame::models::SauceBottle* bottle = nullptr;
  for (auto& b : station.bottles)
    if (b->type == sauce) bottle = b.get();
  if (!bottle) {
    failure = "no bottle of " + sauce;
    return false;
  }
  const rt::DisplayObject& space = *station.clip;
  runUntil([] { return false; }, 12, "");  // the bowl slides in
  // Grabbed where it shows. The order ticket on the hanger hides the right end of a
  // long shelf; a player moves it up onto the rail to reach the bottles there.
  std::optional<rt::Point> grip = reachablePoint(*bottle->clip);
  if (!grip && game.ticketManager->hangerTicket) {
    if (!hangTicketOnRail(game.ticketManager->hangerTicket)) return false;
    grip = reachablePoint(*bottle->clip);
  }
  if (!grip) {
    failure = "the " + sauce + " bottle lies under something else";
    return false;
  }
  down(*grip);
  if (!bottle->isDragging) {
    failure = "the " + sauce + " bottle did not follow the pointer";
    return false;
  }
  move(at(space, 245, 100));
  if (!runUntil([&] { return station.meterTimer >= 100; }, 2 * kStep, "the sauce poured")) return false;
  up(at(space, 245, 100));
  // Two presses of the spin button: one stops the spin meter, the other the tumble meter.
  if (!runUntil([&] { return station.isMeterSpinning; }, 2 * kStep, "the bowl spinning")) return false;
  if (!press("spin_btn")) return false;
  if (!runUntil([&] { return station.isMeterTumbling; }, 2 * kStep, "the bowl tumbling")) return false;
  if (!press("spin_btn")) return false;
  return runUntil([&] { return !station.currentWingOrder; }, 3 * kStep, "the bowl sent to the build station");
}

bool DayPlayer::hangTicketOnRail(std::shared_ptr<dinerGame::models::Ticket> ticket, double along) {
  if (!runUntil([&] { return !ticket->isMoving && !ticket->isDragging; }, kStep, "the ticket at rest")) return false;
  down(middleOf(*ticket->clip));
  frame();
  if (!ticket->isDragging) {
    failure = "the ticket on the hanger did not follow the pointer";
    return false;
  }
  const double x = ticket->lineStartX + (ticket->lineEndX - ticket->lineStartX) * along;
  const rt::Point rail = at(*ticket->clip->parent(), x, ticket->lineY);
  move(rail);
  frame();
  up(rail);
  return runUntil([&] { return game.ticketManager->hangerTicket != ticket && !ticket->isMoving; }, kStep,
                  "the ticket on the rail");
}

bool DayPlayer::buildPlate(int pieces) {
  if (!goTo("build")) return false;
  auto& build = *game.buildScreen;
  if (!runUntil([&] { return build.isActive && build.currentPlate != nullptr; }, kStep, "a plate set out"))
    return false;
  runUntil([] { return false; }, 30, "");  // the bowls slide in
  // Every piece from every bowl onto the plate, in a small ring around its middle.
  int laid = 0;
  while (laid < pieces) {
    std::shared_ptr<dinerGame::models::WingOrder> bowl;
    for (const auto& b : build.wingQueue)
      if (b->currentMeatAmount > 0 && b->clip && b->clip->stage()) bowl = b;
    if (!bowl) {
      failure = "no bowl with pieces left on the page";
      return false;
    }
    down(middleOf(*bowl->clip));
    frame();
    const double a = laid * 2 * std::numbers::pi / std::max(pieces, 1);
    const rt::Point plate = at(*game.gameStage, 244 + 40 * std::cos(a), 300 + 30 * std::sin(a));
    move(plate);
    frame();
    up(plate);
    frame();
    ++laid;
  }
  return true;
}

bool DayPlayer::takeFromBin(const std::string& tag, double plateX, double plateY) {
  auto& build = *game.buildScreen;
  const std::string bin = "bin_" + tag;
  if (!runUntil([&] { return pressable(bin); }, kStep, bin.c_str())) return false;
  if (!build.currentPlate) {
    failure = "no plate for the " + tag;
    return false;
  }
  // The bin hands over a new item under the pointer; it follows the drag onto the plate.
  down(pointOn(bin));
  frame();
  const rt::Point onPlate = at(*build.currentPlate->clip, plateX, plateY);
  move(onPlate);
  frame();
  up(onPlate);
  frame();
  return true;
}

bool DayPlayer::addDip(const std::string& dip) {
  // Cups stand on the lettuce in the plate's middle, side by side; they push each other apart.
  const auto& plate = game.buildScreen->currentPlate;
  const double side = plate && plate->dipItems.size() % 2 ? 18 : -18;
  return takeFromBin(dip, 133 + side, 133);
}

bool DayPlayer::addLessonDips(const dinerGame::data::CustomerOrder& order) {
  // The lesson's dip step asks for two cups on the plate, whatever the order holds.
  std::vector<std::string> dips;
  for (const auto& d : order.dips) dips.push_back(d.dip);
  dips.insert(dips.end(), {"ranch", "bluecheese"});
  for (int cups = 0; game.isTraining(18) && cups < 2; ++cups) {
    const auto dip = std::find_if(dips.begin(), dips.end(), [&](const auto& d) { return pressable("bin_" + d); });
    if (dip == dips.end()) {
      failure = "no dip bin for the lesson's cups";
      return false;
    }
    if (!addDip(*dip)) return false;
  }
  return !game.isTraining(18) || runUntil([&] { return !game.isTraining(18); }, kStep, "the lesson's dips");
}

std::optional<rt::Point> DayPlayer::lessonDragEnd() {
  if (!game.training || !game.hud || !game.hud->trainingClip) return std::nullopt;
  auto dragger = game.hud->trainingClip->getChildByName("dragger").tryAs<rt::MovieClip>();
  if (!dragger || !dragger->stage()) return std::nullopt;
  // The demonstration lays its arrow out in its first frames.
  runUntil([&] { return game.trainingTimer >= 5; }, kStep, "the lesson's demonstration");
  const auto arrow = dragger->getChildByName("arrow");
  if (!arrow) return std::nullopt;
  return at(*dragger, arrow->x(), arrow->y());
}

bool DayPlayer::sendTicket(const std::shared_ptr<dinerGame::models::Ticket>& ticket) {
  if (!lessonAt(20, "the ticket")) return false;
  if (!runUntil([&] { return !ticket->isMoving && !ticket->isDragging; }, kStep, "the ticket at rest")) return false;
  // During the lesson the ticket goes where its demonstration's arrow points.
  const std::optional<rt::Point> shown = lessonDragEnd();
  down(middleOf(*ticket->clip));
  frame();
  if (!ticket->isDragging) {
    failure = "the ticket did not follow the pointer";
    return false;
  }
  const rt::Point tray = shown ? *shown : at(*ticket->clip->parent(), 70, ticket->trayBoundsTopY + 80);
  move(tray);
  frame();
  up(tray);
  return runUntil([&] { return ticket->isOnTray; }, kStep, "the ticket on the plate's tray");
}

bool DayPlayer::waitForServing(const std::shared_ptr<dinerGame::models::Ticket>& ticket) {
  auto served = [&] {
    if (!game.ticketManager) return true;
    const auto& live = game.ticketManager->tickets;
    return std::find(live.begin(), live.end(), ticket) == live.end();
  };
  auto& hud = *game.hud;
  if (!runUntil([&] { return hud.currentStation == servingStation() && !hud.duringTransition; }, 5 * kStep,
                servingStation()))
    return false;
  servingFrames.push_back(framesRun);
  if (diningOrder && !meetGuest()) return false;
  if (!runUntil(served, 5 * kStep, "the order served")) return false;
  ++ordersServed;
  if (diningOrder) ++diningOrdersServed;
  return runUntil(
      [&] { return game.dayIsOver || (hud.currentStation != servingStation() && !hud.duringTransition); }, 5 * kStep,
      "the serving scene closed");
}

}  // namespace testing_support
