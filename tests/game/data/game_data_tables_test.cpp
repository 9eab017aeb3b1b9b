/*
 * Audits the tables a GameData holds straight after construction: lobby items, upgrades, unlock
 * schedule, prize sets and team words, plus the lookups over them. No game module is needed, so
 * each test builds its own GameData and can change rows without affecting the others. Most checks
 * compare sums, counts and order over whole tables, so a change to one row usually means updating
 * several expected numbers together. Unlock and prize rows are also checked against FoodData and
 * the lobby table, which ties the tables to each other.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "marrowby/api/utils/Tracer.hpp"

using dinerGame::data::FoodData;
using dinerGame::data::FurniData;
using dinerGame::data::GameData;
using dinerGame::data::UnlockData;
using marrowby::api::utils::Tracer;

namespace {

// Keeps the row order, so comparing the result with a list checks the order of the schedule as
// well as its contents.
std::vector<std::string> tagsOf(const std::vector<UnlockData>& rows) {
  std::vector<std::string> tags;
  for (const auto& r : rows) tags.push_back(r.tag);
  return tags;
}

}  // namespace

// Counts by type, waiting-bonus and price sums per theme, in table order:
// a slip in any row of the lobby table shows up here.
TEST(GameDataTables, LobbyItemTotalsPerTheme) {
  GameData data(nullptr);
  ASSERT_EQ(data.furniItems.size(), 233u);

  // The rows below fill these fields by position, so reordering them would silently change what
  // the numbers mean. The defaulted comparison covers all six.
  struct Totals {
    int furni = 0, poster = 0, wallpaper = 0, flooring = 0, waiting = 0, price = 0;
    bool operator==(const Totals&) const = default;
  };
  // The W row, for example, stands for 12 furniture, 3 posters, 3 wallpapers and 3 floorings,
  // whose waiting offsets add up to 50 and whose prices add up to 134500.
  const std::vector<std::pair<std::string, Totals>> expected = {
      {"g", {0, 4, 1, 1, 12, 37000}},  {"W", {12, 3, 3, 3, 50, 134500}}, {"F", {9, 3, 3, 3, 44, 163000}},
      {"B", {9, 3, 3, 3, 41, 104000}}, {"H", {8, 2, 3, 3, 35, 101500}},  {"M", {9, 3, 3, 3, 46, 106500}},
      {"T", {9, 4, 3, 3, 45, 150500}}, {"Z", {7, 4, 3, 3, 37, 97000}},   {"O", {8, 3, 3, 3, 45, 152500}},
      {"L", {9, 3, 3, 3, 45, 215000}}, {"P", {7, 1, 3, 3, 33, 96500}},   {"C", {6, 2, 3, 3, 38, 124500}},
      {"V", {7, 3, 3, 3, 38, 122000}}, {"mgb", {7, 0, 0, 0, 49, 48500}}, {"mgs", {7, 0, 0, 0, 50, 67000}},
      {"mgg", {7, 0, 0, 0, 46, 52500}}};

  // Themes come in contiguous runs in the fixed order; inside a run the types
  // come furniture, posters, wallpapers, floorings.
  std::vector<std::pair<std::string, Totals>> actual;
  const std::vector<std::string> typeOrder = {FurniData::TYPE_FURNI, FurniData::TYPE_POSTER, FurniData::TYPE_WALLPAPER,
                                              FurniData::TYPE_FLOORING};
  std::size_t lastType = 0;
  for (const auto& f : data.furniItems) {
    // Only the latest run is compared, so a theme that came back later would open a second entry
    // and fail the size check after the loop. The type order starts again with each run.
    if (actual.empty() || actual.back().first != f.theme) {
      actual.push_back({f.theme, {}});
      lastType = 0;
    }
    auto& t = actual.back().second;
    std::size_t type = 0;
    while (type < typeOrder.size() && typeOrder[type] != f.type) ++type;
    // An unknown type leaves the index at 4, one past the end. This has to stop the test, because
    // the index is used on counts below.
    ASSERT_LT(type, typeOrder.size()) << f.tag;
    EXPECT_GE(type, lastType) << f.tag << " breaks the type order of its theme";
    lastType = type;
    // The pointers stand in the same order as typeOrder, so one index serves both; changing one
    // list means changing the other.
    int* counts[] = {&t.furni, &t.poster, &t.wallpaper, &t.flooring};
    ++*counts[type];
    t.waiting += f.waitingOffset;
    t.price += f.price;
  }
  ASSERT_EQ(actual.size(), expected.size());
  // The column sums are a second check on the expected rows themselves: 121 + 38 + 37 + 37 gives
  // the 233 items of the table.
  int furni = 0, poster = 0, wallpaper = 0, flooring = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first);
    EXPECT_TRUE(actual[i].second == expected[i].second) << "theme " << expected[i].first;
    furni += actual[i].second.furni;
    poster += actual[i].second.poster;
    wallpaper += actual[i].second.wallpaper;
    flooring += actual[i].second.flooring;
  }
  EXPECT_EQ(furni, 121);
  EXPECT_EQ(poster, 38);
  EXPECT_EQ(wallpaper, 37);
  EXPECT_EQ(flooring, 37);

  std::set<std::string> tags;
  for (const auto& f : data.furniItems) {
    // insert reports false for a tag already present. Lookups go by tag, so two rows sharing one
    // could not be told apart.
    EXPECT_TRUE(tags.insert(f.tag).second) << "duplicate tag " << f.tag;
    EXPECT_EQ(f.inStore, f.tag != "wall1" && f.tag != "floor1") << f.tag;
  }
  EXPECT_EQ(data.furniItems.front().tag, "poster_window");
  EXPECT_EQ(data.furniItems.back().tag, "furni_gold_gumball");
}

TEST(GameDataTables, SpecialItemsAndScoreItems) {
  GameData data(nullptr);
  std::map<std::string, int> specials;
  std::set<std::string> scoredFood;
  int customerScoreItems = 0;
  for (const auto& f : data.furniItems) {
    ++specials[f.special];
    if (f.special == FurniData::SPECIAL_SCORE) {
      // Effect and special go together: a score item has some effect other than "Waiting", and the
      // other items have exactly that one.
      EXPECT_NE(f.effect, "Waiting") << f.tag;
      if (f.scoreType == "customer") {
        ++customerScoreItems;
      } else {
        EXPECT_EQ(f.scoreType, "build") << f.tag;
        EXPECT_TRUE(scoredFood.insert(f.toppingType).second) << f.toppingType;
      }
    } else {
      EXPECT_EQ(f.effect, "Waiting") << f.tag;
      EXPECT_EQ(f.toppingType, "none") << f.tag;
    }
  }
  // The counts add up to 233, so every item falls under one of these kinds. The 35 score items are
  // 33 for food and 2 for customers.
  const std::map<std::string, int> expected = {{"score", 35}, {"bubblegum", 8}, {"arcade", 5}, {"music", 3},
                                               {"punch", 1},  {"newspaper", 1}, {"book", 1},   {"comics", 1},
                                               {"soda", 1},   {"none", 177}};
  EXPECT_EQ(specials, expected);
  EXPECT_EQ(customerScoreItems, 2);
  // One score item for every food tag of the unlock schedule but blue cheese.
  for (const auto& u : data.unlockArray) {
    if (u.type == "topping") {
      EXPECT_EQ(scoredFood.count(u.tag), u.tag == "bluecheese" ? 0u : 1u) << u.tag;
    }
  }
  // The loop shows that 33 of the 34 topping tags have a score item. The set holding exactly 33
  // then shows that no score item names a food outside the schedule.
  EXPECT_EQ(scoredFood.size(), 33u);

  // Nothing here calls setMusicTags, so these tags are already in place once the constructor
  // returns.
  EXPECT_EQ(data.boomboxTag, "furni_frankello_table_medium");
  EXPECT_EQ(data.jukeboxTag, "furni_valentine_jukebox");
  EXPECT_EQ(data.phonographTag, "furni_phonograph");
}

TEST(GameDataTables, MusicItemOfUnknownKindIsLoggedAndSkipped) {
  std::vector<std::string> lines;
  Tracer::setOutputSink([&](const std::string& l) { lines.push_back(l); });
  GameData data(nullptr);
  // The lookup returns a pointer into the table, so this edits the row that setMusicTags reads
  // next.
  data.getFurniFromTag("furni_phonograph")->scoreType = "harp";
  // The constructor has already filled this tag. Without clearing it, the old value would hide
  // whether the second pass skipped the row.
  data.phonographTag = "";
  data.setMusicTags();
  Tracer::setOutputSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Unknown music furniture - scoreType needs to be set to the music type: furni_phonograph"),
            std::string::npos);
  EXPECT_EQ(data.phonographTag, "");
  EXPECT_EQ(data.boomboxTag, "furni_frankello_table_medium");
}

TEST(GameDataTables, LookupsByTag) {
  GameData data(nullptr);
  EXPECT_EQ(data.getFurniFromTag("nothing"), nullptr);
  EXPECT_EQ(data.getFurniFromTag("Wall2"), nullptr);
  const FurniData* lamp = data.getFurniFromTag("furni_frankello_ball_lamp2");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->theme, "H");
  EXPECT_EQ(lamp->price, 8000);

  ASSERT_EQ(data.shopItems.size(), 13u);
  // Table rows carry -1. The row that getUpgradeFromTag hands back carries its number, counted
  // from 1: doorbell has 1 and napkin has 13 in a list of 13.
  for (const auto& u : data.shopItems) EXPECT_EQ(u.index, -1);
  auto* napkin = data.getUpgradeFromTag("napkin");
  ASSERT_NE(napkin, nullptr);
  EXPECT_EQ(napkin->index, 13);
  EXPECT_EQ(napkin->price, 1500);
  EXPECT_EQ(data.getUpgradeFromTag("doorbell")->index, 1);
  EXPECT_EQ(data.getUpgradeFromTag("plateguide2")->description, "This Plate Guide is even more detailed.");
  EXPECT_EQ(data.getUpgradeFromTag("napkinholder")->description,
            "Stock napkins to wipe messy plates!  Comes with 10 napkins.");
  EXPECT_EQ(data.getUpgradeFromTag("alarm5"), nullptr);
}

TEST(GameDataTables, LobbyPointsAndThemeNames) {
  GameData data(nullptr);
  const FurniData* table = data.getFurniFromTag("furni_crisporatable_large");
  // A matching theme doubles the points: this table is worth 40 with no theme or with F, and 80
  // with W.
  EXPECT_EQ(table->getMaxPoints("W"), 80);
  EXPECT_EQ(table->getMaxPoints("F"), 40);
  EXPECT_EQ(table->getMaxPoints(), 40);
  EXPECT_EQ(data.getFurniFromTag("wall2")->getMaxPoints("H"), 20);

  struct Case {
    int month;
    const char* name;
  } cases[] = {{-1, ""}, {0, ""}, {1, "Crispora"}, {4, "Hot Frankello"}, {12, "Valentine"}, {13, ""}};
  // Only months 1 to 12 have a name; 0 and values outside the year give an empty string instead of
  // an error.
  for (const auto& c : cases) EXPECT_EQ(data.getHolidayName(c.month), c.name) << c.month;
}

TEST(GameDataTables, UnlockSchedule) {
  GameData data(nullptr);
  ASSERT_EQ(data.unlockArray.size(), 123u);
  std::map<std::string, int> types;
  for (const auto& u : data.unlockArray) {
    ++types[u.type];
    // This is the largest 32-bit signed integer, so no unlock has a practical upper rank.
    EXPECT_EQ(u.maxRank, 2147483647);
  }
  EXPECT_EQ(types, (std::map<std::string, int>{{"topping", 34}, {"customer", 81}, {"filler", 8}}));

  // The 34 topping rows come first and name every food tag once, meats, then sauces, sides, dips.
  std::set<std::string> food;
  for (std::size_t i = 0; i < 34; ++i) {
    const auto& u = data.unlockArray[i];
    ASSERT_EQ(u.type, "topping");
    // Frame 1 is both parmesan's and the fallback for tags that are no sauce, so parmesan has to
    // be recognised by name.
    const bool isSauce = FoodData::getSauceFrame(u.tag) != 1 || u.tag == "parmesan";
    const int group = FoodData::isMeat(u.tag) ? 0 : isSauce ? 1 : FoodData::isSide(u.tag) ? 2 : 3;
    // The bounds give 6 meats, 14 sauces, 8 sides and 6 dips, together the 34 topping rows.
    EXPECT_EQ(group, i < 6 ? 0 : i < 20 ? 1 : i < 28 ? 2 : 3) << u.tag;
    if (group == 3) {
      EXPECT_TRUE(FoodData::isDip(u.tag)) << u.tag;
    }
    EXPECT_TRUE(food.insert(u.tag).second) << u.tag;
  }
  EXPECT_EQ(data.unlockArray[1].title, "Boneless Wings");
  EXPECT_EQ(data.unlockArray[34].title, "Viva");  // a missing title is the tag

  // Ranks 1 to 68 bring exactly one customer each.
  for (int rank = 1; rank <= 68; ++rank) {
    int customers = 0;
    // The comparison adds 1 or 0. Of the 81 customers, 68 arrive here one by one, and the other 13
    // are there at rank 0.
    for (const auto& u : data.getUnlocksAtRank(rank)) customers += u.type == "customer";
    EXPECT_EQ(customers, 1) << rank;
  }
}

TEST(GameDataTables, UnlocksAtRank) {
  GameData data(nullptr);
  const std::vector<std::string> fillers = {"Dide", "Duvudede", "Dive", "Rizav", "Davo", "Duvero", "Zudora", "Divod"};
  // The flag replaces the result instead of adding to it: with it set, only the eight fillers come
  // back, the same for rank 0 and rank 40. Without it they are left out, even at rank 0.
  struct Case {
    int rank;
    bool fillers;
    std::vector<std::string> tags;
  } cases[] = {
      {0, false, {"wing",   "bbq",    "buffalo", "carrot", "celery",  "bluecheese",     "ranch",
                  "Viva",   "Deradu", "Vizor",   "Vivo",   "Dirur",   "Rivadeviz Arid", "Durizar",
                  "Pemlin", "Tobek",  "Selka",   "Konab",  "Zuravov", "Quarn"}},
      {0, true, fillers},
      {40, true, fillers},
      {-1, true, {}},
      {5, false, {"boneless", "Vodor"}},
      {27, false, {"wasabi", "Vezov"}},
      {68, false, {"Tullo Benvo"}},
      {69, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tagsOf(data.getUnlocksAtRank(c.rank, c.fillers)), c.tags) << c.rank;
  // The range runs past both ends of the schedule, so ranks with no unlocks are covered too.
  for (int rank = -1; rank <= 70; ++rank) {
    EXPECT_TRUE(data.getFillerToppingsAtRank(rank).empty());
    EXPECT_TRUE(data.getFillerToppingsAtRank(rank, true).empty());
  }
}

TEST(GameDataTables, PrizeSets) {
  GameData data(nullptr);
  ASSERT_EQ(data.minigamePrizes.size(), 7u);
  std::set<std::string> seen;
  int lobbyItems = 0;
  for (const auto& set : data.minigamePrizes) {
    // The size has to be certain before the loop, because positions 13 to 15 carry a special
    // meaning.
    ASSERT_EQ(set.size(), 16u);
    for (std::size_t i = 0; i < set.size(); ++i) {
      EXPECT_TRUE(seen.insert(set[i]).second) << "prize twice: " << set[i];
      const FurniData* f = data.getFurniFromTag(set[i]);
      if (f) ++lobbyItems;
      // The last three are the set's bronze, silver and gold pieces, and only they are rare.
      if (i >= 13) {
        ASSERT_NE(f, nullptr) << set[i];
        EXPECT_EQ(f->theme, i == 13 ? "mgb" : i == 14 ? "mgs" : "mgg") << set[i];
      }
      // Rarity is tested for all 16 positions, so an ordinary prize wrongly marked rare fails as
      // well.
      EXPECT_EQ(data.isRarePrize(set[i]), i >= 13) << set[i];
    }
  }
  EXPECT_EQ(lobbyItems, 63);
  // 7 sets of 16 give 112 distinct tags; less the 63 lobby items, 49 are left for clothing.
  EXPECT_EQ(seen.size() - static_cast<std::size_t>(lobbyItems), 49u);
  EXPECT_FALSE(data.isRarePrize("furni_frankello_table_small"));
  EXPECT_FALSE(data.isRarePrize(""));
}

TEST(GameDataTables, TeamWords) {
  GameData data(nullptr);
  struct Case {
    int team;
    const char* word;
  } cases[] = {{0, ""}, {1, "tomatoes"}, {4, "coconuts"}, {7, "crushers"}, {8, ""}, {-3, ""}};
  // Teams 1 to 7 have a word; 0, negative numbers and anything above 7 give an empty string.
  for (const auto& c : cases) EXPECT_EQ(data.getTeamSKU(c.team), c.word) << c.team;
}
