#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"
#include "ScreenFixture.hpp"

namespace {

using dinerGame::managers::ChallengeManager;

struct Notices : screens_test::ScreenFixture<> {
  Notices() {
    game.badgeOverlay = rt::make<rt::MovieClip>();
    host.stage().addChild(game.badgeOverlay);
  }
  ChallengeManager& badges() { return *game.challengeManager; }
  // One frame of the notice on screen, if any; the y it stands at afterwards, or NaN when gone.
  double frame() {
    if (auto clip = badges().badgeDropdown) {
      rt::Event e(rt::Event::ENTER_FRAME);
      clip->dispatchEvent(e);
    }
    return badges().badgeDropdown ? badges().badgeDropdown->y() : std::nan("");
  }
  std::string text(const char* field) { return badges().badgeDropdown->mc("panel")->tf(field)->text(); }
  int getstars() {
    const auto names = sounds.names();
    return static_cast<int>(std::count(names.begin(), names.end(), "getstar.wav"));
  }
};

// Descends on frames 1-15, rests 16-134, rises from 135 and is gone on 149; the
// next queued notice appears on that same frame.
TEST(BadgeNotice, FrameTimelineOfTwoQueuedNotices) {
  Notices t;
  t.badges().showEarningBadge(0);
  t.badges().showEarningBadge(1);
  ASSERT_TRUE(t.badges().badgeDropdown);
  EXPECT_EQ(t.badges().badgeDropdown->x(), 158);
  EXPECT_EQ(t.badges().badgeDropdown->y(), -48);
  EXPECT_EQ(t.badges().badgeQueue, (std::vector<double>{0, 1}));
  EXPECT_EQ(t.getstars(), 1);
  const auto first = t.badges().badgeDropdown;
  std::vector<double> ys;
  for (int f = 1; f <= 149; ++f) ys.push_back(t.frame());
  EXPECT_LT(ys[13], 0);   // frame 14 still moving
  EXPECT_EQ(ys[14], 0);   // frame 15 snaps
  EXPECT_EQ(ys[133], 0);  // frame 134 rests
  EXPECT_LT(ys[134], 0);  // frame 135 rises
  EXPECT_NE(t.badges().badgeDropdown, first);  // frame 149: the next one
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(t.badges().badgeQueue, std::vector<double>{1});
  EXPECT_EQ(t.badges().badgeDropdown->y(), -48);
  EXPECT_EQ(t.getstars(), 2);
}

TEST(BadgeNotice, ATapWhileRestingRisesFromTheSecondFrame) {
  Notices t;
  t.badges().showEarningBadge(0);
  for (int f = 1; f <= 30; ++f) t.frame();
  rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
  t.badges().badgeDropdown->dispatchEvent(down);
  EXPECT_EQ(t.frame(), 0);
  EXPECT_LT(t.frame(), 0);
}

// The notice runs on its own frames, so it comes and goes while a day is paused.
TEST(BadgeNotice, MovesOnWhileTheGameIsPaused) {
  Notices t;
  t.game.isPaused = true;
  t.badges().showEarningBadge(0);
  t.host.runFrames(15);
  ASSERT_TRUE(t.badges().badgeDropdown);
  EXPECT_EQ(t.badges().badgeDropdown->y(), 0);
  t.host.runFrames(134);
  EXPECT_FALSE(t.badges().badgeDropdown);
  EXPECT_TRUE(t.badges().badgeQueue.empty());
}

TEST(BadgeNotice, ShowsRewardTicketsAndPicture) {
  struct Row {
    double badge;
    bool icon;
  };
  for (const Row& row : {Row{1, true}, Row{0, false}}) {
    Notices n;
    auto& m = n.badges();
    m.showEarningBadge(row.badge);
    const double cents = m.getChallengeRewardAmount(row.badge);
    EXPECT_EQ(n.text("reward_txt"), "+ $" + std::to_string(static_cast<int>(cents / 100)));
    EXPECT_EQ(n.text("title_txt"), m.getChallengeTitle(row.badge));
    EXPECT_EQ(n.text("tickets_txt").empty(), !row.icon);
    EXPECT_EQ(m.badgeDropdown->mc("panel")->mc("ticketicon")->visible(), row.icon);
    EXPECT_EQ(m.badgeDropdown->mc("panel")->mc("thumb")->currentFrame(), static_cast<int>(row.badge) + 1);
    EXPECT_FALSE(m.badgeDropdown->mc("panel")->mc("graybox")->visible());
  }
}

}  // namespace
