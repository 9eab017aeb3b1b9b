#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"
#include "ScreenFixture.hpp"

namespace {

using dinerGame::screens::EndOfDayScreen;

// Records where the results lead instead of opening the mini-game or the title.
class LeavingGame : public screens_test::RecordingGame {
 public:
  std::vector<std::string> opened;

 protected:
  rt::Owned<dinerGame::screens::MiniGameScreen> newMiniGameScreen(const std::string&) override {
    opened.push_back("minigame");
    return nullptr;
  }
  rt::Owned<dinerGame::screens::SplashScreen> newSplashScreen(bool) override {
    opened.push_back("title");
    return nullptr;
  }
};

struct Results : screens_test::ScreenFixture<LeavingGame> {
  dinerGame::data::UserData& user = *game.userData;
  explicit Results(double points, double day = 4) {
    user.createNewSlot(1, "Pat", "zovid");
    user.currentDay = day;
    user.addToDailyScore(80, 70, 60, 50, points, 950, 0);
    user.todayCustomers = 2;
  }
  EndOfDayScreen& open() {
    game.apiHelper->api->showScreen(EndOfDayScreen::PANEL);
    return *content();
  }
  EndOfDayScreen* content() {
    for (const auto& panel : game.apiHelper->api->screenSet)
      if (panel->getLabel() == EndOfDayScreen::PANEL) return dynamic_cast<EndOfDayScreen*>(panel->gameClass.get());
    return nullptr;
  }
  std::string text(const EndOfDayScreen& s, const char* path) { return s.clip->path<rt::TextField>(path)->text(); }
  int scoreFrame(const EndOfDayScreen& s) { return s.clip->mc("scoreclip")->currentFrame(); }
  int count(const std::string& sound) {
    int n = 0;
    for (const auto& name : sounds.names()) n += name == sound;
    return n;
  }
};

// The score count leaves its stop at 140 without a rank-up and at 200 with one;
// the tips count then shows the next rank at 15 (and again at 60 without a
// rank-up, sound and all) or the raise at 15 and the next rank at 60.
TEST(EndOfDayScreen, RevealScheduleWithAndWithoutRankUp) {
  struct Row {
    double points;
    int scoreCount;
    double newRank;
    int talkbubbles;
    const char* wage;
  };
  for (const Row& row : {Row{100, 140, 0, 4, "$100.00"}, Row{5000, 200, 2, 3, "$105.00"}}) {
    SCOPED_TRACE(row.points);
    Results t(row.points);
    EndOfDayScreen& s = t.open();
    EXPECT_EQ(t.user.currentDay, 5);  // saved at once
    EXPECT_EQ(s.newRank, row.newRank);
    EXPECT_EQ(t.text(s, "scoreclip.tips.wage_txt"), "$100.00");
    auto fireworks = s.clip->path<rt::MovieClip>("scoreclip.points.fireworks");
    bool fired = false;
    for (int i = 0; i < 600 && t.scoreFrame(s) != s.tipStopFrame; ++i) {
      t.host.runFrames(1);
      fired = fired || fireworks->currentFrame() > 1;
    }
    EXPECT_EQ(s.revealTimer, row.scoreCount);
    EXPECT_EQ(fired, row.newRank > 0);
    while (s.tipRevealTimer < s.tipRevealRaise - 1) t.host.runFrames(1);
    EXPECT_FALSE(s.clip->path<rt::MovieClip>("scoreclip.points.nextrank")->visible());
    t.host.runFrames(1);
    EXPECT_EQ(s.clip->path<rt::MovieClip>("scoreclip.points.nextrank")->visible(), row.newRank == 0);
    EXPECT_EQ(t.text(s, "scoreclip.tips.wage_txt"), row.wage);
    while (s.tipRevealTimer < s.tipRevealMax + 10) t.host.runFrames(1);
    EXPECT_TRUE(s.clip->path<rt::MovieClip>("scoreclip.points.nextrank")->visible());
    EXPECT_EQ(t.count("talkbubble.wav"), row.talkbubbles);
    EXPECT_EQ(t.scoreFrame(s), s.tipStopFrame);
  }
}

TEST(EndOfDayScreen, ReactionThresholds) {
  const struct {
    double score, customers;
    const char* reaction;
  } rows[] = {{810, 10, "score_happy"}, {800, 10, "score_ok"}, {610, 10, "score_ok"},
              {600, 10, "score_sad"},   {0, 0, "score_sad"}};
  for (const auto& r : rows) EXPECT_EQ(EndOfDayScreen::reactionFor(r.score, r.customers), r.reaction) << r.score;
}

// The line is worked out with the day's own number, before the save moves it on.
TEST(EndOfDayScreen, PaydayLineOfTheDayEnded) {
  const struct {
    double day;
    const char* line;
  } rows[] = {{6, "Payday in 1 Day!"}, {7, "Payday! $100.00"}, {8, "Payday in 6 Days!"}};
  for (const auto& r : rows) {
    Results t(100, r.day);
    EXPECT_EQ(t.text(t.open(), "scoreclip.tips.payday_txt"), r.line) << r.day;
  }
}

// A quality badge earned while setting up pays into the total shown; a rank
// badge earned by the save itself does not.
TEST(EndOfDayScreen, BadgeRewardsInTheTotalTips) {
  Results quality(100);
  quality.user.todayWaitScore = quality.user.todayGrillScore = quality.user.todaySauceScore =
      quality.user.todayBuildScore = 200;  // 100 a customer at every station
  for (auto& b : quality.game.challengeManager->badges)
    if (b.challengeType == dinerGame::data::Challenge::SERVICEQUALITY && b.percentQuality == 90) b.tally = 4;
  EXPECT_EQ(quality.text(quality.open(), "scoreclip.tips.total_txt"), "$59.50");

  Results rank(5000);
  rank.user.myRank = 4;
  rank.user.lastRankLimit = 0;
  EndOfDayScreen& s = rank.open();
  EXPECT_EQ(rank.user.myRank, 5);
  EXPECT_EQ(rank.text(s, "scoreclip.tips.total_txt"), "$9.50");
}

// QUIT while the board still animates: the day was saved once, and the title follows the raise.
TEST(EndOfDayScreen, QuitDuringTheAnimation) {
  Results t(100);
  EndOfDayScreen& s = t.open();
  t.host.runFrames(10);
  rt::Event quit("clickQuit");
  s.clickQuit(quit);
  EXPECT_EQ(s.endAction, "quit");
  for (int i = 0; i < 200 && t.game.opened.empty(); ++i) t.host.runFrames(1);
  EXPECT_EQ(t.game.opened, std::vector<std::string>{"title"});
  EXPECT_EQ(t.user.currentDay, 5);
  EXPECT_EQ(t.user.playedLevelsToday, 1);
}

}  // namespace
