#pragma once
// The end-of-day results, content of the "EndOfDay" panel: customers served,
// the station scores, tips and wage, points and rank. Setting up saves the day
// (at most one rank-up) and reports the total points; the results are then
// revealed step by step while the chef, and the waiter once hired, react.
// "Continue ►" leads to the day's mini-game, "QUIT" to the title.
#include <memory>
#include <string>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Bitmap;
class Event;
class MovieClip;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class EndOfDayScreen : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "endOfDayMC";
  static constexpr const char* PANEL = "EndOfDay";

  EndOfDayScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params = nullptr);
  ~EndOfDayScreen() override;
  EndOfDayScreen(const EndOfDayScreen&) = delete;
  EndOfDayScreen& operator=(const EndOfDayScreen&) = delete;

  void setupScreen();
  void createRankLabel(double rank);
  void updateScreen(rt::Event& event);
  void clickContinue(rt::Event& event);
  void clickSubmitScore(rt::Event& event);
  void hideButtonsDuringScore() {}
  void showButtonsAfterScore() {}
  void clickQuit(rt::Event& event);
  void destroy() override;
  void startNextDay();
  void quitToTitle();
  rt::Ref<rt::Bitmap> createLobbyBackdropBitmap();
  void initBackdrop();

  // The chef's reaction to the day's points per customer.
  static std::string reactionFor(double score, double customers);

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> container;
  double initialRank = 0;
  double newRank = 0;
  bool showRankUpgrade = false;
  int scoreStopFrame = 24;
  int tipStopFrame = 36;
  rt::Ref<rt::Bitmap> rankText;
  rt::Ref<rt::Bitmap> qualityText;
  rt::Ref<rt::Bitmap> score1Text;
  rt::Ref<rt::Bitmap> score2Text;
  rt::Ref<rt::Bitmap> score3Text;
  rt::Ref<rt::Bitmap> score4Text;
  int revealTimer = 0;
  int revealTodayLabel = 5;
  int revealTodayPoints = 45;
  int revealTodayPointsWaiter = 51;
  int revealTotalLabel = 60;
  int revealTotalPoints = 100;
  int revealRank = 140;
  int revealMax = 200;
  int tipRevealTimer = 0;
  int tipRevealRaise = 15;
  int tipRevealMax = 60;
  double scoreToday = 0;
  double customersToday = 0;
  std::string endAction = "none";
  std::unique_ptr<models::Worker> worker;
  std::unique_ptr<models::Worker> waiter;
  rt::Ref<rt::Bitmap> backdropBitmap;
  bool hasSubmittedScore = false;

 private:
  void revealScores();
  void revealTips();
  void showRankUp();
  void showTips();
  void showRaise();
  void showNextRank();
  void leave(const std::string& action);
  rt::ListenerScope listeners;
  rt::ListenerScope frameListener;
};

}  // namespace dinerGame::screens
