#include "dinerGame/screens/StartDayPanel.hpp"

#include <array>
#include <utility>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// The parade's floats by their riders; a float counts once any rider was served.
const std::array<std::vector<const char*>, 10> kFloatRiders = {{
    {"Dod"},
    {"Zovid", "Davo"},
    {"Zudiv", "Diroda"},
    {"Lempi", "Lumasto"},
    {"Kembil", "Pelmisse"},
    {"Zaduza", "Pobbit"},
    {"Vivur", "Didade"},
    {"Nubel", "Dive"},
    {"Quarn", "Dozezud"},
    {"Kalbo Dedazu", "Tesso Dedazu", "Ponna Dedazu", "Little Omessu"},
}};

constexpr const char* kMiniGameButtons[] = {"pachinko_btn", "hotshot_btn", "zozudodeved_btn", "hallway_btn",
                                            "cravings_btn", "slider_btn",  "mess_btn"};

// Moves a star onto the game's top layer, where it stays above the panel's bars.
void raise(core::GameModule& game, const rt::Ref<rt::MovieClip>& star) {
  const double x = star->x();
  const double y = star->y();
  game.resizerClip->addChild(star);
  star->setX(x);
  star->setY(y);
  star->setVisible(true);
}

}  // namespace

StartDayPanel::StartDayPanel(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params)
    : gameObj(gameObj), container(std::move(container)) {
  if (params.isObject()) {
    if (const rt::Value* ad = params.find("showAd")) shouldShowAd = ad->toBoolean();
    if (const rt::Value* clickawayFlag = params.find("showClickaway")) shouldShowClickaway = clickawayFlag->toBoolean();
  }
  setupScreen();
}

StartDayPanel::~StartDayPanel() { destroy(); }

void StartDayPanel::setupScreen() {
  data::UserData& user = *gameObj->userData;
  clip = ClipUtility::getNewMovieClip(CLIP_SYMBOL);
  container->addChild(clip);
  buttons.listen(*container, "clickShop", this, &StartDayPanel::clickShop);
  buttons.listen(*container, "clickEditLobby", this, &StartDayPanel::clickEditLobby);
  buttons.listen(*container, "clickContinue", this, &StartDayPanel::clickContinue);
  buttons.listen(*container, "clickParade", this, &StartDayPanel::clickParade);
  buttons.listen(*container, "clickQuit", this, &StartDayPanel::clickQuit);
  for (const char* button : kMiniGameButtons) clip->child(button)->setVisible(false);
  // A new slot owns the starting wallpaper and flooring only: nothing to arrange yet.
  if (user.furniInventory.size() <= 2) shouldEnableEditLobby = false;
  clip->play();
  frames.listen(*clip, rt::Event::ENTER_FRAME, this, &StartDayPanel::updateScreen);

  clip->child("clickawayMC")->setVisible(false);
  clip->child("clickaway_btn")->setVisible(false);
  clickaway.listen(*clip->child("clickaway_btn"), rt::MouseEvent::CLICK, this, &StartDayPanel::closeClickaway);

  paradetip = clip->mc("paradetip");
  paradestar = clip->mc("paradestar");
  newstar = clip->mc("furnistar");
  if (getFloatsInParade() > user.seenFloatsInParade) {
    Tracer::log("Show New Float!");
    paradetip->setVisible(false);
    raise(*gameObj, paradestar);
  } else {
    paradetip->setVisible(false);
    paradestar->setVisible(false);
  }
  if (user.hasNewFurni)
    raise(*gameObj, newstar);
  else
    newstar->setVisible(false);

  editor = std::make_unique<CharacterEditorScreen>(gameObj, clip->mc("backdrop_holder"));
}

double StartDayPanel::getFloatsInParade() const {
  const data::UserData& user = *gameObj->userData;
  const data::CustomerData& customers = *gameObj->customerData;
  double floats = 0;
  for (const auto& riders : kFloatRiders) {
    for (const char* name : riders) {
      const double n = customers.getCustomerIndex(name);
      if (n >= 0 && user.getCustomerTotalOrders(n) > 0) {
        ++floats;
        break;
      }
    }
  }
  Tracer::log("Floats in parade: " + rt::numberToText(floats));
  return floats;
}

void StartDayPanel::updateScreen(rt::Event&) {
  const int frame = clip->currentFrame();
  if (frame == stopFrame - 1) {
    std::vector<std::string> enabled = {"Continue \u25BA", "Visit Shop", "View Parade"};
    if (shouldEnableEditLobby) enabled.emplace_back("Decorate Lobby");
    gameObj->apiHelper->api->enableButtons(PANEL, enabled);
  } else if (frame == adFrame) {
    runAdvertisingStep();
  } else if (frame == clip->totalFrames()) {
    frames.clear();
    if (gameObj->soundManager) gameObj->soundManager->restoreSoundAfterAd();
    core::GameModule* game = gameObj;
    const std::string chosen = action;
    if (chosen == "quit") {
      game->quitToTitle();
      return;
    }
    if (chosen == "continue")
      game->showUnlockScreen(false);
    else if (chosen == "shop")
      game->showShopScreen();
    else if (chosen == "lobbyeditor")
      game->showLobbyEditorScreen();
    else if (chosen == "parade")
      game->showParadeScreen(true);
    else
      return;
    game->removeStartDayPanel();
  }
}

void StartDayPanel::runAdvertisingStep() {
  if (isShowingAd) return;
  const bool wantsPromotion = shouldShowClickaway || (shouldShowAd && promotionInsteadOfAds);
  const bool showsSomething = (shouldShowAd && advertisingAllowed) || (wantsPromotion && (advertisingAllowed || promotionInsteadOfAds));
  if (!showsSomething) clip->gotoAndPlay(adFrame + 1);
}

void StartDayPanel::finishedAd() {
  isShowingAd = false;
  clip->gotoAndPlay(adFrame + 1);
}

void StartDayPanel::closeClickaway(rt::Event&) {
  clip->child("clickawayMC")->setVisible(false);
  clip->child("clickaway_btn")->setVisible(false);
  finishedAd();
}

void StartDayPanel::leave(const std::string& exit, bool keepAdFlags) {
  action = exit;
  clip->gotoAndPlay("hide");
  clip->mc("fader")->gotoAndPlay("quickfadeout");
  playScreenSound(*gameObj, "trayslide.wav");
  paradetip->gotoAndStop(1);
  newstar->setVisible(false);
  paradestar->setVisible(false);
  marrowby::api::MarrowbyAPI& api = *gameObj->apiHelper->api;
  api.disableButtons("all", std::nullopt, true, true);
  api.transitionScreenOut(PANEL);
  if (!keepAdFlags) {
    shouldShowAd = false;
    shouldShowClickaway = false;
  }
}

void StartDayPanel::clickContinue(rt::Event&) {
  leave("continue", true);
  switchScreenMusic(*gameObj, "none");
}

void StartDayPanel::clickShop(rt::Event&) { leave("shop", false); }

void StartDayPanel::clickParade(rt::Event&) { leave("parade", false); }

void StartDayPanel::clickQuit(rt::Event&) { leave("quit", false); }

void StartDayPanel::clickEditLobby(rt::Event&) {
  leave("lobbyeditor", false);
  gameObj->userData->setTrained("decorate");
  gameObj->userData->hasNewFurni = false;
}

void StartDayPanel::destroy() {
  clickaway.clear();
  frames.clear();
  for (rt::Ref<rt::MovieClip>* star : {&paradetip, &newstar, &paradestar}) {
    if (*star) rt::detach(*star);
    *star = nullptr;
  }
  if (editor) {
    editor->destroy();
    editor.reset();
  }
  buttons.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
