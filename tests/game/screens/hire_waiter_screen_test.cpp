/*
 * Opens the waiter choice on day 3 for different chefs and follows it to the screen that comes
 * next. The fixture fills a save slot and shows the screen, and its press helper calls the panel
 * handlers directly instead of clicking. One test checks which offers each chef gets; the others
 * pick a waiter and run frames until the game drops the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BetweenDaysGame.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"

namespace {

using dinerGame::screens::HireWaiterScreen;

struct Hiring : screens_test::BetweenDaysShell {
  // Base classes are built before members, so the shell's game exists when this reference is
  // bound.
  dinerGame::data::UserData& user = *game.userData;
  explicit Hiring(const std::string& chef) {
    user.createNewSlot(1, "Pat", chef);
    user.currentDay = 3;
    game.realUnlock = false;
    game.realHire = true;
  }
  HireWaiterScreen& open() {
    game.showNewHireScreen();
    return *game.hireWaiterScreen;
  }
  static void press(HireWaiterScreen& s, int panel) {
    rt::Event click("click");
    if (panel == 1) s.clickPanelOne(click);
    if (panel == 2) s.clickPanelTwo(click);
    if (panel == 3) s.clickPanelThree(click);
  }
};

TEST(HireWaiterScreen, OffersByChef) {
  const struct {
    const char* chef;
    std::vector<std::string> offers;
  } rows[] = {{"zovid", {"female", "custom"}}, {"davo", {"male", "custom"}}, {"custom", {"male", "female", "custom"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.chef);
    EXPECT_EQ(HireWaiterScreen::offersFor(row.chef), row.offers);
    Hiring t(row.chef);
    HireWaiterScreen& s = t.open();
    auto character = s.clip->mc("character");
    const bool two = row.offers.size() == 2;
    EXPECT_EQ(character->child("custom_panel")->visible(), !two);
    if (two) {
      EXPECT_EQ(character->x(), 227);
    }
    // The panel shows the first offer whatever its own name says: for chef zovid that is the
    // female waiter, for davo and custom the male.
    EXPECT_EQ(character->path<rt::TextField>("zovid_panel.name_txt")->text(),
              row.offers[0] == "male" ? dinerGame::data::WorkerData::PREMADE_MALE_NAME
                                      : dinerGame::data::WorkerData::PREMADE_FEMALE_NAME);
    EXPECT_EQ(character->currentFrame(), 1);
    // With two offers the third button does nothing.
    Hiring::press(s, 3);
    EXPECT_EQ(s.isClosing, !two);
  }
}

// A premade waiter is hired once, however often the panels are pressed while
// the choice closes; the unlock cards then open with the hire card.
TEST(HireWaiterScreen, PremadeWaiterIsHiredOnce) {
  Hiring t("zovid");
  HireWaiterScreen& s = t.open();
  rt::Event down("mouseDown");
  s.clickContinue(down);
  EXPECT_FALSE(s.clip->child("continue_btn")->visible());
  EXPECT_TRUE(s.clip->child("chooselabel")->visible());
  t.host.runFrames(15);
  Hiring::press(s, 1);
  Hiring::press(s, 2);
  // The female premade waiter is selected under the key davo. Panel 2 offers custom to this chef,
  // so davo also shows that the second press was ignored.
  EXPECT_EQ(s.selectedCharacter, "davo");
  EXPECT_TRUE(t.user.didCreateWaiter);
  EXPECT_EQ(t.user.waiterName, dinerGame::data::WorkerData::PREMADE_FEMALE_NAME);
  auto character = s.clip->mc("character");
  int leftOn = 0;
  for (int i = 0; i < 60 && !leftOn; ++i) {
    // The frame is read before the step because the screen may be gone after it; one more is the
    // frame that step entered. If the screen never closes, leftOn stays 0 and the check below
    // fails.
    const int frame = character->currentFrame();
    t.host.runFrames(1);
    if (!t.game.hireWaiterScreen) leftOn = frame + 1;
  }
  EXPECT_EQ(leftOn, character->totalFrames());
  EXPECT_TRUE(t.called("unlock(true)"));
}

// The custom waiter is made in the waiter editor, which hires it there.
TEST(HireWaiterScreen, CustomOpensTheWaiterEditor) {
  Hiring t("davo");
  // A premade look goes in first, so the comparison with default hair below looks for a reset made
  // by choosing custom.
  t.game.waiterData->setupPremadeMale();
  HireWaiterScreen& s = t.open();
  Hiring::press(s, 2);
  EXPECT_EQ(s.selectedCharacter, "custom");
  EXPECT_FALSE(t.user.didCreateWaiter);
  EXPECT_EQ(t.game.waiterData->hair, dinerGame::data::WorkerData().hair);
  ASSERT_TRUE(t.runUntil([&] { return !t.game.hireWaiterScreen; }, 60));
  EXPECT_TRUE(t.panel<dinerGame::screens::CharacterEditorScreen>("WaiterEditor"));
  EXPECT_FALSE(t.called("unlock(true)"));
}

}  // namespace
