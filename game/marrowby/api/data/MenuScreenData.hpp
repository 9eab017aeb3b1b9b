#pragma once
// The definition of one named panel screen: its label, content class, title, mute
// control, kind, branding and buttons. Made once at start-up and only read
// afterwards; every opening of the label builds a panel from it.
#include <memory>
#include <string>
#include <vector>

#include "marrowby/api/data/MenuButtonData.hpp"
#include "marrowby/api/data/MenuPromoData.hpp"

namespace marrowby::api::data {

class MenuScreenData {
 public:
  // The studio's home page, where the developer logo links by default.
  static inline const std::string studioHomeURL = "https://marrowby.example/";

  MenuScreenData(MarrowbyAPI* api, std::string label, std::string gameClass, bool showTitle = false,
                 std::string titleLabel = "", bool showMute = true, std::string mutePosition = "top left",
                 bool isSplash = false, bool isSlim = false, bool isPromo = false, bool isNoTop = false);

  bool showTitle;
  bool showMute;
  bool showMarrowbyLogo = false;
  bool showDevTag = false;
  bool showSponsorLogo = false;
  bool showSponsorTag = false;
  bool showGetThisGame = false;
  bool showCopyrightMessage = false;
  bool showGameVersion = false;
  bool isSplash;
  bool isSlim;
  bool isPromo;
  bool isNoTop;
  MarrowbyAPI* api;
  std::string label;
  std::string gameClass;
  std::string titleLabel;
  std::string mutePosition;
  std::string marrowbyLogoSize = "small";
  std::string marrowbyLogoPosition;
  std::string marrowbyLogoURL;
  std::string sponsorLogoSize = "small";
  std::string sponsorLogoPosition;
  std::string sponsorLogoURL;
  std::string getThisGameURL;
  std::string copyrightText;
  std::string versionText;
  std::vector<MenuButtonData> menuButtons;
  std::unique_ptr<MenuPromoData> promoData;

  // Branding.
  void setupMarrowbyLogo(bool show = true, std::string position = "bottom left", std::string url = studioHomeURL,
                         bool showTag = false, std::string size = "small");
  void setupSponsorLogo(bool show, std::string position, std::string url, bool showTag, std::string size);
  void setupGetThisGame(bool show, std::string url);
  void setupCopyrightMessage(bool show, std::string text);
  void setupGameVersion(bool show, std::string text);

  // Buttons, each appended to menuButtons. A fixed width not above 0 fits the label.
  void setupLargeButton(std::string label, std::string eventLabel, bool raised = false, bool disabledAtStart = false,
                        double fixedWidth = -1, bool flashing = false);
  void setupTopButton(std::string label, std::string eventLabel, bool red = false);
  void setupNormalButton(std::string label, std::string eventLabel, bool disabledAtStart = false,
                         double fixedWidth = -1);
  void setupLinkButton(std::string label, std::string url, bool disabledAtStart = false, double fixedWidth = -1);
  void setupCustomButton(std::string label, MenuButtonData::ClickHandler handler, bool disabledAtStart = false);
  void setupButton(std::string label, std::string size, bool red, bool raised, std::string clickType,
                   std::string eventLabel, std::string url, MenuButtonData::ClickHandler handler,
                   bool disabledAtStart, bool topButton);

  // Promotion panel. The link set-ups do nothing until setupPromoPanel has run;
  // a second setupPromoPanel starts over with no links.
  void setupPromoPanel();
  void setupPromoFacebookAndTwitter(bool useFacebook = true, std::string facebookURL = "", bool useTwitter = true,
                                    std::string twitterURL = "");
  void setupPromoGameLink(std::string url = "");

 private:
  bool usePlaytomic() const;
};

}  // namespace marrowby::api::data
