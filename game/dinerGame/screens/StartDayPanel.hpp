#pragma once
// The between-days panel, content of the "StartDayPanel" panel: continue to the
// next day, visit the shop, watch the parade, decorate the lobby or quit, with
// the chef in the character editor's embedded view beside the buttons. Stars
// mark a parade with unseen floats and a new lobby item. The panel runs on its
// own timeline: it waits open at frame 10, and an exit plays it out through the
// advertising step at frame 21 to its last frame, where the chosen screen opens.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class BitmapData;
class Event;
}

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class CharacterEditorScreen;

class StartDayPanel : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "startDayPanelMC";
  static constexpr const char* PANEL = "StartDayPanel";
  // As shipped the panel shows no advertisement and no promotion.
  static constexpr bool ADVERTISING_ALLOWED = false;
  static constexpr bool PROMOTION_INSTEAD_OF_ADS = false;
  // The house-ad service.
  static constexpr const char* SERVE_URL = "https://ads.crispora.example/serve";

  // What the advertising step asks of the world outside; tests put fakes in.
  struct AdServices {
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    static constexpr std::size_t kMaxImageBytes = 2 * 1024 * 1024;
    using Failure = std::function<void(const std::string& message)>;
    virtual ~AdServices() = default;
    // The outside advertising component: there is none, so every request fails.
    virtual void showInterstitial(const std::function<void()>& finished, const std::function<void()>& failed);
    // An HTTP GET of a text reply.
    virtual void get(const std::string& url, const std::function<void(const std::string& body)>& done,
                     const Failure& failed);
    // An image from an address, as PNG pixels.
    virtual void loadImage(const std::string& url,
                           const std::function<void(std::shared_ptr<rt::BitmapData> image)>& done,
                           const Failure& failed);
  };
  static AdServices& defaultAdServices();
  // Only an absolute http or https address may be opened.
  static bool isWebAddress(const std::string& url);
  // The house-ad request for the number of days finished in this run and the time in ms since 1970.
  static std::string serveRequestUrl(const std::string& service, double views, double timecode);

  StartDayPanel(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params = nullptr);
  ~StartDayPanel() override;
  StartDayPanel(const StartDayPanel&) = delete;
  StartDayPanel& operator=(const StartDayPanel&) = delete;

  void setupScreen();
  // The parade floats earned: those with a rider served at least once, 0 to 10.
  double getFloatsInParade() const;
  void updateScreen(rt::Event& event);
  void clickContinue(rt::Event& event);
  void clickShop(rt::Event& event);
  void clickParade(rt::Event& event);
  void clickEditLobby(rt::Event& event);
  void clickQuit(rt::Event& event);
  // The advertisement ended: the panel plays on, unless a failure put the house
  // ad or the promotion on screen and it is not `forced` by their close button.
  void finishedAd(bool forced = false);
  void failedAd();
  void getServeData();
  void serveDataResponse(const std::string& body);
  void serveDataError(const std::string& message);
  void assetLoaded(std::shared_ptr<rt::BitmapData> image);
  void assetLoadError(const std::string& message);
  void clickAsset(rt::Event& event);
  void setupPromo();
  void closeClickaway(rt::Event& event);
  void clickPromoAd(rt::Event& event);
  void clickPromoGoogle(rt::Event& event);
  void clickPromoKindle(rt::Event& event);
  void clickPromoMoreInfo(rt::Event& event);
  void destroy() override;
  // The chef's view follows the visible edges.
  void placeEdgeElements() override;

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> container;
  rt::Ref<rt::MovieClip> clip;
  std::string action = "continue";
  bool shouldEnableEditLobby = true;
  int stopFrame = 10;
  int adFrame = 21;
  rt::Ref<rt::MovieClip> paradetip;
  rt::Ref<rt::MovieClip> paradestar;
  rt::Ref<rt::MovieClip> newstar;
  std::unique_ptr<CharacterEditorScreen> editor;
  bool shouldShowAd = false;
  bool shouldShowClickaway = false;
  bool isShowingAd = false;
  bool didFail = false;
  int whichClickaway = 1;
  std::string serveurl = SERVE_URL;
  rt::Ref<rt::DisplayObject> asset;
  std::string asseturl;
  bool advertisingAllowed = ADVERTISING_ALLOWED;
  bool promotionInsteadOfAds = PROMOTION_INSTEAD_OF_ADS;
  AdServices* adServices = &defaultAdServices();

 private:
  // The step at frame 21: with nothing to show the clip plays straight on.
  void runAdvertisingStep();
  void leave(const std::string& exit, bool keepAdFlags);
  void openPromoLink(int button);
  rt::ListenerScope buttons;
  rt::ListenerScope frames;
  rt::ListenerScope clickaway;
  // Answers of requests made before the panel closed are dropped.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace dinerGame::screens
