#pragma once
// The badge manager: the game's 90 badges in their fixed order (a badge's index
// is its number in the save slot and in Game Center), the progress hooks the
// profile calls, and the tallies the save slot keeps.
#include <initializer_list>
#include <string>
#include <vector>

#include "dinerGame/data/Challenge.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace rt {
class Event;
}

namespace dinerGame::managers {

class ChallengeManager {
 public:
  explicit ChallengeManager(core::GameModule* gameObj);
  ChallengeManager(const ChallengeManager&) = delete;
  ChallengeManager& operator=(const ChallengeManager&) = delete;
  virtual ~ChallengeManager() = default;

  core::GameModule* gameObj;
  std::vector<data::Challenge> badges;
  // Indexes of paid badges whose notice is showing or waiting, oldest first.
  std::vector<double> badgeQueue;
  double dropdownX = 158;
  double dropdownStartY = 0;
  double dropdownHeight = 48;
  double dropdownSpeed = 4;
  double dropdownOnScreenWait = 120;
  double dropdownOnScreenTimer = 0;
  // The notice on the badge overlay, or none.
  rt::Ref<rt::MovieClip> badgeDropdown;

  void destroy() {}
  double getNumberOfBadges() const { return static_cast<double>(badges.size()); }

  // What the badge pages and notices show of badge `index`; "", 0 or false
  // outside the list.
  std::string getChallengeTitle(double index) const;
  std::string getChallengeDescription(double index) const;
  double getChallengeRewardAmount(double index) const;
  double getChallengeTicketAmount(double index) const;
  // "(3/8)" while a badge that shows its tally is short of its target, else "".
  std::string getBadgeTallyString(double index) const;
  // A badge the player cannot work towards yet: it uses a topping not unlocked,
  // or it is the "burnsanta" badge below rank 56.
  bool shouldLockBadge(double index) const;

  // Progress hooks of the profile's rules.
  void recordRank(double rank);
  void recordUnlockTopping(bool quiet = false);
  void recordPlayingMinigame();
  void recordEarningPrize();
  void recordUpgrade(const std::string& tag);
  void recordPurchase(const std::string& kind);
  // Furniture and clothing by tag or item key: bought (isPrize false) or won as a
  // mini-game prize (true).
  void recordFurniture(const std::string& tag, const std::string& key, bool isPrize);
  void recordClothing(const std::string& tag, const std::string& key, bool isPrize);
  // A prize-meter award of a machine; a badge's score type names the awards it counts.
  void recordMeterAward(const std::string& machine, const std::string& award);
  void recordCustomerSeal(double seal, const std::string& sealType);
  void recordRibbon();
  // The hooks of the end-of-day results and the unlock cards.
  void recordServiceQuality(double quality);
  void recordPayDay();
  void recordUnlockCustomer(const std::string& name);
  void recordUnlockSeason(const std::string& season);
  void recordUnlockHoliday(double month);
  // Badges of the tagged kind count reports of their tag name.
  void recordTagged(const std::string& tag, double amount);
  // One served order: the four station grades (waiting, saucing, frying,
  // building), its points, the ordered food tags on the plate and the chef's
  // clothing tags.
  void recordServeOrder(const std::string& customerName, double waitScore, double sauceScore, double grillScore,
                        double buildScore, double totalScore, const std::vector<std::string>& toppings,
                        const std::vector<std::string>& clothingTags);

  // Tallies and the save slot.
  std::vector<double> getMedalProgressArray() const;
  // Entries are already numbers: the save boundary reads anything false as 0.
  void populateMedalProgress(const std::vector<double>& saved);
  void syncMochiAchievements() {}
  void resetAllTallies();

  // Queues the notice of a paid badge; notices show one at a time, oldest first.
  void showEarningBadge(double index);
  void checkForDisplayingBadges();
  // The notice's own frame and tap handlers, so it moves on while a day is paused.
  void animateBadgeDropdown(rt::Event& event);
  void clickBadgeDropdown(rt::Event& event);

 private:
  void buildBadges();
  // The badge at `index`; nullptr outside the list.
  const data::Challenge* badgeAt(double index) const;
  // Pays badge i unless the open slot already holds it.
  void payBadge(std::size_t i, bool withNotice = true);
  // Adds 1 to every badge of the given types whose item filter is "any", lists
  // `tag` or is `key`.
  void recordItem(const std::string& tag, const std::string& key, std::initializer_list<const std::string*> types);
  void fillBadgeDropdown(double index);
  void endBadgeDropdown();
  rt::ListenerScope dropdownListeners;
};

}  // namespace dinerGame::managers
