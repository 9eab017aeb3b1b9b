// Construction of the game object and of the objects it owns.
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/core/PanelClasses.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/ToppingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/EndOfDayScreen.hpp"
#include "dinerGame/screens/FinishDayScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "dinerGame/screens/IntroScreen.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/ParadeScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/ShopScreen.hpp"
#include "dinerGame/screens/SlotSelectScreen.hpp"
#include "dinerGame/screens/SplashScreen.hpp"
#include "dinerGame/screens/StartDayPanel.hpp"
#include "dinerGame/screens/StartDayScreen.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/core/Errors.hpp"

namespace dinerGame::core {

namespace {

// T appears only as the template argument, so the compiler cannot deduce it and the caller has to
// name it next to the string. Nothing checks that the class and the name belong together; that is
// up to whoever edits the call.
template <class T>
void addPanelClass(marrowby::api::utils::PanelClassRegistry& registry, const std::string& name) {
  // The test makes a repeated registration a no-op, so building a second game object leaves the
  // entries of the first as they were.
  if (!registry.has(name)) registry.add<T>(name);
}

}  // namespace

// These strings match the constructor's dependentScreens one for one and in the same order. The
// two lists are tied by text alone, so a screen that is added, dropped or renamed in one has to be
// changed in the other too.
void registerPanelClasses(marrowby::api::utils::PanelClassRegistry& registry) {
  addPanelClass<screens::SlotSelectScreen>(registry, "dinerGame.screens.SlotSelectScreen");
  addPanelClass<screens::EndOfDayScreen>(registry, "dinerGame.screens.EndOfDayScreen");
  addPanelClass<screens::StartDayPanel>(registry, "dinerGame.screens.StartDayPanel");
  addPanelClass<screens::ShopScreen>(registry, "dinerGame.screens.ShopScreen");
  addPanelClass<screens::MainMenuScreen>(registry, "dinerGame.screens.MainMenuScreen");
  addPanelClass<screens::CharacterEditorScreen>(registry, "dinerGame.screens.CharacterEditorScreen");
}

// The code here makes just the display clip and the list of screen names. Data objects, managers
// and screens come from the factories further down, one call each, so this constructor asks for no
// player profile and no stage.
GameModule::GameModule()
    : clip(rt::make<rt::MovieClip>()), dependentScreens{"dinerGame.screens.SlotSelectScreen",
                                                        "dinerGame.screens.EndOfDayScreen",
                                                        "dinerGame.screens.StartDayPanel",
                                                        "dinerGame.screens.ShopScreen",
                                                        "dinerGame.screens.MainMenuScreen",
                                                        "dinerGame.screens.CharacterEditorScreen"} {
  registerPanelClasses(marrowby::api::utils::panelClasses());
}

GameModule::~GameModule() {
  // The prefix function is set through a static call and so outlives this object. Clearing it only
  // under the flag keeps the end of one game object from removing a prefix that it did not
  // install.
  if (ownsLoggingPrefix) marrowby::api::utils::Tracer::setPrefixFunction(nullptr);
}

// The result is a reference, so a missing stage cannot be reported as null. The clip's stage is
// tried first, then the current runtime's, and the call throws when neither is there, which code
// running early has to be ready for.
rt::Stage& GameModule::appStage() const {
  // The clip can be empty and its stage can be null, so both are tested before the dereference.
  if (clip && clip->stage()) return *clip->stage();
  // This serves a game object whose clip has no stage, as long as a runtime is current.
  if (rt::Runtime* r = rt::Runtime::current()) return r->stage();
  throw rt::Error(1009, "Cannot access a property or method of a null object reference.");
}

// This and the factories below share one contract: a call makes a new object and hands ownership
// to the caller, and nothing is stored in the game object here. Passing this gives the new object
// its way back to the game. ClothingData, for one, keeps the pointer and reads userData through it
// later, so the game object has to outlive it.
rt::Owned<data::CustomerData> GameModule::newCustomerData() { return rt::makeOwned<data::CustomerData>(this); }
rt::Owned<data::GameData> GameModule::newGameData() { return rt::makeOwned<data::GameData>(this); }
rt::Owned<data::UserData> GameModule::newUserData() { return rt::makeOwned<data::UserData>(this); }
rt::Owned<data::ClothingData> GameModule::newClothingData() { return rt::makeOwned<data::ClothingData>(this); }
// The one data factory that passes nothing, so a WorkerData gets no pointer to the game object
// from here.
rt::Owned<data::WorkerData> GameModule::newWorkerData() { return rt::makeOwned<data::WorkerData>(); }
rt::Owned<data::ToppingData> GameModule::newToppingData() { return rt::makeOwned<data::ToppingData>(this); }
rt::Owned<managers::ChallengeManager> GameModule::newChallengeManager() {
  return rt::makeOwned<managers::ChallengeManager>(this);
}

rt::Owned<utils::APIHelper> GameModule::newAPIHelper() { return rt::makeOwned<utils::APIHelper>(this); }

rt::Owned<managers::SoundManager> GameModule::newSoundManager() {
  return rt::makeOwned<managers::SoundManager>(this);
}

rt::Owned<events::GameControls> GameModule::newGameControls() { return rt::makeOwned<events::GameControls>(this); }
rt::Owned<managers::CustomerManager> GameModule::newCustomerManager() {
  return rt::makeOwned<managers::CustomerManager>(this);
}
rt::Owned<managers::TicketManager> GameModule::newTicketManager() {
  return rt::makeOwned<managers::TicketManager>(this);
}
rt::Owned<screens::GameHUD> GameModule::newGameHUD() { return rt::makeOwned<screens::GameHUD>(this); }
rt::Owned<screens::OrderScreen> GameModule::newOrderScreen() { return rt::makeOwned<screens::OrderScreen>(this); }
rt::Owned<screens::SauceScreen> GameModule::newSauceScreen() { return rt::makeOwned<screens::SauceScreen>(this); }
rt::Owned<screens::GrillScreen> GameModule::newGrillScreen() { return rt::makeOwned<screens::GrillScreen>(this); }
rt::Owned<screens::BuildScreen> GameModule::newBuildScreen() { return rt::makeOwned<screens::BuildScreen>(this); }
rt::Owned<screens::TakeOrderScreen> GameModule::newTakeOrderScreen() {
  return rt::makeOwned<screens::TakeOrderScreen>(this);
}
rt::Owned<screens::GiveOrderScreen> GameModule::newGiveOrderScreen() {
  return rt::makeOwned<screens::GiveOrderScreen>(this);
}
rt::Owned<screens::DiningGiveOrderScreen> GameModule::newDiningGiveOrderScreen() {
  return rt::makeOwned<screens::DiningGiveOrderScreen>(this);
}
rt::Owned<screens::DiningTakeOrderScreen> GameModule::newDiningTakeOrderScreen() {
  return rt::makeOwned<screens::DiningTakeOrderScreen>(this);
}
rt::Owned<screens::SplashScreen> GameModule::newSplashScreen(bool useIris) {
  return rt::makeOwned<screens::SplashScreen>(this, useIris);
}
rt::Owned<screens::IntroScreen> GameModule::newIntroScreen() { return rt::makeOwned<screens::IntroScreen>(this); }
rt::Owned<screens::StartDayScreen> GameModule::newStartDayScreen() {
  return rt::makeOwned<screens::StartDayScreen>(this);
}
rt::Owned<screens::FinishDayScreen> GameModule::newFinishDayScreen() {
  return rt::makeOwned<screens::FinishDayScreen>(this);
}
rt::Owned<screens::UnlockScreen> GameModule::newUnlockScreen(bool flag) {
  return rt::makeOwned<screens::UnlockScreen>(this, flag);
}
rt::Owned<screens::HireWaiterScreen> GameModule::newHireWaiterScreen() {
  // gameOverlay is read at the moment of the call, so a screen made before the overlay is set gets
  // whatever the field held then. The last argument is an explicit null value.
  return rt::makeOwned<screens::HireWaiterScreen>(this, gameOverlay, rt::Value(nullptr));
}
rt::Owned<screens::ParadeScreen> GameModule::newParadeScreen(bool fromButton) {
  return rt::makeOwned<screens::ParadeScreen>(this, fromButton);
}
rt::Owned<screens::LobbyEditorScreen> GameModule::newLobbyEditorScreen() {
  return rt::makeOwned<screens::LobbyEditorScreen>(this);
}
rt::Owned<screens::MiniGameScreen> GameModule::newMiniGameScreen(const std::string& name) {
  // The name reaches the screen as given; an empty or unknown one is not caught here.
  return rt::makeOwned<screens::MiniGameScreen>(this, name);
}

}  // namespace dinerGame::core
