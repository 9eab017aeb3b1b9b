/*
 * Runs a parade of customers and floats from the left edge of the screen to the right. Setup trims
 * the full order to the groups that have someone to show, then releases the first group. Each
 * release appends its figures or car to movingParts and a matching tag to movingPartsType; the two
 * lists are parallel and must grow and shrink together. The frame handler moves the parts, and
 * when a part tagged as a group's "main" one passes a mark, the next group is released. Cars that
 * leave after the last release start a fade, and the end of that fade opens the next screen and
 * removes this one.
 */
#include "dinerGame/screens/ParadeScreen.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

constexpr const char* RIG_SYMBOL = "customerParadeMC";
constexpr const char* CAR_PREFIX = "parade_car_";
// Most walkers in one award set; a larger award group is split over several releases.
constexpr int MAX_SET = 7;
// Seats probed when a car is cleared, customer0 to customer3. The longest float list in
// groupRiders() has four names, so a longer one needs this raised too.
constexpr int MAX_RIDERS = 4;

// The holders a dressing fills, with the part each takes; hair and back hair are optional.
struct Dressing {
  // Appended to "customer_" and the clip name to form the symbol. One symbol may fill two holders,
  // as "_foot" does for both shoes.
  const char* suffix;
  const char* holder;
  bool outfit;  // shows the holiday outfit on frame 2
};
constexpr Dressing kDressing[] = {
    {"_body", "body", true},         {"_head", "head", true},
    {"_eyes", "eyes", false},        {"_mouth", "mouth", false},
    {"_neck", "neck", true},         {"_foot", "front_shoe", false},
    {"_foot", "back_shoe", false},   {"_hand", "fronthand", false},
    {"_hand2", "backhand", false},   {"_upperarm", "front_upperarm", true},
    {"_upperarm", "back_upperarm", true}, {"_forearm", "front_forearm", true},
    {"_forearm", "back_forearm", true},
};

bool isAward(const std::string& group) { return group == "gold" || group == "silver" || group == "bronze"; }

// Gives an empty reference when the rig has no such child or the child is no container, so callers
// must test it.
rt::Ref<rt::DisplayObjectContainer> holderOf(const rt::MovieClip& rig, const char* name) {
  return rig.getChildByName(name).tryAs<rt::DisplayObjectContainer>();
}

// Removes the dressed part of each holder; throws at the first holder without one,
// which ends only this attempt.
void removeParts(const rt::MovieClip& rig, std::initializer_list<const char*> holders) {
  for (const char* name : holders) {
    auto holder = holderOf(rig, name);
    if (!holder) throw std::runtime_error(std::string("no holder ") + name);
    // The dressed part is taken to be the holder's lowest child.
    holder->removeChildAt(0);
  }
}

}  // namespace

// The floats counted into seenFloatsInParade. The order also holds the floats "crispora" and
// "tullobenvo", which are left out of that count.
const std::vector<std::string>& ParadeScreen::customerFloats() {
  static const std::vector<std::string> floats = {"dovetto",      "graddock",  "quesadel", "chillunda",
                                                  "griddlewick",  "hotfrankello", "frostelle", "dedazu",
                                                  "noodlinn",     "glazimo"};
  return floats;
}

// Each screen works on its own copy, from which setupCustomerGroups() erases the groups with
// nobody to show.
const std::vector<std::string>& ParadeScreen::fullParadeOrder() {
  static const std::vector<std::string> order = {
      "dirirar",     "closer",   "dovetto",      "gold",      "graddock", "silver",   "quesadel",
      "bronze",      "chillunda", "griddlewick", "crispora",  "hotfrankello", "frostelle", "dedazu",
      "noodlinn",    "glazimo",  "tullobenvo"};
  return order;
}

// For a float, a rider's place in the list is also the seat: the first goes to customer0, the
// second to customer1. The "crispora" entry only takes part in alreadyInGroup(), because that
// float seats Worker figures instead.
const std::map<std::string, std::vector<std::string>>& ParadeScreen::groupRiders() {
  static const std::map<std::string, std::vector<std::string>> riders = {
      {"closer", {"Viva", "Deradu", "Vizor", "Vivo", "Dirur", "Rivadeviz Arid", "Durizar"}},
      {"dovetto", {"Dod"}},
      {"graddock", {"Zovid", "Davo"}},
      {"quesadel", {"Zudiv", "Diroda"}},
      {"chillunda", {"Lumasto", "Lempi"}},
      {"griddlewick", {"Kembil", "Pelmisse"}},
      {"crispora", {"ZadudOrVovez", "ZadudOrVovez"}},
      {"hotfrankello", {"Pobbit", "Zaduza"}},
      {"frostelle", {"Vivur", "Didade"}},
      {"dedazu", {"Kalbo Dedazu", "Ponna Dedazu", "Tesso Dedazu", "Little Omessu"}},
      {"noodlinn", {"Nubel", "Dive"}},
      {"glazimo", {"Quarn", "Dozezud"}},
      {"tullobenvo", {"TulloBenvo"}},
  };
  return riders;
}

// Setup runs inside the constructor and already erases from paradeOrder, reads fromButton and may
// draw random numbers, so all of them are initialised first. An empty random function falls back
// to rt::mathRandom; passing one in makes the poses and spacing repeatable.
ParadeScreen::ParadeScreen(core::GameModule* gameObj, bool fromButton, std::function<double()> random)
    : gameObj(gameObj),
      paradeOrder(fullParadeOrder()),
      fromButton(fromButton),
      random(random ? std::move(random) : std::function<double()>(rt::mathRandom)) {
  setupScreen();
}

ParadeScreen::ParadeScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

ParadeScreen::~ParadeScreen() { destroy(); }

void ParadeScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("paradeScreenMC");
  gameObj->gameOverlay->addChild(clip);
  workers.clear();

  // Sets startX, which every released figure and car is placed at, so it has to come before the
  // first release.
  placeEdgeElements();

  // Must precede the release, which relies on empty groups having left paradeOrder.
  setupCustomerGroups();
  releaseNextGroup();
  didStart = true;

  scope.listen(*clip->child("backtogame_btn"), rt::MouseEvent::MOUSE_DOWN, this, &ParadeScreen::clickBackToGame);
  scope.listen(*clip, rt::Event::ENTER_FRAME, this, &ParadeScreen::updateScreen);

  // Read after the groups are trimmed: the message shows only when the "tullobenvo" float has been
  // dropped.
  const bool tulloRides = std::find(paradeOrder.begin(), paradeOrder.end(), "tullobenvo") != paradeOrder.end();
  clip->child("message")->setVisible(!tulloRides);

  switchScreenMusic(*gameObj, "title");
  if (!fromButton) gameObj->userData->didShowParade = true;
}

// Only starts the fade; updateScreen() leaves the screen once the fader reaches its last frame.
// Hiding the button keeps a second press from restarting the fade.
void ParadeScreen::clickBackToGame(rt::Event&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  clip->mc("fader")->gotoAndPlay("fadeout");
  clip->child("backtogame_btn")->setVisible(false);
}

// Null means the group is not an award group, which releaseNextGroup() uses to tell the two kinds
// apart.
std::vector<std::vector<double>>* ParadeScreen::awardSets(const std::string& group) {
  if (group == "gold") return &goldCustomerIDs;
  if (group == "silver") return &silverCustomerIDs;
  if (group == "bronze") return &bronzeCustomerIDs;
  return nullptr;
}

// Null for a group without an entry. releaseFloat() dereferences the result unchecked, so a new
// float in the order needs an entry in groupRiders().
std::vector<double>* ParadeScreen::floatRiders(const std::string& group) {
  auto it = floatCustomerIDs.find(group);
  return it == floatCustomerIDs.end() ? nullptr : &it->second;
}

void ParadeScreen::setupCustomerGroups() {
  dirirarCustomerID = getCustomerIndex("Dirirar");
  for (const auto& [group, names] : groupRiders()) {
    if (group == "closer")
      closerCustomerIDs = getMultipleCustomerIndex(names);
    else
      floatCustomerIDs[group] = getMultipleCustomerIndex(names);
  }
  // After the floats and closers, so nobody walks twice.
  bronzeCustomerIDs = getCustomerIndexWithAward(1);
  silverCustomerIDs = getCustomerIndexWithAward(2);
  goldCustomerIDs = getCustomerIndexWithAward(3);

  // Takes the group out of the order altogether, so the release code never meets an empty one.
  const auto drop = [&](const std::string& group) {
    paradeOrder.erase(std::remove(paradeOrder.begin(), paradeOrder.end(), group), paradeOrder.end());
  };
  for (const char* award : {"gold", "silver", "bronze"})
    if (awardSets(award)->empty()) drop(award);

  const auto keepServed = [&](std::vector<double>& riders, bool unlockedCounts) {
    // Walks backwards so that erasing a rider does not shift the ones still to be checked.
    for (std::size_t i = riders.size(); i-- > 0;)
      if (!hasServedCustomer(riders[i], unlockedCounts)) riders.erase(riders.begin() + static_cast<long>(i));
  };
  // Filtering follows the building of the award sets, so a rider removed here for having no orders
  // does not turn up in an award set instead.
  keepServed(closerCustomerIDs, false);
  if (closerCustomerIDs.empty()) drop("closer");
  for (auto& [group, riders] : floatCustomerIDs) {
    // This float stays whatever has been served. Only floats come after it in the order, so the
    // parade always ends with a car, which the closing fade in updateScreen() depends on.
    if (group == "crispora") continue;
    // For "tullobenvo" being unlocked is enough; riders of the other floats need at least one
    // order.
    keepServed(riders, group == "tullobenvo");
    if (riders.empty()) drop(group);
  }

  double seen = 0;
  for (const std::string& group : paradeOrder)
    if (std::find(customerFloats().begin(), customerFloats().end(), group) != customerFloats().end()) ++seen;
  gameObj->userData->seenFloatsInParade = seen;
}

// Collects customers whose seal equals the level exactly, in index order from 1, into sets of at
// most MAX_SET. Sixteen matches give sets of 7, 7 and 2.
std::vector<std::vector<double>> ParadeScreen::getCustomerIndexWithAward(double level) {
  std::vector<std::vector<double>> sets(1);
  const double total = gameObj->customerData->getCustomerTotal();
  for (double n = 1; n < total; ++n) {
    if (gameObj->userData->getCustomerSeal(n) != level || alreadyInGroup(n)) continue;
    if (sets.back().size() >= MAX_SET) sets.emplace_back();
    sets.back().push_back(n);
  }
  // Without a match the starting empty set is removed, so the caller sees an empty list and drops
  // the group.
  if (sets.size() == 1 && sets.front().empty()) sets.clear();
  Tracer::log("Award Level ", static_cast<int>(level), ": ", sets.size(), " sets.");
  return sets;
}

bool ParadeScreen::hasServedCustomer(double customer, bool unlockedCounts) const {
  // The index is range-checked before it is used on the unlocked list; one outside it falls
  // through to the order count.
  const auto& unlocked = gameObj->userData->customersUnlocked;
  if (unlockedCounts && customer >= 0 && customer < static_cast<double>(unlocked.size()) &&
      unlocked[static_cast<std::size_t>(customer)] == 1)
    return true;
  return gameObj->userData->getCustomerTotalOrders(customer) != 0;
}

// Depends on the leader, closer and float ids being filled in already, so it gives full answers
// only from the award step of setup onwards.
bool ParadeScreen::alreadyInGroup(double customer) const {
  if (customer == dirirarCustomerID) return true;
  if (std::find(closerCustomerIDs.begin(), closerCustomerIDs.end(), customer) != closerCustomerIDs.end()) return true;
  for (const auto& [group, riders] : floatCustomerIDs)
    if (std::find(riders.begin(), riders.end(), customer) != riders.end()) return true;
  return false;
}

double ParadeScreen::getCustomerIndex(const std::string& name) const {
  return gameObj->customerData->getCustomerIndex(name);
}

std::vector<double> ParadeScreen::getMultipleCustomerIndex(const std::vector<std::string>& names) const {
  std::vector<double> out;
  for (const std::string& name : names) out.push_back(getCustomerIndex(name));
  return out;
}

// Not a plain getter: for the two-look customer the answer changes after the first call.
// buildCustomer() therefore calls it once and uses that name for all parts.
std::string ParadeScreen::getCustomerClipName(double customer) {
  std::string name = gameObj->customerData->getCustomerClipName(customer);
  // The two looks of one customer: the first to walk wears one, every later one the other.
  if (name == "Zadud" || name == "Vovez") {
    name = didZadud ? "Vovez" : "Zadud";
    didZadud = true;
  }
  return name;
}

void ParadeScreen::buildCustomer(double customer, const rt::Ref<rt::MovieClip>& rig) {
  const std::string prefix = "customer_" + getCustomerClipName(customer);
  const double outfitMonth = gameObj->customerData->getCustomerHolidayOutfitMonth(customer);
  // Frame 2 is the holiday outfit, shown only in its own month. Outfit month 10 gives frame 2 when
  // getMonth() is 10 and frame 1 otherwise; zero or less means no outfit.
  const int outfitFrame = outfitMonth > 0 && outfitMonth == gameObj->userData->getMonth() ? 2 : 1;
  const auto place = [&](const char* suffix, const char* holder, bool outfit) {
    auto part = ClipUtility::getNewMovieClip(prefix + suffix);
    part->setName("clip");
    rig->mc<rt::DisplayObjectContainer>(holder)->addChild(part);
    if (outfit) part->gotoAndStop(outfitFrame);
  };
  for (const Dressing& d : kDressing) place(d.suffix, d.holder, d.outfit);
  // Not every customer has hair or hair behind the head.
  for (const char* hair : {"hair", "back_hair"}) {
    // An exception here just leaves the customer without that piece. The parts in the table above
    // have no such guard, so a throw there leaves the function.
    try {
      place(hair == std::string("hair") ? "_hair" : "_back_hair", hair, true);
    } catch (const std::exception&) {
    }
  }
}

// Undresses a rig in four separate attempts. A missing holder ends its own list early but does not
// keep the later lists from being cleared, so bald or undressed rigs can be passed in.
void ParadeScreen::clearCustomer(const rt::Ref<rt::MovieClip>& rig) {
  const auto attempt = [&](auto&& fn) {
    try {
      fn();
    } catch (const std::exception&) {
    }
  };
  attempt([&] {
    rig->stop();
    removeParts(*rig, {"head", "eyes", "mouth"});
  });
  attempt([&] {
    removeParts(*rig, {"body", "neck", "front_shoe", "back_shoe", "fronthand", "backhand", "front_upperarm",
                       "back_upperarm", "front_forearm", "back_forearm"});
  });
  attempt([&] { removeParts(*rig, {"hair"}); });
  attempt([&] { removeParts(*rig, {"back_hair"}); });
}

// The first roll picks the kind of walk and the second its variant. Rolls of 0.5 and 0.6 give
// "walkwave_2"; with even rolls about 40 percent walk without waving.
std::string ParadeScreen::walkLabel(double r1, double r2) {
  if (r1 > 0.7) return r2 > 0.8 ? "walkwave2" : r2 > 0.4 ? "walkwave2_2" : "walkwave2_3";
  if (r1 > 0.4) return r2 > 0.8 ? "walkwave" : r2 > 0.5 ? "walkwave_2" : "walkwave_3";
  return r2 > 0.7 ? "walk" : r2 > 0.4 ? "walk_2" : "walk_3";
}

// Returns a dressed, mirrored rig at the start position but does not add it to the display, since
// callers choose its depth and animation.
rt::Ref<rt::MovieClip> ParadeScreen::newWalker(double customer) {
  auto rig = ClipUtility::getNewMovieClip(RIG_SYMBOL);
  buildCustomer(customer, rig);
  rig->setScaleX(-customerScale);
  rig->setScaleY(customerScale);
  rig->setX(startX);
  rig->setY(customerStartY);
  return rig;
}

// Steps to the next group and puts it on screen. An award group stays current until all its sets
// are shown: with two gold sets, the first two calls show one each and the third moves on. A
// whichOrder below zero means nothing is out yet, so from -1 the first call releases entry 0.
void ParadeScreen::releaseNextGroup() {
  const auto count = static_cast<double>(paradeOrder.size());
  if (whichOrder >= 0 && whichOrder < count) {
    const std::string& current = paradeOrder[static_cast<std::size_t>(whichOrder)];
    const auto* sets = awardSets(current);
    const double shown = current == "gold" ? goldSetsShown : current == "silver" ? silverSetsShown : bronzeSetsShown;
    if (!sets || shown >= static_cast<double>(sets->size())) ++whichOrder;
  } else {
    ++whichOrder;
  }
  if (whichOrder >= count) {
    // Held at exactly the order's size, however often this is called, because updateScreen()
    // compares for equality to know that everything has been released.
    whichOrder = count;
    return;
  }
  const std::string group = paradeOrder[static_cast<std::size_t>(whichOrder)];
  auto holder = clip->mc<rt::DisplayObjectContainer>("holder");
  if (group == "dirirar") {
    auto rig = newWalker(dirirarCustomerID);
    rig->gotoAndPlay("walkbaton");
    holder->addChild(rig);
    movingParts.push_back(rig);
    movingPartsType.emplace_back("customermain");
  } else if (group == "crispora") {
    releaseCrisporaFloat();
  } else if (group == "closer" || isAward(group)) {
    releaseWalkers(group);
  } else {
    releaseFloat(group);
  }
}

// Releases the closers or one award set in a loose double row. An award group's counter picks the
// set and goes up at the end, so the next release shows the following one.
void ParadeScreen::releaseWalkers(const std::string& group) {
  const bool award = isAward(group);
  // For the closers this points at the bronze counter, but it is read and raised only when award
  // is true.
  double* shown = group == "gold" ? &goldSetsShown : group == "silver" ? &silverSetsShown : &bronzeSetsShown;
  const std::vector<double>& walkers =
      award ? (*awardSets(group))[static_cast<std::size_t>(*shown)] : closerCustomerIDs;
  auto holder = clip->mc<rt::DisplayObjectContainer>("holder");
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    auto rig = newWalker(walkers[i]);
    // Drawn even for the banner carrier, who does not use them, so the first walker always takes
    // two rolls and each later one four.
    const double r1 = random();
    const double r2 = random();
    if (i == 0 && award) {
      rig->gotoAndPlay("walkbanner");
      rig->mc("flag")->mc("inside")->gotoAndStop(group);
    } else {
      rig->gotoAndPlay(walkLabel(r1, r2));
    }
    if (i == 0) {
      holder->addChild(rig);
    } else {
      // Alternate walkers step forward and back, the ones behind drawn under the
      // rest; each from its own start, so the rows stay two and do not drift.
      double y = rig->y();
      if (i % 2 == 0) {
        y += 20;
        holder->addChild(rig);
      } else {
        y -= 20;
        holder->addChildAt(rig, 0);
      }
      const double r3 = random();
      const double r4 = random();
      // Adds -6 to 6 to the row offset, so one row lies 14 to 26 below the start line and the
      // other 14 to 26 above it.
      y += std::round(r3 * 12) - 6;
      rig->setY(y);
      // Later walkers start further left. Walker 1 with a roll of 0.35 starts 20 + 3 + 20 = 43
      // behind the first; from there on neighbours are 11 to 29 apart, so they never swap order.
      rig->setX(rig->x() - (20 * static_cast<double>(i) + std::floor(r4 * 10) + 20));
    }
    movingParts.push_back(rig);
    // The last walker, furthest back, carries the "main" tag, so the next group waits until this
    // one has passed the mark.
    movingPartsType.emplace_back(i + 1 == walkers.size() ? "customermain" : "customer");
  }
  if (award) ++*shown;
}

void ParadeScreen::releaseFloat(const std::string& group) {
  auto car = ClipUtility::getNewMovieClip(CAR_PREFIX + group);
  const std::vector<double>& riders = *floatRiders(group);
  bool someoneWaves = false;
  for (std::size_t i = 0; i < riders.size(); ++i) {
    auto rider = car->mc("customer" + std::to_string(i));
    buildCustomer(riders[i], rider);
    if (group == "tullobenvo") {
      rider->gotoAndPlay("standwave0");
    } else if (group == "dovetto") {
      rider->gotoAndPlay("stand");
    } else if (random() > 0.5 && (i == 0 || someoneWaves)) {
      rider->gotoAndPlay("stand");
    } else {
      rider->gotoAndPlay(i == 0 ? "standwave0" : "standwave1");
      someoneWaves = true;
    }
  }
  car->setX(startX);
  car->setY(carStartY);
  clip->mc<rt::DisplayObjectContainer>("holder")->addChild(car);
  movingParts.push_back(car);
  movingPartsType.emplace_back("carmain");
}

// Seats the player's chef, and the waiter if one has been created, as Worker figures. They stay in
// workers until destroy(), even after the car has left the screen.
void ParadeScreen::releaseCrisporaFloat() {
  auto car = ClipUtility::getNewMovieClip(std::string(CAR_PREFIX) + "crispora");
  auto& looks = *gameObj->apiHelper->api;
  auto chef = std::make_unique<models::Worker>(gameObj, looks, car->mc("customer0"), *gameObj->workerData, 0, 0, 1);
  chef->playAnimation("score_happy");
  workers.push_back(std::move(chef));
  if (gameObj->userData->didCreateWaiter) {
    auto waiter = std::make_unique<models::Worker>(gameObj, looks, car->mc("customer1"), *gameObj->waiterData, 0, 0, 1);
    waiter->playAnimation("stand");
    workers.push_back(std::move(waiter));
  }
  car->setX(startX);
  car->setY(carStartY);
  clip->mc<rt::DisplayObjectContainer>("holder")->addChild(car);
  movingParts.push_back(car);
  movingPartsType.emplace_back("carmain");
}

void ParadeScreen::placeEdgeElements() {
  if (!clip) return;
  clip->mc("fg_left")->setX(gameObj->OFFSCREEN_LEFT);
  clip->mc("fg_right")->setX(gameObj->OFFSCREEN_RIGHT);
  // Affects only later releases; parts already moving keep their position.
  startX = gameObj->OFFSCREEN_LEFT - 20;
}

void ParadeScreen::updateScreen(rt::Event&) {
  if (!didStart) return;
  auto holder = clip->mc<rt::DisplayObjectContainer>("holder");
  auto fader = clip->mc("fader");
  const double right = gameObj->OFFSCREEN_RIGHT + 20;
  // Runs backwards so parts can be erased on the way. Groups released inside the loop are appended
  // behind the current index and first move on the next frame.
  for (std::size_t i = movingParts.size(); i-- > 0;) {
    auto part = movingParts[i];
    const bool car = movingPartsType[i] == "car" || movingPartsType[i] == "carmain";
    part->setX(part->x() + (car ? carSpeed : walkSpeed));
    const double width = part->width();
    // A car leaves once its x is a full width past the limit, a walker after half a width. With a
    // right edge of 675 the limit is 695, so a car 300 wide goes beyond x 995.
    if (car && part->x() - width > right) {
      for (int r = 0; r < MAX_RIDERS; ++r) {
        auto rider = part->getChildByName("customer" + std::to_string(r)).tryAs<rt::MovieClip>();
        if (rider) clearCustomer(rider);
      }
      holder->removeChild(part);
      movingParts.erase(movingParts.begin() + static_cast<long>(i));
      movingPartsType.erase(movingPartsType.begin() + static_cast<long>(i));
      // Every float that leaves after the last release starts the fade again.
      if (whichOrder == static_cast<double>(paradeOrder.size())) fader->gotoAndPlay("fadeout");
      continue;
    }
    if (!car && part->x() - width / 2 > right) {
      clearCustomer(part);
      holder->removeChild(part);
      movingParts.erase(movingParts.begin() + static_cast<long>(i));
      movingPartsType.erase(movingPartsType.begin() + static_cast<long>(i));
      continue;
    }
    std::string& type = movingPartsType[i];
    // The next group normally follows when the last walker passes 500; behind the leader, entry 0,
    // it follows at 320.
    if (type == "customermain" && (part->x() > 500 || (part->x() > 320 && whichOrder == 0))) {
      // Retagging comes first for two reasons: the part must trigger only one release, and the
      // release appends to movingPartsType, which can move its storage and leave this reference
      // dangling.
      type = "customer";
      releaseNextGroup();
    } else if (type == "carmain" && part->x() - width / 2 > 500) {
      type = "car";
      releaseNextGroup();
    }
  }
  // Reached through the back button or through the fade after the last cars. Clearing didStart
  // stops later frames from leaving a second time.
  if (fader->currentFrame() == fader->totalFrames()) {
    didStart = false;
    // Removing the parade destroys this screen: nothing of it is used after.
    core::GameModule* game = gameObj;
    if (fromButton)
      game->showStartDayPanel();
    else
      game->showUnlockScreen(false);
    game->removeParadeScreen();
  }
}

// Listeners go first so that no frame or click event arrives during the teardown. Calling it again
// is harmless, as the lists are then empty and clip is null; the destructor relies on that after
// an explicit call.
void ParadeScreen::destroy() {
  scope.clear();
  for (auto& worker : workers) {
    if (worker) worker->destroy();
    worker.reset();
  }
  workers.clear();
  movingParts.clear();
  movingPartsType.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
