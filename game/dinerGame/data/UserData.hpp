#pragma once
// The player profile of the open save slot: chef and waiter, rank, day, money
// and tickets, per-customer records, toppings, upgrades, lobby, clothing,
// badges, mini-game counts, one-time and training flags, and the rules that
// change them between saves.
//
// Fields are typed; the slot's dynamic record is produced and read only at the
// save boundary (toRecord / fromRecord).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dinerGame/data/ProfileServices.hpp"
#include "dinerGame/data/SlotEvidence.hpp"
#include "rt/core/Value.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class SharedObject;
class NetStatusEvent;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::data {

class WorkerData;
class UnlockData;
class SlotRecordReader;

// One owned lobby item: copies in storage, copies placed, freshness 0 to 1 and
// the nights it has stood in the lobby without a break.
struct FurniInventoryRow {
  std::string tag;
  double unplaced = 1;
  double placed = 0;
  double freshness = 1;
  double days = 0;
  bool operator==(const FurniInventoryRow&) const = default;
};

// One placed furniture item or poster and its grid position in tiles.
struct LobbyPlacementRow {
  std::string tag;
  double x = 0;
  double y = 0;
  bool operator==(const LobbyPlacementRow&) const = default;
};

class UserData {
 public:
  explicit UserData(core::GameModule* gameObj);
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;
  virtual ~UserData();

  // --- slot handling ---
  core::GameModule* gameObj;
  // The message bar, analytics and badge report; attached by the game object.
  ProfileServices* services = nullptr;
  std::string saveSlotPrefix = "tulloscrisporahd";
  std::string saveSlotVersion = "1.0";
  double saveSlotMaxSize = 15360;
  // The storage object of the open slot; none when no slot is open.
  std::shared_ptr<rt::SharedObject> so;
  double whichSlot = 0;

  // --- chef, waiter and player ---
  std::string myName = "Anonymous";
  std::string whichCharacter = "zovid";
  std::string waiterName = "Waiter";
  std::string whichWaiter = "custom";
  bool didCreateWaiter = false;

  // --- progress and money (cents) ---
  double myRank = 1;
  double currentDay = 1;
  double totalScore = 0;
  double totalTips = 0;
  double totalMoneyEarned = 0;
  double totalTickets = 0;
  double totalTicketsEarned = 0;
  double lastRankLimit = 0;
  double lastRibbon = 0;
  double lastMonthSeen = 0;

  // The running day; never stored.
  double todayScore = 0;
  double todayTips = 0;
  double todayTickets = 0;
  double todayWaitScore = 0;
  double todayGrillScore = 0;
  double todaySauceScore = 0;
  double todayBuildScore = 0;
  double todayCustomers = 0;
  double todayMeterTopping = 0;
  bool playedALevel = false;
  double playedLevelsToday = 0;

  // --- fixed tuning ---
  double ribbonDaysActive = 3;
  double rankPlateauLimit = 12;
  double rankMultiplier = 150;
  double baseWeeklyWage = 10000;
  double wageIncreasePerRank = 500;
  double tulloReturnsOnDay = 100;
  double closerCustomers = 7;
  double ranksPerMonth = 5;
  double totalBonuses = 13;
  double numberOfMinigames = 7;
  // The parade's customer floats, the most a player can have seen.
  static constexpr double paradeFloats = 10;
  std::vector<std::string> rankTitles;
  double randomSeed = 56789;

  // --- customers, indexed by customer number (entry 0 belongs to no one) ---
  std::vector<double> customersUnlocked;
  std::vector<double> customerStars;
  std::vector<double> customerSeals;
  std::vector<double> customerVisits;
  std::vector<double> customerFirstVisit;

  // --- toppings, in unlock-schedule order ---
  std::vector<std::string> toppingIndexes;
  std::vector<std::string> toppingNames;
  std::vector<double> toppingsUnlocked;
  std::vector<double> toppingsRevealed;

  // --- shop, lobby and clothing ---
  // 14 numeric flags, then the tags of bought upgrades.
  std::vector<rt::Value> bonusUpgrades;
  double numNapkins = 0;
  std::vector<FurniInventoryRow> furniInventory;
  std::vector<LobbyPlacementRow> lobbyPlacement;
  double lobbyWallpaper = 1;
  double lobbyFlooring = 1;
  uint32_t lobbyTrim = 0xBF0000;
  uint32_t lobbyTop = 0x00FF2D;
  uint32_t defaultLobbyTrim = 0xBF0000;
  uint32_t defaultLobbyTop = 0x00FF2D;
  bool hasNewFurni = false;
  std::vector<std::string> clothingInventory;
  bool hasNewClothing = false;
  std::vector<std::string> hasNewClothingTypes;

  // --- badges and mini-games ---
  std::vector<double> medalsEarned;
  std::vector<double> medalProgress;
  std::vector<double> minigamesPlayed;
  std::vector<double> minigamePrizes;

  // --- one-time flags ---
  bool didShowParade = false;
  double seenFloatsInParade = 0;
  bool hasContinuedGame = false;
  bool hasVisitedUpgradeShop = false;
  bool hasVisitedBadgesScreen = false;
  bool hasPlacedFurniture = false;
  bool hasVisitedLobbyEditor = false;
  bool didClickTwitter = false;
  bool didClickFacebook = false;

  // --- training ---
  std::vector<std::string> trainingFlagNames;
  std::vector<double> trainingFlags;

  // --- save slots ---
  void createNewSlot(double slot, std::string name, const std::string& character = "zovid");
  void loadData(double slot);
  void saveData(bool withStats = true);
  void saveCharacterData();
  void flushSaveSlot();
  void onFlushStatus(rt::NetStatusEvent& event);
  void eraseSlot(double slot);
  void closeSaveSlot();
  // The slot list's summary of a slot; undefined when the slot is empty.
  rt::Value loadLabelsForSlot(double slot) const;
  // A copy of the slot's whole record for the backup file; undefined when empty.
  rt::Value loadSlotDataForBackup(double slot) const;
  void setupToppingIndexes();
  void setupDefaultToppingData();
  void setupDefaultCustomerData();
  // The save boundary. valueForKey is what a slot stores under one key;
  // toRecord is every key a save writes plus "character", with the badges'
  // current tallies; fromRecord reads a record back into the fields, with the
  // defaults of missing keys, the way a load does.
  rt::Value valueForKey(std::string_view key) const;
  void writeKeys(rt::Object& record, const std::vector<std::string_view>& keys) const;
  rt::Value toRecord() const;
  void fromRecord(const rt::Value& record);
  // The record with every value a load would have to bring into range put
  // right, as a load of it would leave the profile; members the profile does
  // not read are kept. The profile itself, its looks and the badges are left
  // alone (a restored backup is checked this way before it is stored).
  rt::Value repairedRecord(const rt::Value& record) const;
  // The looks the profile reads and writes: the game's chef and waiter, or a
  // scratch profile's own while it repairs a record.
  WorkerData& chefLook() const;
  WorkerData& waiterLook() const;
  // The warning shown while saves fail; it names the data folder.
  static std::string cannotSaveMessage();
  // The warning shown while the chosen slot's file cannot be read, so nothing is saved there.
  static std::string cannotReadSlotMessage();
  // The warning shown while the chosen slot's file is damaged and its folder will
  // not let the game set it aside, so nothing is saved there.
  static std::string damagedSlotMessage();
  // A slot whose file was found damaged as the game first read it and was set
  // aside: where the file is kept ("" when the store kept no copy).
  struct SetAsideSlot {
    double slot = 0;
    std::string keptAs;
  };
  // The warning shown when slot files were set aside, so those slots show as
  // empty: every slot named, then each kept copy's folder on a line of its own
  // (a path the message bar may shorten in its middle) and each copy's name
  // whole on its own line, with its slot.
  static std::string setAsideSlotsMessage(std::vector<SetAsideSlot> slots);
  // What the last load had to bring into range, one line per kind of repair,
  // as logged. A repaired slot's file is kept as it was beside it
  // ("….repaired-<date>") before the next flush replaces it; so is the file of
  // a record a new game replaces ("….corrupt-<date>"), which only a damaged
  // slot can leave behind, since an erased slot holds nothing.
  std::vector<std::string> loadRepairs;
  // A slot holds no game when its record has no rank, or one that tests false
  // (0, NaN, null, false, ""), and no value that tests true under another key
  // every new game writes, but for its name: an erased slot, or a record that
  // is no game's. Any other rank, even one that is not a number or is below 0,
  // is a played game's, however damaged, and so is a record with such a value
  // whose rank was lost.
  static bool isEmptySlotRecord(const rt::Value& record);

  // --- ranks and points ---
  // Ranks go on past the last title, one a day at most, and stop at this one:
  // the end of a day makes no rank-up there, so a stored rank above it, or one
  // that is not a whole number from 1, is damage.
  static constexpr double highestRank = 9999;
  static bool isPlayableRank(double rank);
  // Whether a stored count (points, tips, days) is one play can give: finite and
  // within the whole numbers a double holds exactly. Anything else is damage and
  // would show as "NaN POINTS" or in exponent form.
  static bool isPlausibleCount(double n);
  // The largest whole number a double holds exactly. Every count stops here
  // (addToCount), so that a count is never one a load reads as damage, and a
  // ticket is still a ticket.
  static constexpr double largestCount = 9007199254740991.0;
  // Adds to a count (tips, points, tickets, days, visits), which stops at largestCount.
  static void addToCount(double& count, double amount);
  // Points at which `rank` begins; getLastRankLimit is this at the player's rank.
  double rankLimitAt(double rank) const;
  // The highest rank whose limit `score` has reached, up to highestRank.
  double rankReachedBy(double score) const;
  double getLastRankLimit() const;
  double getNextRankLimit() const;
  double getPointsUntilNextRank(bool withToday) const;
  double getCurrentPointPercentage() const;
  double getRank() const { return myRank; }
  std::string getRankTitle(double rank = -1) const;
  double getTotalPoints(bool withToday) const { return totalScore + (withToday ? todayScore : 0); }
  double getTodayTotalScore() const { return todayScore; }
  double getDay() const { return currentDay; }
  double getDaysUntilTullo() const;

  // --- money and tickets ---
  double getTipsTotal(bool withToday) const { return totalTips + (withToday ? todayTips : 0); }
  std::string getTipsTotalText(bool withToday) const { return moneyText(getTipsTotal(withToday)); }
  double getTipsToday() const { return todayTips; }
  std::string getTipsTodayText() const { return moneyText(todayTips); }
  double getTicketsTotal(bool withToday) const;
  void useTicket(double count);
  void earnExtraDailyTicket(double count) { addToCount(todayTickets, count); }
  bool isPayday() const;
  double getWeeklyWage() const;
  std::string getWeeklyWageText() const { return moneyText(getWeeklyWage()); }
  std::string getPaydayMessage(bool withWage) const;
  double getMeterAward(const std::string& grade) const;
  std::string getMeterAwardText(const std::string& grade) const { return moneyText(getMeterAward(grade)); }
  // "$" + dollars with thousands separators + "." + two-digit cents.
  static std::string moneyText(double cents);

  // --- today's scores ---
  void addToDailyScore(double wait, double grill, double sauce, double build, double points, double tips,
                       double tickets);
  void addToCustomersToday(double customer);
  void recordCustomerVisit(double customer);
  double getTodayWaitingAverage() const;
  double getTodayGrillAverage() const;
  double getTodaySauceAverage() const;
  double getTodayBuildAverage() const;
  double getTodayTotalAverage() const;
  double getCurrentPercentQuality(double customersExpected) const;
  void clearScoresForToday();
  // The end-of-day commit; answers the rank after it.
  double saveScores();

  // --- ribbon, stars, seals and customer records ---
  bool hasRibbon() const;
  void earnBlueRibbon();
  void earnCustomerStar(double customer, double stars);
  void earnCustomerSeal(double customer, double seal);
  double getCustomerTotalOrders(double customer) const { return entryOf(customerVisits, customer); }
  double getCustomerFirstDay(double customer) const { return entryOf(customerFirstVisit, customer); }
  double getCustomerSeal(double customer) const { return entryOf(customerSeals, customer); }
  double getCustomerStars(double customer) const { return entryOf(customerStars, customer); }
  bool alreadyEarnedCustomer(double customer) const;

  // --- badges and statistics ---
  void earnBadge(double badge, const std::string& name, double tips, double tickets);
  // Earned badges reach the slot with the next save.
  void saveAfterBadge() {}
  bool hasBadge(double badge) const { return entryOf(medalsEarned, badge) == 1; }
  double getTotalBadgesEarned() const;
  double getStatUpgradesUnlocked() const;
  double getStatCustomersUnlocked() const;
  double getStatCustomersBronze() const;
  double getStatCustomersSilver() const;
  double getStatCustomersGold() const;
  bool isEveryoneGold() const;

  // --- toppings ---
  bool hasTopping(const std::string& tag, bool mustBeRevealed = false) const;
  void rememberRevealedTopping(const std::string& tag);
  std::vector<std::string> getAllToppingsToReveal() const;
  std::string getToppingToReveal() const;
  double getToppingIndex(const std::string& tag) const;

  // --- unlocks ---
  void unlockCustomerAndTopping(bool rankedUp, bool markVisited);

  // --- customers of the day ---
  double getNewestCustomer() const;
  double getCloserCustomer() const;
  std::vector<double> getCustomerPool(double count, bool visitedOnly) const;
  std::vector<double> getCustomerPoolHoliday(double count, double month) const;
  double getHomeTeam() const;
  double getAwayTeam();

  // --- calendar: the game stays in its starter month ---
  double getMonth(double day = -1) const;
  bool isNewYear(double day = -1) const;
  bool isBeyondNewJanuary(double day = -1) const;
  bool readyToShowTullo() const { return false; }
  std::string getHolidayThemeThisMonth() const { return "nothing"; }
  double getHolidayMonth() const { return 0; }
  double getHolidayClothingItemsWorn(bool waiter = false) const;

  // --- lobby inventory, placement and score ---
  std::vector<std::string> getFurniAvailable(const std::string& type) const;
  bool placeFurniInLobby(const std::string& tag, double x, double y);
  bool removeFurniFromLobby(const std::string& tag, double x, double y);
  bool placeWallpaperInLobby(const std::string& tag, double number);
  bool placeFlooringInLobby(const std::string& tag, double number);
  void updateFurniFreshness();
  double getLobbyFreshness() const;
  double getLobbyMaxPoints() const;
  double getLobbyMatchingPoints() const;
  double getLobbyPercent() const;
  double getLobbyMatchingInTheme(const std::string& theme) const;
  std::vector<double> getLobbyItemsPerTheme() const;

  // --- purchases, bonuses and mini-game prizes ---
  bool purchaseBonus(const std::string& tag, bool noSave = false);
  double getBonusWaitOffset() const;
  bool hasBonusFurniture(const std::string& scoreType, const std::string& toppingType) const;
  bool purchaseFurniture(const std::string& tag, bool noSave = false);
  bool purchaseClothing(const std::string& sku, bool noSave = false);
  void recordMinigamePlayed(double game);
  void earnMinigameTickets(double count);
  void earnMinigameTips(double cents);
  void earnMinigameClothing(const std::string& sku, double game);
  void earnMinigameFurniture(const std::string& tag, double game);

  // --- waiter and cheat ---
  void setWaiter(const std::string& name, const std::string& which, const std::vector<std::string>& clothing);
  void checkForCheats(const std::string& name);
  void cheatLevelUp(double rank);
  // The rank the cheat replay reaches for a player's name, which asks for it
  // (in cheat mode) by the keyword; none when the name holds no keyword.
  static std::optional<double> cheatReplayRank(const std::string& name);
  // The name that asks for the replay to `rank`: the keyword, then the rank past 1.
  static std::string cheatNameFor(double rank);
  // The highest rank the replay goes to: the last titled rank; the schedule ends before it.
  static constexpr double cheatRankCap = 69;

  // --- ownership queries ---
  bool hasBonus(const std::string& tag) const;
  double getTotalBonuses() const { return totalBonuses; }
  std::vector<double> getAvailableBonuses() const;
  bool alreadyOwnsFurniture(const std::string& tag) const { return getExistingFurniIndex(tag) >= 0; }
  bool alreadyOwnsClothing(const std::string& sku) const;
  bool isFurniInLobby(const std::string& tag) const;
  double getExistingFurniIndex(const std::string& tag) const;
  double getFurniAmount(const std::string& tag, bool withPlaced) const;
  double getFurniItemFreshness(const std::string& tag) const;

  // --- new-item marks ---
  void addNewClothingFlag(const std::string& type);
  void removeNewClothingFlag(const std::string& type);
  bool hasNewClothingFlag(const std::string& type) const;

  // --- training flags and the seeded generator ---
  bool isValidTrainingFlag(const std::string& name) const;
  bool hasTrained(const std::string& name) const;
  void setTrained(const std::string& name);
  void setRandomSeed(double seed);
  double randomize(bool seeded = true);

 protected:
  friend class SlotRecordReader;
  // The slot's answer to a flush that waits for the player.
  rt::ListenerScope scope;

  void trackCustomMetric(const std::string& name, const std::string& category);
  void submitStats();
  rt::Value liveTallies() const;
  void showMessageBar(const std::string& text) const;
  void removeMessageBar();

  // --- repairs of a damaged slot while it loads ---
  struct Repair {
    std::string kind;
    std::string example;
    int count = 0;
  };
  std::vector<Repair> repairs_;
  // Puts what the last load changed into the slot's record, so that no flush,
  // whole or partial, writes back what it read: after a repair every key a save
  // writes, and "character"; after no repair, the clothing list kept one of
  // each. Answers whether it wrote anything.
  bool writeKeysTheLoadChanged(rt::Object& record) const;
  // The keys a new game leaves of the record it replaces, with damaged values
  // written as a load reads them (each logged).
  void checkKeysLeftByNewGame(rt::Object& record) const;
  // The line for a "version" that is not a text, which every save writes as
  // saveSlotVersion; `where` says which record held it.
  std::string versionDamage(const rt::Value& stored, std::string_view where) const;
  // Opens the chosen slot again for a save when none is open, keeping a record
  // found there aside and putting the whole game being played in its place;
  // false (told to the player) when it cannot be opened.
  bool reopenSlot();
  // Logs where the last flush kept the slot's file as it was, if it kept one.
  void reportKeptCopy();
  std::unique_ptr<WorkerData> scratchChef_, scratchWaiter_;
  // The places in the inventory as read of entries that were no rows, each
  // held by an empty row until the lobby's repair drops it.
  std::set<std::size_t> rowsNotRows_;
  // The places in the inventory as read of rows of other than five entries,
  // whose line tells what else their numbers need.
  std::set<std::size_t> rowsMisshapen_;
  // The places in the layout as read of rows whose damage was told as they
  // were read (no row, or one of other than three entries); a row that held
  // no row holds no piece.
  std::set<std::size_t> lobbyRowsTold_;
  // Whether a line about `key` is noted already, so that what follows from
  // the damage it tells is mended without another.
  bool toldOf(std::string_view key) const;
  // Notes one repair; each kind is logged once, with its first example and a count, when the load ends.
  void noteRepair(const std::string& kind, const std::string& example = {});
  // Notes the keys the open slot's file held nested too deep for any save, which
  // its read dropped, when `record` is that slot's.
  void noteKeysDroppedOnRead(const rt::Value& record);
  // The keys the open slot's read dropped for their depth, and the line for one.
  std::set<std::string> droppedOnRead_;
  static std::string droppedLine(const std::string& key);
  // The key a repair line is about: the first one it names.
  static std::string subjectOf(const std::string& kind);
  void reportRepairs();
  // A loaded number brought into lo..hi (a whole number when `whole`); a value
  // that is not a number, infinite or past any game gives `fallback`. `inRows`:
  // one of many numbers under the key, logged as a kind with its first example.
  double inRange(double value, double fallback, double lo, double hi, bool whole, const std::string& key,
                 bool inRows = false);
  // What inRange keeps of a value, saying nothing.
  static double keptInRange(double value, double fallback, double lo, double hi, bool whole);
  // The per-customer, badge, mini-game and training lists trimmed to what the
  // catalogue knows and their entries brought into range.
  void repairLoadedLists(const SlotRecordReader& read);
  // The wardrobe holding every item the character starts with, and the
  // character the one whose items it holds.
  void repairStartingClothes();
  // A slot's rank, score or day as stored: `sound` when it is one that play
  // can leave or its whole part is (a whole rank from 1 to highestRank, a
  // count, a day from 1); `held` names what the slot holds, for the repair line.
  struct StoredValue {
    double value = 0;  // its whole part
    bool number = false;
    bool sound = false;
    bool whole = true;  // play gives whole points and days: anything else is read as its whole part, with a line
    std::string held;   // empty when the slot lacks the key
  };
  struct StoredProgress {
    StoredValue rank, score, day;
  };
  static StoredProgress storedProgress(const rt::Value& record);
  // An unlock list ("unlocked", "toppings" or "toppingsrevealed") as stored,
  // as long as its table: entries of 0 and 1 as stored, NaN for any other
  // entry and for every one the slot lacks, for bringUnlocksIntoAgreement to
  // fill. Nothing is noted but a list longer than its table: the lines name
  // the rank and the day, which are settled later.
  struct StoredUnlocks {
    std::vector<double> entries;
    std::size_t held = 0;  // entries the slot holds; 0 when the list is absent
    bool present = false;
    std::string instead;               // what the slot holds in its place, as a line names it
    std::vector<std::string> damaged;  // "entry 8 holds NaN", one for each
  };
  StoredUnlocks storedUnlocks(const rt::Array* stored, const std::string& key, std::size_t length);
  struct StoredUnlockLists {
    StoredUnlocks customers, toppings, revealed;
  };
  // The keys of a record read into the fields, where a key needs more than one
  // of the reader's values: the upgrades, the lobby's inventory and placement.
  void readBonuses(SlotRecordReader& read);
  void readInventory(SlotRecordReader& read);
  void readLobbyPlacement(SlotRecordReader& read);
  // A hair style no longer sold is swapped in both looks, so that they still draw.
  void swapHairNoLongerSold();
  // Everything read brought into agreement, as play leaves a slot, and the
  // repairs that took logged.
  void settleLoadedSlot(const SlotRecordReader& read, const StoredProgress& progress, const StoredUnlockLists& stored,
                        bool talliesStored);
  // A row of the unlock schedule and its place in its list (the customers' or
  // the toppings'); `at` is below 0 when the catalogue has no place for it.
  struct ListedRow {
    const UnlockData* row;
    bool topping;
    double at;
    // Its entry in `list`; NaN when the list has none.
    double entryOf(const std::vector<double>& list) const;
  };
  std::vector<ListedRow> listedRows() const;
  // The rows with a place in their list, in schedule order: the rows of the
  // slot's evidence, one for one.
  std::vector<ListedRow> placedRows() const;
  // A whole day from 0 (0: none), as a first visit holds one.
  static bool isDayNumber(double v);
  // What the slot's values, as read, say of its progress: the rank, the score,
  // the day, the ribbon, the player's name and, for each row of the schedule,
  // its unlock, its card, its customer's first visit (customerFirstVisit, NaN
  // where damaged or missing) and visits.
  SlotEvidence slotEvidence(const StoredProgress& stored, const StoredUnlocks& customers, const StoredUnlocks& toppings,
                            const StoredUnlocks& revealed, const std::vector<double>& visitsStored) const;
  // The replays the slot's marks may show, for the evidence to weigh.
  std::vector<SlotEvidence::Replay> markedReplays(const SlotEvidence& evidence, const StoredProgress& stored) const;
  // Takes the rank, the score and the day of the settled state, with a line
  // for each stored value it does not keep.
  void takeProgress(const StoredProgress& stored, const SlotEvidence& evidence, const SettledProgress& settled);
  // The settled rank and day as a line that sets a list by them names them,
  // with the keys that hold them where the slot holds them so.
  std::string settledAs() const;
  // "after the day being played (D)", naming the key where the day is as the slot holds it.
  std::string afterTheDay() const;
  // The load kept the stored rank, the stored (whole) day: set by takeProgress.
  bool rankAsStored_ = false, dayAsStored_ = false;
  // The slot holds a name (a text, not empty), which is evidence of the cheat replay or of none.
  bool nameKnown_ = true;
  // The slot holds the badges' tallies as an empty list: evidence that no day has ended since the start.
  bool talliesHeldEmpty_ = false;
  // One unlock list brought into agreement with the settled state: its damaged
  // and missing entries take the state's value, then every row the state has
  // surely given reads as unlocked and every row it has surely not given as
  // locked. A revealed list may leave an unlocked topping unrevealed: its card
  // is still to come. One repair line for the list.
  void bringUnlocksIntoAgreement(std::vector<double>& list, const std::string& key, const StoredUnlocks& stored,
                                 const SlotEvidence& evidence, const SettledProgress& settled,
                                 const std::string& settledText);
  // The first visits and the visits as the settled state has them: none for a
  // locked customer, a day from the earliest its customer can come to the day
  // being played, and the cheat replay's marks; one the slot lacks is the
  // earliest day the state lets its customer come.
  void bringCustomerDaysIntoAgreement(const SlotEvidence& evidence, const SettledProgress& settled);
  // The orders served, the stars and the seals as play leaves them: none for a
  // customer still locked, and no more stars and seals than the orders won them.
  void bringCustomerRecordsIntoAgreement();
  // A scratch profile loaded from `record` with its own looks, for what a
  // load would make of a record without touching the game's.
  std::unique_ptr<UserData> scratchLoaded(const rt::Value& record) const;
  // Inventory rows of catalogue items with counts in range; placed pieces on
  // the grids, never more than owned; the counts following the layout. Of the
  // keys the load read as `lost` ("inventory", "lobby", "wallpaper",
  // "flooring"), whose line has been logged, what follows is mended without another.
  void repairLobby(const std::set<std::string_view>& lost);
  // The layout's rows: each on free tiles of its grid, as many of a piece as
  // the inventory counts placed, and those counts following the layout.
  void repairLayout(const std::set<std::string_view>& lost);
  // The inventory's row for a tag, or none.
  FurniInventoryRow* inventoryRowOf(const std::string& tag);
  // A clothing tag the catalogue or a preset character's starter clothes know.
  bool knownClothing(const std::string& tag) const;
  // A look's numbers within the editor's ranges and its clothing from the
  // catalogue, each item in the place of its type; then a line for each field
  // read as its conversion, naming what it is read as.
  void repairLook(WorkerData& look, const std::string& key);
  // Whether `tag` can be worn in the look's `field`: nothing, a catalogue item
  // of that type, or a built-in look's tag there.
  bool wearableAt(const std::string& field, const std::string& tag) const;
  // The look as stored. A field of another kind than a save writes there (a
  // number, a whole 24-bit colour, a text, a Boolean) reads as the look
  // converts it, noted in convertedLookFields_ for repairLook to tell; a field
  // the look lacks, one of its kind no save writes (a NaN, an Infinity, a
  // colour past 24 bits) or one whose conversion gives none of those, is noted
  // and given `start`'s value: the look its character starts with.
  rt::Value lookAsStored(const std::string& key, const rt::Value& stored, const rt::Value& start);
  // The look fields of the last load read as their conversion ("workerdata.eyeHeight"), each with what it held.
  std::map<std::string, std::string> convertedLookFields_;
  // A damaged value as a repair names it: a number by its value ("NaN"), an empty text so, anything else by its kind.
  static std::string describedKind(const rt::Value& v);
  // The load kept one of each clothing item the slot lists more than once. The
  // game may append an item owned already (a prize won again), so this is no
  // damage: nothing is logged or kept, but the list goes back to disk as loaded.
  bool clothingTidied_ = false;
  // The slot's storage object, or none (logged) when the platform refuses it;
  // `damaged`, when given, tells whether it was refused for a damaged file that
  // could not be set aside rather than one that may not be read.
  std::shared_ptr<rt::SharedObject> openSlot(double slot, bool* damaged = nullptr) const;
  // Why the chosen slot has no storage object, as openSlot last told: its file
  // is damaged and stays where it is (else it may not be read).
  bool slotFileDamaged_ = false;
  // The slot files set aside in this run, in the order they were found: each
  // new one is told with those before it, so that one message names them all.
  mutable std::vector<SetAsideSlot> setAsideTold_;
  // The lobby's scored items: every placed item, then the wallpaper and flooring in use.
  std::vector<std::string> scoredLobbyTags() const;
  bool swapLobbySurface(const std::string& prefix, double& inUse, const std::string& tag, double number);
  void addFurniCopy(const std::string& tag);
  // The entry of a per-customer (or per-badge) list; 0 outside it.
  static double entryOf(const std::vector<double>& list, double index);
  // Sets an entry, growing the list; a number that cannot be an index is logged and ignored.
  static bool setEntry(std::vector<double>& list, double index, double value, const char* what);
  // Adds one to a count of the list, as setEntry sets it.
  static bool countUp(std::vector<double>& list, double index, const char* what);
};

}  // namespace dinerGame::data
