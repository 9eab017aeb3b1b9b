/*
 * Tests the closing screen: which wing rows it picks as hints from the customer lineup, how the
 * board and the chef's art are drawn, and when it ends the day. The two static functions are
 * checked through tables, the row picker with a callback that makes up orders. The other tests
 * build a Closing, which puts a lineup into a recording game, and show the screen through the game
 * object. The host then steps frames until the screen ends the day and the game lets go of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/FinishDayScreen.hpp"
#include "rt/geom/Rectangle.hpp"
#include "ScreenFixture.hpp"

namespace {

using dinerGame::data::CustomerOrder;
using dinerGame::data::FoodData;
using dinerGame::data::WingRow;
using dinerGame::screens::FinishDayScreen;

TEST(FinishDayScreen, MeatHintFrames) {
  // A tag that is not a meat, such as "fries", falls back to frame 1, the frame MEAT_WING has.
  const std::vector<std::pair<std::string, int>> rows = {
      {FoodData::MEAT_WING, 1},    {FoodData::MEAT_BONELESS, 2}, {FoodData::MEAT_SHRIMP, 3},
      {FoodData::MEAT_STRIPS, 4},  {FoodData::MEAT_HOGWING, 5},  {FoodData::MEAT_TOFU, 6},
      {"fries", 1},                {"", 1},
  };
  for (const auto& [meat, frame] : rows) EXPECT_EQ(FinishDayScreen::getMeatHintFrame(meat), frame) << meat;
}

// Orders by customer number: number n orders n % 10 wing rows of n pieces, a side and a dip.
CustomerOrder orderOf(double n) {
  CustomerOrder order;
  // The piece count names both customer and row: customer 52 gives rows of 52 and 53 pieces, while
  // customer 20 gives no rows.
  for (int i = 0; i < static_cast<int>(n) % 10; ++i) order.addWings("wing", "bbq", n + i);
  order.addSide("fries", 5);
  order.addDip("ranch");
  return order;
}

// The asked column shows that reading stops once three rows are found. With {21, 30, 52, 61}, 21
// gives one row, 30 none and 52 two, so 61 is never looked up.
TEST(FinishDayScreen, HintRowsTable) {
  struct Row {
    const char* what;
    std::vector<double> lineup;
    std::vector<double> amounts;  // of the rows shown
    std::vector<double> asked;    // customers whose order was looked at
  };
  const std::vector<Row> rows = {
      {"one customer fills all three", {14, 21}, {14, 15, 16}, {14}},
      {"rows across customers", {21, 30, 52, 61}, {21, 52, 53}, {21, 30, 52}},
      {"fewer than three in all", {11, 20, 31}, {11, 31}, {11, 20, 31}},
      {"no wing rows", {10, 20}, {}, {10, 20}},
      {"empty lineup", {}, {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<double> asked;
    const auto hints = FinishDayScreen::getHintRows(row.lineup, [&](double n) {
      asked.push_back(n);
      return orderOf(n);
    });
    std::vector<double> amounts;
    for (const auto& h : hints) amounts.push_back(h.amount);
    EXPECT_EQ(amounts, row.amounts);
    EXPECT_EQ(asked, row.asked);
  }
}

struct Closing : screens_test::ScreenFixture<screens_test::RecordingGame> {
  explicit Closing(std::vector<double> lineup) {
    auto& user = *game.userData;
    // std::fill only overwrites entries that already exist, so the default data has to be set up
    // first.
    user.setupDefaultToppingData();
    std::fill(user.toppingsUnlocked.begin(), user.toppingsUnlocked.end(), 1.0);
    game.customerManager = rt::makeOwned<dinerGame::managers::CustomerManager>(&game);
    game.customerManager->customerLineup = std::move(lineup);
  }
  // The game owns the screen, so the reference is good only until the day ends or show() is called
  // again.
  FinishDayScreen& show() {
    game.showFinishDayScreen();
    return *game.finishDayScreen;
  }
  // Shown hint rows as (sauce frame, number frame, meat frame), hidden ones as zeros.
  std::vector<std::vector<int>> board(const FinishDayScreen& screen) {
    std::vector<std::vector<int>> out;
    for (int c = 1; c <= 3; ++c) {
      std::vector<int> row;
      for (const char* kind : {"sauce_hint", "numberhint", "meathint"}) {
        auto hint = screen.clip->mc(kind + std::to_string(c));
        // Frames count from 1, so a 0 can only mean a hidden clip.
        row.push_back(hint->visible() ? hint->currentFrame() : 0);
      }
      out.push_back(row);
    }
    return out;
  }
};

// Taking the expected frame from FoodData keeps the boards a check of which sauce is shown, not of
// how sauces are numbered.
int sauce(const char* tag) { return FoodData::getSauceFrame(tag); }

// Customers are read in lineup order and rows past the third are dropped. For {4, 62}, customer 4
// fills the first row and 62 the other two with medium and calypso, so the parmesan row is left
// out.
TEST(FinishDayScreen, HintBoardShowsTheFirstThreeWingRows) {
  struct Row {
    const char* what;
    std::vector<double> lineup;
    std::vector<std::vector<int>> board;
  };
  // Customer 89: hogwing 4 calypso, tofu 4 wasabi, wing 4 spicygarlic (and more rows).
  // Customer 3: wing 3 honeymustard, 9 carrots, three ranch dips. Customer 4: wing 5 spicygarlic.
  // Customer 62: boneless 6 medium, strips 3 calypso, wing 3 parmesan.
  const std::vector<Row> rows = {
      {"one customer with three rows",
       {89, 62},
       {{sauce("calypso"), 4, 5}, {sauce("wasabi"), 4, 6}, {sauce("spicygarlic"), 4, 1}}},
      {"two rows in all, no sides or dips",
       {3, 4},
       {{sauce("honeymustard"), 3, 1}, {sauce("spicygarlic"), 5, 1}, {0, 0, 0}}},
      {"across customers", {4, 62}, {{sauce("spicygarlic"), 5, 1}, {sauce("medium"), 6, 2}, {sauce("calypso"), 3, 4}}},
      {"no lineup", {}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Closing t(row.lineup);
    EXPECT_EQ(t.board(t.show()), row.board);
  }
}

// The hint art has a frame for every sauce, every meat and every piece count a
// fryer batch can hold, the chef's pose changes before the clip ends, and the
// chef stands inside the frame beside the board.
TEST(FinishDayScreen, ArtHoldsEveryHint) {
  Closing t({});
  FinishDayScreen& screen = t.show();
  const rt::Rectangle chef = screen.worker->clip->getBounds(screen.clip.get());
  EXPECT_TRUE(rt::Rectangle(0, 0, 640, 480).containsRect(chef));
  EXPECT_GT(chef.height, 150);
  EXPECT_FALSE(chef.intersects(screen.clip->child("board")->getBounds(screen.clip.get())));
  int sauceFrames = 0;
  for (const auto& tag : FoodData::getSauces()) sauceFrames = std::max(sauceFrames, FoodData::getSauceFrame(tag));
  for (int c = 1; c <= FinishDayScreen::HINT_ROWS; ++c) {
    EXPECT_GE(screen.clip->mc("sauce_hint" + std::to_string(c))->totalFrames(), sauceFrames);
    EXPECT_GE(screen.clip->mc("numberhint" + std::to_string(c))->totalFrames(), 12);
    // Tofu has the highest meat frame, 6, so a clip that reaches it holds the other meats too.
    EXPECT_GE(screen.clip->mc("meathint" + std::to_string(c))->totalFrames(),
              FinishDayScreen::getMeatHintFrame(FoodData::MEAT_TOFU));
  }
  EXPECT_GT(screen.clip->totalFrames(), FinishDayScreen::SCORE_FRAME);
}

TEST(FinishDayScreen, PlaysOnceThenEndsTheDayOnce) {
  Closing t({3, 4});
  // Starting from 24 makes the later check for 30 prove that showing the screen changed the rate.
  t.host.stage().setFrameRate(24);
  FinishDayScreen& screen = t.show();
  // These copies keep the clip and the rig usable after the game has dropped the screen.
  auto clip = screen.clip;
  auto rig = screen.worker->clip;
  EXPECT_EQ(clip->parent(), t.game.gameOverlay.get());
  EXPECT_EQ(rig->parent(), clip->child("workerholder").get());
  EXPECT_DOUBLE_EQ(rig->scaleX(), 0.22);
  EXPECT_EQ(rig->currentLabel(), "standendday");
  EXPECT_EQ(t.host.stage().frameRate(), 30);
  EXPECT_EQ(t.sounds.names(), std::vector<std::string>{"endofday.wav"});
  EXPECT_EQ(t.music(), "none");

  bool overAtEnd = false;
  // The flag is sampled inside the call, so dayIsOver must be set before the day is ended, not
  // after.
  t.game.onEndOfDay = [&] { overAtEnd = t.game.dayIsOver; };
  const int scoreFrame = 333;  // "score_ok" on the rig
  std::vector<int> scoreStarts;
  int endFrame = 0;
  // The cap of 300 frames makes a screen that never ends fail the checks below instead of hanging.
  for (int i = 0; i < 300 && t.game.finishDayScreen; ++i) {
    t.host.runFrames(1);
    // A rig that stayed on this frame or came back to it would add a second entry and fail the
    // comparison.
    if (rig->currentFrame() == scoreFrame) scoreStarts.push_back(clip->currentFrame());
    if (t.game.endsOfDay && !endFrame) endFrame = clip->currentFrame();
  }
  EXPECT_EQ(scoreStarts, std::vector<int>{FinishDayScreen::SCORE_FRAME});
  EXPECT_EQ(t.game.endsOfDay, 1);
  EXPECT_EQ(endFrame, clip->totalFrames());
  EXPECT_TRUE(overAtEnd);
  EXPECT_FALSE(t.game.finishDayScreen);
  EXPECT_EQ(clip->parent(), nullptr);
  // Further frames must not end the day a second time.
  t.host.runFrames(5);
  EXPECT_EQ(t.game.endsOfDay, 1);
}

TEST(FinishDayScreen, ShowingAgainRebuildsIt) {
  Closing t({3});
  t.show();
  t.host.runFrames(10);
  // Holding the first clip lets its removal from the overlay be checked after the second screen
  // replaces it.
  auto first = t.game.finishDayScreen->clip;
  FinishDayScreen& second = t.show();
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(t.game.gameOverlay->numChildren(), 1);
  EXPECT_EQ(second.clip->currentFrame(), 1);
}

}  // namespace
