#pragma once
// The in-game menu, content of the "MainMenu" panel (and of "LobbyHelp", which
// opens on its help page). It switches between its five section pages with the
// panel's tabs, goes back to the paused day, and quits to the title only after
// the player confirms: the QUIT button sits where the HUD's MENU button was, so
// a quit that did not ask would end a day on a double click.
//
// The pages of the sections (the embedded chef editor, the customer gallery,
// the badge pages, help and credits) are not built yet: each page shows its
// placeholder only.
#include <string>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace marrowby::api::assets {
class SmartButton;
}

namespace dinerGame::screens {

class MainMenuScreen : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "mainmenuMC";
  // Where the quit confirmation's buttons stand inside its box.
  static constexpr double CONFIRM_YES_X = 203;
  static constexpr double CONFIRM_NO_X = 356;
  static constexpr double CONFIRM_Y = 230;
  static constexpr double CONFIRM_WIDTH = 80;

  MainMenuScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params);
  ~MainMenuScreen() override;
  MainMenuScreen(const MainMenuScreen&) = delete;
  MainMenuScreen& operator=(const MainMenuScreen&) = delete;

  void setupScreen();
  void clickInfo();
  void clickCustomers();
  void clickMedals();
  void clickHelp();
  void clickCredits();
  void clickBackToGame();
  // Shows the confirmation and disables every panel button until it is answered.
  void clickQuit();
  void clickConfirmQuit();
  void clickCancelQuit();
  // Shows one section's page, titles the panels and plays the fade; the section
  // already shown changes nothing.
  void setSection(const std::string& section);
  // The panel title of the current section.
  std::string getSectionTitle() const;
  // Builds (true) or takes down (false) the quit confirmation's two buttons.
  void setupConfirmQuit(bool isSetup);
  // Quitting ends the day and returns to the title; otherwise the station's
  // music comes back and the menu closes over the day as it was.
  void closeMainMenuScreen(bool quit);
  void destroy() override;

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> container;
  rt::Value params;
  std::string currentSection;
  rt::Ref<marrowby::api::assets::SmartButton> confirmYesButton;
  rt::Ref<marrowby::api::assets::SmartButton> confirmNoButton;

 private:
  void clickSection(const std::string& section);
  void restoreStationMusic();

  rt::ListenerScope listeners;
  rt::ListenerScope confirmListeners;
};

}  // namespace dinerGame::screens
