// The menu library's registry of panels, requests by label, mute mirror, links,
// message bar and content classes made by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/MessageBar.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/events/MenuButtonEvent.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "rt/core/Errors.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/Utf8.hpp"
#include "support/MenuFixture.hpp"
#include "support/MessageLines.hpp"

using marrowby::api::assets::MenuScreen;
using marrowby::api::assets::SmartButton;
using marrowby::api::utils::PanelContent;
using testing_support::MenuFixture;

namespace {

// A content class that records how it was made and what reached its screen clip.
struct ProbeContent : PanelContent {
  ProbeContent(dinerGame::core::GameModule* game, rt::Ref<rt::MovieClip> clip, rt::Value params)
      : game(game), clip(clip), params(std::move(params)) {
    marker = rt::make<rt::MovieClip>();
    clip->addChild(marker);
    clip->addEventListener("clickContinue", [this](rt::Event& e) {
      heard.push_back(e.type());
      heardClass = dynamic_cast<marrowby::api::events::MenuButtonEvent*>(&e) != nullptr;
    });
    ++made;
  }
  void destroy() override { ++destroyed; }

  dinerGame::core::GameModule* game;
  rt::Ref<rt::MovieClip> clip;
  rt::Value params;
  rt::Ref<rt::MovieClip> marker;
  std::vector<std::string> heard;
  bool heardClass = false;
  static inline int made = 0;
  static inline int destroyed = 0;
  static inline ProbeContent* last = nullptr;
};

constexpr const char* kProbe = "test.screens.ProbeScreen";

struct MenuApi : MenuFixture, ::testing::Test {
  MenuApi() {
    marrowby::api::utils::panelClasses().add(kProbe, [](dinerGame::core::GameModule* g, rt::Ref<rt::MovieClip> c,
                                                         rt::Value p) {
      auto content = std::make_unique<ProbeContent>(g, std::move(c), std::move(p));
      ProbeContent::last = content.get();
      return std::unique_ptr<PanelContent>(std::move(content));
    });
    ProbeContent::made = ProbeContent::destroyed = 0;
  }
  MenuScreen& panel(std::size_t i) { return *api.screenSet.at(i); }
};

TEST_F(MenuApi, ShowingALabelTwiceOpensTwoPanelsAndRemovalTakesTheOlderFirst) {
  api.defineScreen("MainMenu", "", true, "INFO");
  api.showScreen("MainMenu");
  api.showScreen("MainMenu");
  ASSERT_EQ(api.screenSet.size(), 2u);
  const MenuScreen* newer = &panel(1);
  EXPECT_EQ(overlay->numChildren(), 2);
  EXPECT_TRUE(api.hasScreen("MainMenu"));

  api.removeScreen("MainMenu");
  ASSERT_EQ(api.screenSet.size(), 1u);
  EXPECT_EQ(&panel(0), newer);
  EXPECT_EQ(overlay->numChildren(), 1);
  EXPECT_TRUE(api.hasScreen("MainMenu"));

  api.removeScreen("MainMenu");
  EXPECT_TRUE(api.screenSet.empty());
  EXPECT_FALSE(api.hasScreen("MainMenu"));
  EXPECT_EQ(overlay->numChildren(), 0);
  api.removeScreen("MainMenu");  // nothing left: nothing happens
  host.runFrames(2);             // the removed panels are released after the tick
}

TEST_F(MenuApi, RemovalByDefinitionOrPanelFindsTheFirstPanelWithThatLabel) {
  auto& menu = api.defineScreen("MainMenu", "");
  api.defineScreen("EndOfDay", "");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "by panel" : "by definition");
    api.showScreen("MainMenu");
    api.showScreen("EndOfDay");
    api.showScreen("MainMenu");
    const MenuScreen* older = &panel(0);
    const MenuScreen* newer = &panel(2);
    if (round == 0)
      api.removeScreen(std::nullopt, nullptr, newer);
    else
      api.removeScreen(std::nullopt, &menu);
    ASSERT_EQ(api.screenSet.size(), 2u);
    EXPECT_NE(&panel(0), older);  // the older one went, though the newer was named
    EXPECT_EQ(&panel(1), newer);
    api.removeScreen(std::nullopt);  // nothing named: nothing happens
    EXPECT_EQ(api.screenSet.size(), 2u);
    api.removeScreen("MainMenu");
    api.removeScreen("EndOfDay");
  }
}

TEST_F(MenuApi, RequestsReachTheFirstPanelOfALabelOrEveryPanel) {
  auto& end = api.defineScreen("EndOfDay", "", true, "TODAY'S SERVICE");
  end.setupTopButton("QUIT", "clickQuit", true);
  end.setupNormalButton("Submit Score", "clickSubmit");
  end.setupNormalButton("Other", "clickOther");
  end.setupLargeButton("Continue ►", "clickContinue");
  api.defineScreen("MainMenu", "", true, "INFO");
  api.showScreen("EndOfDay");
  api.showScreen("MainMenu");
  api.showScreen("EndOfDay");
  auto titles = [&] {
    std::vector<std::string> out;
    for (auto& p : api.screenSet) out.push_back(p->titleField->text());
    return out;
  };

  api.setScreenTitle("RESULTS", "EndOfDay");
  EXPECT_EQ(titles(), (std::vector<std::string>{"RESULTS", "INFO", "TODAY'S SERVICE"}));
  api.setScreenTitle("ENTER YOUR NAME");
  EXPECT_EQ(titles(), (std::vector<std::string>{"ENTER YOUR NAME", "ENTER YOUR NAME", "ENTER YOUR NAME"}));
  api.setScreenTitle("X", "LobbyHelp");  // no such panel open
  EXPECT_EQ(titles()[0], "ENTER YOUR NAME");

  auto enabled = [&](std::size_t p) {
    MenuScreen& s = panel(p);
    std::vector<bool> out{s.topButton->isEnabled, s.largeButton->isEnabled};
    for (int i = 0; i < s.buttonStrip->numChildren(); ++i)
      out.push_back(s.buttonStrip->getChildAt(i).as<SmartButton>()->isEnabled);
    return out;
  };
  api.disableButtons("EndOfDay", std::vector<std::string>{"Submit Score"}, false, false);
  EXPECT_EQ(enabled(0), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(enabled(2), (std::vector<bool>{true, true, true, true}));
  api.disableButtons();
  EXPECT_EQ(enabled(0), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(enabled(2), (std::vector<bool>{false, false, false, false}));
  api.enableButtons("EndOfDay", std::vector<std::string>{"Other"});
  EXPECT_EQ(enabled(0), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(enabled(2), (std::vector<bool>{false, false, false, false}));

  api.transitionScreenOut("EndOfDay");
  EXPECT_TRUE(panel(0).isTransitioningOut);
  EXPECT_FALSE(panel(2).isTransitioningOut);
  api.transitionScreenOut();
  EXPECT_TRUE(panel(1).isTransitioningOut && panel(2).isTransitioningOut);
  EXPECT_EQ(api.screenSet.size(), 3u);  // slid out, still open
}

TEST_F(MenuApi, UnknownLabelsAndAnEmptyRegistryOnlyLog) {
  api.showScreen("MainMenu");
  EXPECT_TRUE(log.has("[Marrowby API]: No Menu Screens are set up!"));
  api.defineScreen("MainMenu", "");
  api.showScreen("Nowhere");
  EXPECT_TRUE(log.has("[Marrowby API]: Could not find a Menu Screen for Nowhere."));
  EXPECT_TRUE(api.screenSet.empty());
}

TEST_F(MenuApi, TheFirstDefinitionOfALabelWins) {
  api.defineScreen("MainMenu", "", true, "FIRST");
  api.defineScreen("MainMenu", "", true, "SECOND");
  EXPECT_EQ(api.screenDataFiles.size(), 2u);
  EXPECT_EQ(api.getScreenData("MainMenu")->titleLabel, "FIRST");
  EXPECT_EQ(api.getScreenData("Other"), nullptr);
  EXPECT_EQ(api.getScreenData("MainMenu")->mutePosition, "top right");
}

TEST_F(MenuApi, MuteStateFollowsRequestsAndAnnouncements) {
  api.setSoundMute();  // nobody listens
  EXPECT_TRUE(api.isMuted);
  api.setSoundUnmute();
  EXPECT_FALSE(api.isMuted);

  // A sound manager that answers each request with its announcement.
  rt::EventDispatcher sound;
  std::vector<std::string> requests;
  api.addEventListener("muteSound", [&](rt::Event& e) {
    requests.push_back(e.type());
    rt::Event announce("soundIsMuted");
    sound.dispatchEvent(announce);
  });
  api.initMuteListeners(sound);
  api.setSoundMute();
  EXPECT_EQ(requests, std::vector<std::string>{"muteSound"});
  EXPECT_TRUE(api.isMuted);
  rt::Event elsewhere("soundIsNotMuted");  // the HUD's own mute button
  sound.dispatchEvent(elsewhere);
  EXPECT_FALSE(api.isMuted);
}

TEST_F(MenuApi, LinksOpenThroughTheLinkServiceAndARefusalShowsTheNotice) {
  api.goToLink("https://example.org/games", "MoreGames");
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://example.org/games"});
  EXPECT_EQ(api.messageBar, nullptr);
  api.goToLink("javascript:alert(1)");
  EXPECT_EQ(links.opened.size(), 1u);
  ASSERT_NE(api.messageBar, nullptr);
  EXPECT_EQ(api.messageBar->clip->tf("message_txt")->text(),
            "Sorry, the web page could not be opened. Please visit it in your browser.");
}

TEST_F(MenuApi, MessageBarShowsHtmlOrLiteralText) {
  struct Case {
    rt::Value text;
    bool html;
    const char* shown;
  } cases[] = {
      {"<b>Storage</b> is full", true, "Storage is full"},
      {"<b>Storage</b> is full", false, "<b>Storage</b> is full"},
      {"a &amp; b", true, "a & b"},
      {42, false, "42"},
  };
  for (const auto& c : cases) {
    api.showMessageBar(c.text, c.html);
    ASSERT_NE(api.messageBar, nullptr);
    EXPECT_EQ(api.messageBar->clip->tf("message_txt")->text(), c.shown);
  }
}

TEST_F(MenuApi, OneMessageBarOnTopOfEverythingUntilClosed) {
  api.defineScreen("MainMenu", "");
  api.showMessageBar("first");
  api.showScreen("MainMenu");
  root->addChild(rt::make<rt::Sprite>());  // another layer added later
  api.showMessageBar("second");
  int bars = 0;
  for (int i = 0; i < root->numChildren(); ++i)
    if (root->getChildAt(i)->symbolName() == "saveBannerMC") ++bars;
  EXPECT_EQ(bars, 1);
  auto bar = api.messageBar->clip;
  EXPECT_EQ(root->getChildAt(root->numChildren() - 1), bar);
  EXPECT_EQ(bar->tf("message_txt")->text(), "second");

  host.runFrames(1);
  press(*bar->child("close_btn"));
  EXPECT_EQ(api.messageBar, nullptr);
  EXPECT_EQ(bar->parent(), nullptr);
  api.removeMessageBar();  // nothing left: nothing happens
  host.runFrames(1);
}

TEST_F(MenuApi, ContentIsMadeByNameBeneathThePanelsAndHearsItsButtons) {
  auto& start = api.defineScreen("EndOfDay", kProbe);
  start.setupLargeButton("Continue ►", "clickContinue");
  rt::Value params = rt::Value::newObject();
  params["day"] = 4;
  api.showScreen("EndOfDay", params);
  ASSERT_EQ(ProbeContent::made, 1);
  ProbeContent& content = *ProbeContent::last;
  MenuScreen& screen = panel(0);
  EXPECT_EQ(content.game, &game);
  EXPECT_EQ(content.clip, screen.clip);
  EXPECT_TRUE(content.params.sameReference(params));
  EXPECT_EQ(screen.clip->getChildIndex(content.marker), 0);  // under both panels

  host.runFrames(40);  // the panels come to rest
  press(*screen.largeButton);
  EXPECT_EQ(content.heard, std::vector<std::string>{"clickContinue"});
  EXPECT_TRUE(content.heardClass);

  api.removeScreen("EndOfDay");
  EXPECT_EQ(ProbeContent::destroyed, 1);
  host.runFrames(1);
}

TEST_F(MenuApi, APanelClosedFromItsOwnButtonsHandlerGoesAtTheEndOfTheTick) {
  auto& d = api.defineScreen("EndOfDay", kProbe);
  d.setupLargeButton("Continue ►", "clickContinue");
  api.showScreen("EndOfDay");
  host.runFrames(40);
  MenuScreen& screen = panel(0);
  // The content's press closes its own panel, as the game's screens do.
  screen.clip->addEventListener("clickContinue", [&](rt::Event&) { api.removeScreen("EndOfDay"); });
  auto button = screen.largeButton;
  press(*button);
  EXPECT_TRUE(api.screenSet.empty());
  EXPECT_EQ(ProbeContent::destroyed, 1);
  EXPECT_EQ(button->parent(), nullptr);
  host.runFrames(3);
}

TEST_F(MenuApi, AContentClassThatCannotBeMadeLeavesNoPanel) {
  api.defineScreen("ShopScreen", "dinerGame.screens.NoSuchScreen");
  EXPECT_THROW(api.showScreen("ShopScreen"), rt::ReferenceError);
  EXPECT_TRUE(api.screenSet.empty());
  EXPECT_EQ(overlay->numChildren(), 0);
}

TEST_F(MenuApi, ScoreboardViewingTwiceClosesAndSubmittingReopens) {
  int closed = 0;
  api.showScoreboard("Points", [&] { ++closed; });
  EXPECT_TRUE(api.scoreboardIsOpen());
  api.showScoreboard("Points", [&] { ++closed; });
  EXPECT_FALSE(api.scoreboardIsOpen());
  EXPECT_EQ(closed, 1);
  api.showScoreboard("Points", [&] { ++closed; });
  api.showScoreboard("Points", [&] { ++closed; }, true, true, false, "Sam", 1200);
  EXPECT_TRUE(api.scoreboardIsOpen());
  EXPECT_EQ(closed, 2);
  api.removeScoreboard();
  api.removeScoreboard();
  EXPECT_EQ(closed, 3);
  EXPECT_TRUE(log.has("Scoreboard Already Existed, Remove."));
  host.runFrames(1);
}

}  // namespace

namespace {

// The bar takes the frame's scale, holds each storage warning in full (the
// longest in letters is not always the one that wraps to most lines), and
// stays clear of the corner buttons (the HUD's MENU, pause and sound; a panel's
// BACK or QUIT and sound) on a 4:3 and on a wide window.
TEST_F(MenuApi, MessageBarFitsItsTextAndLeavesTheCornerButtonsFree) {
  using dinerGame::data::UserData;
  // A set-aside copy's name at its longest, numbered as one set aside in the same second as others.
  const std::string name = "tulloscrisporahd3.rtso.corrupt-20260101-000000-99";
  const std::string keptAs = (rt::currentDataDir() / "sharedobjects/root" / name).string();
  // Three copies in a data folder whose path is 200 characters long, of wide letters.
  const std::string longFolder = "/" + std::string(180, 'W') + "/sharedobjects/root";
  ASSERT_EQ(longFolder.size(), 200u);
  std::vector<UserData::SetAsideSlot> three;
  for (int n : {3, 1, 2})
    three.push_back({double(n), longFolder + "/tulloscrisporahd" + std::to_string(n) + ".rtso.corrupt-20260101-000000-99"});
  const std::string warnings[] = {UserData::cannotSaveMessage(), UserData::cannotReadSlotMessage(),
                                  UserData::damagedSlotMessage(), UserData::setAsideSlotsMessage({{3, keptAs}}),
                                  UserData::setAsideSlotsMessage(three)};
  struct Window {
    double scale, offset, left, right;
  } windows[] = {{1.6, 0, 0, 640}, {1.5, 160, -107, 747}, {1, 0, 0, 640}};
  for (const auto& w : windows)
    for (const auto& warning : warnings) {
      SCOPED_TRACE(std::to_string(w.scale) + ": " + warning);
      game.upscaleAmount = w.scale;
      game.appLeftOffset = w.offset;
      game.OFFSCREEN_LEFT = w.left;
      game.OFFSCREEN_RIGHT = w.right;
      api.showMessageBar(warning);
      auto bar = api.messageBar->clip;
      auto text = bar->tf("message_txt");
      EXPECT_LE(text->textHeight() + 4, text->height());
      EXPECT_LE(text->textWidth() + 4, text->width());
      EXPECT_LE(text->y() + text->height(), bar->placeholderLook()->bounds.bottom());
      // Each line after the first is a folder or a copy's name, told on one line of
      // its own: a name whole, a folder too long shortened in its middle.
      const std::string shown = text->text();
      const std::vector<std::string> lines = testing_support::linesAfterTheFirst(shown);
      for (const auto& line : lines) EXPECT_TRUE(testing_support::fitsOneLine(*text, line)) << line;
      if (warning == warnings[4]) {
        ASSERT_EQ(lines.size(), 4u) << shown;
        EXPECT_TRUE(lines[0].starts_with("/WWW") && lines[0].ends_with("/sharedobjects/root")) << lines[0];
        EXPECT_NE(lines[0].find("…"), std::string::npos) << lines[0];
        for (int n = 1; n <= 3; ++n)
          EXPECT_EQ(lines[n], "slot " + std::to_string(n) + " as tulloscrisporahd" + std::to_string(n) +
                                  ".rtso.corrupt-20260101-000000-99");
      }
      // Screen rectangles of the corner buttons: x from the visible edges, y 3 to 35.
      auto screen = [&](double x, double width) {
        return rt::Rectangle(w.offset + x * w.scale, 3 * w.scale, width * w.scale, 32 * w.scale);
      };
      const rt::Rectangle box = bar->getBounds(nullptr);
      for (const rt::Rectangle& corner : {screen(w.left + 9, 80), screen(w.right - 97, 90)})
        EXPECT_FALSE(box.intersects(corner)) << box.x << " " << box.width;
      api.removeMessageBar();
    }
}

// The folder line of the save-file message, as the game writes it (under the
// home folder as "~/…"), is shortened in its middle when too wide for the bar,
// and only then: "…" stands for the characters taken out, as few as let the
// line fit, and what is kept of the end is twice what is kept of the start (the
// end names the data folder's own folders).
TEST_F(MenuApi, MessageBarShortensAFolderTooWideForItInItsMiddleKeepingTwiceAsMuchOfItsEnd) {
  struct Case {
    const char* what;
    std::string home;       // $HOME while the message is written
    std::string folder;     // where the copy is kept
    const char* writtenAs;  // how the message begins the folder
    bool shortened;
  };
  const std::string wide = "/" + std::string(90, 'W') + "/" + std::string(90, 'M') + "/sharedobjects/root";
  const Case cases[] = {
      {"a wide folder", "/elsewhere", wide, "/WWW", true},
      {"a wide folder under the home folder", "/" + std::string(90, 'W'), wide, "~/MMM", true},
      {"a narrow folder under the home folder", "/home/kim", "/home/kim/.local/share/crispora/sharedobjects/root",
       "~/.local", false},
  };
  struct HomeAt {
    explicit HomeAt(const std::string& home) {
      if (const char* was = std::getenv("HOME")) saved = was;
      setenv("HOME", home.c_str(), 1);
    }
    ~HomeAt() {
      if (saved) setenv("HOME", saved->c_str(), 1);
      else unsetenv("HOME");
    }
    std::optional<std::string> saved;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder;
    {
      HomeAt home(c.home);
      folder = rt::pathForPlayer(c.folder);
      api.showMessageBar(dinerGame::data::UserData::setAsideSlotsMessage(
          {{1, c.folder + "/tulloscrisporahd1.rtso.corrupt-20260101-000000"}}));
    }
    ASSERT_TRUE(folder.starts_with(c.writtenAs)) << folder;
    auto text = api.messageBar->clip->tf("message_txt");
    const std::vector<std::string> lines = testing_support::linesAfterTheFirst(text->text());
    ASSERT_EQ(lines.size(), 2u) << text->text();
    const std::string& shown = lines[0];
    EXPECT_TRUE(testing_support::fitsOneLine(*text, shown)) << shown;
    const std::size_t cut = shown.find("…");
    if (!c.shortened) {
      EXPECT_EQ(shown, folder);
      api.removeMessageBar();
      continue;
    }
    ASSERT_NE(cut, std::string::npos) << shown;
    const std::string start = shown.substr(0, cut), end = shown.substr(cut + std::string("…").size());
    EXPECT_TRUE(folder.starts_with(start) && folder.ends_with(end)) << shown;
    const std::size_t kept = rt::utf8::length(start) + rt::utf8::length(end);
    EXPECT_EQ(rt::utf8::length(start), kept / 3) << shown;
    // One more character kept, split the same way, no longer fits.
    const std::size_t length = rt::utf8::length(folder), more = kept + 1;
    const std::string longer =
        rt::utf8::substr(folder, 0, more / 3) + "…" + rt::utf8::substr(folder, length - (more - more / 3), length);
    EXPECT_FALSE(testing_support::fitsOneLine(*text, longer)) << longer;
    api.removeMessageBar();
  }
}

// A warning never lies over something the player can press: not on the tabs
// across the frame's top (as in the shop), nor on a button that appears under
// it later; once clear, it stays where it is.
TEST_F(MenuApi, MessageBarGoesWhereItCoversNoControl) {
  game.upscaleAmount = 1.6;
  game.appLeftOffset = 0;
  auto control = [&](double x, double y) {
    auto c = marrowby::api::utils::APIUtility::getNewMovieClip("saveBannerMC");  // 440 x 56
    c->setScaleX(1.6);
    c->setScaleY(1.6);
    c->setX(x * 1.6);
    c->setY(y * 1.6);
    c->addEventListener(rt::MouseEvent::MOUSE_DOWN, [](rt::Event&) {});
    overlay->addChild(c);
    return c;
  };
  auto tabs = control(100, 8);
  api.showMessageBar("The game cannot save.");
  auto bar = api.messageBar->clip;
  EXPECT_FALSE(bar->getBounds(root.get()).intersects(tabs->getBounds(root.get())));
  const double x = bar->x(), y = bar->y();
  host.runFrames(2);
  EXPECT_EQ(bar->x(), x);
  EXPECT_EQ(bar->y(), y);

  auto later = control(bar->x() / 1.6, bar->y() / 1.6);
  host.runFrames(1);
  EXPECT_FALSE(bar->getBounds(root.get()).intersects(later->getBounds(root.get())));
  EXPECT_FALSE(bar->getBounds(root.get()).intersects(tabs->getBounds(root.get())));
  api.removeMessageBar();
}

}  // namespace
