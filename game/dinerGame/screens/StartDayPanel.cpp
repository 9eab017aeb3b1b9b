/*
 * Runs the between-days panel as a state machine driven by its clip's timeline. setupScreen binds
 * the buttons and starts the clip; updateScreen then compares the current frame on every tick and
 * enables buttons, runs the advertising step or opens the next screen. The exit buttons go through
 * leave, which stores the choice in `action` and plays the clip towards its end, where that string
 * is read. The advertising step falls back from interstitial to house ad to built-in promotion,
 * and finishedAd sends the clip on past the ad frame. destroy releases everything and tolerates a
 * second call.
 */
#include "dinerGame/screens/StartDayPanel.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <string_view>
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
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/net/HttpService.hpp"
#include "rt/net/LinkService.hpp"
#include "rt/render/PngIn.hpp"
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
  // The coordinates are carried over as plain numbers, without conversion between the two parents.
  // The star leaves the panel's clip here, so hiding or detaching that clip no longer affects it;
  // leave and destroy handle the stars one by one for that reason.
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
  // With the default null params, or with a key absent, the flags keep their false defaults and
  // the advertising step shows nothing.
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
  // The exits arrive as named events on the container, not as mouse clicks on the individual
  // buttons.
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

  // The overlay and its close button stay hidden until assetLoaded or setupPromo shows them. The
  // close listener is bound once here, so both kinds of overlay share it.
  clip->child("clickawayMC")->setVisible(false);
  clip->child("clickaway_btn")->setVisible(false);
  clickaway.listen(*clip->child("clickaway_btn"), rt::MouseEvent::CLICK, this, &StartDayPanel::closeClickaway);

  paradetip = clip->mc("paradetip");
  paradestar = clip->mc("paradestar");
  newstar = clip->mc("furnistar");
  // The comparison is strict: with 3 floats seen and 4 earned the star is raised, with 4 and 4 it
  // stays hidden.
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

// Counts floats, not riders: serving both Zovid and Davo adds 1, serving Dod as well makes 2. A
// negative index is skipped before it can reach getCustomerTotalOrders.
double StartDayPanel::getFloatsInParade() const {
  const data::UserData& user = *gameObj->userData;
  const data::CustomerData& customers = *gameObj->customerData;
  double floats = 0;
  for (const auto& riders : kFloatRiders) {
    for (const char* name : riders) {
      const double n = customers.getCustomerIndex(name);
      if (n >= 0 && user.getCustomerTotalOrders(n) > 0) {
        ++floats;
        // Stops at the first served rider so that one float cannot count twice.
        break;
      }
    }
  }
  Tracer::log("Floats in parade: " + rt::numberToText(floats));
  return floats;
}

void StartDayPanel::updateScreen(rt::Event&) {
  const int frame = clip->currentFrame();
  // With stopFrame at 10 this matches frame 9, so the buttons are enabled just before the clip
  // reaches its waiting frame. The list holds button labels, and the lobby label is added only
  // when there is something to arrange.
  if (frame == stopFrame - 1) {
    std::vector<std::string> enabled = {"Continue \u25BA", "Visit Shop", "View Parade"};
    if (shouldEnableEditLobby) enabled.emplace_back("Decorate Lobby");
    gameObj->apiHelper->api->enableButtons(PANEL, enabled);
  } else if (frame == adFrame) {
    runAdvertisingStep();
  } else if (frame == clip->totalFrames()) {
    // Dropping the frame listener first keeps the exit from running again if the clip remains on
    // its last frame.
    frames.clear();
    if (gameObj->soundManager) gameObj->soundManager->restoreSoundAfterAd();
    // The game pointer and the action are copied to locals because the calls below may destroy
    // this panel; nothing after them reads a member.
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
    // The new screen is opened before the panel is removed. Quitting returns earlier and does not
    // come through here, and an unknown action leaves the panel in place.
    game->removeStartDayPanel();
  }
}

// Called for each tick spent on the ad frame. With the default settings the last branch applies
// and the clip jumps to frame 22. Once isShowingAd is set no branch applies, so the step waits for
// a callback or the close button.
void StartDayPanel::runAdvertisingStep() {
  // Promotion mode turns a requested advertisement into a clickaway, so showAd alone is enough to
  // bring up the promotion.
  if ((shouldShowAd || shouldShowClickaway) && promotionInsteadOfAds) {
    shouldShowAd = false;
    shouldShowClickaway = true;
  }
  if (shouldShowAd && !isShowingAd && advertisingAllowed) {
    // Set before the request because the default service calls its failure callback before
    // showInterstitial returns, and because later ticks on this frame must not ask again.
    isShowingAd = true;
    // The callbacks hold a weak reference to `alive`, which destroy resets. They test it before
    // touching `this`, so an answer that arrives after the panel is gone does nothing.
    std::weak_ptr<int> live = alive;
    adServices->showInterstitial(
        [this, live] {
          if (!live.expired()) finishedAd();
        },
        [this, live] {
          if (!live.expired()) failedAd();
        });
  } else if (shouldShowClickaway && !isShowingAd && (advertisingAllowed || promotionInsteadOfAds)) {
    setupPromo();
  } else if (!isShowingAd) {
    clip->gotoAndPlay(adFrame + 1);
  }
}

void StartDayPanel::finishedAd(bool forced) {
  // After a failure the house ad or promotion takes over the screen, so a late "finished" answer
  // must not play the clip on underneath it. The close button passes forced to get through.
  if (didFail && !forced) return;
  Tracer::log("Ad Finished");
  clip->gotoAndPlay(adFrame + 1);
}

void StartDayPanel::failedAd() {
  Tracer::log("Ad Failed...");
  didFail = true;
  getServeData();
}

std::string StartDayPanel::serveRequestUrl(const std::string& service, double views, double timecode) {
  // Both numbers are rounded down, so 3.9 views are sent as 3. The query is appended with its own
  // "?", so the service address must not already contain one.
  return service + "?views=" + rt::numberToText(std::floor(views)) + "&timecode=" + rt::numberToText(std::floor(timecode));
}

void StartDayPanel::getServeData() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string url =
      serveRequestUrl(serveurl, gameObj->userData->playedLevelsToday, static_cast<double>(now.count()));
  std::weak_ptr<int> live = alive;
  // The catch covers exceptions thrown while the request is being started; failures reported later
  // go to serveDataError. Both end in setupPromo.
  try {
    adServices->get(
        url,
        [this, live](const std::string& body) {
          if (!live.expired()) serveDataResponse(body);
        },
        [this, live](const std::string& message) {
          if (!live.expired()) serveDataError(message);
        });
  } catch (const std::exception& e) {
    Tracer::error(std::string("Error asking for the house ad: ") + e.what());
    setupPromo();
  }
}

namespace {

// The text of the first <name>…</name> element, CDATA and entities resolved; "" when absent.
std::string elementText(const std::string& xml, const std::string& name) {
  // The closing bracket is part of the search, so looking for "image" does not match
  // "<imagelink>". A tag with attributes is not found either.
  const std::string open = "<" + name + ">";
  const auto start = xml.find(open);
  if (start == std::string::npos) return "";
  const auto from = start + open.size();
  const auto end = xml.find("</" + name + ">", from);
  if (end == std::string::npos) return "";
  std::string text = xml.substr(from, end - from);
  // The opening marker is 9 characters and the closing one 3, hence the 12: "<![CDATA[a]]>" has 13
  // characters and yields the single "a". Such text is returned as it stands, without entity
  // decoding or trimming.
  if (text.rfind("<![CDATA[", 0) == 0 && text.size() >= 12 && text.compare(text.size() - 3, 3, "]]>") == 0)
    return text.substr(9, text.size() - 12);
  // "&amp;" must stay last. "&amp;lt;" then becomes the literal "&lt;"; decoded first, it would go
  // on to turn into "<".
  static const std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : kEntities)
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + plain.size()))
      text.replace(at, entity.size(), plain);
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The promotion's two pages, each with its store, market, tablet store and information addresses.
struct PromoLink {
  const char* url;
  const char* name;
};
// Rows follow whichClickaway minus 1 and columns follow the number each click handler passes to
// openPromoLink, so reordering entries means changing those handlers too.
constexpr PromoLink kPromoLinks[2][4] = {
    {{"https://games.crispora.example/tacos/appstore", "PromoTacosAppStore"},
     {"https://games.crispora.example/tacos/googleplay", "PromoTacosGooglePlay"},
     {"https://games.crispora.example/tacos/kindle", "PromoTacosKindle"},
     {"https://games.crispora.example/tacos", "PromoTacosMoreInfo"}},
    {{"https://games.crispora.example/noodles/appstore", "PromoNoodlesAppStore"},
     {"https://games.crispora.example/noodles/googleplay", "PromoNoodlesGooglePlay"},
     {"https://games.crispora.example/noodles/kindle", "PromoNoodlesKindle"},
     {"https://games.crispora.example/noodles", "PromoNoodlesMoreInfo"}},
};

}  // namespace

bool StartDayPanel::isWebAddress(const std::string& url) { return rt::isOpenableURL(url); }

void StartDayPanel::serveDataResponse(const std::string& body) {
  const std::string image = elementText(body, "image");
  const std::string link = elementText(body, "imagelink");
  Tracer::log("Image: " + image + ", Link: " + link);
  if (image.empty()) {
    setupPromo();
    return;
  }
  // Both addresses are checked before the picture is fetched, so a reply with an unusable link
  // shows no house ad at all.
  if (!isWebAddress(image) || !isWebAddress(link)) {
    Tracer::error("The house ad's addresses are not web addresses; the promotion shows instead.");
    setupPromo();
    return;
  }
  asseturl = link;
  std::weak_ptr<int> live = alive;
  adServices->loadImage(
      image,
      [this, live](std::shared_ptr<rt::BitmapData> picture) {
        if (!live.expired()) assetLoaded(std::move(picture));
      },
      [this, live](const std::string& message) {
        if (!live.expired()) assetLoadError(message);
      });
}

void StartDayPanel::serveDataError(const std::string& message) {
  Tracer::log("Error: " + message);
  setupPromo();
}

void StartDayPanel::assetLoaded(std::shared_ptr<rt::BitmapData> image) {
  Tracer::log("Asset Loaded.");
  // A null picture takes the same path as a failed load and ends in the promotion.
  if (!image) {
    assetLoadError("no picture");
    return;
  }
  const auto& api = *gameObj->apiHelper->api;
  auto picture = rt::make<rt::Bitmap>(image);
  asset = picture;
  auto surface = clip->mc("clickawayMC");
  surface->addChild(picture);
  // Centres the picture: 300 wide in a game 640 wide gives x = 170. A picture larger than the game
  // gets a negative offset and overhangs equally on both sides.
  picture->setX((api.gameWidth - picture->width()) * 0.5);
  picture->setY((api.gameHeight - picture->height()) * 0.5);
  surface->setVisible(true);
  clip->child("clickaway_btn")->setVisible(true);
  surface->buttonMode = true;
  clickaway.listen(*surface, rt::MouseEvent::CLICK, this, &StartDayPanel::clickAsset);
  isShowingAd = true;
}

void StartDayPanel::assetLoadError(const std::string& message) {
  Tracer::log("Asset Error: " + message);
  setupPromo();
}

void StartDayPanel::clickAsset(rt::Event&) { gameObj->apiHelper->api->goToLink(asseturl, "SelfServeLink", "Links"); }

// The last fallback, reached directly from the advertising step or from any failure along the
// house-ad path. It sets isShowingAd itself because the direct route has not done so.
void StartDayPanel::setupPromo() {
  isShowingAd = true;
  auto surface = clip->mc("clickawayMC");
  surface->setVisible(true);
  clip->child("clickaway_btn")->setVisible(true);
  // Picks one of two pages: a random 0.3 gives ceil(0.6) = 1, and 0.7 gives ceil(1.4) = 2.
  whichClickaway = static_cast<int>(std::ceil(rt::mathRandom() * 2));
  surface->mc("inside")->gotoAndStop(whichClickaway);
  // Starts the overlay's animation only if it still rests on its first frame.
  if (surface->currentFrame() == 1) surface->gotoAndPlay(2);
  clickaway.listen(*surface->child("moreinfo_btn"), rt::MouseEvent::CLICK, this, &StartDayPanel::clickPromoMoreInfo);
  clickaway.listen(*surface->child("googleplay_btn"), rt::MouseEvent::CLICK, this, &StartDayPanel::clickPromoGoogle);
  clickaway.listen(*surface->child("kindlefire_btn"), rt::MouseEvent::CLICK, this, &StartDayPanel::clickPromoKindle);
  clickaway.listen(*surface->child("appstore_btn"), rt::MouseEvent::CLICK, this, &StartDayPanel::clickPromoAd);
}

void StartDayPanel::closeClickaway(rt::Event&) {
  clip->child("clickawayMC")->setVisible(false);
  clip->child("clickaway_btn")->setVisible(false);
  // Forced, because didFail is set whenever the overlay followed a failed advertisement, and an
  // unforced call would then leave the clip where it is.
  finishedAd(true);
}

void StartDayPanel::openPromoLink(int button) {
  // Keeps the row index inside the table. For example, page 2 with button 1 opens
  // kPromoLinks[1][1], the noodles Google Play address.
  if (whichClickaway != 1 && whichClickaway != 2) return;
  const PromoLink& link = kPromoLinks[whichClickaway - 1][button];
  gameObj->apiHelper->api->goToLink(link.url, link.name, "Links");
}

void StartDayPanel::clickPromoAd(rt::Event&) { openPromoLink(0); }
void StartDayPanel::clickPromoGoogle(rt::Event&) { openPromoLink(1); }
void StartDayPanel::clickPromoKindle(rt::Event&) { openPromoLink(2); }
void StartDayPanel::clickPromoMoreInfo(rt::Event&) { openPromoLink(3); }

void StartDayPanel::AdServices::showInterstitial(const std::function<void()>&, const std::function<void()>& failed) {
  failed();
}

void StartDayPanel::AdServices::get(const std::string& url, const std::function<void(const std::string&)>& done,
                                    const Failure& failed) {
  rt::httpGet(url, kMaxReplyBytes, [done](const rt::HttpReply& reply) { done(reply.body); }, failed);
}

void StartDayPanel::AdServices::loadImage(const std::string& url,
                                          const std::function<void(std::shared_ptr<rt::BitmapData>)>& done,
                                          const Failure& failed) {
  // Transfer errors and undecodable pictures both go to `failed`, so the panel has one error path.
  // The JPEG signature is checked only to give a clearer message.
  rt::httpGet(
      url, kMaxImageBytes,
      [done, failed, url](const rt::HttpReply& reply) {
        // Pixels only: anything but a PNG within the size limits is refused.
        // The game has no JPEG decoder; an ad server may well send one.
        if (auto picture = rt::decodePngPicture(reply.body))
          done(std::move(picture));
        else if (reply.body.starts_with("\xFF\xD8\xFF"))
          failed("A JPEG picture, which the game cannot show (PNG only): " + url);
        else
          failed("Not a PNG picture of at most " + std::to_string(rt::kMaxPictureSide) + " pixels a side: " + url);
      },
      failed);
}

StartDayPanel::AdServices& StartDayPanel::defaultAdServices() {
  // One shared instance, built on first use. Panels hold a plain pointer and do not own it, so a
  // replacement must outlive the panel using it.
  static AdServices services;
  return services;
}

// Common way out for the exit buttons. `action` is set first because updateScreen reads it when
// the clip reaches its last frame.
void StartDayPanel::leave(const std::string& exit, bool keepAdFlags) {
  action = exit;
  clip->gotoAndPlay("hide");
  clip->mc("fader")->gotoAndPlay("quickfadeout");
  playScreenSound(*gameObj, "trayslide.wav");
  paradetip->gotoAndStop(1);
  // Raised stars sit on the game's top layer and would stay visible while the panel plays out, so
  // they are hidden here.
  newstar->setVisible(false);
  paradestar->setVisible(false);
  marrowby::api::MarrowbyAPI& api = *gameObj->apiHelper->api;
  api.disableButtons("all", std::nullopt, true, true);
  api.transitionScreenOut(PANEL);
  // Only Continue keeps the ad flags; every other exit passes through the ad frame without
  // stopping.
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
  // Cleared once the player heads for the lobby, so the next panel does not raise the new-item
  // star again for the same item.
  gameObj->userData->hasNewFurni = false;
}

void StartDayPanel::placeEdgeElements() {
  if (editor) editor->placeEdgeElements();
}

void StartDayPanel::destroy() {
  // Comes first so that pending ad answers are already void while the rest is taken apart.
  alive.reset();
  clickaway.clear();
  frames.clear();
  // Stars moved to the top layer are no longer children of the clip, so detaching the clip would
  // leave them behind.
  for (rt::Ref<rt::MovieClip>* star : {&paradetip, &newstar, &paradestar}) {
    if (*star) rt::detach(*star);
    *star = nullptr;
  }
  // The editor was built inside the clip's backdrop_holder, so it is taken down before the clip
  // is.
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
