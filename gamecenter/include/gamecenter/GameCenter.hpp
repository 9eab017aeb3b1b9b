#pragma once
// The local stand-in for the Game Center extension. It answers as the extension
// does: sign-in and reports answer with events on the next tick, views open
// over the game and close on a tap. Scores and achievements are kept in a
// GameCenterStore in the player's data folder; the changes that the reports of
// one tick make are flushed to it together on the next tick.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamecenter/GameCenterEvent.hpp"
#include "gamecenter/GameCenterStore.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace gamecenter {

// How the stand-in behaves; tests script the failures.
struct GameCenterConfig {
  bool supported = true;
  bool available = true;
  bool authSucceeds = true;
  bool userAuthenticated = true;  // isUserAuthenticated() after a successful sign-in
  bool reportsSucceed = true;
};

class GameCenter : public rt::EventDispatcher {
 public:
  // Before create(): how the stand-in answers and where it keeps its records
  // (a memory store when none is given).
  static void configure(GameCenterConfig config, std::shared_ptr<GameCenterStore> store = nullptr);
  static bool isSupported();
  // The singleton, made on first call; the stage is not needed.
  static GameCenter& create(rt::Stage* stage = nullptr);
  // The singleton, or null before create().
  static GameCenter* gameCenter();
  // Flushes the store, then drops the singleton and the configuration (tests).
  static void reset();

  bool isGameCenterAvailable() const;
  void authenticateLocalUser(bool showDialog = false);
  bool isUserAuthenticated() const;
  void reportScoreForCategory(std::int32_t score, const std::string& category, std::uint32_t context = 0);
  void reportAchievement(const std::string& id, double percent);
  void resetAchievements();
  void showLeaderboardForCategory(const std::string& category, std::optional<std::string> timeScope = std::nullopt);
  void showAchievements();

  GameCenterStore& store() { return *store_; }
  bool isViewOpen() const { return static_cast<bool>(view_); }
  void closeView();

 private:
  GameCenter(GameCenterConfig config, std::shared_ptr<GameCenterStore> store);
  void postEvent(std::unique_ptr<rt::Event> event);
  void keepChanges();
  void openView(const std::string& title, const std::string& body, const char* openedType, const char* closedType);

  GameCenterConfig config_;
  std::shared_ptr<GameCenterStore> store_;
  // A flush is posted for the next tick and not yet run.
  std::shared_ptr<bool> flushPosted_ = std::make_shared<bool>(false);
  bool signedIn_ = false;
  rt::Ref<rt::Sprite> view_;
  std::string viewClosedType_;
};

}  // namespace gamecenter
