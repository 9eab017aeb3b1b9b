// Start-up, fitting the game frame to the stage, the stage quality setting and
// going to the background and back.
#include "dinerGame/core/GameModule.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>

#include "assets/Current.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/DiningGiveOrderScreen.hpp"
#include "dinerGame/screens/DiningTakeOrderScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/GiveOrderScreen.hpp"
#include "dinerGame/screens/GrillScreen.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/ParadeScreen.hpp"
#include "dinerGame/screens/SauceScreen.hpp"
#include "dinerGame/screens/TakeOrderScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/media/Sound.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/system/Camera.hpp"
#include "rt/system/Multitouch.hpp"
#include "rt/system/NativeApplication.hpp"
#include "rt/system/System.hpp"

namespace dinerGame::core {

using marrowby::api::utils::Tracer;

namespace {

rt::Ref<rt::MovieClip> newLayer(rt::MovieClip& parent) {
  auto layer = rt::make<rt::MovieClip>();
  layer->setMouseEnabled(false);
  parent.addChild(layer);
  return layer;
}

}  // namespace

void GameModule::initGame() {
  initMobileSettings();
  setupLogging();

  gameStage = newLayer(*resizerClip);
  gameOverlay = newLayer(*resizerClip);
  badgeOverlay = newLayer(*resizerClip);
  auto border = assets::library().newMovieClip("border_overlay");
  border->setMouseEnabled(false);
  border->setMouseChildren(false);
  resizerClip->addChild(border);

  addProfileData();
  apiHelper = newAPIHelper();

  apiHelper->initAPI();
  customerData->outputTallies();
  gameData->setPrizes();
  initializeModule();
}

void GameModule::addProfileData() {
  customerData = newCustomerData();
  gameData = newGameData();
  userData = newUserData();
  clothingData = newClothingData();
  workerData = newWorkerData();
  waiterData = newWorkerData();
  toppingData = newToppingData();
  challengeManager = newChallengeManager();
}

void GameModule::initMobileSettings() {
  rt::Stage& stage = appStage();
  isIOS = true;
  if (!rt::Camera::getCamera() && rt::Multitouch::supportsTouchEvents()) {
    isFirstiPad = true;
    stage.setQuality(rt::StageQuality::LOW);
    defaultQuality = rt::StageQuality::LOW;
  } else {
    stage.setQuality(rt::StageQuality::MEDIUM);
    defaultQuality = rt::StageQuality::MEDIUM;
  }
  stage.align = rt::StageAlign::TOP_LEFT;
  stage.scaleMode = rt::StageScaleMode::NO_SCALE;
  stage.setAspectRatio(rt::StageAspectRatio::LANDSCAPE);

  resizerClip = rt::make<rt::MovieClip>();
  resizerClip->setMouseEnabled(false);
  clip->addChild(resizerClip);

  deviceListeners.listen(stage, rt::Event::RESIZE, [this](rt::Event&) { handleResize(); });
  handleResize();
  auto& app = rt::NativeApplication::nativeApplication();
  deviceListeners.listen(app, rt::Event::ACTIVATE, [this](rt::Event&) { handleAppActivate(); });
  deviceListeners.listen(app, rt::Event::DEACTIVATE, [this](rt::Event&) { handleAppDeactivate(); });
}

void GameModule::handleResize() {
  const rt::Stage& stage = appStage();
  const double w = stage.stageWidth(), h = stage.stageHeight();
  const double longSide = std::max(w, h), shortSide = std::min(w, h);
  // A window with no area (while it is being minimised) has nothing to fit:
  // a scale of 0 would make every edge infinite.
  if (shortSide <= 0) return;

  upscaleAmount = shortSide / originalScreenHeight;
  appLeftOffset = rt::num::round((longSide - originalScreenWidth * upscaleAmount) * 0.5);
  OFFSCREEN_LEFT = std::floor(0 - appLeftOffset / upscaleAmount);
  OFFSCREEN_RIGHT = std::ceil(originalScreenWidth + appLeftOffset / upscaleAmount);
  if (OFFSCREEN_LEFT < -maxScreenOffset) {
    OFFSCREEN_LEFT = std::floor(-maxScreenOffset);
    OFFSCREEN_RIGHT = std::ceil(originalScreenWidth + maxScreenOffset);
  }
  if (shouldUpscale && resizerClip) {
    resizerClip->setScaleX(upscaleAmount);
    resizerClip->setScaleY(upscaleAmount);
    resizerClip->setX(appLeftOffset);
  }
  // The root's 3-D projection centre has no meaning for this renderer.
  placeEdgeElements();
}

// What the HUD, the day's scenes and tickets, the between-days screens and the
// open panels anchor to the visible edges moves with them, so that no scene
// stands off centre and no button is left outside a narrowed window or inset in
// a wider one. Each is placed under its own guard: art that fails one leaves
// the others placed.
void GameModule::placeEdgeElements() {
  const auto place = [](const char* what, auto* holder) {
    if (!holder) return;
    try {
      holder->placeEdgeElements();
    } catch (const std::exception& e) {
      Tracer::error("Error placing the edge elements of the " + std::string(what) + " after a resize: " +
                    std::string(e.what()));
    }
  };
  place("HUD", hud.get());
  for (screens::StationScreen* station :
       std::initializer_list<screens::StationScreen*>{orderScreen.get(), grillScreen.get(), sauceScreen.get(),
                                                       buildScreen.get(), takeOrderScreen.get(),
                                                       giveOrderScreen.get(), diningTakeOrderScreen.get(),
                                                       diningGiveOrderScreen.get()})
    place("stations", station);
  place("tickets", ticketManager.get());
  place("lobby editor", lobbyEditorScreen.get());
  place("parade", paradeScreen.get());
  place("panels", apiHelper ? apiHelper->api.get() : nullptr);
}

void GameModule::setDefaultStageQuality(const std::string& quality) {
  Tracer::log("Set Default Stage Quality: " + quality);
  defaultQuality = quality;
  appStage().setQuality(quality);
  try {
    auto setting = rt::SharedObject::getLocal("QualitySetting", "/");
    setting->data()["quality"] = quality;
    setting->flush(0);
  } catch (const std::exception& e) {
    Tracer::error("Error saving quality: " + std::string(e.what()));
  }
}

void GameModule::handleAppDeactivate() { setBackground(true); }

void GameModule::handleAppActivate() { setBackground(false); }

// No frames and silence in the background (the mute state itself is left
// alone); frame rate 30 and full volume again in the foreground. Nothing here
// may fail the event: an activate before the sound manager exists only sets the
// frame rate.
void GameModule::setBackground(bool background) {
  try {
    isDeactivated = background;
    appStage().setFrameRate(background ? 0 : 30);
    if (soundManager && !soundManager->isMute) rt::SoundMixer::setSoundTransform({background ? 0.0 : 1.0, 0});
  } catch (const std::exception&) {
  }
}

void GameModule::setupLogging() {
  Tracer::setPrefixFunction([this] { return getLoggingPrefix(); });
  ownsLoggingPrefix = true;
  Tracer::setLevel(Tracer::ALL, true);
}

std::string GameModule::getLoggingPrefix() const {
  try {
    if (!controls) return "???   ";
    return rt::numberToText(controls->gameplayTimer) + "   ";
  } catch (const std::exception&) {
    return "err   ";
  }
}

void GameModule::shutdown() {
  if (!apiHelper || !apiHelper->api) return;
  auto& api = *apiHelper->api;
  try {
    // Newest first, as the player would close them; a panel that opens another
    // while closing cannot keep the game from ending.
    for (std::size_t left = api.screenSet.size() * 2 + 4; left > 0 && !api.screenSet.empty(); --left)
      api.removeScreen(api.screenSet.back()->getLabel());
  } catch (const std::exception& e) {
    marrowby::api::utils::Tracer::error("Error closing the panels on quitting: " + std::string(e.what()));
  }
}

void GameModule::initializeModule() {
  appStage().stageFocusRect = false;
  soundManager = newSoundManager();
  apiHelper->initMuteListeners(*soundManager);
  apiHelper->initExtensions();
  showSplashScreen(false);
}

void GameModule::runGarbageCollection() {
  rt::System::pauseForGCIfCollectionImminent(0.1);
  rt::System::gc();
  rt::System::gc();
}

}  // namespace dinerGame::core
