// The fryer station on the headless runtime: bins for the unlocked meats, a bin
// dragged onto a fryer and poured by its dial, baskets cooking, ringing and
// carried to the bowl, and the bowl that reaches the sauce station's queue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ScreenFixture.hpp"
#include "support/PointerInput.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/models/FryerBasket.hpp"
#include "dinerGame/models/MeatBin.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/media/Sound.hpp"
#include "rt/text/TextField.hpp"
#include "support/PartsDrawn.hpp"

namespace {

using dinerGame::models::FryerBasket;
using dinerGame::models::MeatBin;
using dinerGame::screens::GrillScreen;

struct Grill : ::testing::Test {
  screens_test::ScreenFixture<> fx;
  dinerGame::data::UserData& user = *fx.game.userData;

  Grill() {
    user.createNewSlot(1, "Pat", "zovid");
    user.currentDay = 2;
    for (const char* meat : {"wing", "boneless", "strips", "shrimp", "hogwing", "tofu"}) {
      auto i = static_cast<std::size_t>(user.getToppingIndex(meat));
      if (i < user.toppingsUnlocked.size()) user.toppingsUnlocked[i] = 0;
    }
    fx.game.sauceScreen = rt::makeOwned<dinerGame::screens::SauceScreen>(&fx.game);
  }
  ~Grill() override {
    if (fx.game.grillScreen) fx.game.grillScreen->destroy();
  }
  void unlock(const std::vector<std::string>& meats) {
    for (const auto& meat : meats) {
      auto i = static_cast<std::size_t>(user.getToppingIndex(meat));
      if (user.toppingsUnlocked.size() <= i) user.toppingsUnlocked.resize(i + 1, 0);
      user.toppingsUnlocked[i] = 1;
    }
  }
  GrillScreen& open() {
    fx.game.grillScreen = rt::makeOwned<GrillScreen>(&fx.game);
    fx.game.grillScreen->initStationUpgrades();
    fx.game.grillScreen->activateScreen();
    return *fx.game.grillScreen;
  }
  // One frame of the day: the clips advance, then the station updates.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      fx.host.runFrames(1);
      fx.game.grillScreen->updateScreen();
    }
  }
  FryerBasket& basket(int column, int row) {
    return *fx.game.grillScreen->baskets[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  MeatBin& bin(const std::string& meat) {
    for (auto& b : fx.game.grillScreen->bins)
      if (b->type == meat) return *b;
    throw std::runtime_error("no bin " + meat);
  }
  // The bin taken by the pointer and let go over the first fryer, where it settles.
  void dragOntoFirstFryer(MeatBin& b) {
    const rt::Point grab = b.clip->localToGlobal({48, 45});
    const rt::Point overFirst = fx.game.grillScreen->clip->localToGlobal({50, 60});
    fx.host.pointerDown(grab.x, grab.y);
    frames(1);
    fx.host.pointerMove(overFirst.x, overFirst.y);
    frames(1);
    fx.host.pointerUp(overFirst.x, overFirst.y);
    frames(15);
  }
  // A batch in a basket, ready to cook after its nine preparation frames.
  void loaded(int column, int row, double pieces = 4) {
    basket(column, row).addMeat("wing", pieces);
    frames(9);
  }
};

TEST_F(Grill, BinsForUnlockedMeatsAndTheGoodBowlsPlace) {
  struct Case {
    std::vector<std::string> meats;
    double bowlX;
  };
  const Case cases[] = {
      {{"wing", "boneless", "strips"}, 425},
      {{"wing", "boneless", "strips", "shrimp", "hogwing"}, 525},
      {{"wing", "boneless", "strips", "shrimp", "hogwing", "tofu"}, 640 + 2},
  };
  for (const auto& c : cases) {
    unlock(c.meats);
    GrillScreen& grill = open();
    EXPECT_EQ(grill.bins.size(), c.meats.size());
    EXPECT_EQ(grill.goodBowlNormalX, c.bowlX);
    EXPECT_EQ(grill.clip->child("good_bowl")->x(), c.bowlX);
    grill.destroy();
  }
  // Bins are made shrimp, wing, boneless, strips, hogwing, tofu; a locked meat's bin is hidden.
  user.toppingsUnlocked.assign(user.toppingsUnlocked.size(), 0);
  unlock({"tofu", "wing"});
  GrillScreen& grill = open();
  ASSERT_EQ(grill.bins.size(), 2u);
  EXPECT_EQ(grill.bins[0]->type, "wing");
  EXPECT_EQ(grill.bins[1]->type, "tofu");
  EXPECT_EQ(grill.bins[1]->clip->x(), 3);
  EXPECT_FALSE(grill.clip->child("bin_shrimp")->visible());
}

// With six bins the good bowl waits past the visible right edge, also once the
// window has been widened under the built station.
TEST_F(Grill, SixBinsKeepTheGoodBowlPastTheRightEdgeOfAWidenedWindow) {
  unlock({"wing", "boneless", "strips", "shrimp", "hogwing", "tofu"});
  GrillScreen& grill = open();
  fx.wideWindow();
  frames(20);
  EXPECT_EQ(grill.goodBowlNormalX, fx.game.OFFSCREEN_RIGHT + 2);
  EXPECT_EQ(grill.clip->child("good_bowl")->x(), fx.game.OFFSCREEN_RIGHT + 2);
  EXPECT_EQ(grill.clip->child("filler_bowl")->x(), fx.game.OFFSCREEN_RIGHT + 2);
}

TEST_F(Grill, FryerFreedomOutOfRangeTakenAndTraining) {
  unlock({"wing"});
  GrillScreen& grill = open();
  for (auto [c, r] : {std::pair{4.0, 0.0}, {-1.0, 0.0}, {0.0, 2.0}}) EXPECT_FALSE(grill.isFryerFree(c, r));
  EXPECT_TRUE(grill.isFryerFree(1, 0));
  bin("wing").pouringWhichFryerX = 1;
  bin("wing").pouringWhichFryerY = 0;
  EXPECT_FALSE(grill.isFryerFree(1, 0));
  loaded(2, 0);
  EXPECT_FALSE(grill.isFryerFree(2, 0));
  fx.game.training = true;
  EXPECT_TRUE(grill.isFryerFree(2, 1));
  EXPECT_FALSE(grill.isFryerFree(0, 0));
}

TEST_F(Grill, BinDropsOnTheFryerUnderItsCentre) {
  unlock({"wing"});
  open();
  struct Case {
    double x, y;
    bool lands;
    double column, row;
  };
  const Case cases[] = {
      {426, 100, true, 3, 0}, {427, 100, false, -1, -1}, {-53, -4, true, 0, 0}, {-54, 0, false, -1, -1},
      {0, 137.9, true, 0, 0}, {0, 138, true, 0, 1},     {0, 280, false, -1, -1},
  };
  for (const auto& c : cases) {
    MeatBin& b = bin("wing");
    b.isTweeningToLid = b.isReturning = false;
    b.pouringWhichFryerX = b.pouringWhichFryerY = -1;
    b.clip->setX(c.x);
    b.clip->setY(c.y);
    b.releaseBin();
    EXPECT_EQ(b.isTweeningToLid, c.lands) << c.x << "," << c.y;
    EXPECT_EQ(b.isReturning, !c.lands) << c.x << "," << c.y;
    EXPECT_EQ(b.pouringWhichFryerX, c.column) << c.x << "," << c.y;
    EXPECT_EQ(b.pouringWhichFryerY, c.row) << c.x << "," << c.y;
  }
}

TEST_F(Grill, DialUnwindsFiftyOneDegreesAFrameThenPours) {
  unlock({"wing"});
  open();
  MeatBin& b = bin("wing");
  auto knob = b.clip->mc("dial")->child("dial_btn");
  struct Case {
    double from;
    double count;
    std::vector<double> angles;
  };
  const Case cases[] = {
      {130, 4, {79, 28, 0}},
      {0, 12, {309, 258, 207, 156, 105, 54, 3, 0}},
  };
  for (const auto& c : cases) {
    b.isPouring = false;
    b.isWaitingToDump = true;
    b.pourHowMany = b.lastPourHowMany = c.count;
    knob->setRotation(c.from);
    std::vector<double> seen;
    while (b.isWaitingToDump && seen.size() < 20) {
      b.updateDial();
      double r = knob->rotation();
      seen.push_back(r < 0 ? r + 360 : r);
    }
    EXPECT_EQ(seen, c.angles);
    EXPECT_TRUE(b.isPouring);
    EXPECT_EQ(b.pourHowMany, c.count);
  }
}

// A whole batch by the pointer: the wing bin onto the first fryer, four pieces on
// the dial, the pour, cooking, and the basket carried into the good bowl.
TEST_F(Grill, BatchFromBinToBowlByPointer) {
  unlock({"wing"});
  GrillScreen& grill = open();
  MeatBin& b = bin("wing");
  fx.host.pointerDown(103 + 48, 324 + 45);
  frames(1);
  EXPECT_TRUE(b.isDragging);
  fx.host.pointerMove(50, 60);  // the bin's centre over fryer (0, 0)
  frames(1);
  fx.host.pointerUp(50, 60);
  EXPECT_TRUE(b.isTweeningToLid);
  EXPECT_EQ(b.pouringWhichFryerX, 0);
  frames(15);
  ASSERT_TRUE(b.isShowingLid);
  EXPECT_EQ(b.clip->x(), 2);
  EXPECT_EQ(b.clip->y(), 81);

  // The knob turns about the dial's centre; turn it to 130 degrees clockwise from the top.
  const rt::Point centre = b.clip->mc("dial")->localToGlobal({0, 0});
  fx.host.pointerDown(centre.x, centre.y - 31);
  frames(1);
  ASSERT_TRUE(b.isClickingDial);
  double rad = 130 * 3.141592653589793 / 180;
  fx.host.pointerMove(centre.x + 40 * std::sin(rad), centre.y - 40 * std::cos(rad));
  frames(1);
  EXPECT_EQ(b.pourHowMany, 4);
  EXPECT_EQ(b.clip->mc("dial")->tf("num_txt")->text(), "4");
  fx.host.pointerUp(centre.x + 40 * std::sin(rad), centre.y - 40 * std::cos(rad));
  EXPECT_TRUE(b.isWaitingToDump);
  frames(3);
  EXPECT_TRUE(b.isPouring);
  frames(60);
  EXPECT_FALSE(b.isPouring);
  EXPECT_EQ(b.pouringWhichFryerX, -1);
  FryerBasket& fryer = basket(0, 0);
  EXPECT_EQ(fryer.meatType, "wing");
  EXPECT_EQ(fryer.meatAmount, 4);
  EXPECT_TRUE(fryer.isCooking);
  EXPECT_EQ(fryer.clip->mc("counter")->tf("num_txt")->text(), "4");

  // Lifted and dropped on the good bowl: the bowl carries the clock of the drop frame.
  frames(20);
  double clock = fryer.cookTime;
  fx.host.pointerDown(64, 115);
  EXPECT_TRUE(fryer.isDragging);
  EXPECT_TRUE(grill.isDraggingBasket);
  fx.host.pointerMove(520, 380);
  frames(1);
  EXPECT_EQ(fryer.cookTime, clock);  // a lifted basket does not cook
  fx.host.pointerUp(520, 380);
  ASSERT_EQ(fx.game.sauceScreen->wingQueue.size(), 1u);
  const auto& bowl = *fx.game.sauceScreen->wingQueue[0];
  EXPECT_EQ(bowl.meatType, "wing");
  EXPECT_EQ(bowl.meatAmount, 4);
  EXPECT_EQ(bowl.cookAmount, clock);
  EXPECT_TRUE(grill.isPouringMeat);
  frames(60);
  EXPECT_FALSE(grill.isPouringMeat);
  EXPECT_TRUE(fryer.isFree());
  EXPECT_TRUE(fryer.meatType.empty());
  EXPECT_EQ(fryer.clip->x(), fryer.homeX());
}

// The first fryer sits at the station's top left, the corner of the HUD's menu
// button in a 4:3 window and of the ticket rail in any: its bin's dial knob still
// takes the press where it is drawn, in a 4:3 and in a 16:9 window.
TEST_F(Grill, FirstFryersDialTakesThePressInNarrowAndWideWindows) {
  unlock({"wing"});
  fx.game.resizerClip = fx.game.clip;
  fx.game.hud = rt::makeOwned<dinerGame::screens::GameHUD>(&fx.game);
  fx.game.hud->clip->child("transition")->setVisible(false);  // as after the day's first switch
  open();
  MeatBin& b = bin("wing");
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    fx.host.runtime().resize(w, h);
    frames(1);
    fx.game.handleResize();
    ASSERT_EQ(fx.game.OFFSCREEN_LEFT, w == 1024 ? 0 : -106);
    dragOntoFirstFryer(b);
    ASSERT_TRUE(b.isShowingLid);
    ASSERT_EQ(b.pouringWhichFryerX, 0);
    ASSERT_EQ(b.pouringWhichFryerY, 0);

    const rt::DisplayObject& knob = *b.clip->mc("dial")->child("dial_btn");
    const rt::Rectangle box = knob.getBounds(nullptr);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    const rt::DisplayObject* hit = fx.host.runtime().hitTarget(x, y);
    while (hit && hit != &knob) hit = hit->parent();
    EXPECT_EQ(hit, &knob) << "something else lies over the knob at " << x << ", " << y;
    fx.host.pointerDown(x, y);
    frames(1);
    EXPECT_TRUE(b.isClickingDial);
    // Let go at 0: the bin goes back to its shelf for the next window.
    fx.host.pointerUp(x, y);
    frames(40);
    ASSERT_FALSE(b.isShowingLid || b.isReturning);
  }
}

// Every hold at the fryers ends where the player lets go, also beside the art in
// a wide window and outside the window, where the release reaches only the stage.
TEST_F(Grill, ABoostEndsOnAReleaseAwayFromTheArt) {
  GrillScreen& grill = open();
  fx.wideWindow();
  auto button = grill.clip->child("boost_3");
  button->setVisible(true);
  for (const rt::Point& up : testing_support::releasesBesideTheArt(fx.host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    testing_support::holdAtMiddle(fx.host, *button);
    frames(1);
    ASSERT_TRUE(grill.isBoosting);
    ASSERT_EQ(grill.boostingWhich, 3);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(grill.isBoosting);
    EXPECT_EQ(grill.boostingWhich, 0);
    EXPECT_FALSE(grill.boostSound);
  }
}

TEST_F(Grill, ABinAndItsDialEndOnAReleaseAwayFromTheArt) {
  unlock({"wing"});
  open();
  fx.wideWindow();
  MeatBin& b = bin("wing");
  for (const rt::Point& up : testing_support::releasesBesideTheArt(fx.host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    // The bin in the hand, let go beside the art: it goes home.
    const rt::Point grab = b.clip->localToGlobal({48, 45});
    fx.host.pointerDown(grab.x, grab.y);
    frames(1);
    ASSERT_TRUE(b.isDragging);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(b.isDragging);
    frames(40);

    // The bin on the first fryer, its knob held and let go beside the art.
    dragOntoFirstFryer(b);
    ASSERT_TRUE(b.isShowingLid);
    testing_support::holdAtMiddle(fx.host, *b.clip->mc("dial")->child("dial_btn"));
    frames(1);
    ASSERT_TRUE(b.isClickingDial);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(b.isClickingDial);
    frames(40);
    EXPECT_FALSE(b.isShowingLid || b.isReturning);
  }
}

TEST_F(Grill, ABasketEndsOnAReleaseAwayFromTheArt) {
  GrillScreen& grill = open();
  fx.wideWindow();
  loaded(0, 0);
  FryerBasket& fryer = basket(0, 0);
  for (const rt::Point& up : testing_support::releasesBesideTheArt(fx.host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    testing_support::holdAtMiddle(fx.host, *fryer.clip);
    ASSERT_TRUE(fryer.isDragging);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(fryer.isDragging);
    EXPECT_FALSE(grill.isDraggingBasket);
    frames(40);
  }
}

// A piece's name is printed on it upright only, and the fryer lays every piece
// turned: the browning pictures a basket draws of its batch hold no names, so
// twelve pieces make no jumble of words. Each piece does carry its name, and a
// piece stood upright shows it.
TEST_F(Grill, TheFryersPiecesShowNoNames) {
  open();
  const char* meats[] = {"wing", "boneless", "strips", "shrimp", "hogwing", "tofu"};
  for (int i = 0; i < 6; ++i) {
    FryerBasket& b = basket(i % 4, i / 4);
    b.addMeat(meats[i], 12);
    ASSERT_TRUE(b.addingMeatMC) << meats[i];
    std::vector<rt::DisplayObject*> names;
    for (const auto& piece : b.addingMeatMC->children()) {
      auto name = piece.as<rt::MovieClip>()->getChildByName("name");
      ASSERT_TRUE(name) << meats[i] << ": a piece without its name";
      names.push_back(name.get());
    }
    // The batch as the basket draws a browning level of it.
    rt::Matrix upscale;
    upscale.scale(1.6, 1.6);
    EXPECT_EQ(testing_support::pixelsShownBy(*b.addingMeatMC, names, upscale, 134, 134), 0u)
        << meats[i] << ": the fryer's pieces show their names";
    b.addingMeatMC->getChildAt(b.addingMeatMC->numChildren() - 1)->setRotation(0);
    EXPECT_GT(testing_support::pixelsShownBy(*b.addingMeatMC, {names.back()}, upscale, 134, 134), 100u)
        << meats[i] << ": the topmost piece stood upright shows no name";
  }
}

TEST_F(Grill, CookRatesByDayAndBoost) {
  unlock({"wing"});
  struct Case {
    double day;
    bool boosted;
    int frames;
    double cookTime;
  };
  const Case cases[] = {{1, false, 600, 1800}, {2, false, 1800, 1800}, {2, true, 900, 1800}};
  for (const auto& c : cases) {
    user.currentDay = c.day;
    GrillScreen& grill = open();
    grill.isBoosting = c.boosted;
    grill.boostingWhich = c.boosted ? 2 : 0;
    loaded(1, 1);  // cooks from the last preparation frame on
    frames(c.frames - 1);
    EXPECT_EQ(basket(1, 1).cookTime, c.cookTime) << c.day << (c.boosted ? " boosted" : "");
    EXPECT_EQ(basket(1, 1).currentMeatFrame, 5);
    EXPECT_EQ(basket(0, 1).cookTime, 0);
    grill.destroy();
  }
}

TEST_F(Grill, AlarmsCountAndShareOneLoop) {
  unlock({"wing"});
  user.bonusUpgrades.emplace_back(std::string("alarm1"));
  GrillScreen& grill = open();
  EXPECT_TRUE(basket(0, 0).hasAlarm && basket(0, 1).hasAlarm);
  EXPECT_FALSE(basket(1, 0).hasAlarm);

  auto ringAt = [&](int row) {
    loaded(0, row);
    basket(0, row).cookTime = 1799;
    frames(1);
  };
  ringAt(0);
  EXPECT_EQ(grill.alarmsRunning, 1);
  ASSERT_TRUE(grill.alarmSound);
  EXPECT_DOUBLE_EQ(grill.alarmSound->soundTransform().volume, 0.5);
  ringAt(1);
  EXPECT_EQ(grill.alarmsRunning, 2);
  EXPECT_DOUBLE_EQ(grill.alarmSound->soundTransform().volume, 0.7);

  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  basket(0, 0).clickBasket(press);
  EXPECT_EQ(grill.alarmsRunning, 1);
  EXPECT_DOUBLE_EQ(grill.alarmSound->soundTransform().volume, 0.5);
  EXPECT_EQ(basket(0, 0).clip->mc("counter")->mc("bells")->currentFrame(), 1);
  basket(0, 0).releaseBasket();
  basket(0, 1).clickBasket(press);
  EXPECT_EQ(grill.alarmsRunning, 0);
  EXPECT_FALSE(grill.alarmSound);
}

// A basket picked up while its batch is still being prepared cooks while held,
// may start ringing in the hand, and stops ringing when its batch is poured.
TEST_F(Grill, AlarmThatStartsInTheHandEndsWithThePour) {
  unlock({"wing"});
  user.bonusUpgrades.emplace_back(std::string("alarm1"));
  GrillScreen& grill = open();
  FryerBasket& held = basket(0, 0);
  held.addMeat("wing", 4);
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  held.clickBasket(press);
  ASSERT_TRUE(held.isDragging);
  frames(9);
  EXPECT_TRUE(held.isCooking);
  held.cookTime = 1799;
  frames(1);
  EXPECT_TRUE(held.alarmIsSounding);
  EXPECT_EQ(grill.alarmsRunning, 1);
  held.clip->setX(500);
  held.clip->setY(320);
  held.releaseBasket();
  EXPECT_TRUE(held.isDumping);
  frames(30);
  EXPECT_FALSE(held.alarmIsSounding);
  EXPECT_EQ(grill.alarmsRunning, 0);
  EXPECT_FALSE(grill.alarmSound);
  EXPECT_EQ(held.clip->mc("counter")->mc("bells")->currentFrame(), 1);
  EXPECT_EQ(fx.game.sauceScreen->wingQueue.size(), 1u);
}

TEST_F(Grill, TrainingSendsATrashDropHome) {
  unlock({"wing"});
  open();
  loaded(0, 0);
  FryerBasket& fryer = basket(0, 0);
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  fryer.clickBasket(press);
  fryer.clip->setX(60);
  fryer.clip->setY(300);
  fx.game.training = true;
  fryer.releaseBasket();
  EXPECT_TRUE(fryer.isReturning);
  EXPECT_FALSE(fryer.isThrowingAway);
  fx.game.training = false;
  frames(40);
  fryer.clickBasket(press);
  fryer.clip->setX(60);
  fryer.clip->setY(300);
  fryer.releaseBasket();
  EXPECT_TRUE(fryer.isThrowingAway);
  EXPECT_TRUE(fx.game.sauceScreen->wingQueue.empty());
}

}  // namespace

namespace {

// The frying loop follows the cooking baskets while the station is shown, sits
// at a fixed low level behind other stations, and is silent while paused.
TEST_F(Grill, FryingVolumeFollowsTheCookingBaskets) {
  unlock({"wing"});
  GrillScreen& grill = open();
  ASSERT_TRUE(grill.grillSound);
  auto volume = [&] { return grill.grillSound->soundTransform().volume; };
  for (int column = 0; column < 4; ++column) basket(column, 0).addMeat("wing", 2);
  basket(0, 1).addMeat("wing", 2);
  frames(9);  // five baskets cooking from the ninth frame: the loudest the loop gets
  ASSERT_EQ(grill.getTotalFryersCooking(), 5);
  EXPECT_NEAR(volume(), 0.01, 1e-9);
  // One hundredth a frame: 100 frames from silence to full, where the sums of
  // hundredths then flutter within a step of it.
  frames(99);
  EXPECT_NEAR(volume(), 1, 0.0100001);
  frames(5);
  EXPECT_NEAR(volume(), 1, 0.0100001);
  grill.deactivateScreen();
  frames(1);
  EXPECT_DOUBLE_EQ(volume(), 0.15);
  grill.activateScreen();
  fx.game.isPaused = true;
  grill.updateGrillSound();
  EXPECT_DOUBLE_EQ(volume(), 0);
  fx.game.isPaused = false;
  grill.updateGrillSound();
  EXPECT_NEAR(volume(), 1, 0.0100001);  // back where the shown station left it
}

}  // namespace
