// Opens a named panel screen of the menu library by its label and shows it
// sliding in; a press on any of its buttons (or the frame given by --out-at)
// slides it out again, and it comes back in after a pause.
//   panelview [LABEL] [--frames N] [--png PATH] [--out-at F] [--muted] [--headless] [--assets DIR]
// --png runs headless: N frames (default 40), then the stage is written as a PNG.
// Without a label it lists the labels it knows and opens "MainMenu".
#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../common/ViewerHost.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"

namespace {

using marrowby::api::MarrowbyAPI;
using marrowby::api::data::MenuScreenData;

using tools::kGameH;
using tools::kGameW;
constexpr int kPauseFrames = 30;

struct Args {
  std::string label = "MainMenu";
  bool named = false;
  int frames = -1;
  int outAt = -1;
  std::string png;
  bool headless = false;
  bool muted = false;
  assets::AssetArgs assetArgs;
};

bool parse(int argc, char** argv, Args& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  out.assetArgs = assets::takeAssetArgs(args);
  auto number = [](const std::string& text, int& into) {
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    if (*end || n < 0 || n > 1000000) return false;
    into = static_cast<int>(n);
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--frames" && hasValue) {
      if (!number(args[++i], out.frames)) return false;
    } else if (a == "--out-at" && hasValue) {
      if (!number(args[++i], out.outAt)) return false;
    } else if ((a == "--png" || a == "--snapshot") && hasValue) {
      out.png = args[++i];
      out.headless = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--muted") {
      out.muted = true;
    } else if (!a.starts_with("-") && !out.named) {
      out.label = a;
      out.named = true;
    } else {
      return false;
    }
  }
  return true;
}

// The panels this viewer knows by itself.
void definePanels(MarrowbyAPI& api) {
  auto& menu = api.defineScreen("MainMenu", "dinerGame.screens.MainMenuScreen", true, "INFO", true, "top right");
  menu.setupLargeButton("Back to Game ►", "clickBackToGame");
  for (const char* label : {"INFO", "CUSTOMERS", "BADGES", "HELP", "CREDITS"})
    menu.setupNormalButton(label, std::string("click") + label);
  menu.setupTopButton("QUIT", "clickQuit", true);

  auto& editor = api.defineScreen("CharacterEditor", "dinerGame.screens.CharacterEditorScreen", true,
                                  "CREATE YOUR CHARACTER", true, "top right", false, true);
  editor.setupTopButton("BACK", "clickBack", true);
  editor.setupLargeButton("Continue ►", "clickContinue");

  auto& splash = api.defineScreen("SplashScreen", "", false, "", true, "bottom right", false, false, true);
  splash.setupLargeButton("Play ►", "clickStart", true, false, -1, true);
  splash.setupGetThisGame(true, "https://example.org/crispora");
  splash.setupCopyrightMessage(true, "Panel viewer");
  splash.setupGameVersion(true, "panelview");
  splash.setupMarrowbyLogo(true, "top left", "https://example.org/", true, "large");
  splash.setupSponsorLogo(true, "top right", "https://example.org/", true, "large");
  splash.setupPromoPanel();
  splash.setupPromoFacebookAndTwitter(true, "https://example.org/f", true, "https://example.org/t");
  for (int i = 1; i <= 5; ++i) splash.setupPromoGameLink(fmt::format("https://example.org/game{}", i));
}

// Content for any panel whose class the viewer does not have: a backdrop naming the
// class, and a note of every button event that reaches the screen clip.
class ViewerContent : public marrowby::api::utils::PanelContent {
 public:
  ViewerContent(const std::string& className, rt::Ref<rt::MovieClip> clip, const MenuScreenData& data)
      : clip_(std::move(clip)) {
    backdrop_ = rt::make<rt::Sprite>();
    rt::PlaceholderLook look;
    look.bounds = {0, 0, kGameW, kGameH};
    look.fill = 0xFF2F4F4F;
    look.caption = "content: " + className;
    look.showFrame = false;
    backdrop_->setPlaceholderLook(look);
    clip_->addChild(backdrop_);
    for (const auto& b : data.menuButtons)
      if (!b.eventLabel.empty())
        ids_.push_back(clip_->addEventListener(b.eventLabel, [this](rt::Event& e) { pressed = e.type(); }));
  }
  void destroy() override {
    for (auto id : ids_) clip_->removeEventListener(id);
    ids_.clear();
    rt::detach(backdrop_);
  }
  std::string pressed;

 private:
  rt::Ref<rt::MovieClip> clip_;
  rt::Ref<rt::Sprite> backdrop_;
  std::vector<rt::ListenerId> ids_;
};

// The game's 640 x 480 area fitted to the stage, holding the overlay layer.
class Viewer {
 public:
  Viewer(rt::Stage& stage, const Args& args) : stage_(stage), args_(args) {
    stage.addChild(root_);
    root_->addChild(overlay_);
    api_.isMuted = args.muted;
    definePanels(api_);
    for (const auto& d : api_.screenDataFiles) {
      if (d->gameClass.empty() || marrowby::api::utils::panelClasses().has(d->gameClass)) continue;
      const MenuScreenData* data = d.get();
      marrowby::api::utils::panelClasses().add(
          d->gameClass, [this, data](dinerGame::core::GameModule*, rt::Ref<rt::MovieClip> clip, rt::Value) {
            auto content = std::make_unique<ViewerContent>(data->gameClass, std::move(clip), *data);
            content_ = content.get();
            return std::unique_ptr<marrowby::api::utils::PanelContent>(std::move(content));
          });
    }
    stage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) { fit(); });
    stage.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { step(); });
    fit();
  }

  bool knows(const std::string& label) const { return api_.getScreenData(label) != nullptr; }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const auto& d : api_.screenDataFiles) out.push_back(d->label);
    return out;
  }
  void open() {
    content_ = nullptr;
    api_.showScreen(args_.label);
    frame_ = 0;
    fmt::print("panelview: {} slides in\n", args_.label);
  }

 private:
  void fit() { tools::fitGameArea(stage_, *root_); }
  void step() {
    ++frame_;
    if (api_.screenSet.empty()) {
      if (frame_ >= kPauseFrames) open();
      return;
    }
    auto& panel = *api_.screenSet.front();
    const bool pressed = content_ && !content_->pressed.empty();
    if (!panel.isTransitioningOut && (pressed || (args_.outAt >= 0 && frame_ >= args_.outAt))) {
      if (pressed) fmt::print("panelview: {} pressed\n", content_->pressed);
      fmt::print("panelview: {} slides out\n", args_.label);
      api_.transitionScreenOut(args_.label);
    } else if (panel.isTransitioningOut && !panel.isAnimating()) {
      api_.removeScreen(args_.label);
      frame_ = 0;
    }
  }

  rt::Stage& stage_;
  const Args& args_;
  dinerGame::core::GameModule game_;
  rt::Ref<rt::Sprite> root_ = rt::make<rt::Sprite>();
  rt::Ref<rt::Sprite> overlay_ = rt::make<rt::Sprite>();
  MarrowbyAPI api_{&game_, root_, overlay_, kGameW, kGameH};
  ViewerContent* content_ = nullptr;
  int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) {
    fmt::print(stderr,
               "usage: panelview [LABEL] [--frames N] [--png PATH] [--out-at F] [--muted] [--headless] "
               "[--assets DIR]\n");
    return 2;
  }
  try {
    auto library = tools::loadLibrary("panelview", args.assetArgs);
    if (!library) return 2;
    assets::LibraryScope installed(*library);
    auto host = tools::ViewerHost::open("panelview", args.headless, "panelview: " + args.label);
    if (!host) return 1;

    Viewer viewer(host->stage(), args);
    std::string known;
    for (const auto& l : viewer.labels()) known += (known.empty() ? "" : ", ") + l;
    if (!viewer.knows(args.label)) {
      fmt::print(stderr, "panelview: no panel \"{}\"; known: {}\n", args.label, known);
      return 2;
    }
    if (!args.named) fmt::print("panelview: panels: {}\n", known);
    viewer.open();

    if (host->headless()) {
      host->run(args.frames < 0 ? 40 : args.frames);
      if (!args.png.empty()) host->writePng("panelview", args.png);
    } else {
      host->run(args.frames < 0 ? 0 : args.frames);
    }
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "panelview: {}\n", e.what());
    return 1;
  }
}
