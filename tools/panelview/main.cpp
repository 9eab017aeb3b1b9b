// Opens one of the game's named panel screens by its label and shows it sliding
// in; a press on any of its buttons (or the frame given by --out-at)
// slides it out again, and it comes back in after a pause.
//   panelview [LABEL] [--frames N] [--png PATH] [--out-at F] [--muted] [--headless] [--assets DIR]
// --png runs headless: N frames (default 40), then the stage is written as a PNG.
// Without a label it lists the labels it knows and opens "MainMenu".
// The panels see a new player's profile (in memory) with one day played.
#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../common/ViewerHost.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/ToppingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"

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

// Content for a panel whose class the game has not registered: a backdrop
// naming the class, so that the panel has something to slide over.
class StandInContent : public marrowby::api::utils::PanelContent {
 public:
  StandInContent(const std::string& className, rt::Ref<rt::MovieClip> clip) {
    backdrop_ = rt::make<rt::Sprite>();
    rt::PlaceholderLook look;
    look.bounds = {0, 0, kGameW, kGameH};
    look.fill = 0xFF2F4F4F;
    look.caption = "content: " + className + " (stand-in)";
    look.showFrame = false;
    backdrop_->setPlaceholderLook(look);
    clip->addChild(backdrop_);
  }
  void destroy() override { rt::detach(backdrop_); }

 private:
  rt::Ref<rt::Sprite> backdrop_;
};

// The game's 640 x 480 area fitted to the stage, with the game's panel
// definitions on its overlay layer.
class Viewer {
 public:
  Viewer(rt::Stage& stage, const Args& args) : stage_(stage), args_(args) {
    game_.clip = rt::make<rt::MovieClip>();
    game_.gameOverlay = rt::make<rt::MovieClip>();
    stage.addChild(game_.clip);
    game_.clip->addChild(game_.gameOverlay);
    // Panels that add art beside their own (the shop's tips) put it in the
    // game's scaled container; here the game clip is fitted to the stage itself.
    game_.resizerClip = game_.clip;
    game_.shouldUpscale = false;
    addProfile();
    game_.apiHelper = rt::makeOwned<dinerGame::utils::APIHelper>(&game_);
    game_.apiHelper->initAPI();
    game_.soundManager = rt::makeOwned<dinerGame::managers::SoundManager>(&game_);
    api().isMuted = args.muted;
    for (const auto& d : api().screenDataFiles) {
      if (d->gameClass.empty() || marrowby::api::utils::panelClasses().has(d->gameClass)) continue;
      marrowby::api::utils::panelClasses().add(
          d->gameClass, [name = d->gameClass](dinerGame::core::GameModule*, rt::Ref<rt::MovieClip> clip, rt::Value) {
            return std::unique_ptr<marrowby::api::utils::PanelContent>(new StandInContent(name, std::move(clip)));
          });
    }
    stage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) { fit(); });
    stage.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { step(); });
    fit();
  }

  MarrowbyAPI& api() { return *game_.apiHelper->api; }
  bool knows(const std::string& label) { return api().getScreenData(label) != nullptr; }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto& d : api().screenDataFiles) out.push_back(d->label);
    return out;
  }
  // Opens the panel and notes the first of its button events that reaches its clip.
  void open() {
    pressed_.clear();
    api().showScreen(args_.label);
    auto& panel = *api().screenSet.back();
    for (const auto& b : panel.data->menuButtons)
      if (!b.eventLabel.empty())
        panel.clip->addEventListener(b.eventLabel, [this](rt::Event& e) {
          if (pressed_.empty()) pressed_ = e.type();
        });
    frame_ = 0;
    fmt::print("panelview: {} slides in\n", args_.label);
  }

 private:
  // The game's panels read the player's profile, its tables and the day just
  // played: a new save slot with a worked day, kept in memory so that viewing
  // never touches the player's own saves.
  void addProfile() {
    using namespace dinerGame;
    game_.addProfileData();
    data::UserData& user = *game_.userData;
    user.createNewSlot(1, "Viewer");
    user.todayCustomers = 6;
    user.todayScore = 1240;
    user.todayTips = 1850;  // cents
    user.todayWaitScore = 480;
    user.todayGrillScore = 510;
    user.todaySauceScore = 430;
    user.todayBuildScore = 540;
  }
  void fit() { tools::fitGameArea(stage_, *game_.clip); }
  void step() {
    ++frame_;
    if (api().screenSet.empty()) {
      if (frame_ >= kPauseFrames) open();
      return;
    }
    auto& panel = *api().screenSet.front();
    if (!panel.isTransitioningOut && (!pressed_.empty() || (args_.outAt >= 0 && frame_ >= args_.outAt))) {
      if (!pressed_.empty()) fmt::print("panelview: {} pressed\n", pressed_);
      fmt::print("panelview: {} slides out\n", args_.label);
      api().transitionScreenOut(args_.label);
    } else if (panel.isTransitioningOut && !panel.isAnimating()) {
      api().removeScreen(args_.label);
      frame_ = 0;
    }
  }

  rt::Stage& stage_;
  const Args& args_;
  rt::SharedObjectRegistry saves_{std::make_shared<rt::MemoryStore>()};
  rt::SharedObjectScope savesScope_{saves_};
  dinerGame::core::GameModule game_;
  std::string pressed_;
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
    try {
      viewer.open();
    } catch (const std::exception& e) {
      fmt::print(stderr, "panelview: cannot show \"{}\": {}\n", args.label, e.what());
      return 2;
    }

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
