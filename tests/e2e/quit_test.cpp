// Quitting with the chef's new clothes on, the way the game's hosts end a run:
// the game shuts down while its art is loaded, then the art goes, then the stage.
// The new look is saved first, and nothing asks for the art once it is gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ArtLibrary.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(Quitting, ANewLookIsSavedWhileTheArtIsStillLoaded) {
  testing_support::TempDir data;
  testing_support::TraceCapture trace;
  constexpr std::uint32_t kNewHair = 0x294F8C;
  {
    rt::HeadlessHost host(testing_support::window1024x768());
    rt::SharedObjectRegistry saves(std::make_shared<rt::FileStore>(data.path()));
    rt::SharedObjectScope savesScope(saves);
    std::optional<assets::LibraryScope> art;
    art.emplace(testing_support::gameArt().library, testing_support::gameArt().sounds);
    auto main = rt::make<Main>();
    host.stage().addChild(main);
    main->startup();
    auto& game = *main->gameModule;
    game.userData->createNewSlot(1, "Pat", "zovid");
    host.runFrames(2);

    // The in-game menu's chef editor, with a new hair colour chosen.
    game.showMenuScreen("info");
    host.runFrames(5);
    auto& api = *game.apiHelper->api;
    ASSERT_FALSE(api.screenSet.empty());
    auto* menu = dynamic_cast<dinerGame::screens::MainMenuScreen*>(api.screenSet.back()->gameClass.get());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->editor, nullptr);
    game.workerData->hairColor = kNewHair;
    menu->editor->didChange = true;
    host.runFrames(1);

    // The host's order on quitting.
    main->shutdown();
    art.reset();
    rt::detach(main);
    main = nullptr;
    host.runFrames(1);
    gamecenter::GameCenter::reset();
  }
  for (const auto& line : trace.lines) {
    EXPECT_EQ(line.find("No asset library is loaded"), std::string::npos) << line;
    EXPECT_EQ(line.find("Error updating worker look"), std::string::npos) << line;
  }
  testing_support::ProfileGame restarted(std::make_shared<rt::FileStore>(data.path()));
  EXPECT_EQ(restarted.record(1)["workerdata"]["hairColor"].toNumber(), kNewHair);
}

}  // namespace
