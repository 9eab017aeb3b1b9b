/*
 * Pins how a CustomerOrder is filled, flattened, totalled and copied. Wings, sides and dips live
 * in three separate lists that the add calls append to, so the flattened order depends on the kind
 * first and the call order second. Totals read the wing and side lists by arrangement, and a clone
 * has lists of its own.
 */
#include <gtest/gtest.h>

#include "dinerGame/data/CustomerOrder.hpp"

using dinerGame::data::CustomerOrder;
using dinerGame::data::OrderItems;
using dinerGame::data::SideRow;
using dinerGame::data::WingRow;

TEST(CustomerOrder, AddWingsTakesTheSauceSecondAndStoresItLast) {
  CustomerOrder order;
  order.addWings("boneless", "teriyaki", 6, "distroleft");
  order.addWings("wing", "bbq", 4);
  order.addSide("celery", 5);
  EXPECT_EQ(order.wings, (std::vector<WingRow>{{"boneless", 6, "distroleft", "teriyaki"}, {"wing", 4, "distroall", "bbq"}}));
  EXPECT_EQ(order.sides, (std::vector<SideRow>{{"celery", 5, "distroall"}}));
}

TEST(CustomerOrder, FlattensWingsThenSidesThenEveryDipCup) {
  CustomerOrder order;
  EXPECT_TRUE(order.getOrderAsArray().empty());
  order.addWings("wing", "scorchberry", 4);
  order.addWings("wing", "spicygarlic", 4);
  order.addSide("cheesecubes", 8);
  for (const char* dip : {"ranch", "mangochili", "ranch"}) order.addDip(dip);
  // Each wing row gives its meat and then its sauce; amounts are left out, so 8 cheesecubes are
  // one entry, while each dip cup has its own.
  EXPECT_EQ(order.getOrderAsArray(), (OrderItems{{"wing"}, {"scorchberry"}, {"wing"}, {"spicygarlic"},
                                                 {"cheesecubes"}, {"ranch"}, {"mangochili"}, {"ranch"}}));
}

TEST(CustomerOrder, AmountsPerArrangementCountWingsAndSidesButNoDips) {
  CustomerOrder order;
  order.addWings("wing", "bbq", 6);
  order.addWings("boneless", "bbq", 4, "distroleft");
  order.addSide("celery", 5);
  for (int i = 0; i < 3; ++i) order.addDip("ranch");
  struct Case {
    const char* distro;
    bool halfOfAll;
    double amount;
  };
  // Whole-plate rows hold 6 + 5 = 11. With halfOfAll a half adds 5.5 of them to its own rows, so
  // the left has 4 + 5.5 = 9.5 and the right 0 + 5.5; distroall itself is not halved.
  for (const Case& c : {Case{"distroleft", false, 4}, Case{"distroleft", true, 9.5}, Case{"distroall", true, 11},
                        Case{"distroall", false, 11}, Case{"distroright", false, 0}, Case{"distroright", true, 5.5}}) {
    EXPECT_EQ(order.getAmountForDistro(c.distro, c.halfOfAll), c.amount) << c.distro << " " << c.halfOfAll;
  }
  // Counts rows, not pieces: the bbq wing row and the celery row.
  EXPECT_EQ(order.getTypeAmountForDistro("distroall"), 2);
  EXPECT_EQ(order.getTypeAmountForDistro("distroleft"), 1);
  EXPECT_EQ(CustomerOrder().getAmountForDistro("distroall", true), 0);
  EXPECT_EQ(CustomerOrder().getTypeAmountForDistro("distroall"), 0);
}

TEST(CustomerOrder, CloneDropsTheMonthAndSharesNothing) {
  CustomerOrder source(10);
  source.addWings("tofu", "parmesan", 4, "distroright");
  source.addSide("carrot", 4, "distroleft");
  source.addDip("bluecheese");
  CustomerOrder copy = source.clone();
  EXPECT_EQ(copy.month, 0);
  EXPECT_EQ(copy.wings, source.wings);
  EXPECT_EQ(copy.sides, source.sides);
  EXPECT_EQ(copy.dips, source.dips);
  copy.addDip("ranch");
  copy.wings[0].amount = 8;
  EXPECT_EQ(source.dips.size(), 1u);
  EXPECT_EQ(source.wings[0].amount, 4);
  EXPECT_EQ(source.output(), "?");
}
