// The reading of a slot's progress on its evidence alone: the few states the
// load weighs find the state a search of every one finds, ties and all, and
// each step of the order decides where the steps before it tie.
#include "dinerGame/data/SlotEvidence.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using dinerGame::data::RankSet;
using dinerGame::data::SettledProgress;
using dinerGame::data::SlotEvidence;
using dinerGame::data::SlotRow;

namespace {

std::string text(const SettledProgress& s) {
  return "rank " + std::to_string(s.rank) + ", day " + std::to_string(s.day) +
         (s.firstDayRankedUp ? ", first day ranked up" : "") +
         (s.cheatReplay() ? ", cheat replay to " + std::to_string(s.replayRank) : "") + ", " +
         std::to_string(s.fillers) + " fillers" + (s.rankReachedLastNight ? ", the rank reached last night" : "");
}

// The shape of a schedule: starters, a rank-1 customer and topping, a
// customer for each rank from 2 to `customersTo`, a topping for every
// `toppingStep`-th rank from 2 to `toppingsTo`, a filler topping and
// `fillers` filler customers.
struct Shape {
  int customersTo, toppingsTo, toppingStep, fillers;
};
constexpr Shape small{10, 10, 2, 4};
// As the shipped one: customers to rank 68, a topping a rank to 27 among them, eight fillers.
constexpr Shape shipped{68, 27, 1, 8};

// A schedule of that shape, every row unlocked as stored.
std::vector<SlotRow> schedule(const Shape& shape) {
  std::vector<SlotRow> rows;
  auto add = [&](SlotRow::Kind kind, double rank, std::string tag) {
    SlotRow row;
    row.kind = kind;
    row.rank = rank;
    row.tag = std::move(tag);
    rows.push_back(row);
  };
  using K = SlotRow::Kind;
  add(K::topping, 0, "wing");
  add(K::topping, 1, "spicy");
  for (int r = 2; r <= shape.toppingsTo; r += shape.toppingStep) add(K::topping, r, "t" + std::to_string(r));
  add(K::fillerTopping, 3, "fry");
  add(K::customer, 0, "closer");
  add(K::customer, 0, "regular");
  for (int f = 0; f < shape.fillers; ++f) {
    add(K::filler, 0, "f" + std::to_string(f));
    rows.back().fillerAt = f;
  }
  add(K::customer, 1, "rankOne");
  for (int r = 2; r <= shape.customersTo; ++r) add(K::customer, r, "c" + std::to_string(r));
  return rows;
}

SlotEvidence evidenceOf(const Shape& shape, double highest, double lastDay) {
  SlotEvidence e;
  e.rows = schedule(shape);
  e.fillerRows = shape.fillers;
  e.highestRank = highest;
  e.lastDay = lastDay;
  return e;
}

// The slot exactly as `s` leaves it: every value the state gives.
void holdAsIn(SlotEvidence& e, const SettledProgress& s) {
  e.rank = s.rank;
  e.day = s.day;
  e.scoreRank = s.rank;
  // No points before the first day's end, and on the replay's day those it gives.
  e.replayScore = 7001;
  e.score = s.day == 1 ? 0 : s.replayRank >= 2 && s.day == s.replayRank ? e.replayScore : 5000 + s.rank;
  for (auto& row : e.rows) {
    row.unlocked = e.entryIn(row, s);
    if (row.isTopping()) {
      row.revealed = e.revealedIn(row, s);
    } else {
      row.first = NAN;
      row.first = e.firstVisitIn(row, s);
      // Each customer seen has been served.
      row.visits = row.first > 0 ? 1 : e.visitsIn(row, s);
    }
  }
  e.summarize();
}

// The order of nearestState, from the evidence's own weighing of one state.
auto order(const SlotEvidence& e, const SettledProgress& s) {
  const double proven = e.rankProven();
  return std::make_tuple(e.disproofs(s), e.rewrites(s), e.locksWhatAListHolds(s), !(e.rank && s.rank == *e.rank),
                         !(e.day && e.dayWhole && s.day == *e.day), s.rank <= proven ? -s.rank : e.highestRank + s.rank,
                         s.day,
                         !s.hasRankOneRows(), s.cheatReplay(), -s.replayRank, !s.firstDayRankedUp,
                         s.rankReachedLastNight);
}

std::vector<SettledProgress> everyState(const SlotEvidence& e) {
  std::vector<SettledProgress> every;
  std::vector<double> replays = {0};
  for (double rank : e.replayRanks()) replays.push_back(rank);
  for (double r = 1; r <= e.highestRank; ++r)
    for (double d = 1; d <= e.lastDay; ++d)
      for (bool rankedUp : {false, true})
        for (double replay : replays)
          for (bool lastNight : {false, true})
            if (auto s = SettledProgress::reached(r, d, rankedUp, replay, e.fillerRows, e.highestRank, e.lastDay,
                                                  lastNight))
              every.push_back(*s);
  return every;
}

// The state the load settles on is the nearest of every state, ties and all
// (put in `nearest` when given), and every state's disproofs are counted
// quickly as they are one by one.
void expectSettledAsEveryStateWeighedIs(const SlotEvidence& e, SettledProgress* nearest = nullptr) {
  const std::vector<SettledProgress> every = everyState(e);
  // Every state's disproofs, and the whole order only where they are the fewest.
  const SettledProgress* best = &every.front();
  auto bestOrder = order(e, *best);
  const dinerGame::data::DisproofCount quickly(e);
  for (const auto& s : every) {
    const int disproofs = e.disproofs(s);
    ASSERT_EQ(quickly(s), disproofs) << text(s);
    if (disproofs > std::get<0>(bestOrder)) continue;
    if (auto o = order(e, s); o < bestOrder) {
      bestOrder = o;
      best = &s;
    }
  }
  const SettledProgress weighed = dinerGame::data::settleProgress(e);
  EXPECT_EQ(text(weighed), text(*best));
  EXPECT_EQ(order(e, weighed), order(e, *best));
  EXPECT_EQ(text(dinerGame::data::nearestState(e, every)), text(*best));
  if (nearest) *nearest = *best;
}

// Where the evidence is drawn from: the schedule, the highest rank and the
// last day, the ranks of the states the slots are played to and of the cheat
// replays, and how many slots are drawn; whether the customers are first seen
// on any day their rows allow, or each on the earliest.
struct Draw {
  Shape shape;
  double highest, lastDay;
  double playedTo, replayedTo;
  unsigned seed;
  int slots;
  bool seenOnAnyDay = false;
};

// Random evidence within bounds small enough that every state can be weighed
// (its disproofs counted quickly as they are counted one by one): a slot as
// some state leaves it, with a few of its values damaged, lost or moved, and
// sometimes nothing left of a value at all. The schedule ends below the
// highest rank, and the last day may lie too near it for every filler to come.
void expectTheStatesWeighedFindWhatEveryStateFinds(const Draw& draw) {
  const double highest = draw.highest, lastDay = draw.lastDay, fillers = draw.shape.fillers;
  std::mt19937 random(draw.seed);
  auto upTo = [&](double n) { return 1 + std::floor(static_cast<double>(random() % 1000) / 1000 * n); };
  auto often = [&] { return random() % 4 != 0; };
  auto seldom = [&] { return random() % 3 == 0; };
  for (int n = 0; n < draw.slots; ++n) {
    SlotEvidence e = evidenceOf(draw.shape, highest, lastDay);
    if (random() % 3 == 0) e.replayRank = random() % 2 ? 1 : upTo(draw.replayedTo);
    // A state play reaches to start from.
    std::optional<SettledProgress> from;
    while (!from) {
      const double replay = e.replayRank && random() % 2 ? *e.replayRank : 0;
      from = SettledProgress::reached(upTo(draw.playedTo), upTo(lastDay), random() % 2 == 0, replay, fillers,
                                      highest, lastDay);
    }
    holdAsIn(e, *from);
    if (draw.seenOnAnyDay)
      for (auto& row : e.rows)
        if (row.first > 0 && !e.markedDay(row, *from)) row.first += upTo(from->day - row.first + 1) - 1;
    if (random() % 3 == 0) e.ribbon = upTo(from->day);
    const int damages = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < damages; ++k) {
      switch (random() % 11) {
        case 0: e.rank = seldom() ? std::optional<double>() : upTo(highest); break;
        case 1:
          if (seldom()) e.scoreRank.reset();
          else e.scoreRank = upTo(highest);
          if (seldom()) e.score.reset();
          else e.score = random() % 3 == 0 ? 0 : random() % 2 ? e.replayScore : 5000 + *e.scoreRank;
          break;
        case 2:
          e.day = seldom() ? std::optional<double>() : upTo(lastDay);
          e.dayWhole = random() % 4 != 0;
          break;
        case 3: e.ribbon = upTo(lastDay); break;
        case 4:
          e.rank.reset();
          e.scoreRank.reset();
          e.score.reset();
          break;
        case 5: {
          // A list lost whole: the customers' or the toppings' unlocks, or the first visits.
          const auto which = random() % 3;
          for (auto& row : e.rows) {
            if (which == 0 && row.isCustomer()) row.unlocked = NAN;
            if (which == 1 && row.isTopping()) row.unlocked = row.revealed = NAN;
            if (which == 2) row.first = NAN;
          }
          break;
        }
        default: {
          SlotRow& row = e.rows[random() % e.rows.size()];
          const double pick = static_cast<double>(random() % 3);
          if (often()) row.unlocked = pick == 2 ? NAN : pick;
          else if (row.isTopping()) row.revealed = pick == 2 ? NAN : pick;
          else if (often()) row.first = pick == 2 ? NAN : upTo(lastDay) * pick;
          else row.visits = pick == 2 ? NAN : pick;
        }
      }
    }
    e.summarize();
    SCOPED_TRACE("case " + std::to_string(n) + " from " + text(*from));
    expectSettledAsEveryStateWeighedIs(e);
    if (testing::Test::HasFatalFailure()) return;
    // What play leaves reads as it is.
    SlotEvidence sound = evidenceOf(draw.shape, highest, lastDay);
    sound.replayRank = e.replayRank;
    holdAsIn(sound, *from);
    EXPECT_EQ(sound.disproofs(*from), 0);
    EXPECT_EQ(sound.rewrites(*from), 0);
  }
}

TEST(SlotEvidence, TheStatesWeighedFindTheStateEveryStateFinds) {
  expectTheStatesWeighedFindWhatEveryStateFinds({small, 30, 50, 15, 8, 62, 300});
  expectTheStatesWeighedFindWhatEveryStateFinds({small, 30, 33, 15, 8, 65, 300});
  // Played and replayed anywhere up to the highest rank a little past the
  // shipped schedule's rows, and on to a last day past it.
  expectTheStatesWeighedFindWhatEveryStateFinds({shipped, 74, 86, 74, 69, 66, 80, true});
}

SlotEvidence heldAs(double rank, double day, bool rankedUp) {
  SlotEvidence e = evidenceOf(small, 30, 100);
  holdAsIn(e, *SettledProgress::reached(rank, day, rankedUp, 0, 4, 30, 100));
  return e;
}

SlotRow& rowOf(SlotEvidence& e, const std::string& tag) {
  for (auto& row : e.rows)
    if (row.tag == tag) return row;
  throw std::invalid_argument(tag);
}

// Past the shipped schedule's rows, with the rank, the score and the day
// lost, the fillers give the day as so many after the rank, and whichever
// value bounds the day gives the rank: the latest first visit, the ribbon, or
// the next first visit where the latest lies far ahead, disproved whatever the
// day. Rank 72 on day 77, its first day ranked up, five fillers come.
TEST(SlotEvidence, TheStatesWeighedFindTheRankOfWhicheverDayBoundsTheDay) {
  const struct {
    const char* what;
    double latestSeen, secondSeen, ribbon;  // c68's and c10's first visits, the ribbon; 0: as held
  } rows[] = {
      {"the latest first visit", 76, 0, 0},
      {"the ribbon", 0, 0, 76},
      {"the first visit after one far ahead", 76, 89, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    SlotEvidence e = evidenceOf(shipped, 74, 90);
    holdAsIn(e, *SettledProgress::reached(72, 77, true, 0, 8, 74, 90));
    if (row.latestSeen) rowOf(e, "c68").first = row.latestSeen;
    if (row.secondSeen) rowOf(e, "c10").first = row.secondSeen;
    e.ribbon = row.ribbon;
    e.rank.reset();
    e.score.reset();
    e.scoreRank.reset();
    e.day.reset();
    e.summarize();
    SettledProgress nearest;
    expectSettledAsEveryStateWeighedIs(e, &nearest);
    // The lowest rank past the rows whose fillers reach day 76.
    EXPECT_EQ(text(nearest), text({71, 76, true, 0, 5}));
  }
}

// Each step of the order decides where those before it tie.
TEST(SlotEvidence, EachStepOfTheOrderDecidesWhereTheStepsBeforeItTie) {
  auto slot = [](double rank, double day, bool rankedUp, auto damage) {
    SlotEvidence e = heldAs(rank, day, rankedUp);
    damage(e);
    e.summarize();
    return e;
  };
  const struct {
    const char* what;
    SlotEvidence e;
    SettledProgress reads;
  } rows[] = {
      // Rank 12 past the schedule with two fillers, the rank set to 10: rank 10
      // would bring the fillers of two days more; one rank rewritten is fewer.
      {"the fewest values rewritten before the stored rank", slot(12, 14, true, [](SlotEvidence& e) {
         e.rank = 10;
         e.ribbon = 14;
       }),
       {12, 14, true, 0, 2}},
      // A day one back on a slot whose third filler has not come yet: that
      // filler locked, or the day rewritten.
      {"nothing held locked before the stored day", slot(6, 9, true, [](SlotEvidence& e) {
         e.day = 8;
         rowOf(e, "f2").first = 0;
         rowOf(e, "f2").visits = 0;
       }),
       {6, 9, true, 0, 3}},
      // Past the schedule with every filler, the rank and the day a day on:
      // each tells against the other alone; the stored rank wins.
      {"the stored rank before the stored day", slot(12, 16, true, [](SlotEvidence& e) {
         e.rank = 13;
         e.scoreRank.reset();
       }),
       {13, 17, true, 0, 4}},
  };
  for (const auto& row : rows) EXPECT_EQ(text(dinerGame::data::settleProgress(row.e)), text(row.reads)) << row.what;
}

// A stored day that is no whole number is never the stored day the order
// keeps: where the cheat replay to rank 4 on its own day (a marked customer's
// orders lost) and a game played without it a day later tell alike against
// the slot, the earlier day is read, not the day the fraction's whole part is.
TEST(SlotEvidence, AFractionalDaysWholePartIsNoStoredDayInATie) {
  SlotEvidence e = evidenceOf(small, 30, 100);
  e.replayRank = 4;
  e.replayScore = 7001;
  e.day = 5;  // 5.5 as stored
  e.dayWhole = false;
  rowOf(e, "rankOne").first = 1;
  rowOf(e, "rankOne").visits = 1;
  rowOf(e, "c2").first = 2;
  rowOf(e, "c2").visits = 0;
  e.summarize();
  const SettledProgress replayed = *SettledProgress::reached(4, 4, true, 4, 4, 30, 100);
  const SettledProgress played = *SettledProgress::reached(4, 5, true, 0, 4, 30, 100);
  // One piece and two values rewritten each: the day, or the mark of day 1, with the replay's visit.
  ASSERT_EQ(e.disproofs(replayed), 1);
  ASSERT_EQ(e.disproofs(played), 1);
  ASSERT_EQ(e.rewrites(replayed), 2);
  ASSERT_EQ(e.rewrites(played), 2);
  const SettledProgress both[] = {played, replayed};
  EXPECT_EQ(text(dinerGame::data::nearestState(e, both)), text(replayed));
}

// What a state locks of what the lists hold: each kind of row counts, each alone.
TEST(SlotEvidence, AStateLocksEachKindOfRowAListHolds) {
  const struct {
    const char* what;
    const char* kept;  // the one row whose entry the list holds; every other one is lost
    SettledProgress state;
    bool locks;
  } rows[] = {
      {"a customer", "c4", {3, 5, true, 0, 2}, true},
      {"a topping", "t4", {3, 5, true, 0, 2}, true},
      {"a rank-1 customer", "rankOne", {4, 5, true, 0, 1}, true},
      {"a rank-1 topping", "spicy", {4, 5, true, 0, 1}, true},
      {"a filler", "f0", {4, 5, false, 0, 0}, true},
      {"a filler topping, which comes with the calendar", "fry", {1, 2, false, 0, 0}, false},
      {"nothing but what the state unlocks", "c4", {4, 6, true, 0, 2}, false},
  };
  for (const auto& row : rows) {
    SlotEvidence e = heldAs(4, 6, false);
    for (auto& r : e.rows)
      if (r.tag != row.kept) r.unlocked = NAN;
    rowOf(e, "fry").unlocked = 1;
    if (std::string(row.kept) != "fry") rowOf(e, "fry").unlocked = NAN;
    e.summarize();
    EXPECT_EQ(e.locksWhatAListHolds(row.state), row.locks) << row.what;
  }
}

// The reachable states: a rank rises at most once a day, from the first
// day's end; a first day without a rank-up brings no filler; a replay past
// rank 1 ends on its rank's day, which counts as a first day ranked up.
TEST(SlotEvidence, OnlyStatesPlayReachesAreStates) {
  const struct {
    double rank, day;
    bool rankedUp;
    double replay;
    double fillers;  // -1: play never reaches it
  } rows[] = {
      {1, 1, false, 0, 0},    {1, 1, true, 0, -1},   {1, 1, false, 1, 0},    {1, 2, false, 0, 0},
      {1, 2, true, 0, -1},    {2, 2, true, 0, 0},    {2, 2, false, 0, -1},   {2, 2, false, 1, -1},
      {2, 2, true, 1, 0},     {5, 4, true, 0, -1},   {5, 7, true, 0, 2},     {5, 7, false, 0, 1},
      {20, 101, false, 0, 8}, {12, 15, true, 12, 3}, {12, 15, false, 12, -1}, {11, 15, true, 12, -1},
      {13, 15, false, 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.rank) + " " + std::to_string(row.day) + " " + std::to_string(row.rankedUp) + " " +
                 std::to_string(row.replay));
    const auto s = SettledProgress::reached(row.rank, row.day, row.rankedUp, row.replay, 8, 9999, 1e15);
    ASSERT_EQ(s.has_value(), row.fillers >= 0);
    if (s) {
      EXPECT_EQ(s->fillers, row.fillers);
    }
  }
}

// Points past the next rank's limit: only where the last day's end can have
// reached the rank on them.
TEST(SlotEvidence, ThePointsPassTheNextLimitOnlyWhereTheLastDaysEndCanHaveRankedUpOnThem) {
  const struct {
    double rank, day;
    bool rankedUp;
    double replay;
    bool may;
  } rows[] = {
      {1, 5, false, 0, false}, {2, 2, true, 0, true},   {2, 3, true, 0, false},   {2, 3, false, 0, true},
      {3, 4, true, 0, true},   {12, 12, true, 12, false}, {12, 15, true, 12, false}, {13, 15, true, 12, true},
      {2, 3, true, 1, false},
  };
  for (const auto& row : rows) {
    const auto s = SettledProgress::reached(row.rank, row.day, row.rankedUp, row.replay, 8, 9999, 1e15);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mayHoldTheNextLimit(), row.may) << text(*s);
  }
}

// The earliest day a state lets each customer come, as a first visit the
// slot lacks is rebuilt: the day after its row is given at the earliest.
TEST(SlotEvidence, ALostFirstVisitIsTheEarliestDayTheStateLetsItsCustomerCome) {
  SlotEvidence e = evidenceOf(small, 30, 100);
  auto firstOf = [&](const SettledProgress& s, const std::string& tag) {
    for (const auto& row : e.rows)
      if (row.tag == tag) return e.firstVisitIn(row, s);
    throw std::invalid_argument(tag);
  };
  // A first day without a rank-up, then four rank-ups.
  const SettledProgress played = *SettledProgress::reached(5, 6, false, 0, 4, 30, 100);
  EXPECT_EQ(firstOf(played, "closer"), 1);
  EXPECT_EQ(firstOf(played, "rankOne"), 2);
  EXPECT_EQ(firstOf(played, "c2"), 3);
  EXPECT_EQ(firstOf(played, "c5"), 6);
  EXPECT_EQ(firstOf(played, "c6"), 0);
  // The replay to rank 8 and three days without a rank-up: its marks, then fillers from day 9.
  const SettledProgress replayed = *SettledProgress::reached(8, 11, true, 8, 4, 30, 100);
  EXPECT_EQ(firstOf(replayed, "rankOne"), 1);
  EXPECT_EQ(firstOf(replayed, "c7"), 7);
  EXPECT_EQ(firstOf(replayed, "c8"), 8);
  EXPECT_EQ(firstOf(replayed, "f0"), 9);
  EXPECT_EQ(firstOf(replayed, "f2"), 11);
  EXPECT_EQ(firstOf(replayed, "f3"), 0);
}

}  // namespace
