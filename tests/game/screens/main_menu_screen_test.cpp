// The in-game menu over a day of recording doubles: its opening section, the
// quit that asks first, the music on the way back, the customer gallery, the
// badge pages, help and credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TitleSlotsGame.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/events/MouseEvent.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"

namespace title_slots_test {
namespace {

using dinerGame::screens::MainMenuScreen;
using marrowby::api::assets::MenuScreen;
using marrowby::api::assets::SmartButton;

class MainMenu : public TitleSlotsGame {
 protected:
  // A day set up (its objects are doubles) and the menu opened over it, at rest.
  void openMenuOverADay() {
    startDay();
    openMenu();
  }
  void startDay() {
    game.removeSplashScreen();
    game.userData->createNewSlot(1, "Sam", "zovid");
    game.setupGame();
  }
  // Opened and at rest, the music fades included.
  void openMenu(const std::string& section = "") {
    game.showMenuScreen(section);
    frames(45);
  }
  MenuScreen& panel() {
    for (auto& open : api().screenSet)
      if (open->getLabel() == "MainMenu" || open->getLabel() == "LobbyHelp") return *open;
    throw std::runtime_error("no menu");
  }
  MainMenuScreen& menu() { return dynamic_cast<MainMenuScreen&>(*panel().gameClass); }
  rt::MovieClip& page(const char* name) { return *menu().clip->mc(name); }
  // Shows a section as its tab does and lets the fade run.
  void show(const std::string& section) {
    menu().setSection(section);
    frames(10);
  }
  std::string music() const { return game.soundManager->playingWhichTrack; }
  int clicks() const {
    const auto played = sounds.names();
    return static_cast<int>(std::count(played.begin(), played.end(), "buttonclick.wav"));
  }
  std::vector<double> stripOrder() {
    std::vector<double> out;
    for (const auto& thumb : menu().customerThumbClips) out.push_back(thumb->prop("whichCustomer").toNumber());
    return out;
  }
  bool confirmShown() { return menu().clip->child("confirmquit")->visible(); }
  // Every button of the panel: the large one, the tabs and QUIT.
  std::vector<SmartButton*> panelButtons() {
    MenuScreen& p = panel();
    std::vector<SmartButton*> out{p.largeButton.get(), p.topButton.get()};
    for (int i = 0; i < p.buttonStrip->numChildren(); ++i)
      out.push_back(p.buttonStrip->getChildAt(i).tryAs<SmartButton>().get());
    return out;
  }
  bool allEnabled(bool enabled) {
    const auto buttons = panelButtons();
    return std::all_of(buttons.begin(), buttons.end(), [&](SmartButton* b) { return b->isEnabled == enabled; });
  }
  bool dayRuns() const { return game.hud != nullptr; }
};

// "MainMenu" opens on the chef editor, silent; "LobbyHelp" on the help book, with
// the music the editor started. Every section is built either way.
TEST_F(MainMenu, OpensOnTheInfoSectionOrOnHelp) {
  openMenuOverADay();
  EXPECT_EQ(menu().currentSection, "info");
  EXPECT_EQ(panel().titleField->text(), "INFO");
  EXPECT_TRUE(menu().clip->child("info")->visible());
  EXPECT_FALSE(menu().clip->child("medals")->visible());
  ASSERT_TRUE(menu().editor);
  EXPECT_TRUE(menu().editor->inMenu);
  EXPECT_EQ(menu().editor->clip->parent(), menu().clip->mc("info").get());
  EXPECT_EQ(music(), "none");
  EXPECT_FALSE(confirmShown());

  // The tab of the section shown only clicks: no fade, title or page change.
  auto fader = menu().clip->mc("fader");
  const int restFrame = fader->currentFrame();
  sounds.clear();
  menu().clickInfo();
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(fader->currentFrame(), restFrame);
  EXPECT_FALSE(fader->isPlaying());
  menu().clickCustomers();
  EXPECT_EQ(panel().titleField->text(), "CUSTOMERS");
  EXPECT_TRUE(fader->isPlaying());
  EXPECT_TRUE(menu().clip->child("customers")->visible());
  EXPECT_FALSE(menu().clip->child("info")->visible());

  menu().clickBackToGame();
  openMenu("help");
  EXPECT_EQ(panel().getLabel(), "LobbyHelp");
  EXPECT_EQ(menu().currentSection, "help");
  EXPECT_TRUE(menu().clip->child("help")->visible());
  EXPECT_EQ(music(), "order");
  EXPECT_TRUE(menu().editor);
  EXPECT_FALSE(menu().customerThumbClips.empty());
}

// Back to the game brings back the music of the station on screen.
TEST_F(MainMenu, BackToTheGameRestoresTheStationMusic) {
  startDay();
  struct Case {
    dinerGame::screens::StationScreen* station;
    const char* music;
  };
  const Case cases[] = {
      {game.orderScreen.get(), "order"}, {game.takeOrderScreen.get(), "order"},
      {game.diningTakeOrderScreen.get(), "order"}, {game.grillScreen.get(), "grill"},
      {game.buildScreen.get(), "build"}, {game.sauceScreen.get(), "other"},
      {game.giveOrderScreen.get(), "none"}, {nullptr, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    for (auto* s : {static_cast<dinerGame::screens::StationScreen*>(game.orderScreen.get()),
                    static_cast<dinerGame::screens::StationScreen*>(game.takeOrderScreen.get()),
                    static_cast<dinerGame::screens::StationScreen*>(game.diningTakeOrderScreen.get()),
                    static_cast<dinerGame::screens::StationScreen*>(game.grillScreen.get()),
                    static_cast<dinerGame::screens::StationScreen*>(game.buildScreen.get()),
                    static_cast<dinerGame::screens::StationScreen*>(game.sauceScreen.get()),
                    static_cast<dinerGame::screens::StationScreen*>(game.giveOrderScreen.get())})
      s->isActive = s == c.station;
    openMenu();
    ASSERT_EQ(music(), "none");
    log.calls.clear();
    pressObject(*panel().largeButton);
    EXPECT_EQ(openPanels("MainMenu"), 0);
    frames(45);
    EXPECT_EQ(music(), c.music);
    const bool furni = std::find(log.calls.begin(), log.calls.end(), "order.furniMusic(all)") != log.calls.end();
    EXPECT_EQ(furni, c.station == game.orderScreen.get());
    EXPECT_TRUE(game.gameStage->visible());
  }
}

// The first visit to the badges in a slot is noted and saved with the slot.
TEST_F(MainMenu, FirstBadgesVisitIsNotedOnce) {
  openMenuOverADay();
  EXPECT_FALSE(game.userData->hasVisitedBadgesScreen);
  pressObject(*panel().buttonStrip->getChildAt(2));  // BADGES
  EXPECT_EQ(menu().currentSection, "medals");
  EXPECT_TRUE(game.userData->hasVisitedBadgesScreen);
  game.userData->saveData();
  menu().clickBackToGame();
  game.userData->hasVisitedBadgesScreen = false;
  game.userData->loadData(1);
  EXPECT_TRUE(game.userData->hasVisitedBadgesScreen);
}

// QUIT sits where the HUD's MENU button was: a double click on MENU must not
// end the day. QUIT shows the confirmation and locks the panel; NO goes back,
// YES quits to the title.
TEST_F(MainMenu, QuitAsksFirst) {
  openMenuOverADay();
  SmartButton& quit = *panel().topButton;
  const rt::Rectangle at = quit.getBounds(nullptr);
  pressObject(quit);
  EXPECT_TRUE(confirmShown());
  EXPECT_TRUE(dayRuns());
  EXPECT_TRUE(allEnabled(false));

  // Pressing again where QUIT was reaches neither YES nor anything that quits.
  const rt::DisplayObject* yes = menu().confirmYesButton.get();
  for (const rt::DisplayObject* o = host.runtime().hitTarget(at.x + at.width / 2, at.y + at.height / 2); o;
       o = o->parent())
    EXPECT_NE(o, yes);
  host.pointerDown(at.x + at.width / 2, at.y + at.height / 2);
  host.pointerUp(at.x + at.width / 2, at.y + at.height / 2);
  EXPECT_TRUE(dayRuns());
  EXPECT_TRUE(confirmShown());

  pressObject(*menu().confirmNoButton);
  EXPECT_FALSE(confirmShown());
  EXPECT_TRUE(allEnabled(true));
  EXPECT_TRUE(dayRuns());
  EXPECT_EQ(openPanels("MainMenu"), 1);

  pressObject(quit);
  sounds.clear();
  pressObject(*menu().confirmYesButton);
  EXPECT_FALSE(dayRuns());
  EXPECT_EQ(openPanels("MainMenu"), 0);
  EXPECT_FALSE(game.isGamePaused());
  EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "title(iris)"), log.calls.end());
  const auto played = sounds.names();
  EXPECT_EQ(std::count(played.begin(), played.end(), "buttonclick.wav"), 1);
}

// The menu's art holds every piece the sections look up, by name and label.
TEST_F(MainMenu, ArtHoldsWhatTheSectionsUse) {
  const auto& art = testing_support::gameArt().library;
  auto menuClip = art.newMovieClip(MainMenuScreen::CLIP_SYMBOL);
  std::vector<std::string> paths = {
      "info", "fader", "confirmquit", "customers.thumbholder", "customers.left_btn", "customers.right_btn",
      "customers.holder", "customers.masker", "customers.topfader", "customers.name_txt", "customers.firstvisit_txt",
      "customers.orders_txt", "customers.firstgame_txt", "customers.favorites_txt", "customers.sealMC",
      "customers.typelabel", "customers.playnow_btn", "medals.next_btn", "medals.prev_btn", "medals.total_txt",
      "medals.page_txt", "help.panel.next_btn", "help.panel.prev_btn", "help.panel.main_btn",
      "help.inside.pattern.next_btn", "help.inside.pattern.prev_btn", "credits.facebook_btn", "credits.twitter_btn"};
  for (int i = 1; i <= 5; ++i) paths.push_back("customers.star_" + std::to_string(i));
  for (const char* chapter : MainMenuScreen::HELP_CHAPTER_BUTTONS) paths.push_back(std::string("help.inside.") + chapter);
  for (int k = 1; k <= 10; ++k)
    for (const char* part : {"title_txt", "description_txt", "reward_txt", "tickets_txt", "ticketicon", "thumb",
                             "earned", "graybox"})
      paths.push_back("medals.panel.panel" + std::to_string(k) + "." + part);
  for (const auto& path : paths) EXPECT_NO_THROW(menuClip->pathObject(path)) << path;

  auto labelled = [](rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
      if (l.name == label) return true;
    return false;
  };
  auto book = menuClip->path<rt::MovieClip>("help.inside");
  EXPECT_TRUE(labelled(*book, "menu"));
  for (const char* chapter : MainMenuScreen::HELP_CHAPTER_BUTTONS) {
    const std::string name(chapter);
    EXPECT_TRUE(labelled(*book, name.substr(0, name.size() - 4))) << chapter;
  }
  auto medals = menuClip->path<rt::MovieClip>("medals.panel");
  for (const char* label : {"outnext", "outprev", "innext", "inprev", "outnextframe", "outprevframe", "innextframe",
                            "inprevframe"})
    EXPECT_TRUE(labelled(*medals, label)) << label;
  EXPECT_GE(menuClip->path<rt::MovieClip>("medals.panel.panel1.thumb")->totalFrames(), 101);
  for (const char* label : {"fadein"}) EXPECT_TRUE(labelled(*menuClip->mc("fader"), label));

  auto thumb = art.newMovieClip(MainMenuScreen::THUMB_SYMBOL);
  for (const char* part : {"bg", "inside", "star", "btn"}) EXPECT_NO_THROW(thumb->pathObject(part)) << part;
  auto holder = menuClip->path<rt::MovieClip>("customers.holder");
  for (double n = 1; n <= 89; ++n) {
    const std::string color = game.customerData->getCustomerColor(n);
    EXPECT_TRUE(labelled(*thumb->mc("bg"), color)) << color;
    EXPECT_TRUE(labelled(*holder, color)) << color;
  }
  EXPECT_TRUE(labelled(*thumb->mc("bg"), "disabled"));
}

// Served customers first, latest number first, then every other one as a
// silhouette that cannot be chosen; the file of the first one is shown.
TEST_F(MainMenu, GalleryOrdersServedCustomersFirst) {
  startDay();
  auto& u = *game.userData;
  for (std::size_t n : {8u, 12u}) {
    u.customersUnlocked[n] = 1;
    u.customerVisits[n] = 1;
  }
  u.customersUnlocked[20] = 1;  // unlocked but never served
  u.customerSeals[12] = 2;
  u.customerStars[12] = 3;
  openMenu();
  MainMenuScreen& m = menu();
  std::vector<double> expected{12, 8};
  for (double n = 1; n <= 89; ++n)
    if (n != 8 && n != 12) expected.push_back(n);
  EXPECT_EQ(stripOrder(), expected);
  EXPECT_EQ(m.totalCustomerPages, 6);
  ASSERT_EQ(m.customerThumbBMP.size(), 89u);

  auto thumb = [&](std::size_t i) { return m.customerThumbClips[i]; };
  EXPECT_TRUE(thumb(0)->child("btn")->visible());
  EXPECT_EQ(thumb(0)->mc("bg")->currentLabel(), game.customerData->getCustomerColor(12));
  EXPECT_TRUE(thumb(0)->child("star")->visible());
  EXPECT_EQ(thumb(0)->mc("star")->currentFrame(), 2);
  EXPECT_FALSE(thumb(1)->child("star")->visible());
  const std::size_t unserved = static_cast<std::size_t>(
      std::find(expected.begin(), expected.end(), 20.0) - expected.begin());
  EXPECT_FALSE(thumb(unserved)->child("btn")->visible());
  EXPECT_EQ(thumb(unserved)->mc("bg")->currentLabel(), "disabled");

  // Two rows of eight a page, pages 328 apart.
  struct At {
    std::size_t i;
    double x, y;
  };
  for (const At& at : {At{0, 0, 0}, At{7, 287, 0}, At{8, 0, 55}, At{15, 287, 55}, At{16, 328, 0}, At{88, 1640, 55}}) {
    EXPECT_EQ(thumb(at.i)->x(), at.x) << at.i;
    EXPECT_EQ(thumb(at.i)->y(), at.y) << at.i;
  }

  rt::MovieClip& p = page("customers");
  EXPECT_EQ(p.tf("name_txt")->text(), game.customerData->getCustomerName(12));
  EXPECT_TRUE(p.child("sealMC")->visible());
  EXPECT_EQ(p.mc("sealMC")->currentFrame(), 2);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.mc("star_" + std::to_string(i))->currentFrame(), i <= 3 ? 2 : 1) << i;
  EXPECT_FALSE(p.child("typelabel")->visible());
  EXPECT_FALSE(p.child("playnow_btn")->visible());

  // A press on a served customer's thumbnail opens that file; one portrait at a time.
  show("customers");
  sounds.clear();
  pressObject(*thumb(1)->child("btn"));
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(p.tf("name_txt")->text(), game.customerData->getCustomerName(8));
  EXPECT_FALSE(p.child("sealMC")->visible());
  int rigs = 0;
  auto holder = p.mc("holder");
  for (int i = 0; i < holder->numChildren(); ++i) rigs += holder->getChildAt(i)->symbolName() == "customerMC";
  EXPECT_EQ(rigs, 1);
  EXPECT_EQ(m.customerClip->parent(), holder.get());
  EXPECT_EQ(m.customerClip->currentLabel(), "portrait");

  // The critic and the closers are labelled.
  m.showCustomerDetails(1);
  EXPECT_TRUE(p.child("typelabel")->visible());
  EXPECT_EQ(p.mc("typelabel")->currentFrame(), 2);
  m.showCustomerDetails(3);
  EXPECT_EQ(p.mc("typelabel")->currentFrame(), 1);

  // Closing disposes of every thumbnail picture and takes the portrait away.
  const auto pictures = m.customerThumbBMP;
  auto portrait = m.customerClip;
  m.clickBackToGame();
  for (const auto& data : pictures) EXPECT_TRUE(data->disposed());
  EXPECT_FALSE(portrait->parent());
}

// A new slot: nobody to choose, the file of customer 9. A restored backup with a
// list longer than the catalogue still shows only the catalogue's customers.
TEST_F(MainMenu, GalleryOfANewSlotAndAListTooLong) {
  startDay();
  game.userData->customersUnlocked.resize(300, 1);
  openMenu();
  MainMenuScreen& m = menu();
  ASSERT_EQ(m.customerThumbClips.size(), 89u);
  EXPECT_EQ(m.totalCustomerPages, 6);
  EXPECT_TRUE(trace.has("unlocked customers"));
  for (const auto& thumb : m.customerThumbClips) {
    EXPECT_FALSE(thumb->child("btn")->visible());
    EXPECT_EQ(thumb->mc("bg")->currentLabel(), "disabled");
  }
  rt::MovieClip& p = page("customers");
  EXPECT_EQ(p.tf("name_txt")->text(), game.customerData->getCustomerName(9));
  EXPECT_EQ(p.tf("firstvisit_txt")->text(), "Day " + rt::numberToText(game.userData->getCustomerFirstDay(9)));
  EXPECT_EQ(p.tf("orders_txt")->text(), "0");
  EXPECT_FALSE(p.child("sealMC")->visible());
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.mc("star_" + std::to_string(i))->currentFrame(), 1);
}

// The thumbnails keep their size when the window's scale changed after the sheet
// was drawn: they are cut and scaled by the sheet's own cell size.
TEST_F(MainMenu, GalleryThumbnailsFollowTheSheetNotTheWindow) {
  startDay();
  const double sheetScale = game.customerData->thumbScale;
  game.upscaleAmount = sheetScale == 1 ? 2 : 1;
  openMenu();
  const auto& bitmap = menu().customerThumbBitmaps.front();
  EXPECT_EQ(bitmap->bitmapData()->width(), game.customerData->thumbWidth);
  EXPECT_NEAR(bitmap->width(), MainMenuScreen::THUMB_WIDTH, 1);
  EXPECT_NEAR(bitmap->height(), MainMenuScreen::THUMB_HEIGHT, 1);
}

// The strip slides a quarter of the way each frame and snaps within a pixel;
// the arrows show only where a page is.
TEST_F(MainMenu, GalleryPagesSlide) {
  openMenuOverADay();
  show("customers");
  rt::MovieClip& p = page("customers");
  auto strip = p.mc("thumbholder");
  EXPECT_EQ(strip->x(), 155);
  EXPECT_FALSE(p.child("left_btn")->visible());
  sounds.clear();
  rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
  menu().clickCustomerPrev(down);  // its arrow is hidden on page 1
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(menu().currentCustomerPage, 1);

  press(p, "right_btn");
  EXPECT_TRUE(p.child("left_btn")->visible());
  frames(1);
  EXPECT_DOUBLE_EQ(strip->x(), 155 - 328.0 / 4);
  frames(60);
  EXPECT_EQ(strip->x(), -173);
  for (int page = 2; page < 6; ++page) press(p, "right_btn");
  EXPECT_FALSE(p.child("right_btn")->visible());
  frames(60);
  EXPECT_EQ(strip->x(), 155 - 328 * 5);
  press(p, "left_btn");
  frames(60);
  EXPECT_EQ(strip->x(), 155 - 328 * 4);
}

// Ten badges a page; a turn slides out, refills and slides in, and presses
// while it runs only click.
TEST_F(MainMenu, BadgePages) {
  startDay();
  auto& badges = *game.challengeManager;
  badges.badges[0].rewardMoney = 250000;
  game.userData->medalsEarned.resize(90, 0);
  game.userData->medalsEarned[1] = 1;
  openMenu();
  show("medals");
  MainMenuScreen& m = menu();
  rt::MovieClip& p = page("medals");
  auto panel = [&](int k) { return p.path<rt::MovieClip>("panel.panel" + std::to_string(k)); };
  EXPECT_EQ(p.tf("total_txt")->text(), "1/90");
  EXPECT_EQ(p.tf("page_txt")->text(), "1 / 9");
  EXPECT_FALSE(p.child("prev_btn")->visible());
  EXPECT_TRUE(p.child("next_btn")->visible());
  EXPECT_FALSE(m.medalsTransitioning);

  EXPECT_EQ(panel(1)->tf("title_txt")->text(), badges.getChallengeTitle(0));
  EXPECT_EQ(panel(1)->tf("description_txt")->text(), badges.getChallengeDescription(0) + " ");
  EXPECT_EQ(panel(1)->tf("reward_txt")->text(), "+ $2,500");
  EXPECT_EQ(panel(1)->tf("tickets_txt")->text(), "");
  EXPECT_FALSE(panel(1)->child("ticketicon")->visible());
  EXPECT_EQ(panel(1)->mc("thumb")->currentFrame(), 1);
  EXPECT_FALSE(panel(1)->child("earned")->visible());
  EXPECT_TRUE(panel(1)->child("graybox")->visible());
  EXPECT_TRUE(panel(2)->child("earned")->visible());
  EXPECT_FALSE(panel(2)->child("graybox")->visible());
  EXPECT_EQ(panel(8)->tf("tickets_txt")->text(), "10");
  EXPECT_TRUE(panel(8)->child("ticketicon")->visible());

  sounds.clear();
  press(p, "next_btn");
  press(p, "next_btn");  // refused: the first turn is still running
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(m.medalsPage, 1);
  frames(60);
  EXPECT_FALSE(m.medalsTransitioning);
  EXPECT_EQ(p.tf("page_txt")->text(), "2 / 9");
  EXPECT_EQ(panel(1)->tf("title_txt")->text(), badges.getChallengeTitle(10));
  for (int turn = 2; turn < 9; ++turn) {
    press(p, "next_btn");
    frames(60);
  }
  EXPECT_EQ(p.tf("page_txt")->text(), "9 / 9");
  EXPECT_FALSE(p.child("next_btn")->visible());
  EXPECT_TRUE(p.child("prev_btn")->visible());
  EXPECT_EQ(panel(10)->tf("title_txt")->text(),
            badges.shouldLockBadge(89) ? "Hidden Badge" : badges.getChallengeTitle(89));
  press(p, "prev_btn");
  frames(60);
  EXPECT_EQ(p.tf("page_txt")->text(), "8 / 9");

  // A badge whose topping is still locked is hidden.
  ASSERT_TRUE(badges.shouldLockBadge(60));
  m.medalsPage = 6;
  m.populateMedals();
  EXPECT_EQ(panel(1)->mc("thumb")->currentFrame(), 101);
  EXPECT_EQ(panel(1)->tf("title_txt")->text(), "Hidden Badge");
  EXPECT_EQ(panel(1)->tf("description_txt")->text(), "You don't have this topping yet!");
  EXPECT_EQ(panel(1)->tf("reward_txt")->text(), "");
  EXPECT_FALSE(panel(1)->child("ticketicon")->visible());
  EXPECT_FALSE(panel(1)->child("graybox")->visible());
}

TEST_F(MainMenu, BadgeListNotAMultipleOfTen) {
  startDay();
  auto& list = game.challengeManager->badges;
  for (int i = 0; i < 5; ++i) list.push_back(list.front());
  openMenu();
  MainMenuScreen& m = menu();
  m.medalsPage = 9;
  m.populateMedals();
  rt::MovieClip& p = page("medals");
  EXPECT_EQ(p.tf("page_txt")->text(), "10 / 10");
  EXPECT_EQ(p.tf("total_txt")->text(), "0/95");
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(p.path("panel.panel" + std::to_string(k))->visible(), k <= 5) << k;
  EXPECT_FALSE(p.child("next_btn")->visible());
}

// Chapters by their buttons, the contents page, and two independent rings.
TEST_F(MainMenu, HelpBookAndCredits) {
  startDay();
  openMenu("help");
  rt::MovieClip& help = page("help");
  auto book = help.mc("inside");
  auto pattern = book->mc("pattern");
  sounds.clear();
  press(*book, "parade_btn");
  EXPECT_EQ(book->currentLabel(), "parade");
  press(*book, "parade_btn");
  EXPECT_EQ(book->currentLabel(), "parade");
  press(*book, "diningroom_btn");
  EXPECT_EQ(book->currentLabel(), "diningroom");
  press(help, "panel.main_btn");
  EXPECT_EQ(book->currentLabel(), "menu");
  EXPECT_EQ(book->currentFrame(), 1);
  press(help, "panel.prev_btn");
  EXPECT_EQ(book->currentFrame(), book->totalFrames());
  press(help, "panel.next_btn");
  EXPECT_EQ(book->currentFrame(), 1);
  press(help, "panel.next_btn");
  EXPECT_EQ(book->currentFrame(), 2);

  EXPECT_EQ(pattern->currentFrame(), 1);
  press(*pattern, "prev_btn");
  EXPECT_EQ(pattern->currentFrame(), pattern->totalFrames());
  press(*pattern, "next_btn");
  EXPECT_EQ(pattern->currentFrame(), 1);
  EXPECT_EQ(book->currentFrame(), 2);
  EXPECT_EQ(clicks(), 9);

  show("credits");
  press(page("credits"), "facebook_btn");
  press(page("credits"), "twitter_btn");
  ASSERT_EQ(links.opened.size(), 2u);
  EXPECT_EQ(links.opened[0], dinerGame::utils::APIHelper::facebookURL);
  EXPECT_EQ(links.opened[1], dinerGame::utils::APIHelper::twitterURL);

  // Closed, none of the buttons answers any more.
  std::vector<rt::Ref<rt::DisplayObject>> buttons{help.path("panel.next_btn"), help.path("panel.prev_btn"),
                                                  help.path("panel.main_btn"), pattern->child("next_btn"),
                                                  pattern->child("prev_btn"), page("credits").child("facebook_btn"),
                                                  page("credits").child("twitter_btn")};
  for (const char* chapter : MainMenuScreen::HELP_CHAPTER_BUTTONS) buttons.push_back(book->child(chapter));
  menu().clickBackToGame();
  sounds.clear();
  for (auto& button : buttons) {
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
    button->dispatchEvent(down);
  }
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(book->currentFrame(), 2);
  EXPECT_EQ(links.opened.size(), 2u);
}

}  // namespace
}  // namespace title_slots_test
