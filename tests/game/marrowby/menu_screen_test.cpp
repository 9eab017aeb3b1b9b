// Panel screens: where the panels come to rest by kind, the button row, the
// raised button, the mute control, easing and slide-out, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "support/MenuFixture.hpp"

using marrowby::api::assets::MenuScreen;
using marrowby::api::assets::SmartButton;
using marrowby::api::data::MenuScreenData;
using testing_support::MenuFixture;

namespace {

// The art stand-ins: top panel 100 high, bottom panel 160, mute buttons 32 x 32.
constexpr double kTopHeight = 100;
// Has to match the size of the mute art, since the expected positions are worked out from it: a 10
// px margin from a right edge at 700 gives 700 - 10 - 32 = 658.
constexpr double kMute = 32;

struct MenuScreens : MenuFixture, ::testing::Test {
  MenuScreen& open(MenuScreenData& d) {
    api.createScreen(d);
    return *api.screenSet.back();
  }
  // Counts the frame handlers on the top panel. hasEventListener could only tell none from some,
  // while a doubled handler shows up here as 2. A missing table entry means that no handler is
  // listed and counts as 0.
  std::size_t easingListeners(const MenuScreen& s) {
    auto* type = s.topPanel->listenerTable()->find(rt::Event::ENTER_FRAME);
    return type ? type->list.size() : 0;
  }
};

// Lists the x of the strip's children in display order, relative to the strip and not to the
// stage.
std::vector<double> stripXs(const MenuScreen& s) {
  std::vector<double> out;
  for (int i = 0; i < s.buttonStrip->numChildren(); ++i) out.push_back(s.buttonStrip->getChildAt(i)->x());
  return out;
}

TEST_F(MenuScreens, PanelsStartOutsideAndRestByKind) {
  // Normal panels start just off the stage: the top one at -100, the bottom one at 480. Splash and
  // promo panels start on it, 60 px apart (the top one's lower edge at 210, the bottom one at
  // 270), and move away from each other. The last two rows fix the precedence: splash beats every
  // other flag, and promo beats slim. "no top" leaves the top panel at its start and rests the
  // bottom one at the slim height.
  struct Case {
    const char* kind;
    bool splash, slim, promo, noTop;
    double topStart, bottomStart;
    double topRest, bottomRest;
    double stripY;
  } cases[] = {
      {"normal", false, false, false, false, -kTopHeight, 480, 43 - kTopHeight, 379, 11},
      {"slim", false, true, false, false, -kTopHeight, 480, 43 - kTopHeight, 420, 11},
      {"no top", false, false, false, true, -kTopHeight, 480, -kTopHeight, 420, 11},
      {"splash", true, false, false, false, 210 - kTopHeight, 270, 73 - kTopHeight, 360, 45},
      {"promo", false, false, true, false, 210 - kTopHeight, 270, 73 - kTopHeight, 343, 6},
      {"splash wins over the rest", true, true, true, true, 210 - kTopHeight, 270, 73 - kTopHeight, 360, 45},
      {"promo wins over slim", false, true, true, false, 210 - kTopHeight, 270, 73 - kTopHeight, 343, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto& d = api.defineScreen(c.kind, "", true, "TITLE", true, "top right", c.splash, c.slim, c.promo, c.noTop);
    MenuScreen& s = open(d);
    EXPECT_EQ(s.topPanel->y(), c.topStart);
    EXPECT_EQ(s.bottomPanel->y(), c.bottomStart);
    EXPECT_EQ(s.buttonStrip->y(), c.stripY);
    // The panel rests at a negative y, so negating the target gives the stage's top edge in panel
    // coordinates: a rest of -57 puts the title at 57.
    EXPECT_EQ(s.titleField->y(), -s.topTargetY);  // the visible top edge
    EXPECT_EQ(s.titleField->width(), 640);
    // The longest trip is 137 px, from 110 to -27. Losing a quarter of the distance each frame
    // brings it under 1 px after 18 frames, so 40 leaves ample room.
    host.runFrames(40);
    EXPECT_EQ(s.topPanel->y(), c.topRest);
    EXPECT_EQ(s.bottomPanel->y(), c.bottomRest);
    EXPECT_FALSE(s.isAnimating());
    api.removeScreen(c.kind);
  }
}

// Buttons follow each other with 4 px gaps: 0, 80 + 4 = 84, 84 + 112 + 4 = 200. The row ends at
// 200 + 48 = 248, so the strip goes to (640 - 248) / 2 = 196. An empty strip has no width and
// lands on the centre line, 320.
TEST_F(MenuScreens, StripButtonsSitInARowCentredOnItsWidth) {
  auto& empty = api.defineScreen("Empty", "");
  EXPECT_EQ(open(empty).buttonStrip->x(), 320);

  auto& three = api.defineScreen("Three", "");
  three.setupNormalButton("A", "a", false, 80);   // 80
  three.setupNormalButton("B", "b", false, 100);  // 112
  three.setupNormalButton("C", "c", false, 40);   // 48
  MenuScreen& s = open(three);
  EXPECT_EQ(stripXs(s), (std::vector<double>{0, 84, 200}));
  EXPECT_EQ(s.buttonStrip->width(), 248);
  EXPECT_EQ(s.buttonStrip->x(), 196);
  EXPECT_EQ(s.buttonStrip->parent(), s.bottomPanel.get());
}

// The large button takes no slot in the row, wherever it is listed. Three 144 px buttons with 4 px
// gaps make 440, hence the strip's x of (640 - 440) / 2 = 100 in both screens.
TEST_F(MenuScreens, TheLargeButtonsPlaceInTheListDoesNotMoveTheRow) {
  // The start-of-day panel lists its strip first; the main menu its large button first.
  auto& startDay = api.defineScreen("StartDayPanel", "");
  startDay.setupTopButton("QUIT", "clickQuit", true);
  startDay.setupNormalButton("View Parade", "clickParade", true, 130);
  startDay.setupNormalButton("Visit Shop", "clickShop", true, 130);
  startDay.setupNormalButton("Decorate Lobby", "clickEditLobby", true, 130);
  startDay.setupLargeButton("Continue ►", "clickContinue", false, true, 130, true);
  auto& menu = api.defineScreen("MainMenu", "");
  menu.setupLargeButton("Continue ►", "clickContinue", false, true, 130, true);
  menu.setupNormalButton("View Parade", "clickParade", true, 130);
  menu.setupNormalButton("Visit Shop", "clickShop", true, 130);
  menu.setupNormalButton("Decorate Lobby", "clickEditLobby", true, 130);
  menu.setupTopButton("QUIT", "clickQuit", true);
  MenuScreen& a = open(startDay);
  MenuScreen& b = open(menu);
  EXPECT_EQ(stripXs(a), (std::vector<double>{0, 148, 296}));
  EXPECT_EQ(stripXs(b), stripXs(a));
  EXPECT_EQ(b.buttonStrip->x(), a.buttonStrip->x());
  EXPECT_EQ(a.buttonStrip->x(), 100);
  EXPECT_EQ(a.largeButton->x(), b.largeButton->x());
  EXPECT_EQ(a.largeButton->x(), 251);  // 138 wide, centred
  EXPECT_EQ(a.largeButton->y(), 45);
  EXPECT_FALSE(a.largeButton->isEnabled);
  // The strip lies above the large button.
  EXPECT_GT(a.bottomPanel->getChildIndex(a.buttonStrip), a.bottomPanel->getChildIndex(a.largeButton));
}

TEST_F(MenuScreens, TopButtonFollowsTheVisibleLeftEdge) {
  auto& d = api.defineScreen("SlotSelect", "", true, "CHOOSE A SLOT");
  d.setupTopButton("BACK", "clickBack", true);
  d.setupLargeButton("Continue ►", "clickContinue");
  // Set before the screen is opened, so that the layout finds it. The button keeps 12 px from this
  // edge: -50 + 12 = -38.
  game.OFFSCREEN_LEFT = -50;
  MenuScreen& s = open(d);
  EXPECT_EQ(s.topButton->x(), -38);
  EXPECT_EQ(s.topButton->y(), -s.topTargetY + 7);
  EXPECT_EQ(s.topButton->parent(), s.topPanel.get());

  // Without a game object to read the edge from, the button stays at the game's edge.
  marrowby::api::MarrowbyAPI bare(nullptr, root, overlay, 640, 480);
  auto& d2 = bare.defineScreen("SlotSelect", "");
  d2.setupTopButton("BACK", "clickBack", true);
  bare.createScreen(d2);
  EXPECT_EQ(bare.screenSet.back()->topButton->x(), 12);
  EXPECT_TRUE(log.has("3:"));
  EXPECT_TRUE(log.has("ERR: "));
}

// A slim bottom panel rests at 420 and shows only its top 60 px. At the usual y of 45 most of the
// large button would hang below the stage, so it goes up to 7.
TEST_F(MenuScreens, SlimPanelsRaiseTheLargeButton) {
  auto& d = api.defineScreen("CharacterEditor", "", true, "CREATE YOUR CHARACTER", true, "top right", false, true);
  d.setupLargeButton("Hire ►", "clickContinue", false, false, 130);
  MenuScreen& s = open(d);
  EXPECT_EQ(s.largeButton->y(), 7);
  EXPECT_EQ(s.largeButton->width(), 138);
}

// The background starts 13 px left of the button and 5 px above it, and is added below it in the
// display order so that it does not cover it. It also reaches 20 px above the bottom panel, which
// matters when the panel slides out.
TEST_F(MenuScreens, ARaisedButtonStandsOnItsBackgroundAndLeavesTheGameAreaOnTheWayOut) {
  auto& d = api.defineScreen("Splash", "", false, "", true, "bottom right", true);
  d.setupLargeButton("Play ►", "clickStart", true, false, -1, true);
  MenuScreen& s = open(d);
  ASSERT_TRUE(s.hasRaisedButton);
  EXPECT_EQ(s.largeButton->width(), 184);
  EXPECT_EQ(s.largeButton->x(), 228);
  EXPECT_EQ(s.largeButton->y(), -15);
  EXPECT_EQ(s.raisedButtonBG->x(), 215);
  EXPECT_EQ(s.raisedButtonBG->y(), -20);
  EXPECT_LT(s.bottomPanel->getChildIndex(s.raisedButtonBG), s.bottomPanel->getChildIndex(s.largeButton));

  host.runFrames(40);
  // Sets new targets and disables the button at once; the panels themselves move in the frames
  // that follow. The bottom target is 20 px beyond the 485 of a panel without a raised button, so
  // the background's top ends at 505 - 20 = 485, clear of the 480 px stage. Sliding out does not
  // remove the screen.
  s.startTransitionOut();
  EXPECT_EQ(s.bottomTargetY, 505);
  EXPECT_EQ(s.topTargetY, -105);
  EXPECT_FALSE(s.largeButton->isEnabled);
  host.runFrames(40);
  EXPECT_EQ(s.bottomPanel->y(), 505);
  EXPECT_EQ(s.topPanel->y(), -105);
  EXPECT_TRUE(api.hasScreen("Splash"));
}

// On promo screens the strip covers the full width from x 0, so its children's positions are also
// panel positions. The first button goes left of the large one (251 - 4 - 80 = 167) and the second
// right of it (251 + 138 + 4 = 393). A third has no place: it stays at 0 and an error is logged.
TEST_F(MenuScreens, PromoStripButtonsFlankTheLargeButton) {
  auto& d = api.defineScreen("Promo", "", false, "", true, "bottom right", false, false, true);
  d.setupLargeButton("Play ►", "clickStart", false, false, 130);  // 138 at 251
  d.setupNormalButton("Left", "l", false, 80);
  d.setupNormalButton("Right", "r", false, 80);
  d.setupNormalButton("Extra", "x", false, 80);
  MenuScreen& s = open(d);
  EXPECT_EQ(s.buttonStrip->x(), 0);
  EXPECT_EQ(s.buttonStrip->width(), 640);
  EXPECT_EQ(stripXs(s), (std::vector<double>{251 - 4 - 80, 251 + 138 + 4, 0}));
  EXPECT_TRUE(log.has("API ERROR: Too many extra buttons for a Promo screen."));
  // The mute control overhangs the right edge by a pixel, near the panel's top.
  EXPECT_EQ(s.muteButton->x(), 640 + 1 - kMute);
  EXPECT_EQ(s.muteButton->y(), 2);
}

TEST_F(MenuScreens, MuteControlPositions) {
  // Moves the visible right edge beyond the 640 px game width. "top right" must follow it, while
  // "bottom center" must still centre on 640, at 304.
  game.OFFSCREEN_RIGHT = 700;
  struct Case {
    const char* position;
    bool inTop;
    bool shown;
    double x;
    double yFromEdge;  // below the top edge, or above the bottom edge
  } cases[] = {
      {"top right", true, true, 700 - 10 - kMute, 3},
      {"top left", true, true, 10, 3},
      {"bottom center", false, true, (640 - kMute) / 2, 10},
      {"bottom left", false, true, 10, 10},
      {"left", false, false, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    auto& d = api.defineScreen(c.position, "", false, "", true, c.position);
    MenuScreen& s = open(d);
    EXPECT_EQ(s.muteButton->x(), c.x);
    EXPECT_EQ(s.unmuteButton->x(), s.muteButton->x());
    EXPECT_EQ(s.unmuteButton->y(), s.muteButton->y());
    // "left" picks no panel, so the control is built and given its x but has no parent. There is
    // no edge to measure y from, so the remaining checks are skipped.
    if (!c.shown) {
      EXPECT_EQ(s.muteButton->parent(), nullptr);
      continue;
    }
    if (c.inTop) {
      EXPECT_EQ(s.muteButton->parent(), s.topPanel.get());
      EXPECT_EQ(s.muteButton->y(), -s.topTargetY + c.yFromEdge);
    } else {
      EXPECT_EQ(s.muteButton->parent(), s.bottomPanel.get());
      // Worked for a normal panel: the visible part is 480 - 379 = 101 px high, and 101 - 32 - 10
      // puts the button at 59.
      EXPECT_EQ(s.muteButton->y(), 480 - s.bottomTargetY - kMute - c.yFromEdge);
    }
  }
  // With the mute control switched off, the button is not built at all, unlike the "left" case,
  // where it exists without a parent.
  auto& off = api.defineScreen("ShopScreen", "", false, "", false, "");
  EXPECT_EQ(open(off).muteButton, nullptr);
}

TEST_F(MenuScreens, APanelOpenedWhileMutedShowsTheUnmuteButton) {
  auto& d = api.defineScreen("MainMenu", "");
  // Must come before open, because the choice between the two buttons is checked as the panel
  // opens. From then on each press flips isMuted and swaps which button is visible; the unmute
  // press also makes the API send "unmuteSound".
  api.isMuted = true;
  MenuScreen& s = open(d);
  EXPECT_FALSE(s.muteButton->visible());
  EXPECT_TRUE(s.unmuteButton->visible());
  host.runFrames(40);
  std::vector<std::string> requests;
  api.addEventListener("unmuteSound", [&](rt::Event& e) { requests.push_back(e.type()); });
  press(*s.unmuteButton);
  EXPECT_EQ(requests, std::vector<std::string>{"unmuteSound"});
  EXPECT_FALSE(api.isMuted);
  EXPECT_TRUE(s.muteButton->visible());
  EXPECT_FALSE(s.unmuteButton->visible());
  press(*s.muteButton);
  EXPECT_TRUE(api.isMuted);
  EXPECT_FALSE(s.muteButton->visible());
}

// Each frame covers a quarter of the distance left, which alone would approach the target without
// reaching it. The snap ends the movement, and a distance of exactly 1 already counts as near
// enough.
TEST_F(MenuScreens, EasingMovesAQuarterAndSnapsWithinOnePixel) {
  auto& d = api.defineScreen("MainMenu", "");
  MenuScreen& s = open(d);
  host.runFrames(1);
  EXPECT_EQ(s.topPanel->y(), -100 + 43.0 / 4);
  EXPECT_EQ(s.bottomPanel->y(), 480 - 101.0 / 4);

  // One panel sits just outside the snap range and the other on its limit. The top one moves 0.375
  // and is still 1.125 away, the bottom one lands, and isAnimating must stay true until both have
  // arrived.
  s.topPanel->setY(s.topTargetY - 1.5);
  s.bottomPanel->setY(s.bottomTargetY + 1);
  host.runFrames(1);
  EXPECT_EQ(s.topPanel->y(), s.topTargetY - 1.5 + 1.5 / 4);
  EXPECT_EQ(s.bottomPanel->y(), s.bottomTargetY);  // exactly 1 away: snapped
  EXPECT_TRUE(s.isAnimating());                    // the top panel is not there yet
  s.topPanel->setY(s.topTargetY - 1);
  host.runFrames(1);
  EXPECT_EQ(s.topPanel->y(), s.topTargetY);
  EXPECT_FALSE(s.isAnimating());
}

// Reverses panels that are still sliding in, and asks twice. A second handler would ease the
// panels twice per frame, so exactly one may be attached. After two frames the bottom panel is at
// 435.8125; the new target of 485 takes it to about 448.1 in the next.
TEST_F(MenuScreens, SlidingOutTwiceAttachesOneHandlerAndTurnsPanelsRound) {
  auto& d = api.defineScreen("MainMenu", "");
  d.setupNormalButton("HELP", "clickHelp");
  MenuScreen& s = open(d);
  host.runFrames(2);
  const double midway = s.bottomPanel->y();
  s.startTransitionOut();
  s.startTransitionOut();
  EXPECT_EQ(easingListeners(s), 1u);
  host.runFrames(1);
  EXPECT_GT(s.bottomPanel->y(), midway);  // heading down again
  host.runFrames(40);
  EXPECT_EQ(s.bottomPanel->y(), 485);
  EXPECT_EQ(s.topPanel->y(), -105);
  EXPECT_FALSE(s.isAnimating());
  EXPECT_FALSE(s.buttonStrip->getChildAt(0).as<SmartButton>()->isEnabled);
}

TEST_F(MenuScreens, TitleFieldIsThereEvenWithoutATitle) {
  // The title flag is false, so the text given is dropped. The field is still created and
  // attached, which lets setTitle fill it later and refit its height to the text.
  auto& shop = api.defineScreen("ShopScreen", "", false, "IGNORED");
  MenuScreen& s = open(shop);
  EXPECT_EQ(s.titleField->text(), "");
  EXPECT_EQ(s.titleField->parent(), s.topPanel.get());
  s.setTitle("NEW");
  EXPECT_EQ(s.titleField->text(), "NEW");
  EXPECT_EQ(s.titleField->height(), s.titleField->textHeight() + 4);
  EXPECT_EQ(s.titleField->getTextFormat().color, 0xAEAEAEu);
}

// Panel content that records the state of the display list at the moment it is destroyed. The API
// creates and destroys the object, so the results are kept in statics that the test can read
// afterwards; -1 means destroy has not run.
struct OrderedContent : marrowby::api::utils::PanelContent {
  // Has the parameters the class registry passes when it builds content; only the clip is kept,
  // for destroy to look into.
  OrderedContent(dinerGame::core::GameModule*, rt::Ref<rt::MovieClip> clip, rt::Value) : clip(std::move(clip)) {}
  void destroy() override {
    // The content goes first: the panel's buttons are still in place.
    auto large = clip->getChildAt(clip->numChildren() - 1).as<rt::MovieClip>();
    buttonsAtDestroy = large->numChildren();
    ++destroyed;
  }
  rt::Ref<rt::MovieClip> clip;
  static inline int destroyed = 0;
  static inline int buttonsAtDestroy = -1;
};

TEST_F(MenuScreens, ClosingDestroysTheContentFirstAndDetachesTheEasing) {
  // The screen refers to its content class by this name, so the class has to be registered before
  // showScreen builds the panel.
  marrowby::api::utils::panelClasses().add<OrderedContent>("test.screens.OrderedContent");
  auto& d = api.defineScreen("EndOfDay", "test.screens.OrderedContent");
  d.setupLargeButton("Continue ►", "clickContinue");
  d.setupNormalButton("A", "a");
  d.setupTopButton("QUIT", "clickQuit", true);
  api.showScreen("EndOfDay");
  MenuScreen* s = api.screenSet.back().get();
  host.runFrames(1);  // still easing
  ASSERT_TRUE(s->isAnimating());
  // These hold on to the panel and the strip so that both can still be examined once the screen
  // has been removed.
  auto top = s->topPanel;
  auto strip = s->buttonStrip;
  // Taken in mid-movement. If the frame handler survived the removal, the five frames at the end
  // would carry the panel away from this value.
  const double topY = top->y();

  api.removeScreen("EndOfDay");
  EXPECT_EQ(OrderedContent::destroyed, 1);
  EXPECT_GT(OrderedContent::buttonsAtDestroy, 1);
  EXPECT_FALSE(top->hasEventListener(rt::Event::ENTER_FRAME));
  EXPECT_EQ(strip->numChildren(), 0);
  EXPECT_EQ(overlay->numChildren(), 0);
  host.runFrames(5);  // the panel is gone; nothing moves what it left behind
  EXPECT_EQ(top->y(), topY);
}

}  // namespace
