#pragma once
// The in-game menu, content of the "MainMenu" panel (and of "LobbyHelp", which
// opens on its help page). It switches between its five section pages with the
// panel's tabs, goes back to the paused day, and quits to the title only after
// the player confirms: the QUIT button sits where the HUD's MENU button was, so
// a quit that did not ask would end a day on a double click.
//
// Every section is built when the menu opens and taken down when it closes;
// the tabs only change which page shows:
// - info: the chef editor, embedded in its menu mode;
// - customers: the gallery of every customer, sixteen thumbnails a page, with
//   the details and a portrait of the one chosen (MainMenuCustomers.cpp);
// - medals: the badges, ten a page, turned with a slide out and in
//   (MainMenuMedals.cpp);
// - help and credits: the help book with its chapters and pattern pictures,
//   and the studio's two social pages (MainMenuHelp.cpp).
#include <memory>
#include <string>
#include <vector>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Bitmap;
class BitmapData;
class Event;
class MouseEvent;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}
namespace marrowby::api::assets {
class SmartButton;
}

namespace dinerGame::screens {

class CharacterEditorScreen;

class MainMenuScreen : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "mainmenuMC";
  static constexpr const char* THUMB_SYMBOL = "menu_customer_thumb";
  static constexpr const char* PORTRAIT_SYMBOL = "customerMC";
  // Where the quit confirmation's buttons stand inside its box.
  static constexpr double CONFIRM_YES_X = 203;
  static constexpr double CONFIRM_NO_X = 356;
  static constexpr double CONFIRM_Y = 230;
  static constexpr double CONFIRM_WIDTH = 80;
  // The gallery strip: two rows of eight thumbnails a page, pages side by side.
  static constexpr int CUSTOMERS_PER_PAGE = 16;
  static constexpr int CUSTOMERS_PER_ROW = 8;
  static constexpr double THUMB_WIDTH = 41;
  static constexpr double THUMB_HEIGHT = 55;
  static constexpr double CUSTOMER_PAGE_WIDTH = 328;
  // The details show this customer while nobody has been served yet.
  static constexpr double DEFAULT_CUSTOMER = 9;
  static constexpr double PORTRAIT_X = 20;
  // The help book's chapter buttons, in the order they are wired.
  static constexpr const char* HELP_CHAPTER_BUTTONS[] = {
      "orders_btn",  "tickets_btn",    "frying_btn",    "saucing_btn",  "building_btn", "arranging_btn",
      "finishing_btn", "ranking_btn",  "customers_btn", "closers_btn",  "rewards_btn",  "shop_btn",
      "workers_btn", "diningroom_btn", "furniture_btn", "clothing_btn", "lobby_btn",    "theme_btn",
      "minigames_btn", "badges_btn",   "parade_btn"};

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
  // The embedded chef editor (true) or its end (false).
  void setupInfo(bool isSetup);

  // --- customer gallery ---
  void setupCustomers(bool isSetup);
  void clickCustomerThumb(rt::MouseEvent& event);
  void showCustomerDetails(double customer);
  void destroyPreviousPhoto();
  void buildCustomerPhoto(double customer);
  void clickCustomerNext(rt::MouseEvent& event);
  void clickCustomerPrev(rt::MouseEvent& event);
  // One frame of the strip's slide towards the current page.
  void animateCustomerPanel(rt::Event& event);

  // --- help and credits ---
  void setupHelp(bool isSetup);
  // Opens the chapter named by the pressed button, less its "_btn".
  void clickHelpSection(rt::MouseEvent& event);
  void clickHelpNext(rt::MouseEvent& event);
  void clickHelpPrevious(rt::MouseEvent& event);
  void clickHelpPatternNext(rt::MouseEvent& event);
  void clickHelpPatternPrevious(rt::MouseEvent& event);
  void clickHelpMain(rt::MouseEvent& event);
  void setupCredits(bool isSetup);
  void clickFacebook(rt::MouseEvent& event);
  void clickTwitter(rt::MouseEvent& event);

  // Builds (true) or takes down (false) the quit confirmation's two buttons.
  void setupConfirmQuit(bool isSetup);
  // Quitting ends the day and returns to the title; otherwise the station's
  // music comes back and the menu closes over the day as it was.
  void closeMainMenuScreen(bool quit);
  // The panel title of the current section.
  std::string getSectionTitle() const;
  void destroy() override;

  // --- badge pages ---
  void setupMedals(bool isSetup);
  // Fills the ten panels for medalsPage and slides the page in.
  void populateMedals();
  void clickNextMedals(rt::MouseEvent& event);
  void clickPrevMedals(rt::MouseEvent& event);
  // Follows a page turn by the badge page's current label.
  void animateMedalsTransition(rt::Event& event);

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> container;
  rt::Value params;
  std::string currentSection;
  rt::Ref<marrowby::api::assets::SmartButton> confirmYesButton;
  rt::Ref<marrowby::api::assets::SmartButton> confirmNoButton;
  std::unique_ptr<CharacterEditorScreen> editor;

  // The gallery's thumbnails in display order, each with its bitmap and the
  // bitmap's data, which the gallery owns.
  std::vector<rt::Ref<rt::MovieClip>> customerThumbClips;
  std::vector<rt::Ref<rt::Bitmap>> customerThumbBitmaps;
  std::vector<std::shared_ptr<rt::BitmapData>> customerThumbBMP;
  rt::Ref<rt::MovieClip> customerClip;
  double currentCustomerPage = 1;
  double totalCustomerPages = 1;
  // The strip covers a quarter of the remaining distance each frame.
  double customerTweenSpeed = 4;
  double customerStartX = 155;

  bool medalsTransitioning = true;
  double medalsPage = 0;
  double medalsPerPage = 10;
  std::string medalsDirection = "next";

 private:
  void clickSection(const std::string& section);
  void restoreStationMusic();
  void updateCustomerArrows();
  void startCustomerSlide();
  void fillMedalPanel(rt::MovieClip& panel, double badge);
  void startMedalsWatch();
  void stopMedalsWatch();
  // Every press on a help or credits button clicks first.
  void playClick();
  // One step through a clip's frames, wrapping at both ends.
  static void stepRing(rt::MovieClip& book, int step);

  rt::ListenerScope listeners;
  rt::ListenerScope confirmListeners;
  rt::ListenerScope customerListeners;
  rt::ListenerScope customerSlide;
  rt::ListenerScope medalListeners;
  rt::ListenerScope medalsWatch;
  rt::ListenerScope helpListeners;
  rt::ListenerScope creditListeners;
  bool destroyed = false;
};

}  // namespace dinerGame::screens
