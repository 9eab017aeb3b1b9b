/*
 * Links the game to Game Center through two flags and a set of event listeners. Start-up checks
 * support and availability, registers the listeners and then asks for sign-in, whose answer
 * arrives later as an event that sets the login flag. Reports, views and the reset first pass
 * through isAuthenticated and are silently dropped while it says no; nothing is queued for a later
 * sign-in. Exceptions derived from std::exception are caught and logged in each operation, so
 * trouble with Game Center does not stop the game.
 */
#include "dinerGame/utils/ExtensionAppleHelper.hpp"

#include <cmath>

#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"

namespace dinerGame::utils {

using gamecenter::GameCenter;
using gamecenter::GameCenterErrorEvent;
using gamecenter::GameCenterEvent;
using marrowby::api::utils::Tracer;

ExtensionAppleHelper::ExtensionAppleHelper(core::GameModule* game) : gameObj(game) {}

void ExtensionAppleHelper::initExtensions() { initGameCenter(); }

// The order matters: the support check comes before the instance is created, the availability
// check needs that instance, and sign-in is requested last. Leaving at either check keeps
// supportsGameCenter false, which turns the other operations into no-ops.
void ExtensionAppleHelper::initGameCenter() {
  try {
    if (!GameCenter::isSupported()) {
      Tracer::error("Game Center is Not Supported.");
      supportsGameCenter = false;
      return;
    }
    GameCenter& gc = GameCenter::create();
    if (!gc.isGameCenterAvailable()) {
      Tracer::error("Game Center is not enabled in this device.");
      supportsGameCenter = false;
      return;
    }
    // This alone does not open the gate: isAuthenticated also wants gameCenterLoggedIn, which
    // stays false until the sign-in succeeds.
    supportsGameCenter = true;
    using H = ExtensionAppleHelper;
    // The listeners are registered before authenticateLocalUser is called, so the sign-in answer
    // cannot arrive unheard. They belong to `scope_`, which is a member of this helper.
    scope_.listen(gc, GameCenterEvent::AUTH_SUCCEEDED, this, &H::onAuthSucceeded);
    scope_.listen(gc, GameCenterErrorEvent::AUTH_FAILED, this, &H::onAuthFailed);
    scope_.listen(gc, GameCenterEvent::LEADERBOARD_VIEW_OPENED, this, &H::onViewOpened);
    scope_.listen(gc, GameCenterEvent::LEADERBOARD_VIEW_CLOSED, this, &H::onViewClosed);
    scope_.listen(gc, GameCenterEvent::ACHIEVEMENTS_VIEW_OPENED, this, &H::onViewOpened);
    scope_.listen(gc, GameCenterEvent::ACHIEVEMENTS_VIEW_CLOSED, this, &H::onViewClosed);
    scope_.listen(gc, GameCenterEvent::CHALLENGE_VIEW_OPENED, this, &H::onViewOpened);
    scope_.listen(gc, GameCenterEvent::CHALLENGE_VIEW_CLOSED, this, &H::onViewClosed);
    scope_.listen(gc, GameCenterEvent::FRIEND_REQUEST_VIEW_OPENED, this, &H::onViewOpened);
    scope_.listen(gc, GameCenterEvent::FRIEND_REQUEST_VIEW_CLOSED, this, &H::onViewClosed);
    scope_.listen(gc, GameCenterEvent::SCORE_REPORT_SUCCEEDED, this, &H::onScoreReported);
    scope_.listen(gc, GameCenterErrorEvent::SCORE_REPORT_FAILED, this, &H::onScoreFailed);
    scope_.listen(gc, GameCenterEvent::ACHIEVEMENT_REPORT_SUCCEEDED, this, &H::onAchievementReported);
    scope_.listen(gc, GameCenterErrorEvent::ACHIEVEMENT_REPORT_FAILED, this, &H::onAchievementFailed);
    scope_.listen(gc, GameCenterEvent::ACHIEVEMENT_RESET_SUCCEEDED, this, &H::onAchievementReset);
    scope_.listen(gc, GameCenterErrorEvent::ACHIEVEMENT_RESET_FAILED, this, &H::onAchievementResetFailed);
    scope_.listen(gc, GameCenterEvent::CHALLENGE_RECEIVED, this, &H::onChallengeEvent);
    scope_.listen(gc, GameCenterEvent::CHALLENGE_SELECTED, this, &H::onChallengeEvent);
    scope_.listen(gc, GameCenterEvent::LOCAL_CHALLENGE_COMPLETED, this, &H::onChallengeEvent);
    scope_.listen(gc, GameCenterEvent::REMOTE_CHALLENGE_COMPLETED, this, &H::onChallengeEvent);
    // The call's outcome is taken from AUTH_SUCCEEDED or AUTH_FAILED, not from a return value.
    gc.authenticateLocalUser(false);
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error initializing Game Center: ") + e.what());
    // The flag may already be true when a listener registration or the sign-in call throws, so it
    // is taken back here.
    supportsGameCenter = false;
  }
}

// Asks the two local flags first, then Game Center itself, so a player who has signed out since
// the last event is also refused. A true answer means that gameCenter() was not null, which is why
// the callers use that pointer without testing it again.
bool ExtensionAppleHelper::isAuthenticated() {
  try {
    if (!supportsGameCenter || !gameCenterLoggedIn) return false;
    GameCenter* gc = GameCenter::gameCenter();
    return gc && gc->isUserAuthenticated();
  } catch (const std::exception&) {
    Tracer::error("Error checking if the user is authenticated");
    return false;
  }
}

// The score leaves as a 32-bit integer, so a fraction is not reported. Success or failure comes
// back later through onScoreReported or onScoreFailed.
void ExtensionAppleHelper::submitScore(double score) {
  try {
    if (!isAuthenticated()) return;
    GameCenter::gameCenter()->reportScoreForCategory(rt::num::toInt32(score), gameCenterLeaderboardID, 0);
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error attempting to submit score: ") + e.what());
  }
}

// The achievement's id is the prefix followed by the badge number as text: badge 7 becomes
// "CrisporaHDBadge7". These ids have to match the ones registered with Game Center. Both ends of
// the percent range are accepted, so 0 and 100 pass unchanged.
void ExtensionAppleHelper::submitAchievement(double badge, double percent) {
  try {
    if (!isAuthenticated()) return;
    const std::string id = gameCenterAchievementPrefix + rt::numberToText(badge);
    // NaN fails both comparisons and is sent as 0 like any value outside 0..100.
    const double value = (percent >= 0 && percent <= 100) ? percent : 0;
    GameCenter::gameCenter()->reportAchievement(id, value);
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error attempting to submit achievements: ") + e.what());
  }
}

void ExtensionAppleHelper::showLeaderboard() {
  try {
    if (!isAuthenticated()) return;
    Tracer::info("Show Game Center Leaderboard");
    GameCenter::gameCenter()->showLeaderboardForCategory(gameCenterLeaderboardID);
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error showing Game Center Leaderboard: ") + e.what());
  }
}

void ExtensionAppleHelper::showAchievements() {
  try {
    if (!isAuthenticated()) return;
    Tracer::info("Show Game Center Achievements");
    GameCenter::gameCenter()->showAchievements();
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error showing Game Center Achievements: ") + e.what());
  }
}

// Only asks for the reset; the result is logged by onAchievementReset or onAchievementResetFailed
// when its event arrives.
void ExtensionAppleHelper::resetAchievements() {
  try {
    if (!isAuthenticated()) return;
    GameCenter::gameCenter()->resetAchievements();
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error Resetting Achievements: ") + e.what());
  }
}

// From here on isAuthenticated can answer true. A report refused before this moment is not sent
// again by this helper.
void ExtensionAppleHelper::onAuthSucceeded(rt::Event&) {
  gameCenterLoggedIn = true;
  Tracer::info("Game Center Logged In.");
}

// Also closes the gate again if a failure follows an earlier successful sign-in.
void ExtensionAppleHelper::onAuthFailed(rt::Event&) {
  gameCenterLoggedIn = false;
  Tracer::error("Game Center Login Failed.");
}

// The leaderboard, achievements, challenge and friend request views all share this pair of
// handlers, and the game takes no action on them.
void ExtensionAppleHelper::onViewOpened(rt::Event&) {}
void ExtensionAppleHelper::onViewClosed(rt::Event&) {}
void ExtensionAppleHelper::onScoreReported(rt::Event&) { Tracer::info("Game Center Score Submitted."); }
void ExtensionAppleHelper::onScoreFailed(rt::Event&) { Tracer::error("There was an error submitting your score."); }
void ExtensionAppleHelper::onAchievementReported(rt::Event&) { Tracer::info("Achievement Reported."); }
void ExtensionAppleHelper::onAchievementFailed(rt::Event&) { Tracer::info("Achievement Failed."); }
void ExtensionAppleHelper::onAchievementReset(rt::Event&) { Tracer::info("Achievements Reset."); }
void ExtensionAppleHelper::onAchievementResetFailed(rt::Event&) { Tracer::info("Achievement Reset Failed."); }
// Takes the four challenge events, received, selected, and completed locally or remotely, without
// acting on them.
void ExtensionAppleHelper::onChallengeEvent(rt::Event&) {}

}  // namespace dinerGame::utils
