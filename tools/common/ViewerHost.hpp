#pragma once
// What the viewer tools share: the asset library from the usual folders with
// every timeline class, a runtime that is either headless or a window that is the
// stage, and the game's 640 x 480 area fitted to that stage.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetSearch.hpp"
#include "platform_sdl/SdlHost.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "timelines/TimelineClasses.hpp"

namespace tools {

inline constexpr double kGameW = 640, kGameH = 480;

// The library from --assets, $CRISPORA_ASSETS or the source tree; nothing (and a
// message naming the tool) when no folder is found.
inline std::optional<assets::AssetLibrary> loadLibrary(const char* tool, const assets::AssetArgs& args) {
  auto dir = assets::findAssetDir(args.dir);
  if (!dir) {
    fmt::print(stderr, "{}: no asset data folder found (try --assets DIR)\n", tool);
    return std::nullopt;
  }
  assets::SymbolClassRegistry classes;
  registerTimelineClasses(classes);
  auto library = assets::AssetLibrary::loadDirectory(*dir, classes);
  if (args.autocreate) library.setAutocreate(true);
  return library;
}

// A line or two of white text on a dark band in the stage's top left corner.
class InfoOverlay {
 public:
  explicit InfoOverlay(rt::Stage& stage) {
    rt::TextFormat format;
    format.font = "Arial";
    format.size = 12;
    format.color = 0xFFFFFF;
    text_->setDefaultTextFormat(format);
    text_->setMultiline(true);
    text_->setAutoSize(rt::TextFieldAutoSize::LEFT);
    text_->selectable = false;
    text_->setMouseEnabled(false);
    back_->setMouseEnabled(false);
    stage.addChild(back_);
    stage.addChild(text_);
  }
  // False when the text is unchanged.
  bool set(const std::string& text) {
    if (text == text_->text()) return false;
    text_->setText(text);
    back_->graphics().clear();
    back_->graphics().beginFill(0x000000, 0.6);
    back_->graphics().drawRect(0, 0, text_->width(), text_->height());
    back_->graphics().endFill();
    return true;
  }
  const std::string& text() const { return text_->text(); }

 private:
  rt::Ref<rt::Sprite> back_ = rt::make<rt::Sprite>();
  rt::Ref<rt::TextField> text_ = rt::make<rt::TextField>();
};

// The game area scaled to fit the stage and centred in it.
inline void fitGameArea(rt::Stage& stage, rt::DisplayObject& game) {
  const double s = std::min(stage.stageWidth() / kGameW, stage.stageHeight() / kGameH);
  game.setScaleX(s);
  game.setScaleY(s);
  game.setX((stage.stageWidth() - kGameW * s) / 2);
  game.setY((stage.stageHeight() - kGameH * s) / 2);
}

class ViewerHost {
 public:
  // Null when the window cannot be opened (a message naming the tool says so).
  // A headless stage has the size `headlessStage` gives (640 x 480 by default).
  static std::unique_ptr<ViewerHost> open(const char* tool, bool headless, const std::string& title,
                                          rt::RuntimeOptions headlessStage = {}) {
    auto host = std::unique_ptr<ViewerHost>(new ViewerHost);
    if (headless) {
      host->headless_ = std::make_unique<rt::HeadlessHost>(headlessStage);
      return host;
    }
    host->windowed_ = std::make_unique<rt::Runtime>();
    rt::SdlHostOptions options;
    options.title = title;
    host->window_ = rt::SdlHost::open(*host->windowed_, options);
    if (!host->window_) {
      fmt::print(stderr, "{}: no window could be opened; use --png PATH to draw headless\n", tool);
      return nullptr;
    }
    host->windowed_->deliverInput();  // the stage takes the window's size
    host->scope_.emplace(*host->windowed_);
    return host;
  }

  bool headless() const { return headless_ != nullptr; }
  rt::Runtime& runtime() { return headless_ ? headless_->runtime() : *windowed_; }
  rt::Stage& stage() { return runtime().stage(); }
  rt::SdlHost* window() { return window_.get(); }

  // Headless: `frames` frames. In the window: until it closes or `frames` frames
  // have been shown (0: no limit).
  void run(int frames) {
    if (headless_)
      headless_->runFrames(frames);
    else
      window_->run(frames);
  }
  void writePng(const char* tool, const std::string& path) {
    auto picture = rt::renderStage(stage());
    rt::writePngFile(picture->surface(), path);
    fmt::print("{}: wrote {}\n", tool, path);
  }

 private:
  ViewerHost() = default;
  std::unique_ptr<rt::HeadlessHost> headless_;
  std::unique_ptr<rt::Runtime> windowed_;
  std::unique_ptr<rt::SdlHost> window_;
  std::optional<rt::RuntimeScope> scope_;
};

}  // namespace tools
