// A loaded slot as evidence: the unlock schedule and the rank limits tie the
// rank, the score, the day, the unlock lists, the first visits and the ribbon
// to one another. Play leaves them agreeing, so the slot is read as the state
// play can reach that the fewest of them disprove, and that rewrites the
// fewest of its values (SlotEvidence.hpp); the lists then follow from that
// state alone.
#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/SlotRepairText.hpp"
#include "dinerGame/data/UnlockData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::data {

using slot_repair::keyText;

namespace {

std::string num(double v) { return rt::numberToText(v); }

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return out;
}

}  // namespace

bool UserData::isDayNumber(double v) { return v >= 0 && v <= largestCount && std::floor(v) == v; }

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
      // A damaged entry there is told with the list's other damage, once.
      if (!sound) out.damaged.push_back("entry 0 holds " + describedKind(e));
      else if (e.asNumber() != 0)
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

std::vector<UserData::ListedRow> UserData::placedRows() const {
  std::vector<ListedRow> rows = listedRows();
  std::erase_if(rows, [](const ListedRow& r) { return r.at < 0; });
  return rows;
}

double UserData::ListedRow::entryOf(const std::vector<double>& list) const {
  return at >= 0 && at < static_cast<double>(list.size()) ? list[static_cast<std::size_t>(at)] : std::nan("");
}

SlotEvidence UserData::slotEvidence(const StoredProgress& stored, const StoredUnlocks& customers,
                                    const StoredUnlocks& toppings, const StoredUnlocks& revealed,
                                    const std::vector<double>& visitsStored) const {
  SlotEvidence e;
  e.highestRank = highestRank;
  e.lastDay = largestCount;
  if (stored.rank.sound) e.rank = stored.rank.value;
  if (stored.score.sound) {
    e.score = stored.score.value;
    e.scoreRank = rankReachedBy(stored.score.value);
  }
  if (stored.day.sound) e.day = stored.day.value;
  e.scoreWhole = !stored.score.sound || stored.score.whole;
  e.dayWhole = !stored.day.sound || stored.day.whole;
  e.ribbon = lastRibbon;
  for (const auto& item : furniInventory)
    if (isDayNumber(item.days) && freshnessAfterNights(item.days) == item.freshness) e.itemNights.push_back(item.days);
  e.replayRank = cheatReplayRank(myName);
  e.nameKnown = nameKnown_;
  e.talliesEmpty = talliesHeldEmpty_;
  e.tallies = gameObj->challengeManager->getNumberOfBadges();
  if (e.replayRank && *e.replayRank >= 2) e.replayScore = rankLimitAt(*e.replayRank) + 1;
  double fillers = 0;
  for (const auto& r : placedRows()) {
    SlotRow row;
    row.rank = r.row->rank;
    row.tag = r.row->tag;
    const std::string& type = r.row->type;
    row.kind = type == "topping"         ? SlotRow::Kind::topping
               : type == "toppingfiller" ? SlotRow::Kind::fillerTopping
               : type == "filler"        ? SlotRow::Kind::filler
                                         : SlotRow::Kind::customer;
    if (row.kind == SlotRow::Kind::filler) row.fillerAt = fillers++;
    if (r.topping) {
      row.unlocked = r.entryOf(toppings.entries);
      row.revealed = r.entryOf(revealed.entries);
    } else {
      row.unlocked = r.entryOf(customers.entries);
      // The first visits as read: a damaged or missing one is NaN.
      row.first = r.entryOf(customerFirstVisit);
      // The visits as the load keeps them: a count that is no whole number as
      // its whole part, so that a customer it counts served has been seen.
      const double visits = std::floor(r.entryOf(visitsStored));
      row.visits = isDayNumber(visits) ? visits : std::nan("");
    }
    e.rows.push_back(std::move(row));
  }
  e.summarize();
  e.markedReplays = markedReplays(e, stored);
  return e;
}

std::vector<SlotEvidence::Replay> UserData::markedReplays(const SlotEvidence& e, const StoredProgress& stored) const {
  // Only the cheat replay marks a rank-1 customer first seen on day 1; it
  // marks those of each rank before its own on their rank's day, visited.
  std::vector<SlotEvidence::Replay> out;
  const bool rankOneMarked = std::any_of(e.rows.begin(), e.rows.end(), [](const SlotRow& r) {
    return r.kind == SlotRow::Kind::customer && r.rank == 1 && r.first == 1;
  });
  if (!rankOneMarked) return out;
  auto markedAt = [&](double rank) {
    bool any = false;
    for (const auto& r : e.rows) {
      if (r.kind != SlotRow::Kind::customer || r.rank != rank) continue;
      if (r.first != rank || !(r.visits >= 1)) return false;
      any = true;
    }
    return any;
  };
  // The ranks the marks run to, and past one of them damaged (the customers
  // of the replay's own rank may come on its day, so the marks may seem to
  // run one rank further); the rank and the day the slot holds, which a
  // replay's days after it leave no lower.
  double marked = 1;
  while (marked < cheatRankCap && markedAt(marked + 1)) ++marked;
  double pastOne = marked + 1;
  while (pastOne < cheatRankCap && markedAt(pastOne + 1)) ++pastOne;
  std::vector<double> ranks = {1, marked, marked + 1, pastOne, pastOne + 1};
  for (const auto& v : {stored.rank, stored.day})
    if (v.sound) ranks.push_back(v.value);
  for (double rank : ranks) {
    if (rank < 1 || rank > cheatRankCap || std::floor(rank) != rank) continue;
    if (std::any_of(out.begin(), out.end(), [&](const SlotEvidence::Replay& r) { return r.rank == rank; })) continue;
    out.push_back({rank, rank >= 2 ? rankLimitAt(rank) + 1 : 0});
  }
  return out;
}

// --- the rank, the score and the day ---

namespace {

// What disproves the nearest state with `rank` (and `day`, when given) that
// does not disprove `settled`, leaving out the stored value itself (`own`).
std::optional<std::vector<std::string>> disprovedBy(const SlotEvidence& e, const SettledProgress& settled, double rank,
                                                    std::optional<double> day, const std::string& own,
                                                    std::optional<bool> firstDayRankedUp = std::nullopt) {
  std::vector<SettledProgress> states = candidateStates(e);
  std::erase_if(states, [&](const SettledProgress& s) {
    return s.rank != rank || (day && s.day != *day) ||
           (firstDayRankedUp && (s.firstDayRankedUp != *firstDayRankedUp || s.replayRank != settled.replayRank));
  });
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

std::string UserData::settledAs() const {
  // The rank and the day a list is set by, with the keys that hold them where
  // the slot holds them so: when they win against the list, the line says so.
  std::string out = "rank " + num(myRank) + " on day " + num(currentDay);
  if (rankAsStored_ && dayAsStored_) out += ", the \"rank\" and the \"day\" the slot holds";
  else if (rankAsStored_) out += ", the \"rank\" the slot holds";
  else if (dayAsStored_) out += ", the \"day\" the slot holds";
  return out;
}

std::string UserData::afterTheDay() const {
  return dayAsStored_ ? "after the \"day\" the slot holds (" + num(currentDay) + ")"
                      : "after the day being played (" + num(currentDay) + ")";
}

void UserData::takeProgress(const StoredProgress& stored, const SlotEvidence& evidence,
                            const SettledProgress& settled) {
  myRank = settled.rank;
  currentDay = settled.day;
  rankAsStored_ = stored.rank.sound && stored.rank.value == myRank;
  dayAsStored_ = stored.day.sound && stored.day.whole && stored.day.value == currentDay;

  if (!rankAsStored_) {
    const std::string outcome = "; the rest of the slot proves rank " + num(myRank);
    if (stored.rank.sound) {
      const auto against = disprovedBy(evidence, settled, stored.rank.value, std::nullopt, "the \"rank\"");
      noteRepair(keyText("rank") + " holds " + stored.rank.held + ", which disagrees with " +
                 (against && !against->empty() ? listed(*against) : std::string("the rest of the slot")) + outcome);
    } else if (stored.rank.number) {
      noteRepair(keyText("rank") + " holds " + stored.rank.held + ", not a rank" + outcome);
    } else if (stored.rank.held.empty()) {
      noteRepair("Save slot lacks \"rank\"" + outcome);
    } else {
      noteRepair(keyText("rank") + " holds " + stored.rank.held + ", not a rank" + outcome);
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
  // short of the next rank's limit where no day's end can have ranked up to it;
  // none before the first day's end, and on the cheat replay's day those it gave.
  const bool noDayEnded = currentDay == 1;
  const bool replayDay = settled.replayRank >= 2 && currentDay == settled.replayRank;
  const double begun = noDayEnded ? 0 : replayDay ? rankLimitAt(myRank) + 1 : rankLimitAt(myRank);
  const double most = noDayEnded || replayDay                ? begun
                      : settled.rankReachedLastNight || myRank >= highestRank ? largestCount
                                                      : rankLimitAt(myRank + 1) - 1;
  const std::string fraction = " no whole number of points";
  // Where the rank or the day as stored win against another value, its line names them.
  const std::string theRank = "rank " + num(myRank) + (rankAsStored_ ? " (the \"rank\" the slot holds)" : "");
  const std::string theDay = "day " + num(currentDay) + (dayAsStored_ ? " (the \"day\" the slot holds)" : "");
  if (stored.score.sound && stored.score.value >= begun && stored.score.value <= most) {
    totalScore = stored.score.value;
    if (!stored.score.whole)
      noteRepair(keyText("score") + " holds " + stored.score.held + "," + fraction + "; it is read as " +
                 num(totalScore));
  } else if (stored.score.sound && (noDayEnded || replayDay)) {
    totalScore = begun;
    noteRepair(keyText("score") + " holds " + stored.score.held + " on " + theDay + ", " +
               (noDayEnded ? "before any day's end has given points"
                           : "the day the cheat replay to rank " + num(myRank) + " leaves " + num(begun) +
                                 " points on, with no day ended since") +
               "; it is read as " + num(begun));
  } else if (stored.score.sound && stored.score.value > most) {
    totalScore = most;
    // Rank 2 reached at the first day's end: what tells that it ranked up.
    std::string firstDay;
    if (myRank == 2 && settled.firstDayRankedUp && settled.replayRank < 2)
      if (const auto against =
              disprovedBy(evidence, settled, myRank, currentDay, "the \"score\"", /*firstDayRankedUp=*/false);
          against && !against->empty())
        firstDay = ", the first day having ended with a rank-up, as " + listed(*against) + " tell";
    noteRepair(keyText("score") + " holds " + stored.score.held + (stored.score.whole ? "" : "," + fraction + ",") +
               " past rank " + num(myRank + 1) + "'s limit, on which the end of a day at " + theRank + " before " +
               theDay + " would have ranked up" + firstDay + "; it is read as " + num(most) + ", the most rank " +
               num(myRank) + " holds");
  } else {
    noteStandIn("score", stored.score,
                (stored.score.whole ? "" : "," + fraction) + ", fewer than " + theRank + " needs",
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
        stored.day.sound ? disprovedBy(evidence, settled, myRank, stored.day.value, "the \"day\"") : std::nullopt;
    if (!against)
      disproved += (stored.day.whole ? ", before rank " : " comes before rank ") + num(myRank) + " could be reached";
    else
      disproved += (stored.day.whole ? ", which disagrees with " : " disagrees with ") +
                   (against->empty() ? std::string("the rest of the slot") : listed(*against));
    noteStandIn("day", stored.day, disproved,
                "; it is read as " + num(currentDay) + ", the earliest day the rest of the slot allows" +
                    (rankAsStored_ ? " at " + theRank : ""));
  }
}

// --- the unlock lists and the first visits ---

void UserData::bringUnlocksIntoAgreement(std::vector<double>& list, const std::string& key, const StoredUnlocks& stored,
                                         const SlotEvidence& evidence, const SettledProgress& settled,
                                         const std::string& settledText) {
  const bool toppings = key != "unlocked";
  const bool revealed = key == "toppingsrevealed";
  list = stored.entries;
  // Each entry the list holds soundly and the state gives otherwise, with why.
  std::vector<std::string> disagreeing;
  const std::vector<ListedRow> rows = placedRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SlotRow& row = evidence.rows[i];
    if (row.isTopping() != toppings || rows[i].at >= static_cast<double>(list.size())) continue;
    double& entry = list[static_cast<std::size_t>(rows[i].at)];
    const double agreed = revealed ? evidence.revealedIn(row, settled) : evidence.entryIn(row, settled);
    const double was = entry;
    entry = agreed;
    if (std::isnan(was) || agreed == was) continue;
    std::string why;
    if (revealed && row.rank <= 0 && row.kind == SlotRow::Kind::topping)
      why = "a new game reveals every starter";
    else if (row.kind == SlotRow::Kind::filler)
      why = "the days without a rank-up have brought " + num(settled.fillers) + " filler customers";
    else if (agreed == 1)
      why = "the schedule has given it";
    else if (row.rank == 1)
      why = settled.day < 2 ? "the first day has not ended" : "the first day ended with a rank-up";
    else
      why = "the schedule gives it at rank " + num(row.rank);
    disagreeing.push_back("\"" + row.tag + "\" is " +
                          (agreed == 1 ? (revealed ? "not revealed" : "locked")
                           : revealed  ? "revealed"
                                       : "unlocked") +
                          ", though " + why);
  }
  // Where the list's own entries give way to the rank and the day the slot
  // holds, the line names those keys too: the damage may be theirs.
  const std::string kind = keyText(key) +
                           " lacks entries, holds entries other than 0 and 1 or disagrees with the unlock schedule; "
                           "they are set as the schedule gives them at " +
                           (disagreeing.empty() ? "rank " + num(myRank) + " on day " + num(currentDay) : settledText);
  // A list told holding more entries than its table is mended under that line.
  if (stored.present && toldOf(key)) return;
  if (!stored.present)
    noteRepair(slot_repair::listLost(key, stored.instead,
                                     "it is rebuilt from the unlock schedule at rank " + num(myRank) + " on day " +
                                         num(currentDay)));
  else if (stored.held < list.size())
    noteRepair(kind, "it holds " + std::to_string(stored.held) + " of " + std::to_string(list.size()) + " entries");
  for (const auto& damage : stored.damaged) noteRepair(kind, damage);
  for (const auto& d : disagreeing) noteRepair(kind, d);
}

void UserData::bringCustomerDaysIntoAgreement(const SlotEvidence& evidence, const SettledProgress& settled) {
  // Each first visit as the settled state allows it, and the cheat replay's
  // marks. A first visit the slot lacks was told with its list: it is rebuilt
  // as the earliest day the state lets its customer come.
  const std::vector<ListedRow> rows = placedRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SlotRow& row = evidence.rows[i];
    if (!row.isCustomer()) continue;
    const auto n = static_cast<std::size_t>(rows[i].at);
    if (n >= customerFirstVisit.size() || n >= customerVisits.size()) continue;
    double& first = customerFirstVisit[n];
    double& visits = customerVisits[n];
    const double agreedFirst = evidence.firstVisitIn(row, settled);
    const std::string who = "\"" + row.tag + "\"";
    if (const auto marked = evidence.markedDay(row, settled)) {
      // A value its key's own line has told already is mended under it.
      const bool firstOff = !std::isnan(row.first) && row.first != *marked && !toldOf("first");
      const bool visitsOff = !std::isnan(row.visits) && visits < 1 && !toldOf("visits");
      if (firstOff || visitsOff)
        noteRepair("Save slot keys \"first\" and \"visits\" disagree with the cheat replay that built the slot, which "
                   "marks its rank-1 customers, and those of each rank before its last, first seen on their rank's "
                   "day and visited; they are marked so",
                   who + " first seen on day " + num(row.first) + " with " + num(visits) + " orders served");
      first = *marked;
      visits = std::isnan(visits) ? 1 : std::max(visits, 1.0);
      continue;
    }
    const double was = row.first;
    first = agreedFirst;
    // A list whose own line has told its damage (entries it lacks, or holds of
    // another kind) is mended under it.
    if (std::isnan(was) || agreedFirst == was || toldOf("first")) continue;
    const std::string example = who + " on day " + num(was) + " reads " + num(agreedFirst);
    // What the slot is read as, against this mark alone, names the values it keeps.
    if (row.kind == SlotRow::Kind::customer && row.rank == 1 && was == 1)
      noteRepair(keyText("first") + " holds day 1 for a rank-1 customer, which only the cheat replay marks; the slot "
                                    "is read as built by none, at " +
                     settledAs() +
                     (evidence.nameKnown && !evidence.replayRank ? ", its \"playername\" asking for none" : "") +
                     "; it is read as day 2, the first they can come, or as never seen where the slot has not "
                     "unlocked them",
                 example);
    else if (evidence.entryIn(row, settled) != 1)
      noteRepair(keyText("first") +
                     " holds first visits of customers the slot has not unlocked; they are read as never seen",
                 example);
    else if (was > currentDay)
      noteRepair(keyText("first") + " holds first visits " + afterTheDay() + "; they are read as that day", example);
    else if (was == 0 && row.rank <= 0 && row.kind == SlotRow::Kind::customer)
      noteRepair(keyText("first") +
                     " holds no first visit for a starting customer, whom a new game marks seen on day 1; it is "
                     "read as day 1",
                 example);
    else if (was == 0)
      noteRepair(keyText("first") +
                     " holds no first visit for customers \"visits\" counts served; each is read as the earliest "
                     "day the rest of the slot lets them come",
                 example);
    else
      noteRepair(keyText("first") +
                     " holds first visits before the earliest day the rest of the slot lets their customers come; "
                     "each is read as that day",
                 example);
  }
  // Entries of no schedule row, should the catalogue hold any, are no visit.
  for (double& first : customerFirstVisit)
    if (std::isnan(first)) first = 0;
}

void UserData::bringCustomerRecordsIntoAgreement() {
  // A customer still locked has never been served; a star is won on an order
  // served, and the fifth star of a row turns into a seal.
  const std::size_t customers = std::min({customersUnlocked.size(), customerVisits.size(), customerStars.size(),
                                          customerSeals.size(), customerFirstVisit.size()});
  // An entry that held no number reads as one the list lacks: nothing served or won.
  for (auto* list : {&customerVisits, &customerStars, &customerSeals})
    for (double& v : *list)
      if (std::isnan(v)) v = 0;
  for (std::size_t n = 1; n < customers; ++n) {
    double &visits = customerVisits[n], &stars = customerStars[n], &seals = customerSeals[n];
    const std::string who = "customer " + std::to_string(n);
    if (customersUnlocked[n] != 1) {
      for (auto [value, key] : {std::pair{&visits, "visits"}, std::pair{&stars, "stars"}, std::pair{&seals, "seals"}})
        if (*value != 0) {
          if (!toldOf(key))
            noteRepair(keyText(key) + " holds entries for customers the slot has not unlocked, who have never been "
                                      "served; they are read as 0",
                       who + " holds " + num(*value));
          *value = 0;
        }
      continue;
    }
    if (5 * seals + stars <= visits) continue;
    // As few values rewritten as can be: the seals and the stars brought down
    // to what the orders served allow, or the orders up to what they take.
    const double sealsAllowed = std::min(seals, std::floor(visits / 5));
    const double starsAllowed = std::min(stars, visits - 5 * sealsAllowed);
    if ((sealsAllowed != seals) + (starsAllowed != stars) > 1 && customerFirstVisit[n] > 0) {
      noteRepair(keyText("visits") + " holds fewer orders served than a customer's \"stars\" and \"seals\" were won "
                                     "on; they are read as that many",
                 who + " with " + num(visits));
      visits = 5 * seals + stars;
      continue;
    }
    // A count the range check brought down is told by its line already.
    if (sealsAllowed != seals && !toldOf("seals"))
      noteRepair(keyText("seals") + " holds more seals than five stars to each order \"visits\" counts served "
                                    "allow; they are read as that many",
                 who + " with " + num(seals));
    if (starsAllowed != stars && !toldOf("stars"))
      noteRepair(keyText("stars") + " holds more stars than the orders \"visits\" counts served allow, a star to "
                                    "each; they are read as that many",
                 who + " with " + num(stars));
    seals = sealsAllowed;
    stars = starsAllowed;
  }
}

}  // namespace dinerGame::data
