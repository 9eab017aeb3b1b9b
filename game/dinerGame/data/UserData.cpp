/*
 * Applies the rules of the player's progress: ranks, money, the day's scores, customers, toppings,
 * lobby items and training flags. During a day, scores and tips gather in the today fields, apart
 * from the lasting totals. Customer, topping, badge and training records are number lists, mostly
 * read through entryOf, which answers 0 outside the list, and written through setEntry, which
 * grows it. Toppings and training flags are found by name first, and the place of the name is the
 * index into their lists.
 */
#include "dinerGame/data/UserData.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using marrowby::api::utils::StringUtility;
using marrowby::api::utils::Tracer;

namespace {

// Per-customer and per-badge lists never need more entries than this; a larger
// number is a caller's mistake, not a reason to grow a list without bound.
constexpr double kMaxListIndex = 4096;

// Whole numbers from 0 to 4095 pass; NaN fails the first comparison, so the casts to size_t that
// follow this check stay in range.
bool isIndex(double n) { return n >= 0 && n < kMaxListIndex && std::floor(n) == n; }

// The index is the rank: entry 0 is a filler and rank 1 is "Newbie". Inserting a title shifts the
// title of every later rank.
const char* const kRankTitles[] = {
    "!", "Newbie", "Garlic Guru", "Fry Curler", "Calypso Pro", "Pepper Slicer", "Boneless Pro", "Bacon Buddy",
    "Mango Master", "Atomic Saucer", "Pepper Pro", "Mustard Master", "Awesomesauce", "Chili Champ", "Strip Server",
    "Teriyaki Pro", "Fry Fan", "Kung Pao Pro", "Tofu Fan", "Medium Master", "Potato Pro", "Shrimp Server",
    "Parmesan Pro", "Cheese Cuber", "Scorchberry Buddy", "Hog Wing Hero", "Onion Wrangler", "Pesto Zester",
    "Wasabi Warrior", "Wing Wrangler", "Celery Server", "Carrot Champ", "BBQ Master", "Buffalo Pro",
    "Blue Cheese Buddy", "Ranch Master", "Deep Fryer", "Sauce Tosser", "Wing Hero", "Chicken Champ", "Platter Pro",
    "Side Specialist", "Dip Fanatic", "Wing Arranger", "Presentation Pro", "Chicken Chef", "Fryer Fanatic",
    "Fry Basket Buddy", "Chicken Breader", "Sauce Squirter", "Veggie Fan", "Pattern Pro", "Wing Tosser",
    "Shrimp Saucer", "Chicken Strip Pro", "Chicken Nuggeteer", "Wing Warrior", "Skewer Specialist",
    "Hog Wing Wizard", "Star Server", "Employee of the Year", "Order Expert", "Fryer Expert", "Sauce Expert",
    "Build Expert", "Restaurant Manager", "Dawnmere Star", "Crispora Master", "King of Wings", "Better Than Tullo!"};

// The order fixes each flag's position in the stored list.
const char* const kTrainingFlagNames[] = {"boost",    "closer",   "critic",   "ribbon",   "decorate",
                                          "inventory", "poster",   "furni",    "ticket",   "toptrim",
                                          "lobbypoints", "minigame", "pattern2", "pattern3", "pattern4",
                                          "pattern5", "pattern6", "pattern7", "pattern8", "sauce",
                                          "server"};

// With no customer today every average is 0 rather than a division by zero.
double averageOf(double sum, double count) { return count > 0 ? std::floor(sum / count) : 0; }

double countWhere(const std::vector<double>& list, bool (*pred)(double)) {
  return static_cast<double>(std::count_if(list.begin(), list.end(), pred));
}

}  // namespace

// The name lists must be filled before flags or titles are looked up, since hasTrained and
// getRankTitle search them. The mini-game lists get seven zeros, as many as numberOfMinigames.
UserData::UserData(core::GameModule* game) : gameObj(game) {
  trainingFlagNames.assign(std::begin(kTrainingFlagNames), std::end(kTrainingFlagNames));
  rankTitles.assign(std::begin(kRankTitles), std::end(kRankTitles));
  minigamesPlayed.assign(7, 0);
  minigamePrizes.assign(7, 0);
  setupToppingIndexes();
}

// Defined here because the header only forward-declares WorkerData, and the unique_ptr members
// need the complete type to delete it.
UserData::~UserData() = default;

double UserData::entryOf(const std::vector<double>& list, double index) {
  // Written as !(index >= 0) so that NaN is refused too; a plain index < 0 would let it through to
  // the cast.
  if (!(index >= 0) || index >= static_cast<double>(list.size()) || std::floor(index) != index) return 0;
  return list[static_cast<std::size_t>(index)];
}

bool UserData::setEntry(std::vector<double>& list, double index, double value, const char* what) {
  if (!isIndex(index)) {
    Tracer::error(std::string("Bad index for ") + what + ": " + rt::numberToText(index));
    return false;
  }
  auto i = static_cast<std::size_t>(index);
  // New places are filled with 0: setting entry 5 of a list of three makes it six long, with
  // entries 3 and 4 at 0.
  if (i >= list.size()) list.resize(i + 1, 0);
  list[i] = value;
  return true;
}

bool UserData::countUp(std::vector<double>& list, double index, const char* what) {
  // A place the list lacks counts as 0, so a first count stores 1. A bad index also reads as 0
  // here and is then refused and logged by setEntry.
  double count = entryOf(list, index);
  addToCount(count, 1);
  return setEntry(list, index, count, what);
}

// --- ranks and points ---

bool UserData::isPlayableRank(double rank) { return rank >= 1 && rank <= highestRank && std::floor(rank) == rank; }

// NaN and the infinities fail this comparison; a negative number passes if its size is within the
// limit.
bool UserData::isPlausibleCount(double n) { return std::abs(n) <= largestCount; }

// Only the upper end is held: a negative amount can take the count below 0.
void UserData::addToCount(double& count, double amount) { count = std::min(count + amount, largestCount); }

// The sum of min(c, plateau) for c = 2 ... rank, in closed form: a loop up to a
// damaged rank of 1e12 would never end.
double UserData::rankLimitAt(double rankGiven) const {
  const double rank = std::floor(rankGiven);
  // Rank 1 begins at 0 points, and NaN lands here as well.
  if (!(rank >= 2)) return 0;
  const double plateau = std::floor(rankPlateauLimit);
  const double rising = std::min(rank, plateau);  // the steps that still grow
  // The sum 2 + 3 + ... + rising is the triangular number less its first term. Rank 5 gives 5 * 6
  // / 2 - 1 = 14, so it begins at 14 * 150 = 2100 points.
  double sum = rising >= 2 ? rising * (rising + 1) / 2 - 1 : 0;
  // Each rank past the plateau adds the same step. Rank 14 with a plateau of 12 gives 77 + 2 * 12
  // = 101, or 15150 points. The max with 1 keeps the count starting at rank 2 when the plateau is
  // below 1.
  if (rank > rising) sum += (rank - std::max(rising, 1.0)) * rankPlateauLimit;
  return rankMultiplier * sum;
}

double UserData::getLastRankLimit() const { return rankLimitAt(myRank); }

// Binary search for the last rank whose limit is not above the score. A score of 500 gives rank 2,
// because rank 2 begins at 300 and rank 3 at 750; a score below 300 gives rank 1.
double UserData::rankReachedBy(double score) const {
  // The limits only rise with the rank.
  double lo = 1, hi = highestRank;
  while (lo < hi) {
    // Rounds up, so that lo = mid always moves forward; rounding down would loop forever once hi
    // is lo + 1.
    const double mid = std::floor((lo + hi + 1) / 2);
    if (rankLimitAt(mid) <= score) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

double UserData::getNextRankLimit() const {
  // Adds the one step that rankLimitAt would add for the following rank: at rank 5 that is 2100 +
  // 150 * 6 = 3000.
  return getLastRankLimit() + rankMultiplier * std::min(myRank + 1, rankPlateauLimit);
}

// Goes negative once the points pass the limit, since the rank itself does not change here.
double UserData::getPointsUntilNextRank(bool withToday) const {
  return getNextRankLimit() - totalScore - (withToday ? todayScore : 0);
}

double UserData::getCurrentPointPercentage() const {
  // The bar starts from the stored lastRankLimit, not from getLastRankLimit, so that field has to
  // be kept in step with myRank. At rank 5 with 2100 stored, 2550 points give 450 / 900 = 0.5.
  double span = getNextRankLimit() - lastRankLimit;
  double p = span != 0 ? (totalScore + todayScore - lastRankLimit) / span : 0;
  if (p > 1) p = 1;
  // Catches NaN as well as a score below the stored limit.
  if (!(p >= 0)) p = 0;
  return p;
}

std::string UserData::getRankTitle(double rank) const {
  // The default of -1 asks for the player's own rank. Ranks past the last title keep that title,
  // and NaN or a value between -1 and 0 gets entry 0.
  if (rank <= -1) rank = myRank;
  if (rankTitles.empty()) return "";
  if (!(rank >= 0)) rank = 0;
  auto i = rank >= static_cast<double>(rankTitles.size()) ? rankTitles.size() - 1 : static_cast<std::size_t>(rank);
  return rankTitles[i];
}

double UserData::getDaysUntilTullo() const { return std::max(0.0, tulloReturnsOnDay - getDay()); }

// --- money and tickets ---

double UserData::getTicketsTotal(bool withToday) const {
  return std::max(0.0, totalTickets + (withToday ? todayTickets : 0));
}

void UserData::useTicket(double count) {
  totalTickets -= count;
  // Spending more than is held leaves 0 and reports nothing, so a caller that cares must compare
  // the balance first. Tickets earned today are not touched.
  if (totalTickets < 0) totalTickets = 0;
}

bool UserData::isPayday() const { return rt::num::mod(currentDay, 7) == 0; }

// In cents: rank 5 earns 10000 + 500 * 4 = 12000, shown as $120.00.
double UserData::getWeeklyWage() const { return baseWeeklyWage + wageIncreasePerRank * (myRank - 1); }

std::string UserData::getPaydayMessage(bool withWage) const {
  // Day 14 gives 7, which means today; day 13 gives 1; day 10 gives 4, "Payday in 4 Days!".
  double d = 7 - rt::num::mod(currentDay, 7);
  if (d == 7) return withWage ? "Payday! " + getWeeklyWageText() : "Payday Today!";
  if (d == 1) return "Payday in 1 Day!";
  return "Payday in " + rt::numberToText(d) + " Days!";
}

// In cents, as moneyText expects: "awesome" is $1.00. An unknown grade earns nothing.
double UserData::getMeterAward(const std::string& grade) const {
  if (grade == "awesome") return 100;
  if (grade == "great") return 50;
  if (grade == "good") return 25;
  return 0;
}

std::string UserData::moneyText(double cents) {
  double dollars = std::floor(cents / 100);
  std::string rest = rt::numberToText(cents - 100 * dollars);
  // Pads the cents: 1205 splits into 12 dollars and "5", which must read $12.05 and not $12.5.
  if (rest.size() == 1) rest = "0" + rest;
  return "$" + StringUtility::addCommasToNumber(dollars) + "." + rest;
}

// --- today's scores ---

void UserData::addToDailyScore(double wait, double grill, double sauce, double build, double points, double tips,
                               double tickets) {
  // The four station scores are running sums, which the averages divide by todayCustomers. The
  // customer is not counted here; that is left to addToCustomersToday.
  todayWaitScore += wait;
  todayGrillScore += grill;
  todayBuildScore += build;
  todaySauceScore += sauce;
  addToCount(todayScore, points);
  addToCount(todayTips, tips);
  addToCount(todayTickets, tickets);
}

void UserData::addToCustomersToday(double customer) {
  todayCustomers += 1;
  // Numbers outside the lists only count: nothing to unlock or date.
  if (!isIndex(customer)) return;
  auto n = static_cast<std::size_t>(customer);
  // Serving a locked customer unlocks it, but a list too short for the number is not grown.
  if (n < customersUnlocked.size() && customersUnlocked[n] == 0) customersUnlocked[n] = 1;
  bool noFirst = n < customerFirstVisit.size() && customerFirstVisit[n] == 0;
  bool noVisits = n < customerVisits.size() && customerVisits[n] == 0;
  // A customer with no recorded visits is dated today even if an earlier date was set. That test
  // depends on recordCustomerVisit not having counted this visit yet, so the order of the two
  // calls matters.
  if ((noFirst || noVisits) && n < customerFirstVisit.size()) customerFirstVisit[n] = currentDay;
}

void UserData::recordCustomerVisit(double customer) { countUp(customerVisits, customer, "customer visit"); }

double UserData::getTodayWaitingAverage() const { return averageOf(todayWaitScore, todayCustomers); }
double UserData::getTodayGrillAverage() const { return averageOf(todayGrillScore, todayCustomers); }
double UserData::getTodaySauceAverage() const { return averageOf(todaySauceScore, todayCustomers); }
double UserData::getTodayBuildAverage() const { return averageOf(todayBuildScore, todayCustomers); }

double UserData::getTodayTotalAverage() const {
  // Rounds down a second time, after each station's own average: 91, 84, 77 and 90 sum to 342, and
  // 85.5 becomes 85.
  return std::floor((getTodayWaitingAverage() + getTodayBuildAverage() + getTodayGrillAverage() +
                     getTodaySauceAverage()) *
                    0.25);
}

// Divides by the caller's number of customers instead of those served, and rounds down only once,
// at the end. Zero, negative and NaN give 0.
double UserData::getCurrentPercentQuality(double n) const {
  if (!(n > 0)) return 0;
  return std::floor((todayWaitScore / n + todayGrillScore / n + todaySauceScore / n + todayBuildScore / n) * 0.25);
}

// Nothing is carried into the totals here, so amounts not yet added to them are lost. playedALevel
// and playedLevelsToday keep their values.
void UserData::clearScoresForToday() {
  todaySauceScore = 0;
  todayBuildScore = 0;
  todayWaitScore = 0;
  todayGrillScore = 0;
  todayScore = 0;
  todayTickets = 0;
  todayTips = 0;
  todayCustomers = 0;
  todayMeterTopping = 0;
}

// --- ribbon, stars, seals ---

bool UserData::hasRibbon() const { return lastRibbon > 0 && currentDay <= lastRibbon + ribbonDaysActive; }

void UserData::earnBlueRibbon() {
  // hasRibbon counts ribbonDaysActive days on from this one: a ribbon won on day 10 lasts through
  // day 13.
  lastRibbon = currentDay;
  gameObj->challengeManager->recordRibbon();
}

// The seal is stored as given, so a lower one replaces a higher one. The statistics below read 1
// as bronze, 2 as silver and 3 as gold.
void UserData::earnCustomerSeal(double customer, double seal) {
  setEntry(customerSeals, customer, seal, "customer seal");
  gameObj->challengeManager->recordCustomerSeal(seal, "");
}

// Replaces the customer's stars rather than adding to them.
void UserData::earnCustomerStar(double customer, double stars) {
  setEntry(customerStars, customer, stars, "customer stars");
}

// Unlocking alone is not enough: a customer without a dated first visit does not count.
bool UserData::alreadyEarnedCustomer(double customer) const {
  return entryOf(customersUnlocked, customer) == 1 && entryOf(customerFirstVisit, customer) > 0;
}

// --- badges and statistics ---

void UserData::earnBadge(double badge, const std::string& name, double tips, double tickets) {
  // The rewards below go straight to the lasting totals, not to today's, and are added on each
  // call whether or not the badge was already set.
  setEntry(medalsEarned, badge, 1, "badge");
  addToCount(totalTips, tips);
  addToCount(totalTickets, tickets);
  trackCustomMetric("Badge " + rt::numberToText(badge) + ": " + name, "Badges");
}

void UserData::trackCustomMetric(const std::string& name, const std::string& category) {
  // services stays null until the game object attaches it, so metrics before then are dropped.
  if (services) services->trackCustomMetric(name, category);
}

double UserData::getTotalBadgesEarned() const {
  return countWhere(medalsEarned, [](double v) { return v == 1; });
}

double UserData::getStatUpgradesUnlocked() const {
  return static_cast<double>(
      std::count_if(bonusUpgrades.begin(), bonusUpgrades.end(), [](const rt::Value& v) { return v.toNumber() == 1; }));
}

double UserData::getStatCustomersUnlocked() const {
  return countWhere(customersUnlocked, [](double v) { return v == 1; });
}
// A seal counts for its own grade and the ones below: seals 1, 2, 3 and 3 give four bronze, three
// silver and two gold.
double UserData::getStatCustomersBronze() const {
  return countWhere(customerSeals, [](double v) { return v >= 1; });
}
double UserData::getStatCustomersSilver() const {
  return countWhere(customerSeals, [](double v) { return v >= 2; });
}
double UserData::getStatCustomersGold() const {
  return countWhere(customerSeals, [](double v) { return v == 3; });
}

bool UserData::isEveryoneGold() const {
  // Entry 0 belongs to no one and the closers, 1 to 7, are left out, so the check starts at 8. A
  // list with nothing from there on answers true.
  auto first = static_cast<std::size_t>(closerCustomers) + 1;
  for (std::size_t i = first; i < customerSeals.size(); ++i)
    if (customerSeals[i] != 3) return false;
  return true;
}

// --- toppings ---

double UserData::getToppingIndex(const std::string& tag) const {
  auto it = std::find(toppingIndexes.begin(), toppingIndexes.end(), tag);
  return it == toppingIndexes.end() ? -1 : static_cast<double>(it - toppingIndexes.begin());
}

bool UserData::hasTopping(const std::string& tag, bool mustBeRevealed) const {
  double i = getToppingIndex(tag);
  if (i < 0) return false;
  // One index serves the names, the unlocks and the reveals, so the three lists must keep the same
  // order.
  return entryOf(toppingsUnlocked, i) == 1 && (!mustBeRevealed || entryOf(toppingsRevealed, i) == 1);
}

void UserData::rememberRevealedTopping(const std::string& tag) {
  double i = getToppingIndex(tag);
  // Unlike setEntry, this does not grow the list; a topping past its end stays unmarked.
  if (i < 0 || i >= static_cast<double>(toppingsRevealed.size())) return;
  toppingsRevealed[static_cast<std::size_t>(i)] = 1;
}

std::vector<std::string> UserData::getAllToppingsToReveal() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < toppingIndexes.size(); ++i) {
    double n = static_cast<double>(i);
    // The length is checked here because entryOf would read a missing entry as 0 and report the
    // topping as waiting to be revealed.
    if (entryOf(toppingsUnlocked, n) == 1 && i < toppingsRevealed.size() && toppingsRevealed[i] == 0)
      out.push_back(toppingIndexes[i]);
  }
  return out;
}

std::string UserData::getToppingToReveal() const {
  auto all = getAllToppingsToReveal();
  return all.empty() ? "none" : all.front();
}

// --- customers of the day ---

double UserData::getNewestCustomer() const {
  double best = 0;
  double bestDay = 0;
  for (std::size_t n = static_cast<std::size_t>(closerCustomers) + 1; n < customersUnlocked.size(); ++n) {
    if (customersUnlocked[n] != 1) continue;
    double first = entryOf(customerFirstVisit, static_cast<double>(n));
    // An unlocked customer who has not come yet is newer than all who have, so the first one found
    // wins at once.
    if (first == 0) return static_cast<double>(n);
    // The strict comparison gives a tie to the lower number: first visits on days 4, 9 and 9 for
    // customers 8, 9 and 10 answer 9. With no one unlocked the answer is 0.
    if (first > bestDay) {
      best = static_cast<double>(n);
      bestDay = first;
    }
  }
  return best;
}

double UserData::getCloserCustomer() const {
  double r = rt::num::mod(currentDay, closerCustomers);
  // The closers take turns by day: day 10 gives 3, and day 14 leaves no remainder and stands for
  // closer 7.
  return r == 0 ? closerCustomers : r;
}

// count is a minimum, not a limit: more customers come back when enough lack a gold seal, and
// fewer when too few are unlocked.
std::vector<double> UserData::getCustomerPool(double count, bool visitedOnly) const {
  std::vector<double> pool;
  auto first = static_cast<std::size_t>(closerCustomers) + 1;
  for (std::size_t n = first; n < customersUnlocked.size(); ++n) {
    double c = static_cast<double>(n);
    if (customersUnlocked[n] == 1 && getCustomerSeal(c) < 3 && (!visitedOnly || entryOf(customerVisits, c) > 0))
      pool.push_back(c);
  }
  if (static_cast<double>(pool.size()) < count) {
    Tracer::info("Not Enough Non-Gold Customers! Grab from the full pool.");
    std::vector<double> candidates;
    for (std::size_t n = first; n < customersUnlocked.size(); ++n) {
      double c = static_cast<double>(n);
      // The top-up takes anyone unlocked and not yet in the pool, so gold customers, and unvisited
      // ones even under visitedOnly, can come in.
      if (customersUnlocked[n] == 1 && std::find(pool.begin(), pool.end(), c) == pool.end()) candidates.push_back(c);
    }
    while (static_cast<double>(pool.size()) < count && !candidates.empty()) {
      auto pick = static_cast<std::size_t>(std::floor(rt::mathRandom() * static_cast<double>(candidates.size())));
      if (pick >= candidates.size()) pick = candidates.size() - 1;
      pool.insert(pool.begin(), candidates[pick]);
      // Removing the pick prevents duplicates and makes the loop end when the candidates run out.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  std::sort(pool.begin(), pool.end());
  return pool;
}

std::vector<double> UserData::getCustomerPoolHoliday(double count, double /*month*/) const {
  return getCustomerPool(count, false);
}

// The home team changes every seven days and repeats after twelve weeks: days 1 to 7 give 1, day 8
// gives 2 and day 85 gives 1 again.
double UserData::getHomeTeam() const { return rt::num::mod(std::ceil(getDay() / 7) - 1, 12) + 1; }

double UserData::getAwayTeam() {
  double home = getHomeTeam();
  std::vector<double> teams;
  for (double t = 1; t <= 12; ++t)
    if (t != home) teams.push_back(t);
  // Seeding by the day gives the same opponent whenever it is asked for on that day. It also
  // overwrites randomSeed, so any other seeded sequence in progress is restarted.
  setRandomSeed(getDay());
  // The first draw from a small seed is close to 0: day 10 gives 168070 / 2147483647, about
  // 0.00008, which would pick the first team. Later draws spread out.
  randomize(true);
  randomize(true);
  double v = randomize(true);
  auto i = static_cast<std::size_t>(std::clamp(std::floor(v * 11), 0.0, 10.0));
  return teams[i];
}

// --- calendar ---

double UserData::getMonth(double /*day*/) const { return 1; }
bool UserData::isNewYear(double /*day*/) const { return false; }
bool UserData::isBeyondNewJanuary(double /*day*/) const { return false; }

// --- ownership ---

bool UserData::hasBonus(const std::string& tag) const {
  // The kind is tested first because numeric flags share this list with the tags.
  return std::any_of(bonusUpgrades.begin(), bonusUpgrades.end(),
                     [&](const rt::Value& v) { return v.isString() && v.asString() == tag; });
}

std::vector<double> UserData::getAvailableBonuses() const {
  std::vector<double> out;
  for (double i = 1; i <= totalBonuses; ++i) {
    auto idx = static_cast<std::size_t>(i);
    // A flag the list lacks becomes NaN, which does not equal 0, so that bonus is not offered.
    // Bonuses count from 1, leaving entry 0 unused here.
    double flag = idx < bonusUpgrades.size() ? bonusUpgrades[idx].toNumber() : rt::num::nan();
    if (flag == 0) out.push_back(i);
  }
  return out;
}

bool UserData::alreadyOwnsClothing(const std::string& sku) const {
  return std::find(clothingInventory.begin(), clothingInventory.end(), sku) != clothingInventory.end();
}

bool UserData::isFurniInLobby(const std::string& tag) const {
  return std::any_of(lobbyPlacement.begin(), lobbyPlacement.end(),
                     [&](const LobbyPlacementRow& r) { return r.tag == tag; });
}

double UserData::getExistingFurniIndex(const std::string& tag) const {
  for (std::size_t i = 0; i < furniInventory.size(); ++i)
    if (furniInventory[i].tag == tag) return static_cast<double>(i);
  return -1;
}

// An item without a row counts as 0. Without withPlaced, only the copies in storage are counted.
double UserData::getFurniAmount(const std::string& tag, bool withPlaced) const {
  double i = getExistingFurniIndex(tag);
  if (i < 0) return 0;
  const auto& row = furniInventory[static_cast<std::size_t>(i)];
  return row.unplaced + (withPlaced ? row.placed : 0);
}

double UserData::getFurniItemFreshness(const std::string& tag) const {
  double i = getExistingFurniIndex(tag);
  return i < 0 ? 0 : furniInventory[static_cast<std::size_t>(i)].freshness;
}

// --- new-item marks ---

void UserData::addNewClothingFlag(const std::string& type) {
  // Keeps each type listed once; removeNewClothingFlag erases a single entry and relies on that.
  if (!hasNewClothingFlag(type)) hasNewClothingTypes.push_back(type);
}

void UserData::removeNewClothingFlag(const std::string& type) {
  auto it = std::find(hasNewClothingTypes.begin(), hasNewClothingTypes.end(), type);
  if (it != hasNewClothingTypes.end()) hasNewClothingTypes.erase(it);
}

bool UserData::hasNewClothingFlag(const std::string& type) const {
  return std::find(hasNewClothingTypes.begin(), hasNewClothingTypes.end(), type) != hasNewClothingTypes.end();
}

// --- training flags ---

bool UserData::isValidTrainingFlag(const std::string& name) const {
  return std::find(trainingFlagNames.begin(), trainingFlagNames.end(), name) != trainingFlagNames.end();
}

bool UserData::hasTrained(const std::string& name) const {
  auto it = std::find(trainingFlagNames.begin(), trainingFlagNames.end(), name);
  if (it == trainingFlagNames.end()) return false;
  // The flag's place among the names is its place in the stored list, so reordering the names
  // would change what a saved flag means.
  return entryOf(trainingFlags, static_cast<double>(it - trainingFlagNames.begin())) == 1;
}

void UserData::setTrained(const std::string& name) {
  auto it = std::find(trainingFlagNames.begin(), trainingFlagNames.end(), name);
  if (it == trainingFlagNames.end()) return;
  setEntry(trainingFlags, static_cast<double>(it - trainingFlagNames.begin()), 1, "training flag");
}

// --- seeded generator: the minimal standard Lehmer generator ---

void UserData::setRandomSeed(double seed) {
  randomSeed = seed;
  // Draws once straight away, so randomSeed no longer holds the given seed and the caller's next
  // draw is the second of the sequence.
  randomize(true);
}

// An unseeded draw leaves randomSeed alone, so it does not disturb a seeded sequence.
double UserData::randomize(bool seeded) {
  if (!seeded) return rt::mathRandom();
  // With the state below 2147483647 the product stays under 2 to the power 46, which a double
  // holds exactly, so the sequence repeats exactly. A seed of 0 would stay at 0.
  randomSeed = std::fmod(randomSeed * 16807, 2147483647);
  return randomSeed / 2147483647 + 0.000000000233;
}

}  // namespace dinerGame::data
