// A loaded slot as evidence: the unlock schedule and the rank limits tie the
// rank, the score, the day and the unlock lists to one another. Play leaves
// them agreeing, so a value the rest of the slot disproves is damage, and its
// stand-in is what the values that agree prove, never a guess that moves a
// value nothing disproves.
#include <algorithm>
#include <climits>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/SlotRepairText.hpp"
#include "dinerGame/data/UnlockData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using slot_repair::keyText;

namespace {

std::string num(double v) { return rt::numberToText(v); }

bool isToppingRow(const UnlockData& row) { return row.type == "topping" || row.type == "toppingfiller"; }

std::string unlockListKind(const std::string& key, double rank, double day) {
  return keyText(key) +
         " lacks entries, holds entries other than 0 and 1 or disagrees with the unlock schedule; "
         "they are set as the schedule gives them at rank " +
         num(rank) + " on day " + num(day);
}

}  // namespace

// --- as stored ---

UserData::StoredProgress UserData::storedProgress(const rt::Value& record) {
  auto read = [&](const char* key, bool (*sound)(double)) {
    StoredValue out;
    const rt::Value* v = record.find(key);
    if (!v) return out;
    out.held = describedKind(*v);
    out.number = v->isNumber();
    if (out.number) {
      out.value = v->asNumber();
      out.sound = sound(out.value);
    }
    return out;
  };
  StoredProgress p;
  p.rank = read("rank", &isPlayableRank);
  p.score = read("score", [](double s) { return s >= 0 && s <= largestCount; });
  p.day = read("day", [](double d) { return d >= 1 && d <= largestCount; });
  p.day.whole = std::floor(p.day.value) == p.day.value;
  p.day.value = std::floor(p.day.value);
  return p;
}

UserData::StoredUnlocks UserData::storedUnlocks(const rt::Array* stored, const std::string& key, std::size_t length) {
  StoredUnlocks out;
  out.entries.assign(length, std::nan(""));
  const bool customers = key == "unlocked";
  if (customers && length > 0) out.entries[0] = 0;  // entry 0 belongs to no customer
  if (!stored) return out;
  out.present = true;
  const std::size_t held = stored->items.size();
  if (held > length) noteRepair(slot_repair::tooManyEntries(key, held, length));
  out.held = std::min(held, length);
  for (std::size_t i = 0; i < out.held; ++i) {
    const rt::Value& e = stored->items[i];
    const bool sound = e.isNumber() && (e.asNumber() == 0 || e.asNumber() == 1);
    if (customers && i == 0) {
      if (!(sound && e.asNumber() == 0))
        noteRepair(keyText(key) + " holds an entry for customer 0, who does not exist; it is cleared");
      continue;
    }
    if (sound)
      out.entries[i] = e.asNumber();
    else
      out.damaged.push_back("entry " + std::to_string(i) + " holds " + describedKind(e));
  }
  return out;
}

// --- the rank, the score and the day ---

std::optional<UserData::RankSpan> UserData::rankHeldBy(const std::vector<double>& entries, bool toppings) const {
  struct Row {
    int rank;
    bool held;
  };
  std::vector<Row> known;
  int top = 0;
  for (const auto& row : gameObj->gameData->unlockArray) {
    if (row.type != (toppings ? "topping" : "customer") || row.rank < 2) continue;
    top = std::max(top, row.rank);
    const double at = toppings ? getToppingIndex(row.tag) : gameObj->customerData->getCustomerIndex(row.tag);
    if (at < 0 || at >= static_cast<double>(entries.size())) continue;
    const double e = entries[static_cast<std::size_t>(at)];
    if (e == 0 || e == 1) known.push_back({row.rank, e == 1});
  }
  if (known.empty()) return std::nullopt;
  // A rank k explains a row when the row is held exactly if its rank is k or below.
  int most = -1;
  RankSpan span{1, 1};
  for (int k = 1; k <= top; ++k) {
    const auto agreeing =
        std::count_if(known.begin(), known.end(), [k](const Row& r) { return r.held == (r.rank <= k); });
    if (agreeing > most) {
      most = static_cast<int>(agreeing);
      span = {static_cast<double>(k), static_cast<double>(k)};
    } else if (agreeing == most) {
      span.hi = k;
    }
  }
  // A list holding every row of the schedule tells no rank past its last.
  if (span.hi == top) span.hi = highestRank;
  return span;
}

void UserData::settleProgress(const StoredProgress& stored, const StoredUnlocks& customers,
                              const StoredUnlocks& toppings) {
  const GameData& tables = *gameObj->gameData;
  const CustomerData& people = *gameObj->customerData;

  // The rank: a rank rises when the score passes its limit, at most once a
  // day, and each rank brings its schedule rows. A stored rank stands unless
  // two of those disprove it.
  const std::optional<RankSpan> spans[] = {rankHeldBy(customers.entries, false), rankHeldBy(toppings.entries, true)};
  const std::optional<double> scoreRank =
      stored.score.sound ? std::optional<double>(rankReachedBy(stored.score.value)) : std::nullopt;
  const std::optional<double> day = stored.day.sound ? std::optional<double>(stored.day.value) : std::nullopt;
  auto disproofs = [&](double k) {
    int n = 0;
    for (const auto& span : spans) n += span && (k < span->lo || k > span->hi) ? 1 : 0;
    n += scoreRank && k > *scoreRank ? 1 : 0;
    n += day && k > *day ? 1 : 0;
    return n;
  };
  // The points a rank needs vouch for a rank they have reached exactly.
  auto stands = [&](double k) { return disproofs(k) <= (scoreRank && k == *scoreRank ? 2 : 1); };
  if (stored.rank.sound && stands(stored.rank.value)) {
    myRank = stored.rank.value;
  } else {
    // The rank fewest values disprove; of those the highest that something
    // proves reached (a list's rows, the score's limits), else the lowest.
    double proven = 1;
    for (const auto& span : spans)
      if (span) proven = std::max(proven, span->lo);
    if (scoreRank) proven = std::max(proven, *scoreRank);
    int fewest = INT_MAX;
    double chosen = 1;
    for (double k = 1; k <= highestRank; ++k) {
      const int n = disproofs(k);
      if (n < fewest) {
        fewest = n;
        chosen = k;
      } else if (n == fewest && k <= proven) {
        chosen = k;
      }
    }
    const std::string outcome = "; the rest of the slot proves rank " + num(chosen);
    if (stored.rank.sound)
      noteRepair("Save slot rank " + stored.rank.held +
                 " disagrees with the slot's score, day and unlock lists, which a rank follows" + outcome);
    else if (stored.rank.number)
      noteRepair("Save slot rank " + stored.rank.held + " is not a rank" + outcome);
    else
      noteRepair(keyText("rank") + " holds " + (stored.rank.held.empty() ? "nothing" : stored.rank.held) +
                 ", not a rank" + outcome);
    myRank = chosen;
  }

  // The line for a score or a day read as its stand-in: one the slot lacks,
  // one that cannot be, or one the settled rank disproves (`disproved`).
  auto noteStandIn = [&](const char* key, const StoredValue& v, const std::string& disproved,
                         const std::string& outcome) {
    if (v.held.empty())
      noteRepair("Save slot lacks \"" + std::string(key) + "\"" + outcome);
    else
      noteRepair(keyText(key) + " holds " + v.held + (v.sound ? disproved : "") + outcome);
  };

  // The score: no less than the points at which the rank began.
  const double begun = rankLimitAt(myRank);
  if (stored.score.sound && stored.score.value >= begun) {
    totalScore = stored.score.value;
  } else {
    noteStandIn("score", stored.score, ", fewer than rank " + num(myRank) + " needs",
                "; it is read as " + num(begun) + ", the points at which rank " + num(myRank) + " begins");
    totalScore = begun;
  }

  // The rank-1 rows as the lists hold them, and the filler customers: the
  // first day ends without a rank-up at rank 1 and brings the rank-1 rows;
  // each later day without one brings a filler.
  std::optional<bool> rankOneStored;
  bool cheatReplay = false;  // it counts the rank-1 customers as seen on day 1, which no played day can
  double fillersHeld = 0, fillersFound = 0;
  for (const auto& row : tables.unlockArray) {
    const bool topping = row.type == "topping";
    if (!(topping || row.type == "customer" || row.type == "filler")) continue;
    const double at = topping ? getToppingIndex(row.tag) : people.getCustomerIndex(row.tag);
    const auto& entries = topping ? toppings.entries : customers.entries;
    if (at < 0 || at >= static_cast<double>(entries.size())) continue;
    const auto i = static_cast<std::size_t>(at);
    const double e = entries[i];
    if (row.type == "filler") {
      fillersFound += 1;
      fillersHeld += e == 1 ? 1 : 0;
    } else if (row.rank == 1 && (e == 0 || e == 1)) {
      rankOneStored = rankOneStored.value_or(false) || e == 1;
      if (!topping && i < customerFirstVisit.size() && customerFirstVisit[i] == 1) cheatReplay = true;
    }
  }

  // The day: no earlier than the rank. A stand-in is the latest day the rank,
  // the filler customers and the first visits prove.
  if (day && *day >= myRank) {
    currentDay = *day;
    if (!stored.day.whole)
      noteRepair(keyText("day") + " holds " + stored.day.held + ", no whole day; it is read as " + num(currentDay));
  } else {
    // At rank 1 a filler proves the first day ended, and so brought the rank-1 rows.
    const bool rankOneCame = (rankOneStored.value_or(false) && !cheatReplay) || (myRank == 1 && fillersHeld > 0);
    double proven = std::max(myRank, myRank + fillersHeld + (rankOneCame ? 1 : 0));
    for (double first : customerFirstVisit)
      if (first >= 0 && first <= largestCount && std::floor(first) == first) proven = std::max(proven, first);
    noteStandIn("day", stored.day, ", before rank " + num(myRank) + " could be reached",
                "; it is read as " + num(proven) +
                    ", the latest day the rank, the filler customers and the first visits prove");
    currentDay = proven;
  }

  ScheduleSoFar& so = scheduleSoFar_;
  so.rankOneRows = myRank == 1 ? currentDay >= 2 || rankOneStored.value_or(false) : rankOneStored.value_or(true);
  // The cheat replay gives rank 1's rows and every later rank a day apiece,
  // one day short of play, so its slot may hold one filler more.
  // The slot keeps as many fillers as it holds, within what its days give.
  const double daysWithout = currentDay - myRank - (so.rankOneRows ? 1 : 0);
  auto fillers = [&](double n) { return std::clamp(n, 0.0, fillersFound); };
  so.fillers = std::clamp(fillersHeld, fillers(daysWithout),
                          fillers(daysWithout + (so.rankOneRows && cheatReplay ? 1 : 0)));
}

// --- the unlock lists ---

UserData::ScheduledUnlock UserData::scheduledUnlock(const UnlockData& row) const {
  // A new game starts with the rank-0 rows, the end of the first day brings
  // those of rank 1 (unless that day ranked up), and each rank reached those
  // of that rank. Filler toppings come with the calendar: they may be there or not.
  if (row.type == "toppingfiller") return {Scheduled::either, 0};
  if (row.rank > myRank) return {Scheduled::locked, 0};
  if (row.rank == 1) {
    // At rank 1 the first day cannot have ranked up.
    if (myRank == 1 && currentDay >= 2) return {Scheduled::unlocked, 1};
    return {Scheduled::either, scheduleSoFar_.rankOneRows ? 1.0 : 0.0};
  }
  return {Scheduled::unlocked, 1};
}

void UserData::bringUnlocksIntoAgreement(std::vector<double>& list, const std::string& key,
                                         const StoredUnlocks& stored) {
  const bool toppings = key != "unlocked";
  const bool revealed = key == "toppingsrevealed";
  const std::string kind = unlockListKind(key, myRank, currentDay);
  list = stored.entries;
  if (!stored.present)
    noteRepair("Save slot lacks \"" + key + "\"; it is rebuilt from the unlock schedule at rank " + num(myRank) +
               " on day " + num(currentDay));
  else if (stored.held < list.size())
    noteRepair(kind, "it holds " + std::to_string(stored.held) + " of " + std::to_string(list.size()) + " entries");
  for (const auto& damage : stored.damaged) noteRepair(kind, damage);

  // Filler customers arrive in schedule order, one on each day without a
  // rank-up after the first: the first ones the days have brought are there.
  const double fillersGiven = scheduleSoFar_.fillers;
  double fillersSeen = 0;
  for (const auto& row : gameObj->gameData->unlockArray) {
    if (isToppingRow(row) != toppings) continue;
    const double at = toppings ? getToppingIndex(row.tag) : gameObj->customerData->getCustomerIndex(row.tag);
    if (at < 0 || at >= static_cast<double>(list.size())) continue;
    double& entry = list[static_cast<std::size_t>(at)];
    ScheduledUnlock scheduled{Scheduled::either, 0};
    if (row.type == "filler") {
      const bool given = fillersSeen++ < fillersGiven;
      scheduled = {given ? Scheduled::unlocked : Scheduled::locked, given ? 1.0 : 0.0};
    } else {
      scheduled = scheduledUnlock(row);
    }
    if (std::isnan(entry)) entry = scheduled.standIn;
    double agreed = entry;
    if (scheduled.state == Scheduled::locked)
      agreed = 0;
    else if (scheduled.state == Scheduled::unlocked && !revealed)
      agreed = 1;
    if (agreed == entry) continue;
    std::string why;
    if (row.type == "filler")
      why = "the days without a rank-up have brought " + num(fillersGiven) + " filler customers";
    else if (agreed == 1)
      why = "the schedule has given it";
    else
      why = "the schedule gives it at rank " + std::to_string(row.rank);
    noteRepair(kind, "\"" + row.tag + "\" is " +
                         (agreed == 1 ? "locked"
                          : revealed  ? "revealed"
                                      : "unlocked") +
                         ", though " + why);
    entry = agreed;
  }
}

}  // namespace dinerGame::data
