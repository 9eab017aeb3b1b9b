#pragma once
// A loaded slot's progress as evidence, and the state of play it is read as.
//
// Play leaves a slot's rank, score, day, unlock lists and first visits
// agreeing: a rank rises at most once a day and brings its schedule rows; the
// end of the first day brings the rank-1 rows unless it ranked up; every later
// day without a rank-up brings the next filler customer; a customer is first
// seen on a day played, no earlier than the schedule lets it come; the ribbon
// is won on a day played, and a lobby item stands a night at each day's end.
// The cheat replay to a rank ends on the day of that rank with the rank-1
// rows, and marks the customers of every rank before it first seen on their
// rank's day; only a player whose name asks for it has one, so the name is
// evidence too. Each value a slot holds is one piece of evidence, however many
// entries it takes, and the slot is read as the state play can reach that the
// fewest pieces disprove; among those, the one that rewrites the fewest stored
// values (nearestState has the whole order).
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dinerGame::data {

// An item's freshness after `nights` placed in a row: fresh for two, then two
// hundredths less each night, as the game's nights take it.
double freshnessAfterNights(double nights);

// Ranks lo to hi.
struct RankSpan {
  double lo, hi;
};

// The ranks that explain a list best: spans apart from one another, lowest first.
struct RankSet {
  std::vector<RankSpan> spans;
  bool holds(double rank) const;
  // The highest rank the list proves reached: the least of its best span, the
  // lowest that keeps every ranked row those ranks explain it by.
  double proven() const { return spans.empty() ? 1 : spans.back().lo; }
};

// A state play can reach, as a load settles it; the unlock lists and the first
// visits follow from it.
struct SettledProgress {
  double rank = 1;
  double day = 1;
  // The first day's end ranked up. False while the first day is being played.
  bool firstDayRankedUp = false;
  // The rank of the cheat replay that built the slot; 0 when play built it.
  // A replay past rank 1 counts its first day as a rank-up.
  double replayRank = 0;
  // The filler customers the days without a rank-up have brought, in schedule order.
  double fillers = 0;
  // The rank rose at the last day's end: its points may lie past the next
  // rank's limit, and no customer of the rank has come before the day being
  // played. Otherwise a day has ended at the rank since it was reached (or
  // the rank is the first), on points short of the next limit.
  bool rankReachedLastNight = false;

  bool cheatReplay() const { return replayRank > 0; }
  // The first day ended without a rank-up, so it brought the rank-1 rows and no filler.
  bool firstDayBroughtRankOne() const { return day >= 2 && !firstDayRankedUp; }
  // The cheat replay gives the rank-1 rows whatever the first day does.
  bool hasRankOneRows() const { return cheatReplay() || firstDayBroughtRankOne(); }
  // Whether the last day's end can have reached this rank, so that the points
  // may be past the next rank's limit. Not at rank 1; not at rank 2 reached
  // at the first day's end once a later day has ended; not at the rank a
  // cheat replay stopped at (one point past its limit, and each day ended
  // there since would have ranked up on such points).
  bool mayHoldTheNextLimit() const;
  bool operator==(const SettledProgress&) const = default;

  // The state of a rank, a day, the first day's end and the cheat replay's
  // rank (0: none), with the fillers its days have brought of the schedule's
  // `fillerRows`, its rank reached at the last day's end or not. None when
  // play cannot reach it.
  static std::optional<SettledProgress> reached(double rank, double day, bool firstDayRankedUp, double replayRank,
                                                double fillerRows, double highestRank, double lastDay,
                                                bool rankReachedLastNight = false);
};

// A row of the unlock schedule (a customer or a topping) and what the slot
// holds of it. Every value is as stored, or NaN where the slot lacks it or
// holds it damaged.
struct SlotRow {
  enum class Kind { customer, filler, topping, fillerTopping };
  Kind kind = Kind::customer;
  double rank = 0;       // the schedule's rank of the row
  double fillerAt = -1;  // a filler customer's place among the fillers, from 0
  std::string tag;
  double unlocked = NAN;  // 0 or 1
  double revealed = NAN;  // a topping's card shown: 0 or 1
  double first = NAN;     // a customer's first visit: a whole day, 0 for none
  double visits = NAN;    // a customer's orders served: a whole count
  bool isCustomer() const { return kind == Kind::customer || kind == Kind::filler; }
  bool isTopping() const { return !isCustomer(); }
  bool isRankOneRow() const { return rank == 1 && (kind == Kind::customer || kind == Kind::topping); }
};

// What a state has given of a row: surely, surely not, or either (a filler
// topping, which comes with the calendar).
enum class Unlock { locked, unlocked, either };

// What a slot's values say of its progress. A piece the slot lacks or holds
// damaged says nothing.
struct SlotEvidence {
  std::optional<double> rank;       // the stored rank
  std::optional<double> score;      // the stored points
  std::optional<double> scoreRank;  // the rank the stored points have reached
  double replayScore = 0;           // the points the cheat replay to replayRank leaves
  std::optional<double> day;        // the stored day
  // The stored points and day are whole: the whole part of one that is not
  // tells as much, but it is rewritten whatever the state, and never "kept".
  bool scoreWhole = true, dayWhole = true;
  double ribbon = 0;                // 0: never won
  // The nights each lobby item has stood placed in a row, each a day's end,
  // where its freshness agrees with them.
  std::vector<double> itemNights;
  // The rank a cheat replay would have gone to, as the player's name asks for
  // it; none when the name asks for no replay.
  std::optional<double> replayRank;
  // Whether the slot holds a name: a lost one asks for nothing and tells nothing.
  bool nameKnown = true;
  // The slot holds the badges' tallies as an empty list, which only a game no
  // day has ended in since its start (or its cheat replay) leaves: every day's
  // end saves a tally for each of the `tallies` badges.
  bool talliesEmpty = false;
  double tallies = 0;
  // Whether a day has ended in `state` since the game or its replay began.
  static bool dayEndedSinceTheStart(const SettledProgress& state);
  // The replays the slot's marks may show, each with the points its day
  // leaves: where they prove one the name does not ask for, the name is the
  // damaged value.
  struct Replay {
    double rank, points;
  };
  std::vector<Replay> markedReplays;
  // Every replay rank weighed: the name's, then the marked ones.
  std::vector<double> replayRanks() const;
  double replayScoreOf(double rank) const;
  double highestRank = 1;
  double lastDay = 1;
  std::vector<SlotRow> rows;  // the schedule's rows, in schedule order

  // What follows from the rows, set by summarize(): the ranks that best explain
  // which ranked rows (rank 2 on) each list holds, and the places of the last
  // filler customer the list holds unlocked and of the first it holds locked
  // (play brings them in schedule order).
  std::optional<RankSet> customerRanks, toppingRanks;
  double lastFillerHeld = -1, firstFillerLocked = INFINITY;
  double fillerRows = 0;
  double latestFirstVisit = 0;  // 0: none
  double nightsPlaced = 0;      // the most of itemNights; 0 for none
  // By rank, the earliest day a customer of that rank (2 on) was first seen; 0 for none.
  std::vector<double> firstSeenAtRank;
  double firstSeenAt(double rank) const;
  // Whether a lobby item has stood more nights than `state` has ended days.
  bool nightsAfter(const SettledProgress& state) const;
  void summarize();

  // What `state` makes of a row: whether it is unlocked, its unlock list's
  // entry, its card, its first visit and its visits. A value the slot holds
  // soundly stays where the state allows it; one it lacks is rebuilt.
  Unlock unlockIn(const SlotRow& row, const SettledProgress& state) const;
  double entryIn(const SlotRow& row, const SettledProgress& state) const;
  double revealedIn(const SlotRow& row, const SettledProgress& state) const;
  double firstVisitIn(const SlotRow& row, const SettledProgress& state) const;
  double visitsIn(const SlotRow& row, const SettledProgress& state) const;
  // The day the cheat replay marks a customer first seen, when it marks it.
  std::optional<double> markedDay(const SlotRow& row, const SettledProgress& state) const;
  // The earliest day `state` lets a customer come (not a marked one's).
  double earliestVisit(const SlotRow& row, const SettledProgress& state) const;

  // How many pieces disprove `state`; their names are appended to `names` when given.
  int disproofs(const SettledProgress& state, std::vector<std::string>* names = nullptr) const;
  // How many stored values the load rewrites to reach `state`: each number one,
  // each entry of a list one.
  int rewrites(const SettledProgress& state) const;
  // Of those, the customers' first visits and orders served: the marks a cheat replay leaves.
  int visitRewrites(const SettledProgress& state) const;
  // Whether `state` locks something a list holds unlocked: a customer, a
  // topping, a rank-1 row or a filler customer.
  bool locksWhatAListHolds(const SettledProgress& state) const;
  // The highest rank a piece proves reached (each list's rows, the score's limits); 1 when none does.
  double rankProven() const;
};

// The count SlotEvidence::disproofs gives, from a few facts of the rows
// gathered once, so that each of the many candidate states is weighed in a
// few steps.
class DisproofCount {
 public:
  explicit DisproofCount(const SlotEvidence& evidence);
  int operator()(const SettledProgress& state) const;

 private:
  const SlotEvidence& e_;
  std::vector<const SlotRow*> rankOneRows_, rankOneCustomers_;
  // Of each replay rank weighed: a marked customer seen on another day than
  // its rank's, and a filler seen before the replay lets it come.
  struct ReplayFacts {
    double rank;
    bool markedOff = false, fillerEarly = false;
  };
  std::vector<ReplayFacts> replays_;
  const ReplayFacts* factsOf(double replayRank) const;
  double latest_ = 0;       // the latest first visit but the rank-1 customers'
  double seenFiller_ = -1;  // the place of the last filler seen
  double seenRank_ = 0;     // the highest rank of a ranked customer seen
  // The least rank of a ranked customer, and the first place of a filler,
  // served but never seen: unlocked, either has lost its first visit.
  double servedRank_ = INFINITY, servedFiller_ = INFINITY;
  bool starterUnseen_ = false, rankedEarly_ = false, rankedOnItsDay_ = false;
  bool fillerEarlyPlayed_ = false;
};

// The nearest state play can reach, found in one ordered comparison:
//   1. the fewest pieces disproved;
//   2. the fewest stored values rewritten;
//   3. nothing locked that a list holds;
//   4. the stored rank, then the stored day;
//   5. the highest rank a piece proves reached, else the lowest; the earliest
//      day; the rank-1 rows there; no cheat replay, else the one that rewrites
//      the fewest first visits and orders served (its marks are play's, where
//      the player's name is typed), then the one to the highest rank (its marks
//      are no coincidence of days that each ranked up); a first day that
//      ranked up; a rank reached before the last day's end.
SettledProgress settleProgress(const SlotEvidence& evidence);

// The same choice made among `states` alone. settleProgress weighs only the
// states next to a value the slot holds, which are enough.
SettledProgress nearestState(const SlotEvidence& evidence, std::span<const SettledProgress> states);
std::vector<SettledProgress> candidateStates(const SlotEvidence& evidence);

}  // namespace dinerGame::data
