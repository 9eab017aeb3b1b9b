/*
 * Connects the game to the Marrowby API and to the Apple extension helper. initAPI builds the API
 * object, hooks up the backup checks and registers the screens, and the message, link and metric
 * calls then pass straight to that object, so it has to run before them. Scores and achievements
 * go to the Apple helper instead, which exists only after initExtensions; until then those calls
 * quietly do nothing. Failures while reporting badges or taking a screenshot are logged rather
 * than thrown on.
 */
#include "dinerGame/utils/APIHelper.hpp"

#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/utils/SlotBackupCheck.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/BackupUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/system/CameraRoll.hpp"

namespace dinerGame::utils {

using marrowby::api::MarrowbyAPI;
using marrowby::api::utils::Tracer;

// Only stores the game pointer; the API object is not built until initAPI.
APIHelper::APIHelper(core::GameModule* game) : gameObj(game) {}

APIHelper::~APIHelper() {
  // Clears the profile's pointer only if it still points here, so that it does not dangle and
  // another helper registered since then is left in place.
  if (gameObj && gameObj->userData && gameObj->userData->services == this) gameObj->userData->services = nullptr;
}

void APIHelper::initAPI() {
  // Must come first, as the backup settings and definePanels both work on this object.
  api = rt::makeOwned<MarrowbyAPI>(gameObj, gameObj->clip, gameObj->gameOverlay, 640, 480);
  // A backup is restored only when it holds what the profile needs to load the slot.
  api->backup->requiredMembers = slotBackupRequiredMembers();
  // ... and is stored with its values in the ranges a load would bring them into.
  api->backup->repairRecord = [game = gameObj](const rt::Value& record) {
    // The profile is looked up at the time of each call, so one created or replaced later is used;
    // without one the record passes through unchanged.
    return game->userData ? game->userData->repairedRecord(record) : record;
  };
  definePanels();
  if (gameObj->userData) gameObj->userData->services = this;
}

// Each defineScreen call returns a reference to the new screen's data, and the calls after it add
// that screen's buttons and logos. Two screens may name the same class, so the first string is
// what tells them apart.
void APIHelper::definePanels() {
  auto& splash = api->defineScreen("SplashScreen", "dinerGame.screens.SplashScreen", false, "", true, "bottom right",
                                   false, false, true, false);
  splash.setupLargeButton("Play \u25BA", "clickStart", true, false, -1, true);
  splash.setupGetThisGame(true, getThisGameURL);
  splash.setupCopyrightMessage(true, copyrightText);
  splash.setupGameVersion(true, gameVersion);
  splash.setupMarrowbyLogo(true, "top left", studioURL, true, "large");
  splash.setupSponsorLogo(true, "top right", sponsorURL, true, "large");
  splash.setupPromoPanel();
  splash.setupPromoFacebookAndTwitter(true, facebookURL, true, twitterURL);
  // Adds one link per address in list order; an empty list adds none.
  for (const std::string& url : promoGameURLs) splash.setupPromoGameLink(url);

  auto& slots = api->defineScreen("SlotSelect", "dinerGame.screens.SlotSelectScreen", true, "CHOOSE A SLOT", true,
                                  "top right", false, false, false, false);
  slots.setupTopButton("BACK", "clickBack", true);

  auto& chef = api->defineScreen("CharacterEditor", "dinerGame.screens.CharacterEditorScreen", true,
                                 "CREATE YOUR CHARACTER", true, "top right", false, true, false, false);
  chef.setupTopButton("BACK", "clickBack", true);
  chef.setupLargeButton("Continue \u25BA", "clickContinue", false, false, -1);

  // Uses the same class as CharacterEditor; only the key, the title and the large button differ,
  // so a change to that class affects both screens.
  auto& waiter = api->defineScreen("WaiterEditor", "dinerGame.screens.CharacterEditorScreen", true,
                                   "CREATE YOUR SERVER", true, "top right", false, true, false, false);
  waiter.setupTopButton("BACK", "clickBack", true);
  waiter.setupLargeButton("Hire \u25BA", "clickContinue", false, false, 130);

  auto& endOfDay = api->defineScreen("EndOfDay", "dinerGame.screens.EndOfDayScreen", true, "TODAY'S SERVICE", true,
                                     "top right", false, false, false, false);
  endOfDay.setupTopButton("QUIT", "clickQuit", true);
  endOfDay.setupLargeButton("Continue \u25BA", "clickContinue", false, true, -1);

  auto& startDay = api->defineScreen("StartDayPanel", "dinerGame.screens.StartDayPanel", false, "", true,
                                     "top right", false, false, false, false);
  startDay.setupTopButton("QUIT", "clickQuit", true);
  startDay.setupNormalButton("View Parade", "clickParade", true, 130);
  startDay.setupNormalButton("Visit Shop", "clickShop", true, 130);
  startDay.setupNormalButton("Decorate Lobby", "clickEditLobby", true, 130);
  startDay.setupLargeButton("Continue \u25BA", "clickContinue", false, true, -1, true);

  auto& shop = api->defineScreen("ShopScreen", "dinerGame.screens.ShopScreen", false, "", false, "", false, false,
                                 false, true);
  shop.setupLargeButton("Leave Shop \u25BA", "clickBackToGame", false, false, -1);

  auto& menu = api->defineScreen("MainMenu", "dinerGame.screens.MainMenuScreen", true, "INFO", true, "top right",
                                 false, false, false, false);
  menu.setupLargeButton("Back to Game \u25BA", "clickBackToGame", false, false, -1);
  menu.setupNormalButton("INFO", "clickInfo", false, -1);
  menu.setupNormalButton("CUSTOMERS", "clickCustomers", false, -1);
  menu.setupNormalButton("BADGES", "clickMedals", false, -1);
  menu.setupNormalButton("HELP", "clickHelp", false, -1);
  menu.setupNormalButton("CREDITS", "clickCredits", false, -1);
  menu.setupTopButton("QUIT", "clickQuit", true);

  // Shares its class with MainMenu but gets none of its tab buttons or QUIT, just the way back to
  // the lobby.
  auto& lobbyHelp = api->defineScreen("LobbyHelp", "dinerGame.screens.MainMenuScreen", true, "LOBBY HELP", true,
                                      "top right", false, false, false, false);
  lobbyHelp.setupLargeButton("Back to Lobby \u25BA", "clickBackToGame", false, false, -1);
}

void APIHelper::initMuteListeners(rt::EventDispatcher& soundManager) { api->initMuteListeners(soundManager); }

// Calling this again replaces the earlier helper with a new one.
void APIHelper::initExtensions() {
  Tracer::log("Init Extensions: ");
  Tracer::log("Init iOS Extensions: ");
  appleHelper = std::make_unique<ExtensionAppleHelper>(gameObj);
  appleHelper->initExtensions();
}

// False until initExtensions has run, and after that whatever the helper currently reports.
bool APIHelper::hasAchievements() const { return appleHelper && appleHelper->supportsGameCenter; }

// Only the score is passed on. The callback is ignored, so a caller must not wait for it; the same
// goes for the two show calls below.
void APIHelper::submitScore(double score, const std::string&, const Callback&, const rt::Value&) {
  if (appleHelper) appleHelper->submitScore(score);
}

void APIHelper::submitAchievement(double badge, double percent) {
  if (appleHelper) appleHelper->submitAchievement(badge, percent);
}

void APIHelper::showLeaderboard(const Callback&) {
  if (appleHelper) appleHelper->showLeaderboard();
}

void APIHelper::showAchievements(const Callback&) {
  if (appleHelper) appleHelper->showAchievements();
}

// Reports each badge under its index in the badges list, so reordering that list would credit
// progress to other achievements. A badge already held at index 3 sends 100, one at index 4 with
// 25 percent done sends 25, and one with no progress sends nothing.
void APIHelper::submitStats() {
  if (!gameObj->challengeManager || !gameObj->userData) {
    Tracer::error("Error iterating and submitting Badge progress!  No badges or profile to report.");
    return;
  }
  const auto& badges = gameObj->challengeManager->badges;
  for (std::size_t i = 0; i < badges.size(); ++i) {
    const double badge = static_cast<double>(i);
    // The try sits inside the loop so that one failing badge is logged by number and the rest are
    // still sent.
    try {
      if (gameObj->userData->hasBadge(badge)) {
        submitAchievement(badge, 100);
      } else {
        const double percent = badges[i].getProgressPercent();
        if (percent > 0) submitAchievement(badge, percent);
      }
    } catch (const std::exception& e) {
      Tracer::error("Error iterating and submitting Badge progress!  Stuck on #" + rt::numberToText(badge) + ". " +
                    e.what());
    }
  }
}

// Returns the path of the saved picture, or an empty path when the camera roll is not supported or
// something throws, so callers should test for empty.
std::filesystem::path APIHelper::takeScreenshot() {
  try {
    if (!rt::CameraRoll::supportsAddBitmapData()) {
      Tracer::info("Camera Roll does not support AddBitmapData.");
      return {};
    }
    // Opaque and filled with white, so whatever the game clip does not cover comes out white.
    rt::BitmapData picture(1024, 768, false, 0xFFFFFFFF);
    picture.draw(*gameObj->clip);
    rt::CameraRoll roll;
    roll.addBitmapData(picture);
    return roll.lastFile();
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error taking screenshot: ") + e.what());
    return {};
  }
}

// Every product link carries the same two labels, so only the address tells them apart.
void APIHelper::showAppStoreProduct(const std::string& url) { api->goToLink(url, "AppStoreProduct", "StoreLinks"); }

// Like the forwarding calls below, this uses api directly and needs initAPI to have run.
void APIHelper::showMessageBar(const std::string& text, bool isHtml) { api->showMessageBar(text, isHtml); }

void APIHelper::removeMessageBar() { api->removeMessageBar(); }

void APIHelper::trackCustomMetric(const std::string& name, const std::string& category) {
  api->trackCustomMetric(name, category);
}

}  // namespace dinerGame::utils
