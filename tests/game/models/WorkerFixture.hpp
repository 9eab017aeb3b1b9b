/*
 * Provides the shared setting for tests of the worker figure. Game makes the art from library()
 * current and fills a game module with the clothing catalogue and the chef's record; Scene adds
 * the dispatcher for changes and builds figures in the holder. Tests then step time with frame()
 * and inspect the result through at() and symbols(), while LogCapture collects what is logged
 * meanwhile.
 */
#pragma once
// A game object with the clothing catalogue and the chef's record, over the real
// worker art plus a few fixture symbols and items.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "assets/DataLoader.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "timelines/workerModel.hpp"

namespace worker_test {

// Art the catalogue does not call for: a hair without a `hair` child, a piece of known
// size, one with no extent, a tinting piece, a full mask.
inline constexpr const char* kFixtureArt = R"({ "symbols": {
  "worker_bare_fixture_fg": { "frames": 2, "bounds": [-20, -40, 40, 20] },
  "worker_sized_fixture": { "frames": 4, "bounds": [-30, -20, 100, 50] },
  "worker_empty_fixture": { "look": false },
  "worker_mask_fixture": { "frames": 2, "bounds": [-44, -60, 88, 80] },
  "worker_tint_fixture_body": { "frames": 2, "bounds": [-30, 0, 60, 70], "look": { "caption": "" }, "children": [
    { "name": "color1", "symbol": "worker_tint_fixture_part" }, { "name": "color3", "symbol": "worker_tint_fixture_part" } ] },
  "worker_tint_fixture_part": { "frames": 2, "bounds": [-10, 0, 20, 20], "look": { "caption": "", "fill": "#ffffff" } }
} })";

inline const assets::AssetLibrary& library() {
  // Built on the first call and kept until the program ends, so the asset files are read once
  // however many tests use them.
  static const assets::AssetLibrary lib = [] {
    assets::DataLoader loader;
    for (const auto& f : std::filesystem::directory_iterator(CRISPORA_SOURCE_ASSET_DIR))
      if (f.path().extension() == ".json") loader.addFile(f.path());
    loader.addText(kFixtureArt, "fixture");
    assets::SymbolClassRegistry classes;
    // The classes have to be registered before the registry is moved into the library on the next
    // line.
    registerWorkerTimelineClasses(classes);
    return assets::AssetLibrary(loader.finish(), std::move(classes));
  }();
  return lib;
}

// Advances one frame in a fixed order: enter-frame listeners run after the clips have moved on and
// before the pending scripts.
inline void frame() {
  rt::MovieClip::advanceAll();
  rt::EventDispatcher::broadcastEnterFrame();
  rt::MovieClip::runPendingScripts();
}

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    // The sink holds this object's address, so a capture must not be copied or moved, and the
    // destructor has to remove the sink before lines is gone. Captures should not overlap, as
    // there is one sink to set.
    marrowby::api::utils::Tracer::setOutputSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCapture() { marrowby::api::utils::Tracer::setOutputSink({}); }
  std::size_t count(const std::string& start) const {
    std::size_t n = 0;
    for (const auto& l : lines)
      if (l.find(start) != std::string::npos) ++n;
    return n;
  }
};

struct Game {
  // Declared first, so the library is current before the module and the sprites are made, and
  // stays so until they are destroyed.
  assets::LibraryScope scope{library()};
  dinerGame::core::GameModule game;
  rt::Ref<rt::Sprite> root = rt::make<rt::Sprite>();
  rt::Ref<rt::Sprite> holder = rt::make<rt::Sprite>();

  Game() {
    using dinerGame::data::ClothingItem;
    game.clothingData = rt::makeOwned<dinerGame::data::ClothingData>(&game);
    auto& items = game.clothingData->clothing;
    items.emplace_back("mask_fixture", "Mask", "", "hat", 0, "all", ClothingItem::OPTIONS_HAT_FULLMASK);
    // The fixture art has no symbol for this tag, unlike those of the mask and tint items.
    items.emplace_back("missing_fixture", "Missing", "", "hat", 0, "all", ClothingItem::OPTIONS_HAT_CAP);
    // The last three values line up with the art: the tint body has children color1 and color3 but
    // no color2, and here the middle value is -1 between an orange and a green.
    items.emplace_back("tint_fixture", "Tint", "", "shirt", 0, "all", 0, true, false, 0, std::string("tint"),
                       0xFF8000, -1, 0x00FF00);
    game.workerData = rt::makeOwned<dinerGame::data::WorkerData>();
    root->addChild(holder);
  }
};

// Figures of the chef's record in the holder, listening for "workerChange" on `changes`.
struct Scene : Game {
  rt::EventDispatcher changes;
  dinerGame::data::WorkerData& chef() { return *game.workerData; }
  std::unique_ptr<dinerGame::models::Worker> figure(dinerGame::data::WorkerData& d, bool backwards = false,
                                                    double scale = 0.5, bool flipped = false, bool intro = false) {
    // The figure is given a pointer to this scene's game, so it must be destroyed before the
    // scene.
    return std::make_unique<dinerGame::models::Worker>(&game, changes, holder, d, 100, 200, scale, backwards,
                                                       flipped, intro);
  }
  std::unique_ptr<dinerGame::models::Worker> figure(bool backwards = false, double scale = 0.5, bool flipped = false,
                                                    bool intro = false) {
    return figure(chef(), backwards, scale, flipped, intro);
  }
};

inline rt::Ref<rt::MovieClip> at(const dinerGame::models::Worker& w, const char* path) {
  return w.clip->path<rt::MovieClip>(path);
}

// Symbol names of a holder's children, bottom to top.
inline std::vector<std::string> symbols(const rt::DisplayObjectContainer& holder) {
  std::vector<std::string> out;
  for (const auto& c : holder.children()) out.push_back(c->symbolName());
  return out;
}

}  // namespace worker_test
