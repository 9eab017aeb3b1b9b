/*
 * Checks what the minigame screen shows for prizes: the tips text, the row of stars with its
 * medals, the thumbnails and the prize panel. The tests that need a screen open it through
 * MiniGameFixture, write the user data or the screen's won-prize fields directly, then call one
 * screen method and read the display tree. No minigame is played here. Where the fixture is built
 * with 2 as its second argument, the matching prize count is userData->minigamePrizes[2].
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "assets/DataLoader.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "MiniGameFixture.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::data::FurniData;
using minigames_test::MiniGameFixture;
using minigames_test::MiniGameScreen;

TEST(MiniGamePrizes, TipsText) {
  // Amounts are whole cents held in a double. The rows cover the zero-padded cents (5 gives
  // $0.05), the thousands comma and zero.
  const std::vector<std::pair<double, std::string>> rows = {
      {150, "$1.50"}, {105, "$1.05"}, {5, "$0.05"}, {100, "$1.00"}, {123456, "$1,234.56"}, {0, "$0.00"}};
  for (const auto& [cents, text] : rows) EXPECT_EQ(MiniGameScreen::formatTips(cents), text) << cents;
}

TEST(MiniGamePrizes, StarsAndMedalsByPrizesWon) {
  struct Row {
    double won;
    int stars;
    std::string colour;
    std::vector<std::string> medals;
  };
  // Each colour covers 14 prizes, and the colour changes on the prize after a full row: 14 is
  // still fourteen bronze stars, while 15 is one silver star. A medal comes with the full row, so
  // 14 already earns the first one. Past 42 the row stays full and gold, as 60 shows.
  const std::vector<Row> rows = {
      {0, 0, "bronze", {"unearned", "unearned", "unearned"}}, {1, 1, "bronze", {"unearned", "unearned", "unearned"}},
      {14, 14, "bronze", {"bronze", "unearned", "unearned"}}, {15, 1, "silver", {"bronze", "unearned", "unearned"}},
      {28, 14, "silver", {"bronze", "silver", "unearned"}},   {29, 1, "gold", {"bronze", "silver", "unearned"}},
      {42, 14, "gold", {"bronze", "silver", "gold"}},         {60, 14, "gold", {"bronze", "silver", "gold"}},
  };
  MiniGameFixture f(1, 2);
  auto& screen = f.open();
  auto stars = screen.clip->path<rt::MovieClip>("hud.stars");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.won);
    // The rows share one screen, so updateStars must also take back what the previous row lit:
    // going from 14 to 15, star1 to star13 have to return to "unearned".
    f.game.userData->minigamePrizes[2] = row.won;
    screen.updateStars();
    for (int k = 0; k < 14; ++k)
      EXPECT_EQ(stars->mc("star" + std::to_string(k))->currentFrameLabel(), k < row.stars ? row.colour : "unearned") << k;
    for (int m = 0; m < 3; ++m)
      EXPECT_EQ(stars->mc("bonus" + std::to_string(m))->currentFrameLabel(), row.medals[m]) << m;
  }
}

TEST(MiniGamePrizes, ThumbnailsOfLobbyItems) {
  MiniGameFixture f(1);
  auto& screen = f.open();
  const FurniData wall("g", "wall12", "Wall", 100, "", "", FurniData::TYPE_WALLPAPER);
  auto swatches = screen.createFurniThumbnail(wall);
  EXPECT_DOUBLE_EQ(swatches->scaleX(), 0.43);
  ASSERT_EQ(swatches->numChildren(), 4);
  auto first = swatches->getChildAt(0).as<rt::MovieClip>();
  auto second = swatches->getChildAt(2).as<rt::MovieClip>();
  // The frame follows the number at the end of the tag: wall12 shows frame 12, and floor7 below
  // shows frame 7.
  EXPECT_EQ(first->currentFrame(), 12);
  EXPECT_EQ(second->currentFrame(), 12);
  // The second strip starts where the first one ends, and its mask has to move along with it or it
  // would cut the strip away.
  EXPECT_DOUBLE_EQ(second->x(), first->width());
  ASSERT_TRUE(first->mask());
  EXPECT_DOUBLE_EQ(first->mask()->height(), 245);
  EXPECT_DOUBLE_EQ(second->mask()->x(), second->x());
  const FurniData floor("g", "floor7", "Floor", 100, "", "", FurniData::TYPE_FLOORING);
  auto tiles = screen.createFurniThumbnail(floor);
  EXPECT_DOUBLE_EQ(tiles->scaleY(), 0.47);
  EXPECT_EQ(tiles->getChildAt(1).as<rt::MovieClip>()->currentFrame(), 7);

  // An item's own picture, fitted into the 100 box and placed by its type.
  assets::DataLoader loader;
  loader.addText(R"({"symbols": {"furni_wide": {"bounds": [0, 0, 200, 50]}, "furni_tall": {"bounds": [0, 0, 40, 160]}}})",
                 "test");
  const assets::AssetLibrary items(loader.finish(), {});
  // Declared after the library it points to, so the scope ends before that library is destroyed.
  assets::LibraryScope itemArt(items, testing_support::gameArt().sounds);
  struct Row {
    const char* tag;
    // Held by reference, so a row must name a string that outlives the table.
    const std::string& type;
    double w, h, x, y;
  };
  // The longer side is scaled to 100: 200 by 50 is halved to 100 by 25, and 40 by 160 becomes 25
  // by 100. x centres the picture, (100 - 25) / 2 = 37.5 for the tall one. A poster's y is centred
  // the same way, while a furni's y lies one picture height lower: 37.5 + 25 = 62.5.
  const std::vector<Row> rows = {{"furni_wide", FurniData::TYPE_FURNI, 100, 25, 0, 62.5},
                                 {"furni_wide", FurniData::TYPE_POSTER, 100, 25, 0, 37.5},
                                 {"furni_tall", FurniData::TYPE_FURNI, 25, 100, 37.5, 100}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + " " + row.type);
    auto thumb = screen.createFurniThumbnail(FurniData("g", row.tag, "Item", 100, "", "", row.type));
    EXPECT_NEAR(thumb->width(), row.w, 1e-9);
    EXPECT_NEAR(thumb->height(), row.h, 1e-9);
    EXPECT_NEAR(thumb->x(), row.x, 1e-9);
    EXPECT_NEAR(thumb->y(), row.y, 1e-9);
  }
}

// A clothing stem whose items exist only as a male and a female variant (the
// catalogue holds none now: two are made from its first item).
std::string genderedStem(dinerGame::data::ClothingData& clothing) {
  // A copy, not a reference: the push_back calls below may reallocate the vector and would leave a
  // reference dangling.
  auto item = clothing.clothing.front();
  const std::string stem = item.tag + "_twin";
  for (const char* gender : {"_male", "_female"}) {
    auto variant = item;
    variant.tag = stem + gender;
    clothing.clothing.push_back(variant);
  }
  return stem;
}

TEST(MiniGamePrizes, ClothingPrizesTakeTheChefsGenderAndReplaceTheThumbnail) {
  MiniGameFixture f(1, 2);
  auto& screen = f.open();
  const std::string stem = genderedStem(*f.game.clothingData);
  ASSERT_FALSE(stem.empty());
  f.game.workerData->gender = "female";
  // Fills in by hand what a won game would leave on the screen, so startShowingPrize can be run
  // for a chosen SKU and clothing mode.
  const auto award = [&](const std::string& sku, const std::string& mode) {
    screen.clip->gotoAndPlay("showprize");
    screen.wonPrizeSKU = sku;
    screen.wonPrizeAmount = 1;
    screen.wonPrizeIsClothing = true;
    screen.wonPrizeClothingMode = mode;
    screen.startShowingPrize();
  };
  award(stem, "gender");
  auto thumb = screen.clip->path<rt::MovieClip>("prizepanel.furnipanel.thumb");
  // The stem is no item by itself. The screen replaces it with the variant for the chef's gender,
  // and that full tag is what goes into the closet.
  EXPECT_EQ(*screen.wonPrizeSKU, stem + "_female");
  const auto& closet = f.game.userData->clothingInventory;
  EXPECT_NE(std::find(closet.begin(), closet.end(), stem + "_female"), closet.end());
  EXPECT_EQ(f.game.userData->minigamePrizes[2], 1);
  EXPECT_TRUE(screen.clip->path("prizepanel.furnipanel")->visible());
  EXPECT_FALSE(screen.clip->path("prizepanel.furnipanel.own_txt")->visible());
  ASSERT_EQ(thumb->numChildren(), 1);
  auto firstThumb = thumb->getChildAt(0);

  // A second prize removes only the first child of the holder.
  thumb->addChild(rt::make<rt::MovieClip>());
  award(f.game.gameData->minigamePrizes[2][0], "");
  // One child out and one in keeps the count at 2; the extra clip added above is not cleared away.
  ASSERT_EQ(thumb->numChildren(), 2);
  EXPECT_NE(thumb->getChildAt(0), firstThumb);
  EXPECT_EQ(f.game.userData->minigamePrizes[2], 2);
  // The count is now 2, so the second star, star1, is lit as well.
  EXPECT_EQ(screen.clip->path<rt::MovieClip>("hud.stars.star1")->currentFrameLabel(), "bronze");
}

TEST(MiniGamePrizes, TicketPrizeShowsItsCount) {
  MiniGameFixture f(1);
  auto& screen = f.open();
  screen.clip->gotoAndPlay("showprize");
  screen.wonPrizeSKU = "tickets";
  screen.wonPrizeAmount = 2;
  screen.startShowingPrize();
  // The 2 tickets won are added to the 1 the fixture was opened with.
  EXPECT_EQ(f.game.userData->totalTickets, 3);
  EXPECT_EQ(screen.clip->path<rt::TextField>("prizepanel.ticketpanel.tickets_txt")->text(), "2");
  EXPECT_TRUE(screen.clip->path("prizepanel.ticketpanel")->visible());
  EXPECT_FALSE(screen.clip->path("prizepanel.tipspanel")->visible());
  EXPECT_FALSE(screen.clip->path("prizepanel.furnipanel")->visible());
}

}  // namespace
