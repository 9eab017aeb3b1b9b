// A loaded slot as evidence: the unlock schedule and the rank limits tie the
// rank, the score, the day, the unlock lists, the first visits and the ribbon
// to one another. Play leaves them agreeing, so the slot is read as the state
// play can reach that the fewest of them disprove (SlotEvidence.hpp), and the
// lists then follow from that state alone.
#include <algorithm>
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

std::string unlockListKind(const std::string& key, double rank, double day) {
  return keyText(key) +
         " lacks entries, holds entries other than 0 and 1 or disagrees with the unlock schedule; "
         "they are set as the schedule gives them at rank " +
         num(rank) + " on day " + num(day);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return out;
}

bool isDayNumber(double v) { return v >= 0 && v <= UserData::largestCount && std::floor(v) == v; }

}  // namespace

// --- as stored ---

UserData::StoredProgress UserData::storedProgress(const rt::Value& record) {
  auto read = [&](const char* key, double lowest) {
    StoredValue out;
    const rt::Value* v = record.find(key);
    if (!v) return out;
    out.held = describedKind(*v);
    out.number = v->isNumber();
    if (!out.number) return out;
    out.value = v->asNumber();
    out.sound = out.value >= lowest && out.value <= largestCount;
    // Play gives whole points and whole days: anything else is read as its whole part.
    out.whole = std::floor(out.value) == out.value;
    if (out.sound) out.value = std::floor(out.value);
    return out;
  };
  StoredProgress p;
  p.rank = read("rank", 1);
  p.rank.sound = p.rank.number && isPlayableRank(p.rank.value) && p.rank.whole;
  p.score = read("score", 0);
  p.day = read("day", 1);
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

// --- the schedule's rows in the lists ---

std::vector<UserData::ListedRow> UserData::listedRows() const {
  std::vector<ListedRow> rows;
  for (const auto& row : gameObj->gameData->unlockArray) {
    const bool topping = row.type == "topping" || row.type == "toppingfiller";
    if (!topping && row.type != "customer" && row.type != "filler") continue;
    const double at = topping ? getToppingIndex(row.tag) : gameObj->customerData->getCustomerIndex(row.tag);
    rows.push_back({&row, topping, at});
  }
  return rows;
}

double UserData::ListedRow::entryOf(const std::vector<double>& list) const {
  return at >= 0 && at < static_cast<double>(list.size()) ? list[static_cast<std::size_t>(at)] : std::nan("");
}

std::optional<RankSet> UserData::rankHeldBy(const std::vector<ListedRow>& rows, const std::vector<double>& entries,
                                            bool toppings) const {
  struct Known {
    int rank;
    bool held;
  };
  std::vector<Known> known;
  int top = 0;
  for (const auto& r : rows) {
    if (r.row->type != (toppings ? "topping" : "customer") || r.row->rank < 2) continue;
    top = std::max(top, r.row->rank);
    const double e = r.entryOf(entries);
    if (e == 0 || e == 1) known.push_back({r.row->rank, e == 1});
  }
  if (known.empty()) return std::nullopt;
  // A rank k explains a row when the row is held exactly if its rank is k or
  // below. The ranks explaining the most rows need not lie side by side.
  std::vector<std::ptrdiff_t> agreeing(static_cast<std::size_t>(top) + 1, -1);
  for (int k = 1; k <= top; ++k)
    agreeing[static_cast<std::size_t>(k)] =
        std::count_if(known.begin(), known.end(), [k](const Known& r) { return r.held == (r.rank <= k); });
  const auto most = *std::max_element(agreeing.begin(), agreeing.end());
  RankSet set;
  for (int k = 1; k <= top; ++k) {
    if (agreeing[static_cast<std::size_t>(k)] != most) continue;
    if (!set.spans.empty() && set.spans.back().hi == k - 1) set.spans.back().hi = k;
    else set.spans.push_back({static_cast<double>(k), static_cast<double>(k)});
  }
  // A list holding every row of the schedule tells no rank past its last.
  if (set.spans.back().hi == top) set.spans.back().hi = highestRank;
  return set;
}

SlotEvidence UserData::slotEvidence(const StoredProgress& stored, const StoredUnlocks& customers,
                                    const StoredUnlocks& toppings, bool firstVisitsStored) const {
  SlotEvidence e;
  e.highestRank = highestRank;
  e.lastDay = largestCount;
  if (stored.rank.sound) e.rank = stored.rank.value;
  if (stored.score.sound) e.scoreRank = rankReachedBy(stored.score.value);
  if (stored.day.sound) e.day = stored.day.value;
  const std::vector<ListedRow> rows = listedRows();
  e.customerRanks = rankHeldBy(rows, customers.entries, false);
  e.toppingRanks = rankHeldBy(rows, toppings.entries, true);

  double fillersHeld = 0, fillersUnknown = 0;
  for (const auto& r : rows) {
    const UnlockData& row = *r.row;
    if (r.at < 0) continue;
    const double entry = r.entryOf(r.topping ? toppings.entries : customers.entries);
    if (row.type == "filler") {
      e.fillerRows += 1;
      fillersHeld += entry == 1 ? 1 : 0;
      fillersUnknown += std::isnan(entry) ? 1 : 0;
    } else if (row.rank == 1 && row.type != "toppingfiller") {
      if (!std::isnan(entry)) e.rankOneRows.push_back({row.tag, entry == 1});
      // The cheat replay marks its rank-1 customers first seen on day 1; a
      // played first day brings them at its end, to come on a later day.
      const double first = r.entryOf(customerFirstVisit);
      if (!r.topping && firstVisitsStored && isDayNumber(first))
        e.rankOneSeenOnDayOne = e.rankOneSeenOnDayOne.value_or(false) || first == 1;
    }
  }
  if (fillersUnknown < e.fillerRows) {
    e.fillersHeld = fillersHeld;
    e.fillersUnknown = fillersUnknown;
  }
  if (firstVisitsStored)
    for (std::size_t n = 1; n < customerFirstVisit.size(); ++n)
      if (isDayNumber(customerFirstVisit[n])) e.latestFirstVisit = std::max(e.latestFirstVisit, customerFirstVisit[n]);
  e.ribbon = lastRibbon;
  return e;
}

// --- the rank, the score and the day ---

namespace {

// What disproves the nearest state with `rank` (and `day`, when given) that
// does not disprove `settled`, leaving out the stored value itself (`own`).
std::optional<std::vector<std::string>> disprovedBy(const SlotEvidence& e, const SettledProgress& settled, double rank,
                                                    std::optional<double> day, const char* own) {
  std::vector<SettledProgress> states = candidateStates(e);
  std::erase_if(states, [&](const SettledProgress& s) { return s.rank != rank || (day && s.day != *day); });
  if (states.empty()) return std::nullopt;
  const SettledProgress nearest = nearestState(e, states);
  std::vector<std::string> against, settledAgainst;
  e.disproofs(nearest, &against);
  e.disproofs(settled, &settledAgainst);
  std::erase_if(against, [&](const std::string& name) {
    return name == own || std::find(settledAgainst.begin(), settledAgainst.end(), name) != settledAgainst.end();
  });
  return against;
}

}  // namespace

void UserData::takeProgress(const StoredProgress& stored, const SlotEvidence& evidence,
                            const SettledProgress& settled) {
  myRank = settled.rank;
  currentDay = settled.day;

  if (!(stored.rank.sound && stored.rank.value == myRank)) {
    const std::string outcome = "; the rest of the slot proves rank " + num(myRank);
    if (stored.rank.sound) {
      const auto against = disprovedBy(evidence, settled, stored.rank.value, std::nullopt, "the rank");
      noteRepair("Save slot rank " + stored.rank.held + " disagrees with " +
                 (against && !against->empty() ? listed(*against) : std::string("the rest of the slot")) + outcome);
    } else if (stored.rank.number) {
      noteRepair("Save slot rank " + stored.rank.held + " is not a rank" + outcome);
    } else {
      noteRepair(keyText("rank") + " holds " + (stored.rank.held.empty() ? "nothing" : stored.rank.held) +
                 ", not a rank" + outcome);
    }
  }

  // The line for a score or a day read as a stand-in: one the slot lacks, one
  // that cannot be, or one the settled state disproves (`disproved`).
  auto noteStandIn = [&](const char* key, const StoredValue& v, const std::string& disproved,
                         const std::string& outcome) {
    if (v.held.empty())
      noteRepair("Save slot lacks \"" + std::string(key) + "\"" + outcome);
    else
      noteRepair(keyText(key) + " holds " + v.held + (v.sound ? disproved : "") + outcome);
  };

  // The score: whole points, no fewer than those at which the rank began, and
  // short of the next rank's limit where no day's end can have ranked up to it.
  const double begun = rankLimitAt(myRank);
  const double most = settled.mayHoldTheNextLimit() ? largestCount : rankLimitAt(myRank + 1) - 1;
  const std::string fraction = " no whole number of points";
  if (stored.score.sound && stored.score.value >= begun && stored.score.value <= most) {
    totalScore = stored.score.value;
    if (!stored.score.whole)
      noteRepair(keyText("score") + " holds " + stored.score.held + "," + fraction + "; it is read as " +
                 num(totalScore));
  } else if (stored.score.sound && stored.score.value > most) {
    totalScore = most;
    noteRepair(keyText("score") + " holds " + stored.score.held + (stored.score.whole ? "" : "," + fraction + ",") +
               " past rank " + num(myRank + 1) + "'s limit, on which the end of a day at rank " + num(myRank) +
               " would have ranked up; it is read as " + num(most) + ", the most rank " + num(myRank) + " holds");
  } else {
    noteStandIn("score", stored.score,
                (stored.score.whole ? "" : "," + fraction) + ", fewer than rank " + num(myRank) + " needs",
                "; it is read as " + num(begun) + ", the points at which rank " + num(myRank) + " begins");
    totalScore = begun;
  }

  // The day: a whole day the rest of the slot allows.
  if (stored.day.sound && stored.day.value == currentDay) {
    if (!stored.day.whole)
      noteRepair(keyText("day") + " holds " + stored.day.held + ", no whole day; it is read as " + num(currentDay));
  } else {
    std::string disproved = stored.day.whole ? "" : ", no whole day, and day " + num(stored.day.value);
    const auto against =
        stored.day.sound ? disprovedBy(evidence, settled, myRank, stored.day.value, "the day") : std::nullopt;
    if (!against)
      disproved += (stored.day.whole ? ", before rank " : " comes before rank ") + num(myRank) + " could be reached";
    else
      disproved += (stored.day.whole ? ", which disagrees with " : " disagrees with ") +
                   (against->empty() ? std::string("the rest of the slot") : listed(*against));
    noteStandIn("day", stored.day, disproved,
                "; it is read as " + num(currentDay) + ", the earliest day the rest of the slot allows");
  }
}

// --- the unlock lists and the first visits ---

UserData::Scheduled UserData::scheduledUnlock(const UnlockData& row, const SettledProgress& settled,
                                              double fillersBefore) {
  // A new game starts with the rank-0 rows, the end of the first day brings
  // those of rank 1 unless that day ranked up, each rank reached those of that
  // rank, and each day without a rank-up after the first the next filler
  // customer. Filler toppings come with the calendar: they may be there or not.
  if (row.type == "toppingfiller") return Scheduled::either;
  if (row.type == "filler") return fillersBefore < settled.fillers ? Scheduled::unlocked : Scheduled::locked;
  if (row.rank > settled.rank) return Scheduled::locked;
  if (row.rank == 1) return settled.hasRankOneRows() ? Scheduled::unlocked : Scheduled::locked;
  return Scheduled::unlocked;
}

void UserData::bringUnlocksIntoAgreement(std::vector<double>& list, const std::string& key, const StoredUnlocks& stored,
                                         const SettledProgress& settled) {
  const bool toppings = key != "unlocked";
  const bool revealed = key == "toppingsrevealed";
  const std::string kind = unlockListKind(key, myRank, currentDay);
  list = stored.entries;
  if (!stored.present)
    noteRepair(slot_repair::listLost(key, stored.instead,
                                     "it is rebuilt from the unlock schedule at rank " + num(myRank) + " on day " +
                                         num(currentDay)));
  else if (stored.held < list.size())
    noteRepair(kind, "it holds " + std::to_string(stored.held) + " of " + std::to_string(list.size()) + " entries");
  for (const auto& damage : stored.damaged) noteRepair(kind, damage);

  double fillersBefore = 0;
  for (const auto& r : listedRows()) {
    const UnlockData& row = *r.row;
    if (r.topping != toppings) continue;
    const Scheduled scheduled = scheduledUnlock(row, settled, fillersBefore);
    if (row.type == "filler") fillersBefore += 1;
    if (r.at < 0 || r.at >= static_cast<double>(list.size())) continue;
    double& entry = list[static_cast<std::size_t>(r.at)];
    if (std::isnan(entry)) entry = scheduled == Scheduled::unlocked ? 1 : 0;
    // A new game reveals every starter topping; a later one waits for its card.
    const bool starter = row.rank == 0 && row.type == "topping";
    double agreed = entry;
    if (scheduled == Scheduled::locked)
      agreed = 0;
    else if (scheduled == Scheduled::unlocked && (!revealed || starter))
      agreed = 1;
    if (agreed == entry) continue;
    std::string why;
    if (revealed && starter)
      why = "a new game reveals every starter";
    else if (row.type == "filler")
      why = "the days without a rank-up have brought " + num(settled.fillers) + " filler customers";
    else if (agreed == 1)
      why = "the schedule has given it";
    else if (row.rank == 1)
      why = settled.day < 2 ? "the first day has not ended" : "the first day ended with a rank-up";
    else
      why = "the schedule gives it at rank " + std::to_string(row.rank);
    noteRepair(kind, "\"" + row.tag + "\" is " +
                         (agreed == 1 ? (revealed ? "not revealed" : "locked")
                          : revealed  ? "revealed"
                                      : "unlocked") +
                         ", though " + why);
    entry = agreed;
  }
}

void UserData::rebuildLackedVisits(std::size_t firstHeld, std::size_t visitsHeld, const SettledProgress& settled) {
  // A customer comes on the day after its row is given, at the earliest: a
  // rank-0 one on day 1, a rank-1 one on day 2 (day 1 after the cheat replay),
  // one of rank k on day k, since a rank rises once a day at most, and the
  // j-th filler (from 0) on day j + 3, the first day's end bringing none.
  double fillersBefore = 0;
  for (const auto& r : listedRows()) {
    const UnlockData& row = *r.row;
    const bool filler = row.type == "filler";
    if (r.topping || (!filler && row.type != "customer")) continue;
    const double fillerAt = fillersBefore;
    if (filler) fillersBefore += 1;
    if (r.at < 0 || r.at >= static_cast<double>(customerFirstVisit.size())) continue;
    const auto n = static_cast<std::size_t>(r.at);
    const bool cheatMarked = settled.cheatReplay && !filler && row.rank == 1;
    if (n >= visitsHeld && cheatMarked) customerVisits[n] = 1;
    if (n < firstHeld) continue;
    double earliest = row.rank == 0 ? 1 : row.rank == 1 ? (cheatMarked ? 1 : 2) : row.rank;
    if (filler) earliest = std::max(fillerAt + 3, static_cast<double>(row.rank) + 1);
    customerFirstVisit[n] = customersUnlocked[n] == 1 ? std::min(earliest, currentDay) : 0;
  }
}

void UserData::bringFirstVisitsIntoAgreement(const SettledProgress& settled) {
  // Only the cheat replay marks its rank-1 customers first seen on day 1, and
  // as visited once, so that a visit of theirs leaves the mark. A played first
  // day brings them at its end: the second day is the first they can come.
  for (const auto& r : listedRows()) {
    if (r.topping || r.row->type != "customer" || r.row->rank != 1 || r.at < 0) continue;
    const auto n = static_cast<std::size_t>(r.at);
    if (n >= customerFirstVisit.size() || n >= customerVisits.size()) continue;
    double& first = customerFirstVisit[n];
    double& visits = customerVisits[n];
    if (settled.cheatReplay) {
      if (first == 1 && visits >= 1) continue;
      noteRepair(keyText("first") +
                     " disagrees with the cheat replay that built the slot, which marks its rank-1 "
                     "customers first seen on day 1; they are marked so",
                 "\"" + r.row->tag + "\" first seen on day " + num(first));
      first = 1;
      visits = std::max(visits, 1.0);
    } else if (first == 1) {
      const double read = settled.hasRankOneRows() ? 2 : 0;
      noteRepair(keyText("first") +
                     " holds day 1 for a rank-1 customer, which only the cheat replay marks; it is "
                     "read as day 2, the first they can come, or as never seen where the slot "
                     "has not unlocked them",
                 "\"" + r.row->tag + "\" reads " + num(read));
      first = read;
    }
  }
}

}  // namespace dinerGame::data
