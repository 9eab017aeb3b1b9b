// The arrangement part of the building grade: spacing around the plate and on
// each half, the alternation of kinds, and the dip cups.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/models/PlateContents.hpp"
#include "dinerGame/screens/GiveOrderGrading.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::screens {

using data::FoodData;
using marrowby::api::utils::Tracer;
using ItemList = std::vector<std::shared_ptr<models::PlateItem>>;

namespace {

std::string num(double v) { return rt::numberToText(v); }

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
  return out;
}

std::string joined(const std::vector<double>& values) {
  std::vector<std::string> parts;
  for (double v : values) parts.push_back(num(v));
  return joined(parts);
}

// Gaps before and after each of a sorted list of angles. Around the whole plate
// the list closes into a ring; on a half the ends take their one inner gap twice.
template <class Angle>
void gapsAround(std::size_t n, bool ring, Angle angle, std::size_t i, double& before, double& after) {
  // A lone angle has no neighbour, so both gaps are reported as 0.
  if (n < 2) {
    before = after = 0;
    return;
  }
  // In a sorted list the closing gap is negative until 360 is added below: angles 10, 130 and 250
  // give 10 - 250 = -240, then 120. On a half, angles 10, 50 and 100 give the first item 40 twice
  // and the last item 50 twice.
  double wrap = angle(0) - angle(n - 1);
  before = i == 0 ? (ring ? wrap : angle(1) - angle(0)) : angle(i) - angle(i - 1);
  after = i == n - 1 ? (ring ? wrap : angle(i) - angle(i - 1)) : angle(i + 1) - angle(i);
  if (before < 0) before += 360;
  if (after < 0) after += 360;
}

}  // namespace

// Sums, in degrees, how far each item's average gap is from the target, after a tolerance of 3.
// Items at 0, 100, 180 and 270 with a target of 90 average 95, 90, 85 and 90, so the first and
// third count 2 each and the total is 4, before any furniture bonus. The caller takes off half a
// point per degree.
double GiveOrderGrading::spacingDeduction(const ItemList& items, double targetGap, bool ring, double lobbyPercent) {
  double total = 0;
  auto angle = [&](std::size_t i) { return items[i]->getRotationOnPlate(); };
  for (std::size_t i = 0; i < items.size(); ++i) {
    double before = 0;
    double after = 0;
    gapsAround(items.size(), ring, angle, i, before, after);
    double off = std::abs(rt::num::round((before + after) / 2 - targetGap)) - 3;
    off -= furnitureBonus("build", items[i]->type, lobbyPercent, 2, 1);
    // An item within the tolerance and bonus adds 0, not a negative amount, so it cannot make up
    // for another item's error.
    if (off > 0) total += off;
  }
  return total;
}

// kindsFrom decides which kinds are checked and how often each occurs; walk is the row of items in
// which their gaps are counted. On a half the two lists can differ, because the walk covers
// everything lying there. The result is taken off score in place.
void GiveOrderGrading::patternDeduction(const ItemList& kindsFrom, const ItemList& walk, double reference,
                                        double rowsOfArrangement, double weight, const std::string& half,
                                        double& score) {
  bool onHalf = !half.empty();
  std::string prefix = onHalf ? half + " " : "";
  std::vector<std::string> kinds;
  std::vector<double> counts;
  for (const auto& item : kindsFrom) {
    std::string kind = item->getTypeString();
    auto at = std::find(kinds.begin(), kinds.end(), kind);
    if (at == kinds.end()) {
      kinds.push_back(kind);
      counts.push_back(1);
    } else {
      counts[static_cast<std::size_t>(at - kinds.begin())] += 1;
    }
  }
  Tracer::log(prefix + (onHalf ? ">>> " : "") + "Distro Sets: " + joined(kinds) + ", (" + joined(counts) + ")");

  const long n = static_cast<long>(walk.size());
  auto kindAt = [&](long i) { return walk[static_cast<std::size_t>(i)]->getTypeString(); };
  double wrong = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const std::string& kind = kinds[k];
    // How many items of other kinds should stand between two of this kind, in turn.
    double q = (reference - counts[k]) / counts[k];
    double between = std::floor(q);
    double extra = q == between ? 0 : rt::num::round(1 / (q - between));
    std::vector<double> pattern;
    // The pattern is one larger gap followed by smaller ones. With a reference of 10 and 4 items
    // of the kind, q is 1.5, between is 1 and extra is 2, giving gaps 2, 1. With 12 and 3, q is
    // exactly 3 and the pattern is the single gap 3. The limit of 1000 keeps the list short when
    // the fraction is tiny.
    if (extra > 0) {
      pattern.push_back(between + 1);
      for (double e = 1; e < extra && e < 1000; ++e) pattern.push_back(between);
    } else {
      pattern.push_back(between);
    }
    Tracer::log(prefix + ">> " + kind + ", " + num(between) + " between each, extra every " + num(extra) + ": " +
                joined(pattern));

    // The walk starts at the first item of the kind that is followed by the pattern's first gap.
    long start = -2;
    // last is the latest item of this kind and seen the number of others after it; a gap that does
    // not match moves last forward. start stays -2 as long as no gap matches, and this search does
    // not go round the end of the list.
    long last = -1;
    double seen = 0;
    for (long i = 0; i < n && start == -2; ++i) {
      if (kindAt(i) == kind) {
        if (last >= 0 && seen == pattern[0]) {
          start = last;
        } else {
          last = i;
          seen = 0;
        }
      } else if (last >= 0) {
        seen += 1;
      }
    }
    if (start == -2) {
      if (onHalf) {
        Tracer::log(">> SIDE MISSING PATTERN -- COULD NOT FIND " + kind + ".");
        wrong += 1;
        continue;
      }
      start = -1;  // before the first item
    }

    // Take A B B A B and kind A: 2 of 5 give the pattern 2, 1, and the search starts at index 0.
    // Two Bs precede the next A, so p moves to 1 and gap returns to 0. The last B raises gap to 1,
    // and the walk ends without testing the gap back to the start.
    std::size_t p = 0;
    double gap = 0;
    std::string passed;
    for (long s = 0; s < n; ++s) {
      long at = start + s;
      if (at >= n) {
        // A half does not close into a ring, so positions past its end are skipped, while the
        // whole plate goes on from index 0.
        if (onHalf) continue;
        at -= n;
      }
      if (s == 0) continue;
      std::string here = kindAt(at);
      if (here != kind) {
        gap += 1;
        passed += here + ", ";
        continue;
      }
      if (gap == pattern[p]) {
        p = (p + 1) % pattern.size();
        gap = 0;
        passed.clear();
        continue;
      }
      Tracer::log(std::string(onHalf ? ">> SIDE BAD PATTERN " : ">> BAD PATTERN ") + num(static_cast<double>(p)) +
                  ": (on " + num(static_cast<double>(at)) + "(" + num(static_cast<double>(s)) + "), starting at " +
                  num(static_cast<double>(start)) + ") Was looking for " + num(pattern[p]) + ", found " + num(gap) +
                  " instead.");
      Tracer::log(">> (Found Between: " + passed + ")");
      // The walk stops at the first bad gap, so a kind counts as wrong at most once.
      wrong += 1;
      break;
    }
  }

  double kindCount = static_cast<double>(kinds.size());
  if (rowsOfArrangement > kindCount) {
    // Kinds that were ordered but are absent count as wrong too: three ordered and two found add
    // 1.
    double absent = rowsOfArrangement - kindCount;
    wrong += absent;
    Tracer::log(std::string(onHalf ? "MISSING SIDE ITEMS TO GRADE. " : "MISSING ALL-OVER ITEMS TO GRADE. ") +
                num(absent) + ".");
  }
  // The larger divisor keeps the ratio at 1 or below, so no more than weight is lost. One wrong of
  // two kinds at weight 40 costs 20. With nothing ordered and nothing found, 0 / 0 is NaN, which
  // fails the test below and costs nothing.
  double ratio = wrong / std::max(wrong, kindCount);
  if (ratio > 0) score -= weight * ratio;
  Tracer::log((onHalf ? half + ": WRONG SIDE PATTERNS: " : std::string("WRONG PATTERNS: ")) + num(wrong) + "/" +
              num(kindCount) + ". Distro Score = " + num(score) + "%");
}

// Starts from 100 and takes off spacing, patterns and dips in turn, first for the whole plate and
// then for each half. The running score may drop below 0 on the way; it is limited only at the
// end.
double GiveOrderGrading::getDistributionScore(double lobbyPercent) {
  const data::CustomerOrder& order = gradedOrder;
  const models::PlateContents& plate = *gradedPlate;

  ItemList allOver = plate.getItemsOfDistro(order, FoodData::DISTRO_ALL);
  double ordered = order.getAmountForDistro(FoodData::DISTRO_ALL, false);
  Tracer::log("How many all-over items on the plate: " + num(static_cast<double>(allOver.size())) +
              ".  Looking for " + num(ordered) + ". Target Angle = " + num(360 / ordered) + "*");
  std::string kinds;
  for (const auto& item : allOver) kinds += item->getTypeString() + ", ";
  Tracer::log("");
  Tracer::log(kinds);
  Tracer::log("");

  double total = spacingDeduction(allOver, 360 / ordered, true, lobbyPercent);
  double score = 100 - 0.5 * total;
  Tracer::log("Overall Angle Amount Off: " + num(total) + "*. Deduct " + num(0.5 * total) +
              ", Distro Score = " + num(score) + "%");
  patternDeduction(allOver, allOver, static_cast<double>(allOver.size()),
                   order.getTypeAmountForDistro(FoodData::DISTRO_ALL), 40, "", score);

  for (const std::string& half : {FoodData::DISTRO_LEFT, FoodData::DISTRO_RIGHT}) {
    ItemList own = plate.getItemsOfDistro(order, half);
    double halfAmount = order.getAmountForDistro(half, true);
    ItemList onHalf;
    Tracer::log("Things ordered on this side: " + num(static_cast<double>(own.size())));
    // An empty half skips the spacing but still goes through patternDeduction: if one kind was
    // ordered there and none was placed, 1 wrong of 1 costs the full 30.
    if (!own.empty()) {
      onHalf = plate.getItemsOnHalf(order, half);
      Tracer::log("Everything on this side: " + num(static_cast<double>(onHalf.size())));
      Tracer::log(half + " >>> Looking for Side Angle: " + num(180 / halfAmount) + "*");
      double off = spacingDeduction(onHalf, 180 / halfAmount, false, lobbyPercent);
      score -= 0.5 * off;
      Tracer::log(half + ": Overall Side Angle Amount Off: " + num(off) + "*. Deduct " + num(0.5 * off) +
                  ", Distro Score = " + num(score) + "%");
    }
    patternDeduction(own, onHalf, halfAmount, order.getTypeAmountForDistro(half), 30, half, score);
  }

  double dipScore = getDipDistroScore();
  // Dips weigh at most 15 points: a dip score of 80 costs 3.
  score -= ((100 - dipScore) / 100) * 15;
  Tracer::log(">> Dip Distro Score: " + num(dipScore) + ". Distro Score = " + num(score) + "%");

  // The deductions can exceed 100, since patterns and dips alone may reach 40 + 30 + 30 + 15 and
  // spacing has no cap. NaN also ends as 0.
  if (score < 0 || rt::num::isNaN(score)) score = 0;
  score = rt::num::round(score);
  Tracer::log("---- Distro Score: " + num(score) + "%");
  return score;
}

double GiveOrderGrading::getDipDistroScore() {
  double lobbyPercent = userData->getLobbyPercent();
  struct Cup {
    double angle, distance;
    std::string type;
  };
  std::vector<Cup> cups;
  for (const auto& dip : gradedPlate->dipItems) {
    double dx = dip->getX() - dip->plateCenterX;
    double dy = dip->getY() - dip->plateCenterY;
    // Each cup becomes a whole-degree angle from -180 to 180 and a whole distance from the plate's
    // centre.
    cups.push_back({rt::num::round(std::atan2(dy, dx) * 180 / std::numbers::pi),
                    rt::num::round(std::sqrt(dx * dx + dy * dy)), dip->type});
  }
  // gapsAround needs ascending angles; cups at the same angle keep their order in dipItems.
  std::stable_sort(cups.begin(), cups.end(), [](const Cup& a, const Cup& b) { return a.angle < b.angle; });

  const double placed = static_cast<double>(cups.size());
  const double ordered = static_cast<double>(gradedOrder.dips.size());
  auto hasBonus = [&](const std::string& type) { return userData->hasBonusFurniture("build", type); };

  double angleOff = 0;
  if (cups.size() >= 3) {
    auto angle = [&](std::size_t i) { return cups[i].angle; };
    for (std::size_t j = 0; j < cups.size(); ++j) {
      double before = 0;
      double after = 0;
      gapsAround(cups.size(), true, angle, j, before, after);
      // Cups at 0, 100 and 240 should stand 120 apart. Their average gaps are 110, 120 and 130, so
      // without a bonus the first and last count 7 each, and the 14 degrees give an angle score of
      // 96.
      double off = std::abs(rt::num::round((before + after) * 0.5 - 360 / placed)) - 3;
      // Ranch furniture also looks after blue cheese.
      if (hasBonus(cups[j].type) || (cups[j].type == "bluecheese" && hasBonus("ranch")))
        off -= random() < lobbyPercent ? 5 : 3;
      if (off > 0) angleOff += off;
    }
  } else if (cups.size() == 2) {
    // One gap is enough for two cups, because the other is its rest to 360: gaps of 160 and 200
    // both miss 180 by 20 and count 15 after the tolerance of 5.
    double off = std::abs(rt::num::round((cups[1].angle - cups[0].angle) - 360 / placed)) - 5;
    if (hasBonus(cups[0].type) || hasBonus(cups[1].type)) off -= random() < lobbyPercent ? 10 : 5;
    angleOff = off > 0 ? off : 0;
  }
  // With one cup or none angleOff is still 0 and this gives 100.
  double angleScore = rt::num::round((1 - angleOff / 360) * 100);

  double distanceFigure = 100;
  double result = angleScore;
  if (cups.size() == 1) {
    // A single cup belongs in the centre: there it gets 100 + 3, cut to 100, while at a distance
    // of 133 or more it gets 3, before any bonus.
    double d = std::clamp(cups[0].distance / 133, 0.0, 1.0);
    double score = rt::num::round((1 - d) * 100) + 3;
    if (hasBonus(cups[0].type)) score += random() < lobbyPercent ? 5 : 2;
    result = distanceFigure = std::min(100.0, score);
  } else if (cups.size() >= 2) {
    double sum = 0;
    // Several cups belong 66.5 from the centre, half of the 133 used for one cup. Their average
    // goes to the log; the result stays the angle score.
    for (const auto& cup : cups) sum += rt::num::round((1 - std::clamp(std::abs(66.5 - cup.distance) / 66.5, 0.0, 1.0)) * 100);
    distanceFigure = std::ceil(sum / placed);
  }

  Tracer::log(">>>>> Dips: " + num(placed) + "/" + num(ordered) + " dips.");
  Tracer::log("      -- Angles: " + num(angleScore) + "% Correct.");
  Tracer::log("      -- Distances: " + num(distanceFigure) + "% Correct.");
  // Also covers no dips ordered and none placed, which returns 100 and keeps 0 / 0 out of the
  // scaling below.
  if (placed == ordered) {
    Tracer::log("     -- " + num(result) + "% Overall Correct.");
    return result;
  }
  // Too many cups cost as much as too few in proportion: a result of 90 becomes 60 both for 2
  // placed of 3 and for 3 placed of 2. None placed of some ordered gives 0.
  double scaled = std::ceil(result * std::min(placed, ordered) / std::max(placed, ordered));
  Tracer::log("     -- " + num(std::abs(placed - ordered)) + " Difference in Amount. " + num(result) + "% ==> " +
              num(scaled) + "%");
  return scaled;
}

}  // namespace dinerGame::screens
