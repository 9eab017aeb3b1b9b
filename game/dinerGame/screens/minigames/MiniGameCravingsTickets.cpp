// The tickets of a Vazezuru Zozovare round: the right order, the wrong orders of
// the round's kinds, and the ticket clips that show them.
#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/minigames/MiniGameCravings.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::CustomerOrder;
using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

// The order of these lists matters: pick turns a seeded draw into an index, so moving, adding or
// removing a tag changes the wrong orders a seed produces. createOrderPanels also uses the tags as
// frame labels.
const MiniGameCravings::Tags MiniGameCravings::MEATS = {"wing", "boneless", "strips", "shrimp", "hogwing", "tofu"};
const MiniGameCravings::Tags MiniGameCravings::SAUCES = {
    "atomic", "bbq",    "buffalo",   "calypso",    "honeymustard", "medium",    "parmesan",
    "spicygarlic", "teriyaki", "wasabi", "wildonion", "smokybacon", "thaichili", "scorchberry"};
const MiniGameCravings::Tags MiniGameCravings::SIDES = {"carrot",      "celery",    "cheesecubes", "fry",
                                                        "greenpepper", "redpepper", "curlyfry",    "potatoskin"};
const MiniGameCravings::Tags MiniGameCravings::DIPS = {"awesomesauce", "bluecheese", "mangochili",
                                                       "ranch",        "kungpao",    "zestypesto"};

namespace {

// Park-Miller minimal standard generator.
constexpr double MULTIPLIER = 16807;
// This is 2^31 - 1. A seed below it times the multiplier stays under 2^46, which a double holds
// exactly, so fmod loses nothing.
constexpr double MODULUS = 2147483647;
// Enough new critic's orders to find one that differs from the right order.
constexpr int MAX_REDRAWS = 100;
constexpr double STAGE_WIDTH = 640;
// Seven lines of 33 pixels on a ticket: a wing row takes two, a side row one, the dips one.
constexpr double TICKET_LINES = 7;

// Returns an arrangement other than the one given: left turns to right or all, right to left or
// all, and anything else to right or left. A right row with a draw of 0.3 turns to left.
std::string flipDistro(const std::string& distro, double r) {
  if (distro == data::FoodData::DISTRO_LEFT) return r < 0.5 ? data::FoodData::DISTRO_RIGHT : data::FoodData::DISTRO_ALL;
  if (distro == data::FoodData::DISTRO_RIGHT) return r < 0.5 ? data::FoodData::DISTRO_LEFT : data::FoodData::DISTRO_ALL;
  return r < 0.5 ? data::FoodData::DISTRO_RIGHT : data::FoodData::DISTRO_LEFT;
}

// A label that makes the clip throw is logged, and the rest of the ticket is still built.
void setFrame(const rt::Ref<rt::MovieClip>& panel, const std::string& label) {
  try {
    panel->gotoAndStop(label);
  } catch (const std::exception& e) {
    Tracer::error("No ticket picture for " + label + ": " + std::string(e.what()));
  }
}

}  // namespace

// The round's wrong kinds run from this offset plus 1 to plus 4, so the largest offset, 3, reaches
// kind 7. Round 1 uses kinds 1 to 4 at every level. At level 6, round 2 uses kinds 2 to 5 and
// round 3 uses 3 to 6; at level 9, round 2 already uses 3 to 6.
int MiniGameCravings::kindOffset(double level, double round) {
  if (level >= 2 && level <= 4 && round >= 3) return 1;
  if (level > 4 && level <= 8 && round == 2) return 1;
  if (level > 4 && level <= 8 && round >= 3) return 2;
  if (level > 8 && round >= 3) return 3;
  if (level > 8 && round == 2) return 2;
  return 0;
}

// The first test that fits decides, and the right ticket is counted in. Rounds 1 and 2, then the
// later rounds, show 2 and 3 tickets at levels 1 and 2, 3 and 3 at levels 3 and 4, 3 and 4 at
// levels 5 to 8, 4 and 5 at levels 9 to 11, and 5 throughout above that.
int MiniGameCravings::ticketCount(double level, double round) {
  if (level < 5 && round >= 3) return 3;
  if (level >= 3 && level <= 8 && round < 3) return 3;
  if (level >= 4 && level <= 8 && round >= 3) return 4;
  if (level >= 9 && level <= 11 && round < 3) return 4;
  if (level >= 9 && level <= 11 && round >= 3) return 5;
  if (level > 11) return 5;
  return 2;
}

// A seeded draw advances randomSeed, so the number and order of draws decide every later one. A
// seed of 1 becomes 16807 and gives about 0.0000078. An unseeded draw leaves randomSeed alone.
double MiniGameCravings::randomize(bool seeded) {
  if (!seeded) return rt::mathRandom();
  randomSeed = std::fmod(randomSeed * MULTIPLIER, MODULUS);
  return randomSeed / MODULUS + 2.33e-10;
}

std::string MiniGameCravings::pick(const Tags& list) {
  // An empty list uses up no draw.
  if (list.empty()) return "";
  const double r = randomize();
  return list[std::min(list.size() - 1, static_cast<std::size_t>(r * static_cast<double>(list.size())))];
}

std::string MiniGameCravings::getRandomItem(const Tags& list) { return pick(list); }

// Keeps the order of the list, and never returns an empty one: the fallback goes in even when it
// is excluded or the player does not have it.
MiniGameCravings::Tags MiniGameCravings::available(const Tags& list, const std::string& fallback,
                                                   const Tags& exclude) const {
  Tags out;
  for (const auto& tag : list)
    if (gameObj().userData->hasTopping(tag, false) && std::find(exclude.begin(), exclude.end(), tag) == exclude.end())
      out.push_back(tag);
  if (out.empty()) out.push_back(fallback);
  return out;
}

MiniGameCravings::Tags MiniGameCravings::getMeatsAvailable(const Tags& exclude) const {
  return available(MEATS, "wing", exclude);
}
MiniGameCravings::Tags MiniGameCravings::getSaucesAvailable(const Tags& exclude) const {
  return available(SAUCES, "bbq", exclude);
}
MiniGameCravings::Tags MiniGameCravings::getSidesAvailable(const Tags& exclude) const {
  return available(SIDES, "celery", exclude);
}
MiniGameCravings::Tags MiniGameCravings::getDipsAvailable(const Tags& exclude) const {
  return available(DIPS, "ranch", exclude);
}

CustomerOrder MiniGameCravings::getCorrectOrder(double customerNumber) const {
  return gameObj().customerData->getAvailableOrder(customerNumber, true);
}

// The caller gets its own copy, or an empty order when the customer has none on record.
CustomerOrder MiniGameCravings::getCompleteOrder(double customerNumber) const {
  const CustomerOrder* order = gameObj().customerData->getCustomerCompleteOrderData(customerNumber);
  return order ? order->clone() : CustomerOrder();
}

// Rows are matched wherever they stand, so dips of ranch then bluecheese match bluecheese then
// ranch. Orders with different row counts never match.
bool MiniGameCravings::doOrdersMatch(const CustomerOrder& a, const CustomerOrder& b) {
  const auto covers = [](const auto& rowsA, const auto& rowsB) {
    if (rowsA.size() != rowsB.size()) return false;
    return std::all_of(rowsB.begin(), rowsB.end(),
                       [&](const auto& row) { return std::find(rowsA.begin(), rowsA.end(), row) != rowsA.end(); });
  };
  return covers(a.dips, b.dips) && covers(a.sides, b.sides) && covers(a.wings, b.wings);
}

// Kinds 1 and 2 are whole critic's orders, told apart by their seed. Kind 3 keeps the shape of the
// right order with new food, 4 adds a row to it, 5 changes the meat and sauce of one wing row, 6
// changes the arrangements, and 7 changes one sauce. Whatever comes out is compared with the right
// order at the end.
CustomerOrder MiniGameCravings::createWrongOrder(const CustomerOrder& right, const CustomerOrder& complete, double kind,
                                                 double customerNumber) {
  data::CustomerData& customers = *gameObj().customerData;
  // Seeding afresh here makes each wrong order independent of the draws before it. Level 3, kind 2
  // and customer 10 give seed 15.
  setRandomSeed(whichDifficulty + kind + customerNumber);
  CustomerOrder result;

  Tags used;
  for (const auto& item : right.getOrderAsArray()) used.insert(used.end(), item.begin(), item.end());
  // A fixed copy, because used grows in the loop below while the search must cover the right order
  // only.
  const Tags rightTags = used;
  for (const auto& item : complete.getOrderAsArray())
    for (const auto& tag : item)
      if (std::find(rightTags.begin(), rightTags.end(), tag) == rightTags.end()) used.push_back(tag);
  // Tags of the customer's complete order are left out too, so a replacement is food this customer
  // does not order, except where a list runs dry and its fallback steps in.
  const Tags meats = getMeatsAvailable(used), sauces = getSaucesAvailable(used), sides = getSidesAvailable(used),
             dips = getDipsAvailable(used);
  const auto criticsOrder = [&] { return customers.getFoodCriticOrder(whichDifficulty + kind + customerNumber); };

  if (kind == 1 || kind == 2) {
    result = criticsOrder();
  } else if (kind == 3) {
    for (const auto& row : right.wings) {
      // Meat and sauce are drawn in separate statements because C++ does not fix the order in
      // which arguments are evaluated; drawn inside the call, the same seed could give different
      // orders.
      const std::string meat = pick(meats);
      const std::string sauce = pick(sauces);
      result.addWings(meat, sauce, row.amount, row.distro);
    }
    for (const auto& row : right.sides) result.addSide(pick(sides), row.amount, row.distro);
    for (std::size_t i = 0; i < right.dips.size(); ++i) result.addDip(pick(dips));
  } else if (kind == 4) {
    result = right.clone();
    // Counts the ticket lines already taken. Two wing rows, one side and some dips make 4 + 1 + 1
    // = 6, which leaves no room for a wing row but enough for a side.
    const double lines = 2.0 * static_cast<double>(right.wings.size()) + static_cast<double>(right.sides.size()) +
                         (right.dips.empty() ? 0 : 1);
    const double r = randomize();
    // A new row copies the amount and arrangement of a row the order has; an
    // order with none to copy gets the critic's order, as a full ticket does.
    if (r < 0.5 && TICKET_LINES - lines >= 2 && !right.wings.empty()) {
      const std::string meat = pick(meats);
      const std::string sauce = pick(sauces);
      result.addWings(meat, sauce, right.wings.front().amount, right.wings.front().distro);
    } else if (lines < TICKET_LINES && (!right.sides.empty() || !right.wings.empty())) {
      const std::string side = pick(sides);
      if (!right.sides.empty())
        result.addSide(side, right.sides.front().amount, right.sides.front().distro);
      else
        result.addSide(side, right.wings.front().amount, right.wings.front().distro);
    } else {
      result = criticsOrder();
    }
  } else if (kind == 5 || kind == 7) {
    result = right.clone();
    // Both draws are made for kind 7 as well, so the sauce comes from the second draw in either
    // kind; only kind 5 uses the meat.
    const std::string meat = pick(meats);
    const std::string sauce = pick(sauces);
    if (result.wings.empty()) {
      result = criticsOrder();
    } else {
      // The row to change comes from the unseeded generator, so with several wing rows it can
      // differ from one play to the next.
      const double q = randomize(false);
      auto& row = result.wings[std::min(result.wings.size() - 1,
                                        static_cast<std::size_t>(q * static_cast<double>(result.wings.size())))];
      if (kind == 5) row.meat = meat;
      row.sauce = sauce;
    }
  } else if (kind == 6) {
    result = right.clone();
    // An order with neither wings nor sides passes through unchanged and is replaced by the loop
    // below.
    for (auto& row : result.wings) row.distro = flipDistro(row.distro, randomize());
    for (auto& row : result.sides) row.distro = flipDistro(row.distro, randomize());
  }

  // Replaces a result that equals the right order, which would put two right answers on show. Each
  // redraw takes a critic's order with a seed from 0 to 999. After 100 redraws the last one is
  // kept and the failure logged.
  for (int tries = 0; doOrdersMatch(result, right); ++tries) {
    if (tries == MAX_REDRAWS) {
      Tracer::error("No wrong order differs from the right one");
      break;
    }
    Tracer::log("The orders matched!  Generate a new one to get around this..");
    result = customers.getFoodCriticOrder(std::floor(randomize() * 1000));
  }
  Tracer::log("Create Wrong Order " + rt::numberToText(kind) + ": " + std::to_string(result.wings.size()) + " Wings + " +
              std::to_string(result.sides.size()) + " Sides + " + std::to_string(result.dips.size()) + " Dips.");
  return result;
}

void MiniGameCravings::createTickets() {
  const auto round = static_cast<std::size_t>(whichRound) - 1;
  if (round >= customerLineup.size()) return;
  const double n = customerLineup[round];
  const CustomerOrder right = getCorrectOrder(n);
  const CustomerOrder complete = getCompleteOrder(n);
  const int k = kindOffset(whichDifficulty, whichRound);
  const int w = ticketCount(whichDifficulty, whichRound);
  std::vector<CustomerOrder> orders = {right};
  // All four wrong orders are built even when fewer show, and the last leaves behind the seed for
  // the right ticket's place below. Index 0 stays the right order, so three tickets show it and
  // the first two wrong kinds.
  for (int j = 1; j <= 4; ++j) orders.push_back(createWrongOrder(right, complete, k + j, n));
  Tracer::info("--");

  // The old tickets must go first, since createOrderPanels appends each new one to the same list.
  clearTickets();
  for (int i = 0; i < w; ++i) {
    auto ticket = ClipUtility::getNewMovieClip("ticketMC");
    ticket->tf("number_txt")->setText("0" + rt::numberToText(whichRound));
    ticket->setScaleX(0.65);
    ticket->setScaleY(0.65);
    ticket->setY(90);
    scope.listen(*ticket, rt::MouseEvent::MOUSE_DOWN, this, &MiniGameCravings::clickTicket);
    ticket->buttonMode = true;
    ticket->setMouseChildren(false);
    createOrderPanels(orders[static_cast<std::size_t>(i)], ticket);
  }

  auto rightTicket = tickets.front();
  tickets.erase(tickets.begin());
  // The right ticket was built first and is now put back at a drawn place. With three tickets, two
  // remain after the erase, and a draw of 0.5 gives 0.5 * 3 = 1.5, so place 1, the middle.
  const auto p = std::min(tickets.size(), static_cast<std::size_t>(randomize() * static_cast<double>(tickets.size() + 1)));
  tickets.insert(tickets.begin() + static_cast<std::ptrdiff_t>(p), rightTicket);
  whichTicketIsCorrect = static_cast<double>(p);

  auto holder = clip->mc("holder");
  for (std::size_t i = 0; i < tickets.size(); ++i) {
    // Centres the row on the stage: two tickets rest at 265 and 375, five at 100 to 540. Each
    // starts 640 further right, exactly the distance the slide in takes off again.
    const double x = ticketPad / 2 + (STAGE_WIDTH - w * ticketPad) / 2 + static_cast<double>(i) * ticketPad;
    tickets[i]->setX(x + ticketOffscreenPad);
    ticketPositions.push_back(tickets[i]->x());
    holder->addChild(tickets[i]);
  }
  ticketTweenTimer = 0;
  // Taps stay off until updateScreen has finished the slide in.
  canClick = false;
  playSound("trayslide.wav");
}

void MiniGameCravings::clearTickets() {
  for (auto& ticket : tickets) {
    if (!ticket) continue;
    // The listener is removed while the ticket still exists, before the clip is detached and
    // released.
    scope.unlisten(*ticket, rt::MouseEvent::MOUSE_DOWN, this, &MiniGameCravings::clickTicket);
    rt::detach(ticket);
    ticket = nullptr;
  }
  tickets.clear();
  // Both lists are emptied together because they share their indexes.
  ticketPositions.clear();
}

void MiniGameCravings::createOrderPanels(const CustomerOrder& order, const rt::Ref<rt::MovieClip>& ticket) {
  auto panels = rt::make<rt::MovieClip>();
  for (std::size_t i = 0; i < order.wings.size(); ++i) {
    const auto& row = order.wings[i];
    auto panel = ClipUtility::getNewMovieClip("ticket_panel_wings");
    setFrame(panel, row.meat);
    panel->tf("num_txt")->setText(rt::numberToText(row.amount));
    setFrame(panel->mc("distro"), row.distro);
    setFrame(panel->mc("sauce"), row.sauce);
    panel->setX(panelTicketLeft);
    // Wing rows stack upwards from the bottom, the first at 231 - 66 = 165 and the second at 99.
    panel->setY(panelTicketBottom - static_cast<double>(i + 1) * panelWingHeight);
    panels->addChild(panel);
  }
  const double s = static_cast<double>(order.sides.size());
  for (std::size_t i = 0; i < order.sides.size(); ++i) {
    const auto& row = order.sides[i];
    auto panel = ClipUtility::getNewMovieClip("ticket_panel_side");
    setFrame(panel, row.side);
    panel->tf("num_txt")->setText(rt::numberToText(row.amount));
    setFrame(panel->mc("distro"), row.distro);
    panel->setX(panelTicketLeft);
    // Sides hang below the dips, or from the top when there are none, with the last side
    // uppermost. Two sides with dips stand at -6 + 33 + 33 = 60 and at 27.
    panel->setY(panelTicketTop + (s - 1 - static_cast<double>(i)) * panelSideHeight +
                (order.dips.empty() ? 0 : panelDipSize));
    panels->addChild(panel);
  }
  const double d = static_cast<double>(order.dips.size());
  for (std::size_t i = 0; i < order.dips.size(); ++i) {
    auto panel = ClipUtility::getNewMovieClip("ticket_panel_dip");
    setFrame(panel, order.dips[i].dip);
    panel->setY(panelTicketTop);
    // Centres the dips in one row around x 0: two start at -33 and 0, three at -49.5, -16.5 and
    // 16.5.
    panel->setX(static_cast<double>(i) * panelDipSize - d * panelDipSize / 2);
    panels->addChild(panel);
  }
  ticket->addChild(panels);
  // The ticket enters the list here, so tickets keep the order in which createTickets builds them.
  tickets.push_back(ticket);
}

}  // namespace dinerGame::screens
