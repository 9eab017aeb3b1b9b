#pragma once
// The menu library on a headless runtime: the real asset library (fixed-size art
// stand-ins), a game object, its display with the overlay layer that receives the
// panels, a recording link service and a capture of the game's log.
#include <memory>
#include <string>
#include <vector>

#include "ProfileGame.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/AssetSearch.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/LinkService.hpp"
#include "timelines/TimelineClasses.hpp"

namespace testing_support {

inline const assets::AssetLibrary& menuLibrary() {
  static const assets::AssetLibrary lib = [] {
    assets::SymbolClassRegistry classes;
    registerTimelineClasses(classes);
    return assets::AssetLibrary::loadDirectory(*assets::findAssetDir(std::nullopt), classes);
  }();
  return lib;
}

struct MenuFixture {
  MenuFixture() {
    host.stage().addChild(root);
    root->addChild(overlay);
  }

  // The stage point at the centre of an object's on-stage bounds.
  void press(const rt::DisplayObject& target) {
    const rt::Rectangle b = target.getBounds(nullptr);
    host.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    host.pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }

  rt::HeadlessHost host;
  assets::LibraryScope installed{menuLibrary()};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  TraceCapture log;
  dinerGame::core::GameModule game;
  rt::Ref<rt::Sprite> root = rt::make<rt::Sprite>();     // the game object's display
  rt::Ref<rt::Sprite> overlay = rt::make<rt::Sprite>();  // gameOverlay: the panels' container
  marrowby::api::MarrowbyAPI api{&game, root, overlay, 640, 480};
};

}  // namespace testing_support
