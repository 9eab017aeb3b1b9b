#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include <string>
#include <vector>

#include "TitleSlotsGame.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/MessageBar.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/utils/BackupUtility.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/system/DataDir.hpp"
#include "support/PlayedSlots.hpp"

namespace title_slots_test {
namespace {

class SlotScreen : public TitleSlotsGame {
 protected:
  std::string nameOf(int n) { return slotGroup(n)->tf("name_txt")->text(); }
  bool shown(int n, const char* child) { return slotGroup(n)->pathObject(child)->visible(); }
  std::vector<rt::Ref<rt::Bitmap>> rankPictures(int n) {
    std::vector<rt::Ref<rt::Bitmap>> out;
    auto textclip = slotGroup(n)->mc("textclip");
    for (int i = 0; i < textclip->numChildren(); ++i)
      if (auto b = textclip->getChildAt(i).tryAs<rt::Bitmap>()) out.push_back(b);
    return out;
  }
  rt::MovieClip& page(const char* name) { return *slotClip().mc(name); }
  // A slot as the game writes it after a day, with everything a backup holds.
  // A game played to `rank`, a rank-up a day, its points then `score`.
  void playedSlot(int n, const std::string& name, double score, double rank) {
    auto& user = *game.userData;
    user.createNewSlot(n, name, "zovid");
    while (user.myRank < rank) testing_support::playSlotDay(user, 'U');
    user.totalScore = score;  // within the rank's points, as the end of its rank-up can leave them
    user.saveData(false);
    user.closeSaveSlot();
  }
  // Presses a button of the library's panels and lets the dialog and the file answer.
  void pressAndSettle(const rt::DisplayObject& button) {
    pressObject(button);
    for (int i = 0; i < 3; ++i) host.advanceTime(1);
  }
  // Where the slot screen sent the game: "setupGame", "intro", "editor" or "".
  std::string route() {
    if (dayBuilt()) return "setupGame";
    if (game.introScreen) return "intro";
    if (openPanels("CharacterEditor") > 0) return "editor";
    return "";
  }
  // Runs frames until the slot screen has routed the game on; answers how many.
  int framesUntilRouted() {
    int n = 0;
    while (route().empty() && n < 60) {
      frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(SlotScreen, SavedGamesShowTheirLabelsAndEmptySlotsOfferANewGame) {
  saveSlot(1, "Sam", 1250, 3);
  saveSlot(2, "", 11600, 12);
  openSlotScreen();

  EXPECT_EQ(nameOf(1), "Sam");
  EXPECT_EQ(slotGroup(1)->path<rt::TextField>("textclip.points_txt")->text(), "1,250 POINTS");
  EXPECT_EQ(slotGroup(1)->path<rt::TextField>("textclip.rank_title")->text(), game.userData->getRankTitle(3));
  EXPECT_EQ(nameOf(2), "Anonymous");
  EXPECT_EQ(slotGroup(2)->path<rt::TextField>("textclip.points_txt")->text(), "11,600 POINTS");
  EXPECT_EQ(nameOf(3), "Empty Slot");

  struct Visible {
    const char* child;
    bool saved, empty;
  };
  for (const Visible& v : std::vector<Visible>{{"textclip", true, false},
                                               {"new_btn", false, true},
                                               {"select_btn", true, false},
                                               {"delete_btn", true, false},
                                               {"savebackup_btn", true, false},
                                               {"loadbackup_btn", false, true},
                                               {"confirmMC", false, false}}) {
    SCOPED_TRACE(v.child);
    EXPECT_EQ(shown(1, v.child), v.saved);
    EXPECT_EQ(shown(2, v.child), v.saved);
    EXPECT_EQ(shown(3, v.child), v.empty);
  }
  EXPECT_FALSE(shown(1, "textclip.rank_txt"));
  EXPECT_FALSE(shown(2, "textclip.rank_txt"));

  // The rank picture stands in for the rank text, centred on x 72 at y 16.
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    auto pictures = rankPictures(n);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0]->y(), 16);
    EXPECT_DOUBLE_EQ(pictures[0]->x() + pictures[0]->width() / 2, 72);
  }
  EXPECT_GT(rankPictures(2)[0]->width(), rankPictures(1)[0]->width());
  EXPECT_TRUE(rankPictures(3).empty());
  EXPECT_EQ(slots().rankText1, rankPictures(1)[0]);
  EXPECT_EQ(slots().rankText3, nullptr);
}

// A record holding a name alone, or a rank and values that test false, holds
// nothing of a game to read: its slot lists as empty and offers a new game.
TEST_F(SlotScreen, ARecordHoldingNothingOfAGameListsAsAnEmptySlot) {
  saveSlot(1, "Sam", 1250, 3);
  const auto store = [&](int n, std::initializer_list<std::pair<const char*, rt::Value>> keys) {
    auto slot = registry.getLocal("tulloscrisporahd" + std::to_string(n), "/");
    for (const auto& [key, value] : keys) slot->data()[key] = value;
    slot->flush();
  };
  store(2, {{"playername", "Pat"}});
  store(3, {{"playername", "Lee"}, {"rank", rt::Value(nullptr)}, {"day", 0}});
  openSlotScreen();
  EXPECT_EQ(nameOf(1), "Sam");
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(nameOf(n), "Empty Slot");
    EXPECT_TRUE(shown(n, "new_btn"));
    EXPECT_TRUE(shown(n, "loadbackup_btn"));
    EXPECT_FALSE(shown(n, "select_btn"));
    EXPECT_TRUE(rankPictures(n).empty());
  }
}

TEST_F(SlotScreen, ARankPictureThatLostItsParentIsForgottenWhenTheListIsDrawnAgain) {
  saveSlot(1, "Sam", 1250, 3);
  openSlotScreen();
  ASSERT_NE(slots().rankText1, nullptr);
  slotGroup(1)->mc("textclip")->removeChild(slots().rankText1);
  slots().getSlotData();
  ASSERT_EQ(rankPictures(1).size(), 1u);
  EXPECT_EQ(slots().rankText1, rankPictures(1)[0]);
}

TEST_F(SlotScreen, ThePagesSlideInWithTheTraySound) {
  sounds.clear();
  openSlotScreen();
  EXPECT_EQ(page("slots").currentLabel(), "show");
  EXPECT_FALSE(page("slots").isPlaying());
  EXPECT_EQ(page("character").currentFrame(), 1);
  EXPECT_FALSE(slotClip().child("waiting")->visible());
  const auto played = sounds.names();
  EXPECT_EQ(std::count(played.begin(), played.end(), "trayslide.wav"), 1);
}

// Where each choice leads once the page has slid out, and what it writes.
struct Choice {
  const char* name;
  bool saved;            // slot 2 holds a game before the choice
  const char* pressed;   // the choice's button
  const char* route;     // "setupGame", "intro" or "editor"
  const char* slotName;  // the slot's player name afterwards ("" = still empty)
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class SlotChoice : public SlotScreen, public ::testing::WithParamInterface<Choice> {};

TEST_P(SlotChoice, RoutesTheGameWhenThePageHasSlidOut) {
  const Choice& c = GetParam();
  if (c.saved) saveSlot(2, "Kim", 1400, 4);
  game.workerData->setupPremadeFemale();
  openSlotScreen();
  if (!c.saved) {
    press(slotClip(), "slots.slot2MC.new_btn");
    EXPECT_EQ(slots().currentMode, "character");
    EXPECT_EQ(slots().selectedSlot, 2);
    EXPECT_EQ(api().screenSet.front()->titleField->text(), "CHOOSE YOUR CHARACTER");
    frames(12);
  }
  press(slotClip(), c.pressed);
  EXPECT_TRUE(slots().isClosing);
  EXPECT_GT(framesUntilRouted(), 1);
  EXPECT_EQ(route(), c.route);
  EXPECT_EQ(openPanels("SlotSelect"), 0);

  const rt::Value saved = record(2);
  const rt::Value* name = saved.find("playername");
  EXPECT_EQ(name ? name->toText() : "", c.slotName);
  if (std::string(c.route) == "editor") {
    const rt::Value params = panelParams("CharacterEditor");
    EXPECT_EQ(params.find("selectedSlot")->toNumber(), 2);
    EXPECT_TRUE(params.find("firsttime")->toBoolean());
    EXPECT_FALSE(params.find("firstwaiter")->toBoolean());
    dinerGame::data::WorkerData defaults;
    defaults.setupDefaults();
    // The editor gives the new chef random hair; the rest of the look starts from the defaults.
    EXPECT_EQ(game.workerData->gender, defaults.gender);
    EXPECT_EQ(game.workerData->skinTone, defaults.skinTone);
  }
  if (std::string(c.route) == "intro") {
    EXPECT_EQ(game.userData->currentDay, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SlotChoice,
    ::testing::Values(Choice{"continue", true, "slots.slot2MC.select_btn", "setupGame", "Kim"},
                      Choice{"zadud", false, "character.zovid_panel.select_btn", "intro", "Zadud"},
                      Choice{"vovez", false, "character.davo_panel.select_btn", "intro", "Vovez"},
                      Choice{"custom", false, "character.custom_panel.select_btn", "editor", ""}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

TEST_F(SlotScreen, TheWaitPictureShowsExactlyOneFrameBeforeRouting) {
  saveSlot(1, "Sam", 1250, 3);
  openSlotScreen();
  press(slotClip(), "slots.slot1MC.select_btn");
  auto waiting = slotClip().child("waiting");
  int shownAt = -1;
  int frame = 0;
  while (route().empty() && frame < 60) {
    frames(1);
    ++frame;
    if (shownAt < 0 && waiting->visible()) shownAt = frame;
  }
  ASSERT_EQ(route(), "setupGame");
  EXPECT_EQ(frame - shownAt, 1);
  EXPECT_EQ(game.userData->whichSlot, 1);
  EXPECT_EQ(game.userData->myName, "Sam");
}

TEST_F(SlotScreen, ConfirmedDeleteEmptiesTheSlotAndReplaysTheShow) {
  saveSlot(1, "Sam", 1250, 3);
  saveSlot(3, "Kim", 10, 1);
  openSlotScreen();
  press(slotClip(), "slots.slot1MC.delete_btn");
  press(slotClip(), "slots.slot3MC.delete_btn");
  EXPECT_TRUE(shown(1, "confirmMC"));
  EXPECT_TRUE(shown(3, "confirmMC"));

  sounds.clear();
  press(slotClip(), "slots.slot3MC.confirmMC.no_btn");
  EXPECT_FALSE(shown(1, "confirmMC"));
  EXPECT_FALSE(shown(3, "confirmMC"));
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"buttonclick.wav"});

  press(slotClip(), "slots.slot1MC.delete_btn");
  sounds.clear();
  press(slotClip(), "slots.slot1MC.confirmMC.yes_btn");
  EXPECT_EQ(nameOf(1), "Empty Slot");
  EXPECT_EQ(nameOf(3), "Kim");
  EXPECT_FALSE(shown(1, "confirmMC"));
  EXPECT_TRUE(rankPictures(1).empty());
  EXPECT_EQ(page("slots").currentLabel(), "show");
  EXPECT_TRUE(page("slots").isPlaying());
  EXPECT_EQ(sounds.names(), (std::vector<std::string>{"droptopping.wav", "trayslide.wav"}));
  EXPECT_EQ(game.userData->loadLabelsForSlot(1).isObject(), false);
}

// Buttons act on the press, so the second press of a double click on DELETE
// lands on whatever the confirmation put there: it must be NO, wherever on
// DELETE the pointer was.
TEST_F(SlotScreen, ADoubleClickOnDeleteLandsOnNoAndKeepsTheGame) {
  saveSlot(1, "Sam", 1250, 3);
  openSlotScreen();
  const rt::Rectangle del = slotGroup(1)->child("delete_btn")->getBounds(nullptr);
  press(slotClip(), "slots.slot1MC.delete_btn");
  ASSERT_TRUE(shown(1, "confirmMC"));
  const rt::DisplayObject* no = slotGroup(1)->pathObject("confirmMC.no_btn").get();
  for (double fx : {0.05, 0.5, 0.95})
    for (double fy : {0.1, 0.5, 0.9}) {
      const double x = del.x + del.width * fx, y = del.y + del.height * fy;
      bool onNo = false;
      for (const rt::DisplayObject* o = host.runtime().hitTarget(x, y); o; o = o->parent())
        if (o == no) onNo = true;
      EXPECT_TRUE(onNo) << "at " << x << ", " << y;
    }
  // The second press, where the first one was.
  host.pointerDown(del.x + del.width / 2, del.y + del.height / 2);
  host.pointerUp(del.x + del.width / 2, del.y + del.height / 2);
  EXPECT_FALSE(shown(1, "confirmMC"));
  EXPECT_EQ(nameOf(1), "Sam");
  EXPECT_TRUE(game.userData->loadLabelsForSlot(1).isObject());
}

TEST_F(SlotScreen, BackReturnsToTheTitleFromTheCharacterPage) {
  saveSlot(1, "Sam", 1250, 3);
  openSlotScreen();
  press(slotClip(), "slots.slot2MC.new_btn");
  frames(12);
  pressObject(*api().screenSet.front()->topButton);
  EXPECT_EQ(openPanels("SlotSelect"), 0);
  ASSERT_NE(game.splashScreen, nullptr);
  EXPECT_EQ(titleClip().mc("iris")->currentLabel(), "irisin");
  EXPECT_EQ(route(), "");
  EXPECT_FALSE(record(2).find("rank"));
  EXPECT_EQ(game.userData->loadLabelsForSlot(1).find("name")->toText(), "Sam");
}

TEST_F(SlotScreen, TheCharacterPageShowsFourStillPreviews) {
  openSlotScreen();
  press(slotClip(), "slots.slot1MC.new_btn");
  frames(12);
  EXPECT_EQ(page("slots").currentFrame(), page("slots").totalFrames());
  EXPECT_EQ(page("character").currentLabel(), "show");

  struct Preview {
    const dinerGame::screens::SlotSelectScreen::Preview* preview;
    const char* holder;
    double x;
    bool mirrored;
  };
  const auto& s = slots();
  for (const Preview& p : std::vector<Preview>{{&s.workerZadud, "zovid_panel", 134, true},
                                               {&s.workerVovez, "davo_panel", 42, false},
                                               {&s.workerCustom1, "custom_panel", 92, true},
                                               {&s.workerCustom2, "custom_panel", 83, false}}) {
    SCOPED_TRACE(p.holder);
    ASSERT_TRUE(*p.preview);
    auto rig = p.preview->figure->clip;
    EXPECT_EQ(rig->parent(), page("character").mc(p.holder).get());
    EXPECT_DOUBLE_EQ(rig->x(), p.x);
    EXPECT_DOUBLE_EQ(rig->y(), 70);
    EXPECT_DOUBLE_EQ(std::abs(rig->scaleX()), 0.55);
    EXPECT_EQ(rig->scaleX() < 0, p.mirrored);
    EXPECT_FALSE(rig->isPlaying());
  }
  EXPECT_EQ(s.workerCustom1.look->facialhair, "goatee2");
  EXPECT_EQ(s.workerCustom2.look->gender, dinerGame::data::WorkerData::GENDER_FEMALE);
  EXPECT_EQ(page("character").mc("zovid_panel")->tf("name_txt")->text(), "Zadud");
  EXPECT_FALSE(page("character").mc("custom_panel")->child("name_txt")->visible());
  EXPECT_TRUE(page("character").mc("custom_panel")->child("custom_txt")->visible());
}

// A saved game backed up to a file, deleted, and restored from the file into its
// empty slot through the library's panels; closing the load panel fills the
// slots again, each with one rank picture.
TEST_F(SlotScreen, ABackupRestoresIntoAnEmptySlotAndTheListIsFilledAgain) {
  playedSlot(1, "Sam", 1250, 3);
  playedSlot(3, "Kim", 20, 1);
  openSlotScreen();
  auto& backup = *api().backup;
  const auto file = temp.path() / "slot1.tullo";

  sounds.clear();
  press(slotClip(), "slots.slot1MC.savebackup_btn");
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"buttonclick.wav"});
  ASSERT_TRUE(backup.saveMC);
  dialogs.saveAnswers.push_back(file);
  pressAndSettle(*backup.saveButton);
  EXPECT_EQ(dialogs.suggestedNames, std::vector<std::string>{"tullosfrostelle_backup_1.tullo"});
  EXPECT_EQ(backup.saveMC->currentLabel(), "success");
  pressAndSettle(*backup.saveCloseButton);
  ASSERT_TRUE(std::filesystem::exists(file));

  press(slotClip(), "slots.slot1MC.delete_btn");
  press(slotClip(), "slots.slot1MC.confirmMC.yes_btn");
  frames(12);
  ASSERT_EQ(nameOf(1), "Empty Slot");

  press(slotClip(), "slots.slot1MC.loadbackup_btn");
  ASSERT_TRUE(backup.loadMC);
  dialogs.openAnswers.push_back(file);
  pressAndSettle(*backup.loadButton);
  EXPECT_EQ(backup.loadMC->currentLabel(), "success");
  EXPECT_EQ(nameOf(1), "Empty Slot");  // the list is read again when the panel closes
  pressAndSettle(*backup.loadCloseButton);
  EXPECT_EQ(nameOf(1), "Sam");
  EXPECT_EQ(slotGroup(1)->path<rt::TextField>("textclip.points_txt")->text(), "1,250 POINTS");
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(rankPictures(n).size(), 1u);
  }
  EXPECT_EQ(slots().rankText1, rankPictures(1)[0]);
  EXPECT_EQ(slots().rankText3, rankPictures(3)[0]);
  EXPECT_TRUE(shown(1, "savebackup_btn"));
  EXPECT_FALSE(shown(1, "loadbackup_btn"));
}

// A restore the player cancels leaves the slot empty; the list is filled again
// all the same, without a second rank picture on the saved slot.
TEST_F(SlotScreen, ACancelledRestoreLeavesTheSlotEmpty) {
  playedSlot(1, "Sam", 1250, 3);
  openSlotScreen();
  press(slotClip(), "slots.slot2MC.loadbackup_btn");
  pressAndSettle(*api().backup->loadButton);  // no file chosen
  EXPECT_EQ(nameOf(2), "Empty Slot");
  EXPECT_EQ(rankPictures(1).size(), 1u);
  EXPECT_FALSE(api().backup->loadMC);
}

// The load panel may outlive the slot screen (the panel is closed under it):
// closing the load panel then reads no slots into a screen that is gone.
TEST_F(SlotScreen, ARestoreClosedAfterTheSlotScreenWentTouchesNothing) {
  openSlotScreen();
  press(slotClip(), "slots.slot2MC.loadbackup_btn");
  auto& backup = *api().backup;
  ASSERT_TRUE(backup.loadMC);
  api().removeScreen(std::string("SlotSelect"));
  frames(2);
  ASSERT_EQ(openPanels("SlotSelect"), 0);
  pressAndSettle(*backup.loadCloseButton);
  frames(2);
  EXPECT_FALSE(backup.loadMC);
}

// A played game's slot file cut short (its last 100 bytes gone) is found damaged
// as the slot screen first lists the slots: the slot shows as empty, and the
// window's message bar says which slot, that its file is damaged and where the
// file is kept. A second visit in the same run says nothing more.
TEST_F(SlotScreen, ASlotFileCutShortIsToldOnTheMessageBarOnce) {
  namespace fs = std::filesystem;
  {
    rt::SharedObjectRegistry played(std::make_shared<rt::FileStore>(temp.path()));
    rt::SharedObjectScope scope(played);
    playedSlot(1, "Sam", 1250, 3);
  }
  auto store = std::make_shared<rt::FileStore>(temp.path());
  const fs::path file = store->pathOf(rt::SharedObjectKey::make("tulloscrisporahd1", "/"));
  std::vector<std::uint8_t> bytes = testing_support::readFileBytes(file);
  ASSERT_GT(bytes.size(), 200u);
  bytes.resize(bytes.size() - 100);
  testing_support::writeFileBytes(file, bytes);

  // The game started again on the folder.
  rt::SharedObjectRegistry restarted(store);
  rt::SharedObjectScope scope(restarted);
  openSlotScreen();
  EXPECT_EQ(nameOf(1), "Empty Slot");
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].filename().string().rfind("tulloscrisporahd1.rtso.corrupt-", 0), 0u) << kept[0];
  EXPECT_EQ(testing_support::readFileBytes(kept[0]), bytes);
  ASSERT_NE(api().messageBar, nullptr);
  const std::string said = api().messageBar->clip->tf("message_txt")->text();
  for (const std::string& part : {std::string("slot 1"), std::string("damaged"),
                                   "\n" + rt::pathForPlayer(kept[0].parent_path()) + "\n",
                                   "\nas " + kept[0].filename().string()})
    EXPECT_NE(said.find(part), std::string::npos) << part << " in: " << said;
  // The store's log line of the set-aside is an error, as it should be.
  ASSERT_EQ(uncaught.size(), 1u);
  EXPECT_NE(uncaught[0].find(kept[0].string()), std::string::npos) << uncaught[0];
  uncaught.clear();

  pressObject(*api().messageBar->clip->child("close_btn"));
  ASSERT_EQ(api().messageBar, nullptr);
  pressObject(*api().screenSet.front()->topButton);  // BACK to the title
  frames(30);
  openSlotScreen();
  EXPECT_EQ(nameOf(1), "Empty Slot");
  EXPECT_EQ(api().messageBar, nullptr);
}

// Once a choice has started the slide-out, other slot and character buttons do
// nothing: the game goes where the first choice sent it.
TEST_F(SlotScreen, PressesWhileThePanelLeavesAreIgnored) {
  saveSlot(1, "Sam", 1250, 3);
  openSlotScreen();
  press(slotClip(), "slots.slot1MC.select_btn");
  sounds.clear();
  press(slotClip(), "slots.slot2MC.new_btn");
  press(slotClip(), "slots.slot1MC.delete_btn");
  EXPECT_TRUE(sounds.names().empty());
  EXPECT_EQ(slots().currentMode, "slots");
  EXPECT_FALSE(slots().isNewSlot);
  EXPECT_FALSE(shown(1, "confirmMC"));
  framesUntilRouted();
  EXPECT_EQ(route(), "setupGame");
  EXPECT_EQ(game.userData->myName, "Sam");
}

}  // namespace
}  // namespace title_slots_test
