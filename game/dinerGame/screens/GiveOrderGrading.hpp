#pragma once
// The judging half of the serving screen: how a served plate is graded on
// building, waiting, grilling and saucing, and how the grade becomes a
// reaction, stars, points and a tip recorded in the profile. The serving
// screens derive from it and fill in the customer, the order, the plate and
// the day clock before `determineAccuracy`; everything here is arithmetic on
// those, so it runs the same on a plate that was never drawn.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerOrder.hpp"
#include "rt/display/Ref.hpp"

namespace rt {
class MovieClip;
}
namespace dinerGame::data {
class UserData;
}
namespace dinerGame::models {
class PlateContents;
class PlateItem;
}

namespace dinerGame::screens {

// The served customer, as the grades read it.
struct GradedCustomer {
  double customerType = 0;
  std::string customerName;
  bool isCloser = false;
  double timeEntered = 0;     // day-clock frame the customer came in
  double timeOrderTaken = 0;  // day-clock frame the order was taken
  double customersAlreadyWaiting = 0;
  double okayWaitingTime = 0;  // the longest target cook time of the order's meats
};

class GiveOrderGrading {
 public:
  explicit GiveOrderGrading(data::UserData* userData);
  GiveOrderGrading(const GiveOrderGrading&) = delete;
  GiveOrderGrading& operator=(const GiveOrderGrading&) = delete;
  virtual ~GiveOrderGrading() = default;

  // Grades the served order and records it in the profile; fills the score
  // bubbles of `sceneClip` when one is set.
  void determineAccuracy();
  void gradeBuilding();
  void gradeWaiting();
  void gradeGrilling();
  void gradeSaucing();
  double getDipDistroScore();
  // The arrangement part of the building grade, 0 to 100.
  double getDistributionScore(double lobbyPercent);
  // Which animation of a reaction plays: each once a day before any repeats.
  virtual double getCustomerReactionNumber(const std::string& reaction);

  // "$3.05"; nothing earned reads " $0.00 ".
  static std::string tipToText(double cents);

  // What is graded.
  data::UserData* userData;
  GradedCustomer gradedCustomer;
  data::CustomerOrder gradedOrder;
  models::PlateContents* gradedPlate = nullptr;
  double gradedTime = 0;         // the day clock when the plate arrived
  double customersInLineup = 0;  // today's lineup size, for the quality meter
  rt::Ref<rt::MovieClip> sceneClip;
  // Uniform in [0, 1): furniture bonuses and reaction animations.
  std::function<double()> random;

  static constexpr double idealWaitBeforeOrder = 750;
  double closerCutoff = 60;
  double maxTip = 300;
  double extraTipPerBadge = 100;
  double extraTipForRibbon = 200;
  double extraPercentagePerBadge = 0.333;

  // The result.
  double waitScore = 0;
  double grillScore = 0;
  double sauceScore = 0;
  double buildScore = 0;
  double totalScore = 0;
  std::string customerReaction;
  double customerReactionNumber = 1;
  double earnStarNumber = 0;
  double loseStarNumber = 0;
  double coinFrame = 0;
  double earnTicketAmount = 0;
  double targetMeterPercent = 0;
  double tipAmount = 0;  // cents
  std::string tipText;

  // The animations of each reaction not yet played today, by "reactions_" + reaction.
  std::map<std::string, std::vector<double>> reactionLists;

 private:
  double furnitureBonus(const std::string& scoreType, const std::string& tag, double lobbyPercent, double larger,
                        double smaller);
  // Degrees beyond the tolerance, summed over the items.
  double spacingDeduction(const std::vector<std::shared_ptr<models::PlateItem>>& items, double targetGap, bool ring,
                          double lobbyPercent);
  // Lowers `score` for kinds that break their alternation; `half` is "" all over the plate.
  void patternDeduction(const std::vector<std::shared_ptr<models::PlateItem>>& kindsFrom,
                        const std::vector<std::shared_ptr<models::PlateItem>>& walk, double reference,
                        double rowsOfArrangement, double weight, const std::string& half, double& score);
  void showScoreBubbles();
};

}  // namespace dinerGame::screens
