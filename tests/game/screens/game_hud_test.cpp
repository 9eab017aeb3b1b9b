#include "dinerGame/screens/GameHUD.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/media/Sound.hpp"
#include "rt/system/CameraRoll.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/text/TextField.hpp"
#include "ScreenFixture.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace dinerGame;
using core::GameModule;
using screens::GameHUD;

// What the HUD asked of the stations and the game object, each line with the
// number of the frame (updateHUD call) it happened in.
struct Journal {
  int frame = 0;
  std::vector<std::string> lines;
  void add(const std::string& what) { lines.push_back(std::to_string(frame) + " " + what); }
};

template <class Screen>
class RecordingStation : public Screen {
 public:
  RecordingStation(GameModule* game, Journal& journal, std::string name)
      : Screen(game, core::StandIn{}), journal(journal), name(std::move(name)) {}
  void activateScreen() override { journal.add("activate " + name); }
  void deactivateScreen() override { journal.add("deactivate " + name); }
  Journal& journal;
  std::string name;
};

class RecordingOrder : public RecordingStation<screens::OrderScreen> {
 public:
  using RecordingStation::RecordingStation;
  void registerClickForForcing() override { ++forcingTaps; }
  void stopFurniMusic() override { journal.add("stop furniture music"); }
  int forcingTaps = 0;
};

class RecordingGrill : public RecordingStation<screens::GrillScreen> {
 public:
  using RecordingStation::RecordingStation;
  void quietSoundWhenPaused() override { journal.add("quiet fryer"); }
};

class HudGame : public GameModule {
 public:
  void showMenuScreen(const std::string& section) override { journal.add("menu '" + section + "'"); }
  void showFinishDayScreen() override { journal.add("closing time"); }
  Journal journal;
};

template <class Double, class Screen>
rt::Owned<Screen> station(GameModule* game, Journal& journal, const char* name) {
  return rt::adoptOwned<Screen>(std::make_unique<Double>(game, journal, name));
}

// The game object with its layers, profile, menu library and sound manager, and
// recording doubles for the eight stations.
class Hud : public ::testing::Test {
 protected:
  Hud() {
    game.customerManager = rt::makeOwned<managers::CustomerManager>(&game);
    auto order = std::make_unique<RecordingOrder>(&game, journal, "order");
    orderScreen = order.get();
    game.orderScreen = rt::adoptOwned<screens::OrderScreen>(std::move(order));
    game.grillScreen = station<RecordingGrill, screens::GrillScreen>(&game, journal, "grill");
    game.sauceScreen = station<RecordingStation<screens::SauceScreen>, screens::SauceScreen>(&game, journal, "sauce");
    game.buildScreen = station<RecordingStation<screens::BuildScreen>, screens::BuildScreen>(&game, journal, "build");
    game.takeOrderScreen =
        station<RecordingStation<screens::TakeOrderScreen>, screens::TakeOrderScreen>(&game, journal, "takeOrder");
    game.giveOrderScreen =
        station<RecordingStation<screens::GiveOrderScreen>, screens::GiveOrderScreen>(&game, journal, "giveOrder");
    game.diningTakeOrderScreen =
        station<RecordingStation<screens::DiningTakeOrderScreen>, screens::DiningTakeOrderScreen>(
            &game, journal, "diningTakeOrder");
    game.diningGiveOrderScreen =
        station<RecordingStation<screens::DiningGiveOrderScreen>, screens::DiningGiveOrderScreen>(
            &game, journal, "diningGiveOrder");
  }
  ~Hud() override {
    if (game.hud) game.hud->destroy();
    rt::SoundMixer::setSoundTransform(rt::SoundTransform(1, 0));
    rt::CameraRoll::setSupportsAddBitmapData(true);
  }

  // A day's HUD on a screen with the given visible edges.
  GameHUD& setUp(double day = 2, double left = 0, double right = 640) {
    game.userData->currentDay = day;
    game.training = day == 1;
    game.trainingStep = 1;
    game.OFFSCREEN_LEFT = left;
    game.OFFSCREEN_RIGHT = right;
    game.hud = rt::makeOwned<GameHUD>(&game);
    return *game.hud;
  }
  // The day started at the counter, the cover cleared.
  GameHUD& startDay(double day = 2) {
    setUp(day);
    hud().startHUD();
    frames(7);
    journal.lines.clear();
    return hud();
  }
  GameHUD& hud() { return *game.hud; }
  rt::Ref<rt::DisplayObject> part(const char* name) { return hud().clip->child(name); }
  rt::Ref<rt::MovieClip> mc(const char* name) { return hud().clip->mc(name); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++journal.frame;
      hud().updateHUD();
    }
  }
  // A press through the runtime's hit testing, as the player's finger.
  void tap(const char* button) { f.host.click(button); }
  long played(const char* sound) const {
    const auto names = f.sounds.names();
    return std::count(names.begin(), names.end(), sound);
  }
  long clicks() const { return played("buttonclick.wav"); }
  void expectPlayed(const char* sound, long times) const { EXPECT_EQ(played(sound), times) << sound; }
  void expectClicks(long times) const { expectPlayed("buttonclick.wav", times); }
  // Frames until the switch under way is over.
  int framesUntilIdle() {
    int n = 0;
    while (hud().duringTransition && n < 100) {
      frames();
      ++n;
    }
    return n;
  }
  std::vector<bool> visible(std::initializer_list<const char*> names) {
    std::vector<bool> out;
    for (const char* n : names) out.push_back(part(n)->visible());
    return out;
  }

  screens_test::ScreenFixture<HudGame> f;
  HudGame& game = f.game;
  Journal& journal = game.journal;
  testing_support::TraceCapture trace;
  RecordingOrder* orderScreen = nullptr;
};

// The cover's alpha is a double: 0.2 added five times reaches 1 exactly, while
// 0.2 taken five times from 1 leaves 1.1e-16, so clearing takes a sixth frame.
TEST_F(Hud, CoverDarkensInFiveFramesAndClearsInSix) {
  startDay();
  auto cover = part("transition");
  EXPECT_FALSE(cover->visible());
  tap("grill_btn");
  EXPECT_TRUE(cover->visible());
  EXPECT_EQ(cover->alpha(), 0);
  std::vector<double> alphas;
  int exchangedAt = 0;
  while (hud().duringTransition && alphas.size() < 100) {
    frames();
    alphas.push_back(cover->alpha());
    if (!exchangedAt && hud().switchedTransition) exchangedAt = static_cast<int>(alphas.size());
  }
  EXPECT_EQ(exchangedAt, 5);
  ASSERT_EQ(alphas.size(), 11u);
  EXPECT_EQ(alphas[4], 1);
  EXPECT_GT(alphas[9], 0);
  EXPECT_LT(alphas[9], 1e-15);
  EXPECT_EQ(alphas[10], 0);
  EXPECT_FALSE(cover->visible());
}

// The stations change in one frame step at full black, the old one first; the
// day's first switch is instant and deactivates nothing.
TEST_F(Hud, StationsAreExchangedAtFullBlackInOneFrame) {
  setUp();
  hud().startHUD();
  EXPECT_EQ(part("transition")->alpha(), 1);
  frames();
  EXPECT_EQ(journal.lines, std::vector<std::string>{"1 activate order"});
  EXPECT_EQ(hud().currentStation, "order");
  EXPECT_EQ(hud().transitionToScreen, "none");
  EXPECT_EQ(framesUntilIdle(), 6);
  EXPECT_EQ(visible({"order_ring", "grill_ring", "sauce_ring", "build_ring"}),
            (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(visible({"order_btn", "grill_btn", "sauce_btn", "build_btn"}), (std::vector<bool>(4, true)));

  journal.lines.clear();
  tap("sauce_btn");
  frames(4);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(hud().currentStation, "order");
  frames();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"12 deactivate order", "12 activate sauce"}));
  EXPECT_EQ(hud().currentStation, "sauce");
  EXPECT_EQ(visible({"order_ring", "grill_ring", "sauce_ring", "build_ring"}),
            (std::vector<bool>{false, false, true, false}));
}

// Taps during either half of a switch start nothing, but each one clicks and an
// order tap that passes the checks still counts for calling the next customer.
TEST_F(Hud, TapsDuringASwitchAreRefusedButHeard) {
  startDay();
  tap("grill_btn");
  expectClicks(1);
  frames(2);
  tap("sauce_btn");
  tap("order_btn");
  frames(4);
  EXPECT_EQ(hud().currentStation, "grill");
  EXPECT_EQ(orderScreen->forcingTaps, 0);
  tap("build_btn");
  tap("order_btn");
  expectClicks(5);
  EXPECT_EQ(orderScreen->forcingTaps, 1);
  EXPECT_EQ(hud().transitionToScreen, "none");
  framesUntilIdle();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"12 deactivate order", "12 activate grill"}));

  // The current station's own button clicks and does nothing else.
  tap("grill_btn");
  expectClicks(6);
  EXPECT_FALSE(hud().duringTransition);

  tap("order_btn");
  EXPECT_EQ(orderScreen->forcingTaps, 2);
  EXPECT_EQ(hud().transitionToScreen, "order");
}

TEST_F(Hud, CounterScenesHideTheStationButtons) {
  startDay();
  struct Case {
    const char* target;
    bool waitingToEnd;
    bool buttons;
  };
  const Case cases[] = {
      {"takeOrder", false, false},      {"order", false, true},      {"giveOrder", false, false},
      {"diningTakeOrder", false, false}, {"grill", false, true},     {"diningGiveOrder", false, false},
      {"build", false, true},           {"order", true, false},      {"sauce", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    orderScreen->isWaitingToEnd = c.waitingToEnd;
    hud().startTransition(c.target);
    framesUntilIdle();
    EXPECT_EQ(hud().currentStation, c.target);
    EXPECT_EQ(visible({"order_btn", "grill_btn", "sauce_btn", "build_btn"}), std::vector<bool>(4, c.buttons));
    const int rings = part("order_ring")->visible() + part("grill_ring")->visible() + part("sauce_ring")->visible() +
                      part("build_ring")->visible();
    EXPECT_EQ(rings, std::string(c.target).find("Order") == std::string::npos ? 1 : 0);
  }
  hud().enableStationButtons();
  EXPECT_TRUE(part("build_btn")->visible());
  hud().disableStationButtons();
  EXPECT_EQ(visible({"order_btn", "grill_btn", "sauce_btn", "build_btn"}), std::vector<bool>(4, false));
}

// Closing time leaves the counter at full black and opens the closing screen;
// the HUD keeps its last station.
TEST_F(Hud, EndingOpensTheClosingScreen) {
  startDay();
  hud().startTransition("ending");
  framesUntilIdle();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"12 deactivate order", "12 closing time"}));
  EXPECT_EQ(hud().currentStation, "order");
  EXPECT_EQ(hud().transitionToScreen, "ending");
  EXPECT_FALSE(part("transition")->visible());
}

TEST_F(Hud, TimerAlertsCountAlarmsAwayFromTheGrill) {
  startDay();
  auto icons = [&] { return visible({"blue_timer", "yellow_timer", "red_timer"}); };
  hud().showTimerAlert(0);
  hud().showTimerAlert(0);
  EXPECT_EQ(icons(), (std::vector<bool>{true, true, false}));
  hud().showTimerAlert(0);
  hud().showTimerAlert(0);
  EXPECT_EQ(hud().timersGoingOff, 4);
  EXPECT_EQ(icons(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(mc("red_timer")->isPlaying());
  // Red is drawn over yellow and blue.
  EXPECT_GT(hud().clip->getChildIndex(part("red_timer")), hud().clip->getChildIndex(part("yellow_timer")));
  EXPECT_GT(hud().clip->getChildIndex(part("yellow_timer")), hud().clip->getChildIndex(part("blue_timer")));

  hud().hideTimerAlerts();
  EXPECT_EQ(hud().timersGoingOff, 0);
  EXPECT_EQ(icons(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(mc("blue_timer")->isPlaying());

  // Not counted while switching to the grill, nor at the grill.
  tap("grill_btn");
  hud().showTimerAlert(0);
  framesUntilIdle();
  hud().showTimerAlert(0);
  EXPECT_EQ(hud().timersGoingOff, 0);
  tap("sauce_btn");
  framesUntilIdle();
  hud().showTimerAlert(0);
  EXPECT_EQ(icons(), (std::vector<bool>{true, false, false}));
}

TEST_F(Hud, DoorChimeNeedsTheBonusAndSomeoneWaiting) {
  startDay();
  auto& line = game.customerManager->orderline;
  auto alert = mc("doorchime_alert");

  line.resize(2);
  hud().showCustomerAlert(false);
  expectPlayed("doorchime.wav", 0);
  expectPlayed("waiter_bell.wav", 0);
  EXPECT_FALSE(alert->visible());

  game.userData->bonusUpgrades.push_back(rt::Value("doorbell"));
  line.clear();
  hud().showCustomerAlert(false);
  expectPlayed("doorchime.wav", 0);
  expectPlayed("waiter_bell.wav", 0);

  // At the counter: the chime, no alert.
  line.resize(1);
  hud().showCustomerAlert(false);
  expectPlayed("doorchime.wav", 1);
  EXPECT_FALSE(alert->visible());

  // Away from it: the alert with the number waiting.
  hud().startTransition("grill");
  framesUntilIdle();
  line.resize(3);
  hud().showCustomerAlert(true);
  expectPlayed("waiter_bell.wav", 1);
  EXPECT_TRUE(alert->visible());
  EXPECT_TRUE(alert->isPlaying());
  EXPECT_EQ(alert->tf("num_txt")->text(), "3");

  // Heading back to the counter: the chime only.
  alert->setVisible(false);
  hud().startTransition("order");
  hud().showCustomerAlert(false);
  expectPlayed("doorchime.wav", 2);
  EXPECT_FALSE(alert->visible());
}

// The menu opens on the second frame after the tap, behind a backdrop; a second
// tap before then changes nothing.
TEST_F(Hud, MenuOpensOnceTwoFramesAfterTheTap) {
  for (const char* button : {"menu_btn", "pause_btn"}) {
    SCOPED_TRACE(button);
    startDay();
    f.sounds.clear();
    tap(button);
    EXPECT_TRUE(part("pausedBG")->visible());
    rt::MouseEvent again(rt::MouseEvent::MOUSE_DOWN);
    hud().clickMenu(again);
    hud().clickPause(again);
    expectClicks(1);
    frames();
    EXPECT_TRUE(journal.lines.empty());
    frames();
    const std::string at = std::to_string(journal.frame) + " ";
    EXPECT_EQ(journal.lines, (std::vector<std::string>{at + "quiet fryer", at + "stop furniture music", at + "menu ''"}));
    EXPECT_FALSE(part("pausedBG")->visible());
    EXPECT_FALSE(hud().waitingToOpenMenu);
    frames(3);
    EXPECT_EQ(journal.lines.size(), 3u);
    hud().destroy();
  }
}

TEST_F(Hud, BackdropTakesThePointerWhileTheMenuIsComing) {
  startDay();
  tap("menu_btn");
  EXPECT_THROW(tap("grill_btn"), rt::Error);
  EXPECT_EQ(f.host.runtime().hitTarget(part("grill_btn")->x() + 10, part("grill_btn")->y() + 10),
            part("pausedBG")->as<rt::MovieClip>().get());
}

TEST_F(Hud, MuteAndUnmute) {
  startDay();
  EXPECT_EQ(visible({"mute_btn", "unmute_btn"}), (std::vector<bool>{true, false}));
  tap("mute_btn");
  EXPECT_TRUE(game.soundManager->isMute);
  EXPECT_EQ(rt::SoundMixer::soundTransform().volume, 0);
  EXPECT_EQ(visible({"mute_btn", "unmute_btn"}), (std::vector<bool>{false, true}));
  expectClicks(0);
  tap("unmute_btn");
  EXPECT_FALSE(game.soundManager->isMute);
  expectClicks(1);
  EXPECT_EQ(visible({"mute_btn", "unmute_btn"}), (std::vector<bool>{true, false}));

  // A HUD made while muted shows the unmute button.
  game.soundManager->muteSound();
  hud().destroy();
  setUp();
  EXPECT_EQ(visible({"mute_btn", "unmute_btn"}), (std::vector<bool>{false, true}));
}

TEST_F(Hud, PhotoTakesASnapshotAndShowsTheNotice) {
  startDay();
  rt::CameraRoll::setSupportsAddBitmapData(false);
  EXPECT_TRUE(part("photo_btn")->visible());
  EXPECT_EQ(mc("photopopup")->currentFrame(), 1);
  tap("photo_btn");
  EXPECT_TRUE(trace.has("Camera Roll does not support AddBitmapData."));
  expectPlayed("takephoto.wav", 1);
  EXPECT_EQ(mc("photopopup")->currentFrame(), 2);
  EXPECT_TRUE(mc("photopopup")->isPlaying());
}

// The notice says which folder the photo went to, and the line leaves with it.
TEST_F(Hud, ASavedPhotoNamesItsFolderUnderTheNotice) {
  testing_support::TempDir dir;
  const char* before = std::getenv("CRISPORA_DATA_DIR");
  const std::string saved = before ? before : "";
  setenv("CRISPORA_DATA_DIR", dir.path().c_str(), 1);
  startDay();
  tap("photo_btn");
  if (before) setenv("CRISPORA_DATA_DIR", saved.c_str(), 1);
  else unsetenv("CRISPORA_DATA_DIR");

  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "snapshots"), {}), 1);
  auto notice = mc("photopopup")->mc("notice");
  auto place = notice->tf("place_txt");
  EXPECT_EQ(place->text(), "in " + rt::pathForPlayer(dir.path() / "snapshots"));
  EXPECT_LE(place->textWidth(), place->width());
  EXPECT_DOUBLE_EQ(place->x() + place->width(), 80);  // under the notice's right edge
  EXPECT_DOUBLE_EQ(place->y(), 30);
}

// Tapping pause or menu while the menu is open over the paused day (its panels
// still sliding in) must not leave a request that reopens it after "Back to Game".
TEST_F(Hud, TapsWhileTheMenuIsOpenAreIgnored) {
  startDay();
  tap("menu_btn");
  frames(2);
  ASSERT_EQ(journal.lines.size(), 3u);  // quiet fryer, stop furniture music, menu
  game.isPaused = true;
  f.sounds.clear();
  tap("pause_btn");
  tap("menu_btn");
  EXPECT_FALSE(hud().waitingToOpenMenu);
  EXPECT_FALSE(part("pausedBG")->visible());
  expectClicks(0);
  game.isPaused = false;  // back to the game
  frames(5);
  EXPECT_EQ(journal.lines.size(), 3u);
}

// Edge elements keep their distance from the visible edges on wide screens,
// whether the HUD is set up at those edges or re-placed after a resize.
TEST_F(Hud, WideScreenAnchoring) {
  const std::pair<const char*, double> leftAnchored[] = {{"ticketline_left", 0}, {"menu_btn", 9}};
  const std::pair<const char*, double> rightAnchored[] = {{"ticketline_right", 0}, {"photo_btn", -97},
                                                          {"pause_btn", -66},      {"mute_btn", -35},
                                                          {"unmute_btn", -35},     {"photopopup", -84}};
  const std::pair<double, double> edges[] = {{0.0, 640.0}, {-106.0, 746.0}, {-137.0, 777.0}};
  auto expectPlaced = [&](double left, double right) {
    for (auto [name, dx] : leftAnchored) EXPECT_EQ(part(name)->x(), left + dx) << name;
    for (auto [name, dx] : rightAnchored) EXPECT_EQ(part(name)->x(), right + dx) << name;
  };
  for (auto [left, right] : edges) {
    SCOPED_TRACE(right);
    setUp(2, left, right);
    expectPlaced(left, right);
    hud().destroy();
  }
  // Set up on the widest screen with the ticket hint showing, then resized.
  setUp(2, -137, 777);
  hud().showContextTraining("ticket");
  for (auto [left, right] : edges) {
    SCOPED_TRACE(right);
    game.OFFSCREEN_LEFT = left;
    game.OFFSCREEN_RIGHT = right;
    hud().placeEdgeElements();
    expectPlaced(left, right);
    EXPECT_EQ(hud().trainingClip->x(), right - 640);
  }
}

TEST_F(Hud, SetUpHidesAlertsBackdropAndReadout) {
  setUp();
  EXPECT_EQ(visible({"order_ring", "grill_ring", "sauce_ring", "build_ring", "pausedBG", "doorchime_alert",
                     "red_timer", "yellow_timer", "blue_timer", "fps_txt"}),
            std::vector<bool>(10, false));
  EXPECT_FALSE(hud().clip->mouseEnabled());
  EXPECT_TRUE(mc("pausedBG")->mouseEnabled());
  EXPECT_FALSE(mc("doorchime_alert")->mouseEnabled());
  EXPECT_FALSE(mc("doorchime_alert")->isPlaying());
  EXPECT_FALSE(hud().trainingClip);
  auto clip = hud().clip;
  EXPECT_EQ(clip->parent(), game.gameOverlay.get());
  hud().destroy();
  EXPECT_FALSE(clip->parent());
  hud().destroy();
}

// Day one: the hint clip is on the HUD and animates on its own frames; only
// the button that teaches the current step switches, the order button never.
TEST_F(Hud, DayOneTrainingGatesTheStationButtons) {
  setUp(1);
  ASSERT_TRUE(hud().trainingClip);
  EXPECT_EQ(hud().trainingClip->parent(), hud().clip.get());
  EXPECT_FALSE(hud().trainingClip->mouseEnabled());
  EXPECT_FALSE(hud().trainingClip->mouseChildren());
  game.trainingTimer = 0;
  f.host.runFrames(3);
  EXPECT_EQ(game.trainingTimer, 3);

  hud().startHUD();
  framesUntilIdle();
  game.trainingStep = 3;
  tap("grill_btn");
  tap("order_btn");
  EXPECT_FALSE(hud().duringTransition);
  EXPECT_EQ(orderScreen->forcingTaps, 0);
  expectClicks(2);

  // Arriving at the counter finished nothing but step 3 or 21.
  hud().startTransition("takeOrder");
  framesUntilIdle();
  hud().startTransition("order");
  framesUntilIdle();
  EXPECT_EQ(game.trainingStep, 4);

  tap("sauce_btn");
  EXPECT_FALSE(hud().duringTransition);
  tap("grill_btn");
  EXPECT_EQ(hud().transitionToScreen, "grill");
  framesUntilIdle();
  EXPECT_EQ(game.trainingStep, 5);

  for (auto [step, button, station] : {std::tuple{9.0, "sauce_btn", "sauce"}, std::tuple{16.0, "build_btn", "build"}}) {
    game.trainingStep = step;
    tap(button);
    framesUntilIdle();
    EXPECT_EQ(hud().currentStation, station);
    EXPECT_EQ(game.trainingStep, step + 1);
  }
  game.trainingStep = 21;
  hud().startTransition("order");
  framesUntilIdle();
  EXPECT_EQ(game.trainingStep, 22);

  // The hint clip stays during training, whatever asks for its removal.
  hud().removeContextTraining();
  EXPECT_TRUE(hud().trainingClip);
}

TEST_F(Hud, ClosingTimeClosesTheStationButtons) {
  startDay();
  hud().startTransition("grill");
  framesUntilIdle();
  game.dayIsOver = true;
  tap("sauce_btn");
  tap("order_btn");
  EXPECT_FALSE(hud().duringTransition);
  expectClicks(2);
  EXPECT_EQ(orderScreen->forcingTaps, 0);
}

TEST_F(Hud, ContextHintsArePlacedByLabelAndTakenDown) {
  setUp(5, -106, 746);
  struct Case {
    const char* label;
    double x;
  };
  for (const Case& c : {Case{"ribbon", -106}, Case{"ticket", 106}, Case{"critic", 0}, Case{"pattern4", 0},
                      Case{"saucegood", 0}, Case{"saucebad", 0}}) {
    SCOPED_TRACE(c.label);
    hud().showContextTraining(c.label);
    ASSERT_TRUE(hud().trainingClip);
    EXPECT_EQ(hud().trainingClip->x(), c.x);
    EXPECT_EQ(hud().trainingClip->currentFrameLabel(), c.label);
    EXPECT_FALSE(hud().trainingClip->isPlaying());
    EXPECT_FALSE(hud().trainingClip->mouseChildren());
    EXPECT_EQ(hud().whichContextTraining, c.label);
  }
  EXPECT_EQ(hud().clip->numChildren(), hud().clip->getChildIndex(hud().trainingClip) + 1);
  hud().removeContextTraining();
  EXPECT_FALSE(hud().trainingClip);
  EXPECT_EQ(hud().whichContextTraining, "none");

  // A label the art does not have is logged; the game goes on.
  hud().showContextTraining("no such hint");
  EXPECT_TRUE(trace.has("Error showing context training"));
}

// The ribbon hint shows on arriving at the counter, once per save slot, and the
// next switch takes it down.
TEST_F(Hud, RibbonHintOncePerSlot) {
  setUp(5, -106, 746);
  game.userData->lastRibbon = 5;
  ASSERT_TRUE(game.userData->hasRibbon());
  hud().startHUD();
  frames();
  EXPECT_EQ(hud().whichContextTraining, "ribbon");
  ASSERT_TRUE(hud().trainingClip);
  EXPECT_EQ(hud().trainingClip->x(), -106);
  EXPECT_TRUE(game.userData->hasTrained("ribbon"));
  framesUntilIdle();

  tap("grill_btn");
  EXPECT_EQ(hud().whichContextTraining, "none");
  EXPECT_FALSE(hud().trainingClip);
  framesUntilIdle();
  tap("order_btn");
  framesUntilIdle();
  EXPECT_EQ(hud().whichContextTraining, "none");
}

TEST_F(Hud, DestroyLetsGoOfEverything) {
  setUp(1);
  auto button = part("grill_btn");
  auto hint = hud().trainingClip;
  auto clip = hud().clip;
  hud().destroy();
  EXPECT_FALSE(hud().clip);
  EXPECT_FALSE(hud().trainingClip);
  EXPECT_FALSE(clip->parent());
  EXPECT_FALSE(hint->parent());
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  button->dispatchEvent(press);
  expectClicks(0);
  EXPECT_FALSE(hint->hasEventListener(rt::Event::ENTER_FRAME));
}

}  // namespace
