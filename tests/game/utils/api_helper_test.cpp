// The game's glue: its nine panel definitions, the panels opened by label, the
// badge report, Game Center forwarding, snapshots, store links, and the
// profile's message bar through the library.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "gamecenter/GameCenter.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/MessageBar.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/data/MenuScreenData.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/BackupUtility.hpp"
#include "rt/core/Errors.hpp"
#include "rt/display/Shape.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/system/CameraRoll.hpp"
#include "rt/utils/ByteArray.hpp"
#include "support/MenuFixture.hpp"
#include "support/TempDir.hpp"

using dinerGame::utils::APIHelper;
using marrowby::api::assets::MenuScreen;
using marrowby::api::assets::SmartButton;
using marrowby::api::data::MenuButtonData;
using marrowby::api::data::MenuScreenData;
using marrowby::api::utils::PanelContent;

namespace {

// Records every badge report before it goes on to Game Center; one badge can be made to fail.
struct RecordingHelper : APIHelper {
  using APIHelper::APIHelper;
  void submitAchievement(double badge, double percent) override {
    // Thrown before the report is recorded, so a failing badge is missing from `sent` as well as
    // from Game Center. The log line checked in SubmitStats quotes this message.
    if (badge == failOn) throw rt::RangeError(1125, "The index is out of range.");
    sent.emplace_back(badge, percent);
    APIHelper::submitAchievement(badge, percent);
  }
  std::vector<std::pair<double, double>> sent;
  // Badges are numbered from 0, so -1 makes none of them fail.
  double failOn = -1;
};

// Points the runtime's data folder at the test's own directory, where the snapshot test then looks
// for its picture.
rt::RuntimeOptions inFolder(const std::filesystem::path& dir) {
  rt::RuntimeOptions options;
  options.dataDir = dir;
  return options;
}

// The game object with its data objects, its clip on the stage and the overlay
// layer; the helper's library is made on them.
struct GameGlue : ::testing::Test {
  GameGlue() {
    game.clip = rt::make<rt::MovieClip>();
    game.gameOverlay = rt::make<rt::MovieClip>();
    host.stage().addChild(game.clip);
    game.clip->addChild(game.gameOverlay);
    // Must come last: the clip and the overlay have to exist, and hang on the stage, before the
    // library is made on them and panels can receive pointer input.
    helper.initAPI();
  }
  // Game Center is reached through a static accessor and outlives the fixture. Without the reset,
  // a test that expects it to be absent could find the one set up by an earlier test.
  ~GameGlue() override { gamecenter::GameCenter::reset(); }

  // The order of these members matters, as they are built from top to bottom and destroyed in
  // reverse. The host needs the folder's path, `game` refers into `profile`, and the helper keeps
  // to the game, so it comes last and goes first.
  testing_support::TempDir dir;
  rt::HeadlessHost host{inFolder(dir.path())};
  assets::LibraryScope installed{testing_support::menuLibrary()};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  testing_support::TraceCapture log;
  testing_support::ProfileGame profile;
  dinerGame::core::GameModule& game = profile.game;
  RecordingHelper helper{&game};
};

// --- the panel definitions ---

struct ButtonRow {
  char kind;  // 'T' top, 'L' large, 'S' strip
  const char* label;
  const char* eventLabel;
  bool red, raised, disabled, flashing;
  // Compared with fixedWidth: 130 for "Hire" and for the three strip buttons of StartDayPanel, -1
  // for the others.
  double width;
};

struct PanelRow {
  const char* label;
  // The name under which the panel's content class is looked up. It isn't unique: the two editors
  // share one class, and so do MainMenu and LobbyHelp.
  const char* gameClass;
  bool showTitle;
  const char* title;
  bool showMute;
  const char* mutePosition;
  bool slim, promo, noTop;
  std::vector<ButtonRow> buttons;
};

// Serves as the expected result of the definition test and as the list of panels that the opening
// test walks through. The order counts, because definitions are compared by index and the first
// row is taken to be the splash panel.
const std::vector<PanelRow>& gamePanels() {
  static const std::vector<PanelRow> rows = {
      {"SplashScreen", "dinerGame.screens.SplashScreen", false, "", true, "bottom right", false, true, false,
       {{'L', "Play ►", "clickStart", false, true, false, true, -1}}},
      {"SlotSelect", "dinerGame.screens.SlotSelectScreen", true, "CHOOSE A SLOT", true, "top right", false, false,
       false, {{'T', "BACK", "clickBack", true, false, false, false, -1}}},
      {"CharacterEditor", "dinerGame.screens.CharacterEditorScreen", true, "CREATE YOUR CHARACTER", true, "top right",
       true, false, false,
       {{'T', "BACK", "clickBack", true, false, false, false, -1},
        {'L', "Continue ►", "clickContinue", false, false, false, false, -1}}},
      {"WaiterEditor", "dinerGame.screens.CharacterEditorScreen", true, "CREATE YOUR SERVER", true, "top right", true,
       false, false,
       {{'T', "BACK", "clickBack", true, false, false, false, -1},
        {'L', "Hire ►", "clickContinue", false, false, false, false, 130}}},
      {"EndOfDay", "dinerGame.screens.EndOfDayScreen", true, "TODAY'S SERVICE", true, "top right", false, false, false,
       {{'T', "QUIT", "clickQuit", true, false, false, false, -1},
        {'L', "Continue ►", "clickContinue", false, false, true, false, -1}}},
      {"StartDayPanel", "dinerGame.screens.StartDayPanel", false, "", true, "top right", false, false, false,
       {{'T', "QUIT", "clickQuit", true, false, false, false, -1},
        {'S', "View Parade", "clickParade", false, false, true, false, 130},
        {'S', "Visit Shop", "clickShop", false, false, true, false, 130},
        {'S', "Decorate Lobby", "clickEditLobby", false, false, true, false, 130},
        {'L', "Continue ►", "clickContinue", false, false, true, true, -1}}},
      {"ShopScreen", "dinerGame.screens.ShopScreen", false, "", false, "", false, false, true,
       {{'L', "Leave Shop ►", "clickBackToGame", false, false, false, false, -1}}},
      {"MainMenu", "dinerGame.screens.MainMenuScreen", true, "INFO", true, "top right", false, false, false,
       {{'L', "Back to Game ►", "clickBackToGame", false, false, false, false, -1},
        {'S', "INFO", "clickInfo", false, false, false, false, -1},
        {'S', "CUSTOMERS", "clickCustomers", false, false, false, false, -1},
        {'S', "BADGES", "clickMedals", false, false, false, false, -1},
        {'S', "HELP", "clickHelp", false, false, false, false, -1},
        {'S', "CREDITS", "clickCredits", false, false, false, false, -1},
        {'T', "QUIT", "clickQuit", true, false, false, false, -1}}},
      {"LobbyHelp", "dinerGame.screens.MainMenuScreen", true, "LOBBY HELP", true, "top right", false, false, false,
       {{'L', "Back to Lobby ►", "clickBackToGame", false, false, false, false, -1}}},
  };
  return rows;
}

char kindOf(const MenuButtonData& b) {
  // The top flag is asked first, so a top button is 'T' whatever its size; of the rest, a size
  // other than "large" counts as strip.
  if (b.isTopButton) return 'T';
  return b.size == "large" ? 'L' : 'S';
}

TEST_F(GameGlue, TheNinePanelsAreDefinedInOrderWithTheirButtons) {
  EXPECT_EQ(helper.gameVersion, "Version 1.0.3");
  const auto& defs = helper.api->screenDataFiles;
  // ASSERT, because the loop below indexes both lists with the same counter.
  ASSERT_EQ(defs.size(), gamePanels().size());
  int buttons = 0;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const PanelRow& want = gamePanels()[i];
    const MenuScreenData& d = *defs[i];
    SCOPED_TRACE(want.label);
    EXPECT_EQ(d.label, want.label);
    EXPECT_EQ(d.gameClass, want.gameClass);
    EXPECT_EQ(d.showTitle, want.showTitle);
    EXPECT_EQ(d.titleLabel, want.title);
    EXPECT_EQ(d.showMute, want.showMute);
    EXPECT_EQ(d.mutePosition, want.mutePosition);
    // Holds for SplashScreen too: its definition doesn't set this flag, and is told apart by its
    // label and its branding.
    EXPECT_FALSE(d.isSplash);
    EXPECT_EQ(d.isSlim, want.slim);
    EXPECT_EQ(d.isPromo, want.promo);
    EXPECT_EQ(d.isNoTop, want.noTop);
    ASSERT_EQ(d.menuButtons.size(), want.buttons.size());
    // `buttons` runs on across the panels: 1+1+2+2+2+5+1+7+1 gives the 22 checked after the loop.
    for (std::size_t b = 0; b < want.buttons.size(); ++b, ++buttons) {
      const ButtonRow& w = want.buttons[b];
      const MenuButtonData& got = d.menuButtons[b];
      SCOPED_TRACE(w.label);
      EXPECT_EQ(kindOf(got), w.kind);
      EXPECT_EQ(got.label, w.label);
      EXPECT_EQ(got.eventLabel, w.eventLabel);
      EXPECT_EQ(got.clickType, "button");
      EXPECT_EQ(got.isRed, w.red);
      EXPECT_EQ(got.isRaised, w.raised);
      EXPECT_EQ(got.disabledAtStart, w.disabled);
      EXPECT_EQ(got.isFlashing, w.flashing);
      EXPECT_EQ(got.fixedWidth, w.width);
    }
    // Only the splash panel carries branding.
    const bool splash = i == 0;
    EXPECT_EQ(d.showGetThisGame, splash);
    EXPECT_EQ(d.showCopyrightMessage, splash);
    EXPECT_EQ(d.showGameVersion, splash);
    EXPECT_EQ(d.showMarrowbyLogo, splash);
    EXPECT_EQ(d.showSponsorLogo, splash);
    EXPECT_EQ(d.promoData != nullptr, splash);
  }
  EXPECT_EQ(buttons, 22);

  const MenuScreenData& splash = *defs[0];
  EXPECT_EQ(splash.versionText, "Version 1.0.3");
  EXPECT_EQ(splash.marrowbyLogoPosition, "top left");
  EXPECT_EQ(splash.sponsorLogoPosition, "top right");
  EXPECT_TRUE(splash.showDevTag && splash.showSponsorTag);
  EXPECT_EQ(splash.marrowbyLogoSize, "large");
  EXPECT_EQ(splash.sponsorLogoSize, "large");
  ASSERT_TRUE(splash.promoData);
  EXPECT_TRUE(splash.promoData->useFacebook && splash.promoData->useTwitter);
  EXPECT_EQ(splash.promoData->panelLinks.size(), 5u);
}

// A content class that counts what reaches its screen clip.
struct PanelProbe : PanelContent {
  // Takes the same arguments as a real content class, because the library builds it from the
  // registered name. It listens on the panel's clip, so a press is heard only if the button's
  // event gets that far up.
  PanelProbe(dinerGame::core::GameModule*, rt::Ref<rt::MovieClip> clip, rt::Value) {
    for (const char* type : {"clickBack", "clickQuit", "clickContinue", "clickBackToGame", "clickParade"})
      clip->addEventListener(type, [](rt::Event& e) { heard.push_back(e.type()); });
  }
  void destroy() override { ++destroyed; }
  // Static, because the library creates the probe and the test never holds it. The counts
  // therefore outlive a panel: `heard` is cleared for each one, and `destroyed` is compared with
  // its earlier value.
  static inline std::vector<std::string> heard;
  static inline int destroyed = 0;
};

TEST_F(GameGlue, EachGamePanelOpensByLabelRestsAndClosesWithItsButtonsReachingTheContent) {
  // The splash panel is left out here because the fixture doesn't clear these registrations, and a
  // later test needs that panel to have no content class.
  for (const PanelRow& row : gamePanels())
    if (std::string(row.label) != "SplashScreen")
      marrowby::api::utils::panelClasses().add<PanelProbe>(row.gameClass);
  auto& api = *helper.api;
  // The art stand-ins: the top panel is 100 high.
  for (const PanelRow& row : gamePanels()) {
    if (std::string(row.label) == "SplashScreen") continue;
    SCOPED_TRACE(row.label);
    PanelProbe::heard.clear();
    const int destroyedBefore = PanelProbe::destroyed;
    api.showScreen(row.label);
    ASSERT_TRUE(api.hasScreen(row.label));
    // A newly opened panel is at the back of screenSet.
    MenuScreen& panel = *api.screenSet.back();
    EXPECT_EQ(panel.clip->parent(), game.gameOverlay.get());
    // Lets the opening movement finish, as the positions below are those at rest.
    host.runFrames(40);
    EXPECT_FALSE(panel.isAnimating());
    // With art 100 high, the top panel rests at -57 and shows its lowest 43; on ShopScreen, the
    // one panel without a top, it rests at -100, wholly out of sight.
    EXPECT_EQ(panel.topPanel->y(), (row.noTop ? 0 : 43) - 100);
    // The two editors are slim and ShopScreen has no top, so their bottom panel rests at 420,
    // which is 41 lower than on the other panels.
    EXPECT_EQ(panel.bottomPanel->y(), row.slim || row.noTop ? 420 : 379);
    EXPECT_EQ(panel.titleField->text(), row.showTitle ? row.title : "");
    EXPECT_EQ(static_cast<bool>(panel.muteButton), row.showMute);

    // The first enabled button sends its event label up to the content.
    SmartButton* pressed = nullptr;
    // A panel may lack a top button, hence the null test. EndOfDay and StartDayPanel begin with
    // "Continue" disabled, so their "QUIT" is pressed; ShopScreen and LobbyHelp have no top button
    // and fall through to the large one.
    for (SmartButton* b : {panel.topButton.get(), panel.largeButton.get()})
      if (!pressed && b && b->isEnabled) pressed = b;
    ASSERT_NE(pressed, nullptr);
    // The bounds are used as stage coordinates, so that the press goes through real pointer
    // handling at the button's centre.
    const rt::Rectangle at = pressed->getBounds(nullptr);
    host.pointerDown(at.x + at.width / 2, at.y + at.height / 2);
    host.pointerUp(at.x + at.width / 2, at.y + at.height / 2);
    // Compares the whole list, so an event that arrives twice fails just like one that never
    // arrives.
    EXPECT_EQ(PanelProbe::heard, std::vector<std::string>{pressed->eventLabel});

    api.removeScreen(row.label);
    EXPECT_FALSE(api.hasScreen(row.label));
    // Exactly one more than before: closing must destroy the content once, neither leaving it
    // alive nor destroying it twice.
    EXPECT_EQ(PanelProbe::destroyed, destroyedBefore + 1);
    EXPECT_EQ(game.gameOverlay->numChildren(), 0);
  }
}

TEST_F(GameGlue, GamePanelsWithFixedWidthsKeepTheirButtonGeometry) {
  marrowby::api::utils::panelClasses().add<PanelProbe>("dinerGame.screens.CharacterEditorScreen");
  marrowby::api::utils::panelClasses().add<PanelProbe>("dinerGame.screens.StartDayPanel");
  auto& api = *helper.api;
  api.showScreen("WaiterEditor");
  const MenuScreen& waiter = *api.screenSet.back();
  // 130 / 23 is about 5.65, which goes up to 6 segments, and 6 * 23 = 138.
  EXPECT_EQ(waiter.largeButton->width(), 138);  // 130 in whole segments of 23
  // Centred on 320: 251 + 138 / 2 = 320.
  EXPECT_EQ(waiter.largeButton->x(), 251);
  api.showScreen("StartDayPanel");
  const MenuScreen& startDay = *api.screenSet.back();
  // ASSERT, as the loop below takes the children by index.
  ASSERT_EQ(startDay.buttonStrip->numChildren(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(startDay.buttonStrip->getChildAt(i)->x(), i * 148.0);  // 144 wide, 4 apart
    EXPECT_FALSE(startDay.buttonStrip->getChildAt(i).as<SmartButton>()->isEnabled);
  }
  // Three buttons of 144 with two gaps of 4 make 440, so the strip runs from 100 to 540 and is
  // centred on 320 as well.
  EXPECT_EQ(startDay.buttonStrip->x(), 100);
  EXPECT_FALSE(startDay.largeButton->isEnabled);
}

TEST_F(GameGlue, TheSplashPanelHasNoContentClassAndOpensNothing) {
  auto& api = *helper.api;
  // Shows that the definition itself is found, so the error below comes from the missing content
  // class and not from an unknown label.
  ASSERT_NE(api.getScreenData("SplashScreen"), nullptr);
  EXPECT_THROW(api.showScreen("SplashScreen"), rt::ReferenceError);
  // The failed opening must leave nothing behind, neither an entry among the open screens nor a
  // clip on the overlay.
  EXPECT_FALSE(api.hasScreen("SplashScreen"));
  EXPECT_EQ(game.gameOverlay->numChildren(), 0);
}

// A backup restored from the slot list is brought into range by the profile
// before it is stored; the open profile and its looks are left as they were,
// and the backup keeps its own chef and waiter, whose looks differ from the open game's.
TEST_F(GameGlue, ARestoredBackupIsBroughtIntoRangeWithoutTouchingTheOpenProfile) {
  // The hook through which the library's backup code has a record mended; initAPI in the fixture
  // has already set it.
  const auto& repair = helper.api->backup->repairRecord;
  ASSERT_TRUE(repair);
  auto& user = profile.user();
  user.createNewSlot(1, "Pat", "zovid");
  // A value to recognise the open profile by: if the repair loaded the record into it, this would
  // no longer be 500 at the end.
  user.totalTips = 500;
  dinerGame::data::WorkerData chef, waiter;
  chef.setupPremadeFemale();
  chef.headScale = 0.95;
  chef.eyeHeight = 2;
  waiter.setupPremadeMale();
  waiter.weightScale = 1.3;
  // The test means something only while the looks differ. If they were equal, a repair that put
  // the open game's chef into the record would go unnoticed.
  ASSERT_NE(chef.gender, game.workerData->gender);
  ASSERT_NE(chef.headScale, game.workerData->headScale);
  ASSERT_NE(waiter.weightScale, game.waiterData->weightScale);
  // A deep copy, so the changes below don't reach the profile's own record.
  rt::Value record = profile.record(1).deepCopy();
  record["workerdata"] = chef.getDataToSave();
  record["waiterdata"] = waiter.getDataToSave();
  // Tips and mouthHeight go far out of range and must both come back as 0, while the looks set
  // above are within range and must come back unchanged.
  record["tips"] = -1e12;
  record["workerdata"]["mouthHeight"] = 1e300;
  record["gameSKU"] = "tulloscrisporahd";
  // A look as its stored bytes: objects compare by identity.
  auto stored = [](const dinerGame::data::WorkerData& look) {
    rt::ByteArray bytes;
    bytes.writeObject(look.getDataToSave());
    return bytes.bytes;
  };
  // Taken before the repair and compared after it, since the repair could use the open game's look
  // objects on the way and fail to put them back.
  const auto openChef = stored(*game.workerData), openWaiter = stored(*game.waiterData);

  const rt::Value mended = repair(record);
  EXPECT_EQ(mended.find("tips")->asNumber(), 0);
  EXPECT_EQ(mended.find("gameSKU")->asString(), "tulloscrisporahd");
  const rt::Value& look = *mended.find("workerdata");
  EXPECT_EQ(look.find("mouthHeight")->asNumber(), 0);
  EXPECT_EQ(look.find("gender")->asString(), chef.gender);
  EXPECT_EQ(look.find("headScale")->asNumber(), chef.headScale);
  EXPECT_EQ(look.find("eyeHeight")->asNumber(), chef.eyeHeight);
  EXPECT_EQ(mended.find("waiterdata")->find("weightScale")->asNumber(), waiter.weightScale);
  EXPECT_EQ(record.find("tips")->asNumber(), -1e12);  // the file's record is not changed in place
  EXPECT_EQ(user.totalTips, 500);
  EXPECT_EQ(stored(*game.workerData), openChef);
  EXPECT_EQ(stored(*game.waiterData), openWaiter);
  // Mending a record that is already mended must change nothing, so a backup can go through the
  // repair more than once.
  EXPECT_EQ(repair(mended).find("tips")->asNumber(), 0);
}

// --- badges to Game Center ---

TEST_F(GameGlue, SubmitStatsReportsEarnedBadgesAndProgressAboveZero) {
  auto& badges = profile.badges().badges;
  ASSERT_EQ(badges.size(), 90u);
  // Starts each badge at 0 of 10 and not earned, a state that isn't reported, so whatever is sent
  // comes from the rows below.
  for (auto& b : badges) {
    b.targetAmount = 10;
    b.tally = 0;
  }
  auto& earned = profile.user().medalsEarned;
  earned.assign(90, 0);
  struct Row {
    const char* name;
    std::size_t badge;
    bool isEarned;
    double tally, target;
    // An earned badge is sent as 100 without regard to its tally; otherwise the percentage is
    // tally over target, rounded down: 2 of 3 is 66.67 and goes out as 66. With target 0 there is
    // nothing to divide by, so an unearned badge isn't sent.
    double sent;  // -1: not reported
  } rows[] = {
      {"earned, whatever the tally", 0, true, 0, 10, 100},
      {"37 percent", 1, false, 37, 100, 37},
      {"a fraction rounds down", 2, false, 2, 3, 66},
      {"no progress", 3, false, 0, 10, -1},
      {"target 0, not earned", 4, false, 5, 0, -1},
      {"target 0, earned", 5, true, 0, 0, 100},
      {"at the target", 6, false, 12, 12, 100},
      {"fails on the way", 7, false, 5, 10, -1},
      {"after the failure", 8, false, 5, 10, 50},
      {"the last badge", 89, true, 0, 10, 100},
  };
  std::vector<std::pair<double, double>> expected;
  for (const Row& r : rows) {
    badges[r.badge].tally = r.tally;
    badges[r.badge].targetAmount = r.target;
    earned[r.badge] = r.isEarned ? 1 : 0;
    // Reports are compared in order, so the rows must stay sorted by badge index.
    if (r.sent >= 0) expected.emplace_back(static_cast<double>(r.badge), r.sent);
  }
  // Badge 7 would send 50 but throws. Badges 8 and 89 are still expected, so one failure must not
  // end the round.
  helper.failOn = 7;
  helper.submitStats();
  EXPECT_EQ(helper.sent, expected);
  EXPECT_TRUE(log.has("3:Error iterating and submitting Badge progress!  Stuck on #7. The index is out of range."));
}

TEST_F(GameGlue, BadgesReachGameCenterOnlyOnceItIsThereAndSignedIn) {
  auto& user = profile.user();
  user.createNewSlot(1, "Wenna");
  user.medalsEarned.assign(90, 0);
  user.medalsEarned[4] = 1;
  // In this first half the calls must pass quietly and must not create a Game Center either.
  EXPECT_FALSE(helper.hasAchievements());
  helper.submitStats();
  helper.submitScore(500);
  helper.showLeaderboard();
  EXPECT_EQ(gamecenter::GameCenter::gameCenter(), nullptr);  // silent while absent

  // Comes before initExtensions(), which looks for Game Center; signing in then takes one more
  // frame to be answered.
  gamecenter::GameCenter::configure({});
  helper.initExtensions();
  host.runFrames(1);  // the sign-in answer
  EXPECT_TRUE(helper.hasAchievements());
  EXPECT_TRUE(log.has("Init iOS Extensions: "));
  user.saveData();  // a save reports every badge through the profile's hook
  helper.submitScore(1234.9, "Anonymous");
  auto& store = gamecenter::GameCenter::gameCenter()->store();
  // The identifier ends in the badge's index, the same 4 that is set in medalsEarned, and an
  // earned badge is stored as 100.
  EXPECT_EQ(store.achievements.at("CrisporaHDBadge4"), 100);
  // The score 1234.9 loses its fraction and isn't rounded up.
  EXPECT_EQ(store.bestScores.at("CrisporaHDLeaderboard"), 1234);
  helper.closeLeaderboard();
}

// --- snapshots, links, mute, message bar ---

TEST_F(GameGlue, ASnapshotIsTheGameOnWhiteAt1024By768) {
  auto square = rt::make<rt::Shape>();
  square->graphics().beginFill(0xCC2200);
  square->graphics().drawRect(0, 0, 100, 100);
  game.clip->addChild(square);
  game.clip->setX(300);  // the game object's own position does not move the picture
  ASSERT_TRUE(helper.canTakeScreenshots());
  helper.takeScreenshot();
  const auto folder = dir.path() / "snapshots";
  ASSERT_TRUE(std::filesystem::exists(folder));
  // The temporary folder belongs to this test alone, so the first entry is the picture just taken.
  const auto file = std::filesystem::directory_iterator(folder)->path();
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 1024);
  EXPECT_EQ(cairo_image_surface_get_height(png), 768);
  // Cairo wants pending drawing flushed before the pixel data is read directly.
  cairo_surface_flush(png);
  auto pixel = [&](int x, int y) {
    // Rows are stepped by the stride, in bytes, because Cairo may pad a row beyond its visible
    // pixels.
    auto* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    // Each pixel is a 32-bit word; the mask drops its top byte, which holds no colour.
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  };
  // Inside the square only if the clip's x of 300 is ignored: otherwise the square would begin at
  // 300 and this pixel would be white.
  EXPECT_EQ(pixel(50, 50), 0xCC2200u);
  EXPECT_EQ(pixel(1000, 700), 0xFFFFFFu);
  // Has to follow the last pixel() call, since the lambda reads the surface's memory.
  cairo_surface_destroy(png);
}

TEST_F(GameGlue, AnAlbumThatTakesNoPicturesLogsOneLine) {
  rt::CameraRoll::setSupportsAddBitmapData(false);
  const std::size_t before = log.lines.size();
  helper.takeScreenshot();
  // The setting is static, so it is put back straight after the call, before an ASSERT can leave
  // the test and pass it on to others.
  rt::CameraRoll::setSupportsAddBitmapData(true);
  ASSERT_EQ(log.lines.size(), before + 1);
  EXPECT_NE(log.lines.back().find("Camera Roll does not support AddBitmapData."), std::string::npos);
  // The refusal comes before anything is written, so not even the folder appears.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "snapshots"));
}

TEST_F(GameGlue, StorePagesOpenInTheBrowserAndARefusedOneShowsTheNotice) {
  helper.showAppStoreProduct("https://apps.example/crispora-to-go");
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://apps.example/crispora-to-go"});
  EXPECT_FALSE(helper.api->messageBar);
  helper.showAppStoreProduct("javascript:alert(1)");
  // The count stays at 1: the script link never reaches the link service, and the player gets the
  // message bar in its place.
  EXPECT_EQ(links.opened.size(), 1u);
  ASSERT_TRUE(helper.api->messageBar);
}

TEST_F(GameGlue, TheLibraryFollowsTheSoundManagersMuteAnnouncements) {
  // A plain dispatcher is enough, because the helper goes by the two event types and needs nothing
  // else from the sound manager.
  rt::EventDispatcher soundManager;
  helper.initMuteListeners(soundManager);
  rt::Event muted("soundIsMuted");
  soundManager.dispatchEvent(muted);
  EXPECT_TRUE(helper.api->isMuted);
  rt::Event unmuted("soundIsNotMuted");
  soundManager.dispatchEvent(unmuted);
  EXPECT_FALSE(helper.api->isMuted);
}

TEST(GameGlueStorage, TheProfilesStorageWarningShowsInTheLibrarysMessageBar) {
  rt::HeadlessHost host;
  assets::LibraryScope installed{testing_support::menuLibrary()};
  // Built by hand rather than with the fixture, because the profile needs a store that refuses to
  // write from the moment it is made.
  testing_support::ProfileGame profile(std::make_shared<rt::FailingStore>());
  auto& game = profile.game;
  game.clip = rt::make<rt::MovieClip>();
  game.gameOverlay = rt::make<rt::MovieClip>();
  game.clip->addChild(game.gameOverlay);
  APIHelper helper(&game);
  helper.initAPI();
  // The link the warning travels along: the profile reports through `services`, which initAPI
  // points at the helper, and the helper passes it to the library's message bar.
  ASSERT_EQ(game.userData->services, &helper);
  profile.user().createNewSlot(2, "Wenna");  // the flush is refused
  ASSERT_TRUE(helper.api->messageBar);
  const auto& bar = helper.api->messageBar->clip;
  EXPECT_EQ(bar->parent(), game.clip.get());
  // The last child is drawn on top, so an open panel in the overlay can't hide the warning.
  EXPECT_EQ(game.clip->getChildIndex(bar), game.clip->numChildren() - 1);  // above the overlay
  EXPECT_NE(bar->tf("message_txt")->text().find("cannot save to its data folder"),
            std::string::npos);
  helper.removeMessageBar();
  EXPECT_FALSE(helper.api->messageBar);
}

}  // namespace
