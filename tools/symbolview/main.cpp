// Shows one symbol of the asset library playing its timeline, with its frame,
// label and current children in an overlay (and the window title).
//   symbolview [NAME] [--frames N] [--png PATH] [--headless] [--assets DIR] [--asset-autocreate]
// Without a name it shows the sample scene. --png (or --snapshot) runs headless:
// N frames (default 1), then the stage is written as a PNG. In the window, N
// frames end the run (default: until the window closes).
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/ViewerHost.hpp"
#include "assets/Current.hpp"
#include "assets/Look.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"

namespace {

constexpr const char* kSample = "sample_sceneMC";
using tools::kGameH;
using tools::kGameW;

struct Args {
  std::string name = kSample;
  int frames = -1;
  std::string png;
  bool headless = false;
  assets::AssetArgs assetArgs;
};

bool parse(int argc, char** argv, Args& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  out.assetArgs = assets::takeAssetArgs(args);
  bool named = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--frames" && hasValue) {
      char* end = nullptr;
      long n = std::strtol(args[++i].c_str(), &end, 10);
      if (*end || n < 0 || n > 1000000) return false;
      out.frames = static_cast<int>(n);
    } else if ((a == "--png" || a == "--snapshot") && hasValue) {
      out.png = args[++i];
      out.headless = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (!a.starts_with("-") && !named) {
      out.name = a;
      named = true;
    } else {
      return false;
    }
  }
  return true;
}

// The overlay's text: the symbol, its frame and label, and the children now on its timeline.
std::string describe(const rt::DisplayObject& shown) {
  std::string text = shown.symbolName();
  if (const auto* clip = dynamic_cast<const rt::MovieClip*>(&shown)) {
    text += fmt::format("  f{}/{}", clip->currentFrame(), clip->totalFrames());
    if (auto label = clip->currentLabel()) text += "  \"" + *label + "\"";
    std::string kids;
    for (int i = 0; i < clip->numChildren(); ++i) {
      const auto& name = clip->getChildAt(i)->name();
      kids += (kids.empty() ? "" : ", ") + name;
    }
    if (!kids.empty()) text += "\nchildren: " + kids;
  }
  return text;
}

// The game's 640 x 480 area fitted to the stage, the symbol centred in it
// (screens fill it), and the overlay in the stage's top left corner.
class Viewer {
 public:
  Viewer(rt::Stage& stage, rt::Ref<rt::DisplayObject> shown, const rt::Rectangle& bounds)
      : stage_(stage), shown_(std::move(shown)), overlay_(stage) {
    game_ = rt::make<rt::Sprite>();
    stage.addChildAt(game_, 0);  // under the overlay
    const double fit = std::min({1.0, (kGameW - 40) / std::max(1.0, bounds.width),
                                 (kGameH - 40) / std::max(1.0, bounds.height)});
    const bool screen = bounds.x == 0 && bounds.y == 0 && bounds.width == kGameW && bounds.height == kGameH;
    const double s = screen ? 1 : fit;
    shown_->setScaleX(s);
    shown_->setScaleY(s);
    shown_->setX(screen ? 0 : kGameW / 2 - (bounds.x + bounds.width / 2) * s);
    shown_->setY(screen ? 0 : kGameH / 2 - (bounds.y + bounds.height / 2) * s);
    game_->addChild(shown_);

    stage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) { fitStage(); });
    stage.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { refresh(); });
    fitStage();
    refresh();
  }

  const std::string& text() const { return overlay_.text(); }

 private:
  void fitStage() { tools::fitGameArea(stage_, *game_); }
  void refresh() {
    if (overlay_.set(describe(*shown_)) && onChange) onChange(text());
  }

  rt::Stage& stage_;
  rt::Ref<rt::DisplayObject> shown_;
  rt::Ref<rt::Sprite> game_;
  tools::InfoOverlay overlay_;

 public:
  std::function<void(const std::string&)> onChange;
};

rt::Rectangle boundsOf(const assets::SymbolDef& d) {
  if (d.kind == assets::Kind::Bitmap) return {0, 0, double(d.bmpW), double(d.bmpH)};
  return d.bounds;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) {
    fmt::print(stderr,
               "usage: symbolview [NAME] [--frames N] [--png PATH] [--headless] [--assets DIR] [--asset-autocreate]\n");
    return 2;
  }
  try {
    auto library = tools::loadLibrary("symbolview", args.assetArgs);
    if (!library) return 2;
    assets::LibraryScope installed(*library);
    auto host = tools::ViewerHost::open("symbolview", args.headless, "symbolview");
    if (!host) return 1;
    rt::Runtime* runtime = &host->runtime();

    auto shown = library->newDisplayObject(args.name);
    Viewer viewer(runtime->stage(), shown,
                  library->has(args.name) ? boundsOf(library->def(args.name)) : assets::kDefaultBounds);

    if (host->headless()) {
      host->run(args.frames < 0 ? 1 : args.frames);
      fmt::print("{}\n", viewer.text());
      if (!args.png.empty()) host->writePng("symbolview", args.png);
      return 0;
    }
    viewer.onChange = [&](const std::string& text) {
      std::string title = "symbolview: " + text.substr(0, text.find('\n'));
      SDL_SetWindowTitle(host->window()->window(), title.c_str());
    };
    viewer.onChange(viewer.text());
    host->run(args.frames < 0 ? 0 : args.frames);
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "symbolview: {}\n", e.what());
    return 1;
  }
}
