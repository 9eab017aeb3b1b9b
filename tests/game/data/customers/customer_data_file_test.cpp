/*
 * Checks a single customer record on its own, without the game tables: its default fields, the
 * recipe that setupOrder adds, and how getCustomerOrder picks a recipe for a month. Recipes are
 * kept in the order they were added, and the lookup hands back a pointer into that list or null,
 * so callers must be ready for null.
 */
#include <gtest/gtest.h>

#include "dinerGame/data/CustomerDataFile.hpp"

using dinerGame::data::CustomerDataFile;
using dinerGame::data::CustomerOrder;

TEST(CustomerDataFile, BareBaseKeepsTheDefaultsAndHoldsNoRecipe) {
  CustomerDataFile file;
  file.initCustomerData();
  EXPECT_EQ(file.customerName, "Placeholder");
  EXPECT_EQ(file.customerClipName, "Placeholder");
  EXPECT_EQ(file.customerFirstGame, "Tullo's Dovetto");
  EXPECT_EQ(file.thumbColor, "lime");
  EXPECT_FALSE(file.isCloser || file.isHuge || file.hasHolidayMouth || file.hasHolidayEyes ||
               file.hasHolidayHands || file.hasHolidayShoes || file.notInPool);
  EXPECT_EQ(file.holidayOutfit, 0);
  EXPECT_TRUE(file.holidayHandExtra.empty());
  // Initialising the data adds no recipe; that is left to setupOrder or addCustomerOrder, and
  // until then the lookup answers null.
  EXPECT_TRUE(file.customerOrders.empty());
  EXPECT_EQ(file.getCustomerOrder(), nullptr);
}

TEST(CustomerDataFile, DefaultRecipeIsFourBbqWingsFourCeleryAndARanchCup) {
  CustomerDataFile file;
  file.setupOrder();
  // Must stop the test on failure, since the element is read right after.
  ASSERT_EQ(file.customerOrders.size(), 1u);
  CustomerOrder expected;
  expected.addWings("wing", "bbq", 4, "distroall");
  expected.addSide("celery", 4, "distroall");
  expected.addDip("ranch");
  EXPECT_EQ(file.customerOrders[0], expected);
}

TEST(CustomerDataFile, RecipeForAMonth) {
  // Holiday recipes come before the regular one on purpose: the regular one
  // must still be found for other months.
  CustomerDataFile file;
  file.addCustomerOrder(CustomerOrder(10));
  file.addCustomerOrder(CustomerOrder(1));
  file.addCustomerOrder(CustomerOrder(0));
  file.addCustomerOrder(CustomerOrder(10));  // a second October recipe is never reached
  // The addresses are taken only after the last addition, because a growing container may move its
  // elements and leave earlier pointers dangling.
  const CustomerOrder* october = &file.customerOrders[0];
  const CustomerOrder* january = &file.customerOrders[1];
  const CustomerOrder* regular = &file.customerOrders[2];
  struct Case {
    double month;
    bool allowJanuary;
    const CustomerOrder* expected;
  };
  // Month 10 finds its own recipe, and 3 has none and falls back to the recipe of month 0. January
  // is special: without the flag month 1 also falls back to the regular recipe, while the flag
  // makes no difference to October.
  for (const Case& c : {Case{10, false, october}, Case{3, false, regular}, Case{0, false, regular},
                        Case{1, false, regular}, Case{1, true, january}, Case{10, true, october}}) {
    EXPECT_EQ(file.getCustomerOrder(c.month, c.allowJanuary), c.expected) << c.month << " " << c.allowJanuary;
  }

  CustomerDataFile holidayOnly;
  holidayOnly.addCustomerOrder(CustomerOrder(10));
  EXPECT_EQ(holidayOnly.getCustomerOrder(10), &holidayOnly.customerOrders[0]);
  // With no month 0 recipe there is nothing to fall back on, and the October recipe is not offered
  // as a substitute.
  EXPECT_EQ(holidayOnly.getCustomerOrder(3), nullptr);
  EXPECT_EQ(holidayOnly.getCustomerOrder(0), nullptr);
}
