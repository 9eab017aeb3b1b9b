/*
 * Shows the day's results, saves them and leads on to the next day or the title. setupScreen fills
 * in the texts, saves the scores, hides what is to be revealed later and hooks updateScreen to the
 * frame event. From then on the position of scoreclip drives everything: on one stop frame
 * revealTimer paces the scores, on another tipRevealTimer paces the tips, and on the last frame
 * endAction decides where to go. The buttons set endAction through leave, which also plays the
 * clip towards that last frame. Comparing the rank before and after saving decides whether the
 * rank-up steps are shown.
 */
#include "dinerGame/screens/EndOfDayScreen.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/utils/LobbyBackdrop.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::StringUtility;
using models::Worker;

namespace {

// Frees a number picture's pixels and takes it off screen; a picture already
// gone is no matter.
void releaseBitmap(rt::Ref<rt::Bitmap>& bitmap) {
  if (!bitmap) return;
  try {
    // Disposing frees the pixels for every picture that shows them, so pass only pictures whose
    // data is not shared.
    if (bitmap->bitmapData()) bitmap->bitmapData()->dispose();
    rt::detach(bitmap);
  } catch (const std::exception&) {
  }
  // Cleared even after an exception, so releasing the same picture again returns at once.
  bitmap = nullptr;
}

void setText(rt::MovieClip& parent, const char* path, const std::string& text) {
  // The path starts at parent and steps into nested clips at each dot, as in
  // "customers.customers_txt".
  parent.path<rt::TextField>(path)->setText(text);
}

}  // namespace

EndOfDayScreen::EndOfDayScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value)
    : gameObj(gameObj), container(std::move(container)) {
  setupScreen();
}

// destroy checks or clears each thing it holds, so running it earlier by hand and again from here
// does no harm.
EndOfDayScreen::~EndOfDayScreen() { destroy(); }

std::string EndOfDayScreen::reactionFor(double score, double customers) {
  // A day without customers averages 0 instead of dividing by zero, and so ends in "score_sad".
  const double average = customers > 0 ? score / customers : 0;
  // Both limits are exclusive: 240 points over 3 customers average exactly 80 and give "score_ok",
  // and an exact 60 gives "score_sad".
  if (average > 80) return "score_happy";
  if (average > 60) return "score_ok";
  return "score_sad";
}

void EndOfDayScreen::setupScreen() {
  data::UserData& user = *gameObj->userData;
  const data::GameData& tables = *gameObj->gameData;

  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  container->addChild(clip);
  auto taco = clip->mc("taco");
  auto scoreclip = clip->mc("scoreclip");
  auto points = scoreclip->mc("points");
  auto tips = scoreclip->mc("tips");

  setText(*taco, "customers.customers_txt", StringUtility::addCommasToNumber(user.todayCustomers));
  qualityText = tables.getTextSheet("quality", user.getTodayTotalAverage(), true);
  // Half the width to the left centres the number on the percent clip's origin.
  qualityText->setX(-qualityText->width() / 2);
  qualityText->setY(8);
  taco->mc("percent")->addChild(qualityText);
  // The table holds pointers to the members, so the loop stores each picture where destroy will
  // find and free it.
  const std::pair<rt::Ref<rt::Bitmap>*, std::pair<const char*, double>> stations[] = {
      {&score1Text, {"waiting", user.getTodayWaitingAverage()}},
      {&score2Text, {"building", user.getTodayBuildAverage()}},
      {&score3Text, {"grilling", user.getTodayGrillAverage()}},
      {&score4Text, {"saucing", user.getTodaySauceAverage()}},
  };
  for (const auto& [field, station] : stations) {
    *field = tables.getTextSheet("score", station.second, true);
    (*field)->setX(2);
    (*field)->setY(9);
    taco->mc(station.first)->addChild(*field);
  }

  // A service badge pays into the total tips before they are shown.
  if (gameObj->challengeManager) gameObj->challengeManager->recordServiceQuality(user.getTodayTotalAverage());
  setText(*tips, "today_txt", user.getTipsTodayText());
  setText(*tips, "total_txt", user.getTipsTotalText(true));
  setText(*tips, "wage_txt", user.getWeeklyWageText());
  setText(*tips, "payday_txt", user.getPaydayMessage(true));

  setText(*points, "today_txt", StringUtility::addCommasToNumber(user.getTodayTotalScore()));
  setText(*points, "total_txt", StringUtility::addCommasToNumber(user.getTotalPoints(true)));
  setText(*points, "rank_title", user.getRankTitle(-1));
  // Read before saveScores, as are the title and label here: the player first sees the old rank,
  // and showRankUp replaces it later.
  initialRank = user.getRank();
  // The rank is shown as a picture made by createRankLabel, so the clip's own text stays hidden.
  points->child("rank_txt")->setVisible(false);
  createRankLabel(user.getRank());
  // revealScores judges the day by these two values, taken before the scores are saved.
  scoreToday = user.getTodayTotalScore();
  customersToday = user.todayCustomers;

  const double rankAfter = user.saveScores();
  // Going from rank 4 to 5 sets showRankUpgrade and makes newRank 5; an unchanged rank skips the
  // fireworks and the raise.
  showRankUpgrade = rankAfter > initialRank;
  if (showRankUpgrade) newRank = rankAfter;
  user.playedALevel = true;
  user.playedLevelsToday += 1;

  // Asked for after saving, so today's points are counted; a negative remainder is shown as 0.
  setText(*points, "nextrank.nextrank_txt",
          StringUtility::addCommasToNumber(std::max(0.0, user.getPointsUntilNextRank(false))));
  // Holds the clip on frame 1, where updateScreen expects it once taco has played to its end.
  scoreclip->gotoAndStop(1);
  // revealScores brings back the first four, and showNextRank the last.
  for (const char* hidden : {"total_label", "today_label", "today_txt", "total_txt", "nextrank"})
    points->child(hidden)->setVisible(false);

  listeners.listen(*container, "clickQuit", this, &EndOfDayScreen::clickQuit);
  listeners.listen(*container, "clickContinue", this, &EndOfDayScreen::clickContinue);
  listeners.listen(*container, "clickSubmitScore", this, &EndOfDayScreen::clickSubmitScore);

  clip->mc("bg")->gotoAndStop(4);
  initBackdrop();
  switchScreenMusic(*gameObj, "other");
  taco->gotoAndPlay(2);

  marrowby::api::MarrowbyAPI& api = *gameObj->apiHelper->api;
  auto holder = clip->mc("workerholder");
  // Without a created waiter the pointer stays null, so later uses of waiter are checked while
  // those of worker are not.
  if (user.didCreateWaiter) {
    waiter = std::make_unique<Worker>(gameObj, api, holder, *gameObj->waiterData, 196, 75, 0.77, false, true);
    waiter->playAnimation("standoffset");
    clip->child("servershadow")->setVisible(true);
  } else {
    clip->child("servershadow")->setVisible(false);
  }
  worker = std::make_unique<Worker>(gameObj, api, holder, *gameObj->workerData, 125, 106, 0.8, false, true);
  worker->playAnimation("stand");

  // Hooked up only now because updateScreen uses worker without a check.
  frameListener.listen(*clip, rt::Event::ENTER_FRAME, this, &EndOfDayScreen::updateScreen);
  // Sent on opening, without a button press; clickSubmitScore sends the total again under the
  // player's own name.
  gameObj->apiHelper->submitScore(user.getTotalPoints(false), "Anonymous");
}

void EndOfDayScreen::createRankLabel(double rank) {
  auto points = clip->path<rt::MovieClip>("scoreclip.points");
  // Runs again on a rank-up, so the old number has to go before the new one is drawn.
  releaseBitmap(rankText);
  rankText = gameObj->gameData->getTextSheet("large", rank);
  // Centres the number on x 105: a picture 30 wide starts at 90.
  rankText->setX(105 - rankText->width() / 2);
  rankText->setY(158);
  points->addChild(rankText);
}

void EndOfDayScreen::updateScreen(rt::Event&) {
  // destroy sets clip to null, and nothing below works without it.
  if (!clip) return;
  worker->animateModel();
  if (waiter) waiter->animateModel();
  auto taco = clip->mc("taco");
  auto scoreclip = clip->mc("scoreclip");
  // The frame 1 test makes this a single start: once scoreclip has moved on, a finished taco no
  // longer sets it off.
  if (taco->currentFrame() == taco->totalFrames() && scoreclip->currentFrame() == 1) {
    scoreclip->gotoAndPlay(2);
    return;
  }
  if (scoreclip->currentFrame() == scoreStopFrame) {
    // Counts only the frames spent on this stop, so the steps in revealScores are timed from the
    // clip's arrival.
    ++revealTimer;
    revealScores();
  } else if (scoreclip->currentFrame() == tipStopFrame) {
    ++tipRevealTimer;
    revealTips();
  } else if (scoreclip->currentFrame() == scoreclip->totalFrames()) {
    // With no button pressed endAction matches neither word and the screen simply stays.
    if (endAction == "continue")
      startNextDay();
    else if (endAction == "quit")
      quitToTitle();
  }
}

void EndOfDayScreen::revealScores() {
  auto points = clip->path<rt::MovieClip>("scoreclip.points");
  const std::string reaction = reactionFor(scoreToday, customersToday);
  // The timer grows by one per frame and each step tests for an exact count, so a step runs once.
  // Two steps given the same count would lose the later one, since the chain takes the first
  // match.
  if (revealTimer == revealTodayLabel) {
    points->child("today_label")->setVisible(true);
    playScreenSound(*gameObj, "talkbubble.wav");
  } else if (revealTimer == revealTodayPoints) {
    points->child("today_txt")->setVisible(true);
    worker->playAnimation(reaction);
  } else if (revealTimer == revealTodayPointsWaiter) {
    // The waiter reacts on a count of its own, with the same mood as the worker.
    if (waiter) waiter->playAnimation(reaction);
  } else if (revealTimer == revealTotalLabel) {
    points->child("total_label")->setVisible(true);
    playScreenSound(*gameObj, "talkbubble.wav");
  } else if (revealTimer == revealTotalPoints) {
    points->child("total_txt")->setVisible(true);
  } else if (revealTimer == revealRank) {
    // With no new rank the tips start right away; with one, the fireworks have until revealMax,
    // where showTips follows.
    if (showRankUpgrade)
      showRankUp();
    else
      showTips();
  } else if (revealTimer == revealMax) {
    showTips();
  }
}

void EndOfDayScreen::showRankUp() {
  const data::UserData& user = *gameObj->userData;
  auto points = clip->path<rt::MovieClip>("scoreclip.points");
  // The scores are saved by now, so getRank and getRankTitle give the new rank over the old one
  // from setupScreen.
  createRankLabel(user.getRank());
  setText(*points, "rank_title", user.getRankTitle(-1));
  points->mc("fireworks")->gotoAndPlay(2);
  playScreenSound(*gameObj, "customer_overjoyed.wav");
  worker->playAnimation("levelup");
  if (waiter) waiter->playAnimation("levelup");
}

void EndOfDayScreen::showTips() {
  // Moves the clip on towards tipStopFrame, where updateScreen starts counting for revealTips.
  clip->mc("scoreclip")->gotoAndPlay("showtips");
  playScreenSound(*gameObj, "dropticket.wav");
}

// Without a rank-up the next-rank step comes at the first count and again at
// the second, sound and all: the clip waits on its stop until a button is pressed.
void EndOfDayScreen::revealTips() {
  if (tipRevealTimer == tipRevealRaise) {
    if (showRankUpgrade)
      showRaise();
    else
      showNextRank();
  } else if (tipRevealTimer == tipRevealMax) {
    showNextRank();
  }
}

void EndOfDayScreen::showRaise() {
  auto tips = clip->path<rt::MovieClip>("scoreclip.tips");
  // setupScreen wrote the wage before saving, so it is read again to show the pay of the new rank.
  setText(*tips, "wage_txt", gameObj->userData->getWeeklyWageText());
  tips->mc("fireworks")->gotoAndPlay(2);
  playScreenSound(*gameObj, "getstar.wav");
}

void EndOfDayScreen::showNextRank() {
  clip->path<rt::MovieClip>("scoreclip.points.nextrank")->setVisible(true);
  playScreenSound(*gameObj, "talkbubble.wav");
  // The buttons come on here, at the end of the reveal.
  gameObj->apiHelper->api->enableButtons("all");
}

void EndOfDayScreen::leave(const std::string& action) {
  // Only noted for now: the change of screen waits until scoreclip, sent to "raise" below, reaches
  // its last frame in updateScreen.
  endAction = action;
  if (action == "quit")
    clip->mc("fader")->gotoAndPlay("fadeout");
  else
    clip->mc("curtains")->gotoAndPlay("close");
  clip->mc("scoreclip")->gotoAndPlay("raise");
  gameObj->apiHelper->api->transitionScreenOut(PANEL);
  gameObj->apiHelper->closeLeaderboard();
  playScreenSound(*gameObj, "buttonclick.wav");
}

void EndOfDayScreen::clickContinue(rt::Event&) { leave("continue"); }

void EndOfDayScreen::clickQuit(rt::Event&) { leave("quit"); }

void EndOfDayScreen::clickSubmitScore(rt::Event&) {
  utils::APIHelper& helper = *gameObj->apiHelper;
  // While the scoreboard is open the button only closes it, whether or not a score was sent.
  if (helper.api->scoreboardIsOpen()) {
    helper.closeLeaderboard();
    return;
  }
  // One named submission per screen; further clicks end here.
  if (hasSubmittedScore) return;
  playScreenSound(*gameObj, "buttonclick.wav");
  // The callback holds a bare this, so the screen has to be alive when it runs.
  helper.submitScore(gameObj->userData->getTotalPoints(false), gameObj->userData->myName,
                     [this] { showButtonsAfterScore(); }, gameObj->workerData->getDataToSave());
  hideButtonsDuringScore();
  hasSubmittedScore = true;
  helper.api->disableButtons(PANEL, std::vector<std::string>{"Submit Score"});
}

void EndOfDayScreen::startNextDay() {
  // Stopped first, since scoreclip rests on its last frame and another updateScreen would ask for
  // the next screen again.
  frameListener.clear();
  gameObj->showMiniGameScreen("");
}

void EndOfDayScreen::quitToTitle() {
  // Cleared for the same reason as in startNextDay.
  frameListener.clear();
  gameObj->showSplashScreen(true);
}

rt::Ref<rt::Bitmap> EndOfDayScreen::createLobbyBackdropBitmap() {
  const data::UserData& user = *gameObj->userData;
  return utils::drawLobbyBackdrop(user.lobbyWallpaper, user.lobbyFlooring, user.lobbyTrim);
}

void EndOfDayScreen::initBackdrop() {
  // Dropping the old picture first keeps a repeated call from stacking backdrops.
  releaseBitmap(backdropBitmap);
  backdropBitmap = createLobbyBackdropBitmap();
  backdropBitmap->setX(320 - backdropBitmap->width() / 2);
  backdropBitmap->setY(-40);
  clip->mc("backdrop_holder")->addChild(backdropBitmap);
}

void EndOfDayScreen::destroy() {
  for (rt::Ref<rt::Bitmap>* bitmap : {&rankText, &qualityText, &score1Text, &score2Text, &score3Text, &score4Text})
    releaseBitmap(*bitmap);
  // The workers stand in a holder inside clip, so they are taken down before clip is detached.
  if (worker) {
    worker->destroy();
    worker.reset();
  }
  if (waiter) {
    waiter->destroy();
    waiter.reset();
  }
  releaseBitmap(backdropBitmap);
  frameListener.clear();
  // These listeners sit on container, which was passed in and stays after clip is gone, so
  // detaching clip would not end them.
  listeners.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
