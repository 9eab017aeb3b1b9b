/*
 * Checks how a stored recipe becomes the order a customer places today. Each test sets which
 * toppings are unlocked, may put its own recipe into customer 10, and compares the catalogue's
 * result with a whole expected order. Rows whose topping is locked are dropped, while a locked
 * sauce is first given a replacement if one is spare. The critic and the placeholder number 0 take
 * separate paths and are tested at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CatalogueFixture.hpp"

using dinerGame::data::CustomerDataFile;
using dinerGame::data::CustomerOrder;
using dinerGame::data::DipRow;
using dinerGame::data::OrderItems;
using dinerGame::data::SideRow;
using dinerGame::data::WingRow;

namespace {

struct Recipe {
  std::vector<WingRow> wings;
  std::vector<SideRow> sides;
  std::vector<std::string> dips;
};

CustomerOrder makeOrder(const Recipe& r) {
  CustomerOrder order;
  // A WingRow stores the sauce last but addWings wants it second, so the fields are passed by name
  // here rather than in their stored order.
  for (const auto& w : r.wings) order.addWings(w.meat, w.sauce, w.amount, w.distro);
  for (const auto& s : r.sides) order.addSide(s.side, s.amount, s.distro);
  for (const auto& d : r.dips) order.addDip(d);
  return order;
}

const std::string ALL = "distroall";
const std::string LEFT = "distroleft";

}  // namespace

class TodaysOrder : public CatalogueFixture {
 protected:
  // Customer 10 takes the given recipe as its only one.
  void giveRecipe(const Recipe& r) {
    // Replacing the whole file removes customer 10's own recipe, so the lookup has one recipe to
    // find, and a second call discards the first.
    auto file = std::make_unique<CustomerDataFile>();
    file->addCustomerOrder(makeOrder(r));
    catalogue().customerDataFiles[10] = std::move(file);
  }
};

TEST_F(TodaysOrder, WithEverythingUnlockedEveryCustomerOrdersItsRecipe) {
  unlockAll();
  for (double n = 2; n <= 89; ++n) {
    const CustomerOrder* recipe = catalogue().getCustomerCompleteOrderData(n);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(catalogue().getAvailableOrder(n), *recipe) << n;
    EXPECT_EQ(catalogue().getCustomerOrder(n), recipe->getOrderAsArray()) << n;
    EXPECT_EQ(catalogue().getCustomerCompleteOrder(n), recipe->getOrderAsArray()) << n;
  }
}

TEST_F(TodaysOrder, LockedToppingsAreDroppedOrReplaced) {
  const std::initializer_list<std::string> twoSauces = {"wing", "bbq", "buffalo", "celery", "ranch"};
  struct Case {
    const char* what;
    std::initializer_list<std::string> unlocked;
    Recipe recipe;
    Recipe expected;
  };
  // Spares are the unlocked sauces the recipe does not name, handed out from the front. With bbq,
  // atomic, teriyaki and calypso unlocked and wasabi, parmesan and atomic named, the spares are
  // bbq, teriyaki, calypso, so wasabi becomes bbq and parmesan teriyaki. If none is left the row
  // is dropped: in the third case bbq is named by the boneless row, which is itself dropped, and
  // so cannot stand in for spicygarlic.
  const Case cases[] = {
      {"a locked sauce takes the first spare one", twoSauces,
       {{{"wing", 4, ALL, "atomic"}}, {}, {}},
       {{{"wing", 4, ALL, "bbq"}}, {}, {}}},
      {"spares leave out the sauces the recipe names", twoSauces,
       {{{"wing", 4, ALL, "buffalo"}, {"wing", 4, ALL, "atomic"}}, {}, {}},
       {{{"wing", 4, ALL, "buffalo"}, {"wing", 4, ALL, "bbq"}}, {}, {}}},
      {"sauces of rows dropped for their meat are not spare either", twoSauces,
       {{{"wing", 3, ALL, "spicygarlic"}, {"wing", 3, ALL, "buffalo"}, {"boneless", 3, ALL, "bbq"}}, {}, {}},
       {{{"wing", 3, ALL, "buffalo"}}, {}, {}}},
      {"two locked sauces take two different spares in order",
       {"wing", "bbq", "atomic", "teriyaki", "calypso"},
       {{{"wing", 2, LEFT, "wasabi"}, {"wing", 3, ALL, "parmesan"}, {"wing", 4, ALL, "atomic"}}, {}, {}},
       {{{"wing", 2, LEFT, "bbq"}, {"wing", 3, ALL, "teriyaki"}, {"wing", 4, ALL, "atomic"}}, {}, {}}},
      {"locked meats, sides and dips are dropped with their amounts", twoSauces,
       {{{"tofu", 4, ALL, "bbq"}, {"wing", 6, LEFT, "bbq"}},
        {{"carrot", 4, LEFT}, {"celery", 2, "distroright"}},
        {"kungpao", "ranch", "kungpao"}},
       {{{"wing", 6, LEFT, "bbq"}}, {{"celery", 2, "distroright"}}, {"ranch"}}},
      {"all dips locked leaves one ranch cup, even with ranch locked", {"wing", "bbq"},
       {{{"wing", 4, ALL, "bbq"}}, {}, {"kungpao", "kungpao", "kungpao"}},
       {{{"wing", 4, ALL, "bbq"}}, {}, {"ranch"}}},
      {"no dips in the recipe, none today", twoSauces,
       {{{"wing", 4, ALL, "bbq"}}, {{"celery", 4, ALL}}, {}},
       {{{"wing", 4, ALL, "bbq"}}, {{"celery", 4, ALL}}, {}}},
      {"every meat locked leaves no wing rows", twoSauces,
       {{{"shrimp", 4, ALL, "bbq"}, {"strips", 4, ALL, "atomic"}}, {{"celery", 4, ALL}}, {"ranch"}},
       {{}, {{"celery", 4, ALL}}, {"ranch"}}},
      {"a sauce that is no topping at all counts as locked", twoSauces,
       {{{"wing", 4, ALL, "ketchup"}}, {}, {}},
       {{{"wing", 4, ALL, "bbq"}}, {}, {}}},
  };
  for (const Case& c : cases) {
    unlockOnly(c.unlocked);
    giveRecipe(c.recipe);
    EXPECT_EQ(catalogue().getAvailableOrder(10), makeOrder(c.expected)) << c.what;
  }
}

TEST_F(TodaysOrder, MustBeRevealedTreatsUnrevealedToppingsAsLocked) {
  unlockOnly({"wing", "bbq", "buffalo", "celery", "ranch", "bluecheese"});
  // Both toppings stay unlocked and lose just the revealed flag, so the two calls below differ
  // through their second argument alone.
  setTopping("buffalo", true, false);
  setTopping("bluecheese", true, false);
  giveRecipe({{{"wing", 4, ALL, "buffalo"}}, {{"celery", 4, ALL}}, {"bluecheese"}});
  EXPECT_EQ(catalogue().getAvailableOrder(10, false),
            makeOrder({{{"wing", 4, ALL, "buffalo"}}, {{"celery", 4, ALL}}, {"bluecheese"}}));
  // buffalo gives way to bbq, and with the recipe's one dip out of reach the ranch cup takes its
  // place.
  EXPECT_EQ(catalogue().getAvailableOrder(10, true),
            makeOrder({{{"wing", 4, ALL, "bbq"}}, {{"celery", 4, ALL}}, {"ranch"}}));
}

TEST_F(TodaysOrder, TheCriticOrdersTheDaysOrderExceptThroughTheRecipeLookups) {
  unlockAll();
  user().currentDay = 30;
  auto& c = catalogue();
  const CustomerOrder critic = c.getFoodCriticOrder(-1);
  EXPECT_EQ(c.getCustomerOrderData(1), critic);
  EXPECT_EQ(c.getCustomerOrder(1), critic.getOrderAsArray());
  EXPECT_EQ(c.getCustomerCompleteOrder(1), critic.getOrderAsArray());

  const CustomerOrder* stored = c.getCustomerCompleteOrderData(1);
  EXPECT_EQ(stored, &c.customerDataFiles[1]->customerOrders[0]);
  // getAvailableOrder works from the stored recipe even for the critic, unlike the three lookups
  // above.
  EXPECT_EQ(c.getAvailableOrder(1, false), *stored);
  unlockOnly({"wing", "atomic"});
  // From the default recipe of bbq wings, celery and ranch: bbq is swapped for atomic, celery is
  // dropped, and ranch stays as the fallback cup although it is locked.
  EXPECT_EQ(c.getAvailableOrder(1, false), makeOrder({{{"wing", 4, ALL, "atomic"}}, {}, {"ranch"}}));
}

TEST_F(TodaysOrder, ThePlaceholderHasNoOrder) {
  unlockAll();
  // Number 0 has no recipe, so callers must check this pointer for null; the two order lookups
  // give empty results instead.
  EXPECT_EQ(catalogue().getCustomerCompleteOrderData(0), nullptr);
  EXPECT_EQ(catalogue().getAvailableOrder(0), CustomerOrder());
  EXPECT_TRUE(catalogue().getCustomerCompleteOrder(0).empty());
}
