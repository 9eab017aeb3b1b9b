// The working day's life (setupGame, startGame, removeGame and the end of the
// day) and the switching between story screens and named panels.
#include <memory>
#include <utility>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/FinishDayScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/LogoScreens.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/ParadeScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/SplashScreen.hpp"
#include "dinerGame/screens/StartDayScreen.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Value.hpp"

namespace dinerGame::core {

using marrowby::api::utils::Tracer;

namespace {

// Calls the object's destroy and clears the field. The object itself is
// released after the current tick: a screen is often removed from inside one
// of its own handlers.
template <class T>
void destroyAndClear(rt::Owned<T>& field) {
  // The field stays set while destroy runs, so code reached from destroy still finds the object
  // through it. The move then empties the field at once, and a show call later in the same tick
  // can build a replacement.
  if (!field) return;
  field->destroy();
  marrowby::api::utils::releaseAfterTick(std::shared_ptr<void>(std::move(field)));
}

// First half of taking the day down: the field keeps its object, so one destroyed later can still
// reach those destroyed before it through the game object.
template <class T>
void destroyOnly(const rt::Owned<T>& field) {
  if (field) field->destroy();
}

// Second half: empties the field and postpones the release without calling destroy, so destroyOnly
// must have run on the same field first.
template <class T>
void clearLater(rt::Owned<T>& field) {
  if (field) marrowby::api::utils::releaseAfterTick(std::shared_ptr<void>(std::move(field)));
}

}  // namespace

// ------------------------------------------------------------- the day

void GameModule::setupGame() {
  // The closing panel and any mini game go before the new day is built. They are the two things
  // that can be showing after removeGame has taken the previous day down.
  apiHelper->api->removeScreen("EndOfDay");
  removeMiniGameScreen();
  if (userData->currentDay == 1) {
    training = true;
    trainingStep = 1;
  } else {
    training = false;
  }

  // The order matters to constructors that reach other day objects through the game object: they
  // find what is already built above them, and null for what comes below. The assignments do not
  // call destroy on earlier objects, so a previous day has to go through removeGame first.
  controls = newGameControls();
  customerManager = newCustomerManager();
  ticketManager = newTicketManager();
  hud = newGameHUD();
  orderScreen = newOrderScreen();
  sauceScreen = newSauceScreen();
  grillScreen = newGrillScreen();
  buildScreen = newBuildScreen();
  takeOrderScreen = newTakeOrderScreen();
  giveOrderScreen = newGiveOrderScreen();
  diningGiveOrderScreen = newDiningGiveOrderScreen();
  diningTakeOrderScreen = newDiningTakeOrderScreen();

  customerData->generateCustomerBitmap();

  // Day 1 opens the start-of-day screen and day 2 onwards the panel. Either way the day is only
  // built here; it begins with the separate call to startGame.
  if (userData->currentDay > 1)
    showStartDayPanel();
  else
    showStartDayScreen();
}

// Needs the objects made by setupGame: except for the HUD, they are used without a null check.
void GameModule::startGame() {
  dayIsOver = false;
  soundManager->restoreSoundAfterAd();
  controls->setupGameCycle();
  sauceScreen->initStationUpgrades();
  grillScreen->initStationUpgrades();
  buildScreen->initStationUpgrades();
  orderScreen->initStationUpgrades();
  giveOrderScreen->initStationUpgrades();
  diningGiveOrderScreen->initStationUpgrades();
  diningTakeOrderScreen->initStationUpgrades();
  takeOrderScreen->initStationUpgrades();
  if (hud) hud->startHUD();
  // Comes last, so that customers start arriving only after the game cycle, the station upgrades
  // and the HUD have been set up.
  customerManager->startSpawningCustomers();
}

void GameModule::removeGame() {
  // The HUD stands for the whole set of day objects, which are built and cleared together. With no
  // day built this returns at once, so callers need not check first.
  if (!hud) return;
  destroyOnly(controls);
  destroyOnly(customerManager);
  destroyOnly(ticketManager);
  destroyOnly(hud);
  destroyOnly(orderScreen);
  destroyOnly(sauceScreen);
  destroyOnly(grillScreen);
  destroyOnly(buildScreen);
  destroyOnly(takeOrderScreen);
  destroyOnly(giveOrderScreen);
  destroyOnly(diningGiveOrderScreen);
  destroyOnly(diningTakeOrderScreen);

  // No field is cleared until every destroy above has returned, because the day objects may use
  // one another while they shut down.
  clearLater(controls);
  clearLater(customerManager);
  clearLater(ticketManager);
  clearLater(hud);
  clearLater(orderScreen);
  clearLater(sauceScreen);
  clearLater(grillScreen);
  clearLater(buildScreen);
  clearLater(takeOrderScreen);
  clearLater(giveOrderScreen);
  clearLater(diningGiveOrderScreen);
  clearLater(diningTakeOrderScreen);
  runGarbageCollection();
}

void GameModule::startEndOfDay() {
  // The day is taken down first, so the day's fields are already null when the closing panel
  // opens.
  removeGame();
  apiHelper->api->showScreen("EndOfDay");
}

void GameModule::quitToTitle() {
  removeShopScreen();
  removeStartDayPanel();
  // Also makes the game layer visible again, which the title needs because it is shown there.
  removeMenuScreen();
  removeGame();
  showSplashScreen(true);
}

// ------------------------------------------------------- story screens

void GameModule::showSplashScreen(bool useIris) {
  apiHelper->api->removeScreen("EndOfDay");
  removeMenuScreen();
  // Has to follow removeMenuScreen, which copies wasPaused into isPaused. If the game was paused
  // before the menu opened, that call leaves isPaused true, and the title would start out paused
  // without this reset.
  isPaused = false;
  wasPaused = false;
  // When the title is already up it is kept, and useIris has no effect.
  if (!splashScreen) splashScreen = newSplashScreen(useIris);
}

void GameModule::removeSplashScreen() { destroyAndClear(splashScreen); }

void GameModule::showIntroScreen() {
  if (!introScreen) introScreen = newIntroScreen();
}

void GameModule::removeIntroScreen() { destroyAndClear(introScreen); }

void GameModule::showStartDayScreen() {
  // The old screen is destroyed and its field emptied before the new one is constructed, so the
  // two are never active together.
  destroyAndClear(startDayScreen);
  startDayScreen = newStartDayScreen();
}

void GameModule::removeStartDayScreen() {
  destroyAndClear(startDayScreen);
  // The controls exist only between setupGame and removeGame, while this screen can be removed at
  // other times.
  if (controls) controls->resetKeyFocus();
  runGarbageCollection();
}

void GameModule::showFinishDayScreen() {
  destroyAndClear(finishDayScreen);
  finishDayScreen = newFinishDayScreen();
}

void GameModule::removeFinishDayScreen() { destroyAndClear(finishDayScreen); }

void GameModule::showUnlockScreen(bool flag) {
  if (!unlockScreen) unlockScreen = newUnlockScreen(flag);
}

void GameModule::removeUnlockScreen() { destroyAndClear(unlockScreen); }

void GameModule::showNewHireScreen() {
  if (!hireWaiterScreen) hireWaiterScreen = newHireWaiterScreen();
}

void GameModule::removeNewHireScreen() { destroyAndClear(hireWaiterScreen); }

void GameModule::showParadeScreen(bool fromButton) {
  if (!paradeScreen) paradeScreen = newParadeScreen(fromButton);
}

void GameModule::removeParadeScreen() { destroyAndClear(paradeScreen); }

void GameModule::showLobbyEditorScreen() {
  if (!lobbyEditorScreen) lobbyEditorScreen = newLobbyEditorScreen();
}

void GameModule::removeLobbyEditorScreen() {
  destroyAndClear(lobbyEditorScreen);
  runGarbageCollection();
}

void GameModule::showMiniGameScreen(const std::string& name) {
  // Checked before anything is torn down, so a repeated call leaves the running mini game and the
  // rest of the state alone.
  if (miniGameScreen) return;
  removeGame();
  apiHelper->api->removeScreen("EndOfDay");
  miniGameScreen = newMiniGameScreen(name);
}

void GameModule::removeMiniGameScreen() { destroyAndClear(miniGameScreen); }

// Nothing shows the logo screens: start-up opens the title directly.
void GameModule::showSponsorLogoScreen() {
  if (!sponsorLogoScreen) sponsorLogoScreen = rt::makeOwned<screens::SponsorLogoScreen>(this);
}

void GameModule::removeSponsorLogoScreen() { destroyAndClear(sponsorLogoScreen); }

void GameModule::showMarrowbyLogoScreen() {
  if (!marrowbyLogoScreen) marrowbyLogoScreen = rt::makeOwned<screens::MarrowbyLogoScreen>(this);
}

void GameModule::removeMarrowbyLogoScreen() { destroyAndClear(marrowbyLogoScreen); }

// ------------------------------------------------------------- panels

void GameModule::showStartDayPanel() {
  rt::Value params = rt::Value::newObject();
  params["showAd"] = false;
  // With a level played, day 4 gives showAd true and no showClickaway, while day 3 leaves showAd
  // false and adds showClickaway. With no level played, showAd is false and showClickaway is
  // absent.
  if (userData->playedALevel && userData->currentDay > 3)
    params["showAd"] = true;
  else if (userData->playedALevel)
    params["showClickaway"] = true;
  apiHelper->api->showScreen("StartDayPanel", params);
}

void GameModule::removeStartDayPanel() { apiHelper->api->removeScreen("StartDayPanel"); }

void GameModule::showShopScreen() {
  Tracer::log("Show Shop Screen!");
  apiHelper->api->showScreen("ShopScreen");
}

void GameModule::removeShopScreen() {
  apiHelper->api->removeScreen("ShopScreen");
  runGarbageCollection();
}

void GameModule::showCharacterEditorScreen(double slot, bool isWaiter) {
  // Both editors take the same parameters; isWaiter picks the panel and is also passed on as
  // firstwaiter.
  rt::Value params = rt::Value::newObject();
  params["selectedSlot"] = slot;
  params["firsttime"] = true;
  params["firstwaiter"] = isWaiter;
  apiHelper->api->showScreen(isWaiter ? "WaiterEditor" : "CharacterEditor", params);
}

void GameModule::removeCharacterEditorScreen() {
  // Nothing here records which editor was opened, so both labels are closed.
  apiHelper->api->removeScreen("WaiterEditor");
  apiHelper->api->removeScreen("CharacterEditor");
}

void GameModule::showMenuScreen(const std::string& section) {
  gameStage->setVisible(false);
  isShowingMenu = true;
  // Saved before isPaused is overwritten, so that closing the menu returns to the earlier state: a
  // running game goes false, true, false, and one already paused stays true throughout. Only one
  // earlier state is kept, so each opening should be matched by removeMenuScreen before the next.
  wasPaused = isPaused;
  isPaused = true;
  if (section == "help") {
    rt::Value params = rt::Value::newObject();
    params["useSection"] = section;
    apiHelper->api->showScreen("LobbyHelp", params);
  } else {
    apiHelper->api->showScreen("MainMenu");
  }
}

void GameModule::removeMenuScreen() {
  gameStage->setVisible(true);
  isShowingMenu = false;
  isPaused = wasPaused;
  // The layer and the pause state are restored before the panels close, so code that runs on
  // closing sees the game as it was before the menu. Both labels are tried because showMenuScreen
  // may have opened either.
  apiHelper->api->removeScreen("MainMenu");
  apiHelper->api->removeScreen("LobbyHelp");
}

}  // namespace dinerGame::core
