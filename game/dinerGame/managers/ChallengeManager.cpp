/*
 * Holds the fixed table of badges and pays each one when the player meets its goal. The
 * constructor builds the table; after that the game reports what happened through the record
 * methods, which walk the table, pick the badges whose type and filters match, and update their
 * tallies. A badge that meets its goal goes to payBadge, which first asks the user data whether it
 * is already earned. A badge is known by its position in the table, both in the user data and in
 * the list of tallies that is read out and loaded back.
 */
#include "dinerGame/managers/ChallengeManager.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::managers {

using data::Challenge;
using data::FoodData;

namespace {

using Filters = std::initializer_list<std::pair<const char*, rt::Value>>;

// Wraps plain strings in a runtime array, the form in which a filter holds several names. A filter
// that is a single word, such as "any" or "all", is passed as a string instead, so the record
// methods have to test for both forms.
rt::Value list(std::initializer_list<std::string> items) {
  rt::Value out = rt::Value::newArray();
  for (const auto& s : items) out.array().push_back(s);
  return out;
}

}  // namespace

// Building the table reads nothing from the game object, so the user and customer data may be set
// later; the other methods fetch them through the pointer when called.
ChallengeManager::ChallengeManager(core::GameModule* game) : gameObj(game) { buildBadges(); }

// Turns a numeric index into a table entry, or null when it is out of range. The range test is
// negated as a whole so that NaN, which fails both comparisons, is turned away too. A fraction is
// cut towards zero: 2.7 gives entry 2.
const Challenge* ChallengeManager::badgeAt(double index) const {
  if (!(index > -1 && index < getNumberOfBadges())) return nullptr;
  return &badges[static_cast<std::size_t>(index)];
}

// This getter and the three after it answer an index outside the table with an empty text or 0, so
// a caller need not check the range first.
std::string ChallengeManager::getChallengeTitle(double index) const {
  const Challenge* b = badgeAt(index);
  return b ? b->title : "";
}

std::string ChallengeManager::getChallengeDescription(double index) const {
  const Challenge* b = badgeAt(index);
  return b ? b->description : "";
}

double ChallengeManager::getChallengeRewardAmount(double index) const {
  const Challenge* b = badgeAt(index);
  return b ? b->rewardMoney : 0;
}

double ChallengeManager::getChallengeTicketAmount(double index) const {
  const Challenge* b = badgeAt(index);
  return b ? b->tickets : 0;
}

// Gives the progress text, such as "(3/20)", only while the goal is still ahead. It is empty for
// an unknown index, for a badge that hides its tally, and once the tally reaches the target.
std::string ChallengeManager::getBadgeTallyString(double index) const {
  const Challenge* b = badgeAt(index);
  if (!b || !b->showTally || !(b->tally < b->targetAmount)) return "";
  return "(" + rt::numberToText(b->tally) + "/" + rt::numberToText(b->targetAmount) + ")";
}

// Tells whether the player cannot work on a badge yet. A topping badge is locked until its topping
// is owned, except for the word "any", which names no single topping. An unknown index counts as
// not locked.
bool ChallengeManager::shouldLockBadge(double index) const {
  const Challenge* b = badgeAt(index);
  if (!b) return false;
  bool locked = false;
  if (b->challengeType == Challenge::USETOPPING)
    locked = !gameObj->userData->hasTopping(b->topping, false) && b->topping != "any";
  if (b->challengeType == Challenge::TAGGED && b->tagName == "burnsanta")
    locked = locked || gameObj->userData->getRank() < 56;
  return locked;
}

// Fills the table in a fixed order that gives the badges indexes 0 to 89. Earned marks and loaded
// tallies refer to these indexes, so a new badge belongs at the end: one put in the middle would
// shift each later badge onto the progress and earned mark of another.
void ChallengeManager::buildBadges() {
  // Each badge goes through this helper, which collects the settings in one object and hands it to
  // the Challenge constructor. Tickets and showTally are written only when set; otherwise the key
  // is left out.
  auto add = [this](const std::string& type, double target, double reward, double tickets, bool tally,
                    const char* title, const char* description, Filters filters = {}) {
    rt::Value p = rt::Value::newObject();
    p["targetAmount"] = target;
    p["title"] = title;
    p["description"] = description;
    p["rewardMoney"] = reward;
    if (tickets > 0) p["tickets"] = tickets;
    if (tally) p["showTally"] = true;
    // Filters are written last, so a filter whose key was already set above replaces that value.
    for (const auto& [key, value] : filters) p[key] = value;
    badges.emplace_back(type, p);
  };
  // A topping badge counts served orders that contain one topping. It shows its tally and gives no
  // tickets.
  auto use = [&](double target, const std::string& topping, double reward, const char* title, const char* desc) {
    add(Challenge::USETOPPING, target, reward, 0, true, title, desc, {{"topping", topping}});
  };
  // A score badge counts orders from any customer that reach 100 in one score; the type names
  // which score recordServeOrder compares.
  auto score = [&](double target, const char* type, double reward, double tickets, const char* title,
                   const char* desc) {
    add(Challenge::SCORE, target, reward, tickets, true, title, desc,
        {{"customer", "any"}, {"score", 100}, {"scoreType", type}});
  };
  // Matches the 90 badges added below, so the entries are not moved to new storage while the table
  // fills. Raise it along with the table.
  badges.reserve(90);
  // For a rank badge the target is the rank itself. recordRank compares it directly and keeps no
  // tally, which is why these badges show none.
  add(Challenge::RANK, 5, 3000, 0, false, "Work up the Ranks", "Reach Rank 5");
  add(Challenge::RANK, 10, 5000, 1, false, "Regular Worker", "Reach Rank 10");
  add(Challenge::RANK, 20, 7000, 2, false, "Full-Time Employee", "Reach Rank 20");
  add(Challenge::RANK, 30, 9000, 3, false, "Long Haul", "Reach Rank 30");
  add(Challenge::RANK, 40, 9000, 3, false, "Longer Haul", "Reach Rank 40");
  add(Challenge::RANK, 50, 9000, 3, false, "Crispora Manager", "Reach Rank 50");
  add(Challenge::RANK, 60, 9000, 3, false, "Employee of the Year", "Reach Rank 60");
  // Customers are listed by name but compared by number, so a name here has to be spelled as the
  // customer data knows it. The same holds for the lists further down.
  add(Challenge::UNLOCKCUSTOMER, 1, 15000, 10, false, "Tullo's Return", "Unlock Tullo Benvo",
      {{"customers", list({"Tullo Benvo"})}});
  // Purchase badges name one kind of goods by a word, and "any" accepts every kind. Buying a
  // poster therefore counts both here and for the poster badge.
  add(Challenge::PURCHASES, 50, 5000, 3, true, "Spending Spree", "Buy any 50 items from the Shop",
      {{"upgrades", "any"}});
  add(Challenge::PURCHASES, 8, 1500, 0, true, "Poster Motivation", "Buy any 8 Posters from the Shop",
      {{"upgrades", "poster"}});
  add(Challenge::PURCHASES, 8, 1500, 0, true, "Interior Decorator", "Buy any 8 Furniture items from the Shop",
      {{"upgrades", "furni"}});
  // Upgrade badges list exact tags, and the target has to equal the length of the list: 8, 2 and
  // 13 in these three. An upgrade may be in two lists, so "booster1" counts here and for the badge
  // with all 13.
  add(Challenge::UPGRADES, 8, 5000, 0, true, "Fryer Upgrades", "Buy all of the Fryer Upgrades",
      {{"upgrades", list({"booster1", "booster2", "booster3", "booster4", "alarm1", "alarm2", "alarm3", "alarm4"})}});
  add(Challenge::UPGRADES, 2, 2000, 0, true, "Clean your Plates", "Buy the Napkin Holder and an extra pack of Napkins",
      {{"upgrades", list({"napkinholder", "napkin"})}});
  add(Challenge::UPGRADES, 13, 7500, 0, true, "Ultimate Upgrade", "Buy all of the Upgrades",
      {{"upgrades", list({"booster1", "booster2", "booster3", "booster4", "alarm1", "alarm2", "alarm3", "alarm4",
                          "doorbell", "plateguide1", "plateguide2", "napkinholder", "napkin"})}});
  add(Challenge::PURCHASES, 8, 1500, 0, true, "Updated Wardrobe", "Buy any 8 Clothing items from the Shop",
      {{"upgrades", "clothing"}});
  add(Challenge::PURCHASES, 4, 1500, 0, true, "New Coat of Paint", "Buy any 4 Flooring or Wallpaper from the Shop",
      {{"upgrades", "wallfloor"}});
  add(Challenge::TAGGED, 1, 2000, 0, false, "New Threads", "Change your worker's shirt, pants, hat, and shoes.",
      {{"tagName", "changeclothes"}, {"showTally", false}});
  add(Challenge::SEALS, 5, 3000, 0, true, "Bronze Beginning", "Earn 5 Bronze Customer Awards", {{"sealType", "bronze"}});
  add(Challenge::SEALS, 15, 5000, 0, true, "Repeat Customers", "Earn 15 Bronze Customer Awards",
      {{"sealType", "bronze"}});
  add(Challenge::SEALS, 10, 7000, 0, true, "Silver Medal", "Earn 10 Silver Customer Awards", {{"sealType", "silver"}});
  add(Challenge::SEALS, 15, 10000, 0, true, "Restaurant Regulars", "Earn 15 Gold Customer Awards",
      {{"sealType", "gold"}});
  add(Challenge::SEALS, 44, 15000, 0, true, "Almost Halfway There", "Earn Gold Customer Awards on 44 customers",
      {{"sealType", "gold"}});
  add(Challenge::SEALS, 89, 50000, 5, true, "Go For the Gold", "Earn Gold Customer Awards on all customers!",
      {{"sealType", "gold"}});
  score(20, "Grill", 7000, 0, "Fry Expert", "Get a 100% Frying Score on 20 orders");
  score(20, "Sauce", 7000, 0, "Sauce Expert", "Get a 100% Saucing Score on 20 orders");
  score(20, "Build", 7000, 0, "Build Expert", "Get a 100% Building Score on 20 orders");
  score(20, "Waiting", 7000, 0, "Order Expert", "Get a 100% Waiting Score on 20 orders");
  score(30, "Overall", 10000, 3, "Perfect!", "Get a Perfect Score on 30 orders");
  add(Challenge::RIBBON, 1, 4000, 0, false, "Critically Acclaimed", "Get a Blue Ribbon from Viva the Food Critic");
  add(Challenge::RIBBON, 5, 10000, 0, true, "Award Winning Wings", "Get 5 Blue Ribbons from Viva the Food Critic");
  add(Challenge::SERVICEQUALITY, 5, 5000, 0, true, "Quality Assurance",
      "Get 90% Service Quality or higher on five different days", {{"percentQuality", 90}});
  add(Challenge::SERVICEQUALITY, 20, 10000, 0, true, "High Quality",
      "Get 95% Service Quality or higher on 20 different days", {{"percentQuality", 95}});
  // The target only feeds the tally text for this type, while recordServeOrder pays by the size of
  // the customer set. Keep the number equal to the count of names, or the text and the payment
  // drift apart.
  add(Challenge::SERVECUSTOMERS, 4, 15000, 0, true, "Dedazu Family", "Serve everyone in the Dedazu Family Quartet",
      {{"customers", list({"Ponna Dedazu", "Tesso Dedazu", "Kalbo Dedazu", "Little Omessu"})}});
  add(Challenge::SERVECUSTOMERS, 4, 7500, 0, true, "Duvudede and the Shakers",
      "Serve all of the band members of Duvudede and the Shakers",
      {{"customers", list({"Duvudede", "Vizi", "Zovid", "Pemlin"})}});
  add(Challenge::SERVECUSTOMERS, 17, 15000, 0, true, "Worker Reunion",
      "Serve all of the workers from Tullo's other restaurants",
      {{"customers", list({"Dod", "Zovid", "Davo", "Zudiv", "Diroda", "Lempi", "Lumasto", "Kembil", "Pelmisse",
                           "Zaduza", "Pobbit", "Didade", "Vivur", "Nubel", "Dive", "Quarn", "Dozezud"})}});
  add(Challenge::SERVECUSTOMERS, 7, 5000, 0, true, "Dawnmere City Closers", "Serve all of the Closers",
      {{"customers", list({"Deradu", "Vizor", "Vivo", "Dirur", "Rivadeviz Arid", "Durizar", "Viva"})}});
  // With "all" the set is built from the customer total at run time, but the 89 shown in the tally
  // text is fixed here and has to follow a change in the number of customers.
  add(Challenge::SERVECUSTOMERS, 89, 30000, 5, true, "The Gang's All Here", "Serve all of the customers!",
      {{"customers", "all"}});
  add(Challenge::PAYDAY, 1, 1000, 0, false, "First Paycheck", "Get your first paycheck on Pay Day");
  add(Challenge::PAYDAY, 4, 5000, 0, true, "Month's Pay", "Receive your wages on four Pay Days");
  add(Challenge::MINIGAME, 7, 2500, 0, true, "Game Show Contestant", "Play all of Dirirar's Mini-Games");
  add(Challenge::PRIZE, 1, 1500, 0, false, "Winner!", "Earn a Prize in one of Dirirar's Mini-Games");
  // The target is a total over all mini-games, shared out evenly: with seven games, 7 asks for one
  // prize in each, and the 35 further down asks for five in each.
  add(Challenge::MULTIPRIZE, 7, 2000, 0, true, "Skillful Contestant", "Earn a Prize in each of Dirirar's Mini-Games");
  add(Challenge::PRIZE, 20, 3000, 0, true, "Big Winner", "Earn 20 Prizes in Dirirar's Mini-Games");
  add(Challenge::MULTIPRIZE, 35, 5000, 0, true, "Grand Prize Winner",
      "Earn 5 Prizes or more in each of Dirirar's Mini-Games");
  add(Challenge::TAGGED, 10, 3000, 0, true, "Super Server", "Serve 10 customers in the Dining Room",
      {{"tagName", "diningroom"}});
  add(Challenge::TAGGED, 50, 3000, 0, true, "Fine Dining", "Serve 50 customers in the Dining Room",
      {{"tagName", "diningroom"}});
  // Topping badges pay when each listed topping is owned, whatever the target says; the target
  // serves the tally text. The four lists hold 6, 8, 6 and 14 toppings, equal to their targets.
  add(Challenge::UNLOCKTOPPING, 6, 5000, 0, true, "Meat Master", "Unlock all of the Meats",
      {{"toppings", list({FoodData::MEAT_WING, FoodData::MEAT_BONELESS, FoodData::MEAT_SHRIMP, FoodData::MEAT_STRIPS,
                          FoodData::MEAT_TOFU, FoodData::MEAT_HOGWING})}});
  add(Challenge::UNLOCKTOPPING, 8, 3000, 0, true, "Side Sampler", "Unlock all of the Sides",
      {{"toppings", list({FoodData::SIDE_CARROT, FoodData::SIDE_CELERY, FoodData::SIDE_CHEESECUBES, FoodData::SIDE_FRY,
                          FoodData::SIDE_GREENPEPPER, FoodData::SIDE_REDPEPPER, FoodData::SIDE_CURLYFRY,
                          FoodData::SIDE_POTATOSKIN})}});
  add(Challenge::UNLOCKTOPPING, 6, 3000, 0, true, "Big Dipper", "Unlock all of the Dips",
      {{"toppings", list({FoodData::DIP_AWESOMESAUCE, FoodData::DIP_BLUECHEESE, FoodData::DIP_KUNGPAO,
                          FoodData::DIP_MANGOCHILI, FoodData::DIP_RANCH, FoodData::DIP_ZESTYPESTO})}});
  add(Challenge::UNLOCKTOPPING, 14, 5000, 0, true, "Stocking the Sauces", "Unlock all of the Sauces",
      {{"toppings",
        list({FoodData::SAUCE_ATOMIC, FoodData::SAUCE_BBQ, FoodData::SAUCE_BUFFALO, FoodData::SAUCE_CALYPSO,
              FoodData::SAUCE_HONEYMUSTARD, FoodData::SAUCE_MEDIUM, FoodData::SAUCE_PARMESAN,
              FoodData::SAUCE_SPICYGARLIC, FoodData::SAUCE_TERIYAKI, FoodData::SAUCE_WASABI, FoodData::SAUCE_WILDONION,
              FoodData::SAUCE_SMOKYBACON, FoodData::SAUCE_THAICHILI, FoodData::SAUCE_SCORCHBERRY})}});
  // The topping badges take indexes 50 to 89. Two badges for the same topping count side by side:
  // five wing orders from zero bring this one to 5 of 5 and the next to 5 of 30.
  use(5, FoodData::MEAT_WING, 1000, "Wing Warmup", "Serve 5 orders with Wings");
  use(30, FoodData::MEAT_WING, 2500, "Wing Slinger", "Serve 30 orders with Wings");
  use(20, FoodData::MEAT_BONELESS, 2000, "Go Boneless", "Serve 20 orders with Boneless Wings");
  use(50, FoodData::MEAT_BONELESS, 4000, "No Bones About It", "Serve 50 orders with Boneless Wings");
  use(20, FoodData::MEAT_STRIPS, 2000, "Serving Strips", "Serve 20 orders with Chicken Strips");
  use(50, FoodData::MEAT_STRIPS, 4000, "Premium Chicken", "Serve 50 orders with Chicken Strips");
  use(20, FoodData::MEAT_TOFU, 2000, "Vegetarian", "Serve 20 orders with Tofu Skewers");
  use(50, FoodData::MEAT_TOFU, 4000, "Soy Skewers", "Serve 50 orders with Tofu Skewers");
  use(20, FoodData::MEAT_SHRIMP, 2000, "Seafood Server", "Serve 20 orders with Shrimp");
  use(50, FoodData::MEAT_SHRIMP, 4000, "Succulent Shrimp", "Serve 50 orders with Shrimp");
  use(20, FoodData::MEAT_HOGWING, 2000, "When Pigs Fly", "Serve 20 orders with Hog Wings");
  use(50, FoodData::MEAT_HOGWING, 4000, "Saucy Hog", "Serve 50 orders with Hog Wings");
  use(30, FoodData::SIDE_CELERY, 2500, "Crunchy", "Serve 30 orders with Celery");
  use(30, FoodData::SIDE_CARROT, 2500, "Beta Carotene", "Serve 30 orders with Carrots");
  use(30, FoodData::SIDE_CURLYFRY, 2500, "Springy Side", "Serve 30 orders with Curly Fries");
  use(30, FoodData::SIDE_REDPEPPER, 2500, "Peppery", "Serve 30 orders with Red Peppers");
  use(30, FoodData::SIDE_GREENPEPPER, 2500, "Green Garnish", "Serve 30 orders with Green Peppers");
  use(30, FoodData::SIDE_FRY, 2500, "Crinkle Cut", "Serve 30 orders with Fries");
  use(30, FoodData::SIDE_POTATOSKIN, 2500, "Loaded Skins", "Serve 30 orders with Potato Skins");
  use(30, FoodData::SIDE_CHEESECUBES, 2500, "Skewered Sides", "Serve 30 orders with Cheese Cubes");
  use(30, FoodData::DIP_RANCH, 2500, "Classic Dip", "Serve 30 orders with Ranch Dip");
  use(30, FoodData::DIP_BLUECHEESE, 2500, "Dip with a Kick", "Serve 30 orders with Blue Cheese Dip");
  use(30, FoodData::DIP_MANGOCHILI, 2500, "Hot and Tangy", "Serve 30 orders with Mango Chili Dip");
  use(30, FoodData::DIP_AWESOMESAUCE, 2500, "Awesomesauce!", "Serve 30 orders with Awesome Sauce Dip");
  use(30, FoodData::DIP_KUNGPAO, 2500, "Kung POW!", "Serve 30 orders with Kung Pao Dip");
  use(30, FoodData::DIP_ZESTYPESTO, 2500, "Zesty", "Serve 30 orders with Zesty Pesto Dip");
  use(30, FoodData::SAUCE_BBQ, 2500, "Classic 'Que", "Serve 30 orders with BBQ Sauce");
  use(30, FoodData::SAUCE_BUFFALO, 2500, "Getting Hot", "Serve 30 orders with Buffalo Sauce");
  use(30, FoodData::SAUCE_SPICYGARLIC, 2500, "Garlicious", "Serve 30 orders with Spicy Garlic Sauce");
  use(30, FoodData::SAUCE_CALYPSO, 2500, "Island Flavor", "Serve 30 orders with Calypso Sauce");
  use(30, FoodData::SAUCE_SMOKYBACON, 2500, "Smoky Sauce", "Serve 30 orders with Smoky Bacon Sauce");
  use(30, FoodData::SAUCE_ATOMIC, 2500, "Bombs Away", "Serve 30 orders with Atomic Sauce");
  use(30, FoodData::SAUCE_HONEYMUSTARD, 2500, "Bee's Knees", "Serve 30 orders with Honey Mustard Sauce");
  use(30, FoodData::SAUCE_THAICHILI, 2500, "Tongue Thai-ed", "Serve 30 orders with Thai Chili Sauce");
  use(30, FoodData::SAUCE_TERIYAKI, 2500, "Sweet Soy", "Serve 30 orders with Teriyaki Sauce");
  use(30, FoodData::SAUCE_MEDIUM, 2500, "Just Right", "Serve 30 orders with Medium Sauce");
  use(30, FoodData::SAUCE_PARMESAN, 2500, "Creamy Parmesan", "Serve 30 orders with Parmesan Sauce");
  use(30, FoodData::SAUCE_SCORCHBERRY, 2500, "Sweet Heat", "Serve 30 orders with Scorchberry Sauce");
  use(30, FoodData::SAUCE_WILDONION, 2500, "Wild Side", "Serve 30 orders with Wild Onion Sauce");
  use(30, FoodData::SAUCE_WASABI, 2500, "Strong Flavor", "Serve 30 orders with Wasabi Sauce");
}

// --- paying ---

void ChallengeManager::payBadge(std::size_t i, bool withNotice) {
  data::UserData& user = *gameObj->userData;
  double index = static_cast<double>(i);
  // Hooks can arrive here again for a badge that was already paid; a rank badge, for example,
  // matches at every later rank too. The earned mark in the user data stops a second reward.
  if (user.hasBadge(index)) return;
  const Challenge& b = badges[i];
  // The badge and its reward are entered first, then saved, and the notice comes last, so the save
  // is requested with the badge already in the user data.
  user.earnBadge(index, b.title, b.rewardMoney, b.tickets);
  user.saveAfterBadge();
  if (withNotice) showEarningBadge(index);
}

// --- hooks ---

void ChallengeManager::recordRank(double rank) {
  // The test is "at or below", so a jump over several ranks skips no badge: rank 12 tries the
  // targets 5 and 10, and payBadge drops those already earned.
  for (std::size_t i = 0; i < badges.size(); ++i)
    if (badges[i].challengeType == Challenge::RANK && badges[i].targetAmount <= rank) payBadge(i);
}

// Counts the owned toppings afresh on each call instead of adding one, so repeated calls do no
// harm and a new topping must be in the user data before the call.
void ChallengeManager::recordUnlockTopping(bool quiet) {
  const data::UserData& user = *gameObj->userData;
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType != Challenge::UNLOCKTOPPING) continue;
    double needed = 0;
    double have = 0;
    auto count = [&](const std::string& tag) {
      needed += 1;
      if (user.hasTopping(tag, false)) have += 1;
    };
    // The word "all" stands for each topping the user data indexes; an array names its own set.
    if (Challenge::isWord(b.toppings, "all")) {
      for (const auto& tag : user.toppingIndexes) count(tag);
    } else if (b.toppings.isArray()) {
      for (const auto& tag : b.toppings.array()) count(tag.toText());
    }
    b.setTally(have);
    // A quiet call leaves out only the notice; the reward and the save still happen.
    if (have >= needed) payBadge(i, !quiet);
  }
}

// Counts the different games played at least once, so playing the same game again does not raise
// the tally. With play counts 3, 0 and 1 the tally is 2.
void ChallengeManager::recordPlayingMinigame() {
  const auto& played = gameObj->userData->minigamesPlayed;
  double count = static_cast<double>(std::count_if(played.begin(), played.end(), [](double n) { return n > 0; }));
  for (std::size_t i = 0; i < badges.size(); ++i)
    if (badges[i].challengeType == Challenge::MINIGAME && badges[i].setTally(count)) payBadge(i);
}

// Call once for each prize won, after the win is in the user data: the plain prize badges add one
// per call, while the badges over several games sum up the stored wins.
void ChallengeManager::recordEarningPrize() {
  const data::UserData& user = *gameObj->userData;
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType == Challenge::PRIZE) {
      if (b.addToTally(1)) payBadge(i);
    } else if (b.challengeType == Challenge::MULTIPRIZE) {
      // The cap is the share each game can give, so wins in one game cannot stand in for another.
      // A target of 35 over seven games gives a cap of 5: twelve wins in one game count as 5, and
      // the sum reaches 35 only with five in each.
      double cap = rt::num::round(b.targetAmount / user.numberOfMinigames);
      double sum = 0;
      for (double won : user.minigamePrizes) sum += std::min(cap, won);
      if (b.setTally(sum)) payBadge(i);
    }
  }
}

// Adds one to each upgrade badge that lists this tag. The tally does not remember which tags it
// counted, so the caller has to report an upgrade once only.
void ChallengeManager::recordUpgrade(const std::string& tag) {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType != Challenge::UPGRADES) continue;
    if (!Challenge::isWord(b.upgrades, "any") && !Challenge::listHolds(b.upgrades, tag)) continue;
    if (b.addToTally(1)) payBadge(i);
  }
}

// Here the filter is a single word compared with the kind of goods, not a list of tags as in
// recordUpgrade. Each call counts as one item bought.
void ChallengeManager::recordPurchase(const std::string& kind) {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType != Challenge::PURCHASES) continue;
    if (!Challenge::isWord(b.upgrades, "any") && !Challenge::isWord(b.upgrades, kind)) continue;
    if (b.addToTally(1)) payBadge(i);
  }
}

// Shared by furniture and clothing. A badge counts the item when its type is among the given ones
// and its filter is "any", lists this exact tag, or equals the key as a word. The types are passed
// as pointers to the Challenge constants, so no strings are copied for the call.
void ChallengeManager::recordItem(const std::string& tag, const std::string& key,
                                   std::initializer_list<const std::string*> types) {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (std::none_of(types.begin(), types.end(), [&](const std::string* t) { return *t == b.challengeType; })) continue;
    if (!Challenge::isWord(b.upgrades, "any") && !Challenge::listHolds(b.upgrades, tag) &&
        !Challenge::isWord(b.upgrades, key))
      continue;
    if (b.addToTally(1)) payBadge(i);
  }
}

// A prize and a bought item count for separate badge types. A prize goes to the furniture reward
// badges and to those that accept any reward, both in one pass, so a badge gets at most one count
// per item.
void ChallengeManager::recordFurniture(const std::string& tag, const std::string& key, bool isPrize) {
  if (isPrize) recordItem(tag, key, {&Challenge::REWARDFURNI, &Challenge::REWARDANY});
  else recordItem(tag, key, {&Challenge::FURNITURE});
}

void ChallengeManager::recordClothing(const std::string& tag, const std::string& key, bool isPrize) {
  if (isPrize) recordItem(tag, key, {&Challenge::REWARDCLOTHING, &Challenge::REWARDANY});
  else recordItem(tag, key, {&Challenge::CLOTHING});
}

void ChallengeManager::recordMeterAward(const std::string& machine, const std::string& award) {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType != Challenge::METER) continue;
    // The award is searched for inside the score type text, so one badge can accept several awards
    // by naming them all in that text. The machine, in contrast, has to match exactly.
    const bool awardMatches = b.scoreType == "any" || b.scoreType.find(award) != std::string::npos;
    const bool machineMatches = b.machine == "any" || b.machine == machine;
    if (awardMatches && machineMatches && b.addToTally(1)) payBadge(i);
  }
}

// Badges with the same tag move together: a "diningroom" report adds the amount to both the 10 and
// the 50 customer badge. addToTally stands last in the condition so that a badge with another type
// or tag is left alone; the other hooks rely on the same order.
void ChallengeManager::recordTagged(const std::string& tag, double amount) {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType == Challenge::TAGGED && b.tagName == tag && b.addToTally(amount)) payBadge(i);
  }
}

// Call once per finished day, since each call counts as one day. A quality of 92 counts for the 90
// badge but not for the 95 one; 96 counts for both.
void ChallengeManager::recordServiceQuality(double quality) {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType == Challenge::SERVICEQUALITY && b.percentQuality <= quality && b.addToTally(1)) payBadge(i);
  }
}

// Each call stands for one paycheck and moves all pay day badges, so the first call serves both
// the single paycheck badge and the one for four.
void ChallengeManager::recordPayDay() {
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType == Challenge::PAYDAY && b.addToTally(1)) payBadge(i);
  }
}

void ChallengeManager::recordUnlockCustomer(const std::string& name) {
  // Without customer data a name cannot be turned into a number, so the report is dropped and no
  // tally changes.
  if (!gameObj->customerData) return;
  const data::CustomerData& customers = *gameObj->customerData;
  const double n = customers.getCustomerIndex(name);
  // "all" is every customer number; otherwise the names listed, each by its number.
  const auto holds = [&](const rt::Value& set) {
    if (set.isString()) return set.toText() == "all" && n >= 1 && n <= customers.getCustomerTotal();
    if (!set.isArray()) return false;
    for (const rt::Value& entry : set.arrayPtr()->items)
      if (customers.getCustomerIndex(entry.toText()) == n) return true;
    return false;
  };
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType == Challenge::UNLOCKCUSTOMER && holds(b.customers) && b.addToTally(1)) payBadge(i);
  }
}

// A season has no partial progress, so a match pays directly without a tally.
void ChallengeManager::recordUnlockSeason(const std::string& season) {
  for (std::size_t i = 0; i < badges.size(); ++i)
    if (badges[i].challengeType == Challenge::UNLOCKSEASON && badges[i].tagName == season) payBadge(i);
}

// For a holiday badge the target holds the month to match, not an amount to reach, hence the test
// for equality.
void ChallengeManager::recordUnlockHoliday(double month) {
  for (std::size_t i = 0; i < badges.size(); ++i)
    if (badges[i].challengeType == Challenge::UNLOCKHOLIDAY && badges[i].targetAmount == month) payBadge(i);
}

// Checks one served order against each badge that depends on orders. The order and its customer
// have to be in the user data before the call, because the customer badges read the stored order
// totals instead of counting this order themselves.
void ChallengeManager::recordServeOrder(const std::string& customerName, double waitScore, double sauceScore,
                                         double grillScore, double buildScore, double totalScore,
                                         const std::vector<std::string>& toppings,
                                         const std::vector<std::string>& clothingTags) {
  // The average of the four stations is rounded down, so a perfect overall score needs full marks
  // in each: 100, 100, 100 and 99 average 99.75, which becomes 99 and misses a target of 100.
  const double overall = std::floor((waitScore + sauceScore + grillScore + buildScore) * 0.25);
  const data::CustomerData& customers = *gameObj->customerData;
  const double served = customers.getCustomerIndex(customerName);
  // A badge's customers: every customer for "all", else the named ones.
  auto customerSet = [&](const Challenge& b) {
    std::vector<double> set;
    if (Challenge::isWord(b.customers, "all")) {
      for (double n = 1; n <= customers.getCustomerTotal(); ++n) set.push_back(n);
    } else if (b.customers.isArray()) {
      for (const auto& name : b.customers.array())
        if (name.isString()) set.push_back(customers.getCustomerIndex(name.asString()));
    }
    return set;
  };
  // Membership is tested by customer number, so the served name and the listed names both pass
  // through getCustomerIndex first.
  auto holds = [](const std::vector<double>& set, double n) { return std::find(set.begin(), set.end(), n) != set.end(); };
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    // An order counts once for a topping badge, even when the topping appears in it several times.
    const bool toppingMatches =
        b.topping == "any" || std::find(toppings.begin(), toppings.end(), b.topping) != toppings.end();
    if (b.challengeType == Challenge::USETOPPING) {
      if (toppingMatches && b.addToTally(1)) payBadge(i);
    } else if (b.challengeType == Challenge::SERVECLOTHING) {
      if (clothingTags.empty() || !b.clothing.isArray()) continue;
      const auto& wanted = b.clothing.array();
      // Counts the worn items that the badge lists; an outfit with fewer matches than the list has
      // entries does not count. Only then is the customer checked, with "any" accepting everyone.
      std::size_t count = 0;
      for (const auto& tag : clothingTags)
        if (Challenge::listHolds(b.clothing, tag)) ++count;
      if (count < wanted.size()) continue;
      if ((Challenge::isWord(b.customers, "any") || holds(customerSet(b), served)) && b.addToTally(1)) payBadge(i);
    } else if (b.challengeType == Challenge::SCORE) {
      // Starts below zero so that a score type matching none of the names fails the test for 0 or
      // more and never counts.
      double score = -1;
      if (b.scoreType == "Waiting") score = waitScore;
      if (b.scoreType == "Build") score = buildScore;
      if (b.scoreType == "Grill") score = grillScore;
      if (b.scoreType == "Sauce") score = sauceScore;
      if (b.scoreType == "Overall") score = overall;
      if (b.scoreType == "Points") score = totalScore;
      if (score >= 0 && score >= b.score && (b.customer == "any" || b.customer == customerName) && b.addToTally(1))
        payBadge(i);
    } else if (b.challengeType == Challenge::SERVECUSTOMERS) {
      const auto set = customerSet(b);
      // Only an order from a customer in the set can change the result, so other badges of this
      // type are skipped.
      if (!holds(set, served)) continue;
      // The tally is the number of set members with at least one order on record, so a returning
      // customer adds nothing. In a set of four with three served it is 3, and the badge pays at
      // 4.
      double visited = 0;
      for (double n : set)
        if (gameObj->userData->getCustomerTotalOrders(n) > 0) visited += 1;
      b.setTally(visited);
      if (visited >= static_cast<double>(set.size())) payBadge(i);
    } else if (b.challengeType == Challenge::SERVECUSTOMERSINMONTH) {
      double month = gameObj->userData->getMonth(-1);
      // Month 1 is split in two: an order there counts for badges of month 1 only while isNewYear
      // holds, and otherwise for badges of month 0.
      if (month == 1 && !gameObj->userData->isNewYear(-1)) month = 0;
      if (b.month == month && holds(customerSet(b), served) && b.addToTally(1)) payBadge(i);
    }
  }
}

// Adds one to each badge for this seal. A gold seal moves the badges for 15, 44 and 89 customers
// at once but not the bronze or silver ones, so each seal needs its own call when it is earned.
void ChallengeManager::recordCustomerSeal(double seal, const std::string& sealType) {
  // Numbers 1 to 3 decide the name by themselves; the text is used only for another number.
  std::string name = seal == 1 ? "bronze" : seal == 2 ? "silver" : seal == 3 ? "gold" : sealType;
  for (std::size_t i = 0; i < badges.size(); ++i) {
    Challenge& b = badges[i];
    if (b.challengeType == Challenge::SEALS && b.sealType == name && b.addToTally(1)) payBadge(i);
  }
}

// Each call is one ribbon and counts for both ribbon badges, so the first one already moves the
// badge for five.
void ChallengeManager::recordRibbon() {
  for (std::size_t i = 0; i < badges.size(); ++i)
    if (badges[i].challengeType == Challenge::RIBBON && badges[i].addToTally(1)) payBadge(i);
}

// --- tallies ---

std::vector<double> ChallengeManager::getMedalProgressArray() const {
  // One tally per badge in table order, with no names or types, so the list has meaning only
  // together with the same table.
  std::vector<double> out;
  out.reserve(badges.size());
  for (const auto& b : badges) out.push_back(b.tally);
  return out;
}

// Puts tallies back by position. A shorter list, as from a table with fewer badges, leaves the
// remaining tallies as they are, and extra entries are ignored.
void ChallengeManager::populateMedalProgress(const std::vector<double>& saved) {
  // Loading a tally never pays a badge, even one that meets its target.
  for (std::size_t i = 0; i < saved.size() && i < badges.size(); ++i) badges[i].setTally(saved[i]);
}

// Clears progress only in the table. payBadge asks the user data and not the tally, so a reset
// here does not by itself let an earned badge pay again.
void ChallengeManager::resetAllTallies() {
  for (auto& b : badges) b.clearTally(true);
}

}  // namespace dinerGame::managers
