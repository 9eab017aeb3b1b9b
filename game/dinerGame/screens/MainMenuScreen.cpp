/*
 * Runs the in-game menu from opening to closing. The constructor builds all the sections inside
 * one clip, and events arriving on the container then lead through the click handlers to
 * setSection, which swaps the visible page, sets the title and reports the visit. Leaving goes
 * through closeMainMenuScreen, either back to the day with its station's music or, after a
 * confirmation, to the splash screen. Each section has a setup method that builds on true and
 * takes down on false; destroy calls them all with false while the clip still exists, because they
 * look up their pages through it.
 */
#include "dinerGame/screens/MainMenuScreen.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <optional>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"

namespace dinerGame::screens {

using marrowby::api::assets::SmartButton;
using marrowby::api::utils::ClipUtility;

namespace {

// Each section: its page, its panel title and the visit events it reports.
struct Section {
  // Serves both as the key passed to setSection and as the name of the page's child clip, so the
  // two must agree.
  const char* name;
  const char* title;
  // Sent with the metric's last argument true, while totalVisit is sent with false; each change of
  // section reports both.
  const char* uniqueVisit;
  const char* totalVisit;
};

constexpr std::array<Section, 5> kSections = {{
    {"info", "INFO", "Menu_Info", "Menu_Info_Total"},
    {"customers", "CUSTOMERS", "Menu_Customers", "Menu_Customers_Total"},
    {"medals", "BADGES", "Menu_Badges", "Menu_Badges_Total"},
    {"help", "HELP", "Menu_Help", "Menu_Help_Total"},
    {"credits", "CREDITS", "Menu_Credits", "Menu_Credits_Total"},
}};

// Points into the constant table, so the result stays valid for good. Null means a name outside
// the table, such as "none" or an empty one, and the callers treat that as a section without a
// visit to report.
const Section* findSection(const std::string& name) {
  for (const auto& s : kSections)
    if (name == s.name) return &s;
  return nullptr;
}

marrowby::api::MarrowbyAPI& api(core::GameModule& game) { return *game.apiHelper->api; }

}  // namespace

MainMenuScreen::MainMenuScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params)
    : gameObj(gameObj), container(std::move(container)), params(std::move(params)) {
  // The parameters hide the members of the same names in this body, and two of them have been
  // moved from. setupScreen, being a method of its own, reads the members.
  setupScreen();
}

MainMenuScreen::~MainMenuScreen() {
  // The handlers hold a plain pointer to this screen, so no listener may outlive it. Clearing a
  // scope that destroy has already emptied changes nothing.
  for (auto* scope : {&listeners, &confirmListeners, &customerListeners, &customerSlide, &medalListeners,
                      &medalsWatch, &helpListeners, &creditListeners})
    scope->clear();
}

void MainMenuScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  container->addChild(clip);

  // Wraps a handler that takes no event, so the same methods can also be called directly. These
  // listeners sit on the container, where the panel's tabs and buttons announce themselves.
  auto on = [this](const char* type, void (MainMenuScreen::*handler)()) {
    listeners.listen(*container, type, [this, handler](rt::Event&) { (this->*handler)(); });
  };
  on("clickInfo", &MainMenuScreen::clickInfo);
  on("clickCustomers", &MainMenuScreen::clickCustomers);
  on("clickMedals", &MainMenuScreen::clickMedals);
  on("clickCredits", &MainMenuScreen::clickCredits);
  on("clickHelp", &MainMenuScreen::clickHelp);
  on("clickBackToGame", &MainMenuScreen::clickBackToGame);
  on("clickQuit", &MainMenuScreen::clickQuit);

  // Every section is built now, whichever shows first.
  setupInfo(true);
  setupCustomers(true);
  setupMedals(true);
  setupHelp(true);
  setupCredits(true);
  setupConfirmQuit(true);

  // A caller that names a section, such as "help", gets that page and keeps the music that is
  // playing. Only the plain opening on "info" switches the music to "none".
  const rt::Value* useSection = params.isObject() ? params.find("useSection") : nullptr;
  if (useSection) {
    setSection(useSection->toText());
    return;
  }
  setSection("info");
  switchScreenMusic(*gameObj, "none");
}

// The editor works directly inside the menu's "info" page, and this screen owns it. On the way
// down it is told to destroy itself before its memory is released; a missing editor is passed
// over.
void MainMenuScreen::setupInfo(bool isSetup) {
  if (isSetup) {
    rt::Value editorParams = rt::Value::newObject();
    editorParams["inMenu"] = true;
    editor = std::make_unique<CharacterEditorScreen>(gameObj, clip->mc("info"), editorParams);
    return;
  }
  if (!editor) return;
  editor->destroy();
  editor.reset();
}

void MainMenuScreen::clickSection(const std::string& section) {
  playScreenSound(*gameObj, "buttonclick.wav");
  setSection(section);
}

void MainMenuScreen::clickInfo() { clickSection("info"); }
void MainMenuScreen::clickCustomers() { clickSection("customers"); }
void MainMenuScreen::clickMedals() { clickSection("medals"); }
void MainMenuScreen::clickHelp() { clickSection("help"); }
void MainMenuScreen::clickCredits() { clickSection("credits"); }

void MainMenuScreen::setSection(const std::string& section) {
  // Pressing the tab of the page already open still clicks, but does not replay the fade or count
  // another visit.
  if (section == currentSection) return;
  currentSection = section;
  // All the pages are hidden first, so no record of the previous one is needed. This also covers
  // the first call, when every page has just been built.
  for (const auto& s : kSections) clip->child(s.name)->setVisible(false);
  if (!section.empty() && section != "none") {
    // A name with no page of its own leaves all of them hidden; the title and fade below still
    // follow it.
    if (auto page = clip->getChildByName(section)) page->setVisible(true);
  }
  api(*gameObj).setScreenTitle(getSectionTitle(), "all");
  clip->mc("fader")->gotoAndPlay("fadein");

  const Section* visited = findSection(section);
  if (!visited) return;
  auto& library = api(*gameObj);
  library.trackCustomMetric(visited->uniqueVisit, "Unique_Menu_Visits", true);
  library.trackCustomMetric(visited->totalVisit, "Total_Menu_Visits", false);
  // The flag lives in the user's data rather than in this screen, so reopening the menu does not
  // report the first look at the badges again.
  if (section == "medals" && !gameObj->userData->hasVisitedBadgesScreen) {
    library.trackCustomMetric("NoticedBadgesScreen", "Screens", true);
    gameObj->userData->hasVisitedBadgesScreen = true;
  }
}

// The table wins where the title differs from the name: "medals" reads "BADGES". A name it does
// not have is shown in capitals, so "extras" would read "EXTRAS".
std::string MainMenuScreen::getSectionTitle() const {
  if (const Section* s = findSection(currentSection)) return s->title;
  std::string upper = currentSection;
  // The character goes through unsigned char because toupper is undefined for negative values
  // other than EOF, which a plain char can hold.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

void MainMenuScreen::clickBackToGame() {
  playScreenSound(*gameObj, "buttonclick.wav");
  closeMainMenuScreen(false);
}

void MainMenuScreen::clickQuit() {
  clip->child("confirmquit")->setVisible(true);
  playScreenSound(*gameObj, "buttonclick.wav");
  api(*gameObj).disableButtons("all", std::nullopt, true, true);
}

// Undoes clickQuit step by step. The buttons it disabled must be enabled again here, or the menu
// could not be used after a NO.
void MainMenuScreen::clickCancelQuit() {
  clip->child("confirmquit")->setVisible(false);
  playScreenSound(*gameObj, "buttonclick.wav");
  api(*gameObj).enableButtons("all", std::nullopt);
}

void MainMenuScreen::clickConfirmQuit() {
  clip->child("confirmquit")->setVisible(false);
  playScreenSound(*gameObj, "buttonclick.wav");
  // Has to be the last statement, since this screen may be gone when the call returns.
  closeMainMenuScreen(true);
}

// The buttons are made once, with the menu, and the box stays hidden until clickQuit shows it. On
// the way down the listeners go before the buttons they listen to, and a button that was never
// made is skipped.
void MainMenuScreen::setupConfirmQuit(bool isSetup) {
  auto box = clip->mc("confirmquit");
  if (!isSetup) {
    confirmListeners.clear();
    for (auto* button : {&confirmYesButton, &confirmNoButton}) {
      if (!*button) continue;
      (*button)->destroy();
      *button = nullptr;
    }
    return;
  }
  // The fourth argument names the event the button sends when used, so it must match the name
  // listened for below.
  auto makeButton = [](const char* label, const char* eventLabel) {
    return rt::make<SmartButton>(label, "small", "button", eventLabel, "", false, false, false, nullptr, false,
                                 CONFIRM_WIDTH, false);
  };
  confirmYesButton = makeButton("YES", "clickYesQuit");
  confirmYesButton->setX(CONFIRM_YES_X);
  confirmYesButton->setY(CONFIRM_Y);
  confirmNoButton = makeButton("NO", "clickNoQuit");
  confirmNoButton->setX(CONFIRM_NO_X);
  confirmNoButton->setY(confirmYesButton->y());
  box->addChild(confirmYesButton);
  box->addChild(confirmNoButton);
  confirmListeners.listen(*confirmYesButton, "clickYesQuit", [this](rt::Event&) { clickConfirmQuit(); });
  confirmListeners.listen(*confirmNoButton, "clickNoQuit", [this](rt::Event&) { clickCancelQuit(); });
  box->setVisible(false);
}

// Everything that needs this screen happens before the game removes it; from then on only the
// local pointer is used.
void MainMenuScreen::closeMainMenuScreen(bool quit) {
  core::GameModule* game = gameObj;  // this screen is destroyed on the way
  if (quit) {
    game->removeGame();
    game->showSplashScreen(true);
    return;
  }
  // The music is chosen while the screen still exists, because restoreStationMusic reads its
  // members.
  restoreStationMusic();
  game->removeMenuScreen();
}

// The music of the first active station, tested in this order; a give-order
// station, or no day at all, leaves the music as it is.
void MainMenuScreen::restoreStationMusic() {
  try {
    // A station may be missing altogether, so the pointer is tested before its flag. The lambda is
    // generic because the stations are of different classes.
    auto active = [](const auto& station) { return station && station->isActive; };
    core::GameModule& game = *gameObj;
    if (active(game.orderScreen)) {
      switchScreenMusic(game, "order");
      // Only the order station has this second call, made after the switch of music.
      game.orderScreen->playFurniMusic("all");
    } else if (active(game.takeOrderScreen) || active(game.diningTakeOrderScreen)) {
      switchScreenMusic(game, "order");
    } else if (active(game.grillScreen)) {
      switchScreenMusic(game, "grill");
    } else if (active(game.buildScreen)) {
      switchScreenMusic(game, "build");
    } else if (active(game.sauceScreen)) {
      switchScreenMusic(game, "other");
    }
  } catch (const std::exception&) {
    // The menu closes all the same.
  }
}

// The flag makes a second call harmless. The container's listeners go first, so that no tab press
// can reach a section that is being taken down.
void MainMenuScreen::destroy() {
  if (destroyed) return;
  destroyed = true;
  listeners.clear();
  if (!clip) return;
  setupInfo(false);
  setupCustomers(false);
  setupMedals(false);
  setupHelp(false);
  setupCredits(false);
  setupConfirmQuit(false);
  // Comes after the sections, whose takedowns still find their pages through this clip.
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace dinerGame::screens
