/*
 * Drives the title screen by pressing its buttons and stepping frames, then reads the result from
 * its clips, from the game's state and from the recorded sounds, links and trace lines. Platform
 * and screen-size flags take effect when a title is built, so tests that change them reopen the
 * title afterwards. Start plays the iris out before the slot page replaces the title, so those
 * checks run over many frames, while the settings buttons act at once. Recorded sounds pile up
 * from start-up on, so tests that compare them clear the list first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TitleSlotsGame.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/SharedObject.hpp"

namespace title_slots_test {
namespace {

using dinerGame::screens::SplashScreen;

// Short cuts to the parts of the title clip. Each call looks the clip up again, so after
// reopenTitle() it gives the new title's part and not the old one's.
class TitleScreen : public TitleSlotsGame {
 protected:
  rt::MovieClip& iris() { return *titleClip().mc("iris"); }
  rt::MovieClip& settings() { return *titleClip().mc("settings"); }
  // Frame 1 is the marked button and frame 2 the unmarked one.
  int qualityFrame(const char* button) {
    return titleClip().path<rt::MovieClip>(std::string("settings.quality_panel.") + button)->currentFrame();
  }
  std::string versionText() { return settings().tf("version_txt")->text(); }
  // Tap n presses the settings button named "cheat" plus n, so 3 presses "cheat3".
  void tapCheats(const std::vector<int>& taps) {
    for (int t : taps) press(settings(), "cheat" + std::to_string(t));
  }
};

TEST_F(TitleScreen, StartUpShowsTheIrisOpenAndAReturnPlaysItIn) {
  EXPECT_EQ(iris().currentFrameLabel(), "open");
  EXPECT_FALSE(iris().isPlaying());
  frames(3);
  EXPECT_EQ(iris().currentFrameLabel(), "open");

  // A title already shown is kept as it is.
  auto* shown = game.splashScreen.get();
  game.showSplashScreen(true);
  EXPECT_EQ(game.splashScreen.get(), shown);
  EXPECT_EQ(iris().currentFrameLabel(), "open");
  // A second title would have added another child to the stage.
  EXPECT_EQ(game.gameStage->numChildren(), 1);

  // Only a title built anew with true starts at "irisin"; the one at start-up was already open.
  reopenTitle(true);
  EXPECT_EQ(iris().currentLabel(), "irisin");
  frames(3);
  EXPECT_TRUE(iris().isPlaying());
  EXPECT_EQ(iris().currentLabel(), "irisin");
  // After 33 frames in all the iris has reached "open" and must have stopped there.
  frames(30);
  EXPECT_EQ(iris().currentLabel(), "open");
  EXPECT_FALSE(iris().isPlaying());
}

TEST_F(TitleScreen, ShowingTheTitleClosesTheOpenSlotAndPlaysTheTitleMusic) {
  // A title already on show is kept as it is, so it has to go first for showSplashScreen() to
  // build one.
  game.removeSplashScreen();
  game.userData->createNewSlot(2, "Sam", "zovid");
  ASSERT_EQ(game.userData->whichSlot, 2);
  game.showSplashScreen(true);
  EXPECT_EQ(game.userData->whichSlot, 0);
  // The track may still be fading in, so either field naming it will do.
  EXPECT_TRUE(game.soundManager->playingWhichTrack == "title" || game.soundManager->fadingWhichTrack == "title");
  EXPECT_EQ(titleClip().parent(), game.gameStage.get());
  EXPECT_DOUBLE_EQ(titleClip().scaleX(), 0.625);
}

TEST_F(TitleScreen, TwoTapsOnStartOpenTheSlotsOnceWhenTheIrisCloses) {
  sounds.clear();
  press(titleClip(), "play_btn");
  frames(5);
  // Five frames in, the iris is still closing, so this tap lands on a title that has already been
  // told to leave.
  press(titleClip(), "play_btn");
  EXPECT_EQ(iris().currentLabel(), "irisout");
  // The title goes away when the iris has closed. Until then no slot page may be open, which is
  // checked before each frame; 40 is only an upper limit.
  for (int i = 0; i < 40 && game.splashScreen; ++i) {
    EXPECT_EQ(openPanels("SlotSelect"), 0);
    frames(1);
  }
  EXPECT_EQ(game.splashScreen, nullptr);
  EXPECT_EQ(openPanels("SlotSelect"), 1);
  // Gives the second tap time to open another slot page, if it had started one.
  frames(40);
  EXPECT_EQ(openPanels("SlotSelect"), 1);
  // Two clicks, and the slot page's tray slides in once.
  EXPECT_EQ(sounds.names(), (std::vector<std::string>{"buttonclick.wav", "buttonclick.wav", "trayslide.wav"}));
}

// The quality panel shows only off iOS, and the game starts as on iOS.
TEST_F(TitleScreen, TheQualityPanelShowsOnlyOffIOS) {
  EXPECT_TRUE(game.isIOS);
  EXPECT_FALSE(settings().child("quality_panel")->visible());
  game.isIOS = false;
  // The panel's visibility is settled when the title is built, so the changed flag needs a new
  // title.
  reopenTitle(false);
  EXPECT_TRUE(settings().child("quality_panel")->visible());
}

TEST_F(TitleScreen, QualityButtonsMarkLowInAnyLetterCase) {
  // logged tells whether opening the settings traces the quality. That happens for whatever isn't
  // "low": "best" leaves "(default is best)", "LOW" leaves nothing.
  struct Case {
    std::string quality;
    int low, high;
    bool logged;
  };
  for (const Case& c : std::vector<Case>{{"low", 1, 2, false},
                                         {"LOW", 1, 2, false},
                                         {"Low", 1, 2, false},
                                         {"medium", 2, 1, true},
                                         {"high", 2, 1, true},
                                         {"best", 2, 1, true},
                                         {"", 2, 1, true}}) {
    SCOPED_TRACE(c.quality);
    game.defaultQuality = c.quality;
    // Lines of earlier passes would otherwise satisfy the check below.
    trace.lines.clear();
    // The marks are brought up to date when the settings open, so each pass opens them anew and
    // closes them at its end.
    press(titleClip(), "settings_btn");
    EXPECT_TRUE(settings().visible());
    EXPECT_EQ(qualityFrame("low_btn"), c.low);
    EXPECT_EQ(qualityFrame("high_btn"), c.high);
    EXPECT_EQ(trace.has("(default is " + c.quality + ")"), c.logged);
    press(settings(), "back_btn");
    EXPECT_FALSE(settings().visible());
  }
}

// A choice has to reach three places: the game's field, the stage and the stored "QualitySetting"
// object. The high button puts "medium" in all three.
TEST_F(TitleScreen, TheHighButtonStoresMediumQuality) {
  game.isIOS = false;
  reopenTitle(false);
  press(titleClip(), "settings_btn");
  sounds.clear();
  struct Case {
    const char* button;
    std::string stored;
    int low, high;
  };
  // Low comes first, so the second press has to move the mark back as well as set it.
  for (const Case& c : std::vector<Case>{{"low_btn", "low", 1, 2}, {"high_btn", "medium", 2, 1}}) {
    SCOPED_TRACE(c.button);
    press(settings(), std::string("quality_panel.") + c.button);
    EXPECT_EQ(game.defaultQuality, c.stored);
    EXPECT_EQ(host.stage().quality(), c.stored);
    EXPECT_EQ(registry.getLocal("QualitySetting", "/")->dataRecord().find("quality")->toText(), c.stored);
    EXPECT_EQ(qualityFrame("low_btn"), c.low);
    EXPECT_EQ(qualityFrame("high_btn"), c.high);
  }
  // The quality buttons make no click, unlike the settings button cleared away above.
  EXPECT_TRUE(sounds.names().empty());
}

// The hidden sequence: five right taps in a row toggle cheat mode; a wrong tap
// starts it over without counting as a first step; opening the settings starts
// it over too.
TEST_F(TitleScreen, CheatTapsToggleCheatModeOnlyOnFiveRightTapsInARow) {
  // Taken from the screen's own constant, so the test follows the sequence if it changes.
  const std::vector<int> right(SplashScreen::CHEAT_SEQUENCE.begin(), SplashScreen::CHEAT_SEQUENCE.end());
  press(titleClip(), "settings_btn");
  const std::string version = versionText();
  EXPECT_EQ(version, "Version 1.0.3");

  // A wrong third tap that is the sequence's first: it starts nothing, so the
  // rest of the sequence after it switches nothing.
  ASSERT_NE(right[2], right[0]);
  tapCheats({right[0], right[1], right[0]});
  EXPECT_EQ(title().hitWhichCheat, 0);
  // Had the wrong tap counted as step one, these four would have made five and switched the mode
  // on.
  tapCheats({right[1], right[2], right[3], right[4]});
  EXPECT_FALSE(game.isCheatMode);

  // Four right taps, then the settings opened again: starts over.
  press(titleClip(), "settings_btn");
  tapCheats({right[0], right[1], right[2], right[3]});
  EXPECT_EQ(title().hitWhichCheat, 4);
  press(titleClip(), "settings_btn");
  EXPECT_EQ(title().hitWhichCheat, 0);
  // This is the tap that would have completed the four before the reopening.
  tapCheats({right[4]});
  EXPECT_FALSE(game.isCheatMode);

  press(titleClip(), "settings_btn");
  sounds.clear();
  tapCheats(right);
  EXPECT_TRUE(game.isCheatMode);
  // The count returns to 0 on success, so the same five taps can switch the mode off straight
  // away.
  EXPECT_EQ(title().hitWhichCheat, 0);
  EXPECT_EQ(versionText(), "*** ON ***");
  tapCheats(right);
  EXPECT_FALSE(game.isCheatMode);
  EXPECT_EQ(versionText(), "*** OFF ***");
  // One sound for on and one for off; the single taps add none of their own.
  EXPECT_EQ(sounds.names(), (std::vector<std::string>{"customer_overjoyed.wav", "customer_pissed.wav"}));
}

TEST_F(TitleScreen, MutingHidesItsButtonSilentlyAndUnmutingClicksAfterTheSoundIsBack) {
  press(titleClip(), "settings_btn");
  sounds.clear();
  press(settings(), "mute_btn");
  EXPECT_TRUE(game.soundManager->isMute);
  EXPECT_FALSE(settings().child("mute_btn")->visible());
  EXPECT_TRUE(settings().child("unmute_btn")->visible());
  // The mute button leaves no click in the list.
  EXPECT_TRUE(sounds.names().empty());

  press(settings(), "unmute_btn");
  EXPECT_FALSE(game.soundManager->isMute);
  EXPECT_TRUE(settings().child("mute_btn")->visible());
  EXPECT_FALSE(settings().child("unmute_btn")->visible());
  // A click is recorded only because the mute is lifted before it is played; in the other order it
  // would be lost.
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"buttonclick.wav"});
  EXPECT_EQ(sounds.master(), 1.0f);
}

TEST_F(TitleScreen, StoreAndMoreGamesPagesOpenInTheBrowser) {
  for (const char* button : {"promo_btn", "promo2_btn", "promo3_btn", "moregames_btn"}) press(titleClip(), button);
  // Links are compared in the order pressed. Only the last one carries a platform, "iOS" because
  // the game starts as on iOS.
  EXPECT_EQ(links.opened, (std::vector<std::string>{SplashScreen::PROMO_URL, SplashScreen::PROMO_TWO_URL,
                                                    SplashScreen::PROMO_THREE_URL,
                                                    std::string(SplashScreen::MORE_GAMES_URL) + "?platform=iOS"}));
  EXPECT_FALSE(titleClip().child("moregamesMC")->visible());
}

TEST_F(TitleScreen, AnAddressThatIsNotAWebPageIsLoggedAndOpensNothing) {
  // The address is a field of the screen, so it can be replaced on the open title before the
  // press.
  title().moreGamesURL = "javascript:alert(1)";
  press(titleClip(), "moregames_btn");
  EXPECT_TRUE(links.opened.empty());
  EXPECT_TRUE(trace.has("Error opening More Games page"));
  // The refused address leaves the title on show.
  EXPECT_NE(game.splashScreen, nullptr);
}

TEST_F(TitleScreen, GameCenterButtonsShowOnlyWithGameCenter) {
  // Asks the helper instead of assuming an answer, so the test holds with or without achievements.
  // The logo shows exactly when the two buttons don't.
  const bool gameCenter = game.apiHelper->hasAchievements();
  EXPECT_EQ(settings().child("achievements_btn")->visible(), gameCenter);
  EXPECT_EQ(settings().child("leaderboard_btn")->visible(), gameCenter);
  EXPECT_EQ(settings().child("logo")->visible(), !gameCenter);
}

TEST_F(TitleScreen, SmallScreensStopAndHideTheStars) {
  EXPECT_TRUE(titleClip().child("stars")->visible());
  game.isSmallScreen = true;
  reopenTitle(false);
  EXPECT_FALSE(titleClip().child("stars")->visible());
  // Being hidden and being stopped are separate states of a clip, so both are checked.
  EXPECT_FALSE(titleClip().mc("stars")->isPlaying());
}

TEST_F(TitleScreen, DestroyTakesTheClipOffTheGameStage) {
  // Holding the clip keeps it alive for the checks after its title is gone.
  auto clip = title().clip;
  const int children = game.gameStage->numChildren();
  game.removeSplashScreen();
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_EQ(game.gameStage->numChildren(), children - 1);
  // Removing the title is not the same as pressing start: no slot page may follow, even after the
  // time an iris needs to close.
  frames(40);
  EXPECT_EQ(openPanels("SlotSelect"), 0);
}

}  // namespace
}  // namespace title_slots_test
