/*
 * Pins down the clothing catalogue and the queries that read it: row order, counts, prices and
 * option bits first, then look-ups by tag, then the shop and wardrobe lists. Each test gets its
 * own GameModule and ClothingData, so a test may clear inStore flags without touching the next
 * one. The base fixture has no player profile; the derived one adds a fresh profile and takes the
 * prizes out of the shop before any list is asked for. Log lines go into a vector that some tests
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/utils/Tracer.hpp"

using dinerGame::data::ClothingData;
using dinerGame::data::ClothingItem;
using dinerGame::data::UserData;
using marrowby::api::utils::Tracer;
using C = ClothingItem;
using Tags = std::vector<std::string>;

namespace {

// The clothing rows of the seven mini-game prize sets; the start-up prize set-up takes them out of the shop.
// clang-format off
const char* const kPrizeTags[] = {
    "cadet_02", "beanie_01", "hat03", "hat09", "hat13", "hat14", "ballhat02",
    "shirt_buffaloes", "bigtop_shirt_2", "maple_shirt_2", "stpaddys_shirt_4", "shirt_05b", "shirt_08", "shirt_13",
    "pants_buffaloes", "pants_crushers", "pants_02", "pants_10", "pants_12", "pants_13", "pants_14",
    "jacket_woollies", "jacket_03", "jacket_04", "jacket_06", "jacket_09", "jacket_13", "jacket_14",
    "shoes4", "shoes6", "shoes7", "shoes9", "shoes11", "shoes18", "shoes19",
    "belt_03", "belt_06", "belt_08", "belt_09",
    "glasses03", "glasses07",
    "body_backpack02", "body_backbag02", "body_scarf02", "body_lightbeadnecklace", "body_dogtags",
    "darkarmwarmers", "wristband3", "wristwatch"};
// clang-format on

class ClothingDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tracer::setOutputSink([this](const std::string& line) { logLines.push_back(line); });
  }
  // The sink points at this fixture, which is destroyed right after, so a line logged later would
  // write to a dead vector.
  void TearDown() override { Tracer::setOutputSink(nullptr); }

  // What the prize set-up does: clear inStore through the catalogue's own records.
  void takePrizesOutOfStore() {
    // The inStore check also fails on a tag listed twice or on a second call, because the first
    // pass has already cleared the flag. A failed ASSERT leaves only this helper, so the test that
    // called it goes on.
    for (const char* tag : kPrizeTags) {
      ClothingItem* item = data.getItemFromSKU(tag);
      ASSERT_NE(item, nullptr) << tag;
      ASSERT_TRUE(item->inStore) << tag;
      item->inStore = false;
    }
  }

  // Declared before data, which takes its address, so the module is built first and outlives it.
  dinerGame::core::GameModule game;
  ClothingData data{&game};
  std::vector<std::string> logLines;
};

TEST_F(ClothingDataTest, CatalogueShape) {
  ASSERT_EQ(data.clothing.size(), 396u);
  EXPECT_EQ(data.clothing.front().tag, "visor_purple");
  EXPECT_EQ(data.clothing.back().tag, "goldwatch");
  EXPECT_EQ(data.gameObj, &game);
  EXPECT_EQ(data.mannequinColor, 0xDDDDDDu);

  std::set<std::string> tags;
  for (const ClothingItem& item : data.clothing) {
    EXPECT_TRUE(tags.insert(item.tag).second) << "duplicate tag " << item.tag;
    EXPECT_FALSE(item.title.empty()) << item.tag;
    EXPECT_FALSE(item.isTinting()) << item.tag;
    EXPECT_EQ(item.tintColor1, -1) << item.tag;
    EXPECT_EQ(item.tintColor2, -1) << item.tag;
    EXPECT_EQ(item.tintColor3, -1) << item.tag;
  }
}

// The runs are inclusive and leave no gap from 1 to 396, so each row is checked once. Row 357 is a
// lone hat between two accessory runs, which brings the hats to 65 + 1 = 66.
TEST_F(ClothingDataTest, RowsStandInTypeRuns) {
  struct Run {
    std::size_t first, last;  // row numbers from 1
    const char* type;
  } runs[] = {{1, 65, "hat"},     {66, 110, "shirt"},  {111, 136, "pants"}, {137, 160, "jacket"},
              {161, 249, "hair"}, {250, 281, "bangs"}, {282, 300, "shoes"}, {301, 331, "facialhair"},
              {332, 344, "accb"}, {345, 356, "accd"},  {357, 357, "hat"},   {358, 381, "acca"},
              {382, 396, "accc"}};
  for (const auto& run : runs) {
    for (std::size_t row = run.first; row <= run.last; ++row) EXPECT_EQ(data.clothing[row - 1].type, run.type) << row;
  }
  EXPECT_EQ(data.clothing[356].tag, "hat27");
  // Hair rows: males first, then the female and shared styles.
  EXPECT_EQ(data.clothing[207].gender, "male");
  EXPECT_EQ(data.clothing[208].tag, "hair_ponytailS");
}

TEST_F(ClothingDataTest, TotalsPerType) {
  // sellable counts rows with inStore before the prizes go, offered counts them afterwards, so
  // offered is sellable less prizes: for hats 66 - 7 = 59. The offered column adds up to 192, the
  // figure the shop test starts from.
  struct Totals {
    int male = 0, female = 0, all = 0, swap = 0, sellable = 0, defaults = 0, prizes = 0, offered = 0;
    double minPrice = 0, maxPrice = 0;
    bool operator==(const Totals&) const = default;
  };
  const std::map<std::string, Totals> expected = {
      {"hat", {0, 0, 66, 0, 66, 1, 7, 59, 1500, 25000}},  {"shirt", {0, 0, 0, 45, 44, 1, 7, 37, 4500, 10000}},
      {"pants", {0, 0, 0, 26, 25, 1, 7, 18, 2500, 5000}}, {"jacket", {0, 0, 0, 24, 24, 0, 7, 17, 6500, 17500}},
      {"hair", {48, 28, 13, 0, 0, 0, 0, 0, 0, 0}},        {"bangs", {0, 32, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"shoes", {0, 0, 19, 0, 18, 1, 7, 11, 5000, 6000}}, {"facialhair", {31, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"accb", {0, 0, 0, 13, 13, 0, 4, 9, 3000, 8500}},   {"accd", {0, 0, 12, 0, 12, 4, 2, 10, 5000, 9000}},
      {"acca", {0, 0, 24, 0, 24, 0, 5, 19, 5000, 15000}}, {"accc", {0, 0, 15, 0, 15, 0, 3, 12, 2000, 8000}}};

  std::map<std::string, Totals> actual;
  for (const ClothingItem& item : data.clothing) {
    Totals& t = actual[item.type];
    t.male += item.gender == "male";
    t.female += item.gender == "female";
    t.all += item.gender == "all";
    t.swap += item.gender == "swap";
    t.defaults += item.addToDefaultInventory;
    if (item.inStore) {
      // The first sellable row sets the minimum, since the initial 0 would otherwise win against
      // real prices. The counter must therefore go up after this line. A type with nothing for
      // sale keeps 0 for both prices.
      t.minPrice = t.sellable == 0 ? item.price : std::min(t.minPrice, item.price);
      t.maxPrice = std::max(t.maxPrice, item.price);
      ++t.sellable;
    }
  }
  for (const char* tag : kPrizeTags) ++actual[data.getItemFromSKU(tag)->type].prizes;
  takePrizesOutOfStore();
  for (const ClothingItem& item : data.clothing) actual[item.type].offered += item.inStore;

  for (const auto& [type, totals] : expected) EXPECT_TRUE(actual[type] == totals) << type;
  // Indexing above adds an empty entry for a missing type, which fails its comparison; the size
  // then shows up types the table does not list.
  EXPECT_EQ(actual.size(), expected.size());
}

TEST_F(ClothingDataTest, OptionSetsPerType) {
  // The keys are whole option words, not single bits, so one bit more or less moves a row into
  // another bucket. The counts of a type add up to its number of rows, for hair 42 + 36 + 6 + 5 =
  // 89.
  const std::map<std::string, std::map<std::uint32_t, int>> expected = {
      {"hat",
       {{C::OPTIONS_HAT_CAP, 34},
        {C::OPTIONS_HAT_HELMET, 24},
        {C::OPTIONS_HAT_SOMBRERO, 3},
        {0, 3},
        {C::OPTIONS_HAT_HAIRCLIP, 2}}},
      {"shirt",
       {{C::SHIRT_SHORT, 18},
        {C::SHIRT_SHORT_COLLAR, 10},
        {C::SHIRT_SLEEVELESS, 8},
        {C::SHIRT_LONG_COLLAR, 5},
        {C::SHIRT_LONG, 4}}},
      {"pants", {{0, 26}}},
      {"jacket",
       {{C::JACKET_COLLAR_COVERARMS, 10},
        {C::JACKET_COVERARMS, 9},
        {C::JACKET_COLLAR_SHORTSLEEVE, 2},
        {C::JACKET_COLLAR_SLEEVELESS, 3}}},  // jacket_09 and jacket_10 carry the neck bit alone
      {"hair",
       {{0, 42},
        {C::OPTIONS_HAS_BACK_HAIR | C::OPTIONS_SUPPORTS_BANGS, 36},
        {C::OPTIONS_HAS_BACK_HAIR, 6},
        {C::OPTIONS_SUPPORTS_BANGS, 5}}},
      {"bangs", {{C::OPTIONS_HAS_BACK_HAIR, 32}}},
      {"shoes", {{0, 19}}},
      {"facialhair", {{C::FACIALHAIR_FULL, 14}, {C::FACIALHAIR_JUSTMOUTH, 12}, {C::FACIALHAIR_JUSTBASE, 5}}},
      {"accb", {{0, 13}}},
      {"accd", {{C::OPTIONS_TRACKEYES, 12}}},
      {"acca",
       {{C::BODYACC_FULL | C::OPTIONS_ACCSTAYSBACK, 6},
        {C::OPTIONS_HAS_FRONTBODY | C::OPTIONS_IS_NECKLACE, 5},
        {C::BODYACC_FULL, 3},
        {C::OPTIONS_HAS_NECK | C::OPTIONS_HAS_BACKBODY, 2},
        {C::BODYACC_FULL_NECK, 2},
        {C::OPTIONS_HAS_NECK | C::OPTIONS_BEHINDCOLLAR | C::OPTIONS_IS_NECKLACE, 2},
        {C::OPTIONS_HAS_NECK | C::OPTIONS_HAS_FRONTBODY, 2},
        {C::OPTIONS_HAS_NECK | C::OPTIONS_IS_NECKLACE, 2}}},
      {"accc",
       {{0, 7},
        {C::OPTIONS_ONLYONEARM, 4},
        {C::SHIRT_LONG | C::OPTIONS_ACCSTAYSBACK | C::OPTIONS_HAS_CUFF, 2},
        {C::SHIRT_LONG | C::OPTIONS_ACCSTAYSBACK, 2}}}};
  std::map<std::string, std::map<std::uint32_t, int>> actual;
  for (const ClothingItem& item : data.clothing) ++actual[item.type][item.options];
  EXPECT_EQ(actual, expected);
}

TEST_F(ClothingDataTest, OneHolidayItemPerMonth) {
  // The list runs from February to December and ends with January, following the rows, not the
  // calendar year.
  struct Holiday {
    const char* tag;
    int month;
    const char* title;
    double price;
    std::uint32_t options;
  } holidays[] = {{"hat24", 2, "Valentine Hat", 11000, C::OPTIONS_HAT_CAP},
                  {"hat17", 3, "Green Top Hat", 12000, C::OPTIONS_HAT_CAP},
                  {"hat25", 4, "Bunny Ears", 7500, C::OPTIONS_HAT_SOMBRERO},
                  {"hat26", 5, "Onion Knit Hat", 8500, C::OPTIONS_HAT_HELMET},
                  {"hat15", 6, "Straw Hat", 8500, C::OPTIONS_HAT_SOMBRERO},
                  {"helmet01", 7, "Deradu Helmet", 12500, C::OPTIONS_HAT_HELMET},
                  {"ballhat11", 8, "Turkeys Hat", 4500, C::OPTIONS_HAT_CAP},
                  {"hat16", 9, "Pirate Hat", 10000, C::OPTIONS_HAT_CAP},
                  {"helmet05", 10, "Jack O'Lantern Mask", 10000, C::OPTIONS_HAT_HELMET},
                  {"hat04", 11, "Pilgrim Hat", 7500, C::OPTIONS_HAT_CAP},
                  {"hat23", 12, "Santa Hat", 8500, C::OPTIONS_HAT_HELMET},
                  {"helmet04", 1, "Jester Hat", 12000, C::OPTIONS_HAT_HELMET}};
  // Rows 26 to 37, in this order.
  for (std::size_t i = 0; i < std::size(holidays); ++i) {
    const auto& h = holidays[i];
    const ClothingItem& item = data.clothing[25 + i];
    EXPECT_EQ(item.tag, h.tag);
    EXPECT_EQ(item.holidayBonus, h.month) << h.tag;
    EXPECT_EQ(item.title, h.title) << h.tag;
    EXPECT_EQ(item.price, h.price) << h.tag;
    EXPECT_EQ(item.options, h.options) << h.tag;
    EXPECT_EQ(item.type, "hat");
    EXPECT_TRUE(item.inStore) << h.tag;
  }
  int withMonth = 0;
  for (const ClothingItem& item : data.clothing) withMonth += item.holidayBonus != 0;
  EXPECT_EQ(withMonth, 12);
}

TEST_F(ClothingDataTest, RowsWithFixedTexts) {
  // Being sold and being a starter item are separate flags: shirt_00 is a starter that the shop
  // does not sell, shirt_01 is sold but no starter, and hat01 is both. The eight starter rows here
  // are the full set counted in the totals test.
  struct Row {
    const char* tag;
    const char* title;
    const char* description;
    double price;
    bool inStore;
    bool starter;
  } rows[] = {{"hat01", "Black Visor", "The classic Playvault visor.", 2500, true, true},
              {"shirt_00", "Crispora Shirt", "Your Crispora Uniform", 6500, false, true},
              {"pants_01", "Black Pants", "Basic black pants.", 2500, false, true},
              {"shoes1", "Tan Shoes", "Basic tan shoes.", 5000, false, true},
              {"glasses04", "Round Glasses", "Large round glasses.", 6000, true, true},
              {"glasses05", "Gold Wireframes", "Gold wireframe glasses.", 6000, true, true},
              {"glasses08", "Silver Frames", "Silver wireframe glasses.", 6000, true, true},
              {"glasses09", "Black Glasses", "Black stylish glasses.", 6000, true, true},
              {"shirt_01", "Tropical Shirt", "Zadud's favorite shirt!", 5000, true, false},
              {"shirt_15", "Owly Tee", "Vovez's favorite shirt!", 6000, true, false},
              {"glasses_zadud", "Raised Shades", "Save them for later!", 6000, true, false}};
  for (const auto& r : rows) {
    const ClothingItem* item = data.getItemFromSKU(r.tag);
    ASSERT_NE(item, nullptr) << r.tag;
    EXPECT_EQ(item->title, r.title) << r.tag;
    EXPECT_EQ(item->description, r.description) << r.tag;
    EXPECT_EQ(item->price, r.price) << r.tag;
    EXPECT_EQ(item->inStore, r.inStore) << r.tag;
    EXPECT_EQ(item->addToDefaultInventory, r.starter) << r.tag;
  }
  EXPECT_EQ(data.getItemFromSKU("hat13")->title, "Royal Crown");
  EXPECT_EQ(data.getItemFromSKU("hat27")->title, "Flower Clip");
}

TEST_F(ClothingDataTest, FreeStylesAreNeverSold) {
  for (const ClothingItem& item : data.clothing) {
    // The list query hands out these three types by gender alone, without looking at ownership or
    // store mode, so they have to stay free and out of the shop.
    if (item.type != "hair" && item.type != "bangs" && item.type != "facialhair") continue;
    EXPECT_EQ(item.price, 0) << item.tag;
    EXPECT_FALSE(item.inStore) << item.tag;
    if (item.type == "bangs") {
      EXPECT_EQ(item.gender, "female") << item.tag;
    }
    if (item.type == "facialhair") {
      EXPECT_EQ(item.gender, "male") << item.tag;
    }
  }
}

TEST_F(ClothingDataTest, PrizeSetsNameExactlyThePrizeRows) {
  // The mini-game prize sets and this catalogue are kept apart; a renamed tag on either side would leave a
  // prize in the shop or make it unknown to the prize set-up.
  const dinerGame::data::GameData gameData(&game);
  std::vector<std::string> clothingPrizes;
  for (const auto& set : gameData.minigamePrizes) {
    for (const std::string& tag : set) {
      // Tags the catalogue does not know are passed over here; a misspelt clothing prize is then
      // caught as missing from the comparison below.
      if (data.clothingExists(tag)) clothingPrizes.push_back(tag);
    }
  }
  // Sorting makes the order of sets and rows irrelevant. Repeats stay in the vectors, so a prize
  // named by two sets fails as well.
  std::sort(clothingPrizes.begin(), clothingPrizes.end());
  std::vector<std::string> expected(std::begin(kPrizeTags), std::end(kPrizeTags));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(clothingPrizes, expected);
}

TEST_F(ClothingDataTest, GetItemFromSKUHandsOutTheCatalogueRecord) {
  EXPECT_EQ(data.getItemFromSKU("hair_zadud"), nullptr);
  EXPECT_EQ(data.getItemFromSKU(""), nullptr);
  ClothingItem* crown = data.getItemFromSKU("hat13");
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->price, 25000);
  // The prize set-up relies on writing through it.
  crown->inStore = false;
  // A second look-up sees the change, so the pointer leads to the stored record and not to a copy;
  // another tag keeps its flag.
  EXPECT_FALSE(data.getItemFromSKU("hat13")->inStore);
  EXPECT_TRUE(data.getItemFromSKU("cadet_01")->inStore);
}

TEST_F(ClothingDataTest, FormatTag) {
  // Shirts, belts and pants get an ending; hats, glasses and hair keep their tag. A gender other
  // than "male" gives the female ending, as "all" and "" show. An unknown tag gives an empty
  // string, and the match is case-sensitive, so Shirt_00 is unknown.
  struct Case {
    const char* tag;
    const char* gender;
    const char* expected;
  } cases[] = {{"shirt_00", "male", "shirt_00_male"},
               {"shirt_00", "female", "shirt_00_female"},
               {"shirt_00", "all", "shirt_00_female"},
               {"shirt_00", "", "shirt_00_female"},
               {"belt_01", "male", "belt_01_male"},
               {"pants_01", "female", "pants_01_female"},
               {"hat01", "male", "hat01"},
               {"glasses04", "female", "glasses04"},
               {"hair_bob", "male", "hair_bob"},
               {"hair_zadud", "male", ""},
               {"", "male", ""},
               {"Shirt_00", "male", ""}};
  for (const auto& c : cases) EXPECT_EQ(data.formatTag(c.tag, c.gender), c.expected) << c.tag << "/" << c.gender;
}

TEST_F(ClothingDataTest, ClothingExists) {
  // The tag must be the catalogue's own: neither the prefix "shirt" nor the finished form
  // shirt_00_male, as formatTag builds it, counts as known. The empty tag is unknown with the flag
  // on or off.
  struct Case {
    const char* tag;
    bool alsoGendered;
    bool expected;
  } cases[] = {{"shirt_00", false, true},
               {"shirt_00", true, true},
               {"hair_zadud", false, false},
               {"hair_zadud_1", false, false},
               {"shirt", true, false},
               {"shirt_00_male", false, false},
               {"", false, false},
               {"", true, false},
               {"hair_ponytailM", false, true}};
  for (const auto& c : cases) EXPECT_EQ(data.clothingExists(c.tag, c.alsoGendered), c.expected) << c.tag;
}

TEST_F(ClothingDataTest, ClothingHasOption) {
  // The option is a mask and all its bits must be set: hair_vovez passes for the bangs bit alone
  // but fails when the back-hair bit is added. A mask of 0 asks for nothing, so it holds for a
  // known tag such as hat06 and still fails for an unknown one.
  struct Case {
    const char* tag;
    std::uint32_t option;
    bool expected;
  } cases[] = {{"hair_vovez", C::OPTIONS_SUPPORTS_BANGS, true},
               {"hair_vovez", C::OPTIONS_HAS_BACK_HAIR, false},
               {"hair_vovez", C::OPTIONS_SUPPORTS_BANGS | C::OPTIONS_HAS_BACK_HAIR, false},
               {"hair_zadud", C::OPTIONS_SUPPORTS_BANGS, false},
               {"hair_bob", C::OPTIONS_SUPPORTS_BANGS, true},
               {"hair_bob", C::OPTIONS_HAS_BACK_HAIR, false},
               {"body_puka", C::OPTIONS_IS_NECKLACE, true},
               {"glasses01", C::OPTIONS_TRACKEYES, true},
               {"jacket_01", C::SHIRT_LONG, true},
               {"jacket_01", C::OPTIONS_HIDE_SHIRTNECK, false},
               {"hat06", 0, true},
               {"hair_zadud", 0, false},
               {"", 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(data.clothingHasOption(c.tag, c.option), c.expected) << c.tag << "/" << c.option;
}

TEST_F(ClothingDataTest, StarterInventories) {
  // Order counts in these lists, since the results are compared as vectors. A named character's
  // own items come first and the basics follow as pants, shirt, shoes, unlike the catalogue order
  // of the custom list.
  const Tags basics = {"pants_01", "shirt_00", "shoes1"};
  const Tags zovid = {"shirt_01", "hair_zadud_1", "pukawrist", "body_puka", "belt_01", "pants_05", "glasses_zadud"};
  const Tags davo = {"shirt_15", "hair_vovez_1", "belt_02", "shoes5", "pants_03"};
  const Tags custom = {"hat01", "shirt_00", "pants_01", "shoes1", "glasses04", "glasses05", "glasses08", "glasses09"};
  auto with = [](Tags list, const Tags& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
  };
  // An empty or unknown name falls back to the custom list, and so does "Zovid" with a capital.
  // That list holds the starter rows and stays the same under either gender and with skipBasics
  // set.
  struct Case {
    const char* character;
    const char* gender;
    bool skipBasics;
    Tags expected;
  } cases[] = {{"zovid", "male", false, with(zovid, basics)},
               {"zovid", "female", false, with(zovid, basics)},
               {"zovid", "male", true, zovid},
               {"davo", "female", false, with(davo, basics)},
               {"davo", "female", true, davo},
               {"custom", "male", false, custom},
               {"custom", "female", true, custom},
               {"", "male", false, custom},
               {"Zovid", "male", true, custom}};
  for (const auto& c : cases) {
    EXPECT_EQ(data.getSKUsForInventory(c.character, c.gender, c.skipBasics), c.expected) << c.character;
  }
  // The calls in the loop have left lines of their own, so they are cleared before one call is
  // checked by itself.
  logLines.clear();
  data.getSKUsForInventory("davo", "female", true);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0], "Generate Inventory: shirt_15,hair_vovez_1,belt_02,shoes5,pants_03");
}

// The queries that read the open slot's profile, on a real (fresh) profile.
class ClothingListsTest : public ClothingDataTest {
 protected:
  // The profile can be added after data is built because the catalogue keeps a pointer to game and
  // finds userData through it at query time. The base set-up goes first so that the sink is in
  // place for the steps that follow.
  void SetUp() override {
    ClothingDataTest::SetUp();
    game.userData = rt::makeOwned<UserData>(&game);
    takePrizesOutOfStore();
  }
  UserData& user() { return *game.userData; }
  // Replaces the whole inventory without any check, so tests can put in repeats and tags the
  // catalogue lacks.
  void own(const Tags& tags) { user().clothingInventory = tags; }
  // month decides how holiday hats are treated: -1 offers them along with the rest, 0 leaves all
  // twelve out, and a month number offers only that month's item, such as hat24 for 2.
  Tags store(const std::string& type, const std::string& gender, double month = -1) const {
    return data.getAvailableClothingTags(type, gender, true, false, false, month);
  }
  Tags wardrobe(const std::string& type, const std::string& gender) const {
    return data.getAvailableClothingTags(type, gender, false, false, false, -1);
  }
};

TEST_F(ClothingListsTest, FreeStylesFollowTheGenderOnly) {
  // One owned style shows that ownership does not narrow the list. The counts follow from the
  // totals: 48 male + 13 shared = 61 and 28 female + 13 shared = 41.
  own({"hair_bob"});
  struct Case {
    const char* type;
    const char* gender;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {{"hair", "male", 61, "hair_alt1left", "hair_dozezud"},
               {"hair", "female", 41, "hair_ponytailS", "hair_dozezud"},
               {"bangs", "female", 32, "hairparts_b_arc", "hairparts_b_dozezud"},
               {"facialhair", "male", 31, "stubble", "tightgoatee3"},
               {"bangs", "male", 0, "", ""},
               {"facialhair", "female", 0, "", ""}};
  for (const auto& c : cases) {
    // Store mode, starter-only and the month make no difference to free styles.
    for (bool storeMode : {true, false}) {
      for (bool defaultOnly : {true, false}) {
        const Tags tags = data.getAvailableClothingTags(c.type, c.gender, storeMode, defaultOnly, false, 2);
        ASSERT_EQ(tags.size(), c.count) << c.type << "/" << c.gender;
        if (c.count == 0) continue;
        EXPECT_EQ(tags.front(), c.first);
        EXPECT_EQ(tags.back(), c.last);
      }
    }
  }
}

TEST_F(ClothingListsTest, StarterItemsOnly) {
  EXPECT_EQ(data.getAvailableClothingTags("accd", "female", false, true),
            (Tags{"glasses04", "glasses05", "glasses08", "glasses09"}));
  EXPECT_EQ(data.getAvailableClothingTags("hat", "male", false, true), Tags{"hat01"});
  // The starter flag decides alone here: shirt_00 comes back in store mode although it is not for
  // sale, and jackets give nothing because no jacket row is a starter.
  EXPECT_EQ(data.getAvailableClothingTags("shirt", "male", true, true), Tags{"shirt_00"});
  EXPECT_TRUE(data.getAvailableClothingTags("jacket", "male", false, true).empty());
}

TEST_F(ClothingListsTest, ShopOfferAfterThePrizeSetUp) {
  // Each count is 192 less the owned tags that are on offer. custom owns hat01 and four glasses,
  // so 192 - 5 = 187; its shirt, pants and shoes are not for sale and take nothing off. zovid
  // takes off 6, davo 4. With month 0 the twelve holiday hats go too: 187 - 12 = 175.
  struct Case {
    const char* owner;  // "" owns nothing
    double month;
    std::size_t count;
  } cases[] = {{"", -1, 192}, {"custom", -1, 187}, {"zovid", -1, 186}, {"davo", -1, 188}, {"custom", 0, 175}};
  for (const auto& c : cases) {
    // An empty name must not reach getSKUsForInventory, which would answer with the custom list;
    // testing the first character keeps "" as owning nothing.
    own(*c.owner ? data.getSKUsForInventory(c.owner, "male") : Tags{});
    for (const char* gender : {"male", "female"}) {
      const Tags tags = store("any", gender, c.month);
      EXPECT_EQ(tags.size(), c.count) << c.owner << "/" << gender << "/" << c.month;
      EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), tags.size());
      for (const std::string& tag : tags) {
        EXPECT_FALSE(user().alreadyOwnsClothing(tag)) << tag;
        EXPECT_TRUE(data.getItemFromSKU(tag)->inStore) << tag;
      }
    }
  }
  own(data.getSKUsForInventory("custom", "female"));
  EXPECT_EQ(store("any", "female", 2), Tags{"hat24"});
  EXPECT_EQ(store("hat", "male", 1), Tags{"helmet04"});
  // The holiday rows are all hats, so a month leaves the shirt list empty.
  EXPECT_TRUE(store("shirt", "male", 1).empty());
  // The type filter: 59 hats on offer, less the starter visor; the flower clip closes the list.
  const Tags hats = store("hat", "male");
  EXPECT_EQ(hats.size(), 58u);
  EXPECT_EQ(hats.back(), "hat27");
  EXPECT_EQ(hats.front(), "visor_purple");
}

TEST_F(ClothingListsTest, WardrobeListsOwnedItemsInCatalogueOrder) {
  own(data.getSKUsForInventory("zovid", "male"));
  // The inventory names shirt_01 before shirt_00; the list turns them round because it follows the
  // catalogue, not the inventory.
  EXPECT_EQ(wardrobe("shirt", "male"), (Tags{"shirt_00", "shirt_01"}));
  EXPECT_TRUE(wardrobe("hat", "male").empty());
  EXPECT_EQ(wardrobe("pants", "female"), (Tags{"pants_01", "pants_05"}));
  EXPECT_EQ(wardrobe("acca", "male"), Tags{"body_puka"});
  // "any" matches every paid type in store mode, but here it finds nothing, so the wardrobe needs
  // a real type.
  EXPECT_TRUE(wardrobe("any", "male").empty());

  // Acquired late, listed by catalogue position; tags outside the catalogue never show.
  own({"hat27", "goldwatch", "visor_purple", "hair_zadud_1", "hat13", "hat27"});
  // hat13 is a prize and out of the shop, yet an owned one is still listed. hat27 was put in twice
  // and appears once.
  EXPECT_EQ(wardrobe("hat", "female"), (Tags{"visor_purple", "hat13", "hat27"}));
  EXPECT_EQ(wardrobe("accc", "male"), Tags{"goldwatch"});
  EXPECT_EQ(wardrobe("hair", "male").size(), 61u);  // free styles ignore ownership
}

TEST_F(ClothingListsTest, HolidayBonus) {
  // Equal numbers are not enough: hat01 carries no holiday, stored as 0, and asking for month 0
  // still gives false.
  struct Case {
    const char* tag;
    double month;
    bool expected;
  } cases[] = {{"hat24", 2, true},     {"hat24", 0, false}, {"hat24", 3, false},      {"hat23", 12, true},
               {"helmet04", 1, false},  // a new year never begins on this calendar
               {"hat01", 0, false},    {"hat01", 1, false}, {"hair_zadud", 2, false}, {"", 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(data.clothingHasHolidayBonus(c.tag, c.month), c.expected) << c.tag << "/" << c.month;
  }
}

// Built on the base fixture, so userData is empty and the prizes are still in the shop. Nothing is
// owned, which gives all 66 hats in store mode and none in the wardrobe.
TEST_F(ClothingDataTest, ListsWithoutAProfileTreatItAsOwningNothing) {
  ASSERT_FALSE(game.userData);
  EXPECT_EQ(data.getAvailableClothingTags("hat", "male", true).size(), 66u);
  EXPECT_TRUE(data.getAvailableClothingTags("hat", "male", false).empty());
  EXPECT_FALSE(data.clothingHasHolidayBonus("helmet04", 1));
  // One line for each query above. ClothingData is constructed before the sink is set, so its
  // construction cannot add to the count.
  EXPECT_EQ(logLines.size(), 3u);
  for (const std::string& line : logLines) EXPECT_NE(line.find("no player profile"), std::string::npos) << line;
}

}  // namespace
