/*
 * Defines the type strings that listeners subscribe to and the two event classes that reach them.
 * Successes and view changes carry only their type, while failures add a message. Both classes can
 * clone themselves, so a copy made through the base class keeps its own class and data.
 */
#pragma once
// The events of the Game Center extension: successes and view changes, and failures.
#include <memory>
#include <string>

#include "rt/events/Event.hpp"

namespace gamecenter {

class GameCenterEvent : public rt::Event {
 public:
  // Posted whenever sign-in is accepted. isUserAuthenticated() can still answer false after it,
  // since that also depends on the configuration.
  static constexpr const char* AUTH_SUCCEEDED = "authSucceeded";
  // Opened and closed types come in pairs, and GameCenter::openView takes both halves of one pair.
  static constexpr const char* LEADERBOARD_VIEW_OPENED = "leaderboardViewOpened";
  static constexpr const char* LEADERBOARD_VIEW_CLOSED = "leaderboardViewClosed";
  static constexpr const char* ACHIEVEMENTS_VIEW_OPENED = "achievementsViewOpened";
  static constexpr const char* ACHIEVEMENTS_VIEW_CLOSED = "achievementsViewClosed";
  static constexpr const char* CHALLENGE_VIEW_OPENED = "challengeViewOpened";
  static constexpr const char* CHALLENGE_VIEW_CLOSED = "challengeViewClosed";
  static constexpr const char* FRIEND_REQUEST_VIEW_OPENED = "friendRequestViewOpened";
  static constexpr const char* FRIEND_REQUEST_VIEW_CLOSED = "friendRequestViewClosed";
  static constexpr const char* SCORE_REPORT_SUCCEEDED = "scoreReportSucceeded";
  static constexpr const char* ACHIEVEMENT_REPORT_SUCCEEDED = "achievementReportSucceeded";
  static constexpr const char* ACHIEVEMENT_RESET_SUCCEEDED = "achievementResetSucceeded";
  static constexpr const char* CHALLENGE_RECEIVED = "challengeReceived";
  static constexpr const char* CHALLENGE_SELECTED = "challengeSelected";
  static constexpr const char* LOCAL_CHALLENGE_COMPLETED = "localChallengeCompleted";
  static constexpr const char* REMOTE_CHALLENGE_COMPLETED = "remoteChallengeCompleted";

  explicit GameCenterEvent(std::string type) : rt::Event(std::move(type)) {}
  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<GameCenterEvent>(*this); }
};

class GameCenterErrorEvent : public rt::Event {
 public:
  static constexpr const char* AUTH_FAILED = "authFailed";
  static constexpr const char* SCORE_REPORT_FAILED = "scoreReportFailed";
  static constexpr const char* ACHIEVEMENT_REPORT_FAILED = "achievementReportFailed";
  static constexpr const char* ACHIEVEMENT_RESET_FAILED = "achievementResetFailed";

  // The message may be left out and is then empty; GameCenter fills it with the text of the
  // exception that stopped a report.
  GameCenterErrorEvent(std::string type, std::string message = {})
      : rt::Event(std::move(type)), message_(std::move(message)) {}
  // Copies the message along with the type; a copy made as a plain rt::Event would lose it.
  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<GameCenterErrorEvent>(*this); }
  // The reference lives only as long as the event, so a listener that keeps the text must copy it.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace gamecenter
