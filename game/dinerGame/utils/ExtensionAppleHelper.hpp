#pragma once
// The game's connection to Game Center: signs the player in at start-up, reports
// the total points and each badge's progress, and opens Game Center's own views.
// Every outcome is only logged; nothing here is shown by the game itself.
#include <string>

#include "rt/events/Event.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::utils {

class ExtensionAppleHelper {
 public:
  explicit ExtensionAppleHelper(core::GameModule* gameObj);

  bool supportsGameCenter = false;
  bool gameCenterLoggedIn = false;
  core::GameModule* gameObj;
  std::string gameCenterLeaderboardID = "CrisporaHDLeaderboard";
  std::string gameCenterAchievementPrefix = "CrisporaHDBadge";

  void initExtensions();
  void initGameCenter();
  bool isAuthenticated();
  void submitScore(double score);
  void submitAchievement(double badge, double percent);
  void showLeaderboard();
  void showAchievements();
  void resetAchievements();

  void onAuthSucceeded(rt::Event& e);
  void onAuthFailed(rt::Event& e);
  void onViewOpened(rt::Event& e);
  void onViewClosed(rt::Event& e);
  void onScoreReported(rt::Event& e);
  void onScoreFailed(rt::Event& e);
  void onAchievementReported(rt::Event& e);
  void onAchievementFailed(rt::Event& e);
  void onAchievementReset(rt::Event& e);
  void onAchievementResetFailed(rt::Event& e);
  void onChallengeEvent(rt::Event& e);

 private:
  rt::ListenerScope scope_;
};

}  // namespace dinerGame::utils
