/*
 * Grades a served plate and turns the result into a reaction, star changes, points and a tip.
 * determineAccuracy drives it all: it runs the four graders, averages the scores they leave in
 * members, and derives the rest from that one grade. The customer, order, plate and clock members
 * must be filled in beforehand, and gradedPlate must point to a plate. The graders share the plate
 * as well as the scores, because building marks substitute pieces on it that grilling and saucing
 * then read. The outcome goes to userData and, when a scene clip is set, to the score bubbles.
 */
#include "dinerGame/screens/GiveOrderGrading.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/models/PlateContents.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::FoodData;
using marrowby::api::utils::Tracer;

namespace {

std::string num(double v) { return rt::numberToText(v); }

// A score that came out negative or not a number is worth nothing.
double atLeastZero(double v) { return (v < 0 || rt::num::isNaN(v)) ? 0 : v; }

// Starts with the percent sign because it is appended straight after a score in the trace.
const std::string LINE_END = "% " + std::string(52, '-') + "\n";

}  // namespace

// Each list holds the same numbers that getCustomerReactionNumber can roll once that list is
// empty, so change both together.
GiveOrderGrading::GiveOrderGrading(data::UserData* userData)
    : userData(userData),
      random(rt::mathRandom),
      reactionLists{{"reactions_overjoyed", {1, 2, 3, 4, 5}}, {"reactions_happy", {1, 2, 3, 4, 5}},
                    {"reactions_decent", {1, 2}},           {"reactions_worried", {1}},
                    {"reactions_upset", {1}},               {"reactions_pissed", {1, 2, 3}}} {}

// Returns 0 without drawing a random number when the furniture is not owned. Otherwise
// lobbyPercent is the chance of the larger bonus: at 0 the smaller one always comes out, at 1 the
// larger one.
double GiveOrderGrading::furnitureBonus(const std::string& scoreType, const std::string& tag, double lobbyPercent,
                                        double larger, double smaller) {
  if (!userData->hasBonusFurniture(scoreType, tag)) return 0;
  return random() < lobbyPercent ? larger : smaller;
}

// Takes 0.3 points off for every 30 frames of waiting beyond what is tolerated, counted separately
// before and after the order was taken. With no allowance, 1650 frames before ordering is 900 over
// the ideal 750, which costs 900 / 30 * 0.3 = 9 points.
void GiveOrderGrading::gradeWaiting() {
  const GradedCustomer& c = gradedCustomer;
  double lobbyExtra = std::ceil(userData->getLobbyPercent() * userData->getBonusWaitOffset() * 30);
  // The allowance is used in both waiting stages, so a frame added here forgives one frame before
  // the order and another after it.
  double allowance = lobbyExtra;
  if (c.customersAlreadyWaiting >= 2) {
    allowance += 600;
  } else if (c.customersAlreadyWaiting == 1) {
    allowance += 300;
  }

  // Negative when the customer was served early. That spare time is dropped and does not make up
  // for a slow second stage.
  double overBefore = (c.timeOrderTaken - c.timeEntered) - (allowance + idealWaitBeforeOrder);
  // Missing times carry through as not-a-number and end as 0.
  double offBefore = (overBefore > 0 || rt::num::isNaN(overBefore)) ? overBefore / 30 * 0.3 : 0;

  // Each dip row counts as one item, while wings and sides count by piece. Six wings, two side
  // pieces and one dip make 9 items, so the build time is 90 * 9 + 900 = 1710 frames.
  double items = static_cast<double>(gradedOrder.dips.size());
  for (const auto& row : gradedOrder.wings) items += row.amount;
  for (const auto& row : gradedOrder.sides) items += row.amount;
  double buildTime = 90 * items + 900;

  double overAfter = (gradedTime - c.timeOrderTaken) - (allowance + c.okayWaitingTime + buildTime);
  double offAfter = (overAfter > 0 || rt::num::isNaN(overAfter)) ? overAfter / 30 * 0.3 : 0;

  // Rounding down means even a fraction of a point lost costs a whole one: 99.9 becomes 99.
  waitScore = std::floor(100 - offAfter - offBefore);
  if (waitScore < 0) waitScore = 0;
  Tracer::log("\nWAITING SCORE " + std::string(47, '-') + "\n" + "  >>  Before-Order Time Off = " + num(overBefore) +
              ". " + num(0.3) + "% Off for each second.\n" + "  >>  Prep Time Off = " + num(overAfter) + ". " +
              num(0.3) + "% Off for each second.\n" + "  >>  (Customer would wait " + num(c.okayWaitingTime) +
              " for mixing)\n" + "  >>  (Customer would wait " + num(buildTime) + " for build/topping)\n" +
              "  >>  (Customer would wait an extra " + num(lobbyExtra) + " from lobby decorations)\n" +
              "  >>  (Customer would wait an extra " + num(allowance - lobbyExtra) + " from " +
              num(c.customersAlreadyWaiting) + " others waiting in line)\n" + "FINAL WAITING SCORE: " + num(waitScore) +
              " \n");
  // The check for a negative score is false for not-a-number, so that case is cleared here, after
  // the trace has shown it.
  if (rt::num::isNaN(waitScore)) waitScore = 0;
}

// Averages a cooking score over the pieces that match an order row plus the count by which the
// rows are off. Pieces matching no row are skipped and cost nothing here; building and saucing
// charge for them. It relies on gradeBuilding having marked the substitutes.
void GiveOrderGrading::gradeGrilling() {
  double lobbyPercent = userData->getLobbyPercent();
  const auto& rows = gradedOrder.wings;
  std::vector<double> found(rows.size(), 0);
  double matched = 0;
  double sum = 0;
  grillScore = 100;

  for (const auto& piece : gradedPlate->getMeatItems()) {
    std::string meat = piece->getType();
    std::string sauce = piece->getSauce();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.meat == meat && r.sauce == sauce; });
    if (row == rows.end()) continue;
    auto j = static_cast<std::size_t>(row - rows.begin());

    // The target comes from the meat the piece really is, not from the one it stands in for.
    double target = FoodData::getTargetCookTime(piece->type);
    double off = std::abs(target - piece->cookAmount);
    // Overcooking and undercooking cost the same. The first 150 off are free, then each further 30
    // costs a point: 450 off gives 90, and 3150 or more gives 0.
    double score = off <= 150 ? 100 : std::max(0.0, 100 - (off - 150) / 30);
    Tracer::log(">> Wing: Time = " + num(piece->cookAmount) + ", Target = " + num(target) +
                ".  Wing Score = " + num(score));
    // The bonus is added and capped at 100 before the substitute penalty, so a piece of the wrong
    // meat can never score above 50.
    double bonus = furnitureBonus("build", piece->type, lobbyPercent, 3, 1);
    if (bonus > 0) score = std::min(100.0, score + bonus);
    // A piece fried as another meat stands in at half marks.
    if (piece->type != row->meat) score -= 50;

    found[j] += 1;
    matched += 1;
    // The score can be negative here, since a badly cooked substitute still loses 50. It then
    // pulls the whole sum down, and only the final average is held at zero.
    sum += score;
    Tracer::log(">>>> Wing Matched order# " + num(static_cast<double>(j)) + ": (" + row->meat + ", " + row->sauce +
                "). Total for this = " + num(found[j]));
  }

  double missing = 0;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    // Surplus pieces count just like absent ones. For a row of six, five perfect pieces give 500 /
    // (5 + 1), about 83; for a row of four, five perfect pieces give the same.
    missing += std::abs(rows[j].amount - found[j]);
    Tracer::log("Looking for " + num(rows[j].amount) + " for #" + num(static_cast<double>(j)) + ".  Found " +
                num(found[j]));
  }
  // Also keeps an empty plate with no wing rows from dividing zero by zero.
  if (matched == 0) {
    grillScore = 0;
  } else {
    Tracer::log("Found " + num(matched) + " ordered meats, " + num(missing) + " were missing.");
    grillScore = rt::num::round(sum / (matched + missing));
  }
  grillScore = atLeastZero(grillScore);
  Tracer::log("Grilling Score: " + num(grillScore) + LINE_END);
}

// Averages over the meat pieces on the plate, so absent pieces cost nothing here, unlike in
// grilling. A piece matching no row adds nothing to the sum but still counts: four pieces at 90
// and one wrong give 360 / 5 = 72.
void GiveOrderGrading::gradeSaucing() {
  double lobbyPercent = userData->getLobbyPercent();
  const auto& rows = gradedOrder.wings;
  double sum = 0;
  double graded = 0;
  double substitutes = 0;
  double wrong = 0;
  Tracer::log("Grade Saucing " + std::string(73, '-'));

  for (const auto& piece : gradedPlate->getMeatItems()) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return piece->matchesWingRow(r); });
    if (row == rows.end()) {
      wrong += 1;
      graded += 1;
      continue;
    }
    // Too much sauce costs as much as too little; a whole dial turn off reads as one step.
    double dial = FoodData::getSauceNumberAmount(piece->sauceAmountValue);
    // Steps between the dial position of the sauce used and the amount recorded on the piece. The
    // dial has 12 steps, so 11 apart is treated as one step the other way.
    double off = std::abs(dial - piece->orderMeatAmount);
    double accuracy = off == 11 ? 11.0 / 12.0 : 1 - off / 12;
    // Doubles the loss: 3 steps off is an accuracy of 0.75 and a term of 0.5, 6 steps off gives 0,
    // and more than that goes negative, eating into the other two terms.
    double amountTerm = 1 - 2 * (1 - accuracy);
    // Forgives the last 0.02, then doubles the loss as the amount term does: 0.73 becomes 0.75 and
    // yields 0.5, while anything under 0.48 goes negative.
    auto pressTerm = [](double value) {
      double s = value + 0.02;
      return s > 1 ? 1 : 1 - 2 * (1 - s);
    };
    double score = (amountTerm + pressTerm(piece->sauceSpinValue) + pressTerm(piece->sauceTumbleValue)) * 100 / 3;
    Tracer::log(">> Wing: Saucing=" + num(accuracy) + ", Spin=" + num(piece->sauceSpinValue) +
                ", Tumble: " + num(piece->sauceTumbleValue));
    double bonus = furnitureBonus("sauce", piece->sauceType, lobbyPercent, 2, 1);
    if (bonus > 0) score = std::min(100.0, score + bonus);
    // A wrong meat or a wrong sauce costs 50 here, whereas grilling charges only for the meat.
    if (row->meat != piece->type || row->sauce != piece->sauceType) {
      score -= 50;
      substitutes += 1;
    }
    sum += score;
    graded += 1;
  }

  sauceScore = graded == 0 ? 0 : rt::num::round(sum / graded);
  sauceScore = std::ceil(atLeastZero(sauceScore));
  Tracer::log("Found " + num(graded) + " meats. " + num(substitutes) + " were substitutes, " + num(wrong) +
              " were wrong.");
  Tracer::log("Sauce Score: " + num(sauceScore) + LINE_END);
}

// Scores the plate's contents, averages that with its arrangement, then takes off for splats.
// Contents start at 100 and lose 10 for each missing item and 5 for each extra, with 5 given back
// for each substitute. Six pieces with the right meat but the wrong sauce, for a row of six, give
// 100 - 60 - 30 + 30 = 40.
void GiveOrderGrading::gradeBuilding() {
  double lobbyPercent = userData->getLobbyPercent();
  const data::CustomerOrder& order = gradedOrder;
  models::PlateContents& plate = *gradedPlate;
  Tracer::log("Grade Building " + std::string(57, '-'));

  struct MeatGroup {
    std::string meat, sauce;
    double count = 0;
    // Set once the group stands in for a row, so the same pieces cannot fill two rows.
    bool used = false;
  };
  struct SideGroup {
    std::string side;
    double count = 0;
  };
  std::vector<double> wingFound(order.wings.size(), 0);
  std::vector<double> sideFound(order.sides.size(), 0);
  std::vector<bool> dipFound(order.dips.size(), false);
  std::vector<MeatGroup> extraMeats;
  std::vector<SideGroup> extraSides;
  std::vector<std::string> extraDips;
  double missing = 0;
  double substitutes = 0;
  // Goes false when any row's count is off. Items nobody ordered leave it true and are reported
  // apart.
  bool allCorrect = true;

  for (const auto& item : plate.foodItems) {
    if (FoodData::isMeat(item->type)) {
      auto row = std::find_if(order.wings.begin(), order.wings.end(),
                              [&](const auto& r) { return r.meat == item->type && r.sauce == item->sauceType; });
      if (row != order.wings.end()) {
        wingFound[static_cast<std::size_t>(row - order.wings.begin())] += 1;
        continue;
      }
      auto group = std::find_if(extraMeats.begin(), extraMeats.end(),
                                [&](const auto& g) { return g.meat == item->type && g.sauce == item->sauceType; });
      if (group != extraMeats.end()) {
        group->count += 1;
      } else {
        extraMeats.push_back({item->type, item->sauceType, 1, false});
      }
    } else if (FoodData::isSide(item->type)) {
      auto row = std::find_if(order.sides.begin(), order.sides.end(), [&](const auto& r) { return r.side == item->type; });
      if (row != order.sides.end()) {
        sideFound[static_cast<std::size_t>(row - order.sides.begin())] += 1;
        continue;
      }
      auto group = std::find_if(extraSides.begin(), extraSides.end(), [&](const auto& g) { return g.side == item->type; });
      if (group != extraSides.end()) {
        group->count += 1;
      } else {
        extraSides.push_back({item->type, 1});
      }
    }
  }

  // One cup satisfies one dip row.
  for (const auto& cup : plate.dipItems) {
    bool placed = false;
    for (std::size_t d = 0; d < order.dips.size() && !placed; ++d) {
      // Two rows asking for the same dip therefore need two cups, and a third cup becomes an
      // extra.
      if (!dipFound[d] && order.dips[d].dip == cup->type) dipFound[d] = placed = true;
    }
    if (!placed) extraDips.push_back(cup->type);
  }

  for (std::size_t j = 0; j < order.wings.size(); ++j) {
    const auto& row = order.wings[j];
    double short_ = row.amount - wingFound[j];
    if (short_ != 0) {
      // Pieces beyond a row's amount are charged here at the missing rate and are not added to the
      // extras.
      missing += std::abs(short_);
      allCorrect = false;
      Tracer::log("Looking for " + num(row.amount) + " " + row.sauce + " " + row.meat + ", you have " +
                  num(wingFound[j]) + ".");
    }
    // A row with none of its own pieces may take a group of extras that shares its meat or its sauce.
    if (wingFound[j] == 0 && !extraMeats.empty()) {
      Tracer::log("...Attempt to find a substitute");
      auto group = std::find_if(extraMeats.begin(), extraMeats.end(), [&](const auto& g) {
        return !g.used && (g.meat == row.meat || g.sauce == row.sauce);
      });
      if (group != extraMeats.end()) {
        // The whole group is marked, even if it has more pieces than the row asked for, and each
        // piece earns the substitute credit.
        for (const auto& item : plate.foodItems) {
          if (item->type == group->meat && item->sauceType == group->sauce) {
            item->setMeatSubstitute(row.meat, row.sauce);
            substitutes += 1;
          }
        }
        group->used = true;
        Tracer::log("...Substituting " + group->sauce + " " + group->meat + " for this.");
      }
    }
  }
  for (std::size_t j = 0; j < order.sides.size(); ++j) {
    const auto& row = order.sides[j];
    double short_ = row.amount - sideFound[j];
    if (short_ != 0) {
      missing += std::abs(short_);
      allCorrect = false;
      Tracer::log("Looking for " + num(row.amount) + " " + row.side + ", you have " + num(sideFound[j]) + ".");
    }
  }
  for (std::size_t d = 0; d < order.dips.size(); ++d) {
    if (dipFound[d]) continue;
    missing += 1;
    allCorrect = false;
    Tracer::log("Looking for " + order.dips[d].dip + ", you don't have it.");
  }

  double extras = 0;
  for (const auto& g : extraMeats) {
    // Groups used as substitutes are still counted as extras; the credit of 5 per piece below
    // cancels exactly that charge.
    extras += g.count;
    Tracer::log("You have extra wings: " + num(g.count) + " " + g.sauce + " " + g.meat + ".");
  }
  for (const auto& g : extraSides) {
    extras += g.count;
    Tracer::log("You have extra sides: " + num(g.count) + " " + g.side + ".");
  }
  for (const auto& dip : extraDips) {
    extras += 1;
    Tracer::log("You have an extra dip: " + dip + ".");
  }

  double typeScore = 100 - 10 * missing - 5 * extras;
  if (substitutes > 0) {
    Tracer::log("Add partial credit for substituted meats (" + num(substitutes) + ")");
    typeScore += 5 * substitutes;
  }
  if (allCorrect) {
    Tracer::log(extras == 0 ? "---- You have the correct items and the correct amount of items."
                            : "---- You have the correct items, BUT ALSO extra items...");
  } else {
    Tracer::log(extras == 0 ? "---- You don't have all of the items ordered."
                            : "---- You don't have the right items, and also extra items...");
  }
  typeScore = rt::num::round(atLeastZero(typeScore));
  Tracer::log("---- Amount/Type Score: " + num(typeScore) + "%");

  // Worked out even when the contents score is 20 or less and it goes unused. Above 20 both weigh
  // the same: 80 for contents and 60 for arrangement give 70.
  double distroScore = getDistributionScore(lobbyPercent);
  // A plate this far off is judged on its contents alone.
  buildScore = typeScore <= 20 ? typeScore : 0.5 * typeScore + 0.5 * distroScore;

  double splats = plate.splatsAdded;
  if (splats != 0) {
    double deduction = 6;  // nine or more, or a count that is not a number
    // The limits are uneven: 1 or 2 splats cost one point, 3 or 4 cost two, 5 costs three, 6 costs
    // four, 7 or 8 cost five. The tests must stay in rising order.
    if (splats <= 2) {
      deduction = 1;
    } else if (splats <= 4) {
      deduction = 2;
    } else if (splats <= 5) {
      deduction = 3;
    } else if (splats <= 6) {
      deduction = 4;
    } else if (splats <= 8) {
      deduction = 5;
    }
    buildScore -= deduction;
    if (splats > 0) Tracer::log("---- Found " + num(splats) + " Sauce Splats.");
  }
  // Rounds in the player's favour, so 69.5 becomes 70, the opposite of the waiting score.
  buildScore = std::ceil(atLeastZero(buildScore));
  Tracer::log("Build Score: " + num(buildScore) + LINE_END);
}

// Draws a number and removes it from the reaction's list, so it cannot recur until the list is
// used up; after that any number in the range may come up. With five left and a draw of 0.5, index
// 2 is taken, which is 3 in a full list.
double GiveOrderGrading::getCustomerReactionNumber(const std::string& reaction) {
  auto list = reactionLists.find("reactions_" + reaction);
  if (list != reactionLists.end() && !list->second.empty()) {
    auto& left = list->second;
    auto i = static_cast<std::size_t>(std::floor(random() * static_cast<double>(left.size())));
    // Guards the index in case the random source ever returns 1 itself.
    i = std::min(i, left.size() - 1);
    double number = left[i];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    return number;
  }
  // Rounding up gives 0 when the draw is exactly 0, so the result is lifted to 1.
  if (reaction == "overjoyed" || reaction == "happy") return std::max(1.0, std::ceil(random() * 5));
  if (reaction == "decent") return std::max(1.0, std::ceil(random() * 2));
  if (reaction == "pissed") return std::max(1.0, std::ceil(random() * 3));
  return 1;
}

// Expects whole, non-negative cents, which the rounding in determineAccuracy provides. For 907,
// dollars is 9 and the rest is 7, padded to "$9.07".
std::string GiveOrderGrading::tipToText(double cents) {
  if (cents == 0) return " $0.00 ";
  double dollars = std::floor(cents / 100);
  double rest = cents - dollars * 100;
  return "$" + num(dollars) + "." + (rest < 10 ? "0" : "") + num(rest);
}

// Meant to run once per served plate: each call uses up a reaction number and adds to the daily
// score again.
void GiveOrderGrading::determineAccuracy() {
  const GradedCustomer& c = gradedCustomer;
  const std::string separator = ">>> " + std::string(75, '-');
  Tracer::log(separator);
  Tracer::log("Scoring order for " + c.customerName + ":\n");

  // Building first: it marks the pieces that stand in for missing rows.
  gradeBuilding();
  gradeWaiting();
  gradeGrilling();
  gradeSaucing();

  double grade = std::floor((buildScore + grillScore + waitScore + sauceScore) * 0.25);
  // Stretches a closer's 60 to 100 range over 0 to 100, so an 80 becomes 50. closerCutoff only
  // decides who gets 0; the stretch itself is fixed at 60.
  if (c.isCloser) grade = grade > closerCutoff ? std::floor((grade - 60) / (100 - 60) * 100) : 0;
  if (c.customerName == "Viva" && userData->hasBonusFurniture("customer", "viva")) {
    grade = std::min(100.0, grade + 5);
    Tracer::log(">> Boost Score +5% for Viva because you have the Food Critic poster.");
  }
  totalScore = grade;

  if (grade >= 90) {
    customerReaction = "overjoyed";
  } else if (grade >= 80) {
    customerReaction = "happy";
  } else if (grade >= 70) {
    customerReaction = "decent";
  } else if (grade >= 60) {
    customerReaction = "worried";
  } else if (grade >= 50) {
    customerReaction = "upset";
  } else {
    customerReaction = "pissed";
  }
  // These two have a single animation, so no draw is made for them.
  customerReactionNumber = (customerReaction == "worried" || customerReaction == "upset")
                               ? 1
                               : getCustomerReactionNumber(customerReaction);

  double stars = userData->getCustomerStars(c.customerType);
  // From 80 up a star is gained until there are five, below 60 one is lost, and in between nothing
  // changes. The earned number is the new count, while the lost number is the star being taken
  // away.
  if (grade >= 80 && stars < 5) {
    earnStarNumber = stars + 1;
  } else if (grade < 60 && stars > 0) {
    loseStarNumber = stars;
  }

  double seal = userData->getCustomerSeal(c.customerType);
  // Gaining the fifth star triples the points and replaces the seal bonus instead of adding to it:
  // a grade of 90 gives 270. With a seal value of 1, the same 90 gives 90 * 1.333, rounded to 120.
  double bonus = earnStarNumber == 5 ? 2 : seal * extraPercentagePerBadge;
  totalScore = rt::num::round(grade * (1 + bonus));
  Tracer::log("Previous Stars: " + num(stars) + ", Which Seal: " + num(seal) + ", Point Bonus: " + num(bonus) +
              ", Total Score: " + num(totalScore));
  if (rt::num::isNaN(totalScore)) totalScore = 0;

  double tipBase = maxTip + seal * extraTipPerBadge;
  if (userData->hasRibbon()) tipBase += extraTipForRibbon;
  static const std::vector<std::string> dedazus = {"Ponna Dedazu", "Kalbo Dedazu", "Tesso Dedazu", "Little Omessu"};
  if (userData->hasBonusFurniture("customer", "dedazu") &&
      std::find(dedazus.begin(), dedazus.end(), c.customerName) != dedazus.end()) {
    tipBase += 300;
    Tracer::log("Bonus tip for Dedazus!");
  }
  // Works out as tipBase * (2 * grade - 100) / 100, so nothing is earned at 50 or below. A base of
  // 300 with a grade of 80 gives 240 - 60 = 180 cents.
  double tip = rt::num::round(tipBase * grade / 100 - tipBase * (100 - grade) / 100);
  if (tip < 0) tip = 0;
  // The fifth star pays a flat 900 cents, whatever the base and grade came to.
  if (earnStarNumber == 5) tip = 900;
  if (rt::num::isNaN(tip)) tip = 0;
  tipAmount = tip;

  // Uses the same limits as the reactions above, so the coins and the reaction agree only while
  // both are changed together.
  if (grade < 50) {
    coinFrame = 1;
  } else if (grade < 60) {
    coinFrame = 2;
  } else if (grade < 70) {
    coinFrame = 3;
  } else if (grade < 80) {
    coinFrame = 4;
  } else if (grade < 90) {
    coinFrame = 5;
  } else {
    coinFrame = 6;
  }
  tipText = tipToText(tip);

  // Must come before the quality percent is read, so this order has already been handed to the
  // profile. earnTicketAmount is passed as found, since no step here sets it.
  userData->addToDailyScore(waitScore, grillScore, sauceScore, buildScore, totalScore, tip, earnTicketAmount);
  targetMeterPercent = userData->getCurrentPercentQuality(customersInLineup);
  Tracer::log("Current Meter Percent: " + num(targetMeterPercent) + "% (for " + num(customersInLineup) +
              " Customers today)");

  showScoreBubbles();
  Tracer::log(separator);
}

void GiveOrderGrading::showScoreBubbles() {
  if (!sceneClip) return;
  // The result is already recorded by now, so a clip that throws is only logged and cannot undo
  // the grading.
  try {
    auto bubbles = sceneClip->mc("bubbles");
    auto show = [&](const char* bubble, const std::string& text) { bubbles->mc(bubble)->tf("score_txt")->setText(text); };
    show("order_score", num(waitScore) + "%");
    show("sauce_score", num(sauceScore) + "%");
    show("build_score", num(buildScore) + "%");
    show("grill_score", num(grillScore) + "%");
    show("total_score", num(totalScore) + " POINTS");
    bubbles->gotoAndStop(1);
    // Tests the four scores and not the total, which bonuses can push past 100 on a flawed plate.
    bool perfect = waitScore == 100 && sauceScore == 100 && buildScore == 100 && grillScore == 100;
    bubbles->child("perfect")->setVisible(perfect);
    sceneClip->path<rt::TextField>("starburst.burst.money")->setText(tipText);
  } catch (const std::exception& e) {
    Tracer::error("Error showing the order's scores: ", e);
  }
}

}  // namespace dinerGame::screens
