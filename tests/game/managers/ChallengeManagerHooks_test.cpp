// What each progress hook counts: served orders, customer sets, furniture,
// clothing and meter awards, and the tallies a save slot gives back.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "support/ProfileGame.hpp"

using dinerGame::data::Challenge;
using dinerGame::managers::ChallengeManager;
using testing_support::ProfileGame;

namespace {

// The indexes of the badges whose tally is not 0.
std::set<std::size_t> counted(const ChallengeManager& m) {
  std::set<std::size_t> out;
  for (std::size_t i = 0; i < m.badges.size(); ++i)
    if (m.badges[i].tally != 0) out.insert(i);
  return out;
}

// The four grades come in the order recordServeOrder takes them, and badges lists exactly the
// indexes expected to have a tally afterwards.
struct ServedOrder {
  const char* what;
  double wait, sauce, grill, build;
  std::vector<std::string> toppings;
  std::set<std::size_t> badges;
};

TEST(BadgeHooks, ServeOrderCountsToppingsOnThePlateAndPerfectGrades) {
  // Neighbouring rows differ in one thing, which shows what a badge depends on. Leaving out ranch
  // drops only badge 70, and a build grade of 99 instead of 100 drops 25 and 27 but keeps 23, 24
  // and 26.
  const std::vector<ServedOrder> rows = {
      {"wings, bbq and ranch", 0, 0, 0, 0, {"wing", "bbq", "ranch"}, {50, 51, 70, 76}},
      {"the dip left off the plate", 0, 0, 0, 0, {"wing", "bbq"}, {50, 51, 76}},
      {"building at 99", 100, 100, 100, 99, {}, {23, 24, 26}},
      {"every grade perfect", 100, 100, 100, 100, {}, {23, 24, 25, 26, 27}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a new profile, because tallies add up over orders and would leak into the next
    // row.
    ProfileGame g;
    // Dod has no visit: the customer-set badges keep a tally of 0.
    g.badges().recordServeOrder("Dod", row.wait, row.sauce, row.grill, row.build, 500, row.toppings, {});
    EXPECT_EQ(counted(g.badges()), row.badges);
  }
}

TEST(BadgeHooks, ServeCustomersCountsTheSetAndPaysOnItsLastMember) {
  ProfileGame g;
  auto serve = [&](const std::string& name) {
    // The visit has to be recorded first: the customer sets are tallied from the profile's visits,
    // so the order would otherwise miss the customer being served.
    g.user().recordCustomerVisit(g.game.customerData->getCustomerIndex(name));
    g.badges().recordServeOrder(name, 0, 0, 0, 0, 0, {}, {});
  };
  const Challenge& family = g.badges().badges[32];
  // The title confirms that index 32 is still the intended badge, so a reordered badge list stops
  // the test here instead of giving puzzling tallies.
  ASSERT_EQ(family.title, "Dedazu Family");
  serve("Ponna Dedazu");
  EXPECT_EQ(g.badges().badges[36].tally, 1);  // everyone served so far, out of all customers
  serve("Tesso Dedazu");
  serve("Kalbo Dedazu");
  EXPECT_EQ(family.tally, 3);
  // The last member comes in (served elsewhere), then someone outside the set: no recount.
  g.user().recordCustomerVisit(g.game.customerData->getCustomerIndex("Little Omessu"));
  serve("Dod");
  // Still 3 although all four members have now visited: the set is recounted only when the
  // customer being served belongs to it.
  EXPECT_EQ(family.tally, 3);
  EXPECT_FALSE(g.user().hasBadge(32));
  serve("Little Omessu");
  // This is Little Omessu's second recorded visit, yet the tally is 4 and not 5, so the set counts
  // customers and not visits.
  EXPECT_EQ(family.tally, 4);
  EXPECT_TRUE(g.user().hasBadge(32));
  EXPECT_EQ(g.badges().badgeQueue, std::vector<double>{32});
}

// A paid badge goes on counting but is never paid again.
TEST(BadgeHooks, AnEarnedBadgeKeepsCountingAndIsPaidOnce) {
  ProfileGame g;
  for (int i = 0; i < 3; ++i) g.badges().recordRibbon();
  EXPECT_EQ(g.badges().badges[28].tally, 3);
  // 4000 is the reward for a single payment; paying at each of the three ribbons would give 12000.
  EXPECT_EQ(g.user().totalTips, 4000);
  EXPECT_EQ(g.badges().badgeQueue, std::vector<double>{28});
}

// A badge list with the kinds the game's own list does not use.
struct ItemBadges : ::testing::Test {
  ProfileGame g;
  // Members are initialised in the order they are declared, so g has to stay above this reference
  // into it.
  ChallengeManager& m = g.badges();

  // The key names the parameter the filter is stored under, "upgrades" or "machine" here. With no
  // key the parameter is left out altogether, which is different from passing an empty filter.
  static Challenge badge(const std::string& type, double target, const char* key = nullptr, rt::Value filter = {}) {
    rt::Value p = rt::Value::newObject();
    p["targetAmount"] = target;
    p["title"] = type;
    p["rewardMoney"] = 1000;
    if (key) p[key] = filter;
    Challenge b(type, p);
    return b;
  }
  static rt::Value list(std::initializer_list<const char*> items) {
    rt::Value out = rt::Value::newArray();
    for (const char* s : items) out.array().push_back(std::string(s));
    return out;
  }
  // The prize kinds take no filter of their own; the test gives them one.
  static Challenge prize(const std::string& type, rt::Value upgrades) {
    Challenge b = badge(type, 0);
    // Target and filter are written after construction, so they hold whatever the constructor made
    // of the parameters for this kind.
    b.targetAmount = 1;
    b.upgrades = std::move(upgrades);
    return b;
  }

  ItemBadges() {
    // The built-in badges are removed first, so that the positions pushed below start at 0. The
    // tests refer to badges by these numbers; new ones belong at the end.
    m.badges.clear();
    m.badges.push_back(badge(Challenge::FURNITURE, 2, "upgrades", "any"));                       // 0
    m.badges.push_back(badge(Challenge::FURNITURE, 1, "upgrades", list({"sofa", "lamp"})));      // 1
    m.badges.push_back(badge(Challenge::FURNITURE, 1, "upgrades", "furni_12"));                  // 2
    m.badges.push_back(prize(Challenge::REWARDFURNI, "any"));                                    // 3
    m.badges.push_back(prize(Challenge::REWARDANY, list({"sofa", "shirt_01"})));                 // 4
    m.badges.push_back(badge(Challenge::CLOTHING, 1, "upgrades", list({"shirt_01"})));           // 5
    m.badges.push_back(prize(Challenge::REWARDCLOTHING, "any"));                                 // 6
    m.badges.push_back(badge(Challenge::METER, 3));                                              // 7: any machine, any award
    m.badges.push_back(badge(Challenge::METER, 1, "machine", "fryer"));                          // 8
    // The text is a comma-separated choice: gold or silver on the fryer counts, bronze does not.
    m.badges.back().scoreType = "gold,silver";
    m.badges.push_back(badge(Challenge::PURCHASES, 1, "upgrades", "any"));                       // 9
    // Expected in none of the rows below, not even for won items: with no filter this kind matches
    // nothing, whereas "any" matches everything.
    m.badges.push_back(badge(Challenge::REWARDANY, 0));                                          // 10: no filter at all
  }
};

TEST_F(ItemBadges, FurnitureClothingAndMeterHooksPickTheirBadges) {
  struct Row {
    const char* what;
    std::function<void(ChallengeManager&)> call;
    std::set<std::size_t> badges;
  };
  // The last argument tells a win from a purchase, and each reaches only its own kinds of badge. A
  // filter may match either of the first two arguments: the list in badge 1 matches "sofa", while
  // badge 2 matches "furni_12" whatever the item is called.
  const std::vector<Row> rows = {
      {"bought sofa", [](auto& h) { h.recordFurniture("sofa", "furni_3", false); }, {0, 1}},
      {"bought by key", [](auto& h) { h.recordFurniture("rug", "furni_12", false); }, {0, 2}},
      {"won sofa", [](auto& h) { h.recordFurniture("sofa", "furni_3", true); }, {3, 4}},
      {"bought shirt", [](auto& h) { h.recordClothing("shirt_01", "shirt_01", false); }, {5}},
      {"won shirt", [](auto& h) { h.recordClothing("shirt_01", "c", true); }, {4, 6}},
      {"won hat", [](auto& h) { h.recordClothing("hat01", "c", true); }, {6}},
      {"gold on the fryer", [](auto& h) { h.recordMeterAward("fryer", "gold"); }, {7, 8}},
      {"silver on the fryer", [](auto& h) { h.recordMeterAward("fryer", "silver"); }, {7, 8}},
      {"bronze on the fryer", [](auto& h) { h.recordMeterAward("fryer", "bronze"); }, {7}},
      {"gold on another machine", [](auto& h) { h.recordMeterAward("grill", "gold"); }, {7}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The manager is shared by all rows, so the tallies go back to 0 before each call. A badge
    // whose target was met by an earlier row still counts, because earning it does not stop its
    // tally.
    m.resetAllTallies();
    row.call(m);
    EXPECT_EQ(counted(m), row.badges);
  }
}

TEST_F(ItemBadges, PaidOnceWhenTheTargetIsMet) {
  // The target is 2, so the second purchase pays and the third only raises the tally. The rug
  // matches neither "sofa" nor "furni_12", which leaves badge 0 as the only source of the 1000.
  for (int i = 0; i < 3; ++i) m.recordFurniture("rug", "furni_9", false);
  EXPECT_EQ(m.badges[0].tally, 3);
  EXPECT_TRUE(g.user().hasBadge(0));
  EXPECT_EQ(g.user().totalTips, 1000);
  for (int i = 0; i < 4; ++i) m.recordMeterAward("grill", "bronze");
  EXPECT_TRUE(g.user().hasBadge(7));
  // The queue holds each badge once, in the order they were earned, even though the fourth award
  // goes past the target of 3.
  EXPECT_EQ(m.badgeQueue, (std::vector<double>{0, 7}));
}

// What a slot holds under "medalProgress" comes back as tallies; a full tally is not paid.
TEST(BadgeHooks, LoadingTalliesFromASlot) {
  struct Row {
    const char* what;
    rt::Value saved;
    std::vector<std::pair<std::size_t, double>> tallies;
  };
  auto entries = [](std::size_t n, double each) {
    rt::Value out = rt::Value::newArray();
    for (std::size_t i = 0; i < n; ++i) out.array().push_back(each);
    return out;
  };
  rt::Value mixed = entries(90, 2);
  mixed.array().items[0] = std::string("5");
  mixed.array().items[1] = false;
  mixed.array().items[2] = std::string("many");
  mixed.array().items[3] = rt::Value();
  const std::vector<Row> rows = {
      // An entry that is no number counts nothing, a numeric text among them.
      {"text, false, not a number, nothing", mixed, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {89, 2}}},
      {"a short list", entries(80, 2), {{79, 2}, {80, 0}, {89, 0}}},
      {"a long list", entries(120, 2), {{0, 2}, {89, 2}}},
      {"not a list", rt::Value(std::string("junk")), {{0, 0}, {89, 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProfileGame first;
    first.user().createNewSlot(1, "Zadud", "zovid");
    auto so = first.registry.getLocal("tulloscrisporahd1", "/");
    // The list is written straight into the slot's stored data, which lets the rows hold values
    // that normal play would not save.
    so->data()["medalProgress"] = row.saved;
    so->flush();

    // A second game on the same store reads the slot as after a restart. The flush has to come
    // before it, so that the changed data is there to load.
    ProfileGame g(first.store);
    // Starting from 7 makes a 0 meaningful: loading has to overwrite every tally, including those
    // a short or unusable list gives no value for.
    for (auto& b : g.badges().badges) b.tally = 7;  // left by another slot
    g.user().loadData(1);
    for (const auto& [i, tally] : row.tallies) EXPECT_EQ(g.badges().badges[i].tally, tally) << "badge " << i;
    // Loading only sets the tallies. Payment belongs to the recording hooks, so nothing is earned
    // or queued here, whatever the slot contains.
    EXPECT_FALSE(g.user().hasBadge(0));
    EXPECT_TRUE(g.badges().badgeQueue.empty());
  }
}

}  // namespace
