/*
 * Runs the order counter's screen through simulated days and checks what the player would see
 * there and what it asks of the rest of the game. The fixture puts a recording HUD into the game
 * before the day starts, so transitions and hints end up as lists to compare. Time moves in two
 * ways: update() steps the day clock and the counter together, one frame at a time, while walk()
 * brings spawned customers to their places. Further fixtures add saved furniture for the lobby
 * tests and real tickets for the hint and end-of-day tests. Starting another day hands back a
 * manager that must be stored in m again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dinerGame/data/GameData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "support/CounterDay.hpp"
#include "support/CustomerDay.hpp"
#include "support/SoundLog.hpp"

namespace {

using namespace customers_test;

// A HUD that records the transitions asked of it.
class TransitionHud : public dinerGame::screens::GameHUD {
 public:
  explicit TransitionHud(dinerGame::core::GameModule* game) : GameHUD(game, dinerGame::core::StandIn{}) {
    currentStation = "order";
  }
  // Records the name and does nothing else, so the counter stays where it is and a test can
  // provoke a second request and count it.
  void startTransition(const std::string& name, bool) override { transitions.push_back(name); }
  // Counted rather than flagged, so a repeated call would show.
  void disableStationButtons() override { ++buttonsDisabled; }
  void showContextTraining(const std::string& label) override { hints.push_back(label); }
  std::vector<std::string> transitions;
  std::vector<std::string> hints;
  int buttonsDisabled = 0;
};

// Both pointers only observe: the HUD belongs to the game, and m is the address of what startDay
// returned by reference.
struct OrderScreenTest : CustomerDay, ::testing::Test {
  StandInRigManager* m = nullptr;
  TransitionHud* hud = nullptr;
  void SetUp() override {
    unlockRegulars(8, 30);
    auto made = std::make_unique<TransitionHud>(&game);
    // The raw pointer has to be taken before the move, which leaves made empty. It stays good for
    // as long as game.hud keeps this object.
    hud = made.get();
    game.hud = rt::adoptOwned<dinerGame::screens::GameHUD>(std::move(made));
    // Four customers on day two. Tests below rely on that number: a totalCustomers of 4 means
    // everyone has come, 1 means three are still due.
    m = &startDay(2, {10, 11, 12, 2});
  }
  // n frames of the counter's own update, the day clock running.
  void update(int n) {
    // The clock goes up before the screen looks at it, so the first updateScreen call already sees
    // one frame gone.
    for (int i = 0; i < n; ++i) {
      clock() += 1;
      counter().updateScreen();
    }
  }
};

// The closer goes first and the ordinary customer second, so the second pass also proves that the
// closer's label and button are undone when the bubble is reused.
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
  // The first tap hid the bubble, so it is put back by hand. The count staying at 1 then comes
  // from the training flag and not from a missing button.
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
  // Opening the screen again has to judge the bubble afresh by where the front customer now
  // stands; the first opening, with the same customer still on the way, left it hidden.
  counter().activateScreen();
  EXPECT_TRUE(counter().clip->child("takeorder_bubble")->visible());
}

TEST_F(OrderScreenTest, AnIdleCounterLetsTheNextCustomerInFromDayTwo) {
  counter().activateScreen();
  // The wait must exceed 900 frames: nobody after 900, one customer on the 901st. The 2000 frames
  // on day one are more than twice that wait, so the absence there is no matter of timing.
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

// One press arms nothing and the second arms the early customer. Nobody comes for 89 frames, and
// the 90th spawns the customer and disarms. That is far short of the 900-frame idle wait, so the
// arrival can only be the forced one.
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
    // Measured against the 10800 frames of the day bar, 2160 is 20% and the later rows lie one
    // frame past 35, 50, 65, 80 and 98%. The pair 2160 and 2161 shows that the first cut itself
    // still belongs to the earlier sky, and 20000 that the last sky holds after closing time.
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
  // Without a cap the bar would be drawn at 20000 / 10800, about 1.85 times its length, and run
  // off the sign.
  clock() = 20000;
  counter().updateScreen();
  EXPECT_EQ(face->child("bar")->scaleX(), 1);
  EXPECT_EQ(face->child("marker")->x(), face->child("bar")->x() + counter().signBarWidth);
}

// The second call must return the same figure and move its clip to the new holder. A display
// object has one parent, so joining the second holder takes it out of the first.
TEST_F(OrderScreenTest, TheWaiterFigureIsMadeOnceAndMovedBetweenHolders) {
  auto one = rt::make<rt::MovieClip>();
  auto two = rt::make<rt::MovieClip>();
  auto* first = counter().getWaiterForCustomer(one);
  EXPECT_EQ(counter().getWaiterForCustomer(two), first);
  EXPECT_EQ(first->clip->parent(), two.get());
  EXPECT_TRUE(counter().waiterIsAttached);
}

// The chef at the counter and the waiter queuing with a dining order stand whole in the picture,
// the chef ahead of the line.
TEST_F(OrderScreenTest, TheChefAndTheWaiterInLineStandInsideThePicture) {
  user().didCreateWaiter = true;
  m = &startDay(9, {10, 12});
  // Customer 10 orders at the counter and customer 12 in the dining room; the second one is what
  // brings the waiter into the line.
  m->diningLineup = {false, true};
  counter().activateScreen();
  m->spawnCustomer();
  m->spawnCustomer();
  walk(300);
  ASSERT_TRUE(counter().clip->child("takeorder_bubble")->visible());
  ASSERT_TRUE(counter().waiter);
  for (const auto* figure : {counter().worker.get(), counter().waiter.get()}) {
    // Measured against the stage, not the counter's clip, so any offset of the screen itself
    // counts too.
    const rt::Rectangle r = figure->clip->getBounds(&host.stage());
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, 640);
    EXPECT_LE(r.y + r.height, 480);
  }
  const rt::Rectangle chef = counter().worker->clip->getBounds(counter().clip.get());
  EXPECT_LT(chef.x + chef.width / 2, m->orderline.front()->clip->x());
}

TEST_F(OrderScreenTest, AFullLobbyStandsInsideTheFrameAndIsDrawnReadably) {
  m = &startDay(9, {10, 24, 31, 45, 52, 66, 2});
  m->standIn = false;
  counter().activateScreen();
  for (int i = 0; i < 7; ++i) m->spawnCustomer();
  // Each pass takes the front customer through the leave line to the wait line and so exposes the
  // next one. Of seven, three end up waiting; one more leaves below, which gives the three and
  // three asserted.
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
    // The customer walking off may already be past the edge, so the frame limits do not apply to
    // that one.
    if (f->currentLine == "leaveline") continue;
    EXPECT_GE(r.x, 0) << f->customerName;
    EXPECT_LE(r.x + r.width, 640) << f->customerName;
    EXPECT_LE(r.y + r.height, 480) << f->customerName;
  }
  EXPECT_TRUE(counter().clip->child("takeorder_bubble")->visible());
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480));
  rt::renderStageTo(host.stage(), picture.get());
  // The picture is for looking at: it lands in the working directory and no expectation reads it.
  rt::writePngFile(picture.get(), "full_lobby.png");
}

TEST_F(OrderScreenTest, TheArrivalMarkerProjectsTheLastArrival) {
  counter().activateScreen();
  m->totalCustomers = 1;
  m->spawnTiming = 1800;
  m->lastSpawnTime = 750;  // three to come: the last at 750 + 1800 x 3
  counter().updateScreen();
  auto face = counter().clip->path<rt::MovieClip>("opensign.sign.opensign");
  // 750 + 3 x 1800 = 6150 frames, which on a bar 80 wide for 10800 frames is about 45.6 from its
  // left end. That is short of the end, so the cap plays no part here.
  EXPECT_DOUBLE_EQ(face->child("marker")->x(), face->child("bar")->x() + 80 * 6150 / 10800.0);
}

// Customers are put straight into the wait line, with nobody in the order line to stop the count
// for another reason. With two waiting the first press counts; with three the second is ignored,
// where it would otherwise have armed a customer.
TEST_F(OrderScreenTest, AThirdWaitingCustomerStopsThePressesForAnEarlyCustomer) {
  for (int i = 0; i < 2; ++i) m->waitline.push_back(std::make_shared<Customer>(&game, 10 + i));
  counter().registerClickForForcing();
  EXPECT_EQ(counter().clicksToStation, 1) << "two waiting still count";
  m->waitline.push_back(std::make_shared<Customer>(&game, 12));
  counter().registerClickForForcing();
  EXPECT_EQ(counter().clicksToStation, 1);
  EXPECT_FALSE(counter().willForceCustomer);
  m->waitline.clear();
}

TEST_F(OrderScreenTest, ActivationWithNobodyLeftCountsDownToTheEndOfTheDay) {
  testing_support::SoundLog sounds;
  game.soundManager = rt::makeOwned<dinerGame::managers::SoundManager>(&game);
  // Equals the size of the day's list while the lines are empty, which is how the counter knows
  // that nobody is left.
  m->totalCustomers = 4;  // everyone came and went
  // Drops anything played so far, so that names() can be compared as a whole list.
  sounds.clear();
  counter().activateScreen();
  EXPECT_TRUE(counter().isWaitingToEnd);
  EXPECT_EQ(hud->buttonsDisabled, 1);
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"endofday.wav"});
  // The countdown lasts 80 frames: nothing at 79, the ending at 80. The 200 frames after it make
  // sure that neither the transition nor the sound comes again.
  update(79);
  EXPECT_FALSE(game.dayIsOver);
  EXPECT_TRUE(hud->transitions.empty());
  update(1);
  EXPECT_TRUE(game.dayIsOver);
  EXPECT_EQ(hud->transitions, std::vector<std::string>{"ending"});
  update(200);
  EXPECT_EQ(hud->transitions.size(), 1u) << "the countdown runs once";
  EXPECT_EQ(sounds.names().size(), 1u);

  // One customer still to come: an ordinary opening with the counter's music.
  game.dayIsOver = false;
  m = &startDay(2, {10, 11, 12, 2});
  m->totalCustomers = 3;
  counter().activateScreen();
  EXPECT_FALSE(counter().isWaitingToEnd);
  // The change of track may still be fading when this is read, so either name will do.
  EXPECT_TRUE(game.soundManager->playingWhichTrack == "order" || game.soundManager->fadingWhichTrack == "order");
}

TEST_F(OrderScreenTest, ColourTransformsTakeEachChannelOver255) {
  const struct {
    double color, r, g, b;
  } cases[] = {{0xFFFFFF, 1, 1, 1}, {0x000000, 0, 0, 0}, {0x80FF00, 128 / 255.0, 1, 0}, {0x0000FF, 0, 0, 1}};
  for (const auto& c : cases) {
    const auto t = dinerGame::screens::OrderScreen::createColorTransform(c.color);
    EXPECT_DOUBLE_EQ(t.redMultiplier, c.r);
    EXPECT_DOUBLE_EQ(t.greenMultiplier, c.g);
    EXPECT_DOUBLE_EQ(t.blueMultiplier, c.b);
    EXPECT_EQ(t.alphaMultiplier, 1);
    EXPECT_EQ(t.redOffset + t.greenOffset + t.blueOffset + t.alphaOffset, 0);
  }
}

struct FurnishedLobby : OrderScreenTest {
  // Adds to the placements already in the slot, then has the counter build from the whole list. An
  // empty list of rows still triggers the build, which the sign test depends on.
  void furnish(std::vector<dinerGame::data::LobbyPlacementRow> rows) {
    for (const auto& r : rows) user().lobbyPlacement.push_back(r);
    counter().initStationUpgrades();
  }
  // Gives the first item with the tag, or null when its row was left out, so callers dealing with
  // doubtful rows should check before use.
  rt::Ref<rt::MovieClip> itemClip(const std::string& tag) {
    for (const auto& item : counter().furniItems)
      if (item->data.tag == tag) return item->clip;
    return nullptr;
  }
  // Takes stage coordinates, while the bitmap is drawn at the window's scale: at a scale of 2, the
  // point (229, 61) is read from pixel (458, 122). The top byte of the 32-bit pixel is its alpha.
  uint32_t backdropAlphaAt(double x, double y) {
    const double u = game.upscaleAmount;
    return counter().backdropBitmap->bitmapData()->getPixel32(int(x * u), int(y * u)) >> 24;
  }
};

TEST_F(FurnishedLobby, PlacedFurnitureStandsAtItsCellsAndBadRowsAreLeftOut) {
  furnish({{"poster_window", 2, 0},
           {"poster_buffalo", 8, 1},
           {"furni_crisporatable_small", 3, 0},
           {"furni_taco_cactus", 1, 2},
           {"furni_gone_missing", 0, 0},
           {"furni_crisporatable_large", 14, 1}});
  ASSERT_EQ(counter().furniItems.size(), 4u);
  // A column is 32 wide, so a poster in column 2 hangs at 117 + 64 = 181, and a poster's row
  // lowers it by 32 as well. For floor pieces the second number picks the layer instead, and each
  // layer has its own left edge and height: 140 and 290 for floor 0, 102 and 425 for floor 2.
  const struct {
    const char* tag;
    const char* layer;
    double x, y;
  } cases[] = {{"poster_window", "wall_layer", 117 + 64, 13},
               {"poster_buffalo", "wall_layer", 117 + 256, 13 + 32},
               {"furni_crisporatable_small", "floor0_layer", 140 + 96, 290},
               {"furni_taco_cactus", "floor2_layer", 102 + 32, 425}};
  for (const auto& c : cases) {
    auto clip = itemClip(c.tag);
    ASSERT_TRUE(clip) << c.tag;
    EXPECT_EQ(clip->parent(), counter().clip->child(c.layer).get()) << c.tag;
    EXPECT_EQ(clip->x(), c.x) << c.tag;
    EXPECT_EQ(clip->y(), c.y) << c.tag;
  }
  // A dropped row must leave its tag in the trace, so a bad placement in a save can be found
  // although the lobby opens without it.
  EXPECT_TRUE(trace.has("furni_gone_missing"));
  EXPECT_TRUE(trace.has("furni_crisporatable_large")) << "four wide from column 14 leaves the grid";

  // The window shows the sky through the backdrop; the rest of the wall stays.
  ASSERT_TRUE(counter().backdropBitmap);
  EXPECT_EQ(counter().backdropBitmap->parent(), counter().clip->child("backdrop_holder").get());
  // The probe lies 48 right and 48 down from the poster's corner, inside the window. Alpha 0 there
  // means the wall was really cut out and not just painted over.
  EXPECT_EQ(backdropAlphaAt(117 + 64 + 48, 13 + 48), 0u);
  EXPECT_EQ(backdropAlphaAt(60, 100), 0xFFu);
  EXPECT_EQ(backdropAlphaAt(300, 400), 0xFFu) << "the floor";

  // Held past destroy(), because the bitmap's data must be asked afterwards whether it was
  // disposed of.
  auto data = counter().backdropBitmap->bitmapData();
  counter().destroy();
  EXPECT_TRUE(data->disposed());
  EXPECT_TRUE(counter().furniItems.empty());
}

TEST_F(FurnishedLobby, TheSignShowsTheLobbyScoreAndFreshness) {
  furnish({});
  auto face = counter().clip->path<rt::MovieClip>("opensign.sign.opensign");
  const double most = user().getLobbyMaxPoints();
  ASSERT_GT(most, 0) << "wallpaper and flooring count even in an empty lobby";
  // Rounds to the nearest whole point, halves upwards, as the sign does.
  const double points = std::floor(user().getLobbyPercent() * most + 0.5);
  EXPECT_EQ(face->tf("points_txt")->text(), rt::numberToText(points) + "/" + rt::numberToText(most));
  // Freshness slides the bar over 54 units: -25 when it is 0, 2 at one half, 29 when it is 1.
  EXPECT_DOUBLE_EQ(face->child("freshbar")->x(), -25 + user().getLobbyFreshness() * 54);
}

TEST_F(FurnishedLobby, MusicPiecesPlayWhenPlacedAndATapMutesThem) {
  testing_support::SoundLog sounds;
  game.soundManager = rt::makeOwned<dinerGame::managers::SoundManager>(&game);
  auto& music = *game.soundManager;
  // The tag is read from the game data so that the test follows whichever piece is set as the
  // jukebox.
  const std::string jukebox = game.gameData->jukeboxTag;
  ASSERT_FALSE(jukebox.empty());
  furnish({{jukebox, 4, 0}});
  counter().activateScreen();
  EXPECT_EQ(music.track_jukebox->soundTransform().volume, 1);
  EXPECT_EQ(music.track_boombox->soundTransform().volume, 0) << "not in the lobby";

  rt::MouseEvent tap(rt::MouseEvent::MOUSE_UP);
  itemClip(jukebox)->dispatchEvent(tap);
  EXPECT_TRUE(counter().muted_jukebox);
  EXPECT_EQ(music.track_jukebox->soundTransform().volume, 0);
  // Starting all the music again must respect the mute, or coming back to the counter would undo
  // the player's choice.
  counter().playFurniMusic("all");
  EXPECT_EQ(music.track_jukebox->soundTransform().volume, 0) << "muted stays muted";
  itemClip(jukebox)->dispatchEvent(tap);
  EXPECT_EQ(music.track_jukebox->soundTransform().volume, 1);

  // A piece that makes no music must leave all three mute flags as they are.
  counter().toggleMusicMute("furni_flag1");
  EXPECT_FALSE(counter().muted_jukebox || counter().muted_boombox || counter().muted_phonograph);
  // Leaving the counter silences the jukebox even though it is not muted at this point.
  counter().deactivateScreen();
  EXPECT_EQ(music.track_jukebox->soundTransform().volume, 0);
}

// The counter with a real ticket manager and a HUD that notes hints and switched-off station
// buttons. The day has two customers, so a totalCustomers of 2 means that everyone has come.
struct OrderScreenTickets : counter_test::CounterDay, ::testing::Test {
  StandInRigManager* m = nullptr;
  void SetUp() override {
    unlockRegulars(8, 30);
    m = &startDay(2, {10, 11});
    // The station buttons that the end of the day hides.
    for (const char* name : {"order_btn", "grill_btn", "sauce_btn", "build_btn"}) {
      auto button = rt::make<rt::MovieClip>();
      button->setName(name);
      hud->clip->addChild(button);
    }
  }
};

TEST_F(OrderScreenTickets, TheSecondTicketOnTheHangerIsPointedOutOncePerSlot) {
  tickets().addTicket(10);
  counter().activateScreen();
  EXPECT_TRUE(hud->hints.empty()) << "the first ticket";
  tickets().addTicket(11);
  counter().activateScreen();
  EXPECT_EQ(hud->hints, std::vector<std::string>{"ticket"});
  EXPECT_TRUE(user().hasTrained("ticket"));
  counter().activateScreen();
  EXPECT_EQ(hud->hints.size(), 1u);

  user().currentDay = 1;
  // The earlier hint marked the slot as trained, which alone would keep the hint away. Clearing
  // the flags leaves the day number as the one thing holding it back.
  user().trainingFlags.clear();
  counter().activateScreen();
  EXPECT_EQ(hud->hints.size(), 1u) << "not on the first day";
}

TEST_F(OrderScreenTickets, ATicketLeftKeepsTheDayOpen) {
  m->totalCustomers = 2;
  auto ticket = tickets().addTicket(10);
  counter().activateScreen();
  EXPECT_FALSE(counter().isWaitingToEnd);
  // With both customers gone, the open ticket was the last thing keeping the day going. The
  // counter is activated again so that it decides anew, and this time it starts the countdown and
  // turns the station buttons off.
  tickets().removeTicket(ticket);
  counter().activateScreen();
  EXPECT_TRUE(counter().isWaitingToEnd);
  EXPECT_TRUE(hud->stationButtonsOff);
}

}  // namespace
