/*
 * Tests how placed lobby furniture gives waiting customers something to do. Furniture is put on
 * the counter's grid, figures are pushed straight into the wait or order line, and
 * updateCustomersForBonuses then picks a pose for them, which the tests read back from clip labels
 * and parents. The choice draws on the manager's random function, so tests replace it with fixed
 * values to make the pose predictable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/GameData.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/models/Worker.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "support/CustomerDay.hpp"

namespace {

using dinerGame::data::FurniData;
using dinerGame::models::Customer;
using dinerGame::models::FurnitureItem;

// The manager pointer is set in SetUp from the started day, so the helpers below work only after
// that.
struct LobbyBonusesTest : customers_test::CustomerDay, ::testing::Test {
  customers_test::StandInRigManager* m = nullptr;
  void SetUp() override {
    unlockRegulars(8, 30);
    m = &startDay(2, {10, 11, 12, 13});
    m->random = [] { return 0.5; };
  }
  // A placed lobby piece drawn as `tag`, with its kind and width overridden.
  FurnitureItem& furni(const std::string& kind, double x, double y, int width = 3,
                       const std::string& tag = "furni_crisporatable_medium") {
    FurniData data = *game.gameData->getFurniFromTag(tag);
    // This is a copy, so overriding kind and width leaves the shared catalogue entry as it was for
    // later pieces.
    data.special = kind;
    data.width = width;
    counter().addFurni(data, x, y);
    return *counter().furniItems.back();
  }
  // A figure on the real counter rig standing at the back of `line`.
  Customer& figure(const std::string& line, double number = 10) {
    auto c = std::make_shared<Customer>(&game, number);
    c->clip = marrowby::api::utils::ClipUtility::getNewMovieClip("customerMC");
    c->currentLine = line;
    (line == "waitline" ? m->waitline : m->orderline).push_back(c);
    // The line's shared_ptr keeps the figure alive, so the reference is good only while the figure
    // stays in that line.
    return *c;
  }
  std::vector<std::string> kindsNear(const std::string& line, double spot) {
    std::vector<std::string> out;
    for (auto* item : m->getBonusesWithinRange(line, spot)) out.push_back(item->data.special);
    return out;
  }
};

TEST_F(LobbyBonusesTest, ItemsNearAPlaceFollowTheLineRowsAndThePlaceColumns) {
  furni("bubblegum", 4, 1);  // columns 4 to 6 of the middle row
  for (const char* line : {"waitline", "orderline"})
    for (double spot = 0; spot <= 6; ++spot)
      EXPECT_EQ(kindsNear(line, spot).size(), spot == 1 || spot == 2 ? 1u : 0u) << line << " place " << spot;
  EXPECT_TRUE(kindsNear("leaveline", 1).empty());
  // Places 1 and 2 both match here, yet 1.5 matches nothing: a place between two whole ones is not
  // rounded to either.
  EXPECT_TRUE(kindsNear("waitline", 1.5).empty());

  // Row 0 is seen only from the wait line and row 2 only from the order line. Both lines reach row
  // 1, so the two pieces there show that the kinds "none" and "score" are left out.
  counter().furniItems.clear();
  furni("coffee", 0, 0);
  furni("soda", 0, 2);
  furni("none", 0, 1);
  furni("score", 0, 1);
  EXPECT_EQ(kindsNear("waitline", 0), std::vector<std::string>{"coffee"});
  EXPECT_EQ(kindsNear("orderline", 0), std::vector<std::string>{"soda"});
}

TEST_F(LobbyBonusesTest, TheCounterPlaceIgnoresGamesAndReading) {
  for (const char* kind : {"arcade", "book", "comics", "newspaper", "bubblegum", "music", "coffee"}) furni(kind, 0, 1);
  EXPECT_EQ(kindsNear("orderline", 0), (std::vector<std::string>{"bubblegum", "music", "coffee"}));
  EXPECT_EQ(kindsNear("waitline", 0).size(), 7u);
  // The pieces cover columns 0 to 2, which place 1 does not reach.
  EXPECT_EQ(kindsNear("orderline", 1).size(), 0u);
}

TEST_F(LobbyBonusesTest, TheFirstFigureHandledTakesTheArcadeCabinet) {
  // At width 5 the cabinet covers columns 4 to 8, out of reach of place 0. The unnamed figure at
  // the head of each line therefore fills that place, and the named ones stand at place 1.
  FurnitureItem& cabinet = furni("arcade", 4, 1, 5, "furni_arcade_grilljak");
  figure("waitline");
  Customer& waiting = figure("waitline", 11);
  figure("orderline", 12);
  Customer& ordering = figure("orderline", 13);
  m->updateCustomersForBonuses();

  EXPECT_EQ(waiting.clip->parent(), cabinet.clip.get()) << "the wait line is handled first";
  // The player is now a child of the cabinet's clip, so these coordinates are relative to the
  // cabinet and not to the line.
  EXPECT_EQ(waiting.clip->x(), 84);
  EXPECT_EQ(waiting.clip->y(), -190);
  EXPECT_EQ(waiting.clip->currentLabel(), "playgame2");
  EXPECT_TRUE(cabinet.isOccupied);
  EXPECT_EQ(ordering.clip->currentLabel(), "stand2_2") << "the cabinet is taken: an idle pose";
  EXPECT_EQ(ordering.clip->parent(), counter().lineHolder("orderline_holder").get());

  // The next showing puts the player back into the line before choosing again.
  m->random = [] { return 0.99; };
  // With the head gone, `waiting` moves up to place 0, beyond the cabinet's reach, which leaves it
  // free for `ordering` at place 1.
  m->waitline.erase(m->waitline.begin());
  m->updateCustomersForBonuses();
  EXPECT_EQ(waiting.clip->parent(), counter().lineHolder("waitline_holder").get());
  EXPECT_EQ(ordering.clip->currentLabel(), "playgame4") << "now first to reach it";
}

TEST_F(LobbyBonusesTest, ActivitiesSetTheirPropsFromTheItemKind) {
  const struct {
    const char* kind;
    const char* label;
    const char* prop;
  } cases[] = {
      {"bubblegum", "chewgum2", nullptr}, {"scorebubblegum", "chewgum2", nullptr}, {"music", "dance2_2", nullptr},
      {"book", "readpaper2", "book"},     {"newspaper", "readpaper2", "book"},     {"comics", "readpaper2", "book"},
      {"coffee", "drinkcoffee2", "mug"},  {"soda", "drinkcoffee2", "mug"},         {"punch", "drinkcoffee2", "mug"},
  };
  for (const auto& c : cases) {
    // Both lists are emptied so that the new figure stands at place 0 with just one kind in reach.
    counter().furniItems.clear();
    m->waitline.clear();
    furni(c.kind, 0, 0);
    Customer& f = figure("waitline");
    m->updateCustomersForBonuses();
    EXPECT_EQ(f.clip->currentLabel(), c.label) << c.kind;
    if (c.prop) {
      // Kinds that share a pose differ in the prop's frame: "book" and "comics" both give
      // readpaper2, but the prop shows its own kind.
      EXPECT_EQ(f.clip->mc(c.prop)->currentLabel(), c.kind);
    }
  }
}

TEST_F(LobbyBonusesTest, IdlePosesKeepDevicesFromLargeFiguresAndWalkersKeepTheirWalk) {
  // Per figure: the activity's variation, the pose (the last of each list), the pose's variation, no frame offset.
  m->random = [draws = std::vector<double>{0.5, 0.95, 0.95, 0.0}, i = std::size_t{0}]() mutable {
    // The draws wrap after four, so the second figure starts again at 0.5 only if the first used
    // exactly four. A change in the number of draws per figure shifts the poses expected below.
    return draws[i++ % draws.size()];
  };
  Customer& regular = figure("waitline", 12);
  Customer& huge = figure("waitline", 13);
  huge.isHuge = true;
  Customer& walker = figure("orderline");
  walker.isWalking = true;
  walker.clip->gotoAndPlay("walk");
  m->updateCustomersForBonuses();
  EXPECT_EQ(regular.clip->currentLabel(), "standds1_4");
  // The device frame follows from the customer number: 12 % 5 + 1 gives frame 3.
  EXPECT_EQ(regular.clip->mc("handheld")->currentFrame(), 12 % 5 + 1);
  // The same draws that gave the regular figure a device pose give a huge one the last pose of a
  // list without it.
  EXPECT_EQ(huge.clip->currentLabel(), "stand3_4");
  EXPECT_EQ(walker.clip->currentLabel(), "walk");
}

TEST_F(LobbyBonusesTest, TheWaiterStandsWithHisPadOrWalks) {
  Customer& waiter = figure("orderline");
  waiter.isWaiter = true;
  auto holder = rt::make<rt::MovieClip>();
  waiter.waiterObj = counter().getWaiterForCustomer(holder);
  // The same waiter is updated twice, so the second pass also shows that the pad pose gives way to
  // the walk.
  for (bool walking : {false, true}) {
    waiter.isWalking = walking;
    m->updateCustomersForBonuses();
    EXPECT_EQ(waiter.waiterObj->clip->currentLabel(), walking ? "walk" : "standpad");
  }
}

}  // namespace
