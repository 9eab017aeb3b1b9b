// Whole days played as a player would, headless and by pointer input only:
// every customer's order taken, fried, sauced, built and served, up to the
// end-of-day results. With CRISPORA_FIRST_DAY_SCRIPT set, the first day's
// pointer moves up to the middle of its second serving are written there as
// the game's command-line options, for the check that replays them in the game.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/ArtLibrary.hpp"
#include "support/DayPlayer.hpp"
#include "support/PointerInput.hpp"

namespace {

rt::RuntimeOptions window1024() {
  rt::RuntimeOptions options;
  options.stageWidth = 1024;
  options.stageHeight = 768;
  options.seed = 1;  // the same day every run, so that its moves replay in the game
  return options;
}

struct WholeDay {
  WholeDay() {
    host.stage().addChild(main);
    main->startup();
    player.emplace(host, game());
  }
  ~WholeDay() {
    rt::detach(main);
    host.runFrames(1);
    gamecenter::GameCenter::reset();
  }
  dinerGame::core::GameModule& game() { return *main->gameModule; }
  marrowby::api::assets::MenuScreen* panel(const std::string& label) {
    for (const auto& open : game().apiHelper->api->screenSet)
      if (open->getLabel() == label) return open.get();
    return nullptr;
  }
  // Slot 1 saved on the given day, continued from the title screen through
  // the between-days panel's large button.
  void continueSlotOnDay(double day, const std::function<void(dinerGame::data::UserData&)>& shape = nullptr) {
    auto& user = *game().userData;
    user.createNewSlot(1, "Pat", "zovid");
    if (shape) shape(user);
    user.currentDay = day;
    user.saveData();
    auto& p = *player;
    ASSERT_TRUE(p.press("play_btn"));
    ASSERT_TRUE(p.press("slots.slot1MC.select_btn"));
    ASSERT_TRUE(p.runUntil([&] { return panel("StartDayPanel") != nullptr; }, 600, "the between-days panel"));
    p.runUntil([] { return false; }, 30, "");  // the panel comes to rest
    testing_support::pressAtMiddle(host, *panel("StartDayPanel")->largeButton);
  }
  bool dayRunning() {
    return player->runUntil([&] { return game().controls && game().controls->gameplayTimer > 5; }, 600, "the day");
  }
  // Each dining scene the player meets is left in a PNG named after its station.
  void snapshotTables() {
    player->atTable = [this](const std::string& station) {
      if (station == "diningGiveOrder") player->runUntil([] { return false; }, 150, "");  // up to the reaction
      rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
      rt::renderStageTo(host.stage(), picture.get());
      rt::writePngFile(picture.get(), "whole_day_" + station + ".png");
      tablesSeen.insert(station);
    };
  }
  dinerGame::screens::EndOfDayScreen* results() {
    auto* shown = panel("EndOfDay");
    return shown ? dynamic_cast<dinerGame::screens::EndOfDayScreen*>(shown->gameClass.get()) : nullptr;
  }

  rt::HeadlessHost host{window1024()};
  assets::LibraryScope art{testing_support::gameArt().library, testing_support::gameArt().sounds};
  rt::SharedObjectRegistry saves{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope savesScope{saves};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  rt::Ref<Main> main = rt::make<Main>();
  std::optional<testing_support::DayPlayer> player;
  std::set<std::string> tablesSeen;
};

TEST(WholeDay, ALaterDayIsPlayedByPointerToItsResults) {
  WholeDay d;
  auto& user = *d.game().userData;
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(2));
  auto& p = *d.player;
  ASSERT_TRUE(d.dayRunning());
  ASSERT_FALSE(d.game().training);
  const double tipsBefore = user.getTipsTotal(true);

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  EXPECT_TRUE(d.game().dayIsOver);
  auto* results = d.results();
  ASSERT_NE(results, nullptr);
  // Every customer of the day was served, each order graded into today's score.
  EXPECT_GE(p.ordersServed, 3);
  EXPECT_EQ(p.diningOrdersTaken, 0);
  EXPECT_EQ(results->customersToday, p.ordersServed);
  EXPECT_GT(results->scoreToday, 0);
  EXPECT_GT(user.getTipsTotal(true), tipsBefore) << "served orders bring tips";
}

// Pixels of two RGB24 surfaces of the same size that differ by more than a
// few levels in a channel: cairo clips a path to the area it draws in, so an
// antialiased edge crossing the border of a partial redraw may come out a few
// levels apart; what is stale differs by far more.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
  constexpr int kEdgeLevels = 24;
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  int differ = 0;
  for (int y = 0; y < h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(pa + static_cast<std::ptrdiff_t>(y) * stride);
    const auto* rb = reinterpret_cast<const uint32_t*>(pb + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF)) >
            kEdgeLevels) {
          ++differ;
          break;
        }
  }
  return differ;
}

// A window draws again only the part of the picture that changed. Through the
// title, the between-days panel and a whole played day, the partly redrawn
// picture is checked against a whole new drawing pixel for pixel (every third
// drawing: a stale part stays until something covers it). The first stale
// picture is left in partial_redraw_stale.png beside partial_redraw_whole.png.
TEST(WholeDay, PartialRedrawsMatchWholeDrawingsThroughADay) {
  WholeDay d;
  rt::SurfacePtr partial(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  rt::SurfacePtr whole(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  int drawings = 0, partly = 0, checked = 0, staleDrawings = 0, firstStaleAt = -1;
  d.host.runtime().renderHook = [&](rt::Stage& stage) {
    const rt::DamageArea area = rt::takeStageDamage(stage, 1024, 768, d.host.runtime().redrawWhole());
    rt::renderStageArea(stage, partial.get(), area);
    ++drawings;
    partly += !area.whole;
    if (drawings % 3 != 0) return;
    rt::renderStageTo(stage, whole.get());
    ++checked;
    if (differingPixels(partial.get(), whole.get()) == 0) return;
    if (staleDrawings++ == 0) {
      firstStaleAt = drawings;
      rt::writePngFile(partial.get(), "partial_redraw_stale.png");
      rt::writePngFile(whole.get(), "partial_redraw_whole.png");
    }
  };
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(2));
  auto& p = *d.player;
  ASSERT_TRUE(d.dayRunning());
  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  EXPECT_EQ(staleDrawings, 0) << "of " << checked << " checked, the first at drawing " << firstStaleAt;
  EXPECT_GT(partly, drawings / 2) << "most drawings redraw a part only";
}

// The hiring day: the player hires a waiter by pointer, and the day's dining
// guests are ordered for at their table and served there along with the counter.
TEST(WholeDay, TheHiringDayWithItsDiningRoomIsPlayedToItsResults) {
  WholeDay d;
  auto& user = *d.game().userData;
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(3));
  auto& p = *d.player;
  ASSERT_TRUE(p.press("continue_btn"));
  // A "zovid" chef is offered a waitress first.
  ASSERT_TRUE(p.press("character.zovid_panel.select_btn"));
  ASSERT_TRUE(d.dayRunning());
  ASSERT_TRUE(user.didCreateWaiter);
  d.snapshotTables();
  const auto& badges = d.game().challengeManager->badges;
  const auto server = std::find_if(badges.begin(), badges.end(), [](const auto& b) { return b.title == "Super Server"; });
  ASSERT_NE(server, badges.end());
  const double tallyBefore = server->tally;
  const double tipsBefore = user.getTipsTotal(true);

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  auto* results = d.results();
  ASSERT_NE(results, nullptr);
  // The second arrival dines; on a day of five or more the second-to-last too.
  EXPECT_GE(p.diningOrdersServed, 1);
  EXPECT_EQ(p.diningOrdersServed, p.diningOrdersTaken);
  EXPECT_EQ(server->tally, tallyBefore + p.diningOrdersServed) << "each dining reaction counts for the badges";
  EXPECT_EQ(results->customersToday, p.ordersServed);
  EXPECT_GT(results->scoreToday, 0);
  EXPECT_GT(user.getTipsTotal(true), tipsBefore);
  EXPECT_EQ(d.tablesSeen, (std::set<std::string>{"diningTakeOrder", "diningGiveOrder"}));
}

// From rank 2 a day brings five customers, two of them dining guests, who come
// one after the other with the same waiter.
TEST(WholeDay, ADayWithTwoDiningGuestsServesBothAtTheirTables) {
  WholeDay d;
  ASSERT_NO_FATAL_FAILURE(d.continueSlotOnDay(5, [&](auto&) { testing_support::hireWaiterAtRank3(d.game()); }));
  auto& p = *d.player;
  ASSERT_TRUE(d.dayRunning());
  ASSERT_EQ(d.game().customerManager->customerLineup.size(), 5u);

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  auto* results = d.results();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(p.ordersServed, 5);
  EXPECT_EQ(p.diningOrdersTaken, 2);
  EXPECT_EQ(p.diningOrdersServed, 2);
  EXPECT_EQ(results->customersToday, 5);
}

// Day one from a new game: its training leads through the first order step by
// step, gating every other control, and the second customer is served without
// it, up to the day's results.
TEST(WholeDay, TheFirstDayWithItsTrainingIsPlayedToItsResults) {
  WholeDay d;
  auto& p = *d.player;
  const char* scriptPath = std::getenv("CRISPORA_FIRST_DAY_SCRIPT");
  p.recordPointer = scriptPath != nullptr;
  ASSERT_TRUE(p.press("play_btn"));
  ASSERT_TRUE(p.press("slots.slot1MC.new_btn"));
  ASSERT_TRUE(p.press("character.zovid_panel.select_btn"));
  ASSERT_TRUE(p.press("skip_btn"));
  ASSERT_TRUE(p.runUntil([&] { return d.game().controls && d.game().controls->gameplayTimer > 5; }, 600, "the day"));
  ASSERT_TRUE(d.game().training);
  auto& user = *d.game().userData;
  const double tipsBefore = user.getTipsTotal(true);
  const std::vector<double> lineup = d.game().customerManager->customerLineup;

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun
                           << ", training step " << d.game().trainingStep << ")";
  EXPECT_FALSE(d.game().training);
  EXPECT_EQ(d.game().trainingStep, d.game().totalTrainingSteps + 1) << "every step of the lesson was finished";
  ASSERT_TRUE(d.panel("EndOfDay"));
  auto* results = dynamic_cast<dinerGame::screens::EndOfDayScreen*>(d.panel("EndOfDay")->gameClass.get());
  ASSERT_NE(results, nullptr);
  // The lesson's customer and the one after it, each graded, recorded and tipped.
  EXPECT_EQ(p.ordersServed, 2);
  EXPECT_EQ(results->customersToday, p.ordersServed);
  EXPECT_GT(results->scoreToday, 0);
  for (double customer : lineup) EXPECT_EQ(user.getCustomerTotalOrders(customer), 1) << "customer " << customer;
  EXPECT_GT(user.getTipsTotal(true), tipsBefore) << "served orders bring tips";

  if (scriptPath) {
    ASSERT_EQ(p.servingFrames.size(), 2u);
    // The second serving's grades and prize meter are up by then.
    const int snapshotAt = p.servingFrames[1] + 110;
    std::ofstream script(scriptPath);
    script << "--seed 1 --frames " << snapshotAt;
    for (const auto& option : p.pointerScript)
      if (std::stoi(option.substr(option.find('@') + 1)) < snapshotAt) script << ' ' << option;
    script << '\n';
    ASSERT_TRUE(script.good()) << scriptPath;
  }
}

}  // namespace
