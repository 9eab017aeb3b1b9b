/*
 * Answers questions about customers by number: names, orders, toppings and holiday outfits.
 * Numbers index the definition list directly, with a blank definition in slot 0. An ordinary
 * customer's order starts as the recipe for the player's current month and is then cut down to the
 * toppings the player has. Customer 1 is the food critic, whose order is drawn from a seeded
 * generator instead. That generator's state belongs to the catalogue and is reseeded for each
 * critic order, so the number and sequence of draws decide the result. Order queries need a player
 * profile and throw without one.
 */
#include "dinerGame/data/CustomerData.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;

namespace {

// Lies outside months 1 to 12, so it matches no real month.
constexpr double kNoFavoriteHoliday = 13;
// 2^31 - 1, the modulus that goes with the multiplier 16807 in randomize. Changing either one
// changes the critic's orders.
constexpr double kModulus = 2147483647;

}  // namespace

CustomerData::CustomerData(core::GameModule* game)
    : gameObj(game), customersIncluded(customers::customerDefinitionTable()) {
  setupCustomerData();
}

CustomerData::~CustomerData() = default;

// Rebuilds the list from the table, which destroys the earlier definitions, so references obtained
// from find or definition must not be kept across this call.
void CustomerData::setupCustomerData() {
  customerDataFiles.clear();
  customerDataFiles.reserve(customersIncluded.size() + 1);
  // The blank entry makes table row 0 customer 1, row 1 customer 2 and so on. It is also what
  // definition falls back to.
  customerDataFiles.push_back(std::make_unique<CustomerDataFile>());
  for (const auto& row : customersIncluded) {
    customerDataFiles.push_back(std::make_unique<customers::CustomerDefinition>(row));
  }
}

// --- lookups ---

const CustomerDataFile* CustomerData::find(double n) const {
  // The negated comparison also refuses NaN. A fraction such as 2.5 is refused because its floor
  // is 2, but 0 is accepted and gives the blank entry.
  if (!(n >= 0) || n >= static_cast<double>(customerDataFiles.size()) || std::floor(n) != n) return nullptr;
  return customerDataFiles[static_cast<std::size_t>(n)].get();
}

// For callers that need some definition: a bad number is logged and answered with the blank one.
// find is the quiet variant, which returns null.
const CustomerDataFile& CustomerData::definition(double n) const {
  if (const CustomerDataFile* file = find(n)) return *file;
  Tracer::error("No customer number " + rt::numberToText(n) + " in the catalogue.");
  return *customerDataFiles.front();
}

UserData& CustomerData::profile() const {
  if (!gameObj || !gameObj->userData) throw rt::ReferenceError("The customer catalogue has no player profile.");
  return *gameObj->userData;
}

std::string CustomerData::getCustomerName(double n) const { return definition(n).customerName; }
std::string CustomerData::getCustomerClipName(double n) const {
  const CustomerDataFile& file = definition(n);
  // The other preset chef comes as a customer: Vovez beside a male chef, Zadud otherwise.
  if (file.customerName == "ZadudOrVovez") {
    // With no game object or no worker data yet, the chef counts as male and the answer is
    // "Vovez".
    const bool maleChef = !gameObj || !gameObj->workerData || gameObj->workerData->gender == "male";
    return maleChef ? "Vovez" : "Zadud";
  }
  return file.customerClipName;
}
std::string CustomerData::getCustomerFirstGame(double n) const { return definition(n).customerFirstGame; }
std::string CustomerData::getCustomerColor(double n) const { return definition(n).thumbColor; }
bool CustomerData::isCloser(double n) const { return definition(n).isCloser; }
bool CustomerData::isHuge(double n) const { return definition(n).isHuge; }
// The blank entry is not counted, so this is also the highest valid customer number.
double CustomerData::getCustomerTotal() const { return static_cast<double>(customerDataFiles.size()) - 1; }

// Accepts the display name or the clip name and returns the first match. The search starts at 1 so
// that an empty name cannot find the blank entry; -1 means no match.
double CustomerData::getCustomerIndex(const std::string& name) const {
  for (std::size_t i = 1; i < customerDataFiles.size(); ++i) {
    const auto& file = *customerDataFiles[i];
    if (file.customerName == name || file.customerClipName == name) return static_cast<double>(i);
  }
  return -1;
}

// --- today's order ---

CustomerOrder CustomerData::getAvailableOrder(double n, bool mustBeRevealed) {
  const UserData& user = profile();
  // The recipe depends on the current month and on whether a new year has begun. With no recipe
  // the customer gets an empty order, not a failure.
  const CustomerOrder* recipe = definition(n).getCustomerOrder(user.getMonth(), user.isNewYear());
  if (!recipe) {
    Tracer::error("Customer " + rt::numberToText(n) + " has no order.");
    return CustomerOrder();
  }
  auto available = [&](const std::string& tag) { return user.hasTopping(tag, mustBeRevealed); };

  // Unlocked sauces the recipe names nowhere, not even on rows dropped below
  // for their meat: they stand in for locked sauces, each at most once.
  std::vector<std::string> spareSauces = FoodData::getSauces();
  std::erase_if(spareSauces, [&](const std::string& sauce) { return !available(sauce); });
  for (const auto& row : recipe->wings) std::erase(spareSauces, row.sauce);

  CustomerOrder order(recipe->month);
  for (const auto& row : recipe->wings) {
    if (!available(row.meat)) continue;
    std::string sauce = row.sauce;
    if (!available(sauce)) {
      // Say the recipe names sauces A and B, A is locked, and B, C and D are unlocked. The spares
      // are C and D, so A's row is served with C. Once the spares run out, a row with a locked
      // sauce is dropped.
      if (spareSauces.empty()) continue;
      sauce = spareSauces.front();
      spareSauces.erase(spareSauces.begin());
    }
    order.addWings(row.meat, sauce, row.amount, row.distro);
  }
  for (const auto& row : recipe->sides) {
    if (available(row.side)) order.addSide(row.side, row.amount, row.distro);
  }
  for (const auto& row : recipe->dips) {
    if (available(row.dip)) order.addDip(row.dip);
  }
  // A customer who orders dips always gets a cup.
  if (!recipe->dips.empty() && order.dips.empty()) order.addDip(FoodData::DIP_RANCH);
  return order;
}

CustomerOrder CustomerData::getCustomerOrderData(double n) {
  // The critic's order is drawn for the current day, which -1 asks for. Other customers get
  // toppings that are unlocked, revealed or not.
  return n == 1 ? getFoodCriticOrder(-1) : getAvailableOrder(n, false);
}

OrderItems CustomerData::getCustomerOrder(double n) { return getCustomerOrderData(n).getOrderAsArray(); }

// The recipe as written, with nothing removed for locked toppings. It may be null. For customer 1
// it does not draw a critic order; getCustomerCompleteOrder handles that case itself.
const CustomerOrder* CustomerData::getCustomerCompleteOrderData(double n) const {
  const UserData& user = profile();
  return definition(n).getCustomerOrder(user.getMonth(), user.isNewYear());
}

OrderItems CustomerData::getCustomerCompleteOrder(double n) {
  if (n == 1) return getFoodCriticOrder(-1).getOrderAsArray();
  const CustomerOrder* recipe = getCustomerCompleteOrderData(n);
  return recipe ? recipe->getOrderAsArray() : OrderItems{};
}

// --- the food critic ---

namespace {

// Five order patterns, one per week from day 7; days 0 to 6 give 0.
double weekPattern(double day) { return std::fmod(std::floor(day / 7) - 1, 5) + 1; }

// The draws of the critic's order. Every draw comes from the catalogue's
// seeded generator in the order the rules ask for it, so a day's order never
// changes.
class CriticDraws {
 public:
  explicit CriticDraws(CustomerData& catalogue) : catalogue_(catalogue) {}

  double draw() { return catalogue_.randomize(true); }

  // Leaves the list as it is, so the same tag can come up again. take removes what it returns, so
  // its tags do not repeat.
  std::optional<std::string> pick(const std::vector<std::string>& list) {
    auto i = position(list);
    if (!i) return std::nullopt;
    return list[*i];
  }
  std::optional<std::string> take(std::vector<std::string>& list) {
    auto i = position(list);
    if (!i) return std::nullopt;
    std::string tag = std::move(list[*i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*i));
    return tag;
  }

 private:
  // An empty list still costs its draw, so the draws that follow stay put.
  std::optional<std::size_t> position(const std::vector<std::string>& list) {
    double r = draw();
    if (list.empty()) return std::nullopt;
    // A draw of 0.5 on six entries gives index 3. The minimum keeps the index inside the list even
    // if the product should reach its size.
    return std::min(static_cast<std::size_t>(std::floor(r * static_cast<double>(list.size()))), list.size() - 1);
  }

  CustomerData& catalogue_;
};

// What the player has unlocked, sorted by kind. The builder owns its copy because drawing sauces
// and sides uses the lists up; meats and dips stay in place.
struct CriticLists {
  std::vector<std::string> meats;
  std::vector<std::string> sauces;
  std::vector<std::string> sides;
  std::vector<std::string> dips;
};

// Builds one critic order from a pattern number. It serves for a single build, because the draws
// consume the lists and the budget and the finished order is moved out.
class CriticOrderBuilder {
 public:
  CriticOrderBuilder(CustomerData& catalogue, CriticLists lists) : draws_(catalogue), lists_(std::move(lists)) {}

  // A pattern outside 1 to 5, such as the 0 of the first week, adds no wings or sides. Dips come
  // last because they depend on the budget left by the rest.
  CustomerOrder build(double pattern) {
    if (pattern == 1) {
      wholePlate();
    } else if (pattern == 2) {
      halfPlates();
    } else if (pattern == 3) {
      fourPlaces();
    } else if (pattern == 4) {
      threePlaces({{4, FoodData::DISTRO_ALL}, {6, FoodData::DISTRO_LEFT}, {6, FoodData::DISTRO_RIGHT}});
    } else if (pattern == 5) {
      threePlaces({{6, FoodData::DISTRO_ALL}, {3, FoodData::DISTRO_LEFT}, {3, FoodData::DISTRO_RIGHT}});
    }
    addDips();
    return std::move(order_);
  }

 private:
  struct Place {
    double amount;
    // Only a reference is kept, so it must name a lasting string such as the FoodData constants,
    // not a temporary.
    const std::string& distro;
  };

  // A meat from the unlocked meats and a sauce not used yet.
  struct WingTags {
    std::optional<std::string> meat;
    std::optional<std::string> sauce;
  };
  // Costs two draws, meat first and then sauce, even when a list is empty. It is separate from
  // adding the row because wholePlate makes another draw in between.
  WingTags drawWingTags() {
    WingTags tags;
    tags.meat = draws_.pick(lists_.meats);
    tags.sauce = draws_.take(lists_.sauces);
    return tags;
  }
  // A wing row costs 2 of the budget.
  void addWingRow(const WingTags& tags, double amount, const std::string& distro) {
    // Charged before the check, so a row that cannot be added for want of a meat or sauce still
    // uses up its share.
    budget_ -= 2;
    if (!tags.meat || !tags.sauce) {
      Tracer::error("Food critic found no meat or sauce to order.");
      return;
    }
    order_.addWings(*tags.meat, *tags.sauce, amount, distro);
  }
  void addWingRow(double amount, const std::string& distro) { addWingRow(drawWingTags(), amount, distro); }
  void addSideRow(double amount, const std::string& distro) {
    auto side = draws_.take(lists_.sides);
    budget_ -= 1;
    if (side) order_.addSide(*side, amount, distro);
  }

  // One or two batches over the whole plate, with sides to match.
  void wholePlate() {
    // Draws lie strictly between 0 and 1, so this gives 1 or 2: 0.3 gives 1 and 0.7 gives 2.
    const int wingRows = static_cast<int>(std::ceil(2 * draws_.draw()));
    double r = draws_.draw();
    // The same draw means different sizes for different row counts: 0.4 gives 6 pieces for a
    // single batch and 4 each for two.
    double amount = wingRows == 1 ? (r < 0.5 ? 6 : 8) : (r < 0.3 ? 3 : r < 0.6 ? 4 : 6);
    bool doubled = false;
    for (int i = 0; i < wingRows && budget_ >= 2; ++i) {
      WingTags tags = drawWingTags();
      double rowAmount = amount;
      // The draw stands last in the condition, so it is spent only on a second batch of 3 or 4
      // pieces. Reordering the tests would shift the draws that follow and change the order for a
      // given day.
      if (i == 1 && amount <= 4 && !doubled && draws_.draw() < 0.2) {
        rowAmount = amount * 2;
        doubled = true;
      }
      addWingRow(tags, rowAmount, FoodData::DISTRO_ALL);
    }
    // One batch of 6 is the only case that draws for its number of sides; the others get one. At
    // most 4 is spent on one batch with two sides and 5 on two batches with one, so there is
    // budget left for dips.
    const int sideRows = (wingRows == 2 || amount == 8 || doubled) ? 1 : static_cast<int>(std::ceil(2 * draws_.draw()));
    for (int i = 0; i < sideRows; ++i) {
      if (lists_.sides.empty()) break;
      auto side = draws_.take(lists_.sides);
      const bool first = i == 0 && !doubled;
      double sideAmount = amount;
      // Two batches of 4 with a side of 4 make 12 pieces, or 16 when the side becomes 8. As above,
      // the draw is made only when the tests before it pass.
      if (amount == 4 && first && draws_.draw() < 0.5) {
        sideAmount = 8;
      } else if (amount == 3 && first && draws_.draw() < 0.3) {
        sideAmount = 6;
      }
      order_.addSide(*side, sideAmount, FoodData::DISTRO_ALL);
      budget_ -= 1;
    }
  }

  // A batch on each half; small batches get sides beside them.
  void halfPlates() {
    double r = draws_.draw();
    // Four equally likely sizes. Only 3 and 4 go on to get sides.
    double amount = r < 0.25 ? 3 : r < 0.5 ? 4 : r < 0.75 ? 5 : 6;
    for (const std::string* distro : {&FoodData::DISTRO_LEFT, &FoodData::DISTRO_RIGHT}) {
      if (!lists_.sauces.empty() && budget_ >= 2) addWingRow(amount, *distro);
    }
    if (amount != 3 && amount != 4) return;
    if (!lists_.sides.empty() && budget_ >= 1) addSideRow(amount, FoodData::DISTRO_LEFT);
    // A right half left without its batch gets a second side, as long as the
    // left half is full.
    bool rightHasWings = std::any_of(order_.wings.begin(), order_.wings.end(),
                                     [](const WingRow& w) { return w.distro == FoodData::DISTRO_RIGHT; });
    // With a single unlocked sauce the left batch uses it and the right half gets none. At amount
    // 3 a full left half is 3 wings and 3 pieces of side, 6 in all, and the right half then gets
    // two sides.
    const int rightSides = (!rightHasWings && order_.getAmountForDistro(FoodData::DISTRO_LEFT) == amount * 2) ? 2 : 1;
    for (int i = 0; i < rightSides; ++i) {
      if (lists_.sides.empty() || budget_ < 1) break;
      addSideRow(amount, FoodData::DISTRO_RIGHT);
    }
  }

  // Four places of 3 pieces: n batches in a run, sides around them.
  void fourPlaces() {
    double n = std::min(std::ceil(4 * draws_.draw()), static_cast<double>(lists_.sauces.size()));
    double offset = std::floor(draws_.draw() * (4 - n));
    for (int i = 0; i < 4; ++i) {
      // Places 0 and 1 cover the whole plate, place 2 the left half and place 3 the right.
      const std::string& distro =
          i < 2 ? FoodData::DISTRO_ALL : (i == 2 ? FoodData::DISTRO_LEFT : FoodData::DISTRO_RIGHT);
      fillPlace(i == 3 || i < offset || i > offset + n, 3, distro);
    }
  }

  // Three places; the budget is not spent.
  void threePlaces(const std::vector<Place>& places) {
    double n = std::min(std::ceil(3 * draws_.draw()), static_cast<double>(lists_.sauces.size()));
    double offset = std::floor(draws_.draw() * (3 - n));
    const double keep = budget_;
    for (int i = 0; i < 3; ++i) {
      fillPlace(i < offset || i > offset + n, places[static_cast<std::size_t>(i)].amount,
                places[static_cast<std::size_t>(i)].distro);
    }
    // fillPlace charges the budget as it adds rows. Restoring it means addDips sees the full
    // amount whatever the three places held.
    budget_ = keep;
  }

  void fillPlace(bool side, double amount, const std::string& distro) {
    // If the list for the wanted kind is empty, the place stays empty: nothing is drawn or
    // charged, and the other kind does not step in.
    if (side) {
      if (!lists_.sides.empty()) addSideRow(amount, distro);
    } else if (!lists_.sauces.empty()) {
      addWingRow(amount, distro);
    }
  }

  void addDips() {
    // Drawn before the budget is tested, so the draw is spent either way. 0.1 rounds to 0 dips,
    // 0.5 gives 2 and 0.9 gives 4; the same dip may come up more than once.
    const double count = rt::num::round(4 * draws_.draw());
    if (budget_ < 1 || count <= 0) return;
    for (double i = 0; i < count; ++i) {
      auto dip = draws_.pick(lists_.dips);
      if (dip) order_.addDip(*dip);
    }
  }

  CriticDraws draws_;
  CriticLists lists_;
  // Month 0 keeps the critic's order from matching a holiday month from 1 to 12.
  CustomerOrder order_{0};
  // A batch costs 2 and a side 1, and dips need at least 1 left over. Three batches and a side use
  // all 7, so such an order in the four-place pattern has no dips.
  double budget_ = 7;
};

std::string describe(const CustomerOrder& order) {
  std::string text;
  for (const auto& w : order.wings)
    text += w.meat + "," + rt::numberToText(w.amount) + "," + w.distro + "," + w.sauce + " | ";
  for (const auto& s : order.sides) text += s.side + "," + rt::numberToText(s.amount) + "," + s.distro + " | ";
  for (const auto& d : order.dips) text += d.dip + " | ";
  return text;
}

}  // namespace

// The same day with the same unlocked toppings gives the same order. A day above -1 asks for that
// day; anything lower means the player's current day.
CustomerOrder CustomerData::getFoodCriticOrder(double day) {
  const UserData& user = profile();
  if (day < -1) day = -1;
  setRandomSeed(user.currentDay);
  // Overrides the seed just set. Seeding starts the sequence afresh, so earlier draws leave no
  // trace.
  if (day > -1) setRandomSeed(day);

  CriticLists lists;
  // Keeps the candidates in the sequence written here. Draws choose by position, so reordering
  // these lists changes which topping a given day brings.
  auto unlocked = [&](std::initializer_list<const std::string*> candidates) {
    std::vector<std::string> out;
    for (const std::string* tag : candidates)
      if (user.hasTopping(*tag, false)) out.push_back(*tag);
    return out;
  };
  lists.meats = unlocked({&FoodData::MEAT_WING, &FoodData::MEAT_BONELESS, &FoodData::MEAT_SHRIMP,
                          &FoodData::MEAT_STRIPS, &FoodData::MEAT_HOGWING, &FoodData::MEAT_TOFU});
  for (const auto& sauce : FoodData::getSauces())
    if (user.hasTopping(sauce, false)) lists.sauces.push_back(sauce);
  lists.sides = unlocked({&FoodData::SIDE_CARROT, &FoodData::SIDE_CELERY, &FoodData::SIDE_CHEESECUBES,
                          &FoodData::SIDE_FRY, &FoodData::SIDE_GREENPEPPER, &FoodData::SIDE_REDPEPPER,
                          &FoodData::SIDE_CURLYFRY, &FoodData::SIDE_POTATOSKIN});
  lists.dips = unlocked({&FoodData::DIP_AWESOMESAUCE, &FoodData::DIP_BLUECHEESE, &FoodData::DIP_KUNGPAO,
                         &FoodData::DIP_MANGOCHILI, &FoodData::DIP_RANCH, &FoodData::DIP_ZESTYPESTO});

  double pattern;
  if (day > -1) {
    // Days 7 to 13 give pattern 1 and days 35 to 41 pattern 5; day 42 starts again at 1, since (6
    // - 1) mod 5 + 1 = 1.
    pattern = weekPattern(day);
  } else {
    // Below rank 6 the current day's order keeps to pattern 1. An explicitly requested day ignores
    // rank.
    pattern = user.getRank() < 6 ? 1 : weekPattern(user.currentDay);
  }
  Tracer::log("Day " + rt::numberToText(user.currentDay) + ": Food Critic Pattern " + rt::numberToText(pattern));

  CustomerOrder order = CriticOrderBuilder(*this, std::move(lists)).build(pattern);
  Tracer::log("Got Food Critic Order: " + describe(order));
  return order;
}

// --- toppings ---

std::string CustomerData::getToppingRealName(const std::string& tag) const {
  const UserData& user = profile();
  auto it = std::find(user.toppingIndexes.begin(), user.toppingIndexes.end(), tag);
  auto i = static_cast<std::size_t>(it - user.toppingIndexes.begin());
  if (it == user.toppingIndexes.end() || i >= user.toppingNames.size()) return "???";
  return user.toppingNames[i];
}

std::string CustomerData::getCustomerToppingString(double n) {
  if (getCustomerName(n) == "Viva") return "Different every time!";
  const CustomerOrder order = getCustomerOrderData(n);
  std::vector<std::string> entries;
  auto collect = [&](std::string entry) {
    // Repeated entries are listed once, at their first place.
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
  };
  for (const auto& row : order.wings) {
    // "BBQ Sauce" and "Wings" read "BBQ Wings".
    std::string sauce = getToppingRealName(row.sauce);
    // Cuts the last five characters: "BBQ Sauce" becomes "BBQ ", whose remaining space separates
    // it from the meat. A name of five characters or fewer disappears altogether.
    collect(sauce.substr(0, sauce.size() > 5 ? sauce.size() - 5 : 0) + getToppingRealName(row.meat));
  }
  for (const auto& row : order.sides) collect(getToppingRealName(row.side));
  for (const auto& row : order.dips) collect(getToppingRealName(row.dip));

  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Two entries read "A and B", three read "A, B and C".
    if (i > 0) text += (i + 1 == entries.size()) ? " and " : ", ";
    text += entries[i];
  }
  return text;
}

// Accepts a single number or an array. Any other value gives an empty list, for which the queries
// answer false.
std::vector<double> CustomerData::customerList(const rt::Value& customers) {
  if (customers.isNumber()) return {customers.toNumber()};
  std::vector<double> list;
  if (customers.isArray()) {
    for (const auto& item : customers.array()) list.push_back(item.toNumber());
  }
  return list;
}

bool CustomerData::customersHaveTopping(double customer, const std::string& tag) {
  return customersHaveTopping(std::vector<double>{customer}, tag);
}

bool CustomerData::customersHaveTopping(const std::vector<double>& customers, const std::string& tag) {
  return getCustomerWithTopping(tag, customers) != -1;
}

bool CustomerData::customersHaveTopping(const rt::Value& customers, const std::string& tag) {
  return customersHaveTopping(customerList(customers), tag);
}

double CustomerData::getCustomerWithTopping(const std::string& tag, const std::vector<double>& customers) {
  for (double customer : customers) {
    for (const auto& item : getCustomerOrder(customer)) {
      if (std::find(item.begin(), item.end(), tag) != item.end()) return customer;
    }
  }
  return -1;
}

// --- holidays ---

bool CustomerData::customersHaveHolidayOrder(double customer, double month) {
  return customersHaveHolidayOrder(std::vector<double>{customer}, month);
}

bool CustomerData::customersHaveHolidayOrder(const std::vector<double>& customers, double month) {
  return getCustomerWithHolidayOrder(month, customers) != -1;
}

bool CustomerData::customersHaveHolidayOrder(const rt::Value& customers, double month) {
  return customersHaveHolidayOrder(customerList(customers), month);
}

double CustomerData::getCustomerWithHolidayOrder(double month, const std::vector<double>& customers) {
  for (double customer : customers) {
    // The month is copied from the recipe, so the order still counts as a holiday order when
    // locked rows have been dropped from it.
    if (getCustomerOrderData(customer).month == month) return customer;
  }
  return -1;
}

std::vector<double> CustomerData::getCustomersWithHolidayOrder(double month, const std::vector<double>& customers) {
  std::vector<double> out;
  for (double customer : customers) {
    if (getCustomerOrderData(customer).month == month) out.push_back(customer);
  }
  return out;
}

double CustomerData::getCustomerFavoriteHoliday(double n) const {
  const CustomerDataFile& file = definition(n);
  // Closers get the "none" value even if their orders carry months. For others the first order
  // with a month above 0 decides.
  if (file.isCloser) return kNoFavoriteHoliday;
  for (const auto& order : file.customerOrders) {
    if (order.month > 0) return order.month;
  }
  return kNoFavoriteHoliday;
}

double CustomerData::getCustomerHolidayOutfitMonth(double n) const {
  const CustomerDataFile* file = find(n);
  // Uses find, so an unknown number quietly gives 0, with no log entry.
  return file ? file->holidayOutfit : 0;
}

std::string CustomerData::getCustomerHolidayHandExtra(double n, double month) const {
  const CustomerDataFile* file = find(n);
  // A month of -1 asks for the hand extra whatever the month; otherwise it must be the month of
  // the customer's outfit.
  if (!file || (month != -1 && month != file->holidayOutfit)) return {};
  return file->holidayHandExtra;
}

bool CustomerData::getCustomerHolidayOutfitPart(const std::string& clipName, double month,
                                                const std::string& part) const {
  // An unknown clip name becomes -1, which find turns into null, so the answer is false.
  const CustomerDataFile* file = find(getCustomerIndex(clipName));
  if (!file || file->holidayOutfit != month) return false;
  if (part == "eyes") return file->hasHolidayEyes;
  if (part == "mouth") return file->hasHolidayMouth;
  if (part == "hand" || part == "hand2") return file->hasHolidayHands;
  if (part == "foot") return file->hasHolidayShoes;
  return false;
}

// --- seeded generator ---

double CustomerData::randomize(bool useSeed) {
  if (!useSeed) return rt::mathRandom();
  // The product stays below 2^53, so the arithmetic in doubles is exact. State 1 becomes 16807,
  // then 282475249, which is a draw of about 0.1315.
  randomSeed = std::fmod(randomSeed * 16807, kModulus);
  return randomSeed / kModulus + 0.000000000233;
}

void CustomerData::setRandomSeed(double seed) {
  randomSeed = seed;
  // Throws the first value away. Small neighbouring seeds start almost alike (seed 1 gives about
  // 0.0000078, seed 2 about 0.0000157), so using it would make successive days open with nearly
  // the same draw.
  randomize(true);
}

void CustomerData::outputTallies() const {
  Tracer::log(" ---- ---- VERIFY ORDERS ---- ----");
  // Starts at 2 to pass over the blank entry and the critic, whose orders are drawn rather than
  // listed.
  for (std::size_t i = 2; i < customerDataFiles.size(); ++i) customerDataFiles[i]->verifyOrder();
  Tracer::log(" ---- ---- ---- DONE ---- ---- ----");
}

rt::Ref<rt::MovieClip> CustomerData::getCustomerPart(const std::string& clipName, const std::string& part,
                                                     double month) const {
  std::string symbol = "customer_" + clipName + "_" + part;
  // The "_holiday" art is requested only when the month is that of the customer's outfit and the
  // outfit has this part; otherwise the everyday symbol is used.
  if (getCustomerHolidayOutfitPart(clipName, month, part)) symbol += "_holiday";
  return marrowby::api::utils::ClipUtility::getNewMovieClip(symbol);
}

}  // namespace dinerGame::data
