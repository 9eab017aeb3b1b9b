#pragma once
// The central game object. Every screen, model and data object holds it as its
// game object and reaches shared state through it. Its display is `clip`, the
// one child of `Main`; it owns the display layers, the long-lived data objects
// (created once at start-up), the day objects (built by setupGame, released by
// removeGame) and the story screens (each set by its show..., cleared by its
// remove...).
//
// Start-up, fitting the frame and the background handlers live in
// GameModule.cpp; the day lifecycle and screen switching in GameModuleDay.cpp;
// the day-one training script in GameModuleTraining.cpp.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "rt/core/Owned.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
class Stage;
}  // namespace rt

namespace dinerGame::data {
class UserData;
class GameData;
class CustomerData;
class ClothingData;
class WorkerData;
class ToppingData;
}  // namespace dinerGame::data

namespace dinerGame::managers {
class ChallengeManager;
class SoundManager;
class CustomerManager;
class TicketManager;
}  // namespace dinerGame::managers

namespace dinerGame::events {
class GameControls;
}

namespace dinerGame::screens {
class GameHUD;
class OrderScreen;
class GrillScreen;
class SauceScreen;
class BuildScreen;
class TakeOrderScreen;
class GiveOrderScreen;
class DiningTakeOrderScreen;
class DiningGiveOrderScreen;
class StartDayScreen;
class FinishDayScreen;
class UnlockScreen;
class HireWaiterScreen;
class ParadeScreen;
class MiniGameScreen;
class LobbyEditorScreen;
class IntroScreen;
class SplashScreen;
class SponsorLogoScreen;
class MarrowbyLogoScreen;
}  // namespace dinerGame::screens

namespace dinerGame::utils {
class APIHelper;
}

namespace dinerGame::core {

class GameModule {
 public:
  // Sets the defaults below, makes the game object's clip and fills
  // dependentScreens. Builds nothing else: initGame does the start-up.
  GameModule();
  GameModule(const GameModule&) = delete;
  GameModule& operator=(const GameModule&) = delete;
  virtual ~GameModule();

  // ---------------------------------------------------------------- fields
  // The game object's own clip, on the stage under `Main` (the message bar goes
  // on top of it, snapshots draw it); it holds resizerClip.
  rt::Ref<rt::MovieClip> clip;
  // Display layers, bottom to top, inside resizerClip: the game world (station
  // screens, title, intro; hidden while the pause menu shows), the overlay (HUD,
  // every named panel, start-of-day, closing, unlock, hire, parade, lobby-editor
  // and mini-game screens) and the badge notices.
  rt::Ref<rt::MovieClip> gameStage;
  rt::Ref<rt::MovieClip> gameOverlay;
  rt::Ref<rt::MovieClip> badgeOverlay;

  // Long-lived data objects.
  rt::Owned<data::UserData> userData;
  rt::Owned<data::CustomerData> customerData;
  rt::Owned<data::GameData> gameData;
  rt::Owned<data::ClothingData> clothingData;
  rt::Owned<data::WorkerData> workerData;
  rt::Owned<data::WorkerData> waiterData;
  rt::Owned<data::ToppingData> toppingData;

  // The eight station screens (day objects).
  rt::Owned<screens::OrderScreen> orderScreen;
  rt::Owned<screens::GrillScreen> grillScreen;
  rt::Owned<screens::SauceScreen> sauceScreen;
  rt::Owned<screens::BuildScreen> buildScreen;
  rt::Owned<screens::TakeOrderScreen> takeOrderScreen;
  rt::Owned<screens::GiveOrderScreen> giveOrderScreen;
  rt::Owned<screens::DiningTakeOrderScreen> diningTakeOrderScreen;
  rt::Owned<screens::DiningGiveOrderScreen> diningGiveOrderScreen;

  // Story screens: null while not shown.
  rt::Owned<screens::StartDayScreen> startDayScreen;
  rt::Owned<screens::FinishDayScreen> finishDayScreen;
  rt::Owned<screens::UnlockScreen> unlockScreen;
  rt::Owned<screens::HireWaiterScreen> hireWaiterScreen;
  rt::Owned<screens::ParadeScreen> paradeScreen;
  rt::Owned<screens::MiniGameScreen> miniGameScreen;
  rt::Owned<screens::LobbyEditorScreen> lobbyEditorScreen;
  rt::Owned<screens::IntroScreen> introScreen;

  // Day objects.
  rt::Owned<managers::CustomerManager> customerManager;
  rt::Owned<managers::TicketManager> ticketManager;

  rt::Owned<managers::ChallengeManager> challengeManager;

  // Logo screens (nothing shows them).
  rt::Owned<screens::SponsorLogoScreen> sponsorLogoScreen;
  rt::Owned<screens::MarrowbyLogoScreen> marrowbyLogoScreen;

  // Full class names of the panel content classes the menu-screen library
  // creates by name, in registration order.
  std::vector<std::string> dependentScreens;

  rt::Owned<screens::SplashScreen> splashScreen;
  rt::Owned<screens::GameHUD> hud;
  rt::Owned<events::GameControls> controls;
  rt::Owned<managers::SoundManager> soundManager;
  rt::Owned<utils::APIHelper> apiHelper;

  bool isPaused = false;
  bool dayIsOver = false;
  double timePerDay = 10800;
  bool training = false;
  double trainingStep = 1;
  double totalTrainingSteps = 22;
  double trainingTimer = 0;
  // While set, the take-order bubble ignores taps.
  bool drinkTraining = false;
  bool wasPaused = false;
  // The pause menu ("MainMenu" or "LobbyHelp") is open.
  bool isShowingMenu = false;
  bool isCheatMode = false;
  bool isIOS = false;
  bool shouldUpscale = true;
  // The container that is scaled and centred: holds the three layers and the
  // border art; some panels add pop-ups to it directly.
  rt::Ref<rt::MovieClip> resizerClip;
  double originalScreenWidth = 640;
  double originalScreenHeight = 480;
  double upscaleAmount = 1.6;
  double appLeftOffset = 0;
  double maxScreenOffset = 136.25;
  bool isFirstiPad = false;
  bool isSmallScreen = false;
  // Visible left and right edges in game-frame coordinates (−137 to 777).
  double OFFSCREEN_LEFT = 0;
  double OFFSCREEN_RIGHT = 640;
  std::string defaultQuality = "medium";
  bool isDeactivated = false;

  // ----------------------------------------------------- start-up and device
  // The start-up sequence: device settings, logging, layers, border art, data
  // objects, the menu-screen library, then initializeModule.
  void initGame();
  void initMobileSettings();
  // Fits the 640 × 480 frame to the stage: the shorter side holds 480 pixels,
  // the longer side shows the frame centred (offset rounded half up).
  void handleResize();
  // Re-places the edge-anchored elements of the HUD, the day's stations and
  // tickets, the lobby editor, the parade, the open panels and the message bar
  // for the current visible edges.
  void placeEdgeElements();
  // Applies a stage quality and stores it in "QualitySetting" / "quality".
  void setDefaultStageQuality(const std::string& quality);
  void handleAppDeactivate();
  void handleAppActivate();
  void setupLogging();
  // The day clock and three spaces; "???   " outside a day, "err   " on failure.
  std::string getLoggingPrefix() const;
  void initializeModule();
  // Quitting, while the art is still loaded: the open panels close, so that what
  // they keep on closing (the character editor saves a changed look and redraws
  // the figures) is done before the host releases the asset library.
  void shutdown();
  // The long-lived data objects the profile works with: the catalogues, the
  // player's profile, both figures' looks and the badges.
  void addProfileData();
  void runGarbageCollection();
  // Advertisement hooks: no effect.
  void showAd() {}
  void showInterLevelAd() {}
  void showClickAwayAd() {}
  void removeClickAwayAd() {}
  // The stage the game runs on: its clip's when on the display list, else the
  // current runtime's.
  rt::Stage& appStage() const;

  // ------------------------------------------------------- day lifecycle
  virtual void setupGame();
  void startGame();
  void removeGame();
  virtual void startEndOfDay();
  void quitToTitle();
  bool isGamePaused() const { return isPaused || isDeactivated; }

  // Story screens: show does nothing while the screen exists, except the
  // start-of-day and closing screens, which are rebuilt; remove destroys and
  // clears, and does nothing when none is shown.
  void showSplashScreen(bool useIris);
  void removeSplashScreen();
  void showIntroScreen();
  void removeIntroScreen();
  void showStartDayScreen();
  void removeStartDayScreen();
  virtual void showFinishDayScreen();
  void removeFinishDayScreen();
  void showUnlockScreen(bool flag);
  void removeUnlockScreen();
  void showNewHireScreen();
  void removeNewHireScreen();
  void showParadeScreen(bool fromButton);
  void removeParadeScreen();
  void showLobbyEditorScreen();
  void removeLobbyEditorScreen();
  void showMiniGameScreen(const std::string& name);
  void removeMiniGameScreen();
  void showSponsorLogoScreen();
  void removeSponsorLogoScreen();
  void showMarrowbyLogoScreen();
  void removeMarrowbyLogoScreen();

  // Named panels, opened and closed through apiHelper->api.
  void showStartDayPanel();
  void removeStartDayPanel();
  void showShopScreen();
  void removeShopScreen();
  void showCharacterEditorScreen(double slot, bool isWaiter);
  void removeCharacterEditorScreen();
  // The pause menu: "help" opens "LobbyHelp" on its help page, anything else
  // (the HUD passes "") opens "MainMenu".
  virtual void showMenuScreen(const std::string& section = "");
  void removeMenuScreen();

  // ------------------------------------------------------ day-one training
  // True while training runs and the step is one of `steps`.
  template <class... Steps>
  bool isTraining(Steps... steps) const {
    const std::array<double, sizeof...(Steps)> list{static_cast<double>(steps)...};
    return isTrainingAt(list);
  }
  // Advances the script when training runs and the step is one of `steps`.
  template <class... Steps>
  void finishTrainingStep(Steps... steps) {
    const std::array<double, sizeof...(Steps)> list{static_cast<double>(steps)...};
    finishTrainingStepAt(list);
  }
  bool isTrainingAt(std::span<const double> steps) const;
  void finishTrainingStepAt(std::span<const double> steps);
  void nextTrainingStep();
  // The drag hint, once per frame of the HUD's hint clip.
  void animateTraining(rt::Event& event);

 protected:
  // Creation of the objects the game object owns. Tests override one to record
  // the order of creation or to put a test double in its place.
  virtual rt::Owned<data::CustomerData> newCustomerData();
  virtual rt::Owned<data::GameData> newGameData();
  virtual rt::Owned<data::UserData> newUserData();
  virtual rt::Owned<data::ClothingData> newClothingData();
  virtual rt::Owned<data::WorkerData> newWorkerData();
  virtual rt::Owned<data::ToppingData> newToppingData();
  virtual rt::Owned<managers::ChallengeManager> newChallengeManager();
  virtual rt::Owned<utils::APIHelper> newAPIHelper();
  virtual rt::Owned<managers::SoundManager> newSoundManager();

  virtual rt::Owned<events::GameControls> newGameControls();
  virtual rt::Owned<managers::CustomerManager> newCustomerManager();
  virtual rt::Owned<managers::TicketManager> newTicketManager();
  virtual rt::Owned<screens::GameHUD> newGameHUD();
  virtual rt::Owned<screens::OrderScreen> newOrderScreen();
  virtual rt::Owned<screens::SauceScreen> newSauceScreen();
  virtual rt::Owned<screens::GrillScreen> newGrillScreen();
  virtual rt::Owned<screens::BuildScreen> newBuildScreen();
  virtual rt::Owned<screens::TakeOrderScreen> newTakeOrderScreen();
  virtual rt::Owned<screens::GiveOrderScreen> newGiveOrderScreen();
  virtual rt::Owned<screens::DiningGiveOrderScreen> newDiningGiveOrderScreen();
  virtual rt::Owned<screens::DiningTakeOrderScreen> newDiningTakeOrderScreen();

  virtual rt::Owned<screens::SplashScreen> newSplashScreen(bool useIris);
  virtual rt::Owned<screens::IntroScreen> newIntroScreen();
  virtual rt::Owned<screens::StartDayScreen> newStartDayScreen();
  virtual rt::Owned<screens::FinishDayScreen> newFinishDayScreen();
  virtual rt::Owned<screens::UnlockScreen> newUnlockScreen(bool flag);
  virtual rt::Owned<screens::HireWaiterScreen> newHireWaiterScreen();
  virtual rt::Owned<screens::ParadeScreen> newParadeScreen(bool fromButton);
  virtual rt::Owned<screens::LobbyEditorScreen> newLobbyEditorScreen();
  virtual rt::Owned<screens::MiniGameScreen> newMiniGameScreen(const std::string& name);

  void setBackground(bool background);

  // The stage's resize and the application's activate and deactivate.
  rt::ListenerScope deviceListeners;
  // setupLogging gave the log its prefix from this object (taken back when it goes).
  bool ownsLoggingPrefix = false;
};

}  // namespace dinerGame::core
