#include "dinerGame/data/SlotEvidence.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace dinerGame::data {

double freshnessAfterNights(double nights) {
  double freshness = 1;
  for (double night = 3; night <= nights && freshness > 0; ++night) freshness = std::max(0.0, freshness - 0.02);
  return freshness;
}

// --- the states play can reach ---

std::optional<SettledProgress> SettledProgress::reached(double rank, double day, bool firstDayRankedUp,
                                                        double replayRank, double fillerRows, double highestRank,
                                                        double lastDay, bool rankReachedLastNight) {
  if (!(rank >= 1 && rank <= highestRank && day >= rank && day <= lastDay)) return std::nullopt;
  // The first day is played at rank 1; a rank-up at its end needs a second rank.
  if (firstDayRankedUp && (day < 2 || rank < 2)) return std::nullopt;
  // A replay past rank 1 ends on the day of its rank, which counts as a first day ranked up.
  if (replayRank >= 2 && (!firstDayRankedUp || rank < replayRank)) return std::nullopt;
  SettledProgress s{rank, day, firstDayRankedUp, replayRank, 0};
  // A first day without a rank-up is a day the rank did not rise.
  const double daysWithout = day - rank - (s.firstDayBroughtRankOne() ? 1 : 0);
  if (daysWithout < 0) return std::nullopt;
  s.fillers = std::min(fillerRows, daysWithout);
  if (rankReachedLastNight && !s.mayHoldTheNextLimit()) return std::nullopt;
  s.rankReachedLastNight = rankReachedLastNight;
  return s;
}

bool SettledProgress::mayHoldTheNextLimit() const {
  if (rank == 1) return false;
  if (replayRank >= 2) return rank != replayRank;
  return !(rank == 2 && firstDayRankedUp && day >= 3);
}

bool RankSet::holds(double rank) const {
  return std::any_of(spans.begin(), spans.end(), [rank](const RankSpan& s) { return rank >= s.lo && rank <= s.hi; });
}

// --- what a state makes of a row ---

namespace {

bool isStarterCustomer(const SlotRow& row) { return row.kind == SlotRow::Kind::customer && row.rank <= 0; }
bool isRankOneCustomer(const SlotRow& row) { return row.kind == SlotRow::Kind::customer && row.rank == 1; }

// The ranks that explain best which of its ranked rows (rank 2 on) a list
// holds: a rank k explains a row when the row is held exactly if its rank is
// k or below. The ranks explaining the most rows need not lie side by side.
std::optional<RankSet> ranksExplaining(const std::vector<SlotRow>& rows, SlotRow::Kind kind, double highestRank) {
  struct Known {
    double rank;
    bool held;
  };
  std::vector<Known> known;
  double top = 0;
  for (const auto& r : rows) {
    if (r.kind != kind || r.rank < 2) continue;
    top = std::max(top, r.rank);
    if (r.unlocked == 0 || r.unlocked == 1) known.push_back({r.rank, r.unlocked == 1});
  }
  if (known.empty()) return std::nullopt;
  std::vector<std::ptrdiff_t> agreeing;
  for (double k = 1; k <= top; ++k)
    agreeing.push_back(
        std::count_if(known.begin(), known.end(), [k](const Known& r) { return r.held == (r.rank <= k); }));
  const auto most = *std::max_element(agreeing.begin(), agreeing.end());
  RankSet set;
  for (std::size_t i = 0; i < agreeing.size(); ++i) {
    if (agreeing[i] != most) continue;
    const double k = static_cast<double>(i) + 1;
    if (!set.spans.empty() && set.spans.back().hi == k - 1) set.spans.back().hi = k;
    else set.spans.push_back({k, k});
  }
  // A list holding every row of the schedule tells no rank past its last.
  if (set.spans.back().hi == top) set.spans.back().hi = highestRank;
  return set;
}

}  // namespace

void SlotEvidence::summarize() {
  customerRanks = ranksExplaining(rows, SlotRow::Kind::customer, highestRank);
  toppingRanks = ranksExplaining(rows, SlotRow::Kind::topping, highestRank);
  fillerRows = 0;
  lastFillerHeld = -1;
  firstFillerLocked = INFINITY;
  latestFirstVisit = 0;
  nightsPlaced = itemNights.empty() ? 0 : *std::max_element(itemNights.begin(), itemNights.end());
  firstSeenAtRank.clear();
  for (const auto& r : rows) {
    if (r.kind == SlotRow::Kind::customer && r.rank >= 2 && r.first > 0) {
      const auto at = static_cast<std::size_t>(r.rank);
      if (firstSeenAtRank.size() <= at) firstSeenAtRank.resize(at + 1, 0);
      double& seen = firstSeenAtRank[at];
      seen = seen == 0 ? r.first : std::min(seen, r.first);
    }
    if (r.kind == SlotRow::Kind::filler) {
      fillerRows += 1;
      if (r.unlocked == 1) lastFillerHeld = std::max(lastFillerHeld, r.fillerAt);
      if (r.unlocked == 0) firstFillerLocked = std::min(firstFillerLocked, r.fillerAt);
    }
    if (r.isCustomer() && !std::isnan(r.first)) latestFirstVisit = std::max(latestFirstVisit, r.first);
  }
}

Unlock SlotEvidence::unlockIn(const SlotRow& row, const SettledProgress& s) const {
  // A new game starts with the rank-0 rows, the end of the first day brings
  // those of rank 1 unless that day ranked up, each rank reached those of that
  // rank, and each day without a rank-up after the first the next filler
  // customer. Filler toppings come with the calendar: they may be there or not.
  switch (row.kind) {
    case SlotRow::Kind::fillerTopping: return Unlock::either;
    case SlotRow::Kind::filler: return row.fillerAt < s.fillers ? Unlock::unlocked : Unlock::locked;
    default: break;
  }
  if (row.rank > s.rank) return Unlock::locked;
  if (row.rank == 1) return s.hasRankOneRows() ? Unlock::unlocked : Unlock::locked;
  return Unlock::unlocked;
}

double SlotEvidence::entryIn(const SlotRow& row, const SettledProgress& s) const {
  switch (unlockIn(row, s)) {
    case Unlock::unlocked: return 1;
    case Unlock::locked: return 0;
    case Unlock::either: break;
  }
  // A damaged or missing filler topping reads as locked.
  return row.unlocked == 1 ? 1 : 0;
}

double SlotEvidence::revealedIn(const SlotRow& row, const SettledProgress& s) const {
  if (!row.isTopping()) return NAN;
  const double entry = entryIn(row, s);
  if (entry == 0) return 0;
  // A new game reveals every starter topping; a later one may wait for its card.
  if (row.kind == SlotRow::Kind::topping && row.rank <= 0) return 1;
  return std::isnan(row.revealed) ? entry : row.revealed;
}

std::optional<double> SlotEvidence::markedDay(const SlotRow& row, const SettledProgress& s) const {
  // The replay marks its rank-1 customers first seen on day 1, and those of
  // every rank before its last on their rank's day, each as visited once, so
  // that a visit of theirs leaves the mark.
  if (!s.cheatReplay() || row.kind != SlotRow::Kind::customer) return std::nullopt;
  if (row.rank == 1 || (row.rank >= 2 && row.rank < s.replayRank)) return std::max(row.rank, 1.0);
  return std::nullopt;
}

double SlotEvidence::earliestVisit(const SlotRow& row, const SettledProgress& s) const {
  // A customer comes on the day after its row is given at the earliest: a
  // starter on day 1, a rank-1 one on day 2, one of rank k on day k when the
  // first day ranked up (a rank rises once a day at most) and on day k + 1
  // otherwise, and the j-th filler (from 0) on day j + 3, the first day's end
  // bringing none; after a replay to rank R, the fillers come from day R + 1.
  if (row.kind == SlotRow::Kind::filler)
    return s.replayRank >= 2 ? s.replayRank + 1 + row.fillerAt : row.fillerAt + 3;
  if (row.rank <= 0) return 1;
  if (row.rank == 1) return 2;
  // The rank reached at the last day's end: its customers come from the day being played.
  if (s.rankReachedLastNight && row.kind == SlotRow::Kind::customer && row.rank == s.rank) return s.day;
  return s.firstDayRankedUp ? row.rank : row.rank + 1;
}

double SlotEvidence::firstVisitIn(const SlotRow& row, const SettledProgress& s) const {
  if (!row.isCustomer()) return NAN;
  // A customer still locked has never come.
  if (entryIn(row, s) != 1) return 0;
  if (const auto marked = markedDay(row, s)) return *marked;
  const double lo = std::min(earliestVisit(row, s), s.day);
  const double f = row.first;
  if (std::isnan(f)) return lo;
  // A new game marks its starters seen on day 1, and a visit only moves the
  // mark on; a customer served has been seen.
  if (f == 0) return isStarterCustomer(row) || row.visits > 0 ? lo : 0;
  return std::clamp(f, lo, s.day);
}

double SlotEvidence::visitsIn(const SlotRow& row, const SettledProgress& s) const {
  if (!row.isCustomer()) return NAN;
  const double v = std::isnan(row.visits) ? 0 : row.visits;
  return markedDay(row, s) ? std::max(v, 1.0) : v;
}

// --- weighing a state ---

namespace {

bool scoreDisproves(const SlotEvidence& e, const SettledProgress& s) {
  // The points fall short of the rank, or pass the next rank's limit where no
  // day's end can have reached the rank on them; before the first day's end
  // a game holds none, and on the cheat replay's day those it gave.
  if (!e.score) return false;
  if (s.day == 1) return *e.score != 0;
  if (s.replayRank >= 2 && s.day == s.replayRank) return *e.score != e.replayScoreOf(s.replayRank);
  return e.scoreRank && (s.rank > *e.scoreRank || (!s.rankReachedLastNight && *e.scoreRank > s.rank));
}

// The fillers a state has brought are the first of the schedule's, in order.
bool fillersDisprove(const SlotEvidence& e, const SettledProgress& s) {
  return e.lastFillerHeld >= s.fillers || e.firstFillerLocked < s.fillers;
}

// A rank-1 customer first seen on day 1, which only the cheat replay leaves
// (and which it always leaves).
bool rankOneFirstDisproves(const SlotRow& row, const SettledProgress& s) {
  return isRankOneCustomer(row) && !std::isnan(row.first) && (s.cheatReplay() ? row.first != 1 : row.first == 1);
}

std::string listKey(const SlotRow& row) { return row.isTopping() ? "\"toppings\"" : "\"unlocked\""; }

// Only a player whose name asks for the cheat replay, to its rank, has one.
bool nameDisproves(const SlotEvidence& e, const SettledProgress& s) {
  return e.nameKnown && s.cheatReplay() && !(e.replayRank && *e.replayRank == s.replayRank);
}

bool talliesDisprove(const SlotEvidence& e, const SettledProgress& s) {
  return e.talliesEmpty && SlotEvidence::dayEndedSinceTheStart(s);
}

}  // namespace

int SlotEvidence::disproofs(const SettledProgress& s, std::vector<std::string>* names) const {
  int n = 0;
  auto piece = [&](bool disproved, const std::string& name) {
    if (!disproved) return;
    ++n;
    if (names) names->push_back(name);
  };
  auto outside = [&](const std::optional<RankSet>& set) { return set && !set->holds(s.rank); };
  piece(rank && s.rank != *rank, "the \"rank\"");
  piece(nameDisproves(*this, s), "the \"playername\"");
  piece(scoreDisproves(*this, s), "the \"score\"");
  piece(day && s.day != *day, "the \"day\"");
  piece(outside(customerRanks), "the customers \"unlocked\" holds");
  piece(outside(toppingRanks), "the toppings \"toppings\" holds");
  for (const auto& row : rows)
    if (row.isRankOneRow() && !std::isnan(row.unlocked))
      piece((row.unlocked == 1) != s.hasRankOneRows(),
            "\"" + row.tag + "\" " + (row.unlocked == 1 ? "unlocked" : "locked") + " in " + listKey(row));
  piece(fillersDisprove(*this, s), "the filler customers \"unlocked\" holds");
  bool firstOff = false, rankOneFirst = false;
  for (const auto& row : rows) {
    if (!row.isCustomer() || std::isnan(row.first)) continue;
    if (rankOneFirstDisproves(row, s)) rankOneFirst = true;
    else if (firstVisitIn(row, s) != row.first) firstOff = true;
  }
  piece(firstOff, "the \"first\" visits");
  piece(rankOneFirst, "the rank-1 customers' \"first\" visits");
  piece(ribbon > s.day, "the \"ribbon\"");
  piece(nightsAfter(s), "the nights the \"inventory\" has its items placed");
  piece(talliesDisprove(*this, s), "the empty \"medalProgress\"");
  return n;
}

bool SlotEvidence::dayEndedSinceTheStart(const SettledProgress& s) { return s.day > std::max(1.0, s.replayRank); }

int SlotEvidence::rewrites(const SettledProgress& s) const {
  int n = (rank && s.rank != *rank) + nameDisproves(*this, s) + (!scoreWhole || scoreDisproves(*this, s)) +
          (day && (!dayWhole || s.day != *day)) + (ribbon > s.day) +
          (talliesDisprove(*this, s) ? static_cast<int>(tallies) : 0);
  // An item's nights past the state's are read as the most it has, and its freshness as they give it.
  for (double nights : itemNights)
    if (nights >= s.day && s.day < lastDay) n += 1 + (freshnessAfterNights(nights) != freshnessAfterNights(s.day - 1));
  for (const auto& row : rows) {
    if (!std::isnan(row.unlocked) && entryIn(row, s) != row.unlocked) ++n;
    if (row.isTopping() && !std::isnan(row.revealed) && revealedIn(row, s) != row.revealed) ++n;
  }
  return n + visitRewrites(s);
}

int SlotEvidence::visitRewrites(const SettledProgress& s) const {
  int n = 0;
  for (const auto& row : rows) {
    if (!row.isCustomer()) continue;
    if (!std::isnan(row.first) && firstVisitIn(row, s) != row.first) ++n;
    if (!std::isnan(row.visits) && visitsIn(row, s) != row.visits) ++n;
  }
  return n;
}

bool SlotEvidence::locksWhatAListHolds(const SettledProgress& s) const {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const SlotRow& row) { return row.unlocked == 1 && entryIn(row, s) == 0; });
}

bool SlotEvidence::nightsAfter(const SettledProgress& s) const {
  // Each day's end is a night, and counts stop at the last day together.
  return nightsPlaced >= s.day && s.day < lastDay;
}

double SlotEvidence::firstSeenAt(double rank) const {
  const auto at = static_cast<std::size_t>(rank);
  return rank >= 0 && at < firstSeenAtRank.size() ? firstSeenAtRank[at] : 0;
}

std::vector<double> SlotEvidence::replayRanks() const {
  std::vector<double> ranks;
  if (replayRank) ranks.push_back(*replayRank);
  for (const auto& r : markedReplays)
    if (std::find(ranks.begin(), ranks.end(), r.rank) == ranks.end()) ranks.push_back(r.rank);
  return ranks;
}

double SlotEvidence::replayScoreOf(double rank) const {
  if (replayRank && *replayRank == rank) return replayScore;
  for (const auto& r : markedReplays)
    if (r.rank == rank) return r.points;
  return NAN;
}

double SlotEvidence::rankProven() const {
  double proven = 1;
  for (const auto& set : {customerRanks, toppingRanks})
    if (set) proven = std::max(proven, set->proven());
  if (scoreRank) proven = std::max(proven, *scoreRank);
  return proven;
}

DisproofCount::DisproofCount(const SlotEvidence& e) : e_(e) {
  for (double rank : e.replayRanks()) replays_.push_back({rank});
  for (const auto& row : e.rows) {
    if (row.isRankOneRow() && !std::isnan(row.unlocked)) rankOneRows_.push_back(&row);
    if (!row.isCustomer() || std::isnan(row.first)) continue;
    const double f = row.first;
    if (isRankOneCustomer(row)) {
      rankOneCustomers_.push_back(&row);
      continue;
    }
    latest_ = std::max(latest_, f);
    const bool servedUnseen = f == 0 && row.visits > 0;
    if (row.kind == SlotRow::Kind::filler) {
      if (servedUnseen) servedFiller_ = std::min(servedFiller_, row.fillerAt);
      if (f == 0) continue;
      seenFiller_ = std::max(seenFiller_, row.fillerAt);
      fillerEarlyPlayed_ = fillerEarlyPlayed_ || f < row.fillerAt + 3;
      for (auto& r : replays_) r.fillerEarly = r.fillerEarly || f < r.rank + 1 + row.fillerAt;
    } else if (row.rank <= 0) {
      starterUnseen_ = starterUnseen_ || f == 0;
    } else {
      for (auto& r : replays_)
        if (row.rank < r.rank) r.markedOff = r.markedOff || f != row.rank;
      if (servedUnseen) servedRank_ = std::min(servedRank_, row.rank);
      if (f == 0) continue;
      seenRank_ = std::max(seenRank_, row.rank);
      rankedEarly_ = rankedEarly_ || f < row.rank;
      rankedOnItsDay_ = rankedOnItsDay_ || f == row.rank;
    }
  }
}

const DisproofCount::ReplayFacts* DisproofCount::factsOf(double replayRank) const {
  for (const auto& r : replays_)
    if (r.rank == replayRank) return &r;
  return nullptr;
}

int DisproofCount::operator()(const SettledProgress& s) const {
  auto outside = [&](const std::optional<RankSet>& set) { return set && !set->holds(s.rank); };
  int n = (e_.rank && s.rank != *e_.rank) + nameDisproves(e_, s) + scoreDisproves(e_, s) +
          (e_.day && s.day != *e_.day) +
          outside(e_.customerRanks) + outside(e_.toppingRanks) + fillersDisprove(e_, s) + (e_.ribbon > s.day) +
          e_.nightsAfter(s) + talliesDisprove(e_, s);
  for (const SlotRow* row : rankOneRows_) n += (row->unlocked == 1) != s.hasRankOneRows();
  // A replay weighed is one of the evidence's, whose facts are gathered.
  const ReplayFacts* replay = s.replayRank >= 2 ? factsOf(s.replayRank) : nullptr;
  const ReplayFacts none{0};
  const ReplayFacts& replayed = replay ? *replay : none;
  bool firstOff = latest_ > s.day || starterUnseen_ || seenRank_ > s.rank || rankedEarly_ ||
                  (!s.firstDayRankedUp && rankedOnItsDay_) || replayed.markedOff ||
                  seenFiller_ >= s.fillers || (replay ? replayed.fillerEarly : fillerEarlyPlayed_) ||
                  servedRank_ <= s.rank || servedFiller_ < s.fillers ||
                  (s.rankReachedLastNight && e_.firstSeenAt(s.rank) > 0 && e_.firstSeenAt(s.rank) < s.day);
  bool rankOneFirst = false;
  for (const SlotRow* row : rankOneCustomers_) {
    const double f = row->first;
    if (s.cheatReplay() ? f != 1 : f == 1) rankOneFirst = true;
    else if (f > s.day || (s.hasRankOneRows() ? f == 0 && row->visits > 0 : f != 0)) firstOff = true;
  }
  return n + firstOff + rankOneFirst;
}

namespace {

// The order in which states are weighed, nearest first (nearestState).
auto nearness(const SlotEvidence& e, const SettledProgress& s, int disproofs) {
  const double proven = e.rankProven();
  return std::make_tuple(disproofs, e.rewrites(s), e.locksWhatAListHolds(s), !(e.rank && s.rank == *e.rank),
                         !(e.day && e.dayWhole && s.day == *e.day), s.rank <= proven ? -s.rank : e.highestRank + s.rank,
                         s.day, !s.hasRankOneRows(), s.cheatReplay(), e.visitRewrites(s), -s.replayRank,
                         !s.firstDayRankedUp,
                         s.rankReachedLastNight);
}

}  // namespace

std::vector<SettledProgress> candidateStates(const SlotEvidence& e) {
  // The weighing changes only where a rank or a day meets a value the slot
  // holds, a row's rank or the fillers a day brings, so the states next to
  // those are enough: every rank the schedule's rows reach, the ranks near each
  // stored value and near those whose fillers fit a stored day, and at each
  // rank the days of each count of fillers and those the slot holds.
  std::vector<double> firstDays;
  for (const auto& row : e.rows)
    if (row.isCustomer() && row.first > 0) firstDays.push_back(row.first);
  std::sort(firstDays.begin(), firstDays.end());
  firstDays.erase(std::unique(firstDays.begin(), firstDays.end()), firstDays.end());

  std::vector<double> ranks;
  auto rankNear = [&](double r) {
    for (double near : {r - 1, r, r + 1})
      if (near >= 1 && near <= e.highestRank) ranks.push_back(std::floor(near));
  };
  double topRow = 0;
  for (const auto& row : e.rows) topRow = std::max(topRow, row.rank);
  for (double r = 1; r <= std::min(e.highestRank, topRow + 1); ++r) ranks.push_back(r);
  rankNear(1);
  rankNear(2);
  rankNear(e.highestRank);
  for (const auto& v : {e.rank, e.scoreRank})
    if (v) rankNear(*v);
  for (double replay : e.replayRanks()) rankNear(replay);
  for (const auto& set : {e.customerRanks, e.toppingRanks})
    if (set)
      for (const auto& span : set->spans) {
        rankNear(span.lo);
        rankNear(span.hi);
      }
  // Any first visit may bound the day, not only the latest: that one may be
  // far ahead, disproved whatever the day, and the next one then bounds it.
  std::vector<double> fixedDays = firstDays;
  fixedDays.insert(fixedDays.end(), {e.lastDay, e.ribbon, e.nightsPlaced + 1});
  if (e.day) fixedDays.push_back(*e.day);
  for (double d : fixedDays)
    for (double k : {0.0, 1.0})
      for (double j = 0; j <= e.fillerRows; ++j) rankNear(d - k - j);
  std::sort(ranks.begin(), ranks.end());
  ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());

  std::vector<double> replays = {0};
  for (double replay : e.replayRanks()) replays.push_back(replay);
  std::vector<SettledProgress> states;
  std::vector<double> days;
  for (double r : ranks)
    for (double replay : replays)
      for (bool rankedUp : {false, true}) {
        // The first day played to its end without a rank-up (k = 1), or ranked up; and rank 1 on day 1.
        const double k = rankedUp ? 0 : 1;
        days = firstDays;
        for (double j = 0; j <= e.fillerRows; ++j) days.push_back(r + k + j);
        days.insert(days.end(), {1, 2, 3, replay, e.ribbon, e.latestFirstVisit, e.nightsPlaced + 1});
        if (e.day) days.push_back(*e.day);
        for (double& d : days) d = std::min(d, e.lastDay);
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        // A rank reached at the last day's end explains only points past the
        // next limit better: it lets none of the rank's customers come earlier.
        const bool pastTheNextLimit = e.scoreRank && *e.scoreRank > r;
        for (double d : days)
          for (bool lastNight : {false, true})
            if (!lastNight || pastTheNextLimit)
              if (auto s = SettledProgress::reached(r, d, rankedUp, replay, e.fillerRows, e.highestRank, e.lastDay,
                                                    lastNight))
                states.push_back(*s);
      }
  return states;
}

SettledProgress nearestState(const SlotEvidence& e, std::span<const SettledProgress> states) {
  // The fewest disproofs first, counted quickly for every state; the rest of
  // the order only among the states that have them.
  const DisproofCount count(e);
  std::vector<const SettledProgress*> fewest;
  int least = INT_MAX;
  for (const auto& s : states) {
    const int n = count(s);
    if (n < least) {
      least = n;
      fewest.clear();
    }
    if (n == least) fewest.push_back(&s);
  }
  if (fewest.empty()) return {};
  const SettledProgress* best = fewest.front();
  auto bestKey = nearness(e, *best, least);
  for (const SettledProgress* s : fewest) {
    auto key = nearness(e, *s, least);
    if (key < bestKey) {
      bestKey = key;
      best = s;
    }
  }
  return *best;
}

SettledProgress settleProgress(const SlotEvidence& e) {
  const std::vector<SettledProgress> states = candidateStates(e);
  return nearestState(e, states);
}

}  // namespace dinerGame::data
