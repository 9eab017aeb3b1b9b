// The game as a player meets it, headless and by pointer input only: the title,
// the save slots, a new game with a preset chef, the intro skipped, the first
// day with its HUD, the pause menu and quitting back to the title.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/events/Event.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/render/Handles.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "support/ArtLibrary.hpp"

namespace {

rt::RuntimeOptions windowSized() {
  rt::RuntimeOptions options;
  options.stageWidth = 1024;
  options.stageHeight = 768;
  return options;
}

struct Player {
  Player() {
    host.stage().addChild(main);
    main->startup();
  }
  ~Player() {
    rt::detach(main);
    host.runFrames(1);
    gamecenter::GameCenter::reset();
  }
  dinerGame::core::GameModule& game() { return *main->gameModule; }
  // Frames until the condition holds; false when it never does within `limit`.
  bool runUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host.runFrames(1);
    }
    return done();
  }
  bool pressable(const std::string& path) {
    try {
      host.pointOn(path);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  // Waits until the named object can be pressed, then presses it.
  void press(const std::string& path) {
    ASSERT_TRUE(runUntil([&] { return pressable(path); })) << path << " never became pressable";
    host.click(path);
  }
  int openPanels(const std::string& label) {
    int n = 0;
    for (const auto& panel : game().apiHelper->api->screenSet)
      if (panel->getLabel() == label) ++n;
    return n;
  }

  rt::HeadlessHost host{windowSized()};
  assets::LibraryScope art{testing_support::gameArt().library, testing_support::gameArt().sounds};
  rt::SharedObjectRegistry saves{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope savesScope{saves};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  rt::Ref<Main> main = rt::make<Main>();
};

TEST(GameFlow, TitleSlotsPresetChefIntroFirstDayMenuAndBackToTheTitle) {
  Player p;
  ASSERT_TRUE(p.game().splashScreen);
  p.press("play_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.openPanels("SlotSelect") == 1; }));
  EXPECT_FALSE(p.game().splashScreen);

  p.press("slots.slot1MC.new_btn");
  p.press("character.zovid_panel.select_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().introScreen != nullptr; }));
  EXPECT_EQ(p.openPanels("SlotSelect"), 0);

  p.press("skip_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud != nullptr && p.game().controls != nullptr; }));
  // Day one: training from its first step; the start of the day hands over to the running day.
  EXPECT_TRUE(p.game().training);
  ASSERT_TRUE(p.runUntil([&] { return p.game().controls->gameplayTimer > 5; }));
  EXPECT_FALSE(p.game().introScreen);

  p.press("menu_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.openPanels("MainMenu") == 1; }));
  EXPECT_TRUE(p.game().isGamePaused());
  rt::Event quit("clickQuit", true);
  for (const auto& panel : p.game().apiHelper->api->screenSet)
    if (panel->getLabel() == "MainMenu") {
      panel->clip->dispatchEvent(quit);
      break;
    }
  EXPECT_FALSE(p.game().hud);
  EXPECT_FALSE(p.game().isGamePaused());
  EXPECT_TRUE(p.game().splashScreen);
  EXPECT_EQ(p.openPanels("MainMenu"), 0);
}

// The first day's first customer walks in from the lobby's right side, queues at
// the counter on the counter rig and shows the take-order bubble, which the
// player presses. The lobby at that moment is left in first_customer_queues.png.
TEST(GameFlow, TheFirstCustomerWalksInQueuesAndIsAskedForTheOrder) {
  Player p;
  p.press("play_btn");
  p.press("slots.slot1MC.new_btn");
  p.press("character.zovid_panel.select_btn");
  p.press("skip_btn");
  ASSERT_TRUE(p.runUntil([&] { return p.game().customerManager && !p.game().customerManager->orderline.empty(); }));
  auto figure = p.game().customerManager->orderline.front();
  EXPECT_EQ(figure->customerType, 8);
  EXPECT_EQ(figure->clip->symbolName(), "customerMC");
  EXPECT_EQ(figure->clip->parent(), p.game().orderScreen->clip->getChildByName("orderline_holder").get());
  EXPECT_EQ(figure->clip->currentLabel(), "walk");
  const double startX = figure->clip->x();
  p.host.runFrames(10);
  EXPECT_LT(figure->clip->x(), startX) << "walking towards the counter";

  ASSERT_TRUE(p.runUntil([&] { return p.pressable("takeorder_bubble.clip.takeorder_btn"); }));
  rt::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768));
  rt::renderStageTo(p.host.stage(), picture.get());
  rt::writePngFile(picture.get(), "first_customer_queues.png");

  p.press("takeorder_bubble.clip.takeorder_btn");
  EXPECT_EQ(figure->clip->x(), 105);
  EXPECT_EQ(figure->clip->currentLabel(), "stand");
  ASSERT_TRUE(p.runUntil([&] { return p.game().hud->currentStation == "takeOrder"; }));
}

}  // namespace
