// Panel branding: logos and their tags by position words, the texts along the
// bottom edge, the get-this-game button and the promotion panel with its links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "rt/events/MouseEvent.hpp"
#include "support/MenuFixture.hpp"

using marrowby::api::assets::MenuScreen;
using marrowby::api::data::MenuScreenData;
using testing_support::MenuFixture;

namespace {

// Joins the shared menu fixture to gtest. A new fixture object is built for each TEST_F, so a test
// sets up its own screens before it checks them.
struct Branding : MenuFixture, ::testing::Test {
  // Creates the screen and returns the newest entry of screenSet. This relies on createScreen
  // putting the new screen at the back, so screens opened earlier in the same test do not get in
  // the way.
  MenuScreen& open(MenuScreenData& d) {
    api.createScreen(d);
    return *api.screenSet.back();
  }
  // Defines a promo-kind screen (the last flag) with a raised large button. It leaves out
  // setupPromoPanel on purpose: tests that want the promotion panel must ask for it, and one test
  // checks what happens without it.
  MenuScreenData& promo(const std::string& label) {
    auto& d = api.defineScreen(label, "", false, "", true, "bottom right", false, false, true);
    d.setupLargeButton("Play ►", "clickStart", true, false, -1, true);
    return d;
  }
  // Sends the mouse-down straight to the object, with no hit test or pointer position. An object
  // without a listener ignores it, which is how the tests press inert logos and tiles.
  void pressOn(rt::DisplayObject& target) {
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
    target.dispatchEvent(down);
  }
};

// The stand-ins: large logos 150 x 60, small 90 x 36, tags 80 x 14. A normal
// panel's game area starts 57 px down the top panel and ends 101 px down the bottom one.
TEST_F(Branding, LogosAndTagsFollowTheirPositionWords) {
  // The first word picks the panel and the second the side. Top logos sit 15 px below the visible
  // edge (57 + 15 = 72) and bottom ones end 10 px above it (101 - 60 - 10 = 31). The tag lies 14
  // px higher, its own height. On the right, logo and tag share the right edge: 478 + 150 and 548
  // + 80 both give 628. In the centre the tag is shifted by (90 - 80) / 2 = 5 to stay centred on
  // the logo.
  struct Case {
    const char* position;
    const char* size;
    bool inTop;
    double x, y;        // the logo, in its panel
    double tagX, tagY;  // the tag, in the same panel
  } cases[] = {
      {"top left", "small", true, 12, 57 + 15, 12, 57 + 15 - 14},
      {"top center", "small", true, (640 - 90) / 2.0, 57 + 15, (640 - 90) / 2.0 + 5, 57 + 15 - 14},
      {"top right", "large", true, 640 - 150 - 12, 57 + 15, 640 - 12 - 80, 57 + 15 - 14},
      {"bottom right", "large", false, 640 - 150 - 12, 101 - 60 - 10, 640 - 12 - 80, 101 - 60 - 10 - 14},
      {"bottom left", "large", false, 12, 101 - 60 - 10, 12, 101 - 60 - 10 - 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    // The position doubles as the screen's label, so each case gets a definition of its own.
    auto& d = api.defineScreen(c.position, "");
    d.setupMarrowbyLogo(true, c.position, "https://example.org/studio", true, c.size);
    MenuScreen& s = open(d);
    auto& logo = *s.devLogo;
    EXPECT_EQ(logo.symbolName(), std::string("marr_logo_") + c.size);
    EXPECT_EQ(logo.parent(), c.inTop ? s.topPanel.get() : s.bottomPanel.get());
    EXPECT_EQ(logo.x(), c.x);
    EXPECT_EQ(logo.y(), c.y);
    auto* holder = logo.parent();
    // The tag goes in just before its logo.
    auto tag = holder->getChildAt(holder->getChildIndex(s.devLogo) - 1);
    EXPECT_EQ(tag->symbolName(), "developedby_tag");
    EXPECT_EQ(tag->x(), c.tagX);
    EXPECT_EQ(tag->y(), c.tagY);
    // With mouseChildren off, a press on art inside the logo counts as a press on the logo itself,
    // which is where the link is attached.
    EXPECT_TRUE(logo.buttonMode);
    EXPECT_FALSE(logo.mouseChildren());
  }
}

// An empty address still builds the logo, but without button mode or a listener. Both logos are
// pressed and only one address may turn up in links.opened.
TEST_F(Branding, LogoPressesOpenTheirAddressesAndEmptyOnesStayInert) {
  auto& d = api.defineScreen("Logos", "");
  d.setupMarrowbyLogo(true, "top left", "https://example.org/studio");
  d.setupSponsorLogo(true, "bottom right", "", false, "large");
  MenuScreen& s = open(d);
  EXPECT_EQ(s.sponsorLogo->symbolName(), "sponsor_logo_large");
  EXPECT_FALSE(s.sponsorLogo->buttonMode);
  EXPECT_FALSE(s.sponsorLogo->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
  pressOn(*s.devLogo);
  pressOn(*s.sponsorLogo);
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://example.org/studio"});

  auto& nowhere = api.defineScreen("Nowhere", "");
  // "left" names a side but neither top nor bottom. The side still sets x to the 12 px margin, but
  // no panel is chosen to hold the logo.
  nowhere.setupMarrowbyLogo(true, "left", "https://example.org/studio", true);
  MenuScreen& n = open(nowhere);
  EXPECT_EQ(n.devLogo->parent(), nullptr);  // built, never shown
  EXPECT_EQ(n.devLogo->x(), 12);
}

TEST_F(Branding, TextsSitAlongTheBottomEdge) {
  auto& d = api.defineScreen("Texts", "");
  d.setupCopyrightMessage(true, "(c) The Studio");
  d.setupGameVersion(true, "Version 1.0.3");
  d.setupGetThisGame(true, "https://example.org/get");
  MenuScreen& s = open(d);
  auto& copy = *s.copyrightField;
  EXPECT_EQ(copy.text(), "(c) The Studio");
  EXPECT_EQ(copy.width(), copy.textWidth() + 6);
  EXPECT_EQ(copy.x(), (640 - copy.width()) / 2);
  EXPECT_EQ(copy.y(), 101 - copy.height() - 3);
  EXPECT_EQ(copy.getTextFormat().color, 0xAFAFAEu);
  EXPECT_EQ(copy.getTextFormat().bold, true);
  EXPECT_FALSE(copy.mouseEnabled());
  auto& version = *s.versionField;
  EXPECT_EQ(version.x(), 3);
  EXPECT_EQ(version.y(), 101 - version.height() - 3);
  EXPECT_EQ(s.getThisGameButton->symbolName(), "api_getthisgame_button");
  EXPECT_EQ(s.getThisGameButton->x(), (640 - 160) / 2);
  EXPECT_EQ(s.getThisGameButton->y(), 78);
  pressOn(*s.getThisGameButton);
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://example.org/get"});
}

// Twitter's y depends on the Facebook flag alone: 38 below a shown Facebook button, 0 when that is
// hidden, even if Twitter is hidden too. The inside clip is pushed 44 px right while at least one
// of the two is shown and returns to 0 when neither is.
TEST_F(Branding, PromoPanelSocialButtonsAndTiles) {
  struct Case {
    bool facebook, twitter;
    bool facebookShown, twitterShown;
    double twitterY, insideX;
  } cases[] = {
      {true, true, true, true, 38, 44},
      {false, true, false, true, 0, 44},
      {true, false, true, false, 38, 44},
      {false, false, false, false, 0, 0},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(round);
    // The counter keeps the labels distinct (Promo0 to Promo3) and moves on after the trace above
    // has recorded it.
    auto& d = promo("Promo" + std::to_string(round++));
    d.setupPromoPanel();
    d.setupPromoFacebookAndTwitter(c.facebook, "https://example.org/f", c.twitter, "https://example.org/t");
    MenuScreen& s = open(d);
    ASSERT_NE(s.promoPanel, nullptr);
    EXPECT_EQ(s.promoPanel->child("facebook_btn")->visible(), c.facebookShown);
    EXPECT_EQ(s.promoPanel->child("twitter_btn")->visible(), c.twitterShown);
    EXPECT_EQ(s.promoPanel->child("twitter_btn")->y(), c.twitterY);
    EXPECT_EQ(s.promoPanel->child("inside")->x(), c.insideX);
    EXPECT_EQ(s.promoPanel->y(), 46);
    EXPECT_EQ(s.promoPanel->x(), 35);  // 570 wide, centred
  }
}

// A tile becomes clickable because a link was added for it, not because the address is filled in.
// The third, empty link therefore gives tile 3 button mode, yet pressing it opens nothing. Links
// fill the tiles in the order they were added, counting from gamepanel1.
TEST_F(Branding, ThreeLinksMakeThreeTilesClickable) {
  auto& d = promo("SplashScreen");
  d.setupPromoPanel();
  d.setupPromoFacebookAndTwitter(true, "https://example.org/f", true, "");
  d.setupPromoGameLink("https://example.org/one");
  d.setupPromoGameLink("https://example.org/two");
  d.setupPromoGameLink("");
  MenuScreen& s = open(d);
  auto inside = s.promoPanel->mc("inside");
  std::vector<bool> clickable;
  for (int i = 1; i <= 5; ++i) clickable.push_back(inside->mc("gamepanel" + std::to_string(i))->buttonMode);
  EXPECT_EQ(clickable, (std::vector<bool>{true, true, true, false, false}));

  pressOn(*inside->child("gamepanel2"));
  pressOn(*inside->child("gamepanel3"));  // an empty link
  pressOn(*inside->child("gamepanel4"));  // no link
  pressOn(*s.promoPanel->child("facebook_btn"));
  pressOn(*s.promoPanel->child("twitter_btn"));  // an empty address
  EXPECT_EQ(links.opened, (std::vector<std::string>{"https://example.org/two", "https://example.org/f"}));

  api.removeScreen("SplashScreen");
  EXPECT_FALSE(inside->child("gamepanel1")->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
  EXPECT_FALSE(s.promoPanel->child("facebook_btn")->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
}

// The promotion panel needs two things together: the promo kind and a call to setupPromoPanel.
// Each half of the test supplies just one of them and expects null. The kind alone is enough to
// switch the get-this-game button to its big form at a fixed place.
TEST_F(Branding, PromoKindUsesTheBigGetThisGameButtonAndNeedsItsPromoData) {
  auto& d = promo("Promo");
  d.setupGetThisGame(true, "https://example.org/get");
  MenuScreen& s = open(d);
  EXPECT_EQ(s.getThisGameButton->symbolName(), "api_getthisgame_bigbutton");
  EXPECT_EQ(s.getThisGameButton->x(), 6);
  EXPECT_EQ(s.getThisGameButton->y(), 8);
  EXPECT_EQ(s.promoPanel, nullptr);  // no promotion data

  auto& normal = api.defineScreen("Normal", "");
  normal.setupPromoPanel();
  normal.setupPromoGameLink("https://example.org/one");
  EXPECT_EQ(open(normal).promoPanel, nullptr);  // not the promo kind
}

// Seven links meet five tiles. Opening must cope with the surplus, and tile 5 must keep the fifth
// link instead of being overwritten by the sixth or seventh.
TEST_F(Branding, MoreLinksThanTilesStopAtTheLastTile) {
  auto& d = promo("Many");
  d.setupPromoPanel();
  for (int i = 1; i <= 7; ++i) d.setupPromoGameLink("https://example.org/game" + std::to_string(i));
  MenuScreen& s = open(d);
  pressOn(*s.promoPanel->mc("inside")->child("gamepanel5"));
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://example.org/game5"});
}

}  // namespace
