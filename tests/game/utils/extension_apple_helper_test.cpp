/*
 * Runs ExtensionAppleHelper against a configurable GameCenter on a headless host and checks what
 * reaches the store, what gets logged and when the leaderboard view opens. A test sets the
 * configuration, calls initExtensions and then runs a frame, because the sign-in answer arrives
 * with that frame. GameCenter and Tracer are shared by the whole process, so the fixture resets
 * them around each test, and tests that start several helpers reset GameCenter between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dinerGame/utils/ExtensionAppleHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/TextField.hpp"

using dinerGame::utils::ExtensionAppleHelper;
using gamecenter::GameCenter;
using gamecenter::GameCenterConfig;
using marrowby::api::utils::Tracer;

namespace {

class GameCenterHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameCenter::reset();
    // Every level passes and the time code is off, so a logged line can be compared as a whole.
    Tracer::setLevel(Tracer::ALL, false);
    Tracer::setOutputSink([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be dropped before the fixture and its lines are
    // destroyed.
    Tracer::setOutputSink(nullptr);
    GameCenter::reset();
  }
  // Starts the helper and lets the sign-in answer arrive.
  void start(GameCenterConfig config) {
    GameCenter::configure(config);
    helper.initExtensions();
    host.runFrames(1);
  }
  rt::HeadlessHost host;
  ExtensionAppleHelper helper{nullptr};
  std::vector<std::string> lines;
};

TEST_F(GameCenterHelperTest, AchievementPercentsAndScores) {
  start({});
  ASSERT_TRUE(helper.isAuthenticated());
  // A percent outside 0 to 100, or NaN, goes out as 0 and is not clamped to the nearer end: badge
  // 6 with 150 is stored as 0, not 100. The entry is still made, under the badge number cut to an
  // int.
  struct Case {
    double badge, percent, sent;
  } cases[] = {{5, 100, 100}, {6, 150, 0}, {7, -3, 0}, {8, std::nan(""), 0}, {89, 42.5, 42.5}, {0, 0, 0}};
  for (const auto& c : cases) helper.submitAchievement(c.badge, c.percent);
  helper.submitScore(1234.9);
  auto& store = GameCenter::gameCenter()->store();
  for (const auto& c : cases) {
    std::string id = "CrisporaHDBadge" + std::to_string(static_cast<int>(c.badge));
    ASSERT_TRUE(store.achievements.count(id)) << id;
    EXPECT_EQ(store.achievements.at(id), c.sent) << id;
  }
  // The fraction is cut off, not rounded: 1234.9 would otherwise become 1235.
  EXPECT_EQ(store.bestScores.at("CrisporaHDLeaderboard"), 1234);
  host.runFrames(1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Game Center Score Submitted."), lines.end());
}

TEST_F(GameCenterHelperTest, NothingIsSentUnlessSignedIn) {
  // Before the sign-in answer arrives.
  GameCenter::configure({});
  // No frame runs after this call, so the sign-in is still unanswered when the score is submitted.
  helper.initExtensions();
  helper.submitScore(10);
  EXPECT_TRUE(GameCenter::gameCenter()->store().bestScores.empty());
  GameCenter::reset();

  // After a failed sign-in.
  ExtensionAppleHelper failed(nullptr);
  GameCenter::configure({.authSucceeds = false});
  failed.initExtensions();
  host.runFrames(1);
  EXPECT_FALSE(failed.gameCenterLoggedIn);
  failed.submitScore(10);
  failed.submitAchievement(1, 50);
  EXPECT_TRUE(GameCenter::gameCenter()->store().bestScores.empty());
  EXPECT_TRUE(GameCenter::gameCenter()->store().achievements.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "3:Game Center Login Failed."), lines.end());
  GameCenter::reset();

  // Signed in, but the extension says the user is not authenticated.
  ExtensionAppleHelper doubted(nullptr);
  GameCenter::configure({.userAuthenticated = false});
  doubted.initExtensions();
  host.runFrames(1);
  // The sign-in flag and isAuthenticated can disagree, and the flag alone is not enough to let a
  // score out.
  EXPECT_TRUE(doubted.gameCenterLoggedIn);
  EXPECT_FALSE(doubted.isAuthenticated());
  doubted.submitScore(10);
  EXPECT_TRUE(GameCenter::gameCenter()->store().bestScores.empty());
}

TEST_F(GameCenterHelperTest, WithoutGameCenterOneErrorAndNoHandlers) {
  struct Case {
    GameCenterConfig config;
    const char* line;
  } cases[] = {{{.supported = false}, "3:Game Center is Not Supported."},
               {{.available = false}, "3:Game Center is not enabled in this device."}};
  for (const auto& c : cases) {
    GameCenter::reset();
    lines.clear();
    ExtensionAppleHelper h(nullptr);
    GameCenter::configure(c.config);
    h.initExtensions();
    host.runFrames(1);
    // Comparing the whole list proves that exactly one line was logged, which is why lines is
    // cleared for each case.
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
    EXPECT_FALSE(h.supportsGameCenter);
    // There may be no GameCenter object to ask, so the listener check is made only when one is
    // returned.
    if (GameCenter* gc = GameCenter::gameCenter()) {
      EXPECT_FALSE(gc->hasEventListener(gamecenter::GameCenterEvent::AUTH_SUCCEEDED));
    }
    // Nothing is asserted about these two calls; they only have to return without throwing.
    h.submitScore(5);
    h.showLeaderboard();
  }
}

TEST_F(GameCenterHelperTest, LeaderboardViewOpensOverTheGameAndClosesOnATap) {
  start({});
  std::vector<std::string> events;
  auto& gc = *GameCenter::gameCenter();
  for (const char* t : {gamecenter::GameCenterEvent::LEADERBOARD_VIEW_OPENED, gamecenter::GameCenterEvent::LEADERBOARD_VIEW_CLOSED})
    gc.addEventListener(t, [&events](rt::Event& e) { events.push_back(e.type()); });
  helper.submitScore(300);
  helper.showLeaderboard();
  host.runFrames(1);
  ASSERT_TRUE(gc.isViewOpen());
  // Its text stands whole in a box in the middle, whatever screen lies beneath.
  auto view = host.find("gamecenter_view")->as<rt::Sprite>();
  auto text = view->getChildAt(0).tryAs<rt::TextField>();
  ASSERT_TRUE(text);
  EXPECT_LE(text->textHeight() + 4, text->height());
  // The box must stay within the middle 70 percent of the width: on a stage 1000 wide, between 150
  // and 850.
  EXPECT_GT(text->x(), 0.15 * host.stage().stageWidth());
  EXPECT_LT(text->x() + text->width(), 0.85 * host.stage().stageWidth());
  EXPECT_GT(text->y(), 0);
  host.click("gamecenter_view");
  host.runFrames(1);
  EXPECT_FALSE(gc.isViewOpen());
  EXPECT_EQ(events, (std::vector<std::string>{"leaderboardViewOpened", "leaderboardViewClosed"}));
}

}  // namespace
