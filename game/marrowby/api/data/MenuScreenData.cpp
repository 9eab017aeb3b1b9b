/*
 * Fills in a screen's definition piece by piece. The branding methods overwrite their group of
 * fields as a whole, so the last call wins, while the button methods append to menuButtons and so
 * keep the order of the calls. The button methods are presets over one record type, fixing the
 * settings their kind of button does not offer. The promotion methods work on a separate object
 * that exists only after setupPromoPanel.
 */
#include "marrowby/api/data/MenuScreenData.hpp"

#include "marrowby/api/MarrowbyAPI.hpp"

namespace marrowby::api::data {

MenuScreenData::MenuScreenData(MarrowbyAPI* api, std::string label, std::string gameClass, bool showTitle,
                               std::string titleLabel, bool showMute, std::string mutePosition, bool isSplash,
                               bool isSlim, bool isPromo, bool isNoTop)
    : showTitle(showTitle),
      showMute(showMute),
      isSplash(isSplash),
      isSlim(isSlim),
      isPromo(isPromo),
      isNoTop(isNoTop),
      api(api),
      label(std::move(label)),
      gameClass(std::move(gameClass)),
      titleLabel(std::move(titleLabel)),
      mutePosition(std::move(mutePosition)) {}

// Without an api the answer is false. The button methods copy the answer into the record, so a
// later change of the api's flag does not reach buttons already added.
bool MenuScreenData::usePlaytomic() const { return api && api->usePlaytomic; }

void MenuScreenData::setupMarrowbyLogo(bool show, std::string position, std::string url, bool showTag,
                                       std::string size) {
  showMarrowbyLogo = show;
  marrowbyLogoPosition = std::move(position);
  marrowbyLogoURL = std::move(url);
  showDevTag = showTag;
  marrowbyLogoSize = std::move(size);
}

void MenuScreenData::setupSponsorLogo(bool show, std::string position, std::string url, bool showTag,
                                      std::string size) {
  showSponsorLogo = show;
  sponsorLogoPosition = std::move(position);
  sponsorLogoURL = std::move(url);
  showSponsorTag = showTag;
  sponsorLogoSize = std::move(size);
}

void MenuScreenData::setupGetThisGame(bool show, std::string url) {
  showGetThisGame = show;
  getThisGameURL = std::move(url);
}

void MenuScreenData::setupCopyrightMessage(bool show, std::string text) {
  showCopyrightMessage = show;
  copyrightText = std::move(text);
}

void MenuScreenData::setupGameVersion(bool show, std::string text) {
  showGameVersion = show;
  versionText = std::move(text);
}

// When raised is true, SmartButton replaces fixedWidth with its own raised width, so the value
// passed here has no effect.
void MenuScreenData::setupLargeButton(std::string label, std::string eventLabel, bool raised, bool disabledAtStart,
                                      double fixedWidth, bool flashing) {
  // Appending may move the vector's storage, so a reference or pointer to an earlier record must
  // not be held across these calls.
  menuButtons.emplace_back(std::move(label), "large", false, raised, "button", std::move(eventLabel), "", nullptr,
                           disabledAtStart, false, usePlaytomic(), fixedWidth, flashing);
}

// Top buttons start enabled, and the width of -1 makes them fit their label.
void MenuScreenData::setupTopButton(std::string label, std::string eventLabel, bool red) {
  menuButtons.emplace_back(std::move(label), "small", red, false, "button", std::move(eventLabel), "", nullptr, false,
                           true, usePlaytomic(), -1, false);
}

void MenuScreenData::setupNormalButton(std::string label, std::string eventLabel, bool disabledAtStart,
                                       double fixedWidth) {
  menuButtons.emplace_back(std::move(label), "small", false, false, "button", std::move(eventLabel), "", nullptr,
                           disabledAtStart, false, usePlaytomic(), fixedWidth, false);
}

// The event label stays empty because a press on a "link" button opens the address and dispatches
// no event.
void MenuScreenData::setupLinkButton(std::string label, std::string url, bool disabledAtStart, double fixedWidth) {
  menuButtons.emplace_back(std::move(label), "small", false, false, "link", "", std::move(url), nullptr,
                           disabledAtStart, false, usePlaytomic(), fixedWidth, false);
}

void MenuScreenData::setupCustomButton(std::string label, MenuButtonData::ClickHandler handler,
                                       bool disabledAtStart) {
  menuButtons.emplace_back(std::move(label), "small", false, false, "custom", "", "", std::move(handler),
                           disabledAtStart, false, usePlaytomic(), -1, false);
}

// Size and click type are stored unchecked. In SmartButton an unknown size gives no skin unless
// the button is red, and a press on an unknown type does nothing. The width is fixed at -1, so the
// button fits its label unless it is raised.
void MenuScreenData::setupButton(std::string label, std::string size, bool red, bool raised, std::string clickType,
                                 std::string eventLabel, std::string url, MenuButtonData::ClickHandler handler,
                                 bool disabledAtStart, bool topButton) {
  menuButtons.emplace_back(std::move(label), std::move(size), red, raised, std::move(clickType),
                           std::move(eventLabel), std::move(url), std::move(handler), disabledAtStart, topButton,
                           usePlaytomic(), -1, false);
}

void MenuScreenData::setupPromoPanel() { promoData = std::make_unique<MenuPromoData>(api); }

void MenuScreenData::setupPromoFacebookAndTwitter(bool useFacebook, std::string facebookURL, bool useTwitter,
                                                  std::string twitterURL) {
  // Before setupPromoPanel the settings are dropped silently, not kept for later. A repeated call
  // replaces both networks' flags and addresses.
  if (promoData)
    promoData->setupFacebookAndTwitter(useFacebook, std::move(facebookURL), useTwitter, std::move(twitterURL));
}

void MenuScreenData::setupPromoGameLink(std::string url) {
  // Links are added in call order and not counted here; those past the panel's limit are stored as
  // well.
  if (promoData) promoData->setupGameLink(std::move(url));
}

}  // namespace marrowby::api::data
