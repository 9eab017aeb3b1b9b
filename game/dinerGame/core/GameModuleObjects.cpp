// Construction of the game object and of the objects it owns.
#include "dinerGame/core/GameModule.hpp"

#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/ToppingData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/ParadeScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/StartDayScreen.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/core/Errors.hpp"

namespace dinerGame::core {

GameModule::GameModule()
    : dependentScreens{"dinerGame.screens.SlotSelectScreen", "dinerGame.screens.EndOfDayScreen",
                       "dinerGame.screens.StartDayPanel",    "dinerGame.screens.ShopScreen",
                       "dinerGame.screens.MainMenuScreen",   "dinerGame.screens.CharacterEditorScreen"} {}

GameModule::~GameModule() = default;

rt::Stage& GameModule::appStage() const {
  if (clip && clip->stage()) return *clip->stage();
  if (rt::Runtime* r = rt::Runtime::current()) return r->stage();
  throw rt::Error(1009, "Cannot access a property or method of a null object reference.");
}

rt::Owned<data::CustomerData> GameModule::newCustomerData() { return rt::makeOwned<data::CustomerData>(this); }
rt::Owned<data::GameData> GameModule::newGameData() { return rt::makeOwned<data::GameData>(this); }
rt::Owned<data::UserData> GameModule::newUserData() { return rt::makeOwned<data::UserData>(this); }
rt::Owned<data::ClothingData> GameModule::newClothingData() { return rt::makeOwned<data::ClothingData>(this); }
rt::Owned<data::WorkerData> GameModule::newWorkerData() { return rt::makeOwned<data::WorkerData>(); }
rt::Owned<data::ToppingData> GameModule::newToppingData() { return rt::makeOwned<data::ToppingData>(this); }
rt::Owned<managers::ChallengeManager> GameModule::newChallengeManager() {
  return rt::makeOwned<managers::ChallengeManager>(this);
}

rt::Owned<utils::APIHelper> GameModule::newAPIHelper() { return rt::makeOwned<utils::APIHelper>(this); }

// Objects whose classes are not in the build yet: none is made.
rt::Owned<managers::SoundManager> GameModule::newSoundManager() { return nullptr; }
rt::Owned<events::GameControls> GameModule::newGameControls() { return nullptr; }
rt::Owned<managers::CustomerManager> GameModule::newCustomerManager() {
  return rt::makeOwned<managers::CustomerManager>(this);
}
rt::Owned<managers::TicketManager> GameModule::newTicketManager() {
  return rt::makeOwned<managers::TicketManager>(this);
}
rt::Owned<screens::GameHUD> GameModule::newGameHUD() { return nullptr; }
rt::Owned<screens::OrderScreen> GameModule::newOrderScreen() {
  return rt::makeOwned<screens::OrderScreen>(this);
}
rt::Owned<screens::SauceScreen> GameModule::newSauceScreen() {
  return rt::makeOwned<screens::SauceScreen>(this);
}
rt::Owned<screens::GrillScreen> GameModule::newGrillScreen() {
  return rt::makeOwned<screens::GrillScreen>(this);
}
rt::Owned<screens::BuildScreen> GameModule::newBuildScreen() {
  return rt::makeOwned<screens::BuildScreen>(this);
}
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
rt::Owned<screens::SplashScreen> GameModule::newSplashScreen(bool) { return nullptr; }
rt::Owned<screens::IntroScreen> GameModule::newIntroScreen() { return nullptr; }
rt::Owned<screens::StartDayScreen> GameModule::newStartDayScreen() {
  return rt::makeOwned<screens::StartDayScreen>(this);
}
rt::Owned<screens::FinishDayScreen> GameModule::newFinishDayScreen() { return nullptr; }
rt::Owned<screens::UnlockScreen> GameModule::newUnlockScreen(bool flag) {
  return rt::makeOwned<screens::UnlockScreen>(this, flag);
}
rt::Owned<screens::HireWaiterScreen> GameModule::newHireWaiterScreen() {
  return rt::makeOwned<screens::HireWaiterScreen>(this, gameOverlay, rt::Value(nullptr));
}
rt::Owned<screens::ParadeScreen> GameModule::newParadeScreen(bool fromButton) {
  return rt::makeOwned<screens::ParadeScreen>(this, fromButton);
}
rt::Owned<screens::LobbyEditorScreen> GameModule::newLobbyEditorScreen() {
  return rt::makeOwned<screens::LobbyEditorScreen>(this);
}
rt::Owned<screens::MiniGameScreen> GameModule::newMiniGameScreen(const std::string& name) {
  return rt::makeOwned<screens::MiniGameScreen>(this, name);
}

}  // namespace dinerGame::core
