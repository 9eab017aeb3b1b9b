/*
 * Checks which tags the shop offers for a section, a filter and a month, and how the mini-game
 * prizes are taken off sale. The fixture joins a profile and the game tables through one
 * GameModule; a test changes the profile, then asks getStoreTags again and compares the list.
 * Clothing and worker data are created only by the tests that need them, and before setPrizes
 * runs. Log lines are captured as well, because setPrizes reports its totals and problems only
 * there as far as these tests look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/Tracer.hpp"

using dinerGame::data::ClothingData;
using dinerGame::data::FurniData;
using dinerGame::data::FurniInventoryRow;
using dinerGame::data::GameData;
using dinerGame::data::UserData;
using dinerGame::data::WorkerData;
using marrowby::api::utils::Tracer;

namespace {

bool has(const std::vector<std::string>& list, const std::string& tag) {
  return std::find(list.begin(), list.end(), tag) != list.end();
}

// A fresh profile: the rank-0 toppings unlocked, nothing bought.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to detach it before lines is destroyed;
    // otherwise a later trace would write into a dead object.
    Tracer::setOutputSink([this](const std::string& l) { lines.push_back(l); });
    game.userData = rt::makeOwned<UserData>(&game);
    game.gameData = rt::makeOwned<GameData>(&game);
    for (const auto& u : data().unlockArray) {
      if (u.type != "topping") continue;
      // The three topping lists run in parallel: position i in each belongs to the same tag. They
      // must grow together, because unlock() finds the position in the first list and writes to
      // the second.
      user().toppingIndexes.push_back(u.tag);
      user().toppingsUnlocked.push_back(u.rank == 0 ? 1 : 0);
      user().toppingsRevealed.push_back(0);
    }
  }
  void TearDown() override { Tracer::setOutputSink(nullptr); }

  GameData& data() { return *game.gameData; }
  UserData& user() { return *game.userData; }
  void unlock(const std::string& tag) {
    // A tag that is not in toppingIndexes changes nothing, so a misspelt tag shows up only as a
    // failed expectation later in the test.
    for (std::size_t i = 0; i < user().toppingIndexes.size(); ++i) {
      if (user().toppingIndexes[i] == tag) user().toppingsUnlocked[i] = 1;
    }
  }
  void unlockAll() { std::fill(user().toppingsUnlocked.begin(), user().toppingsUnlocked.end(), 1); }
  void own(const std::string& tag) { user().furniInventory.push_back(FurniInventoryRow{tag}); }
  // Counts the lines that contain the text anywhere, so a short text such as "3:" matches every
  // message with that prefix.
  int countLines(const std::string& text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

  dinerGame::core::GameModule game;
  std::vector<std::string> lines;
};

}  // namespace

TEST_F(StoreTest, MonthFilterPicksTheTheme) {
  EXPECT_EQ(data().getStoreTags("poster", "all", 0),
            (std::vector<std::string>{"poster_window", "poster_window2", "poster_window3", "poster_window4"}));
  // Month 0 selects the starting theme, which has four posters, a wall and a floor but no
  // furniture, so an empty list is the right answer here.
  EXPECT_TRUE(data().getStoreTags("furniture", "all", 0).empty());

  const auto january = data().getStoreTags("furniture", "all", 1);
  EXPECT_EQ(january.size(), 9u);  // 12 W furniture less the three signs of meats still locked
  for (const auto& tag : january) {
    EXPECT_EQ(data().getFurniFromTag(tag)->theme, "W") << tag;
    EXPECT_EQ(data().getFurniFromTag(tag)->type, FurniData::TYPE_FURNI) << tag;
  }
  unlockAll();
  EXPECT_EQ(data().getStoreTags("furniture", "all", 1).size(), 12u);
  // Outside 0..12 no theme filter applies.
  EXPECT_EQ(data().getStoreTags("furniture", "all", 13), data().getStoreTags("furniture"));
  // 121 and 38 are the full furniture and poster counts of the table. They are reached only
  // because unlockAll() ran above; with toppings still locked, their score items would be held
  // back.
  EXPECT_EQ(data().getStoreTags("furniture").size(), 121u);
  EXPECT_EQ(data().getStoreTags("poster").size(), 38u);
  EXPECT_EQ(data().getStoreTags("wallfloor").size(), 72u);  // every wall and floor but the starters
}

TEST_F(StoreTest, FoodScoreItemsWaitForTheirTopping) {
  auto posters = data().getStoreTags("poster");
  // The list is worked out afresh on each call, so the second query below sees the unlock without
  // any refresh step.
  EXPECT_FALSE(has(posters, "poster_thaichili"));
  EXPECT_TRUE(has(posters, "poster_buffalo"));  // unlocked from the start
  EXPECT_TRUE(has(posters, "poster_viva"));     // customer items are never held back
  EXPECT_TRUE(has(data().getStoreTags("furniture"), "furni_dedazu_painting"));
  unlock("thaichili");
  EXPECT_TRUE(has(data().getStoreTags("poster"), "poster_thaichili"));
}

TEST_F(StoreTest, OwnershipFilters) {
  own("furni_flag1");
  own("wall8");
  // wall8 is owned too but does not appear here: the section is applied together with the
  // ownership filter.
  EXPECT_EQ(data().getStoreTags("furniture", "owned"), std::vector<std::string>{"furni_flag1"});
  EXPECT_FALSE(has(data().getStoreTags("furniture", "notowned"), "furni_flag1"));
  EXPECT_TRUE(has(data().getStoreTags("furniture", "all"), "furni_flag1"));
  // An owned wallpaper is never offered again, whatever the filter.
  for (const char* filter : {"all", "owned", "notowned"}) {
    EXPECT_FALSE(has(data().getStoreTags("wallfloor", filter), "wall8")) << filter;
  }
  EXPECT_TRUE(has(data().getStoreTags("wallfloor", "notowned"), "wall9"));
  // The starter wall and floor are never sold, even to someone who has lost them.
  user().furniInventory.clear();
  for (const char* section : {"furniture", "poster", "wallfloor"}) {
    const auto tags = data().getStoreTags(section, "all");
    EXPECT_FALSE(has(tags, "wall1") || has(tags, "floor1")) << section;
  }
  // An unknown filter or section gives an empty list rather than falling back to "all".
  EXPECT_TRUE(data().getStoreTags("furniture", "mine").empty());
  EXPECT_TRUE(data().getStoreTags("lamps").empty());
}

TEST_F(StoreTest, UpgradesDropOutOnceBoughtExceptNapkins) {
  EXPECT_EQ(data().getStoreTags("upgrades").size(), 13u);
  user().bonusUpgrades.push_back(rt::Value("alarm1"));
  auto tags = data().getStoreTags("upgrades");
  EXPECT_EQ(tags.size(), 12u);
  EXPECT_FALSE(has(tags, "alarm1"));
  // This adds alarm1 a second time, which does no harm, and napkin as well. Napkin alone is still
  // offered, so owning it does not take it off the list.
  for (const auto& u : data().shopItems) user().bonusUpgrades.push_back(rt::Value(u.tag));
  EXPECT_EQ(data().getStoreTags("upgrades"), std::vector<std::string>{"napkin"});
}

TEST_F(StoreTest, PrizesLeaveTheShopOnce) {
  game.clothingData = rt::makeOwned<ClothingData>(&game);
  unlockAll();
  // The clothing catalogue has to exist by now, or the clothing prizes could not be found. Seven
  // sets of 16 make 112 prizes, which split into 63 lobby items and 49 clothes.
  data().setPrizes();
  EXPECT_EQ(countLines("Removed Mini-Game Prizes from Store: 63 Furni, 49 Clothing."), 1);
  EXPECT_EQ(countLines("3:"), 0);

  EXPECT_FALSE(data().getFurniFromTag("furni_bookshelf")->inStore);
  EXPECT_TRUE(data().getFurniFromTag("furni_frankello_table_small")->inStore);
  std::set<std::string> listed;
  for (const char* section : {"furniture", "poster", "wallfloor"}) {
    for (const auto& tag : data().getStoreTags(section)) listed.insert(tag);
  }
  for (const auto& set : data().minigamePrizes) {
    for (const auto& tag : set) {
      EXPECT_EQ(listed.count(tag), 0u) << tag;
      // Lobby prizes have no entry in the clothing catalogue, so the lookup result is tested
      // before use; for those the check against listed is enough.
      if (const auto* item = game.clothingData->getItemFromSKU(tag)) {
        EXPECT_FALSE(item->inStore) << tag;
      }
    }
  }
  // 233 lobby items less the starter wall and floor less 63 prizes leaves 168. The sum needs
  // unlockAll() above, since locked score items would lower it further.
  EXPECT_EQ(listed.size(), 233u - 2 - 63);

  // Dropping the first run's lines lets the counts below cover the second run alone. By then all
  // 112 prizes are already out of the store, so each one is logged and none is counted as removed.
  lines.clear();
  data().setPrizes();
  EXPECT_EQ(countLines("3:This prize is added more than once: "), 112);
  EXPECT_EQ(countLines("Removed Mini-Game Prizes from Store: 0 Furni, 0 Clothing."), 1);
}

TEST_F(StoreTest, BrokenPrizeSetsAreLoggedAndTheRestStillApplies) {
  // No clothing catalogue: the clothing prizes are unknown, the lobby prizes still leave the shop.
  data().minigamePrizes[2].pop_back();
  data().setPrizes();
  // All 49 clothing prizes go unfound, one line each, and the loop carries on. The set number in
  // the next message is the zero-based index, so "Set 2" is minigamePrizes[2].
  EXPECT_EQ(countLines("3:Unknown prize for Mini-Game -- can't find it to remove from store: "), 49);
  EXPECT_EQ(countLines("3:Not enough Prizes for Set 2 (15 instead of 16)"), 1);
  EXPECT_EQ(countLines("Removed Mini-Game Prizes from Store: 62 Furni, 0 Clothing."), 1);
  // This is the prize popped off set 2 above. No set names it any more, so it stays on sale and
  // the lobby total drops from 63 to 62.
  EXPECT_TRUE(data().getFurniFromTag("furni_gold_gumball")->inStore);
}

TEST_F(StoreTest, ClothingGoesToTheCatalogueForTheChef) {
  game.clothingData = rt::makeOwned<ClothingData>(&game);
  game.workerData = rt::makeOwned<WorkerData>();
  data().setPrizes();
  const ClothingData& clothing = *game.clothingData;
  for (const char* gender : {"male", "female"}) {
    game.workerData->gender = gender;
    // For clothing, the second argument of getStoreTags is a garment type instead of an ownership
    // filter. Left out, type and month reach the catalogue as "any" and -1, while the gender comes
    // from the worker data.
    EXPECT_EQ(data().getStoreTags("clothing"),
              clothing.getAvailableClothingTags("any", gender, true, false, false, -1));
    EXPECT_EQ(data().getStoreTags("clothing", "hat", 0),
              clothing.getAvailableClothingTags("hat", gender, true, false, false, 0));
  }
  const auto shirts = data().getStoreTags("clothing", "shirt");
  ASSERT_FALSE(shirts.empty());
  for (const auto& tag : shirts) EXPECT_EQ(clothing.getItemFromSKU(tag)->type, "shirt") << tag;
  user().clothingInventory.push_back(shirts.front());
  // Owned clothes drop out of the plain list, unlike owned furniture, which "all" keeps.
  EXPECT_FALSE(has(data().getStoreTags("clothing", "shirt"), shirts.front()));
}

TEST_F(StoreTest, SkyFrameFollowsTheCalendar) { EXPECT_EQ(data().getSkyStartingFrame(), 1); }

TEST(GameDataWithoutProfile, ShopListsAreEmptyAndLogged) {
  std::vector<std::string> lines;
  Tracer::setOutputSink([&](const std::string& l) { lines.push_back(l); });
  // With no module there is no profile to read, so each of the two queries returns an empty list
  // and logs one line, which makes the two lines expected below.
  GameData data(nullptr);
  EXPECT_TRUE(data.getStoreTags("poster").empty());
  EXPECT_TRUE(data.getStoreTags("upgrades").empty());
  // The sink refers to a local vector, so it is detached before the vector goes out of scope.
  Tracer::setOutputSink(nullptr);
  EXPECT_EQ(lines.size(), 2u);
}
