// The game. By default in a 1024 x 768 window with sound; --headless runs the
// same game with no window and no audio device. `crispora --help` lists the
// options. --frames N stops after N frames; --snapshot PATH then writes the last
// frame as a PNG. --click X,Y@F presses and releases at window point (X, Y) once
// F frames have run, for checks that need to get past the title; --press, --move
// and --release X,Y@F give single pointer events, for drags. Saves, photos
// and the Game Center records go into the data folder (--data-dir, else
// $CRISPORA_DATA_DIR, else ~/.local/share/crispora); backups into its "backups"
// folder unless --backup-dir names another. --render-scale S (0 < S <= 1) draws the
// window's picture at S times its size and lets SDL scale it up: a cheaper frame
// on a slow machine or a large window. --size WxH opens the window at that size
// (headless: the stage), so that a script recorded on a stage of that size replays.
#include "Main.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/AssetSearch.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameLibrary.hpp"
#include "gamecenter/GameCenter.hpp"
#include "gamecenter/GameCenterStore.hpp"
#include "marrowby/api/utils/BackupUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "platform_sdl/SdlHost.hpp"
#include "platform_sdl/SdlMixerBackend.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/app/Interrupt.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/media/AudioBackend.hpp"
#include "rt/net/FileChooserOverlay.hpp"
#include "rt/net/FileDialogService.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/net/HttpService.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/system/Files.hpp"
#include "rt/system/NativeApplication.hpp"
#include "rt/system/SessionBus.hpp"

namespace {

constexpr const char* kUsage =
    "usage: crispora [options]\n"
    "  --headless          run without a window or sound; needs no display\n"
    "  --frames N          stop after N frames\n"
    "  --snapshot PATH     then write the last frame to PATH as a PNG (one frame when no --frames)\n"
    "  --click X,Y@F       press and release at window point X,Y once F frames have run (repeatable)\n"
    "  --press X,Y@F, --move X,Y@F, --release X,Y@F\n"
    "                      one pointer event there once F frames have run, for drags (repeatable;\n"
    "                      events of one frame come in the order given)\n"
    "  --data-dir DIR      the data folder for saves, photos and Game Center records (default\n"
    "                      $CRISPORA_DATA_DIR, else $XDG_DATA_HOME/crispora, else ~/.local/share/crispora)\n"
    "  --backup-dir DIR    where slot backups are saved and looked for (default: backups/ in the data folder)\n"
    "  --seed S            seed of the game's random numbers, 0 to 18446744073709551615 (0: from the clock)\n"
    "  --assets DIR        the asset data folder\n"
    "  --log               print the game's log lines to standard error\n"
    "  --no-browser        print web links to the log instead of opening them\n"
    "  --render-scale S    draw the window's picture at S (0 < S <= 1) of its size and let SDL scale it up\n"
    "  --size WxH          open the window at W x H pixels (default 1024x768; headless: the stage's size)\n"
    "  -h, --help          print this and exit\n"
    "In the window F11 toggles fullscreen, and Escape cancels the backup file chooser.\n";

struct Click {
  enum class Kind { Click, Press, Move, Release };
  double x = 0, y = 0;
  int frame = 0;
  Kind kind = Kind::Click;
};

// Delivers one scripted pointer event to the host (the headless host or the window's runtime).
template <class Host>
void deliver(Host& host, const Click& c) {
  if (c.kind == Click::Kind::Click || c.kind == Click::Kind::Press) host.pointerDown(c.x, c.y);
  if (c.kind == Click::Kind::Move) host.pointerMove(c.x, c.y);
  if (c.kind == Click::Kind::Click || c.kind == Click::Kind::Release) host.pointerUp(c.x, c.y);
}

struct Args {
  bool headless = false;
  int frames = 0;  // 0: until the window closes (headless: until interrupted)
  std::string snapshot;
  std::filesystem::path dataDir;
  std::filesystem::path backupDir;  // empty: <dataDir>/backups
  std::uint64_t seed = 0;
  bool log = false;
  bool noBrowser = false;
  std::vector<Click> clicks;
  assets::AssetArgs assetArgs;
  double renderScale = 1;  // the window draws at this share of its size; SDL scales it up
  int width = 1024, height = 768;
};

// A whole number written in digits only, from 0 to max; false when it is not
// one or lies outside (never clamped).
bool wholeNumber(const std::string& text, std::uint64_t max, std::uint64_t& out) {
  std::uint64_t n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ec != std::errc() || ptr != end || n > max) return false;
  out = n;
  return true;
}

// "X,Y@F" with whole numbers.
bool parseClick(const std::string& text, Click& out) {
  const auto comma = text.find(','), at = text.find('@');
  if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
  std::uint64_t x = 0, y = 0, f = 0;
  if (!wholeNumber(text.substr(0, comma), 100000, x) ||
      !wholeNumber(text.substr(comma + 1, at - comma - 1), 100000, y) ||
      !wholeNumber(text.substr(at + 1), 10'000'000, f))
    return false;
  out = {static_cast<double>(x), static_cast<double>(y), static_cast<int>(f)};
  return true;
}

// A share of the window's size in (0, 1].
bool parseRenderScale(const std::string& text, double& out) {
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  if (text.empty() || *end || !(s > 0 && s <= 1)) return false;
  out = s;
  return true;
}

// "WxH" with whole numbers from 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  std::uint64_t w = 0, h = 0;
  if (x == std::string::npos || !wholeNumber(text.substr(0, x), 16384, w) ||
      !wholeNumber(text.substr(x + 1), 16384, h) || w == 0 || h == 0)
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

enum class Parsed { Run, Help, Error };

// A mistake on the command line: what was wrong, and exit status 2.
Parsed usageError(const std::string& message) {
  fmt::print(stderr, "crispora: {}\n(crispora --help lists the options)\n", message);
  return Parsed::Error;
}

Parsed parse(int argc, char** argv, Args& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.back() == "--assets") return usageError("--assets needs a folder");
  out.assetArgs = assets::takeAssetArgs(args);
  if (out.assetArgs.dir && !std::filesystem::is_directory(*out.assetArgs.dir))
    return usageError(fmt::format("--assets {}: no such folder", out.assetArgs.dir->string()));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The value after an option that takes one; none when the option is last.
    const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
    auto needs = [&](const char* what) { return usageError(fmt::format("{} needs {}", a, what)); };
    std::uint64_t n = 0;
    Click click;
    if (a == "-h" || a == "--help") {
      return Parsed::Help;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--log") {
      out.log = true;
    } else if (a == "--no-browser") {
      out.noBrowser = true;
    } else if (a == "--render-scale") {
      if (!value || !parseRenderScale(*value, out.renderScale)) return needs("a share of the window's size, 0 < S <= 1");
      ++i;
    } else if (a == "--size") {
      if (!value || !parseSize(*value, out.width, out.height)) return needs("WxH in pixels, such as 1920x1080");
      ++i;
    } else if (a == "--frames" || a == "--snapshot" || a == "--data-dir" || a == "--backup-dir" || a == "--seed" ||
               a == "--click" || a == "--press" || a == "--move" || a == "--release") {
      if (!value) return needs("a value");
      ++i;
      if (a == "--frames") {
        if (!wholeNumber(*value, 10'000'000, n)) return needs("a whole number of frames from 0 to 10000000");
        out.frames = static_cast<int>(n);
      } else if (a == "--seed") {
        if (!wholeNumber(*value, UINT64_MAX, n)) return needs("a whole number from 0 to 18446744073709551615");
        out.seed = n;
      } else if (a == "--click" || a == "--press" || a == "--move" || a == "--release") {
        if (!parseClick(*value, click)) return needs("X,Y@F with whole numbers, such as 512,400@30");
        click.kind = a == "--press"  ? Click::Kind::Press
                     : a == "--move" ? Click::Kind::Move
                     : a == "--release" ? Click::Kind::Release
                                        : Click::Kind::Click;
        out.clicks.push_back(click);
      } else if (value->empty()) {
        return needs("a path");
      } else if (a == "--snapshot") {
        out.snapshot = *value;
      } else if (a == "--data-dir") {
        out.dataDir = *value;
      } else {
        out.backupDir = *value;
      }
    } else {
      fmt::print(stderr, "crispora: unknown option '{}'\n{}", a, kUsage);
      return Parsed::Error;
    }
  }
  if (!out.snapshot.empty() && out.frames == 0) out.frames = 1;
  std::stable_sort(out.clicks.begin(), out.clicks.end(),
                   [](const Click& a, const Click& b) { return a.frame < b.frame; });
  return Parsed::Run;
}

// With --log, the game's trace lines and the platform's diagnostics go to standard error.
void attachLog() {
  marrowby::api::utils::Tracer::setOutputSink([](const std::string& line) { fmt::print(stderr, "{}\n", line); });
  rt::log::addSink([](rt::log::Level level, std::string_view message) {
    static constexpr const char* names[] = {"debug", "info", "warn", "error"};
    fmt::print(stderr, "[{}] {}\n", names[static_cast<int>(level)], message);
  });
}

// The services of one run, installed for its life: the save store in the data
// folder, file dialogs, web links and the Game Center stand-in's records.
class Services {
 public:
  Services(const std::filesystem::path& dataDir, const std::filesystem::path& backupDir, rt::Runtime& runtime,
           bool window, bool browser)
      : registry_(std::make_shared<rt::FileStore>(dataDir)), sharedObjects_(registry_) {
    // A backup killed at its rename leaves "<name>.tullo.tmp-<pid>"; the folder
    // may be one the player shares, so only backups' temporary files go.
    rt::removeLeftoverWrites(backupDir, marrowby::api::utils::BackupUtility::fileExtension);
    if (window) {
      auto folder = std::make_unique<rt::FolderDialogService>(backupDir);
      overlay_ = std::make_unique<rt::FileChooserOverlay>(*folder, runtime.stage());
      dialogs_ = std::move(folder);
    } else {
      dialogs_ = std::make_unique<rt::ScriptedDialogService>();
    }
    dialogScope_.emplace(*dialogs_);
    if (window && browser) {
      auto xdg = std::make_unique<rt::XdgOpenLinkService>();
      rt::LinkService* poller = xdg.get();
      pollHook_ = runtime.addTickHook([poller] { poller->poll(); });
      links_ = std::move(xdg);
    } else {
      links_ = std::make_unique<rt::RecordingLinkService>();
    }
    linkScope_.emplace(*links_);
    // The web is reached only from the window; headless runs fetch nothing.
    if (window) {
      http_ = std::make_unique<rt::CurlHttpService>(runtime);
      httpScope_.emplace(*http_);
    }
    gameCenterRecords_ = std::make_shared<gamecenter::LocalGameCenterStore>(dataDir);
    gamecenter::GameCenter::configure({}, gameCenterRecords_);
  }
  // What the game reported in its last tick, on quitting too, is kept.
  ~Services() {
    try {
      gameCenterRecords_->flush();
    } catch (const std::exception& e) {
      rt::log::error("Game Center records could not be kept: {}", e.what());
    }
  }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

 private:
  rt::SharedObjectRegistry registry_;
  rt::SharedObjectScope sharedObjects_;
  std::unique_ptr<rt::FileDialogService> dialogs_;
  std::unique_ptr<rt::FileChooserOverlay> overlay_;
  std::optional<rt::FileDialogScope> dialogScope_;
  std::unique_ptr<rt::LinkService> links_;
  std::optional<rt::LinkServiceScope> linkScope_;
  std::unique_ptr<rt::CurlHttpService> http_;
  std::optional<rt::HttpServiceScope> httpScope_;
  int pollHook_ = -1;
  std::shared_ptr<gamecenter::LocalGameCenterStore> gameCenterRecords_;
};

bool writeStagePng(rt::Stage& stage, const std::string& path) {
  try {
    auto picture = rt::renderStage(stage);
    rt::writePngFile(picture->surface(), path);
    return true;
  } catch (const std::exception& e) {
    fmt::print(stderr, "crispora: cannot write {}: {}\n", path, e.what());
    return false;
  }
}

int runHeadless(const Args& args, const dinerGame::core::GameLibrary& library, const std::filesystem::path& dataDir) {
  rt::RuntimeOptions options;
  options.headless = true;
  options.seed = args.seed;
  options.dataDir = dataDir;
  options.stageWidth = args.width;
  options.stageHeight = args.height;
  rt::HeadlessHost host(options);
  Services services(dataDir, args.backupDir, host.runtime(), false, false);
  assets::LibraryScope libraryScope(library.library, library.soundDir());

  auto main = rt::make<Main>();
  host.stage().addChild(main);
  main->startup();

  auto& app = rt::NativeApplication::nativeApplication();
  std::size_t nextClick = 0;
  for (int frame = 0; (args.frames == 0 || frame < args.frames) && !app.exitRequested() && !rt::interruptRequested();
       ++frame) {
    for (; nextClick < args.clicks.size() && args.clicks[nextClick].frame <= frame; ++nextClick)
      deliver(host, args.clicks[nextClick]);
    host.runFrames(1);
    // Without a frame count, paced like the window until interrupted or asked to exit.
    if (args.frames == 0) std::this_thread::sleep_for(std::chrono::milliseconds(33));
  }
  const bool pictured = args.snapshot.empty() || writeStagePng(host.stage(), args.snapshot);
  // What the game keeps on quitting is kept while its art is loaded.
  main->shutdown();
  return pictured ? 0 : 1;
}

using LibraryLoad = std::future<std::optional<dinerGame::core::GameLibrary>>;

int noAssetFolder() {
  fmt::print(stderr, "crispora: no asset data folder found (try --assets DIR)\n");
  return 1;
}

int runWindow(const Args& args, LibraryLoad& libraryLoad, const std::filesystem::path& dataDir) {
  rt::RuntimeOptions options;
  options.seed = args.seed;
  options.dataDir = dataDir;
  rt::Runtime runtime(options);
  rt::SdlHostOptions windowOptions;
  windowOptions.renderScale = args.renderScale;
  windowOptions.width = args.width;
  windowOptions.height = args.height;
  auto window = rt::SdlHost::open(runtime, windowOptions);
  if (!window) {
    fmt::print(stderr, "crispora: no window could be opened; use --headless, or run it under xvfb-run -a\n");
    return 1;
  }
  runtime.deliverInput();  // the stage takes the window's size
  rt::RuntimeScope scope(runtime);
  auto audio = rt::SdlMixerBackend::open();
  if (audio) rt::setCurrentAudio(audio.get());
  const auto loaded = libraryLoad.get();
  if (!loaded) return noAssetFolder();
  const auto& library = *loaded;
  int status = 0;
  {
    Services services(dataDir, args.backupDir, runtime, true, !args.noBrowser);
    assets::LibraryScope libraryScope(library.library, library.soundDir());
    auto main = rt::make<Main>();
    runtime.stage().addChild(main);
    main->startup();
    std::size_t nextClick = 0;
    bool firstFrameLogged = false;
    while ((args.frames == 0 || window->framesShown() < args.frames) && !rt::interruptRequested()) {
      for (; nextClick < args.clicks.size() && args.clicks[nextClick].frame <= window->framesShown(); ++nextClick)
        deliver(runtime, args.clicks[nextClick]);
      if (!window->step()) break;
      // Start-up ends here; the start-up benchmark waits for this line.
      if (window->framesShown() == 1 && !firstFrameLogged) {
        firstFrameLogged = true;
        rt::log::info("window: first frame shown");
      }
    }
    if (!args.snapshot.empty()) {
      try {
        window->writeSnapshot(args.snapshot);
      } catch (const std::exception& e) {
        fmt::print(stderr, "crispora: cannot write {}: {}\n", args.snapshot, e.what());
        status = 1;
      }
    }
    main->shutdown();
    runtime.stage().removeChildren();
  }
  rt::setCurrentAudio(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  switch (parse(argc, argv, args)) {
    case Parsed::Help: fmt::print("{}", kUsage); return 0;
    case Parsed::Error: return 2;
    case Parsed::Run: break;
  }
  if (args.log) attachLog();
  rt::installInterruptHandlers();
  try {
    const std::filesystem::path dataDir = rt::resolveDataDir(args.dataDir);
    if (args.backupDir.empty()) args.backupDir = dataDir / "backups";
    if (args.headless) {
      auto library = dinerGame::core::loadGameLibrary(args.assetArgs);
      return library ? runHeadless(args, *library, dataDir) : noAssetFolder();
    }
    // Without the art there is no window to open.
    if (!assets::findAssetDir(args.assetArgs.dir)) return noAssetFolder();
    rt::leaveSessionBusUnstarted();  // before the first thread: it sets the environment
    // The asset data is read on a second thread while the window and the sound device open.
    LibraryLoad libraryLoad =
        std::async(std::launch::async, [assetArgs = args.assetArgs] { return dinerGame::core::loadGameLibrary(assetArgs); });
    return runWindow(args, libraryLoad, dataDir);
  } catch (const std::exception& e) {
    fmt::print(stderr, "crispora: {}\n", e.what());
    return 1;
  }
}
