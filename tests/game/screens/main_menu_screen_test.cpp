// The in-game menu over a day of recording doubles: its opening section, and
// the quit that asks first.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TitleSlotsGame.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"

namespace title_slots_test {
namespace {

using dinerGame::screens::MainMenuScreen;
using marrowby::api::assets::MenuScreen;
using marrowby::api::assets::SmartButton;

class MainMenu : public TitleSlotsGame {
 protected:
  // A day set up (its objects are doubles) and the menu opened over it, at rest.
  void openMenuOverADay() {
    game.removeSplashScreen();
    game.userData->createNewSlot(1, "Sam", "zovid");
    game.setupGame();
    game.showMenuScreen();
    frames(30);
  }
  MenuScreen& panel() {
    for (auto& open : api().screenSet)
      if (open->getLabel() == "MainMenu") return *open;
    throw std::runtime_error("no menu");
  }
  MainMenuScreen& menu() { return dynamic_cast<MainMenuScreen&>(*panel().gameClass); }
  bool confirmShown() { return menu().clip->child("confirmquit")->visible(); }
  // Every button of the panel: the large one, the tabs and QUIT.
  std::vector<SmartButton*> panelButtons() {
    MenuScreen& p = panel();
    std::vector<SmartButton*> out{p.largeButton.get(), p.topButton.get()};
    for (int i = 0; i < p.buttonStrip->numChildren(); ++i)
      out.push_back(p.buttonStrip->getChildAt(i).tryAs<SmartButton>().get());
    return out;
  }
  bool allEnabled(bool enabled) {
    const auto buttons = panelButtons();
    return std::all_of(buttons.begin(), buttons.end(), [&](SmartButton* b) { return b->isEnabled == enabled; });
  }
  bool dayRuns() const { return game.hud != nullptr; }
};

TEST_F(MainMenu, OpensOnTheInfoSection) {
  openMenuOverADay();
  EXPECT_EQ(menu().currentSection, "info");
  EXPECT_EQ(panel().titleField->text(), "INFO");
  EXPECT_TRUE(menu().clip->child("info")->visible());
  EXPECT_FALSE(menu().clip->child("medals")->visible());
  EXPECT_FALSE(confirmShown());
}

// QUIT sits where the HUD's MENU button was: a double click on MENU must not
// end the day. QUIT shows the confirmation and locks the panel; NO goes back,
// YES quits to the title.
TEST_F(MainMenu, QuitAsksFirst) {
  openMenuOverADay();
  SmartButton& quit = *panel().topButton;
  const rt::Rectangle at = quit.getBounds(nullptr);
  pressObject(quit);
  EXPECT_TRUE(confirmShown());
  EXPECT_TRUE(dayRuns());
  EXPECT_TRUE(allEnabled(false));

  // Pressing again where QUIT was reaches neither YES nor anything that quits.
  const rt::DisplayObject* yes = menu().confirmYesButton.get();
  for (const rt::DisplayObject* o = host.runtime().hitTarget(at.x + at.width / 2, at.y + at.height / 2); o;
       o = o->parent())
    EXPECT_NE(o, yes);
  host.pointerDown(at.x + at.width / 2, at.y + at.height / 2);
  host.pointerUp(at.x + at.width / 2, at.y + at.height / 2);
  EXPECT_TRUE(dayRuns());
  EXPECT_TRUE(confirmShown());

  pressObject(*menu().confirmNoButton);
  EXPECT_FALSE(confirmShown());
  EXPECT_TRUE(allEnabled(true));
  EXPECT_TRUE(dayRuns());
  EXPECT_EQ(openPanels("MainMenu"), 1);

  pressObject(quit);
  sounds.clear();
  pressObject(*menu().confirmYesButton);
  EXPECT_FALSE(dayRuns());
  EXPECT_EQ(openPanels("MainMenu"), 0);
  EXPECT_FALSE(game.isGamePaused());
  EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "title(iris)"), log.calls.end());
  const auto played = sounds.names();
  EXPECT_EQ(std::count(played.begin(), played.end(), "buttonclick.wav"), 1);
}

}  // namespace
}  // namespace title_slots_test
