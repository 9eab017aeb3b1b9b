// Totals over the definition table. A slip in one row of the table changes at
// least one of these counts, which is what they are here to catch.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/data/customers/CustomerDefinition.hpp"

using dinerGame::data::CustomerOrder;
using dinerGame::data::customers::CustomerDefinition;
using dinerGame::data::customers::customerDefinitionTable;

namespace {

using Tally = std::map<std::string, int>;

// Builds one CustomerDefinition object per table row before a test body runs; googletest makes a
// fresh fixture per test, so no test sees another's objects. Tests address customers by number
// rather than by index, and the helpers do the shift by one.
class CustomerDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& row : customerDefinitionTable()) defs.push_back(std::make_unique<CustomerDefinition>(row));
  }
  // Number n (1 to 89).
  const CustomerDefinition& def(int n) const { return *defs.at(static_cast<std::size_t>(n - 1)); }
  const CustomerOrder& order(int n) const { return def(n).customerOrders.at(0); }
  // The customers' own recipes, 2 to 89 (the critic's is the base default).
  template <class F>
  void forOwnOrders(F f) const {
    // The bound is a literal, so a row added to the table would not enter the totals; it is the
    // size check in the first test that reports it. Numbers 2 to 89 give 88 orders.
    for (int n = 2; n <= 89; ++n) f(n, order(n));
  }
  std::vector<int> numbersWhere(bool (*pred)(const CustomerDefinition&)) const {
    std::vector<int> out;
    for (int n = 1; n <= 89; ++n)
      if (pred(def(n))) out.push_back(n);
    return out;
  }

  std::vector<std::unique_ptr<CustomerDefinition>> defs;
};

// Turns a count or amount into a map key and cuts off fractions: 4 gives "4", and 4.5 would be
// counted under "4" as well.
std::string num(double v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

TEST_F(CustomerDefinitions, EveryDefinitionHoldsOneRegularRecipe) {
  ASSERT_EQ(defs.size(), 89u);
  for (int n = 1; n <= 89; ++n) {
    // Must be an ASSERT: the lines below call order(n), which would throw on an empty recipe list.
    ASSERT_EQ(def(n).customerOrders.size(), 1u) << n;
    EXPECT_EQ(order(n).month, 0) << n;
    // Compares addresses, not contents: the lookup has to hand back the stored recipe itself. With
    // a single recipe of month 0, the arguments 1 and 10 both lead to it.
    EXPECT_EQ(def(n).getCustomerOrder(1, true), &order(n)) << n;
    EXPECT_EQ(def(n).getCustomerOrder(10), &order(n)) << n;
  }
}

TEST_F(CustomerDefinitions, WingRowTotals) {
  Tally rowsByMeat, piecesByMeat, sauces, distros, amounts, rowsPerOrder;
  int rows = 0, pieces = 0;
  forOwnOrders([&](int, const CustomerOrder& o) {
    ++rowsPerOrder[num(static_cast<double>(o.wings.size()))];
    for (const auto& w : o.wings) {
      ++rows;
      pieces += static_cast<int>(w.amount);
      ++rowsByMeat[w.meat];
      piecesByMeat[w.meat] += static_cast<int>(w.amount);
      ++sauces[w.sauce];
      ++distros[w.distro];
      ++amounts[num(w.amount)];
    }
  });
  // The expected numbers check each other. By amount, 2*11 + 3*26 + 4*69 + 5*1 + 6*23 + 8*20 + 9*2
  // = 697 pieces over 152 rows, so a deliberate change to one row has to be carried into several
  // of these lines.
  EXPECT_EQ(rows, 152);
  EXPECT_EQ(pieces, 697);
  EXPECT_EQ(rowsByMeat, (Tally{{"wing", 52}, {"boneless", 32}, {"shrimp", 21}, {"strips", 18}, {"hogwing", 16},
                               {"tofu", 13}}));
  EXPECT_EQ(piecesByMeat, (Tally{{"wing", 240}, {"boneless", 145}, {"shrimp", 84}, {"strips", 96}, {"hogwing", 82},
                                 {"tofu", 50}}));
  EXPECT_EQ(sauces, (Tally{{"spicygarlic", 14}, {"calypso", 14}, {"parmesan", 13}, {"bbq", 13}, {"smokybacon", 12},
                           {"buffalo", 11}, {"teriyaki", 11}, {"honeymustard", 10}, {"wasabi", 10}, {"medium", 10},
                           {"thaichili", 9}, {"wildonion", 9}, {"scorchberry", 8}, {"atomic", 8}}));
  EXPECT_EQ(distros, (Tally{{"distroall", 104}, {"distroleft", 23}, {"distroright", 25}}));
  EXPECT_EQ(amounts, (Tally{{"2", 11}, {"3", 26}, {"4", 69}, {"5", 1}, {"6", 23}, {"8", 20}, {"9", 2}}));
  // 32 + 48 + 8 = 88 orders and 32*1 + 48*2 + 8*3 = 152 rows; with no "0" key, each own recipe has
  // at least one wing row.
  EXPECT_EQ(rowsPerOrder, (Tally{{"1", 32}, {"2", 48}, {"3", 8}}));
}

TEST_F(CustomerDefinitions, SideRowAndDipTotals) {
  Tally rowsBySide, piecesBySide, distros, amounts, rowsPerOrder, dips, dipsPerOrder;
  int rows = 0, pieces = 0, dipCups = 0;
  forOwnOrders([&](int, const CustomerOrder& o) {
    ++rowsPerOrder[num(static_cast<double>(o.sides.size()))];
    // A dip has no amount here: three cups of one dip are three entries, so the size of the list
    // is the number of cups.
    ++dipsPerOrder[num(static_cast<double>(o.dips.size()))];
    for (const auto& s : o.sides) {
      ++rows;
      pieces += static_cast<int>(s.amount);
      ++rowsBySide[s.side];
      piecesBySide[s.side] += static_cast<int>(s.amount);
      ++distros[s.distro];
      ++amounts[num(s.amount)];
    }
    for (const auto& d : o.dips) {
      ++dipCups;
      ++dips[d.dip];
    }
  });
  EXPECT_EQ(rows, 104);
  EXPECT_EQ(pieces, 480);
  EXPECT_EQ(rowsBySide, (Tally{{"celery", 23}, {"redpepper", 18}, {"greenpepper", 15}, {"carrot", 14},
                               {"curlyfry", 10}, {"cheesecubes", 8}, {"fry", 8}, {"potatoskin", 8}}));
  EXPECT_EQ(piecesBySide, (Tally{{"celery", 101}, {"redpepper", 95}, {"greenpepper", 73}, {"carrot", 61},
                                 {"curlyfry", 40}, {"cheesecubes", 43}, {"fry", 40}, {"potatoskin", 27}}));
  EXPECT_EQ(distros, (Tally{{"distroall", 48}, {"distroleft", 30}, {"distroright", 26}}));
  EXPECT_EQ(amounts, (Tally{{"2", 8}, {"3", 12}, {"4", 53}, {"5", 1}, {"6", 17}, {"8", 11}, {"9", 1}, {"12", 1}}));
  // Orders without sides do appear here: 15 + 45 + 26 + 1 + 1 = 88. The rows add up as 45 + 2*26 +
  // 3 + 4 = 104.
  EXPECT_EQ(rowsPerOrder, (Tally{{"0", 15}, {"1", 45}, {"2", 26}, {"3", 1}, {"4", 1}}));
  EXPECT_EQ(dipCups, 130);
  EXPECT_EQ(dips, (Tally{{"ranch", 32}, {"bluecheese", 25}, {"mangochili", 24}, {"kungpao", 23}, {"awesomesauce", 16},
                         {"zestypesto", 10}}));
  EXPECT_EQ(dipsPerOrder, (Tally{{"0", 11}, {"1", 41}, {"2", 23}, {"3", 9}, {"4", 4}}));
}

TEST_F(CustomerDefinitions, PerOrderShapes) {
  std::vector<int> fewestWings, mostWings, noSides, noDips;
  int halfPlateOrders = 0;
  double minWings = 99, maxWings = 0, maxSides = 0;
  forOwnOrders([&](int n, const CustomerOrder& o) {
    double wings = 0, sides = 0;
    bool half = false;
    for (const auto& w : o.wings) {
      wings += w.amount;
      // One row on a half of the plate is enough to mark the order, whether it is wings or a side,
      // and the order then counts once in halfPlateOrders.
      half = half || w.distro != "distroall";
    }
    for (const auto& s : o.sides) {
      sides += s.amount;
      half = half || s.distro != "distroall";
    }
    minWings = std::min(minWings, wings);
    maxWings = std::max(maxWings, wings);
    maxSides = std::max(maxSides, sides);
    if (wings == 3) fewestWings.push_back(n);
    if (wings == 16) mostWings.push_back(n);
    if (o.sides.empty()) noSides.push_back(n);
    if (o.dips.empty()) noDips.push_back(n);
    halfPlateOrders += half ? 1 : 0;
  });
  EXPECT_EQ(minWings, 3);
  EXPECT_EQ(maxWings, 16);
  // The side tally has a single row of 12, so one order reaches this maximum with that row alone.
  EXPECT_EQ(maxSides, 12);
  EXPECT_EQ(fewestWings, (std::vector<int>{3, 11, 31, 79}));
  EXPECT_EQ(mostWings, (std::vector<int>{45}));
  EXPECT_EQ(noSides, (std::vector<int>{8, 16, 18, 19, 20, 28, 34, 45, 46, 51, 62, 64, 69, 70, 76}));
  EXPECT_EQ(noDips, (std::vector<int>{6, 27, 31, 39, 44, 50, 59, 62, 67, 73, 89}));
  EXPECT_EQ(halfPlateOrders, 46);
}

TEST_F(CustomerDefinitions, RowsThatMustStaySeparate) {
  auto dipsOf = [&](int n) {
    std::vector<std::string> out;
    for (const auto& d : order(n).dips) out.push_back(d.dip);
    return out;
  };
  // Equal dips stay separate entries in the order they were added; merging them would shorten
  // these lists, and sorting would break the alternating order of number 68.
  EXPECT_EQ(dipsOf(3), (std::vector<std::string>{"ranch", "ranch", "ranch"}));
  EXPECT_EQ(dipsOf(72), (std::vector<std::string>(4, "bluecheese")));
  EXPECT_EQ(dipsOf(68), (std::vector<std::string>{"awesomesauce", "kungpao", "awesomesauce", "kungpao"}));
  // A WingRow lists meat, amount, distro, sauce, while addWings below takes the sauce second. The
  // two boneless rows share meat and amount but differ in half and sauce, so they cannot be folded
  // into one row of 8.
  EXPECT_EQ(order(57).wings, (std::vector<dinerGame::data::WingRow>{{"boneless", 4, "distroleft", "wildonion"},
                                                                    {"boneless", 4, "distroright", "wasabi"}}));
  CustomerOrder pelmisse;
  pelmisse.addWings("tofu", "parmesan", 4, "distroall");
  pelmisse.addSide("carrot", 4, "distroleft");
  pelmisse.addSide("greenpepper", 2, "distroleft");
  pelmisse.addSide("redpepper", 4, "distroright");
  pelmisse.addSide("celery", 2, "distroright");
  pelmisse.addDip("bluecheese");
  EXPECT_EQ(order(65), pelmisse);
}

TEST_F(CustomerDefinitions, TheCriticKeepsTheDefaultRecipe) {
  CustomerOrder expected;
  expected.addWings("wing", "bbq", 4, "distroall");
  expected.addSide("celery", 4, "distroall");
  expected.addDip("ranch");
  EXPECT_EQ(order(1), expected);
  EXPECT_EQ(def(1).customerName, "Viva");
  EXPECT_EQ(customerDefinitionTable()[0].className(), "CustomerViva");
}

TEST_F(CustomerDefinitions, FlagTotals) {
  EXPECT_EQ(numbersWhere([](const CustomerDefinition& d) { return d.isCloser; }),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(numbersWhere([](const CustomerDefinition& d) { return d.isHuge; }),
            (std::vector<int>{4, 29, 36, 45, 64, 67, 70, 72, 75, 79, 86, 88}));
  std::map<int, std::vector<int>> outfits;
  // Customers with outfit 0 are skipped, so the map holds just the 13 that have one; the outfit is
  // the key and the numbers arrive in ascending order.
  for (int n = 1; n <= 89; ++n)
    if (def(n).holidayOutfit != 0) outfits[static_cast<int>(def(n).holidayOutfit)].push_back(n);
  EXPECT_EQ(outfits, (std::map<int, std::vector<int>>{{10, {1, 3, 4, 12, 38, 72, 76, 83}},
                                                      {11, {9}},
                                                      {9, {69}},
                                                      {5, {46}},
                                                      {4, {57}},
                                                      {3, {51}}}));
  for (int n = 1; n <= 89; ++n) {
    const auto& d = def(n);
    EXPECT_TRUE(d.holidayHandExtra.empty() && !d.hasHolidayMouth && !d.hasHolidayEyes && !d.hasHolidayHands &&
                !d.hasHolidayShoes && !d.notInPool)
        << n;
  }
}

TEST_F(CustomerDefinitions, FirstGameAndColourTotals) {
  Tally games, colours;
  for (int n = 1; n <= 89; ++n) {
    ++games[def(n).customerFirstGame];
    ++colours[def(n).thumbColor];
  }
  // Both maps must add up to 89, since each definition adds one to each. Moving a customer to
  // another game therefore changes two of the counts.
  EXPECT_EQ(games, (Tally{{"Tullo Benvo", 20}, {"Tullo's Dovetto", 15}, {"Tullo's Graddock", 11},
                          {"Tullo's Quesadel!", 7}, {"Tullo's Chillunda", 6}, {"Tullo's Hot Frankello", 6},
                          {"Tullo's Crispora", 5}, {"Tullo's Noodlinn", 5}, {"Tullo's Griddlewick", 5},
                          {"Tullo's Glazimo", 5}, {"Tullo's Frostelle", 4}}));
  EXPECT_EQ(colours, (Tally{{"yelloworange", 16}, {"lime", 10}, {"deepred", 6}, {"midred", 6}, {"seafoam", 6},
                            {"bluepurple", 6}, {"lightred", 5}, {"skyblue", 5}, {"purple", 4}, {"pink", 4},
                            {"midblue", 4}, {"fire", 4}, {"emerald", 3}, {"dustyblue", 3}, {"marrowby", 2},
                            {"yellow", 2}, {"brown", 2}, {"forest", 1}}));
}

TEST_F(CustomerDefinitions, ClipNamesAreNamesWithoutSpacesSaveOne) {
  std::vector<int> spaced;
  std::set<std::string> clips;
  for (int n = 1; n <= 89; ++n) {
    const auto& d = def(n);
    std::string squeezed = d.customerName;
    std::erase(squeezed, ' ');
    if (squeezed != d.customerName) spaced.push_back(n);
    // Number 6 is the one whose clip name is not derived from the display name; its own values are
    // pinned below.
    if (n != 6) {
      EXPECT_EQ(d.customerClipName, squeezed) << n;
    }
    // The class name follows the clip name, number 6 included, which gives CustomerRudivorudVudu
    // there.
    EXPECT_EQ(customerDefinitionTable()[static_cast<std::size_t>(n - 1)].className(), "Customer" + d.customerClipName);
    clips.insert(d.customerClipName);
  }
  EXPECT_EQ(def(6).customerName, "Rivadeviz Arid");
  EXPECT_EQ(def(6).customerClipName, "RudivorudVudu");
  EXPECT_EQ(spaced, (std::vector<int>{6, 28, 32, 36, 46, 58, 63, 67, 69, 72, 84, 89}));
  // A set drops duplicates, so 89 entries prove that no two customers share a clip name.
  EXPECT_EQ(clips.size(), 89u);
  EXPECT_EQ(customerDefinitionTable()[7].className(), "CustomerPemlin");
  EXPECT_EQ(customerDefinitionTable()[88].className(), "CustomerTulloBenvo");
}
