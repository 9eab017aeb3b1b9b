// Whole days played as a player would, headless and by pointer input only:
// every customer's order taken, fried, sauced, built and served, up to the
// end-of-day results. With CRISPORA_FIRST_DAY_SCRIPT set, the first day's
// pointer moves up to the middle of its second serving are written there as
// the game's command-line options, for the check that replays them in the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <vector>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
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

  rt::HeadlessHost host{window1024()};
  assets::LibraryScope art{testing_support::gameArt().library, testing_support::gameArt().sounds};
  rt::SharedObjectRegistry saves{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope savesScope{saves};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  rt::Ref<Main> main = rt::make<Main>();
  std::optional<testing_support::DayPlayer> player;
};

TEST(WholeDay, ALaterDayIsPlayedByPointerToItsResults) {
  WholeDay d;
  auto& user = *d.game().userData;
  user.createNewSlot(1, "Pat", "zovid");
  user.currentDay = 2;
  user.saveData();
  auto& p = *d.player;
  ASSERT_TRUE(p.press("play_btn"));
  ASSERT_TRUE(p.press("slots.slot1MC.select_btn"));
  ASSERT_TRUE(p.runUntil([&] { return d.panel("StartDayPanel") != nullptr; }, 600, "the between-days panel"));
  p.runUntil([] { return false; }, 30, "");  // the panel comes to rest
  testing_support::pressAtMiddle(d.host, *d.panel("StartDayPanel")->largeButton);
  ASSERT_TRUE(p.runUntil([&] { return d.game().controls && d.game().controls->gameplayTimer > 5; }, 600, "the day"));
  ASSERT_FALSE(d.game().training);
  const double tipsBefore = user.getTipsTotal(true);

  ASSERT_TRUE(p.playDay()) << p.failure << " (after " << p.ordersServed << " orders, frame " << p.framesRun << ")";
  EXPECT_TRUE(d.game().dayIsOver);
  ASSERT_TRUE(d.panel("EndOfDay"));
  auto* results = dynamic_cast<dinerGame::screens::EndOfDayScreen*>(d.panel("EndOfDay")->gameClass.get());
  ASSERT_NE(results, nullptr);
  // Every customer of the day was served, each order graded into today's score.
  EXPECT_GE(p.ordersServed, 3);
  EXPECT_EQ(results->customersToday, p.ordersServed);
  EXPECT_GT(results->scoreToday, 0);
  EXPECT_GT(user.getTipsTotal(true), tipsBefore) << "served orders bring tips";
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
