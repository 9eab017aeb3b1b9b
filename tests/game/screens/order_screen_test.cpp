#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dinerGame/data/GameData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/CustomerDay.hpp"

namespace {

using namespace customers_test;

// A HUD that records the transitions asked of it.
class TransitionHud : public dinerGame::screens::GameHUD {
 public:
  explicit TransitionHud(dinerGame::core::GameModule* game) : GameHUD(game, dinerGame::core::StandIn{}) {
    currentStation = "order";
  }
  void startTransition(const std::string& name, bool) override { transitions.push_back(name); }
  std::vector<std::string> transitions;
};

struct OrderScreenTest : CustomerDay, ::testing::Test {
  StandInRigManager* m = nullptr;
  TransitionHud* hud = nullptr;
  void SetUp() override {
    unlockRegulars(8, 30);
    auto made = std::make_unique<TransitionHud>(&game);
    hud = made.get();
    game.hud = rt::adoptOwned<dinerGame::screens::GameHUD>(std::move(made));
    m = &startDay(2, {10, 11, 12, 2});
  }
  // n frames of the counter's own update, the day clock running.
  void update(int n) {
    for (int i = 0; i < n; ++i) {
      clock() += 1;
      counter().updateScreen();
    }
  }
};

TEST_F(OrderScreenTest, TheBubbleShowsTheCloserFaceForTheCloser) {
  auto inner = counter().clip->mc("takeorder_bubble")->mc("clip");
  for (bool closer : {true, false}) {
    counter().showTakeOrderBubble(closer);
    EXPECT_TRUE(counter().clip->child("takeorder_bubble")->visible());
    EXPECT_EQ(inner->currentLabel(), closer ? "closer" : "normal");
    EXPECT_EQ(inner->child("takeorder_closer_btn")->visible(), closer);
    EXPECT_EQ(inner->child("takeorder_btn")->visible(), !closer);
  }
}

TEST_F(OrderScreenTest, TappingTheBubbleTakesTheFrontCustomersOrder) {
  counter().activateScreen();
  m->startSpawningCustomers();
  walk(200);
  ASSERT_TRUE(counter().clip->child("takeorder_bubble")->visible());
  host.click("takeorder_bubble.clip.takeorder_btn");
  EXPECT_EQ(hud->transitions, std::vector<std::string>{"takeOrder"});
  EXPECT_FALSE(counter().clip->child("takeorder_bubble")->visible());

  game.drinkTraining = true;
  counter().showTakeOrderBubble(false);
  host.click("takeorder_bubble.clip.takeorder_btn");
  EXPECT_EQ(hud->transitions.size(), 1u) << "ignored while the drink training runs";
}

TEST_F(OrderScreenTest, ActivationShowsTheBubbleOnlyForAFrontCustomerStandingInLine) {
  m->startSpawningCustomers();
  counter().activateScreen();
  EXPECT_FALSE(counter().clip->child("takeorder_bubble")->visible()) << "still walking in";
  EXPECT_EQ(counter().clip->parent(), game.gameStage.get());
  walk(200);
  counter().deactivateScreen();
  EXPECT_EQ(counter().clip->parent(), nullptr);
  counter().activateScreen();
  EXPECT_TRUE(counter().clip->child("takeorder_bubble")->visible());
}

TEST_F(OrderScreenTest, AnIdleCounterLetsTheNextCustomerInFromDayTwo) {
  counter().activateScreen();
  update(900);
  EXPECT_EQ(m->totalCustomers, 0);
  update(1);
  EXPECT_EQ(m->totalCustomers, 1);
  update(1);
  EXPECT_EQ(m->totalCustomers, 1) << "the line is no longer empty";

  m = &startDay(1, {8, 9});
  counter().activateScreen();
  update(2000);
  EXPECT_EQ(m->totalCustomers, 0) << "never on the training day";
}

TEST_F(OrderScreenTest, TwoPressesFromAnotherStationBringACustomer90FramesLater) {
  counter().registerClickForForcing();
  EXPECT_FALSE(counter().willForceCustomer);
  counter().registerClickForForcing();
  EXPECT_TRUE(counter().willForceCustomer);
  counter().registerClickForForcing();  // an armed customer stops the count
  EXPECT_EQ(counter().clicksToStation, 0);
  update(89);
  EXPECT_EQ(m->totalCustomers, 0);
  update(1);
  EXPECT_EQ(m->totalCustomers, 1);
  EXPECT_FALSE(counter().willForceCustomer);
  EXPECT_EQ(counter().clicksToStation, 0);
  counter().registerClickForForcing();
  EXPECT_EQ(counter().clicksToStation, 0) << "a customer in the order line stops the count";
}

TEST_F(OrderScreenTest, SkyFrameFollowsTheShareOfTheDay) {
  const double first = game.gameData->getSkyStartingFrame();
  const struct {
    double timer, offset;
  } cases[] = {{0, 0}, {2160, 0}, {2161, 1}, {3781, 2}, {5401, 3}, {7021, 4}, {8641, 5}, {10585, 6}, {20000, 6}};
  for (const auto& c : cases) {
    clock() = c.timer;
    EXPECT_EQ(counter().getSkyFrame(), first + c.offset) << "at " << c.timer;
  }
}

TEST_F(OrderScreenTest, TheDayBarAndArrivalMarkerStopAtTheEndOfTheBar) {
  counter().activateScreen();
  m->startSpawningCustomers();
  auto face = counter().clip->path<rt::MovieClip>("opensign.sign.opensign");
  m->lastSpawnTime = 9000;  // three arrivals still due, the last beyond closing time
  clock() = 20000;
  counter().updateScreen();
  EXPECT_EQ(face->child("bar")->scaleX(), 1);
  EXPECT_EQ(face->child("marker")->x(), face->child("bar")->x() + counter().signBarWidth);
}

TEST_F(OrderScreenTest, TheWaiterFigureIsMadeOnceAndMovedBetweenHolders) {
  auto one = rt::make<rt::MovieClip>();
  auto two = rt::make<rt::MovieClip>();
  auto* first = counter().getWaiterForCustomer(one);
  EXPECT_EQ(counter().getWaiterForCustomer(two), first);
  EXPECT_EQ(first->clip->parent(), two.get());
  EXPECT_TRUE(counter().waiterIsAttached);
}

TEST_F(OrderScreenTest, AFullLobbyStandsInsideTheFrameAndIsDrawnReadably) {
  m = &startDay(9, {10, 24, 31, 45, 52, 66, 2});
  m->standIn = false;
  counter().activateScreen();
  for (int i = 0; i < 7; ++i) m->spawnCustomer();
  for (int i = 0; i < 3; ++i) {
    m->orderline.front()->moveToLeaveLine();
    m->leaveline.front()->moveToWaitLine();
  }
  walk(150);
  m->orderline.front()->moveToLeaveLine();  // one walks off as the picture is taken
  walk(40);
  ASSERT_EQ(m->waitline.size(), 3u);
  ASSERT_EQ(m->orderline.size(), 3u);
  for (const auto& f : m->made) {
    const rt::Rectangle r = f->clip->getBounds(counter().clip.get());
    if (f->currentLine == "leaveline") continue;
    EXPECT_GE(r.x, 0) << f->customerName;
    EXPECT_LE(r.x + r.width, 640) << f->customerName;
    EXPECT_LE(r.y + r.height, 480) << f->customerName;
  }
  EXPECT_TRUE(counter().clip->child("takeorder_bubble")->visible());
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480));
  rt::renderStageTo(host.stage(), picture.get());
  rt::writePngFile(picture.get(), "full_lobby.png");
}

}  // namespace
