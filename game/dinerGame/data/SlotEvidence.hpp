#pragma once
// A loaded slot's progress as evidence, and the state of play it is read as.
//
// Play leaves a slot's rank, score, day and unlock lists agreeing: a rank
// rises at most once a day and brings its schedule rows; the end of the first
// day brings the rank-1 rows unless it ranked up; every later day without a
// rank-up brings the next filler customer; first visits and the ribbon are
// days already played. The cheat replay ends on the day of its rank with the
// rank-1 rows and its rank-1 customers first seen on day 1, which no played
// day leaves. Each value a slot holds is one piece of evidence, however many
// entries it takes, and the slot is read as the state play can reach that the
// fewest pieces disprove.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dinerGame::data {

// Ranks lo to hi.
struct RankSpan {
  double lo, hi;
};

// The ranks that explain a list best: spans apart from one another, lowest first.
struct RankSet {
  std::vector<RankSpan> spans;
  bool holds(double rank) const;
  // The highest rank the list proves reached: the least of its best span, the
  // lowest that keeps every ranked row those ranks explain it by. Below it an
  // unlocked row the list holds would be taken away.
  double proven() const { return spans.empty() ? 1 : spans.back().lo; }
};

// A state play can reach, as a load settles it; the unlock lists follow from it.
struct SettledProgress {
  double rank = 1;
  double day = 1;
  // The first day's end ranked up. False while the first day is being played.
  bool firstDayRankedUp = false;
  // Built by the cheat replay, which gives the rank-1 rows whatever the first day does.
  bool cheatReplay = false;
  // The filler customers the days without a rank-up have brought, in schedule order.
  double fillers = 0;

  // The first day ended without a rank-up, so it brought the rank-1 rows and no filler.
  bool firstDayBroughtRankOne() const { return day >= 2 && !firstDayRankedUp; }
  bool hasRankOneRows() const { return cheatReplay || firstDayBroughtRankOne(); }
  // Whether a day's end can have ranked up to this rank, its points past the
  // next rank's limit too. None did at rank 1, nor at rank 2 reached at the
  // first day's end when a later day has ended: each of those days' ends
  // would have ranked up on such points.
  bool mayHoldTheNextLimit() const { return !(rank == 1 || (rank == 2 && firstDayRankedUp && day >= 3)); }
  bool operator==(const SettledProgress&) const = default;

  // The state of a rank, a day, the first day's end and the cheat replay, with
  // the fillers its days have brought of the schedule's `fillerRows`. None
  // when play cannot reach it.
  static std::optional<SettledProgress> reached(double rank, double day, bool firstDayRankedUp, bool cheatReplay,
                                                double fillerRows, double highestRank, double lastDay);
};

// What a slot's values say of its progress. A piece the slot lacks or holds
// damaged says nothing.
struct SlotEvidence {
  std::optional<double> rank;       // the stored rank
  std::optional<double> scoreRank;  // the rank the stored points have reached
  std::optional<double> day;        // the stored day
  // The ranks that best explain which ranked rows (rank 2 on) each list holds.
  std::optional<RankSet> customerRanks, toppingRanks;
  struct RankOneRow {
    std::string tag;
    bool held;
  };
  std::vector<RankOneRow> rankOneRows;  // each rank-1 row a list holds soundly
  // The filler customers the list holds: `fillersHeld` unlocked, and up to
  // `fillersUnknown` more whose entries are damaged or missing. None when the
  // list tells of no filler.
  std::optional<double> fillersHeld;
  double fillersUnknown = 0;
  double fillerRows = 0;        // the schedule's filler customers
  double latestFirstVisit = 0;  // 0: none
  // Whether a rank-1 customer was first seen on day 1; none when the first visits tell nothing of them.
  std::optional<bool> rankOneSeenOnDayOne;
  double ribbon = 0;  // 0: never won
  double highestRank = 1;
  double lastDay = 1;

  // How many pieces disprove `state`; their names are appended to `names` when given.
  int disproofs(const SettledProgress& state, std::vector<std::string>* names = nullptr) const;
  // The highest rank a piece proves reached (each list's rows, the score's limits); 1 when none does.
  double rankProven() const;
  // Whether `state` takes away something the slot holds soundly: an unlocked
  // customer or topping a list proves (its rank below the one the list
  // proves), a rank-1 row held, a filler held, or a first visit or the ribbon
  // moved back to its day or rewritten to suit the cheat replay or to deny it.
  bool takesAway(const SettledProgress& state) const;
};

// The nearest state play can reach: the one the fewest pieces disprove. Where
// several are as near, those that take away nothing the slot holds soundly
// are kept; among them the stored rank and day are kept where they can be
// (the rank first); otherwise the rank is the highest a piece proves reached,
// else the lowest, and the day the earliest the pieces allow. The rank-1 rows
// are there where nothing tells, and the slot is no cheat replay's; a cheat
// replay's slot above rank 1 is the replay's to its rank.
SettledProgress settleProgress(const SlotEvidence& evidence);

// The same choice made among `states` alone. settleProgress looks only at the
// states where the count of disproofs can change, which are enough.
SettledProgress nearestState(const SlotEvidence& evidence, std::span<const SettledProgress> states);
std::vector<SettledProgress> candidateStates(const SlotEvidence& evidence);

}  // namespace dinerGame::data
