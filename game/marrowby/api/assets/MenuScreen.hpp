#pragma once
// One open panel screen: a screen clip in the library's container holding the
// panel's content (beneath), a top panel with the title, the top button, the mute
// control and logos, and a bottom panel with the large button, the strip of small
// buttons, texts and the promotion panel. The panels ease in from outside the game
// area (splash and promo kinds open outward from the middle) and ease out on
// request. The content class is made by name and destroyed first on close.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"

namespace marrowby::api {
class MarrowbyAPI;
namespace data {
class MenuScreenData;
}
namespace utils {
class PanelContent;
}
}  // namespace marrowby::api

namespace marrowby::api::assets {

class SmartButton;

class MenuScreen {
 public:
  enum class Kind { Splash, Promo, Slim, NoTop, Normal };

  // Layout, in pixels of the game area.
  static constexpr double buttonPadding = 4;
  static constexpr double titlePaddingTop = 0;
  static constexpr double splashStripY = 45;
  static constexpr double normalStripY = 11;
  static constexpr double promoStripY = 6;
  static constexpr double splashLargeY = -15;
  static constexpr double normalLargeY = 45;
  static constexpr double slimLargeY = 7;
  static constexpr double mutePadTop = 3;
  static constexpr double mutePadBottom = 10;
  static constexpr double mutePadX = 10;
  static constexpr double topButtonPadTop = 7;
  static constexpr double mutePadPromoX = -1;
  static constexpr double mutePadPromoY = 2;
  static constexpr double largeRaisedXoffset = -13;
  static constexpr double largeRaisedYoffset = -5;
  static constexpr double logoPaddingX = 12;
  static constexpr double splashTopHeight = 73, splashBottomHeight = 120;
  static constexpr double normalTopHeight = 43, normalBottomHeight = 101;
  static constexpr double slimTopHeight = 43, slimBottomHeight = 60;
  static constexpr double notopTopHeight = 0, notopBottomHeight = 60;
  static constexpr double promoTopHeight = 73, promoBottomHeight = 137;
  static constexpr double easeSpeed = 4;
  static constexpr double openDelayTimerMax = 0;

  // Branding layout.
  static constexpr double getThisGamePadY = 78;
  static constexpr double getThisGamePromoPadX = 6, getThisGamePromoPadY = 8;
  static constexpr double copyrightPadY = 3;
  static constexpr double gameVersionPadX = 3, gameVersionPadBottom = 3;
  static constexpr double logoPaddingTop = 15;
  static constexpr double logoPaddingBottom = 10;
  static constexpr double promoPanelPaddingY = 46;

  // Library symbols.
  static constexpr const char* topPanelClassName = "api_menu_top_panel";
  static constexpr const char* bottomPanelClassName = "api_menu_bottom_panel";
  static constexpr const char* largeRaisedBGName = "startgame_bg";
  static constexpr const char* muteClassName = "api_mute_btn";
  static constexpr const char* unmuteClassName = "api_unmute_btn";
  static constexpr const char* marrLogoLargeClassName = "marr_logo_large";
  static constexpr const char* marrLogoClassName = "marr_logo_small";
  static constexpr const char* sponsorLogoLargeClassName = "sponsor_logo_large";
  static constexpr const char* sponsorLogoClassName = "sponsor_logo_small";
  static constexpr const char* devTagClassName = "developedby_tag";
  static constexpr const char* sponsorTagClassName = "sponsoredby_tag";
  static constexpr const char* getThisGameClassName = "api_getthisgame_button";
  static constexpr const char* getThisGamePromoClassName = "api_getthisgame_bigbutton";
  static constexpr const char* promoPanelSponsorName = "api_promopanel_sponsor";

  // Builds the panel and puts it on screen. Whatever fails while building (art
  // missing, a content class that cannot be made) reaches the caller, and the
  // panel is then not on screen.
  MenuScreen(MarrowbyAPI* api, const data::MenuScreenData* data, rt::Value params = nullptr);
  ~MenuScreen();
  MenuScreen(const MenuScreen&) = delete;
  MenuScreen& operator=(const MenuScreen&) = delete;

  void setupScreen();
  void startTransitionOut();
  // Puts the top button and a right-hand mute control at the visible area's
  // edges again, as the set-up does; the game calls it when the window's shape
  // changes.
  void placeEdgeElements();
  void animatePanels(rt::Event& e);
  const std::string& getLabel() const;
  void setTitle(const std::string& text);
  // Large and top buttons always; strip buttons whose label is listed, or all without a list.
  void enableButtons(const std::optional<std::vector<std::string>>& buttons = std::nullopt);
  void disableButtons(const std::optional<std::vector<std::string>>& buttons = std::nullopt, bool large = true,
                      bool top = true);
  void clickMuteButton(rt::MouseEvent& e);
  void clickUnmuteButton(rt::MouseEvent& e);
  void destroy();
  rt::TextFormat getTextFormat() const;
  rt::TextFormat getCopyrightTextFormat() const;

  // Branding presses; each does nothing without an address.
  void clickGetThisGame(rt::MouseEvent& e);
  void clickDevLogo(rt::MouseEvent& e);
  void clickSponsorLogo(rt::MouseEvent& e);
  void clickPromoLink(rt::MouseEvent& e);
  void clickPromoTwitter(rt::MouseEvent& e);
  void clickPromoFacebook(rt::MouseEvent& e);

  Kind kind() const;
  // Whether a position such as "top right" holds the word, split at single blanks.
  static bool hasPositionWord(const std::string& position, std::string_view word);
  // Whether the easing handler is attached.
  bool isAnimating() const;

  MarrowbyAPI* api = nullptr;
  const data::MenuScreenData* data = nullptr;
  rt::Value paramsForClass;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> topPanel;
  rt::Ref<rt::MovieClip> bottomPanel;
  rt::Ref<rt::MovieClip> buttonStrip;
  rt::Ref<SmartButton> largeButton;
  rt::Ref<SmartButton> topButton;
  rt::Ref<rt::SimpleButton> muteButton;
  rt::Ref<rt::SimpleButton> unmuteButton;
  rt::Ref<rt::MovieClip> raisedButtonBG;
  bool hasRaisedButton = false;
  rt::Ref<rt::TextField> titleField;
  std::unique_ptr<utils::PanelContent> gameClass;
  double topTargetY = 0;
  double bottomTargetY = 0;
  double openDelayTimer = 0;
  bool isTransitioningOut = false;
  rt::Ref<rt::MovieClip> devLogo;
  rt::Ref<rt::MovieClip> sponsorLogo;
  rt::Ref<rt::MovieClip> getThisGameButton;
  rt::Ref<rt::MovieClip> promoPanel;
  rt::Ref<rt::TextField> copyrightField;
  rt::Ref<rt::TextField> versionField;

 private:
  void placeButtons();
  void placeTopButton(SmartButton& btn) const;
  void setupMuteControl();
  void placeMuteControl() const;
  void setupBranding();
  rt::Ref<rt::MovieClip> setupLogo(const std::string& size, const std::string& position, const std::string& url,
                                   bool showTag, const char* smallName, const char* largeName, const char* tagName,
                                   void (MenuScreen::*handler)(rt::MouseEvent&));
  rt::Ref<rt::TextField> makeEdgeText(const std::string& text);
  void setupPromoPanel();
  void makeClickable(rt::MovieClip& target, void (MenuScreen::*handler)(rt::MouseEvent&));
  void releasePromoPanel();
  // OFFSCREEN_LEFT or OFFSCREEN_RIGHT of the game object; a failed read is
  // logged and gives nothing.
  std::optional<double> readOffscreen(bool left) const;
  void openLink(const std::string& url, const char* linkLabel, const char* category);

  rt::ListenerScope scope;
};

}  // namespace marrowby::api::assets
