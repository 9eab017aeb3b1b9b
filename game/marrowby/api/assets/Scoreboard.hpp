#pragma once
// The library's online high-score panel: four tabs (today, this week, this
// month, all time) of ten rows, an optional row with the player's own score, a
// name page with "SUBMIT SCORE", and a message page with a spinner. The score
// service is an outside web service this game never reaches: every request ends
// on the message that leaderboards are not available.
#include <functional>
#include <string>

#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace marrowby::api {
class MarrowbyAPI;
}

namespace marrowby::api::assets {

class SmartButton;

class Scoreboard {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* notAvailableText = "Sorry, Leaderboards are not available for this game.";
  static constexpr const char* loadProblemText = "There was a problem loading the high scores.  Please try again later.";
  static constexpr const char* displayProblemText =
      "There was a problem displaying the high scores.  Please try again later.";
  static constexpr const char* nameRestriction = "0-9A-Za-z '\\-";

  // Builds the panel and shows the name page, a submission or the scores.
  Scoreboard(MarrowbyAPI* api, std::string scoreTableName, Callback closeCallback = nullptr, bool submitting = false,
             bool requireName = false, bool showPlace = false, std::string playerName = "Anonymous",
             double playerScore = 0, rt::Value extraData = nullptr);
  virtual ~Scoreboard();
  Scoreboard(const Scoreboard&) = delete;
  Scoreboard& operator=(const Scoreboard&) = delete;

  MarrowbyAPI* api;
  // Settings.
  std::string scoreTableName;
  Callback closeCallback;
  bool submitting;
  bool requireName;
  bool showPlace;
  std::string playerName;
  double playerScore;
  rt::Value extraData;

  // State.
  rt::Ref<rt::MovieClip> clip;
  std::string scoreboardClassName = "marrowby_highscoresMC";
  rt::Ref<rt::TextField> enterNameText;
  rt::Ref<SmartButton> enterNameButton;
  // Lists of {name, score, timestamp} records; absent until a reply brings them.
  rt::Value todayScores, weeklyScores, monthlyScores, alltimeScores;
  double todayTotal, weeklyTotal, monthlyTotal, alltimeTotal;
  double todayPage = 1, weeklyPage = 1, monthlyPage = 1, alltimePage = 1;
  rt::Value scoreData = nullptr;
  std::string viewingMode = "today";
  std::string scorePrefix;
  std::string scoreSuffix = " Pts.";
  double largeScoreboardY = 47;
  double smallScoreboardY = 75;
  double scoresPerPage = 10;
  // The service's time of the last reply, in milliseconds since 1970.
  double timestamp;
  bool showDate = true;

  void setupScoreboard();
  void loadScores();
  void submitScore();
  // The service's answer to a load: {scores: {now, daily, weekly, monthly, alltime}} or {error, errorCode}.
  void loadScoresCallback(const rt::Value& reply);
  void showScores(const std::string& mode = "today");
  void showEnterName();
  void showMessage(const std::string& text, bool spinner = false);
  void clickEnterNameOK(rt::Event& e);
  void clickMode(rt::MouseEvent& e);
  void rolloverMode(rt::MouseEvent& e);
  void rolloutMode(rt::MouseEvent& e);
  void closeScoreboard(rt::MouseEvent& e);
  // Takes the panel down and calls the close callback, once.
  void destroy();

  // The age of an entry for the today tab, in bold: "just now", "1 sec ago", "2 days ago" ...
  static std::string ageText(double ageMs);

 private:
  rt::Value& listFor(const std::string& mode);
  rt::Ref<rt::MovieClip> tabButton(const std::string& mode) const;
  void fillRow(rt::MovieClip& row, const rt::Value& entry, int index);

  bool destroyed = false;
  rt::ListenerScope scope;
};

}  // namespace marrowby::api::assets
