/*
 * Exercises the customer catalogue against the real game tables set up by the fixture: lookups by
 * number and name, holiday outfits and recipes, the seeded random generator, the favourites text,
 * and body parts from an asset library. The fixture builds a new game for each test, so tests may
 * alter customer records freely. What a customer orders depends on the profile's unlocked
 * toppings, so the tests about orders set those flags before they ask. Numbers travel as doubles,
 * which is why fractions and NaN are tried as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueFixture.hpp"
#include "marrowby/api/utils/Tracer.hpp"

using dinerGame::data::CustomerDataFile;
using dinerGame::data::CustomerOrder;
using marrowby::api::utils::Tracer;

namespace {

// Collects the logger's lines for the life of the scope.
struct LogCapture {
  // The sink keeps a pointer to this object, so a capture must stay where it was created and not
  // be copied or moved.
  LogCapture() {
    Tracer::setOutputSink([this](const std::string& line) { lines.push_back(line); });
  }
  // Clearing the sink keeps later log lines from reaching a destroyed object. An earlier sink is
  // not put back, so captures should not be nested.
  ~LogCapture() { Tracer::setOutputSink({}); }
  std::vector<std::string> lines;
};

}  // namespace

using CustomerCatalogue = CatalogueFixture;

TEST_F(CustomerCatalogue, LookupsByNumber) {
  auto& c = catalogue();
  EXPECT_EQ(c.getCustomerTotal(), 89);
  // One more than the customer total: index 0 holds the placeholder, and real customers run from 1
  // to 89, so a customer's number is its index.
  ASSERT_EQ(c.customerDataFiles.size(), 90u);
  struct Case {
    double n;
    const char* name;
    const char* clip;
    const char* firstGame;
    const char* color;
    bool closer;
    bool huge;
    double outfit;
  };
  // The rows cover both ends of the range, 0 and 89. Customer 6 has a clip name unlike the display
  // name, which shows that the two lookups read different fields.
  for (const Case& k : {Case{0, "Placeholder", "Placeholder", "Tullo's Dovetto", "lime", false, false, 0},
                        Case{1, "Viva", "Viva", "Tullo's Quesadel!", "emerald", true, false, 10},
                        Case{6, "Rivadeviz Arid", "RudivorudVudu", "Tullo's Crispora", "deepred", true, false, 0},
                        Case{8, "Pemlin", "Pemlin", "Tullo's Dovetto", "seafoam", false, false, 0},
                        Case{72, "Mayor Devido", "MayorDevido", "Tullo's Frostelle", "seafoam", false, true, 10},
                        Case{89, "Tullo Benvo", "TulloBenvo", "Tullo Benvo", "midblue", false, false, 0}}) {
    EXPECT_EQ(c.getCustomerName(k.n), k.name);
    EXPECT_EQ(c.getCustomerClipName(k.n), k.clip);
    EXPECT_EQ(c.getCustomerFirstGame(k.n), k.firstGame);
    EXPECT_EQ(c.getCustomerColor(k.n), k.color);
    EXPECT_EQ(c.isCloser(k.n), k.closer) << k.n;
    EXPECT_EQ(c.isHuge(k.n), k.huge) << k.n;
    EXPECT_EQ(c.getCustomerHolidayOutfitMonth(k.n), k.outfit) << k.n;
  }
  EXPECT_TRUE(c.customerDataFiles[0]->customerOrders.empty());
}

TEST_F(CustomerCatalogue, NumbersOutsideTheCatalogueAnswerThePlaceholderAndLog) {
  LogCapture log;
  // 90 is one past the last index, and 2.5 must not be cut down to customer 2. NaN compares false
  // with everything, so a check that only rejects values below 0 or above 89 would let it through.
  for (double n : {90.0, -1.0, 2.5, std::nan("")}) {
    EXPECT_EQ(catalogue().getCustomerName(n), "Placeholder") << n;
    EXPECT_FALSE(catalogue().isCloser(n)) << n;
  }
  // Four numbers times two lookups, with one log line for each failed lookup.
  ASSERT_EQ(log.lines.size(), 8u);
  EXPECT_NE(log.lines[0].find("No customer number 90"), std::string::npos) << log.lines[0];
  // A search backwards from position 0 can match only at the start, so this asks whether the line
  // begins with "3:".
  EXPECT_EQ(log.lines[0].rfind("3:", 0), 0u);
}

TEST_F(CustomerCatalogue, IndexByNameOrClipName) {
  struct Case {
    const char* name;
    double number;
  };
  // Display name and clip name lead to the same number, as both spellings of customers 6 and 36
  // show. Matching is case sensitive, and the placeholder is not found although record 0 carries
  // that name. A miss gives -1, which the lookups by number in turn treat as outside the
  // catalogue.
  for (const Case& k : {Case{"Viva", 1}, Case{"Rivadeviz Arid", 6}, Case{"RudivorudVudu", 6}, Case{"Big Pelno", 36},
                        Case{"BigPelno", 36}, Case{"Tullo Benvo", 89}, Case{"Placeholder", -1}, Case{"viva", -1},
                        Case{"", -1}}) {
    EXPECT_EQ(catalogue().getCustomerIndex(k.name), k.number) << k.name;
  }
}

TEST_F(CustomerCatalogue, HolidayLookups) {
  auto& c = catalogue();
  // 13 lies beyond the twelve months and means there is no favourite. This loop has to run before
  // recipes are added below, since those change the answer.
  for (double n = 0; n <= 89; ++n) EXPECT_EQ(c.getCustomerFavoriteHoliday(n), 13) << n;
  // A recipe of a holiday month names the favourite, but never for a closer.
  c.customerDataFiles[8]->addCustomerOrder(CustomerOrder(4));
  // Customer 2 receives the same April recipe as customer 8 but is the closer of the pair, so the
  // answer stays 13.
  c.customerDataFiles[2]->addCustomerOrder(CustomerOrder(4));
  EXPECT_EQ(c.getCustomerFavoriteHoliday(8), 4);
  EXPECT_EQ(c.getCustomerFavoriteHoliday(2), 13);

  // Vizor's outfit is October's; give it holiday eyes and a hand prop.
  CustomerDataFile& vizor = *c.customerDataFiles[3];
  // Only the eyes flag is switched on, so the mouth must stay ordinary even in October.
  vizor.hasHolidayEyes = true;
  vizor.holidayHandExtra = "pumpkin";
  struct Case {
    const char* clip;
    double month;
    const char* part;
    bool holiday;
  };
  // A holiday part needs a known clip name, the outfit's month and the flag for that part.
  // Pemlin's outfit month is 0, so the last row also shows that asking for month 0 does not turn
  // an equal month into a holiday.
  for (const Case& k : {Case{"Vizor", 10, "eyes", true}, Case{"Vizor", 9, "eyes", false},
                        Case{"Vizor", 10, "mouth", false}, Case{"Vizor", 10, "head", false},
                        Case{"Nobody", 10, "eyes", false}, Case{"Pemlin", 0, "eyes", false}}) {
    EXPECT_EQ(c.getCustomerHolidayOutfitPart(k.clip, k.month, k.part), k.holiday) << k.clip << k.month << k.part;
  }
  // Without a month the prop is returned whatever the season; with one, it must be the outfit's
  // month, so 11 gives an empty text.
  EXPECT_EQ(c.getCustomerHolidayHandExtra(3), "pumpkin");
  EXPECT_EQ(c.getCustomerHolidayHandExtra(3, 10), "pumpkin");
  EXPECT_EQ(c.getCustomerHolidayHandExtra(3, 11), "");
  EXPECT_EQ(c.getCustomerHolidayHandExtra(500), "");
  EXPECT_EQ(c.getCustomerHolidayOutfitMonth(500), 0);
}

TEST_F(CustomerCatalogue, SeededGenerator) {
  auto& c = catalogue();
  EXPECT_EQ(c.randomSeed, 1020304);
  c.setRandomSeed(1);
  // Setting a seed already advances the generator once: 1 * 16807. The stored seed is therefore
  // not the number passed in.
  EXPECT_EQ(c.randomSeed, 16807);
  // The next step gives 16807 * 16807 = 282475249, still below 2147483647, so no remainder is
  // taken. Dividing by that modulus gives about 0.1315, and the tiny offset is added on top. The
  // comparison allows for rounding in the last digits.
  EXPECT_DOUBLE_EQ(c.randomize(), 16807.0 * 16807.0 / 2147483647.0 + 0.000000000233);
  EXPECT_EQ(c.randomSeed, 282475249);
  // Passing false yields a number without storing the advanced seed, so the sequence continues as
  // if this call had not happened.
  double r = c.randomize(false);
  EXPECT_TRUE(r >= 0 && r < 1);
  EXPECT_EQ(c.randomSeed, 282475249);
  // Zero is a fixed point, as 0 * 16807 stays 0: the generator then returns nothing but the offset
  // on every call.
  c.setRandomSeed(0);
  EXPECT_EQ(c.randomize(), 0.000000000233);
  EXPECT_EQ(c.randomSeed, 0);
}

TEST_F(CustomerCatalogue, FavouritesText) {
  struct Case {
    double customer;
    std::initializer_list<std::string> unlocked;
    const char* text;
  };
  // Locked toppings are dropped or replaced before the text is built, and repeated ones are named
  // once. The word "and" joins only the last two entries: three entries read "A, B and C", two
  // read "A and B", and a single one stands alone. A wing's sauce goes before its name without the
  // word "Sauce". Customer 1 gets a fixed sentence, even with nothing unlocked.
  const Case cases[] = {
      // boneless/bbq, celery, ranch
      {26, {"boneless", "bbq", "celery", "ranch"}, "BBQ Boneless Wings, Celery and Ranch Dip"},
      {26, {"boneless", "bbq", "ranch"}, "BBQ Boneless Wings and Ranch Dip"},
      // honey mustard wings, carrots, three ranch cups told once
      {3, {"wing", "honeymustard", "carrot", "ranch"}, "Honey Mustard Wings, Carrots and Ranch Dip"},
      // smoky bacon wings and red peppers, no dips: both locked leaves BBQ wings alone
      {27, {"wing", "bbq"}, "BBQ Wings"},
      // spicy garlic boneless, teriyaki tofu, fries, three dips
      {83, {"boneless", "tofu", "spicygarlic", "teriyaki", "fry", "kungpao", "mangochili", "ranch"},
       "Spicy Garlic Boneless Wings, Teriyaki Tofu Skewers, French Fries, Kung Pao Dip, Mango Chili Dip and Ranch Dip"},
      // the wing rows find no spare sauce; the locked blue cheese cups become ranch
      {18, {"wing", "boneless", "bbq"}, "BBQ Boneless Wings and Ranch Dip"},
      {1, {}, "Different every time!"},
  };
  for (const Case& k : cases) {
    // Clears the flags of the previous row first, so rows do not depend on their order.
    unlockOnly(k.unlocked);
    EXPECT_EQ(catalogue().getCustomerToppingString(k.customer), k.text) << k.customer;
  }
  // The last row above left everything locked, so the full name, here with "Sauce", does not
  // depend on unlocking. An unknown tag gives question marks.
  EXPECT_EQ(catalogue().getToppingRealName("spicygarlic"), "Spicy Garlic Sauce");
  EXPECT_EQ(catalogue().getToppingRealName("ketchup"), "???");
}

TEST_F(CustomerCatalogue, WhoOrdersATopping) {
  // With everything unlocked no topping is replaced, so the answers reflect the recipes
  // themselves.
  unlockAll();
  auto& c = catalogue();
  EXPECT_TRUE(c.customersHaveTopping(8, "ranch"));
  EXPECT_FALSE(c.customersHaveTopping(9, "awesomesauce"));
  // For a list, one matching customer is enough: 9 does not order it but 8 does.
  EXPECT_TRUE(c.customersHaveTopping(std::vector<double>{9, 8}, "awesomesauce"));
  EXPECT_TRUE(c.customersHaveTopping(rt::Value(8), "awesomesauce"));
  // A dynamic value must hold a number or an array. The text "8" is not converted, and an empty
  // value matches nobody.
  EXPECT_FALSE(c.customersHaveTopping(rt::Value("8"), "awesomesauce"));
  EXPECT_FALSE(c.customersHaveTopping(rt::Value(), "awesomesauce"));
  EXPECT_TRUE(c.customersHaveTopping(rt::Value::newArray({9, 8}), "awesomesauce"));
  EXPECT_FALSE(c.customersHaveTopping(std::vector<double>{}, "ranch"));
  // The answer is the customer's number, not its position in the list, which would be 2; -1 means
  // that nobody matches.
  EXPECT_EQ(c.getCustomerWithTopping("awesomesauce", {9, 10, 8, 17}), 8);
  EXPECT_EQ(c.getCustomerWithTopping("atomic", {9, 10}), -1);
  // Only what the customer orders today counts.
  setTopping("awesomesauce", false, false);
  // The same question was answered yes above, so the order is worked out anew from the current
  // flags at each call and not remembered.
  EXPECT_FALSE(c.customersHaveTopping(8, "awesomesauce"));
}

TEST_F(CustomerCatalogue, HolidayOrdersFollowTheFixedCalendar) {
  unlockAll();
  auto& c = catalogue();
  const std::vector<double> list{8, 9, 12};
  // None of these three customers has a recipe of its own for a calendar month, and the regular
  // recipe does not count as a fallback here, unlike in the recipe lookup.
  for (double month = 1; month <= 12; ++month) {
    EXPECT_FALSE(c.customersHaveHolidayOrder(list, month)) << month;
    EXPECT_EQ(c.getCustomerWithHolidayOrder(month, list), -1);
  }
  // Month 0 stands for the regular recipe, which all three customers have.
  EXPECT_TRUE(c.customersHaveHolidayOrder(9, 0));
  EXPECT_TRUE(c.customersHaveHolidayOrder(rt::Value::newArray({12}), 0));
  EXPECT_FALSE(c.customersHaveHolidayOrder(std::vector<double>{}, 0));
  // All three match, so this shows that the first in list order wins; the plural lookup below
  // keeps that order too.
  EXPECT_EQ(c.getCustomerWithHolidayOrder(0, list), 8);
  EXPECT_EQ(c.getCustomersWithHolidayOrder(0, list), list);
}

TEST_F(CustomerCatalogue, OutputTalliesOnlyLogs) {
  LogCapture log;
  catalogue().outputTallies();
  // The whole list is compared, so a single extra line between the opening and closing banners
  // would fail the test.
  EXPECT_EQ(log.lines, (std::vector<std::string>{" ---- ---- VERIFY ORDERS ---- ----", " ---- ---- ---- DONE ---- ---- ----"}));
}

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "assets/DataLoader.hpp"

TEST_F(CustomerCatalogue, BodyPartsComeFromTheLibraryWithTheirHolidayVariant) {
  assets::DataLoader loader;
  // Symbol names are built as customer, clip name and part, with a holiday suffix for the variant.
  // The head has no variant and there is no hair at all, which the last two checks rely on.
  loader.addText(R"({ "symbols": {
      "customer_Vizor_eyes": { "frames": 10 },
      "customer_Vizor_eyes_holiday": { "frames": 10 },
      "customer_Vizor_head": { "frames": 2 } } })",
                 "parts.json");
  assets::AssetLibrary lib(loader.finish(), {});
  // Makes the library current for getCustomerPart, which is not handed one. It must be declared
  // after the library so that it is destroyed first.
  assets::LibraryScope scope(lib);
  auto& c = catalogue();
  c.customerDataFiles[3]->hasHolidayEyes = true;  // Vizor dresses up in October
  EXPECT_EQ(c.getCustomerPart("Vizor", "eyes", 10)->symbolName(), "customer_Vizor_eyes_holiday");
  EXPECT_EQ(c.getCustomerPart("Vizor", "eyes", 0)->symbolName(), "customer_Vizor_eyes");
  // October alone does not call for a variant: the head has no holiday version, so its ordinary
  // symbol with 2 frames is returned.
  EXPECT_EQ(c.getCustomerPart("Vizor", "head", 10)->totalFrames(), 2);
  // A part without a symbol raises an error instead of giving back null.
  EXPECT_THROW(c.getCustomerPart("Vizor", "hair"), rt::ReferenceError);
}
