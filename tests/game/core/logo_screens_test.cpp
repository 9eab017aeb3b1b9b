// The sponsor and studio logos that nothing in the game shows: each plays at its
// own frame rate, opens its page on a press and hands over at its end.
#include <gtest/gtest.h>

#include <memory>

#include "dinerGame/screens/LogoScreens.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "support/ShellGame.hpp"

using testing_support::ShellGame;

namespace {

// Bare content for the title panel: the test only counts that the panel opened, so there is
// nothing to tear down.
struct PanelTitle : marrowby::api::utils::PanelContent {
  void destroy() override {}
};

TEST(LogoScreens, SponsorThenStudioThenThePanelTitle) {
  // Registered before any logo plays, because the studio logo's end opens this panel and needs a
  // class to build it from.
  marrowby::api::utils::panelClasses().add("dinerGame.screens.SplashScreen",
                                           [](dinerGame::core::GameModule*, rt::Ref<rt::MovieClip>, rt::Value) {
                                             return std::unique_ptr<marrowby::api::utils::PanelContent>(new PanelTitle);
                                           });
  ShellGame s;
  s.game.showSponsorLogoScreen();
  ASSERT_TRUE(s.game.sponsorLogoScreen);
  // This reference keeps the clip alive after the game drops the screen, so its parent can still
  // be checked at the end.
  auto sponsor = s.game.sponsorLogoScreen->clip;
  EXPECT_EQ(sponsor->parent(), s.game.clip.get());  // above the scaled frame
  EXPECT_EQ(s.host.stage().frameRate(), 45);
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  sponsor->child("btn")->dispatchEvent(press);
  ASSERT_EQ(s.links.opened.size(), 1u);
  EXPECT_EQ(s.links.opened[0], dinerGame::utils::APIHelper::sponsorURL);

  // Running as many frames as the clip has plays it to its end, which removes the sponsor's clip
  // and starts the studio logo.
  s.host.runFrames(sponsor->totalFrames());
  EXPECT_FALSE(s.game.sponsorLogoScreen);
  EXPECT_FALSE(sponsor->parent());
  ASSERT_TRUE(s.game.marrowbyLogoScreen);
  EXPECT_EQ(s.host.stage().frameRate(), 24);

  auto studio = s.game.marrowbyLogoScreen->clip;
  studio->child("btn")->dispatchEvent(press);
  EXPECT_EQ(s.links.opened.back(), dinerGame::utils::APIHelper::studioURL);
  s.host.runFrames(studio->totalFrames());
  EXPECT_FALSE(s.game.marrowbyLogoScreen);
  // With both logos over, the stage is at 30 again, neither logo's 45 nor 24.
  EXPECT_EQ(s.host.stage().frameRate(), 30);
  EXPECT_EQ(s.openPanels("SplashScreen"), 1);
}

}  // namespace
