#pragma once
// The game's one object of the menu-screen library: the registry of named panel
// screens and the panels open now, requests forwarded to open panels by label,
// the mute mirror for the panels' mute buttons, web links, the message bar, the
// online score panel, the backup file, and analytics hooks that do nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Value.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class DisplayObjectContainer;
}

namespace dinerGame::core {
class GameModule;
}

namespace marrowby::api {

namespace data {
class MenuScreenData;
}
namespace assets {
class MenuScreen;
class MessageBar;
class Scoreboard;
}  // namespace assets
namespace utils {
class APIUtility;
class BackupUtility;
}  // namespace utils

class MarrowbyAPI : public rt::EventDispatcher {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* BUTTON_FONT_FAMILY = "Arial Black";
  static constexpr uint32_t BUTTON_FONT_COLOR = 0x6E3B0A;
  static constexpr uint32_t BUTTON_FONT_DISABLED_COLOR = 0x333333;
  static constexpr uint32_t RED_BUTTON_FONT_COLOR = 0x972121;
  static constexpr bool BUTTON_TEXT_BOLD = false;
  static constexpr double SMALL_BUTTON_FONT_SIZE = 12;
  static constexpr double LARGE_BUTTON_FONT_SIZE = 24;
  static constexpr const char* COPYRIGHT_FONT_FAMILY = "Arial";
  static constexpr uint32_t COPYRIGHT_FONT_COLOR = 0xAFAFAE;
  static constexpr double COPYRIGHT_FONT_SIZE = 10;
  static constexpr bool COPYRIGHT_FONT_BOLD = true;

  // Shown in the message bar when the platform refuses to open a web page.
  static constexpr const char* LINK_REFUSED_NOTICE =
      "<b>Sorry, the web page could not be opened.</b> Please visit it in your browser.";

  // `root` is the game object: the first argument of every panel's content class.
  // `rootDisplay` is its display container, where the message bar goes on top of
  // everything; `container` receives the panels.
  MarrowbyAPI(dinerGame::core::GameModule* root, rt::Ref<rt::DisplayObjectContainer> rootDisplay,
              rt::Ref<rt::DisplayObjectContainer> container, double gameWidth, double gameHeight);
  ~MarrowbyAPI() override;
  MarrowbyAPI(const MarrowbyAPI&) = delete;
  MarrowbyAPI& operator=(const MarrowbyAPI&) = delete;

  bool isMuted = false;
  bool usePlaytomic = false;
  bool useMochiScores = false;
  bool useMochiServices = false;
  dinerGame::core::GameModule* gameRoot = nullptr;
  rt::Ref<rt::DisplayObjectContainer> rootDisplay;
  rt::Ref<rt::DisplayObjectContainer> container;
  std::unique_ptr<utils::APIUtility> util;
  // Definitions stay for the life of the library; panels keep pointers to them.
  std::vector<std::unique_ptr<data::MenuScreenData>> screenDataFiles;
  std::vector<std::unique_ptr<assets::MenuScreen>> screenSet;
  std::unique_ptr<assets::Scoreboard> scoreboard;
  std::unique_ptr<assets::MessageBar> messageBar;
  std::unique_ptr<utils::BackupUtility> backup;
  std::string playtomic_GUID;
  std::string mochi_gameID;
  std::string mochi_leaderboardID;
  double gameWidth = 1;
  double gameHeight = 1;
  double playtomic_SWFID = -1;

  void initAPI();
  void initMuteListeners(rt::EventDispatcher& soundManager);

  // --- registry and open panels ---
  data::MenuScreenData& defineScreen(const std::string& label, const std::string& gameClass, bool showTitle = false,
                                     const std::string& titleLabel = "", bool showMute = true,
                                     const std::string& mutePosition = "top right", bool isSplash = false,
                                     bool isSlim = false, bool isPromo = false, bool isNoTop = false);
  data::MenuScreenData* getScreenData(const std::string& label) const;
  void showScreen(const std::string& label, rt::Value params = nullptr);
  void createScreen(data::MenuScreenData& definition, rt::Value params = nullptr);
  // The first open panel with the label (or the definition's, or the panel's) is removed.
  void removeScreen(const std::optional<std::string>& label, const data::MenuScreenData* definition = nullptr,
                    const assets::MenuScreen* panel = nullptr);
  void removeScreen(const std::string& label) { removeScreen(std::optional<std::string>(label)); }
  void removeScreen(const char* label) { removeScreen(std::optional<std::string>(label)); }
  bool hasScreen(const std::string& label) const;

  // --- requests to one label or to "all" ---
  void disableButtons(const std::string& screenLabel = "all",
                      const std::optional<std::vector<std::string>>& buttons = std::nullopt, bool large = true,
                      bool top = true);
  void enableButtons(const std::string& screenLabel = "all",
                     const std::optional<std::vector<std::string>>& buttons = std::nullopt);
  void setScreenTitle(const std::string& title, const std::string& screenLabel = "all");
  void transitionScreenOut(const std::string& screenLabel = "all");
  // After the window changed shape: the open panels' edge elements and the
  // message bar follow the visible area again.
  void placeEdgeElements();

  // --- events and mute ---
  void broadcastEvent(const std::string& type);
  void setSoundMute();
  void setSoundUnmute();
  void getSoundIsMuted(rt::Event& e);
  void getSoundIsNotMuted(rt::Event& e);

  // --- links, messages, score panel, backup ---
  void goToLink(const std::string& url, const std::string& linkLabel = "", const std::string& category = "Links");
  void showMessageBar(const rt::Value& text, bool isHtml = false);
  void removeMessageBar();
  void showScoreboard(const std::string& scoreTableName, Callback closeCallback = nullptr, bool submitting = false,
                      bool requireName = false, bool showPlace = false, const std::string& playerName = "Anonymous",
                      double playerScore = 0, rt::Value extraData = nullptr);
  void removeScoreboard();
  bool scoreboardIsOpen() const { return scoreboard != nullptr; }
  void saveBackup(rt::Value record, const std::string& gameSKU, const std::string& defaultName = "backup",
                  Callback closeCallback = nullptr);
  void loadBackup(double slot, const std::string& prefix, const std::string& directory,
                  Callback closeCallback = nullptr);
  void showHelpBackup(bool show = true);

  // --- other ---
  void debugTrace(const std::string& message);
  // Analytics and score-service hooks: accepted, no effect in this game.
  void trackLevelMetric(const std::string&, double, const std::string& = "counter", double = -1) {}
  void trackCustomMetric(const std::string&, const std::string& = "", bool = false) {}
  void trackHeatMap(const std::string&, const std::string&, double, double) {}
  void trackStartPlay() {}
  void trackStartLevel(double = 1) {}
  void trackEndLevel() {}
  void trackingForceSend() {}
  void initMochiServices(bool, const std::string&, const std::string&) {}
  void initPlaytomic(double swfId, const std::string& guid, const std::string& = "");
  void onMochiServicesError(const std::string& message);

 private:
  // Each panel chosen by a label ("all": every panel; else the first match).
  void forEachChosen(const std::string& screenLabel, const std::function<void(assets::MenuScreen&)>& fn);
  // A removed object is released after the current tick: its own handler may be running.
  void releaseLater(std::shared_ptr<void> object);

  rt::ListenerScope scope;
};

}  // namespace marrowby::api
