#pragma once
// The game's one object between the game and the services around it: the
// menu-screen library with the game's nine named panels, the mute link between
// the library and the sound manager, Game Center reports through the Game
// Center helper, snapshots into the photo album and store pages in the browser.
// It is also what the profile asks for its message bar, analytics and badge
// report.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/ProfileServices.hpp"
#include "dinerGame/utils/ExtensionAppleHelper.hpp"
#include "rt/core/Owned.hpp"
#include "rt/core/Value.hpp"

namespace rt {
class EventDispatcher;
}

namespace marrowby::api {
class MarrowbyAPI;
}

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::utils {

class APIHelper : public data::ProfileServices {
 public:
  using Callback = std::function<void()>;

  // Addresses of the "SplashScreen" panel's branding.
  static inline const std::string getThisGameURL = "https://marrowby.example/games/crispora-hd/";
  static inline const std::string studioURL = "https://marrowby.example/";
  static inline const std::string sponsorURL = "https://tullo.example/";
  static inline const std::string facebookURL = "https://www.facebook.com/marrowby.example";
  static inline const std::string twitterURL = "https://twitter.com/marrowby_example";
  static inline const std::vector<std::string> promoGameURLs = {
      "https://marrowby.example/games/crispora/",      "https://marrowby.example/games/crispora-to-go/",
      "https://marrowby.example/games/frostelle/",     "https://marrowby.example/games/tullos-tacos/",
      "https://marrowby.example/games/tullos-bakery/",
  };
  static inline const std::string copyrightText = "Copyright \u00A9 Marrowby Studios. All rights reserved.";

  explicit APIHelper(core::GameModule* gameObj);
  ~APIHelper() override;
  APIHelper(const APIHelper&) = delete;
  APIHelper& operator=(const APIHelper&) = delete;

  core::GameModule* gameObj;
  rt::Owned<marrowby::api::MarrowbyAPI> api;
  std::string gameVersion = "Version 1.0.3";
  // Absent until initExtensions: every Game Center operation is silent until then.
  std::unique_ptr<ExtensionAppleHelper> appleHelper;

  // The library on the game's overlay layer and the nine panel definitions; the
  // profile's message bar, analytics and badge report go through this object from then on.
  void initAPI();
  void initMuteListeners(rt::EventDispatcher& soundManager);
  void initExtensions();

  // --- Game Center ---
  bool hasAchievements() const;
  // The name, callback and extra data are not sent: Game Center knows the player.
  void submitScore(double score, const std::string& playerName = "Anonymous", const Callback& callback = nullptr,
                   const rt::Value& extra = nullptr);
  virtual void submitAchievement(double badge, double percent);
  void showLeaderboard(const Callback& callback = nullptr);
  void showAchievements(const Callback& callback = nullptr);
  void closeLeaderboard() {}
  // Reports every badge again: earned ones at 100, the others by their progress when above 0.
  void submitStats() override;

  // --- snapshots and links ---
  bool canTakeScreenshots() const { return true; }
  // A 1024 x 768 picture of the game on white, added to the photo album.
  // Answers the file it went to; empty when none was written.
  std::filesystem::path takeScreenshot();
  // Opens a store page in the browser; an address the platform refuses shows the library's notice.
  void showAppStoreProduct(const std::string& url);

  // --- what the profile asks of the library ---
  void showMessageBar(const std::string& text, bool isHtml) override;
  void removeMessageBar() override;
  void trackCustomMetric(const std::string& name, const std::string& category) override;

 private:
  void definePanels();
};

}  // namespace dinerGame::utils
