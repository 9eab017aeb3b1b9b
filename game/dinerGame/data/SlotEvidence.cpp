#include "dinerGame/data/SlotEvidence.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace dinerGame::data {

std::optional<SettledProgress> SettledProgress::reached(double rank, double day, bool firstDayRankedUp,
                                                        bool cheatReplay, double fillerRows, double highestRank,
                                                        double lastDay) {
  if (!(rank >= 1 && rank <= highestRank && day >= rank && day <= lastDay)) return std::nullopt;
  // The first day is played at rank 1; a rank-up at its end needs a second rank.
  if (firstDayRankedUp && (day < 2 || rank < 2)) return std::nullopt;
  SettledProgress s{rank, day, firstDayRankedUp, cheatReplay, 0};
  // A first day without a rank-up is a day the rank did not rise.
  const double daysWithout = day - rank - (s.firstDayBroughtRankOne() ? 1 : 0);
  if (daysWithout < 0) return std::nullopt;
  s.fillers = std::min(fillerRows, daysWithout);
  return s;
}

bool RankSet::holds(double rank) const {
  return std::any_of(spans.begin(), spans.end(), [rank](const RankSpan& s) { return rank >= s.lo && rank <= s.hi; });
}

int SlotEvidence::disproofs(const SettledProgress& s, std::vector<std::string>* names) const {
  int n = 0;
  auto piece = [&](bool disproved, const char* name) {
    if (!disproved) return;
    ++n;
    if (names) names->emplace_back(name);
  };
  auto outside = [&](const std::optional<RankSet>& set) { return set && !set->holds(s.rank); };
  piece(rank && s.rank != *rank, "the rank");
  piece(scoreRank && s.rank > *scoreRank, "the score");
  piece(day && s.day != *day, "the day");
  piece(outside(customerRanks), "the customers unlocked");
  piece(outside(toppingRanks), "the toppings unlocked");
  for (const auto& row : rankOneRows) {
    if (row.held == s.hasRankOneRows()) continue;
    ++n;
    if (names) names->push_back("\"" + row.tag + "\"" + (row.held ? " unlocked" : " locked"));
  }
  piece(fillersHeld && (s.fillers < *fillersHeld || s.fillers > *fillersHeld + fillersUnknown), "the filler customers");
  piece(latestFirstVisit > s.day, "the first visits");
  piece(rankOneSeenOnDayOne && *rankOneSeenOnDayOne != s.cheatReplay, "the rank-1 customers' first visits");
  piece(ribbon > s.day, "the ribbon");
  return n;
}

double SlotEvidence::rankProven() const {
  double proven = 1;
  for (const auto& set : {customerRanks, toppingRanks})
    if (set) proven = std::max(proven, set->proven());
  if (scoreRank) proven = std::max(proven, *scoreRank);
  return proven;
}

bool SlotEvidence::takesAway(const SettledProgress& s) const {
  for (const auto& set : {customerRanks, toppingRanks})
    if (set && s.rank < set->proven()) return true;
  for (const auto& row : rankOneRows)
    if (row.held && !s.hasRankOneRows()) return true;
  if (fillersHeld && s.fillers < *fillersHeld) return true;
  if (latestFirstVisit > s.day || ribbon > s.day) return true;
  return rankOneSeenOnDayOne && *rankOneSeenOnDayOne != s.cheatReplay;
}

std::vector<SettledProgress> candidateStates(const SlotEvidence& e) {
  // The count of disproofs changes only where a rank or a day meets a value
  // the slot holds, so the states next to those are enough. The last day may
  // lie nearer the highest rank than every filler needs: the ranks and days
  // below are taken at it as well as at the values held.
  std::vector<double> ranks;
  auto rankNear = [&](double r) {
    for (double near : {r - 1, r, r + 1})
      if (near >= 1 && near <= e.highestRank) ranks.push_back(near);
  };
  rankNear(1);
  rankNear(2);
  rankNear(e.highestRank);
  for (const auto& v : {e.rank, e.scoreRank})
    if (v) rankNear(*v);
  for (const auto& set : {e.customerRanks, e.toppingRanks})
    if (set)
      for (const auto& span : set->spans) {
        rankNear(span.lo);
        rankNear(span.hi);
      }
  const double fillersLo = e.fillersHeld.value_or(0), fillersHi = fillersLo + e.fillersUnknown;
  for (double k : {0.0, 1.0}) {
    if (e.day) {
      rankNear(*e.day - k);
      rankNear(*e.day - k - fillersLo);
      rankNear(*e.day - k - fillersHi);
    }
    for (double after : {e.latestFirstVisit, e.ribbon}) rankNear(after - k - fillersHi);
    // Near the last day, the ranks whose fillers it still has room for.
    rankNear(e.lastDay - k - fillersLo);
    rankNear(e.lastDay - k - fillersHi);
  }
  std::sort(ranks.begin(), ranks.end());
  ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());

  std::vector<SettledProgress> states;
  std::vector<double> days;
  for (double r : ranks)
    for (bool rankedUp : {false, true}) {
      // The first day played to its end without a rank-up (k = 1), or ranked up; and rank 1 on day 1.
      const double k = rankedUp ? 0 : 1;
      days.assign({r + k, r + k + fillersLo, r + k + fillersHi, e.latestFirstVisit, e.ribbon});
      if (e.day) days.push_back(*e.day);
      if (!rankedUp && r == 1) days.push_back(1);
      // A day the rank's fillers would put past the last day stands at the
      // last day, the nearest to it play reaches.
      for (double& d : days) d = std::min(d, e.lastDay);
      std::sort(days.begin(), days.end());
      days.erase(std::unique(days.begin(), days.end()), days.end());
      for (double d : days)
        for (bool cheat : {false, true})
          if (auto s = SettledProgress::reached(r, d, rankedUp, cheat, e.fillerRows, e.highestRank, e.lastDay))
            states.push_back(*s);
    }
  return states;
}

SettledProgress nearestState(const SlotEvidence& e, std::span<const SettledProgress> states) {
  std::vector<SettledProgress> nearest;
  int fewest = INT_MAX;
  for (const auto& s : states) {
    const int n = e.disproofs(s);
    if (n < fewest) {
      fewest = n;
      nearest.clear();
    }
    if (n == fewest) nearest.push_back(s);
  }
  if (nearest.empty()) return {};
  // Keep those that score best by `rate`.
  auto keepBest = [&](auto rate) {
    auto best = rate(nearest.front());
    for (const auto& s : nearest) best = std::max(best, rate(s));
    std::erase_if(nearest, [&](const SettledProgress& s) { return rate(s) != best; });
  };
  // Nothing the slot holds soundly is taken away where a state as near keeps it all.
  keepBest([&](const SettledProgress& s) { return !e.takesAway(s); });
  const auto keepsRank = [&](const SettledProgress& s) { return e.rank && s.rank == *e.rank; };
  const auto keepsDay = [&](const SettledProgress& s) { return e.day && s.day == *e.day; };
  keepBest([&](const SettledProgress& s) { return 2 * keepsRank(s) + keepsDay(s); });
  // The highest rank a piece proves reached, else the lowest; then the
  // earliest day (those left all keep the stored day, or none does).
  const double proven = e.rankProven();
  keepBest([&](const SettledProgress& s) { return s.rank <= proven ? s.rank : -s.rank; });
  keepBest([](const SettledProgress& s) { return -s.day; });
  keepBest([](const SettledProgress& s) { return s.hasRankOneRows(); });
  keepBest([](const SettledProgress& s) { return !s.cheatReplay; });
  // The cheat replay to a rank counts its first day as a rank-up: its slot
  // holds a filler for every day played after it.
  keepBest([](const SettledProgress& s) { return s.firstDayRankedUp; });
  return nearest.front();
}

SettledProgress settleProgress(const SlotEvidence& e) { return nearestState(e, candidateStates(e)); }

}  // namespace dinerGame::data
