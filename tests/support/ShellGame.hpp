#pragma once
// The game object on a headless runtime with the real asset library, a memory
// save store and a recording link service; every day object and story screen
// is a recording double that writes its calls into one shared list, so tests
// read the order in which the game object and the game cycle use them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ArtLibrary.hpp"
#include "MenuFixture.hpp"
#include "ProfileGame.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/core/StandIn.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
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
#include "rt/app/HeadlessHost.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/text/TextField.hpp"

namespace testing_support {

// The calls of every double of one game, in order.
struct CallLog {
  std::vector<std::string> calls;
  void add(std::string call) { calls.push_back(std::move(call)); }
  // The calls so far, and a fresh list.
  std::vector<std::string> take() {
    auto out = std::move(calls);
    calls.clear();
    return out;
  }
};

template <class Station>
class StationDouble : public Station {
 public:
  StationDouble(dinerGame::core::GameModule* gameObj, CallLog& log, std::string name)
      : Station(gameObj, dinerGame::core::StandIn{}), log(log), name(std::move(name)) {
    log.add("new " + this->name);
  }
  void updateScreen() override { log.add(name + ".update"); }
  void initStationUpgrades() override { log.add(name + ".upgrades"); }
  void activateScreen() override { log.add(name + ".activate"); }
  void deactivateScreen() override { log.add(name + ".deactivate"); }
  void destroy() override { log.add(name + ".destroy"); }

  CallLog& log;
  std::string name;
};

// The order station also records when its lobby music is brought back.
class OrderStationDouble : public StationDouble<dinerGame::screens::OrderScreen> {
 public:
  using StationDouble::StationDouble;
  void playFurniMusic(const std::string& which) override { log.add(name + ".furniMusic(" + which + ")"); }
};

class CustomerManagerDouble : public dinerGame::managers::CustomerManager {
 public:
  CustomerManagerDouble(dinerGame::core::GameModule* gameObj, CallLog& log)
      : CustomerManager(gameObj, dinerGame::core::StandIn{}), log(log) {
    log.add("new customers");
  }
  void startSpawningCustomers() override { log.add("customers.spawn"); }
  void updateManager() override { log.add("customers.update"); }
  void destroy() override { log.add("customers.destroy"); }
  CallLog& log;
};

class TicketManagerDouble : public dinerGame::managers::TicketManager {
 public:
  TicketManagerDouble(dinerGame::core::GameModule* gameObj, CallLog& log)
      : TicketManager(gameObj, dinerGame::core::StandIn{}), log(log) {
    log.add("new tickets");
  }
  void destroy() override { log.add("tickets.destroy"); }
  CallLog& log;
};

// A HUD whose clip holds only the hidden frame-rate field.
class HudDouble : public dinerGame::screens::GameHUD {
 public:
  HudDouble(dinerGame::core::GameModule* gameObj, CallLog& log)
      : GameHUD(gameObj, dinerGame::core::StandIn{}), log(log) {
    log.add("new hud");
    clip = rt::make<rt::MovieClip>();
    auto fps = rt::make<rt::TextField>();
    fps->setName("fps_txt");
    clip->addChild(fps);
  }
  void startHUD() override { log.add("hud.start"); }
  void updateHUD() override { log.add("hud.update"); }
  void placeEdgeElements() override {}
  void destroy() override { log.add("hud.destroy"); }
  std::string fpsText() const { return clip->tf("fps_txt")->text(); }
  CallLog& log;
};

// A story screen that records its making and its destroy.
template <class Screen>
class ScreenDouble : public Screen {
 public:
  ScreenDouble(dinerGame::core::GameModule* gameObj, CallLog& log, std::string name)
      : Screen(gameObj, dinerGame::core::StandIn{}), log(log), name(std::move(name)) {
    log.add("new " + this->name);
  }
  void destroy() override { log.add(this->name + ".destroy"); }
  CallLog& log;
  std::string name;
};

// The game object with recording doubles for the day objects and the story
// screens; the long-lived objects are real, their making recorded too.
class RecordingGame : public dinerGame::core::GameModule {
 public:
  explicit RecordingGame(CallLog& log) : log(log) {}
  CallLog& log;
  // Makes the real title screen instead of leaving the field empty.
  bool realTitle = false;
  // Makes the real lobby editor instead of a recording double.
  bool realLobbyEditor = false;

 protected:
  template <class T>
  rt::Owned<T> recorded(const char* what, rt::Owned<T> made) {
    log.add(what);
    return made;
  }
  rt::Owned<dinerGame::data::CustomerData> newCustomerData() override {
    return recorded("CustomerData", GameModule::newCustomerData());
  }
  rt::Owned<dinerGame::data::GameData> newGameData() override {
    return recorded("GameData", GameModule::newGameData());
  }
  rt::Owned<dinerGame::data::UserData> newUserData() override {
    return recorded("UserData", GameModule::newUserData());
  }
  rt::Owned<dinerGame::data::ClothingData> newClothingData() override {
    return recorded("ClothingData", GameModule::newClothingData());
  }
  rt::Owned<dinerGame::data::WorkerData> newWorkerData() override {
    return recorded("WorkerData", GameModule::newWorkerData());
  }
  rt::Owned<dinerGame::data::ToppingData> newToppingData() override {
    return recorded("ToppingData", GameModule::newToppingData());
  }
  rt::Owned<dinerGame::managers::ChallengeManager> newChallengeManager() override {
    return recorded("ChallengeManager", GameModule::newChallengeManager());
  }
  rt::Owned<dinerGame::utils::APIHelper> newAPIHelper() override {
    return recorded("APIHelper", GameModule::newAPIHelper());
  }
  rt::Owned<dinerGame::managers::SoundManager> newSoundManager() override {
    return recorded("SoundManager", GameModule::newSoundManager());
  }
  rt::Owned<dinerGame::screens::SplashScreen> newSplashScreen(bool useIris) override {
    log.add(useIris ? "title(iris)" : "title");
    return realTitle ? GameModule::newSplashScreen(useIris) : nullptr;
  }

  template <class T, class D, class... A>
  rt::Owned<T> dbl(A&&... args) {
    return rt::adoptOwned<T>(std::make_unique<D>(this, log, std::forward<A>(args)...));
  }
  rt::Owned<dinerGame::managers::CustomerManager> newCustomerManager() override {
    return dbl<dinerGame::managers::CustomerManager, CustomerManagerDouble>();
  }
  rt::Owned<dinerGame::managers::TicketManager> newTicketManager() override {
    return dbl<dinerGame::managers::TicketManager, TicketManagerDouble>();
  }
  rt::Owned<dinerGame::screens::GameHUD> newGameHUD() override { return dbl<dinerGame::screens::GameHUD, HudDouble>(); }
#define SHELL_STATION(Cls, field)                                                       \
  rt::Owned<dinerGame::screens::Cls> new##Cls() override {                              \
    return dbl<dinerGame::screens::Cls, StationDouble<dinerGame::screens::Cls>>(field); \
  }
  rt::Owned<dinerGame::screens::OrderScreen> newOrderScreen() override {
    return dbl<dinerGame::screens::OrderScreen, OrderStationDouble>("order");
  }
  SHELL_STATION(SauceScreen, "sauce")
  SHELL_STATION(GrillScreen, "grill")
  SHELL_STATION(BuildScreen, "build")
  SHELL_STATION(TakeOrderScreen, "takeOrder")
  SHELL_STATION(GiveOrderScreen, "giveOrder")
  SHELL_STATION(DiningGiveOrderScreen, "diningGiveOrder")
  SHELL_STATION(DiningTakeOrderScreen, "diningTakeOrder")
#undef SHELL_STATION
  rt::Owned<dinerGame::screens::StartDayScreen> newStartDayScreen() override {
    return dbl<dinerGame::screens::StartDayScreen, ScreenDouble<dinerGame::screens::StartDayScreen>>("startDay");
  }
  rt::Owned<dinerGame::screens::UnlockScreen> newUnlockScreen(bool flag) override {
    return dbl<dinerGame::screens::UnlockScreen, ScreenDouble<dinerGame::screens::UnlockScreen>>(
        flag ? "unlock(true)" : "unlock(false)");
  }
  rt::Owned<dinerGame::screens::HireWaiterScreen> newHireWaiterScreen() override {
    return dbl<dinerGame::screens::HireWaiterScreen, ScreenDouble<dinerGame::screens::HireWaiterScreen>>("hire");
  }
  rt::Owned<dinerGame::screens::ParadeScreen> newParadeScreen(bool) override {
    return dbl<dinerGame::screens::ParadeScreen, ScreenDouble<dinerGame::screens::ParadeScreen>>("parade");
  }
  rt::Owned<dinerGame::screens::LobbyEditorScreen> newLobbyEditorScreen() override {
    if (realLobbyEditor) return GameModule::newLobbyEditorScreen();
    return dbl<dinerGame::screens::LobbyEditorScreen, ScreenDouble<dinerGame::screens::LobbyEditorScreen>>("lobby");
  }
  rt::Owned<dinerGame::screens::MiniGameScreen> newMiniGameScreen(const std::string& name) override {
    return dbl<dinerGame::screens::MiniGameScreen, ScreenDouble<dinerGame::screens::MiniGameScreen>>("minigame(" +
                                                                                                     name + ")");
  }
};

// The game started on a headless 1024 x 768 stage: layers, data objects, the
// menu library with the game's panels, the sound manager on the null backend.
struct ShellGame {
  // With `realTitle` the title screen is the real one, else the field stays empty.
  explicit ShellGame(bool realTitle = false) {
    game.realTitle = realTitle;
    host.stage().addChild(game.clip);
    game.initGame();
  }
  ~ShellGame() { rt::detach(game.clip); }

  static rt::RuntimeOptions stage1024() {
    rt::RuntimeOptions options;
    options.stageWidth = 1024;
    options.stageHeight = 768;
    return options;
  }
  // How many panels with that label are open now.
  int openPanels(const std::string& label) const;
  // The parameters the newest open panel with that label was given.
  rt::Value panelParams(const std::string& label) const;

  rt::HeadlessHost host{stage1024()};
  assets::LibraryScope installed{gameArt().library, gameArt().sounds};
  std::shared_ptr<rt::MemoryStore> store = std::make_shared<rt::MemoryStore>();
  rt::SharedObjectRegistry registry{store};
  rt::SharedObjectScope storeScope{registry};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  TraceCapture trace;
  CallLog log;
  RecordingGame game{log};
};

}  // namespace testing_support
