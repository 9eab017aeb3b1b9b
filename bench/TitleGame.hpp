#pragma once
// The game up to its title screen, as the window's main starts it, with saves in
// memory, links recorded and no sound device.
#include <memory>
#include <optional>

#include "Main.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameLibrary.hpp"
#include "gamecenter/GameCenter.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"

namespace bench {

struct TitleGame {
  std::optional<dinerGame::core::GameLibrary> library;
  rt::SharedObjectRegistry saves{std::make_shared<rt::MemoryStore>()};
  std::optional<rt::SharedObjectScope> savesScope;
  rt::RecordingLinkService links;
  std::optional<rt::LinkServiceScope> linkScope;
  std::optional<assets::LibraryScope> libraryScope;
  rt::Ref<Main> main;

  // Loads the asset library and starts the game on the stage; false without asset data.
  bool start(rt::Stage& stage) {
    library = dinerGame::core::loadGameLibrary({});
    if (!library) return false;
    savesScope.emplace(saves);
    linkScope.emplace(links);
    libraryScope.emplace(library->library, library->soundDir());
    main = rt::make<Main>();
    stage.addChild(main);
    main->startup();
    return true;
  }
  ~TitleGame() {
    if (main) rt::detach(main);
    main = nullptr;
    gamecenter::GameCenter::reset();
  }
};

}  // namespace bench
