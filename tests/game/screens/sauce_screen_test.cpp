// The sauce station on the headless runtime: the shelf of unlocked bottles, the
// bowl queue, the phases of one bowl with their lengths, the sauce dial and the
// spin and tumble meters with the values they write into the bowl, the bottles'
// drag and squirt, and one bowl sauced end to end by the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuildFixture.hpp"
#include "ScreenFixture.hpp"
#include "support/Contrast.hpp"
#include "support/PointerInput.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/SauceBottle.hpp"
#include "dinerGame/models/WingOrder.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::models::SauceBottle;
using dinerGame::models::WingOrder;
using dinerGame::screens::SauceScreen;

const std::vector<std::string> kAllSauces = {"parmesan", "teriyaki",    "smokybacon",   "bbq",    "calypso",
                                             "thaichili", "atomic",     "buffalo",      "medium", "spicygarlic",
                                             "honeymustard", "wasabi",  "wildonion",    "scorchberry"};

struct Sauce : ::testing::Test {
  screens_test::ScreenFixture<> fx;
  dinerGame::data::UserData& user = *fx.game.userData;

  Sauce() {
    user.createNewSlot(1, "Pat", "zovid");
    user.currentDay = 2;
    fx.game.buildScreen = rt::makeOwned<dinerGame::screens::BuildScreen>(&fx.game);
  }
  ~Sauce() override {
    if (fx.game.sauceScreen) fx.game.sauceScreen->destroy();
  }
  void unlock(const std::vector<std::string>& sauces) {
    for (const auto& tag : kAllSauces) {
      auto i = static_cast<std::size_t>(user.getToppingIndex(tag));
      if (user.toppingsUnlocked.size() <= i) user.toppingsUnlocked.resize(i + 1, 0);
      user.toppingsUnlocked[i] = std::find(sauces.begin(), sauces.end(), tag) != sauces.end() ? 1 : 0;
    }
  }
  SauceScreen& make() {
    fx.game.sauceScreen = rt::makeOwned<SauceScreen>(&fx.game);
    return *fx.game.sauceScreen;
  }
  SauceScreen& station() { return *fx.game.sauceScreen; }
  // One frame of the day: the clips advance (and the bottles move), then the station updates.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      fx.host.runFrames(1);
      station().updateScreen();
    }
  }
  // Frames until `done` holds; the count, or -1 after 500.
  template <class F>
  int framesUntil(F done) {
    for (int n = 1; n <= 500; ++n) {
      frames(1);
      if (done()) return n;
    }
    return -1;
  }
  std::shared_ptr<WingOrder> bowl(double pieces = 4, double cook = 1800, const std::string& meat = "wing") {
    return std::make_shared<WingOrder>(&fx.game, meat, pieces, cook);
  }
  rt::Ref<rt::MovieClip> part(const char* name) { return station().clip->mc(name); }
  // A bowl at the dial: current, arrived and the dial running at the given angle.
  void atDial(double pieces, double angle) {
    station().addToWingQueue(bowl(pieces));
    station().activateScreen();
    frames(12);
    station().startSauceMeter();
    station().meterTimer = angle;
  }
  // Squirts and lets the sauce land and the top come down, up to the spin meter.
  void toSpinMeter(const std::string& sauce = "bbq") {
    station().squirtSauce(sauce, 245, 100);
    ASSERT_GT(framesUntil([&] { return station().isMeterSpinning; }), 0);
  }
  bool playing(const char* name) {
    auto clip = part(name);
    int before = clip->currentFrame();
    fx.host.runFrames(1);
    return clip->currentFrame() != before;
  }
  bool heard(const std::string& name) {
    auto all = fx.sounds.names();
    return std::find(all.begin(), all.end(), name) != all.end();
  }
};

// Every child, frame and label the station plays or looks up, in its own art.
TEST_F(Sauce, ArtHoldsWhatTheStationUses) {
  using marrowby::api::utils::ClipUtility;
  auto scene = ClipUtility::getNewMovieClip("sauceScreenMC");
  for (const char* name : {"bottom", "top", "lid", "tumbler", "infoticket", "sauce_meter", "num_txt", "num_pulser",
                           "spin_meter", "tumble_meter_1", "tumble_meter_2", "spin_btn", "spin_btn_pulser", "message",
                           "shadows", "topholder"})
    EXPECT_TRUE(scene->child(name)) << name;
  EXPECT_TRUE(scene->mc("bottom")->child("meatholder"));
  EXPECT_TRUE(scene->mc("infoticket")->tf("num_txt"));
  EXPECT_TRUE(scene->mc("sauce_meter")->child("holder") && scene->mc("sauce_meter")->child("masker"));
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(scene->mc("shadows")->child("shadow" + std::to_string(i))) << i;
  EXPECT_EQ(scene->mc("tumbler")->totalFrames(), 66);
  EXPECT_EQ(scene->mc("lid")->totalFrames(), 14);
  EXPECT_EQ(scene->mc("tumble_meter_1")->totalFrames(), scene->mc("tumble_meter_2")->totalFrames());
  auto inside = scene->mc("message")->mc("inside");
  for (const char* label : {"great", "good", "early", "late"}) EXPECT_NO_THROW(inside->gotoAndStop(label)) << label;

  auto squirt = ClipUtility::getNewMovieClip("sauce_squirtclip");
  EXPECT_EQ(squirt->mc("drip")->totalFrames(), 14);
  EXPECT_TRUE(squirt->child("masker"));
  for (const char* meat : {"wing", "boneless", "shrimp", "strips", "hogwing", "tofu"}) {
    auto bowlPicture = ClipUtility::getNewMovieClip(std::string("saucebowl_meatcontainer_") + meat);
    for (const char* piece : {"meat1", "meat2", "meat3"}) {
      EXPECT_EQ(bowlPicture->mc(piece)->mc("meat")->totalFrames(), 9) << meat;
      EXPECT_EQ(bowlPicture->mc(piece)->mc("sauce")->totalFrames(), 70) << meat;
    }
  }
}

// A sauced bowl's meat, shown as its lid goes on, names its meat and its sauce
// once: on its middle piece, which shows for every count and is drawn over the
// two beside it. Every meat, each in a sauce of its own.
TEST_F(Sauce, ASaucedBowlsMeatNamesItsMeatAndSauceOnceOnItsMiddlePiece) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  const std::pair<const char*, const char*> batches[] = {{"wing", "bbq"},           {"boneless", "parmesan"},
                                                         {"strips", "smokybacon"},  {"shrimp", "honeymustard"},
                                                         {"hogwing", "wildonion"}, {"tofu", "scorchberry"}};
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  for (const auto& [meat, sauce] : batches) {
    auto batch = bowl(9, 1800, meat);
    s.addToWingQueue(batch);
    if (!s.isActive) s.activateScreen();
    ASSERT_GT(framesUntil([&] { return s.currentWingOrder == batch; }), 0) << meat;
    frames(12);  // it comes in
    s.startSauceMeter();
    s.meterTimer = 107;
    toSpinMeter(sauce);
    s.clickSpinButton(press);
    ASSERT_GT(framesUntil([&] { return s.isMeterTumbling; }), 0) << meat;
    s.clickSpinButton(press);
    ASSERT_GT(framesUntil([&] { return s.isAddingLid; }), 0) << meat;
    ASSERT_TRUE(s.meatHolder) << meat;
    const auto looks = screens_test::captionedLooks(*s.meatHolder);
    ASSERT_EQ(looks.size(), 1u) << meat << " in " << sauce;
    EXPECT_EQ(screens_test::blanksLeftOut(looks[0]->caption), std::string(meat) + sauce);
    EXPECT_EQ(screens_test::captionedLooks(*s.meatHolder->child("meat1")).size(), 1u) << meat;
    EXPECT_EQ(s.meatHolder->getChildIndex(s.meatHolder->child("meat1")), s.meatHolder->numChildren() - 1) << meat;
  }
}

TEST_F(Sauce, ShelfCentresUnlockedBottlesByPositionShadows) {
  struct Case {
    double n, width, start, spacing;
  };
  for (const Case& c : {Case{14, 640, 21, 46}, Case{12, 640, 40, 51}, Case{10, 640, 50, 60}, Case{2, 640, 290, 60},
                        Case{14, 914, -70, 60}}) {
    auto [start, spacing] = SauceScreen::shelfLayout(c.n, c.width);
    EXPECT_EQ(start, c.start) << c.n << " on " << c.width;
    EXPECT_EQ(spacing, c.spacing) << c.n << " on " << c.width;
  }

  unlock({"scorchberry", "teriyaki"});
  SauceScreen& s = make();
  ASSERT_EQ(s.bottles.size(), 2u);
  EXPECT_EQ(s.bottles[0]->type, "teriyaki");  // shelf order, not unlock order
  EXPECT_EQ(s.bottles[1]->type, "scorchberry");
  EXPECT_EQ(s.bottles[0]->clip->x(), 290);
  EXPECT_EQ(s.bottles[1]->clip->x(), 350);
  EXPECT_EQ(s.bottles[1]->clip->y(), 308);
  auto shadows = part("shadows");
  EXPECT_TRUE(shadows->child("shadow0")->visible());
  EXPECT_EQ(shadows->child("shadow1")->x(), 350);
  EXPECT_FALSE(shadows->child("shadow2")->visible());
  EXPECT_FALSE(shadows->child("shadow13")->visible());
}

// A station built for one window and then fitted to a wider one is laid out as
// one built for the wider window: the shelf spreads its bottles over the visible
// width, and the bowl and the order slip wait past the new left edge.
TEST_F(Sauce, AWindowWidenedUnderTheStationLaysItOutAsItsSetUpWould) {
  unlock(kAllSauces);
  auto layout = [&] {
    std::vector<double> xs;
    for (const auto& bottle : station().bottles) xs.insert(xs.end(), {bottle->shelfX, bottle->clip->x()});
    for (std::size_t j = 0; j < kAllSauces.size(); ++j)
      xs.push_back(part("shadows")->child("shadow" + std::to_string(j))->x());
    const SauceScreen& s = station();
    xs.insert(xs.end(), {part("bottom")->x(), part("infoticket")->x(), s.bowlStartX, s.bowlEndX, s.ticketStartX,
                         s.ticketEndX});
    return xs;
  };
  make();
  const auto narrow = layout();
  fx.wideWindow();
  const auto widened = layout();
  EXPECT_NE(widened, narrow);
  station().destroy();
  make();
  EXPECT_EQ(widened, layout());
}

// A window widened under the station at any point of a bowl's way: what was out
// of sight past an edge stays out of sight past the new edge (or gets there, for
// a bowl on its way out), and what stood in place stays where it was.
TEST_F(Sauce, AWindowWidenedKeepsTheBowlItsLidAndItsSlipWhereTheyWere) {
  unlock(kAllSauces);
  const char* const parts[] = {"bottom", "lid", "infoticket", "top"};
  // By the part's own picture (a mask inside the bowl reaches far past it).
  auto outOfSight = [&](const char* name) {
    auto p = part(name);
    rt::Rectangle b = p->placeholderLook()->bounds;
    b.x += p->x(), b.y += p->y();
    return b.x + b.width <= fx.game.OFFSCREEN_LEFT || b.x >= fx.game.OFFSCREEN_RIGHT || b.y + b.height <= 0;
  };
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  auto toExit = [&] {
    atDial(4, 107);
    station().squirtSauce("bbq", 245, 100);
    ASSERT_GT(framesUntil([&] { return station().isMeterSpinning; }), 0);
    station().clickSpinButton(press);
    ASSERT_GT(framesUntil([&] { return station().isMeterTumbling; }), 0);
    station().clickSpinButton(press);
    ASSERT_GT(framesUntil([&] { return station().hasFinishedPreparing; }), 0);
  };
  struct Case {
    const char* state;
    std::function<void()> reach;
  };
  const Case cases[] = {
      {"before any bowl", [] {}},
      {"waiting to come in",
       [&] {
         station().addToWingQueue(bowl(4));
         station().activateScreen();
       }},
      {"in place", [&] { atDial(4, 15); }},
      {"leaving", [&] { toExit(), frames(3); }},
      {"gone", [&] { toExit(), framesUntil([&] { return !station().currentWingOrder; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    fx.game.resizerClip = fx.game.clip;
    fx.host.runtime().resize(1024, 768);
    fx.host.runFrames(1);
    fx.game.handleResize();
    ASSERT_EQ(fx.game.OFFSCREEN_RIGHT, 640);
    make();
    c.reach();
    std::map<std::string, std::pair<bool, double>> before;
    for (const char* name : parts) before[name] = {outOfSight(name), part(name)->x()};
    const bool leaving = station().hasFinishedPreparing;
    fx.wideWindow();
    if (leaving) {
      ASSERT_GT(framesUntil([&] { return !station().currentWingOrder; }), 0);
    }
    for (const char* name : parts) {
      const auto [hidden, x] = before[name];
      EXPECT_EQ(outOfSight(name), hidden || leaving) << name << " at " << part(name)->x();
      if (!hidden && !leaving) {
        EXPECT_EQ(part(name)->x(), x) << name;
      }
    }
    station().destroy();
  }
}

TEST_F(Sauce, BowlsWaitUntilShownAndFollowInTheFrameThePreviousLeaves) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  s.addToWingQueue(bowl(4));
  s.addToWingQueue(bowl(7));
  frames(5);
  EXPECT_FALSE(s.currentWingOrder);
  EXPECT_EQ(s.wingQueue.size(), 2u);
  s.removeFromWingQueue(2);  // out of range: nothing
  EXPECT_EQ(s.wingQueue.size(), 2u);

  s.activateScreen();
  ASSERT_TRUE(s.currentWingOrder);
  EXPECT_EQ(s.currentWingOrder->meatAmount, 4);
  EXPECT_EQ(s.wingQueue.size(), 1u);
  EXPECT_TRUE(heard("trayslide.wav"));

  // The first bowl, sauced and on its way out, while the player is elsewhere.
  s.deactivateScreen();
  s.startSauceMeter();
  toSpinMeter();
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  s.clickSpinButton(press);
  ASSERT_GT(framesUntil([&] { return s.isMeterTumbling; }), 0);
  s.clickSpinButton(press);
  ASSERT_GT(framesUntil([&] { return s.hasFinishedPreparing; }), 0);
  auto first = s.currentWingOrder;
  auto message = part("message");
  EXPECT_NE(message->mc("inside")->currentFrame(), 1) << "the tumble's verdict shows as the bowl leaves";
  fx.sounds.clear();
  int left = framesUntil([&] { return s.currentWingOrder != first; });
  EXPECT_EQ(left, 10);
  ASSERT_EQ(fx.game.buildScreen->wingQueue.size(), 1u);
  EXPECT_EQ(fx.game.buildScreen->wingQueue[0], first);
  ASSERT_TRUE(s.currentWingOrder);
  EXPECT_EQ(s.currentWingOrder->meatAmount, 7);
  EXPECT_TRUE(s.wingQueue.empty());
  // The last grade stays up on its resting frame until this bowl's first grade.
  EXPECT_EQ(message->currentFrame(), 60);
  EXPECT_FALSE(message->isPlaying());
  EXPECT_NE(message->mc("inside")->currentFrame(), 1);
  EXPECT_EQ(part("bottom")->x(), -220);  // at the start of its slide
  EXPECT_TRUE(heard("trayslide.wav"));
  EXPECT_EQ(framesUntil([&] { return part("bottom")->x() == 140; }), 10);
}

// The grade pop-up plays from frame 2 to its stop on frame 60 and keeps its
// grade there, through the next bowl's arrival, until the next grade replays it.
TEST_F(Sauce, TheGradeStaysUpUntilTheNextGradeReplaysIt) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  atDial(4, 107);
  s.addToWingQueue(bowl(6));
  auto message = part("message");
  auto inside = message->mc("inside");
  EXPECT_EQ(message->currentFrame(), 1);
  s.squirtSauce("bbq", 245, 100);
  EXPECT_EQ(message->currentFrame(), 2);
  EXPECT_EQ(inside->currentFrameLabel(), "great");
  EXPECT_EQ(framesUntil([&] { return message->currentFrame() == 60; }), 58);
  frames(30);
  EXPECT_EQ(message->currentFrame(), 60);
  EXPECT_FALSE(message->isPlaying());

  // Each press replays it; the tumble's grade is the one still up as the bowl leaves.
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  s.clickSpinButton(press);
  EXPECT_EQ(message->currentFrame(), 2);
  ASSERT_GT(framesUntil([&] { return s.isMeterTumbling && part("tumble_meter_1")->currentFrame() == 30; }), 0);
  s.clickSpinButton(press);
  EXPECT_EQ(message->currentFrame(), 2);
  EXPECT_EQ(inside->currentFrameLabel(), "great");
  auto first = s.currentWingOrder;
  EXPECT_EQ(framesUntil([&] { return s.currentWingOrder != first; }), 78);

  // The next bowl comes in under the kept grade.
  ASSERT_TRUE(s.currentWingOrder);
  EXPECT_EQ(s.currentWingOrder->meatAmount, 6);
  frames(12);
  EXPECT_EQ(message->currentFrame(), 60);
  EXPECT_FALSE(message->isPlaying());
  EXPECT_EQ(inside->currentFrameLabel(), "great");

  // Its own squirt replays the pop-up with its grade.
  s.startSauceMeter();
  s.squirtSauce("wasabi", 245, 100);
  EXPECT_EQ(message->currentFrame(), 2);
  EXPECT_TRUE(message->isPlaying());
  EXPECT_EQ(inside->currentFrameLabel(), "early");
}

// The grade resting after its pop-up, over the next bowl once it has come in.
struct SauceLastGrade : Sauce {
  void SetUp() override {
    unlock(kAllSauces);
    SauceScreen& s = make();
    atDial(4, 107);
    s.addToWingQueue(bowl(9));  // three pieces shown
    toSpinMeter();
    rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
    s.clickSpinButton(press);
    ASSERT_GT(framesUntil([&] { return s.isMeterTumbling; }), 0);
    s.clickSpinButton(press);
    auto first = s.currentWingOrder;
    ASSERT_GT(framesUntil([&] { return s.currentWingOrder != first && part("bottom")->x() == 140; }), 0);
    ASSERT_EQ(message()->currentFrame(), 60);
    ASSERT_FALSE(message()->isPlaying());
  }
  rt::Ref<rt::MovieClip> message() { return part("message"); }
};

// It keeps to a corner of the bowl's place on every frame, popping up and at
// rest: every piece of the bowl shows, whichever grade it gives.
TEST_F(SauceLastGrade, LeavesTheBowlsPiecesInView) {
  const auto& meat = station().meatHolder;
  ASSERT_TRUE(meat);
  for (const char* label : {"great", "good", "early", "late"}) {
    message()->mc("inside")->gotoAndStop(label);
    std::string first;  // the first frame that hides a piece
    for (int frame = 2; frame <= 60 && first.empty(); ++frame) {
      message()->gotoAndStop(frame);
      const rt::Rectangle grade = message()->getBounds(nullptr);
      for (const char* piece : {"meat1", "meat2", "meat3"}) {
        ASSERT_TRUE(meat->child(piece)->visible()) << piece;
        const rt::Rectangle hidden = grade.intersection(meat->child(piece)->getBounds(nullptr));
        if (first.empty() && !hidden.isEmpty())
          first = "frame " + std::to_string(frame) + ": the grade at (" + rt::numberToText(grade.x) + "," +
                  rt::numberToText(grade.y) + ") hides " + rt::numberToText(hidden.width) + "x" +
                  rt::numberToText(hidden.height) + " of " + piece;
      }
    }
    EXPECT_EQ(first, "") << label;
  }
}

// Its words read clearly: each against what is drawn behind its letters, at
// least the 4.5 to 1 that WCAG asks of text.
TEST_F(SauceLastGrade, ItsWordsStandOutFromWhatIsBehindThem) {
  auto inside = message()->mc("inside");
  const std::pair<const char*, const char*> cases[] = {{"great", "last_txt"},
                                                       {"great", "grade_txt"},
                                                       {"good", "grade_txt"},
                                                       {"early", "grade_txt"},
                                                       {"late", "grade_txt"}};
  for (const auto& [grade, name] : cases) {
    inside->gotoAndStop(grade);
    auto words = std::string(name) == "last_txt" ? message()->tf(name) : inside->tf(name);
    ASSERT_TRUE(words && words->visible()) << grade << " " << name;
    const auto seen = testing_support::wordsAgainstWhatIsBehind(fx.host.stage(), *words);
    EXPECT_GT(seen.letters, 0) << words->text();
    EXPECT_GE(seen.worst, 4.5) << grade << ": \"" << words->text() << "\" against what is behind it";
  }
}

TEST_F(Sauce, PhaseLengthsFromSquirtToExit) {
  struct Case {
    double right;
    int exit;
  };
  for (const Case& c : {Case{640, 10}, Case{690, 11}}) {
    fx.game.OFFSCREEN_RIGHT = c.right;
    unlock(kAllSauces);
    SauceScreen& s = make();
    atDial(4, 107);
    s.squirtSauce("bbq", 245, 100);  // the drip starts at y 100: lands after 4 frames
    EXPECT_EQ(framesUntil([&] { return s.isAddingTumbler; }), 4);
    EXPECT_EQ(framesUntil([&] { return s.isMeterSpinning; }), 17);
    EXPECT_EQ(part("top")->y(), 100);
    rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
    s.clickSpinButton(press);
    EXPECT_EQ(framesUntil([&] { return s.isMeterTumbling; }), 30);
    EXPECT_EQ(part("tumbler")->currentFrame(), 31);
    s.clickSpinButton(press);
    std::vector<int> tumble;
    int n = framesUntil([&] {
      tumble.push_back(part("tumbler")->currentFrame());
      return s.isAddingLid;
    });
    EXPECT_EQ(n, 42);
    EXPECT_EQ(std::count(tumble.begin(), tumble.end(), 45), 2);  // 41 to 50 played twice
    EXPECT_EQ(framesUntil([&] { return s.hasFinishedPreparing; }), 26);
    EXPECT_EQ(part("lid")->y(), 164);
    EXPECT_EQ(part("top")->y(), -144);
    EXPECT_EQ(part("lid")->currentFrame(), dinerGame::data::FoodData::getSauceFrame("bbq"));
    EXPECT_EQ(framesUntil([&] { return !s.currentWingOrder; }), c.exit) << c.right;
    s.destroy();
  }
}

TEST_F(Sauce, DialTurnsFourDegreesAFrameAndWraps) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  atDial(12, 351);
  std::vector<double> angles;
  std::vector<std::string> numbers;
  for (int i = 0; i < 4; ++i) {
    s.updateSauceMeter();
    angles.push_back(s.meterTimer);
    numbers.push_back(station().clip->tf("num_txt")->text());
  }
  EXPECT_EQ(angles, (std::vector<double>{355, 359, 3, 7}));
  EXPECT_EQ(numbers, (std::vector<std::string>{"12", "12", "12", "12"}));

  // The dial number's ranges, and where the needle thickens.
  struct Case {
    double angle;
    int number;
    double thickness;
  };
  for (const Case& c : {Case{15, 1, 20}, Case{43, 1, 20}, Case{47, 2, 20}, Case{87, 3, 20}, Case{103, 3, 24.0 + 1.0 / 3},
                        Case{179, 6, 49.0 + 2.0 / 3}, Case{183, 6, 49.0}, Case{271, 9, 20}, Case{347, 12, 20},
                        Case{11, 12, 20}}) {
    EXPECT_EQ(dinerGame::data::FoodData::getSauceNumberAmount(c.angle), c.number) << c.angle;
    EXPECT_NEAR(SauceScreen::needleThickness(c.angle), c.thickness, 1e-9) << c.angle;
  }
}

TEST_F(Sauce, NumberPulsesFirstOnTheRightAmount) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  atDial(4, 15);
  auto pulser = part("num_pulser");
  double firstPulse = -1;
  for (int i = 0; i < 30 && firstPulse < 0; ++i) {
    s.updateSauceMeter();
    if (pulser->currentFrame() != 1) firstPulse = s.meterTimer;
  }
  EXPECT_EQ(firstPulse, 107);
}

TEST_F(Sauce, SpinAndTumbleMetersReadTheirWindows) {
  struct Case {
    double frame;
    const char* verdict;
    double value;
  };
  for (const Case& c : {Case{28, "great", 30}, Case{30, "great", 30}, Case{32, "great", 30}, Case{26, "good", 28},
                        Case{27, "good", 28}, Case{33, "good", 28}, Case{34, "good", 28}, Case{20, "early", 20},
                        Case{40, "late", 20}, Case{60, "late", 0}}) {
    auto r = SauceScreen::readSpinMeter(c.frame, 60);
    EXPECT_EQ(r.verdict, c.verdict) << "spin " << c.frame;
    EXPECT_EQ(r.value, c.value) << "spin " << c.frame;
  }
  for (const Case& c : {Case{27, "great", 30}, Case{33, "great", 30}, Case{24, "good", 28}, Case{26, "good", 28},
                        Case{34, "good", 28}, Case{36, "good", 28}, Case{23, "early", 23}, Case{37, "late", 23}}) {
    auto r = SauceScreen::readTumbleMeter(c.frame, 60);
    EXPECT_EQ(r.verdict, c.verdict) << "tumble " << c.frame;
    EXPECT_EQ(r.value, c.value) << "tumble " << c.frame;
  }
  // An odd spin meter: the middle frames fall between the windows.
  EXPECT_EQ(SauceScreen::readSpinMeter(30, 61).verdict, "");
  EXPECT_EQ(SauceScreen::readSpinMeter(30, 61).value, 30);
  EXPECT_EQ(SauceScreen::readSpinMeter(31, 61).value, 30);
}

TEST_F(Sauce, PressesWriteTheBowlAndTheButtonPulsesBeforeTheMiddle) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  atDial(4, 107);
  toSpinMeter();
  auto meter = part("spin_meter");
  const int total = meter->totalFrames();
  ASSERT_EQ(total, 60);
  ASSERT_GT(framesUntil([&] { return meter->currentFrame() == 27; }), 0);
  EXPECT_NE(part("spin_btn_pulser")->currentFrame(), 1);
  ASSERT_GT(framesUntil([&] { return meter->currentFrame() == 20; }), 0);
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  s.clickSpinButton(press);
  EXPECT_DOUBLE_EQ(s.currentWingOrder->sauceSpinValue, 20.0 / 30);
  EXPECT_FALSE(part("spin_btn")->visible());
  EXPECT_EQ(part("message")->mc("inside")->currentFrameLabel(), "early");

  ASSERT_GT(framesUntil([&] { return s.isMeterTumbling; }), 0);
  auto tumble = part("tumble_meter_1");
  ASSERT_GT(framesUntil([&] { return tumble->currentFrame() == 35; }), 0);
  EXPECT_EQ(part("tumble_meter_2")->currentFrame(), 36);  // one frame ahead
  s.clickSpinButton(press);
  EXPECT_DOUBLE_EQ(s.currentWingOrder->sauceTumbleValue, 28.0 / 30);
  EXPECT_EQ(part("message")->mc("inside")->currentFrameLabel(), "good");

  // A further press with no meter running only hides the button.
  part("spin_btn")->setVisible(true);
  s.clickSpinButton(press);
  EXPECT_FALSE(part("spin_btn")->visible());
  EXPECT_DOUBLE_EQ(s.currentWingOrder->sauceTumbleValue, 28.0 / 30);
  EXPECT_TRUE(s.isTumbling);
}

TEST_F(Sauce, PiecesShownByCountAndCookFrame) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  struct Case {
    double pieces, cook;
    bool second, third;
    int frame;
  };
  for (const Case& c : {Case{3, 0, false, false, 1}, Case{4, 1800, true, false, 5}, Case{6, 3599, true, false, 8},
                        Case{7, 3600, true, true, 9}, Case{12, 9000, true, true, 9}}) {
    s.currentWingOrder = nullptr;
    s.addToWingQueue(bowl(c.pieces, c.cook));
    s.checkForWaitingOrder();
    ASSERT_TRUE(s.meatHolder);
    EXPECT_TRUE(s.meatHolder->child("meat1")->visible());
    EXPECT_EQ(s.meatHolder->child("meat2")->visible(), c.second) << c.pieces;
    EXPECT_EQ(s.meatHolder->child("meat3")->visible(), c.third) << c.pieces;
    EXPECT_EQ(s.meatHolder->mc("meat1")->mc("meat")->currentFrame(), c.frame) << c.cook;
    EXPECT_EQ(s.ticketMeatClip->mc("meat")->currentFrame(), c.frame) << c.cook;
    EXPECT_EQ(part("infoticket")->tf("num_txt")->text(), rt::numberToText(c.pieces));
    EXPECT_EQ(part("bottom")->mc("meatholder")->numChildren(), 1);
  }
  // A meat the fryer never makes: sauced without pictures.
  s.currentWingOrder = nullptr;
  s.addToWingQueue(bowl(4, 0, "mystery"));
  s.checkForWaitingOrder();
  EXPECT_FALSE(s.meatHolder);
  EXPECT_TRUE(s.currentWingOrder);
}

TEST_F(Sauce, TicketForTheHintFirstExactElseFirstNearest) {
  const double none = std::nan("");
  struct Case {
    std::vector<double> amounts;
    double pieces;
    int chosen;
  };
  for (const Case& c : {Case{{4, 6, 8}, 6, 1}, Case{{4, 8}, 6, 0}, Case{{none, 9, 3}, 4, 2}, Case{{none}, 4, 0},
                        Case{{}, 4, -1}, Case{{10, 7, 5}, 6, 1}}) {
    EXPECT_EQ(SauceScreen::chooseTicket(c.amounts, c.pieces), c.chosen);
  }
}

// Entering with a bowl before the sauce lesson, the ticket whose first wings fit
// the bowl comes to the hanger and the one hanging goes to the rail.
TEST_F(Sauce, TheTicketThatFitsTheBowlComesToTheHanger) {
  unlock({"buffalo", "spicygarlic"});
  auto hud = std::make_unique<screens_test::RecordingHUD>(&fx.game);
  auto* recording = hud.get();
  fx.game.hud = rt::adoptOwned<dinerGame::screens::GameHUD>(std::move(hud));
  fx.game.ticketManager = rt::makeOwned<dinerGame::managers::TicketManager>(&fx.game);
  auto& tickets = *fx.game.ticketManager;
  auto fourWings = tickets.addTicket(fx.game.customerData->getCustomerIndex("Tobek"));
  auto sixWings = tickets.addTicket(fx.game.customerData->getCustomerIndex("Selka"));
  ASSERT_EQ(tickets.hangerTicket, sixWings);
  auto& s = make();
  s.addToWingQueue(bowl(4));
  s.activateScreen();
  EXPECT_EQ(tickets.hangerTicket, fourWings);
  EXPECT_EQ(fourWings->targetY, fourWings->hangerY);
  EXPECT_EQ(sixWings->targetY, sixWings->lineY);
  EXPECT_EQ(recording->hints, std::vector<std::string>{"saucetraining"});
  tickets.destroy();
}

// Wrong, missing and second sauces: the bowl keeps what was squirted, nothing
// when the bottle never lets go over the bowl, and only the first squirt.
TEST_F(Sauce, WrongNoAndSecondSauce) {
  unlock({"bbq", "wasabi"});
  SauceScreen& s = make();
  s.addToWingQueue(bowl(4));
  s.activateScreen();
  frames(12);
  SauceBottle& bbq = *s.bottles[0];
  SauceBottle& wasabi = *s.bottles[1];
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);

  // No sauce: dragged over the bowl and back out, then let go on the shelf.
  wasabi.clickBottle(press);
  ASSERT_TRUE(wasabi.isDragging);
  fx.host.pointerMove(200, 100);
  frames(1);
  EXPECT_TRUE(s.isMeterSaucing);
  fx.host.pointerMove(500, 300);
  frames(1);
  EXPECT_FALSE(s.isMeterSaucing);
  EXPECT_EQ(s.meterTimer, 0);
  fx.host.pointerUp(500, 300);
  EXPECT_TRUE(wasabi.isReturning);
  EXPECT_TRUE(s.currentWingOrder->sauceType.empty());
  EXPECT_TRUE(std::isnan(s.currentWingOrder->sauceAmountValue));

  // Back inside, the dial starts again at 15; let go at once: the wrong sauce at amount 1.
  frames(30);
  EXPECT_FALSE(wasabi.isReturning);
  wasabi.clickBottle(press);
  fx.host.pointerMove(300, 50);
  fx.host.runFrames(1);  // the bottle moves and starts the dial
  EXPECT_EQ(s.meterTimer, 15);
  fx.host.pointerUp(300, 50);
  EXPECT_EQ(s.currentWingOrder->sauceType, "wasabi");
  EXPECT_EQ(s.currentWingOrder->sauceAmountValue, 15);
  EXPECT_EQ(s.currentWingOrder->getSauceMessage(), "early");
  EXPECT_TRUE(wasabi.isSquirting);

  // A second sauce: no bottle can be taken until the next bowl.
  EXPECT_FALSE(bbq.canClick());
  bbq.clickBottle(press);
  EXPECT_FALSE(bbq.isDragging);
  frames(30);
  EXPECT_FALSE(bbq.canClick());
  EXPECT_EQ(s.currentWingOrder->sauceType, "wasabi");
}

// A bottle in the hand let go outside the window, where the release reaches
// only the stage, goes back to its shelf. (The station's art fills the side
// strips of a wide window too.)
TEST_F(Sauce, ABottleEndsOnAReleaseAwayFromTheArt) {
  unlock({"bbq"});
  SauceScreen& s = make();
  s.addToWingQueue(bowl(4));
  s.activateScreen();
  fx.wideWindow();
  frames(12);
  SauceBottle& bbq = *s.bottles[0];
  for (const rt::Point& up : testing_support::releasesBesideTheArt(fx.host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    testing_support::holdAtMiddle(fx.host, *bbq.clip);
    ASSERT_TRUE(bbq.isDragging);
    testing_support::releaseAt(fx.host, up);
    EXPECT_FALSE(bbq.isDragging);
    EXPECT_TRUE(bbq.isReturning);
    EXPECT_TRUE(s.currentWingOrder->sauceType.empty());
    frames(60);
    EXPECT_FALSE(bbq.isReturning);
  }
}

TEST_F(Sauce, BottleSquirtsOnTheAreasEdgesAndSettlesUpright) {
  unlock({"bbq"});
  SauceScreen& s = make();
  struct Case {
    double x, y;
    bool squirts;
  };
  for (const Case& c : {Case{140, 100, true}, Case{350, 100, true}, Case{200, 0, true}, Case{200, 235, true},
                        Case{139, 100, false}, Case{351, 100, false}, Case{200, -1, false},
                        Case{200, 236, false}}) {
    s.currentWingOrder = nullptr;
    s.hasBeenSauced = s.isSaucing = s.isMeterSaucing = false;
    s.addToWingQueue(bowl(4));
    s.checkForWaitingOrder();
    SauceBottle& b = *s.bottles[0];
    rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
    b.clickBottle(press);
    ASSERT_TRUE(b.isDragging);
    b.clip->setX(c.x);
    b.clip->setY(c.y);
    b.releaseBottle();
    EXPECT_EQ(b.isSquirting, c.squirts) << c.x << "," << c.y;
    EXPECT_EQ(s.isSaucing, c.squirts) << c.x << "," << c.y;

    // Squeezed for 10 frames (20 down), then home, and only once upright.
    int settled = framesUntil([&] { return !b.isSquirting && !b.isReturning; });
    EXPECT_GT(settled, 0);
    EXPECT_EQ(b.clip->rotation(), 0);
    EXPECT_EQ(b.clip->x(), b.shelfX);
    EXPECT_EQ(b.clip->y(), 308);
    EXPECT_EQ(b.clip->currentFrame(), 1);
  }
}

TEST_F(Sauce, BottleTiltsWhileHeldAndRightsOnTheWayBack) {
  unlock({"bbq"});
  SauceScreen& s = make();
  s.addToWingQueue(bowl(4));
  s.activateScreen();
  SauceBottle& b = *s.bottles[0];
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  b.rolloverBottle(press);
  EXPECT_EQ(b.clip->y(), 306);
  b.rolloutBottle(press);
  EXPECT_EQ(b.clip->y(), 308);
  b.clickBottle(press);
  fx.host.pointerMove(600, 400);
  fx.host.runFrames(1);
  EXPECT_NEAR(b.clip->rotation(), 180 / 1.33333, 1e-9);
  EXPECT_TRUE(b.isRotating);
  fx.host.runFrames(10);
  EXPECT_EQ(b.clip->rotation(), 180);
  EXPECT_FALSE(b.isRotating);
  // Let go right beside its spot: it waits there until it has righted itself.
  fx.host.pointerMove(b.shelfX, 308);
  fx.host.runFrames(1);
  fx.host.pointerUp(b.shelfX, 308);
  fx.host.runFrames(1);
  EXPECT_TRUE(b.isReturning);
  EXPECT_EQ(b.clip->rotation(), 90);
  fx.host.runFrames(20);
  EXPECT_FALSE(b.isReturning);
  EXPECT_EQ(b.clip->rotation(), 0);
}

// One bowl by the pointer: the bbq bottle over the bowl until the dial shows 4,
// let go, then the spin button in the middle of each meter.
TEST_F(Sauce, BowlSaucedByPointerReachesTheBuildStation) {
  unlock(kAllSauces);
  SauceScreen& s = make();
  s.addToWingQueue(bowl(4, 1800));
  s.activateScreen();
  frames(12);
  SauceBottle* bbq = nullptr;
  for (auto& b : s.bottles)
    if (b->type == "bbq") bbq = b.get();
  ASSERT_TRUE(bbq);
  fx.host.pointerDown(bbq->shelfX, 270);
  ASSERT_TRUE(bbq->isDragging);
  fx.host.pointerMove(245, 100);
  ASSERT_GT(framesUntil([&] { return s.meterTimer == 107; }), 0);
  EXPECT_EQ(station().clip->tf("num_txt")->text(), "4");
  fx.host.pointerUp(245, 100);
  EXPECT_EQ(s.currentWingOrder->getSauceMessage(), "great");

  ASSERT_GT(framesUntil([&] { return s.isMeterSpinning && part("spin_meter")->currentFrame() == 30; }), 0);
  // The button's middle, wherever the art puts it.
  const double stopX = part("spin_btn")->x(), stopY = part("spin_btn")->y();
  fx.host.pointerDown(stopX, stopY);
  fx.host.pointerUp(stopX, stopY);
  EXPECT_TRUE(s.isSpinning);
  ASSERT_GT(framesUntil([&] { return s.isMeterTumbling && part("tumble_meter_1")->currentFrame() == 30; }), 0);
  fx.host.pointerDown(stopX, stopY);
  fx.host.pointerUp(stopX, stopY);
  EXPECT_TRUE(s.isTumbling);

  ASSERT_GT(framesUntil([&] { return !s.currentWingOrder; }), 0);
  ASSERT_EQ(fx.game.buildScreen->wingQueue.size(), 1u);
  const WingOrder& done = *fx.game.buildScreen->wingQueue[0];
  EXPECT_EQ(done.sauceType, "bbq");
  EXPECT_EQ(done.sauceAmountValue, 107);
  EXPECT_EQ(done.sauceSpinValue, 1);
  EXPECT_EQ(done.sauceTumbleValue, 1);
  EXPECT_EQ(done.getSauceQualityFrame(), 5);
  EXPECT_TRUE(heard("sauce_squirting.wav"));
  EXPECT_TRUE(heard("sauce_tumble2.wav"));
}

// The dial's red stop line stands on the number of the bowl's pieces, where
// letting go of the bottle sauces it best.
TEST_F(Sauce, TheDialsStopLinePointsAtTheBowlsPieceCount) {
  unlock(kAllSauces);
  for (const double pieces : {1.0, 4.0, 12.0}) {
    SCOPED_TRACE(pieces);
    make();
    atDial(pieces, 15);
    auto line = part("sauce_meter")->mc("target");
    EXPECT_EQ(line->currentFrame(), static_cast<int>(pieces));
    // The needle reads that number when it points along the line.
    EXPECT_EQ(dinerGame::data::FoodData::getSauceNumberAmount(line->getChildAt(0)->rotation()), pieces);
    station().destroy();
  }
}

}  // namespace
