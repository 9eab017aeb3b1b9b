#pragma once
// The whole game headless in a 1024 x 768 window, its saves kept as files in a
// data folder, with the whole-day player at its controls. Another one on the
// same folder is the game started again from what it left on disk.
#include <filesystem>
#include <memory>
#include <optional>

#include "DayPlayer.hpp"
#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "gamecenter/GameCenter.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ArtLibrary.hpp"

namespace testing_support {

inline rt::RuntimeOptions window1024x768() {
  rt::RuntimeOptions options;
  options.stageWidth = 1024;
  options.stageHeight = 768;
  return options;
}

struct HeadlessCareer {
  // `window` sets the window's size (the game fits itself to it).
  explicit HeadlessCareer(const std::filesystem::path& dataDir, const rt::RuntimeOptions& window = window1024x768())
      : HeadlessCareer(std::make_shared<rt::FileStore>(dataDir), window) {}
  // The saves on a store of the test's choosing (one that fails, for example).
  explicit HeadlessCareer(std::shared_ptr<rt::SharedObjectStore> store,
                          const rt::RuntimeOptions& window = window1024x768())
      : host(window), saves(std::move(store)) {
    host.stage().addChild(main);
    main->startup();
    player.emplace(host, game());
  }
  ~HeadlessCareer() {
    rt::detach(main);
    host.runFrames(1);
    gamecenter::GameCenter::reset();
  }
  HeadlessCareer(const HeadlessCareer&) = delete;
  HeadlessCareer& operator=(const HeadlessCareer&) = delete;

  dinerGame::core::GameModule& game() { return *main->gameModule; }

  rt::HeadlessHost host{window1024x768()};
  assets::LibraryScope art{gameArt().library, gameArt().sounds};
  rt::SharedObjectRegistry saves;
  rt::SharedObjectScope savesScope{saves};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  rt::Ref<Main> main = rt::make<Main>();
  std::optional<DayPlayer> player;
};

}  // namespace testing_support
