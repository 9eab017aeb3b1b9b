// The profile's progression between saves: unlocks, the end-of-day commit, the
// lobby, purchases and prizes, the waiter choice and the cheat replay.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using marrowby::api::utils::Tracer;

namespace {

std::string num(double v) { return rt::numberToText(v); }

// Both kinds share one index list, so setupToppingIndexes and setupDefaultToppingData must filter
// with this same test.
bool isToppingRow(const UnlockData& row) { return row.type == "topping" || row.type == "toppingfiller"; }

}  // namespace

// --- default lists of a new game ---

void UserData::setupToppingIndexes() {
  // The two lists are filled in step from the unlock table, so position k in one belongs to
  // position k in the other. Clearing both first lets the method run again without doubling
  // entries, and a missing table leaves both empty.
  toppingIndexes.clear();
  toppingNames.clear();
  if (!gameObj->gameData) {
    Tracer::warn("No game tables to build the topping list from.");
    return;
  }
  for (const auto& row : gameObj->gameData->unlockArray) {
    if (!isToppingRow(row)) continue;
    toppingIndexes.push_back(row.tag);
    toppingNames.push_back(row.title);
  }
}

void UserData::setupDefaultToppingData() {
  toppingsUnlocked.clear();
  toppingsRevealed.clear();
  for (const auto& row : gameObj->gameData->unlockArray) {
    if (!isToppingRow(row)) continue;
    double i = getToppingIndex(row.tag);
    if (i < 0) {
      Tracer::error("Error with default topping index: " + row.tag);
      continue;
    }
    // A topping of rank 0 starts open, while a filler starts locked whatever its rank: a "topping"
    // row of rank 0 gives 1, one of rank 3 gives 0, and a "toppingfiller" row of rank 0 gives 0.
    // Unlocked and revealed start out equal.
    double v = row.rank == 0 && row.type == "topping" ? 1 : 0;
    setEntry(toppingsUnlocked, i, v, "topping");
    setEntry(toppingsRevealed, i, v, "topping");
  }
  // A scratch profile that only repairs a record has no badges of its own.
  if (!scratchChef_) gameObj->challengeManager->recordUnlockTopping(true);
}

void UserData::setupDefaultCustomerData() {
  // The five lists restart together as a single 0 and are then refilled at the same customer
  // indexes, so one index finds the same customer in all of them.
  for (auto* list : {&customersUnlocked, &customerFirstVisit, &customerSeals, &customerStars, &customerVisits})
    *list = {0};
  for (const auto& row : gameObj->gameData->unlockArray) {
    if (row.type != "customer" && row.type != "filler") continue;
    double n = gameObj->customerData->getCustomerIndex(row.tag);
    if (n == -1) {
      Tracer::error("Error with Default Customer Index: " + row.tag);
      continue;
    }
    double v = row.rank == 0 && row.type == "customer" ? 1 : 0;
    setEntry(customersUnlocked, n, v, "customer");
    setEntry(customerFirstVisit, n, v, "customer");
    setEntry(customerSeals, n, 0, "customer");
    setEntry(customerStars, n, 0, "customer");
    setEntry(customerVisits, n, 0, "customer");
  }
}

// --- the day's unlocks ---

void UserData::unlockCustomerAndTopping(bool rankedUp, bool markVisited) {
  const GameData& tables = *gameObj->gameData;
  const CustomerData& customers = *gameObj->customerData;
  // With markVisited the unlock is also stamped as met: first visit on currentDay and one visit
  // counted. The end-of-day commit passes false and leaves those two lists untouched, while the
  // cheat replay passes true for the ranks it has gone past.
  auto unlockCustomer = [&](double n) {
    setEntry(customersUnlocked, n, 1, "customer");
    if (markVisited) {
      setEntry(customerFirstVisit, n, currentDay, "customer");
      setEntry(customerVisits, n, 1, "customer");
    }
  };
  auto unlockTopping = [&](double i) {
    setEntry(toppingsUnlocked, i, 1, "topping");
    if (markVisited) setEntry(toppingsRevealed, i, 1, "topping");
  };

  // currentDay is still the day just finished here, because saveScores raises it after this call.
  // That is why the value 1 selects the unlocks for day two.
  bool fillers = !rankedUp && currentDay != 1;
  std::vector<UnlockData> rows;
  if (rankedUp) {
    rows = tables.getUnlocksAtRank(rt::num::toInt32(myRank), false);
    Tracer::info("Unlocks at Rank " + num(myRank) + ": " + num(static_cast<double>(rows.size())));
  } else if (!fillers) {
    rows = tables.getUnlocksAtRank(1, false);
    Tracer::info("Unlocks at Day Two: " + num(static_cast<double>(rows.size())));
  } else {
    rows = tables.getUnlocksAtRank(rt::num::toInt32(myRank), true);
    Tracer::info("Possible Fillers: " + num(static_cast<double>(rows.size())));
  }

  if (fillers) {
    // One filler customer a day, the first still locked.
    for (const auto& row : rows) {
      double n = customers.getCustomerIndex(row.tag);
      if (n < 0) {
        Tracer::error("Could not find customer data for unlocking filler: " + row.tag);
        continue;
      }
      // Customers already open are passed over without using up the day's filler, so the loop
      // walks on to the first locked one and stops there. When none is locked, nothing is
      // unlocked.
      if (entryOf(customersUnlocked, n) != 0) continue;
      unlockCustomer(n);
      Tracer::info("Unlock Filler: " + row.tag + " (" + num(n) + ")");
      break;
    }
  } else {
    for (const auto& row : rows) {
      if (row.type == "customer") {
        double n = customers.getCustomerIndex(row.tag);
        if (n > -1) {
          unlockCustomer(n);
          Tracer::info("Unlock " + row.tag + " (" + num(n) + ")");
        } else {
          Tracer::error("Could not find customer data for unlocking: " + row.tag);
        }
      } else if (row.type == "topping") {
        double i = getToppingIndex(row.tag);
        if (i >= 0) {
          unlockTopping(i);
          Tracer::info("Unlock " + row.tag + " (" + num(i) + ")");
        } else {
          Tracer::error("Cound not find topping index for unlocking:" + row.tag);
        }
      }
    }
  }

  // Filler toppings run on a cycle of a calendar year of ranks.
  double cycle = ranksPerMonth * 12;
  // Folds the rank into 1 to cycle. The remainder is 0 at the end of a cycle and is put back to
  // the full length: with a cycle of 60, rank 60 stays 60 and rank 61 becomes 1.
  double r = rt::num::mod(myRank, cycle);
  if (r == 0) r = cycle;
  bool unlockedOne = false;
  for (const auto& row : tables.getFillerToppingsAtRank(rt::num::toInt32(r), rankedUp)) {
    if (row.type != "toppingfiller") continue;
    // The first locked filler is taken whatever its starting rank, and after that a row must start
    // exactly at r. With r = 7 and locked rows of rank 5, 6 and 7 in that order, the first and the
    // third are unlocked.
    if (unlockedOne && row.rank != r) continue;
    double i = getToppingIndex(row.tag);
    if (i < 0) {
      Tracer::error("Could not find topping data for unlocking filler: " + row.tag);
      continue;
    }
    // An owned topping is skipped before unlockedOne is set, so it does not use up the one filler
    // that may come from an earlier rank.
    if (entryOf(toppingsUnlocked, i) == 1) continue;
    unlockTopping(i);
    unlockedOne = true;
    Tracer::info("Topping Filler Unlock " + row.tag + " (" + num(i) + "). Range " + num(row.rank) + " - " +
                 num(row.maxRank) + ".");
  }
}

// Checks the nine clothing slots of either the waiter or the worker against the current month, so
// the result runs from 0 to 9. An item worn in two slots counts twice.
double UserData::getHolidayClothingItemsWorn(bool waiter) const {
  const WorkerData& look = waiter ? *gameObj->waiterData : *gameObj->workerData;
  double month = getMonth();
  double count = 0;
  for (const std::string* tag : {&look.shirt, &look.pants, &look.acca, &look.accb, &look.accc, &look.accd,
                                 &look.jacket, &look.hat, &look.shoes})
    if (gameObj->clothingData->clothingHasHolidayBonus(*tag, month)) count += 1;
  return count;
}

// --- the end of a day ---

double UserData::saveScores() {
  addToCount(totalScore, todayScore);
  addToCount(totalTips, todayTips);
  addToCount(totalMoneyEarned, todayTips);
  addToCount(totalTickets, todayTickets);
  addToCount(totalTicketsEarned, todayTickets);
  // At most one rank a day, whatever limits the points passed, and none past the highest a load reads.
  double next = getNextRankLimit();
  // The total score is not cut back on a rank-up, so points beyond the limit still count at the
  // next commit. At the highest rank the other branch runs, and the filler unlocks carry on.
  if (totalScore >= next && myRank < highestRank) {
    // The rank must go up before the unlock call, which looks up its rows by myRank.
    myRank += 1;
    lastRankLimit = next;
    gameObj->challengeManager->recordRank(myRank);
    unlockCustomerAndTopping(true, false);
  } else {
    unlockCustomerAndTopping(false, false);
  }
  updateFurniFreshness();
  addToCount(currentDay, 1);
  clearScoresForToday();
  saveData(true);
  return myRank;
}

// --- lobby ---

std::vector<std::string> UserData::getFurniAvailable(const std::string& type) const {
  std::vector<std::string> out;
  // When wallpaper or flooring is asked for by type, the one in use is listed too, although it has
  // no unplaced copy. With "any" the unplaced test applies to surfaces as well.
  bool surfaces = type == "wallpaper" || type == "flooring";
  for (auto it = furniInventory.rbegin(); it != furniInventory.rend(); ++it) {
    if (it->unplaced < 1 && !surfaces) continue;
    const FurniData* item = gameObj->gameData->getFurniFromTag(it->tag);
    if (!item) continue;
    if (type != "any" && item->type != type) continue;
    out.push_back(it->tag);
  }
  return out;
}

// Moves one copy from unplaced to placed and adds one lobbyPlacement row for it, so the row's sum
// of copies stays the same. Without a spare copy it returns false and changes nothing.
bool UserData::placeFurniInLobby(const std::string& tag, double x, double y) {
  double i = getExistingFurniIndex(tag);
  if (i < 0) return false;
  auto& row = furniInventory[static_cast<std::size_t>(i)];
  if (!(row.unplaced > 0)) return false;
  row.unplaced -= 1;
  row.placed += 1;
  lobbyPlacement.push_back({tag, x, y});
  return true;
}

bool UserData::removeFurniFromLobby(const std::string& tag, double x, double y) {
  // Both lookups are done before anything changes, so a failed one leaves the placement list and
  // the inventory counts in agreement. Of several equal placements, one is erased.
  auto placed = std::find(lobbyPlacement.begin(), lobbyPlacement.end(), LobbyPlacementRow{tag, x, y});
  double i = getExistingFurniIndex(tag);
  if (placed == lobbyPlacement.end() || i < 0) return false;
  lobbyPlacement.erase(placed);
  auto& row = furniInventory[static_cast<std::size_t>(i)];
  row.unplaced += 1;
  row.placed -= 1;
  return true;
}

// Shared by wallpaper and flooring, which are remembered by number rather than in lobbyPlacement.
// The tag in use is rebuilt from prefix and number, so "wall" with 3 looks up "wall3". The caller
// must pass a tag and number that belong together, because the next swap finds this surface by its
// number.
bool UserData::swapLobbySurface(const std::string& prefix, double& inUse, const std::string& tag, double number) {
  double previous = getExistingFurniIndex(prefix + num(inUse));
  if (previous < 0) return false;
  auto& old = furniInventory[static_cast<std::size_t>(previous)];
  // The old surface is released before the new one is placed. When both are the same row, the
  // second step wins and the surface ends up placed; the reverse order would leave it in storage.
  old.unplaced = 1;
  old.placed = 0;
  double next = getExistingFurniIndex(tag);
  if (next >= 0) {
    auto& row = furniInventory[static_cast<std::size_t>(next)];
    row.unplaced = 0;
    row.placed = 1;
  }
  inUse = number;
  return true;
}

bool UserData::placeWallpaperInLobby(const std::string& tag, double number) {
  return swapLobbySurface("wall", lobbyWallpaper, tag, number);
}

bool UserData::placeFlooringInLobby(const std::string& tag, double number) {
  return swapLobbySurface("floor", lobbyFlooring, tag, number);
}

void UserData::updateFurniFreshness() {
  for (auto& row : furniInventory) {
    // Freshness belongs to the tag's row and not to a single copy. A row with one copy placed and
    // three in storage keeps ageing, and resets once none is placed.
    if (row.placed == 0) {
      // A night in storage makes an item fully fresh again.
      row.freshness = 1;
      row.days = 0;
      continue;
    }
    addToCount(row.days, 1);
    // Wear starts on the third day in the lobby and stops at 0. An item that starts at 1 is still
    // at 1 after two days, at 0.98 after three and at 0.94 after five.
    if (row.days >= 3) row.freshness = std::max(0.0, row.freshness - 0.02);
  }
}

// Averages freshness by placed copies: two copies at 0.9 and one at 0.6 give 2.4 / 3 = 0.8. An
// inventory with nothing placed counts as fully fresh, which also avoids dividing by zero.
double UserData::getLobbyFreshness() const {
  double weighted = 0;
  double copies = 0;
  for (const auto& row : furniInventory) {
    if (!(row.placed > 0)) continue;
    weighted += row.freshness * row.placed;
    copies += row.placed;
  }
  return copies > 0 ? weighted / copies : 1;
}

// Adds the two surfaces to the placed items, since lobbyPlacement does not hold them. Repeated
// tags are kept, so two copies of an item score twice.
std::vector<std::string> UserData::scoredLobbyTags() const {
  std::vector<std::string> tags;
  for (const auto& row : lobbyPlacement) tags.push_back(row.tag);
  tags.push_back("wall" + num(lobbyWallpaper));
  tags.push_back("floor" + num(lobbyFlooring));
  return tags;
}

double UserData::getLobbyMaxPoints() const {
  const std::string theme = getHolidayThemeThisMonth();
  double sum = 0;
  for (const auto& tag : scoredLobbyTags())
    if (const FurniData* item = gameObj->gameData->getFurniFromTag(tag)) sum += item->getMaxPoints(theme);
  return sum;
}

// Groups the scored items by their own theme and pays a larger share to larger groups. This
// month's holiday theme affects an item's points but not its group.
double UserData::getLobbyMatchingPoints() const {
  const std::string theme = getHolidayThemeThisMonth();
  struct Group {
    std::string theme;
    double count = 0;
    double points = 0;
  };
  std::vector<Group> groups;
  for (const auto& tag : scoredLobbyTags()) {
    const FurniData* item = gameObj->gameData->getFurniFromTag(tag);
    if (!item) {
      Tracer::error("Lobby item is not in the catalogue: " + tag);
      continue;
    }
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.theme == item->theme; });
    if (g == groups.end()) g = groups.insert(groups.end(), Group{item->theme});
    g->count += 1;
    g->points += item->getMaxPoints(theme);
  }
  double total = 0;
  for (const auto& g : groups) {
    // Three or more of a theme earn full points, a pair 75% and a single item half, rounded up per
    // group. Groups worth 30 for three items, 20 for two and 5 for one give 30 + 15 + 3 = 48 out
    // of 55.
    double share = g.count >= 3 ? 1 : g.count == 2 ? 0.75 : 0.5;
    total += std::ceil(g.points * share);
  }
  return total;
}

double UserData::getLobbyPercent() const {
  double most = getLobbyMaxPoints();
  // A lobby worth nothing has no matching share rather than 0/0.
  double ratio = most > 0 ? getLobbyMatchingPoints() / most : 0;
  // Matching and freshness together fill the top third of the scale, and the lower 0.667 is given
  // regardless. A ratio of 0.5 at freshness 0.8 gives 0.667 + 0.333 * 0.4, about 0.80.
  return 0.667 + 0.333 * ratio * getLobbyFreshness();
}

double UserData::getLobbyMatchingInTheme(const std::string& theme) const {
  double count = 0;
  for (const auto& tag : scoredLobbyTags()) {
    const FurniData* item = gameObj->gameData->getFurniFromTag(tag);
    if (item && item->theme == theme) count += 1;
  }
  return count;
}

// The counts come in the order the themes first appear, without their names. Items of themes A, B,
// A give 2, 1.
std::vector<double> UserData::getLobbyItemsPerTheme() const {
  std::vector<std::string> themes;
  std::vector<double> counts;
  for (const auto& tag : scoredLobbyTags()) {
    const FurniData* item = gameObj->gameData->getFurniFromTag(tag);
    if (!item) continue;
    auto t = std::find(themes.begin(), themes.end(), item->theme);
    if (t == themes.end()) {
      themes.push_back(item->theme);
      counts.push_back(1);
    } else {
      counts[static_cast<std::size_t>(t - themes.begin())] += 1;
    }
  }
  return counts;
}

// --- purchases ---

bool UserData::purchaseBonus(const std::string& tag, bool noSave) {
  const Upgrade* u = gameObj->gameData->getUpgradeFromTag(tag);
  if (!u) {
    Tracer::error("No such upgrade to buy: " + tag);
    return false;
  }
  if (u->price > totalTips) return false;
  // An owned upgrade bought again is charged again and listed once.
  if (!hasBonus(tag)) bonusUpgrades.emplace_back(tag);
  totalTips -= u->price;
  gameObj->challengeManager->recordUpgrade(u->tag);
  gameObj->challengeManager->recordPurchase("upgrade");
  trackCustomMetric("Purchased " + u->title, "Purchases");
  // The napkins are added on each purchase, also when the upgrade is already listed, so buying
  // "napkin" twice gives 10.
  if (tag == "napkin") addToCount(numNapkins, 5);
  if (tag == "napkinholder") addToCount(numNapkins, 10);
  if (!noSave) saveData(true);
  return true;
}

double UserData::getBonusWaitOffset() const {
  const GameData& tables = *gameObj->gameData;
  double sum = 0;
  // Slot 0 of bonusUpgrades is skipped and slot i belongs to shopItems[i - 1], so a 1 in slot 3
  // adds the offset of shopItems[2]. The extra bounds keep the loop inside both lists when either
  // is shorter than totalBonuses.
  for (std::size_t i = 1; i <= static_cast<std::size_t>(totalBonuses) && i < bonusUpgrades.size(); ++i)
    if (bonusUpgrades[i].toNumber() == 1 && i - 1 < tables.shopItems.size()) sum += tables.shopItems[i - 1].waitingOffset;
  // Offsets are added per placed copy. Wallpaper and flooring in use are not in this list and add
  // nothing here.
  for (const auto& row : lobbyPlacement)
    if (const FurniData* item = gameObj->gameData->getFurniFromTag(row.tag)) sum += item->waitingOffset;
  Tracer::info("Get Bonus Wait Offset: " + num(sum) + ". ");
  return sum;
}

bool UserData::hasBonusFurniture(const std::string& scoreType, const std::string& toppingType) const {
  for (const auto& row : lobbyPlacement) {
    const FurniData* item = gameObj->gameData->getFurniFromTag(row.tag);
    if (!item) continue;
    bool scores = item->special == FurniData::SPECIAL_SCORE || item->special == FurniData::SPECIAL_SCOREBUBBLEGUM;
    // One single item has to match both the score type and the topping type; two items that match
    // one each do not count.
    if (scores && item->scoreType == scoreType && item->toppingType == toppingType) return true;
  }
  return false;
}

// Keeps one inventory row per tag, which the lookups by tag rely on. A further copy raises the
// unplaced count and shares the freshness and days of the existing row.
void UserData::addFurniCopy(const std::string& tag) {
  double i = getExistingFurniIndex(tag);
  if (i >= 0) addToCount(furniInventory[static_cast<std::size_t>(i)].unplaced, 1);
  else furniInventory.push_back({tag, 1, 0, 1, 0});
}

bool UserData::purchaseFurniture(const std::string& tag, bool noSave) {
  const FurniData* item = gameObj->gameData->getFurniFromTag(tag);
  if (!item) {
    Tracer::error("No such lobby item to buy: " + tag);
    return false;
  }
  if (item->price > totalTips) return false;
  addFurniCopy(tag);
  totalTips -= item->price;
  // Wallpaper and flooring are reported to the challenges under one shared name, other furniture
  // under its own type. The bought copy goes into storage and is not placed.
  bool surface = item->type == FurniData::TYPE_WALLPAPER || item->type == FurniData::TYPE_FLOORING;
  gameObj->challengeManager->recordPurchase(surface ? "wallfloor" : item->type);
  trackCustomMetric("Purchased " + item->title, "Furni Purchases");
  hasNewFurni = true;
  if (!noSave) saveData(true);
  return true;
}

bool UserData::purchaseClothing(const std::string& sku, bool noSave) {
  const ClothingItem* item = gameObj->clothingData->getItemFromSKU(sku);
  if (!item) {
    Tracer::error("No such clothing to buy: " + sku);
    return false;
  }
  if (item->price > totalTips) return false;
  // No ownership check is made here, so buying the same item again adds a second entry and charges
  // again.
  clothingInventory.push_back(sku);
  totalTips -= item->price;
  gameObj->challengeManager->recordPurchase("clothing");
  trackCustomMetric("Purchased " + item->title, "Clothing Purchases");
  hasNewClothing = true;
  addNewClothingFlag(item->type);
  if (!noSave) saveData(true);
  return true;
}

// --- mini-games ---

void UserData::recordMinigamePlayed(double game) {
  // Written as a negated test so that NaN is refused along with negative numbers. The challenge is
  // credited only if countUp succeeds, and nothing is saved here, unlike in the earn methods
  // below.
  if (!(game >= 0)) return;
  if (!countUp(minigamesPlayed, game, "mini-game")) return;
  gameObj->challengeManager->recordPlayingMinigame();
}

void UserData::earnMinigameTickets(double count) {
  addToCount(totalTickets, count);
  saveData(true);
}

void UserData::earnMinigameTips(double cents) {
  addToCount(totalTips, cents);
  saveData(true);
}

void UserData::earnMinigameClothing(const std::string& sku, double game) {
  const ClothingItem* item = gameObj->clothingData->getItemFromSKU(sku);
  if (!item) {
    Tracer::error("No such clothing prize: " + sku);
    return;
  }
  clothingInventory.push_back(sku);
  // A negative game number still hands over the prize but credits it to no mini-game. The same
  // holds for furniture prizes.
  if (game >= 0) countUp(minigamePrizes, game, "mini-game");
  gameObj->challengeManager->recordEarningPrize();
  trackCustomMetric("Earned " + item->title, "Bonus Clothing");
  hasNewClothing = true;
  addNewClothingFlag(item->type);
  saveData(true);
}

void UserData::earnMinigameFurniture(const std::string& tag, double game) {
  const FurniData* item = gameObj->gameData->getFurniFromTag(tag);
  if (!item) {
    Tracer::error("No such lobby prize: " + tag);
    return;
  }
  addFurniCopy(tag);
  if (game >= 0) countUp(minigamePrizes, game, "mini-game");
  gameObj->challengeManager->recordEarningPrize();
  trackCustomMetric("Earned " + item->title, "Bonus Furni");
  hasNewFurni = true;
  saveData(true);
}

// --- waiter and cheat ---

void UserData::setWaiter(const std::string& name, const std::string& which, const std::vector<std::string>& clothing) {
  waiterName = name;
  whichWaiter = which;
  for (const auto& tag : clothing)
    if (!alreadyOwnsClothing(tag)) clothingInventory.push_back(tag);
  didCreateWaiter = true;
  submitStats();
}

namespace {

const std::string kCheatKeyword = "zolvimest";

// The rank a name asks the cheat to replay to: the number after the keyword,
// up to the next one; none when the name holds no keyword.
std::optional<double> cheatRankAsked(const std::string& name) {
  // Lowercasing a copy makes the keyword match in any case, anywhere in the name. The keyword
  // followed by 5, then the keyword followed by 9, yields 5, because the text is cut at the second
  // keyword.
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto at = lower.find(kCheatKeyword);
  if (at == std::string::npos) return std::nullopt;
  std::string rest = lower.substr(at + kCheatKeyword.size());
  rest = rest.substr(0, rest.find(kCheatKeyword));
  return rt::textToNumber(rest);
}

}  // namespace

void UserData::checkForCheats(const std::string& name) {
  if (!gameObj->isCheatMode) return;
  if (const auto r = cheatRankAsked(name)) {
    Tracer::info("Cheat Leveling up to Rank " + num(*r));
    // The replay runs first and the fixed tips and tickets are set after it. The topping record
    // below is refreshed in cheat mode even when the name holds no keyword.
    cheatLevelUp(*r);
    totalTips = 100000;
    totalTickets = 90;
  }
  gameObj->challengeManager->recordUnlockTopping(true);
}

std::optional<double> UserData::cheatReplayRank(const std::string& name) {
  const auto r = cheatRankAsked(name);
  if (!r) return std::nullopt;
  // The replay stops at the cap, and a rank of 1 or less, or none, leaves rank 1.
  if (*r > cheatRankCap) return cheatRankCap;
  return *r >= 2 ? std::floor(*r) : 1;
}

// The counterpart of cheatRankAsked: rank 12 gives the keyword followed by 12, which reads back as
// 12. Below rank 2 the keyword stands alone.
std::string UserData::cheatNameFor(double rank) { return kCheatKeyword + (rank >= 2 ? num(rank) : ""); }

void UserData::cheatLevelUp(double rank) {
  if (rank > cheatRankCap) {
    Tracer::warn("Cheat rank " + num(rank) + " is past the last titled rank; stopping at " + num(cheatRankCap));
    rank = cheatRankCap;
  }
  // The replay starts from rank 1 on day 1, which sends the first unlock call down its day-one
  // path. Existing unlock entries are not cleared here.
  myRank = 1;
  totalScore = 0;
  lastRankLimit = 0;
  currentDay = 1;
  unlockCustomerAndTopping(false, true);
  // Plays one day per rank, so rank and day advance together. The rank is set before
  // getLastRankLimit is called, and the score lands one point above the limit it returns.
  for (double k = 2; k <= rank; ++k) {
    myRank = k;
    currentDay = k;
    lastRankLimit = getLastRankLimit();
    totalScore = lastRankLimit + 1;
    // The final rank passes false, so its unlocks stay unstamped as after a normal commit. For
    // rank 3, the unlocks of rank 2 are marked as visited on day 2 and those of rank 3 are not.
    unlockCustomerAndTopping(true, k < rank);
  }
}

}  // namespace dinerGame::data
