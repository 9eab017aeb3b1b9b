// The serving counter and the dining room's table, headless: a plate with a
// ticket is brought to its waiting customer, graded by the grading engine and
// presented step by step; the rewards, the tip jar, the prize meter and the
// choice of the next station follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDataFile.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/FryerBasket.hpp"
#include "dinerGame/models/PlateContents.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Timeline.hpp"
#include "rt/text/TextField.hpp"
#include "support/Contrast.hpp"
#include "support/CustomerDay.hpp"

namespace {

using dinerGame::core::GameModule;
using dinerGame::models::Customer;
using dinerGame::screens::DiningGiveOrderScreen;
using dinerGame::screens::GiveOrderScreen;
using dinerGame::screens::ServedPlate;

// The finished plate: the grading reads its contents, the screen its ticket and moves.
class FakePlate : public ServedPlate {
 public:
  dinerGame::models::PlateContents plate;
  double ticket = 12;
  std::string sauce;
  bool oversauced = false;
  int movedToCounter = 0;
  int movedToTable = 0;

  dinerGame::models::PlateContents& contents() override { return plate; }
  double ticketCustomerType() const override { return ticket; }
  void moveToGiveOrder(const rt::Ref<rt::MovieClip>&) override { ++movedToCounter; }
  void moveToGiveDiningOrder(const rt::Ref<rt::MovieClip>&) override { ++movedToTable; }
  rt::Ref<rt::MovieClip> getFoodForCustomer() override { return rt::make<rt::MovieClip>(); }
  std::string getSauceForCustomer() const override { return sauce; }
  bool getIsOversaucedForCustomer() const override { return oversauced; }
  std::vector<std::string> getToppingNames(const dinerGame::data::OrderItems&) const override { return {}; }
};

// A body on the counter rig's labels: standing, looking at the plate and every reaction.
rt::Ref<rt::MovieClip> reactingRig() {
  auto rig = rt::make<rt::MovieClip>();
  auto timeline = std::make_shared<rt::TimelineDef>();
  timeline->labels = {{"stand", 1}, {"looksundae", 2}};
  int frame = 3;
  const std::pair<const char*, int> moods[] = {{"overjoyed", 5}, {"happy", 5}, {"decent", 2},
                                               {"worried", 1},   {"upset", 1}, {"pissed", 3}};
  for (const auto& [mood, count] : moods)
    for (int n = 1; n <= count; ++n) timeline->labels.push_back({"look" + std::string(mood) + std::to_string(n), frame++});
  timeline->totalFrames = frame;
  rig->attachTimeline(timeline);
  auto hand = rt::make<rt::MovieClip>();
  hand->setName("chickenholder");
  rig->addChild(hand);
  return rig;
}

// Both serving screens with the kitchen seen through the fake plate.
template <class Screen>
class KitchenOf : public Screen {
 public:
  KitchenOf(GameModule* game, FakePlate* plate) : Screen(game), plate(plate) {}
  ServedPlate* servedPlate() override { return plate; }
  void restoreBuildStation() override { ++restored; }
  FakePlate* plate;
  int restored = 0;
};
using Counter = KitchenOf<GiveOrderScreen>;
using Table = KitchenOf<DiningGiveOrderScreen>;

// The HUD's switches, recorded.
class HudLog : public dinerGame::screens::GameHUD {
 public:
  explicit HudLog(GameModule* game) : GameHUD(game, dinerGame::core::StandIn{}) {}
  void startTransition(const std::string& name, bool) override { switches.push_back(name); }
  void disableStationButtons() override { buttonsDisabled = true; }
  std::vector<std::string> switches;
  bool buttonsDisabled = false;
};

struct Serving : ::testing::Test {
  screens_test::ScreenFixture<> fx;
  GameModule& game = fx.game;
  dinerGame::data::UserData& user = *fx.game.userData;
  testing_support::TraceCapture trace;
  FakePlate plate;
  HudLog* hud = nullptr;
  customers_test::StandInRigManager* manager = nullptr;

  Serving() {
    user.createNewSlot(1, "Pat", "zovid");
    user.currentDay = 3;
    for (auto* list : {&user.customerSeals, &user.customerStars, &user.customerVisits}) list->resize(90, 0);
    game.controls = rt::makeOwned<dinerGame::events::GameControls>(&game);
    auto h = std::make_unique<HudLog>(&game);
    hud = h.get();
    game.hud = rt::adoptOwned<dinerGame::screens::GameHUD>(std::move(h));
    game.orderScreen = rt::makeOwned<dinerGame::screens::OrderScreen>(&game);
    auto m = std::make_unique<customers_test::StandInRigManager>(&game);
    manager = m.get();
    game.customerManager = rt::adoptOwned<dinerGame::managers::CustomerManager>(std::move(m));
    manager->customerLineup = {12, 14, 9, 20};
    manager->totalCustomers = 2;  // two more to come: no order is the last
    game.sauceScreen = rt::makeOwned<dinerGame::screens::SauceScreen>(&game);
    game.grillScreen = rt::makeOwned<dinerGame::screens::GrillScreen>(&game);
    game.buildScreen = rt::makeOwned<dinerGame::screens::BuildScreen>(&game);
    game.giveOrderScreen = rt::adoptOwned<GiveOrderScreen>(std::make_unique<Counter>(&game, &plate));
    game.diningGiveOrderScreen = rt::adoptOwned<DiningGiveOrderScreen>(std::make_unique<Table>(&game, &plate));
  }
  ~Serving() override {
    game.giveOrderScreen->destroy();
    game.diningGiveOrderScreen->destroy();
    game.grillScreen->destroy();
    game.customerManager->destroy();
    game.orderScreen->destroy();
  }

  Counter& counter() { return static_cast<Counter&>(*game.giveOrderScreen); }
  Table& table() { return static_cast<Table&>(*game.diningGiveOrderScreen); }

  // A customer waiting for its food, on the stand-in rig (with a hand to hold the piece).
  std::shared_ptr<Customer> waiting(double number, bool waiter = false, double buddy = -1) {
    auto c = std::make_shared<Customer>(&game, number, waiter, buddy);
    c->clip = reactingRig();
    c->order = {{"wing"}, {"bbq"}};
    (waiter ? manager->dining_wait_line : manager->waitline).push_back(c);
    c->currentLine = waiter ? "dining_wait_line" : "waitline";
    return c;
  }

  // Runs the presentation until `step` begins; returns the frames that took.
  int until(GiveOrderScreen& s, const std::string& step) {
    for (int n = 1; n <= 400; ++n) {
      s.updateScreen();
      if (s.currentStep == step) return n;
    }
    return -1;
  }
  rt::Ref<rt::MovieClip> star(GiveOrderScreen& s, int i) { return s.clip->path<rt::MovieClip>("stars.star" + std::to_string(i)); }
};

// Each step ends on the frame after its length; a seal shortens all but the last.
TEST_F(Serving, StepsLastTheirSealsShare) {
  struct Case {
    double seal;
    std::vector<int> frames;  // look, bubbles, react, tip, tipTotal
  };
  const Case cases[] = {{0, {71, 31, 46, 31, 61}}, {1, {57, 25, 37, 25, 61}}, {3, {29, 13, 19, 13, 61}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seal);
    user.customerSeals[12] = c.seal;
    waiting(12);
    hud->switches.clear();
    counter().activateScreen();
    ASSERT_TRUE(counter().isPresentingOrder);
    std::vector<int> got;
    for (const char* next : {"bubbles", "react", "tip", "tipTotal", "returning"}) got.push_back(until(counter(), next));
    EXPECT_EQ(got, c.frames);
    EXPECT_FALSE(counter().isPresentingOrder);
    EXPECT_EQ(hud->switches.size(), 1u);
    counter().deactivateScreen();
  }
  EXPECT_EQ(counter().restored, 3);
  EXPECT_TRUE(manager->waitline.empty());
}

// The reward as the grading decided it: stars won or lost, seals, fireworks and the critic's ribbon.
TEST_F(Serving, RewardsFollowTheGrade) {
  struct Case {
    const char* name;
    double customer, stars, seal;
    double earn, lose;
    double starsAfter, sealAfter;
    int starFrame;  // frame of the star clip at `earn` (or 1 when losing)
    bool ribbon;
  };
  const Case cases[] = {
      {"third star", 12, 2, 0, 3, 0, 3, 0, 3, false},
      {"fifth star raises the seal", 12, 4, 1, 5, 0, 0, 2, 3, false},
      {"fifth star at gold", 12, 4, 3, 5, 0, 0, 3, 3, false},
      {"stars lost", 12, 3, 2, 0, 3, 0, 2, 4, false},
      {"critic's star", 1, 0, 0, 1, 0, 1, 0, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    user.customerStars[static_cast<std::size_t>(c.customer)] = c.stars;
    user.customerSeals[static_cast<std::size_t>(c.customer)] = c.seal;
    const bool hadRibbon = user.hasRibbon();
    waiting(c.customer);
    plate.ticket = c.customer;
    counter().activateScreen();
    counter().clip->path<rt::MovieClip>("stars.fireworks")->gotoAndStop(1);
    ASSERT_GT(until(counter(), "bubbles"), 0);
    counter().earnStarNumber = c.earn;
    counter().loseStarNumber = c.lose;
    counter().customerReaction = c.earn > 0 ? "happy" : "pissed";
    until(counter(), "react");
    EXPECT_EQ(user.getCustomerStars(c.customer), c.starsAfter);
    EXPECT_EQ(user.getCustomerSeal(c.customer), c.sealAfter);
    EXPECT_EQ(star(counter(), c.earn > 0 ? static_cast<int>(c.earn) : 1)->currentFrame(), c.starFrame);
    auto panel = counter().clip->mc("stars");
    EXPECT_EQ(panel->mc("fireworks")->currentFrame() > 1, c.earn == 5 || c.ribbon);
    EXPECT_EQ(panel->mc("award")->currentFrame() > 1, c.earn == 5 && c.seal < 3);
    if (c.earn == 5 && c.seal < 3) {
      EXPECT_EQ(panel->path<rt::MovieClip>("award.seal")->currentFrame(), c.seal + 1);
    }
    EXPECT_EQ(panel->mc("ribbon")->currentFrame() > 1, c.ribbon);
    if (c.ribbon) {
      EXPECT_TRUE(user.hasRibbon());
    }
    if (!c.ribbon) {
      EXPECT_EQ(user.hasRibbon(), hadRibbon);
    }
    // The customer has taken the food.
    EXPECT_FALSE(counter().chickenPiece);
    until(counter(), "returning");
    counter().deactivateScreen();
  }
}

TEST_F(Serving, TheJarFillsWithTheDaysTips) {
  struct Case {
    double cents;
    int frame;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{299, 2}, Case{301, 2}, Case{1500, 5}, Case{3000, 10}, Case{9000, 10}}) {
    user.todayTips = c.cents;
    counter().adjustJarCoins();
    EXPECT_EQ(counter().clip->path<rt::MovieClip>("tipjar.clip.coins")->currentFrame(), c.frame) << c.cents;
  }
}

// The meter fills to the day's quality and gives a ticket at 30, 60 and 90 per
// cent, one a frame, never a fourth; the other screen shows the same after serving.
TEST_F(Serving, PrizeMeterAwardsThreeTicketsAndSyncsTheOtherScreen) {
  waiting(12);
  counter().activateScreen();
  until(counter(), "react");
  counter().targetMeterPercent = 100;
  std::vector<int> awardedOn;
  for (int f = 1; f <= 60; ++f) {
    const double before = user.todayTickets;
    counter().updateScreen();
    if (user.todayTickets > before) {
      EXPECT_EQ(user.todayTickets, before + 1);
      awardedOn.push_back(f);
    }
  }
  EXPECT_EQ(user.todayTickets, 3);
  ASSERT_EQ(awardedOn.size(), 3u);
  EXPECT_EQ(counter().prizeTickets.size(), 3u);
  auto meter = counter().clip->mc("ticketmeter");
  EXPECT_DOUBLE_EQ(meter->child("bar")->scaleX(), 1);
  for (const char* ball : {"ball1", "ball2", "ball3"}) EXPECT_GT(meter->mc(ball)->currentFrame(), 1) << ball;
  // The falling tickets settle into a stack.
  for (int f = 0; f < 40; ++f) counter().updateScreen();
  EXPECT_FALSE(counter().shouldAnimateTickets);
  EXPECT_EQ(counter().prizeTickets[2]->y(), -8);

  until(counter(), "returning");
  counter().deactivateScreen();
  EXPECT_EQ(table().prizeTickets.size(), 3u);
  EXPECT_EQ(table().clip->mc("ticketmeter")->mc("ball3")->currentFrame() > 1,
            table().clip->path<rt::DisplayObject>("ticketmeter.bar")->scaleX() >= 0.9);
  EXPECT_DOUBLE_EQ(table().clip->path<rt::DisplayObject>("ticketmeter.bar")->scaleX(),
                   user.getCurrentPercentQuality(4) / 100);
}

// After serving, the player goes where the kitchen needs them most.
TEST_F(Serving, NextStationByPriority) {
  struct Case {
    const char* name;
    double alarms;
    bool sauceBowl, cooking, buildBowl;
    const char* station;
  };
  const Case cases[] = {
      {"an alarm beats everything", 1, true, true, true, "grill"},
      {"a bowl at the sauce station", 0, true, true, true, "sauce"},
      {"a basket cooking", 0, false, true, true, "grill"},
      {"a bowl at the build station", 0, false, false, true, "build"},
      {"nothing waiting", 0, false, false, false, "order"},
  };
  auto bowl = [&] { return std::make_shared<dinerGame::models::WingOrder>(&game, "wing", 4, 900); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hud->timersGoingOff = c.alarms;
    game.sauceScreen->wingQueue.clear();
    if (c.sauceBowl) game.sauceScreen->wingQueue.push_back(bowl());
    game.grillScreen->baskets[0][0]->isCooking = c.cooking;
    game.buildScreen->wingQueue.clear();
    if (c.buildBowl) game.buildScreen->wingQueue.push_back(bowl());
    hud->switches.clear();
    counter().finishGivingOrder(false);
    EXPECT_EQ(hud->switches, std::vector<std::string>{c.station});
  }
  game.grillScreen->baskets[0][0]->isCooking = false;
}

TEST_F(Serving, TheLastOrderClosesTheDay) {
  manager->customerLineup = {12};
  manager->totalCustomers = 1;
  waiting(12);
  counter().activateScreen();
  until(counter(), "returning");
  EXPECT_TRUE(game.dayIsOver);
  EXPECT_TRUE(hud->buttonsDisabled);
  EXPECT_EQ(hud->switches, std::vector<std::string>{"ending"});
}

// A plate whose ticket finds nobody waiting: logged, nothing recorded, the build
// station set out anew, and the player moves on once the switch is over.
TEST_F(Serving, APlateWithoutItsCustomerIsDropped) {
  waiting(20);
  plate.ticket = 12;
  const double scoreBefore = user.todayScore;
  hud->duringTransition = true;
  counter().activateScreen();
  EXPECT_TRUE(trace.has("No waiting customer for the served plate"));
  EXPECT_FALSE(counter().currentCustomer);
  EXPECT_FALSE(counter().isPresentingOrder);
  counter().updateScreen();
  EXPECT_TRUE(hud->switches.empty());
  hud->duringTransition = false;
  counter().updateScreen();
  EXPECT_EQ(hud->switches, std::vector<std::string>{"order"});
  counter().deactivateScreen();
  EXPECT_EQ(counter().restored, 1);
  EXPECT_EQ(user.todayScore, scoreBefore);
  EXPECT_EQ(user.getCustomerTotalOrders(12), 0);
  EXPECT_EQ(manager->waitline.size(), 1u);  // the other customer still waits
}

TEST_F(Serving, ThePresentationShowsTheCustomerAndTheGrade) {
  user.customerStars[12] = 3;
  waiting(12);
  plate.sauce = "bbq";
  plate.oversauced = true;
  counter().activateScreen();
  auto& s = counter();
  EXPECT_EQ(plate.movedToCounter, 1);
  EXPECT_EQ(s.clip->tf("customername_txt")->text(), s.currentCustomer->customerName);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(star(s, i)->currentFrame(), i <= 3 ? 2 : 1) << i;
  EXPECT_FALSE(s.clip->path<rt::DisplayObject>("stars.currentseal")->visible());
  EXPECT_TRUE(s.chickenPiece && s.chickenPiece->parent());
  EXPECT_EQ(user.getCustomerTotalOrders(12), 1);
  EXPECT_NE(s.clip->path<rt::TextField>("bubbles.total_score.score_txt")->text().find("POINTS"), std::string::npos);
  const auto started = fx.sounds.names();
  EXPECT_NE(std::find(started.begin(), started.end(), "giveorder_drumroll.wav"), started.end());
}

// The tip shown after a serve, its coins and its words ("small tip" to "huge
// tip") and the amount ("$1.50"), stands out from what is behind it, at least
// the 4.5 to 1 that WCAG asks of text: over the counter top in a new slot's
// green and in other colours a player may give it, at the counter and at the
// dining room's table. The amount shows from the moment the grading sets it,
// resting on the counter, and stays once its burst has played out.
TEST_F(Serving, TheTipsWordsStandOutFromWhatIsBehindThem) {
  const uint32_t tops[] = {0x00FF2D, 0xF2C14E, 0x2A6FB0, 0xFFFFFF, 0x000000};
  for (GiveOrderScreen* screen : std::initializer_list<GiveOrderScreen*>{&counter(), &table()}) {
    const bool atTable = screen == &table();
    for (const uint32_t top : tops) {
      user.lobbyTop = top;
      screen->initStationUpgrades();
      waiting(12, atTable);
      screen->activateScreen();
      auto standsOut = [&](rt::TextField& words, const char* when) {
        const auto seen = testing_support::wordsAgainstWhatIsBehind(fx.host.stage(), words);
        EXPECT_GT(seen.letters, 0) << when << ": \"" << words.text() << "\"";
        EXPECT_GE(seen.worst, 4.5) << (atTable ? "at the table" : "at the counter") << ", counter top " << std::hex
                                   << top << std::dec << ", " << when << ": \"" << words.text()
                                   << "\" against what is behind it";
      };
      auto amount = screen->clip->path<rt::TextField>("starburst.burst.money");
      ASSERT_NE(amount->text().find('$'), std::string::npos) << amount->text();
      standsOut(*amount, "the amount as it is set");
      const std::string graded = amount->text();
      amount->setText("$11.00");  // the most a tip comes to: a gold seal, the ribbon and the poster's bonus
      standsOut(*amount, "the widest amount");
      amount->setText(graded);
      ASSERT_GT(until(*screen, "tip"), 0);
      auto tips = screen->clip->mc("tips");
      for (int tip = 1; tip <= 5; ++tip) {
        tips->gotoAndStop(tip + 1);
        for (const char* part : {"coins", "cap"}) {
          auto words = tips->mc("tip" + std::to_string(tip))->tf(part);
          ASSERT_TRUE(words && words->visible()) << tip << " " << part;
          standsOut(*words, part);
        }
      }
      ASSERT_GT(until(*screen, "tipTotal"), 0);
      auto burst = screen->clip->mc("starburst");
      fx.host.runFrames(burst->totalFrames());
      ASSERT_EQ(burst->currentFrame(), burst->totalFrames());
      standsOut(*amount, "the amount once its burst has played");
      until(*screen, "returning");
      screen->deactivateScreen();
    }
  }
}

// --- the dining room ---

TEST_F(Serving, TheTableSeatsTheCustomerAndBuddyWithTheirCups) {
  struct Case {
    double customer, buddy;
    bool smallScreen;
    int cup;        // 0: hidden
    int buddyCup;   // 0: hidden
    bool buddyShown;
  };
  const Case cases[] = {{12, 14, false, 1, 3, true}, {13, -1, false, 0, 0, false}, {12, 14, true, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.customer);
    game.isSmallScreen = c.smallScreen;
    waiting(c.customer, true, c.buddy);
    plate.ticket = c.customer;
    table().activateScreen();
    auto& t = table();
    ASSERT_TRUE(t.sittingModel);
    EXPECT_EQ(t.sittingModel->x(), 330);
    EXPECT_EQ(t.sittingModel->y(), 110);
    auto cup = t.clip->mc("coffee");
    EXPECT_EQ(cup->visible(), c.cup > 0);
    if (c.cup) {
      EXPECT_EQ(cup->currentFrame(), c.cup);
    }
    auto buddyCup = t.clip->mc("coffeebuddy");
    EXPECT_EQ(buddyCup->visible(), c.buddyCup > 0);
    if (c.buddyCup) {
      EXPECT_EQ(buddyCup->currentFrame(), c.buddyCup);
    }
    EXPECT_EQ(t.buddyModel && t.buddyModel->visible(), c.buddyShown);
    if (c.buddyShown) {
      EXPECT_EQ(t.buddyModel->scaleX(), -1);
      EXPECT_EQ(t.buddyModel->x(), 139);
      EXPECT_EQ(t.buddyModel->y(), 140);
    }
    // The piece stays in the seated customer's hand until the table is left.
    until(t, "react");
    EXPECT_TRUE(t.chickenPiece && t.chickenPiece->parent());
    until(t, "returning");
    t.deactivateScreen();
    EXPECT_FALSE(t.chickenPiece);
  }
  EXPECT_EQ(plate.movedToTable, 3);
  EXPECT_TRUE(manager->dining_wait_line.empty());
}

// A guest or buddy whose look has no art: logged, the table goes on without that
// figure, and the plate is graded and rewarded as any other.
TEST_F(Serving, AGuestWithoutArtIsServedWithoutAFigure) {
  for (std::size_t n : {12, 14}) game.customerData->customerDataFiles[n]->customerClipName = "Nobody";
  waiting(12, true, 14);
  ASSERT_NO_THROW(table().activateScreen());
  auto& t = table();
  EXPECT_TRUE(trace.has("Error building the seated customer 'Nobody'"));
  EXPECT_FALSE(t.sittingModel);
  EXPECT_FALSE(t.buddyModel);
  EXPECT_FALSE(t.clip->child("coffeebuddy")->visible());
  EXPECT_TRUE(t.isPresentingOrder);
  EXPECT_EQ(user.getCustomerTotalOrders(12), 1);
  until(t, "returning");
  t.deactivateScreen();
  EXPECT_TRUE(manager->dining_wait_line.empty());
}

TEST_F(Serving, TableReactionsMoveTheCustomerBuddyAndWaiter) {
  struct Case {
    const char* reaction;
    const char* buddy;
    const char* waiter;
  };
  const Case cases[] = {{"overjoyed", "buddyhappy", "score_happy"}, {"happy", "buddyhappy", "score_happy"},
                        {"decent", "buddyok", "score_ok"},         {"worried", "buddyok", "score_ok"},
                        {"upset", "buddyangry", "score_sad"},      {"pissed", "buddyangry", "score_sad"}};
  const auto& tally = [&] {
    double n = 0;
    for (const auto& b : game.challengeManager->badges)
      if (b.tagName == "diningroom") n = std::max(n, b.tally);
    return n;
  };
  const double tallyBefore = tally();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reaction);
    waiting(12, true, 14);
    table().activateScreen();
    EXPECT_EQ(table().customerReactionNumber, 1);
    table().customerReaction = c.reaction;
    table().showCustomerReaction();
    EXPECT_EQ(table().sittingModel->currentLabel(), "look" + std::string(c.reaction) + "1");
    EXPECT_EQ(table().buddyModel->currentLabel(), c.buddy);
    table().showWorkerReaction();
    EXPECT_EQ(table().worker->clip->currentLabel(), c.waiter);
    until(table(), "returning");
    table().deactivateScreen();
  }
  EXPECT_GE(tally(), tallyBefore + 6);
}

}  // namespace
