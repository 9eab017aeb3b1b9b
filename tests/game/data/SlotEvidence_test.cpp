// The reading of a slot's progress on its evidence alone: the few states the
// load weighs find the state a search of every one finds, ties and all.
#include "dinerGame/data/SlotEvidence.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using dinerGame::data::RankSet;
using dinerGame::data::SettledProgress;
using dinerGame::data::SlotEvidence;

namespace {

std::string text(const SettledProgress& s) {
  return "rank " + std::to_string(s.rank) + ", day " + std::to_string(s.day) +
         (s.firstDayRankedUp ? ", first day ranked up" : "") + (s.cheatReplay ? ", cheat replay" : "") + ", " +
         std::to_string(s.fillers) + " fillers";
}

// Random evidence within small bounds, so that every state can be weighed;
// the last day may lie too near the highest rank for every filler to come.
void expectTheStatesWeighedFindWhatEveryStateFinds(int highest, int lastDay, unsigned seed) {
  std::mt19937 random(seed);
  auto upTo = [&](int n) { return static_cast<double>(1 + random() % static_cast<unsigned>(n)); };
  auto sometimes = [&] { return random() % 3 != 0; };
  std::vector<SettledProgress> every;
  for (int r = 1; r <= highest; ++r)
    for (int d = 1; d <= lastDay; ++d)
      for (bool rankedUp : {false, true})
        for (bool cheat : {false, true})
          if (auto s = SettledProgress::reached(r, d, rankedUp, cheat, 8, highest, lastDay)) every.push_back(*s);

  for (int n = 0; n < 400; ++n) {
    SlotEvidence e;
    e.highestRank = highest;
    e.lastDay = lastDay;
    e.fillerRows = 8;
    if (sometimes()) e.rank = upTo(highest);
    if (sometimes()) e.scoreRank = upTo(highest);
    if (sometimes()) e.day = upTo(lastDay);
    for (auto* set : {&e.customerRanks, &e.toppingRanks})
      if (sometimes()) {
        // One span, to the top or not, or two apart.
        const double lo = upTo(highest - 3);
        RankSet ranks{{{lo, random() % 2 ? lo : highest}}};
        if (random() % 3 == 0) ranks.spans = {{lo, lo}, {lo + 2, random() % 2 ? lo + 2 : highest}};
        *set = ranks;
      }
    for (const char* tag : {"a", "b"})
      if (sometimes()) e.rankOneRows.push_back({tag, random() % 2 == 0});
    if (sometimes()) {
      e.fillersUnknown = static_cast<double>(random() % 3);
      e.fillersHeld = static_cast<double>(random() % static_cast<unsigned>(9 - e.fillersUnknown));
    }
    if (sometimes()) e.latestFirstVisit = upTo(lastDay);
    if (sometimes()) e.rankOneSeenOnDayOne = random() % 2 == 0;
    if (sometimes()) e.ribbon = upTo(lastDay);
    SCOPED_TRACE("case " + std::to_string(n));
    const SettledProgress weighed = dinerGame::data::settleProgress(e);
    const SettledProgress searched = dinerGame::data::nearestState(e, every);
    EXPECT_EQ(text(weighed), text(searched));
    EXPECT_EQ(e.disproofs(weighed), e.disproofs(searched));
  }
}

TEST(SlotEvidence, TheStatesWeighedFindTheStateEveryStateFinds) {
  expectTheStatesWeighedFindWhatEveryStateFinds(30, 70, 62);
  expectTheStatesWeighedFindWhatEveryStateFinds(30, 33, 65);
}

// Among states as near, the order of the tie rule: nothing held taken away,
// the stored rank and day, the highest rank a piece proves, the earliest day,
// the rank-1 rows, no cheat replay, and a first day that ranked up.
TEST(SlotEvidence, TiesFallInTheirOrder) {
  auto evidence = [](auto fill) {
    SlotEvidence e;
    e.highestRank = 30;
    e.lastDay = 100;
    e.fillerRows = 8;
    fill(e);
    return e;
  };
  const struct {
    const char* what;
    SlotEvidence e;
    SettledProgress reads;
  } rows[] = {
      // Ranks 1 to 6 with no filler nor rank-1 row are as near; the rank before the day.
      {"the score's rank before the earliest day", evidence([](SlotEvidence& e) {
         e.scoreRank = 6;
         e.fillersHeld = 0;
         e.rankOneRows = {{"a", false}};
       }),
       {6, 6, true, false, 0}},
      // Six fillers at rank 2: day 9 played, or day 8 built by the cheat replay.
      {"the earliest day before a slot no cheat replay built", evidence([](SlotEvidence& e) {
         e.rank = 2;
         e.fillersHeld = 6;
         e.rankOneRows = {{"a", true}};
       }),
       {2, 8, true, true, 6}},
      // Rank 2 on day 2, ranked up on the first day or built by the cheat replay.
      {"the rank-1 rows before a slot no cheat replay built", evidence([](SlotEvidence& e) {
         e.rank = 2;
         e.day = 2;
       }),
       {2, 2, true, true, 0}},
  };
  for (const auto& row : rows) EXPECT_EQ(text(dinerGame::data::settleProgress(row.e)), text(row.reads)) << row.what;
}

// The reachable states: a rank rises at most once a day, from the first
// day's end; a first day without a rank-up brings no filler.
TEST(SlotEvidence, OnlyStatesPlayReachesAreStates) {
  const struct {
    double rank, day;
    bool rankedUp, cheat;
    double fillers;  // -1: play never reaches it
  } rows[] = {
      {1, 1, false, false, 0},    {1, 1, true, false, -1}, {1, 1, false, true, 0},   {1, 2, false, false, 0},
      {1, 2, true, false, -1},    {2, 2, true, false, 0},  {2, 2, false, false, -1}, {2, 2, false, true, -1},
      {2, 2, true, true, 0},      {5, 4, true, false, -1}, {5, 7, true, false, 2},   {5, 7, false, false, 1},
      {20, 101, false, false, 8}, {12, 15, true, true, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.rank) + " " + std::to_string(row.day) + " " + std::to_string(row.rankedUp) +
                 std::to_string(row.cheat));
    const auto s = SettledProgress::reached(row.rank, row.day, row.rankedUp, row.cheat, 8, 9999, 1e15);
    ASSERT_EQ(s.has_value(), row.fillers >= 0);
    if (s) {
      EXPECT_EQ(s->fillers, row.fillers);
    }
  }
}

}  // namespace
