// Panel definitions, button records and the button event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/events/MenuButtonEvent.hpp"
#include "rt/events/EventDispatcher.hpp"

using marrowby::api::data::MenuButtonData;
using marrowby::api::data::MenuScreenData;
using marrowby::api::events::MenuButtonEvent;

namespace {

// One setup call and the full record it should leave behind, so a column that a call fills by
// mistake is caught as well as one it forgets.
struct ButtonRow {
  const char* name;
  std::function<void(MenuScreenData&)> add;
  // Expected record.
  const char* size;
  bool isRed, isRaised;
  const char* clickType;
  const char* eventLabel;
  const char* linkURL;
  bool hasHandler, disabledAtStart, isTopButton;
  // Stays at -1 when the call gives no width.
  double fixedWidth;
  bool isFlashing;
};

TEST(MenuScreenData, ButtonSetupsFillTheirColumns) {
  auto handler = [] {};
  const std::vector<ButtonRow> rows = {
      {"large", [](MenuScreenData& d) { d.setupLargeButton("Go", "clickGo", true, true, 130, true); }, "large", false,
       true, "button", "clickGo", "", false, true, false, 130, true},
      {"large defaults", [](MenuScreenData& d) { d.setupLargeButton("Go", "clickGo"); }, "large", false, false,
       "button", "clickGo", "", false, false, false, -1, false},
      {"top red", [](MenuScreenData& d) { d.setupTopButton("BACK", "clickBack", true); }, "small", true, false,
       "button", "clickBack", "", false, false, true, -1, false},
      {"top plain", [](MenuScreenData& d) { d.setupTopButton("BACK", "clickBack"); }, "small", false, false,
       "button", "clickBack", "", false, false, true, -1, false},
      {"normal", [](MenuScreenData& d) { d.setupNormalButton("Shop", "clickShop", true, 130); }, "small", false,
       false, "button", "clickShop", "", false, true, false, 130, false},
      {"link", [](MenuScreenData& d) { d.setupLinkButton("Web", "https://a.example/", true, 90); }, "small", false,
       false, "link", "", "https://a.example/", false, true, false, 90, false},
      {"custom", [&](MenuScreenData& d) { d.setupCustomButton("Own", handler, true); }, "small", false, false,
       "custom", "", "", true, true, false, -1, false},
      {"any", [&](MenuScreenData& d) {
         // The general call sets nearly the whole record by hand, even mixtures the other calls do
         // not make, such as a link with an event label and a handler. Width and flashing are not
         // among its arguments and keep their defaults.
         d.setupButton("Any", "large", true, true, "link", "ev", "https://b.example/", handler, true, true);
       },
       "large", true, true, "link", "ev", "https://b.example/", true, true, true, -1, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A new definition for each row, so the single button found below is the one this row's call
    // added.
    MenuScreenData d(nullptr, "P", "");
    r.add(d);
    ASSERT_EQ(d.menuButtons.size(), 1u);
    const MenuButtonData& b = d.menuButtons[0];
    EXPECT_EQ(b.size, r.size);
    EXPECT_EQ(b.isRed, r.isRed);
    EXPECT_EQ(b.isRaised, r.isRaised);
    EXPECT_EQ(b.clickType, r.clickType);
    EXPECT_EQ(b.eventLabel, r.eventLabel);
    EXPECT_EQ(b.linkURL, r.linkURL);
    // Two std::function objects cannot be compared with each other, so the check is only whether a
    // handler was stored.
    EXPECT_EQ(static_cast<bool>(b.customClickHandler), r.hasHandler);
    EXPECT_EQ(b.disabledAtStart, r.disabledAtStart);
    EXPECT_EQ(b.isTopButton, r.isTopButton);
    EXPECT_EQ(b.fixedWidth, r.fixedWidth);
    EXPECT_EQ(b.isFlashing, r.isFlashing);
    // The same for every row, which is why the table has no column for it.
    EXPECT_FALSE(b.usePlaytomic);
  }
}

TEST(MenuScreenData, StartsWithoutBrandingAndTopLeftMute) {
  MenuScreenData d(nullptr, "P", "x.Y");
  // This is the value of a definition made directly; one made through the API's defineScreen has
  // its mute button at "top right".
  EXPECT_EQ(d.mutePosition, "top left");
  EXPECT_TRUE(d.showMute);
  // Joined with "or", so a single flag that starts switched on is enough to fail the check.
  EXPECT_FALSE(d.showTitle || d.showMarrowbyLogo || d.showDevTag || d.showSponsorLogo || d.showSponsorTag ||
               d.showGetThisGame || d.showCopyrightMessage || d.showGameVersion);
  EXPECT_EQ(d.marrowbyLogoSize, "small");
  EXPECT_EQ(d.sponsorLogoSize, "small");
  EXPECT_TRUE(d.marrowbyLogoURL.empty() && d.sponsorLogoURL.empty() && d.getThisGameURL.empty());
  EXPECT_TRUE(d.menuButtons.empty());
  EXPECT_EQ(d.promoData, nullptr);
}

// Promo settings live in a panel record that only setupPromoPanel creates. Calls made before it
// are dropped and not kept for later, so the order of the setup calls matters.
TEST(MenuScreenData, PromoLinksNeedAPanelAndASecondPanelStartsOver) {
  MenuScreenData d(nullptr, "P", "");
  d.setupPromoGameLink("https://early.example/");
  d.setupPromoFacebookAndTwitter(true, "https://f.example/", true, "https://t.example/");
  EXPECT_EQ(d.promoData, nullptr);

  d.setupPromoPanel();
  EXPECT_FALSE(d.promoData->useFacebook);
  // Facebook is switched off although an address is passed: the flag decides, and Twitter's flag
  // is independent of it.
  d.setupPromoFacebookAndTwitter(false, "https://f.example/", true, "https://t.example/");
  d.setupPromoGameLink("https://one.example/");
  // Links are added in the order of the calls; a second one does not replace the first.
  d.setupPromoGameLink("https://two.example/");
  EXPECT_FALSE(d.promoData->useFacebook);
  EXPECT_TRUE(d.promoData->useTwitter);
  EXPECT_EQ(d.promoData->twitterURL, "https://t.example/");
  EXPECT_EQ(d.promoData->panelLinks, (std::vector<std::string>{"https://one.example/", "https://two.example/"}));

  // Calling it again starts with an empty record, so links and addresses set before are gone and
  // have to be given again.
  d.setupPromoPanel();
  EXPECT_TRUE(d.promoData->panelLinks.empty());
  EXPECT_EQ(d.promoData->twitterURL, "");
}

// The text an event gives of itself includes its phase, so the same event reads differently before
// and during dispatch.
TEST(MenuButtonEvent, DescribesItselfAndItsCloneReachesTheSameListeners) {
  rt::EventDispatcher source;
  std::vector<std::string> seen;
  source.addEventListener("clickContinue", [&](rt::Event& e) {
    // Listeners receive the base type, so the cast shows that the event, and later its clone,
    // still has its own class.
    auto* mb = dynamic_cast<MenuButtonEvent*>(&e);
    // Inside the lambda a failed assertion leaves only the lambda; the count of two checked after
    // both dispatches is what ends the test.
    ASSERT_NE(mb, nullptr);
    seen.push_back(mb->toString());
  });

  MenuButtonEvent e("clickContinue", true, false);
  // Phase 0, since the event has not been dispatched yet; the listener sees phase 2, at the
  // target.
  EXPECT_EQ(e.toString(), "[MenuButtonEvent type=\"clickContinue\" bubbles=true cancelable=false eventPhase=0]");
  source.dispatchEvent(e);
  // Cloned after the original was dispatched. The copy must still carry type, bubbles and
  // cancelable, and read the same to the listener when it is sent in turn.
  auto copy = e.clone();
  source.dispatchEvent(*copy);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "[MenuButtonEvent type=\"clickContinue\" bubbles=true cancelable=false eventPhase=2]");
  EXPECT_EQ(seen[1], seen[0]);
}

}  // namespace
