// The backup panels: a slot written to a file through the save dialog and read
// back into another slot through the open dialog, the refused and damaged
// files, cancelling, and the help panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "dinerGame/utils/SlotBackupCheck.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/utils/BackupFile.hpp"
#include "marrowby/api/utils/BackupUtility.hpp"
#include "rt/net/FileDialogService.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"
#include "support/MenuFixture.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/text/TextField.hpp"
#include "support/TempDir.hpp"

using marrowby::api::assets::SmartButton;
using marrowby::api::utils::BackupUtility;
using testing_support::ProfileGame;

namespace {

namespace fs = std::filesystem;

const std::string kPrefix = "tulloscrisporahd";

// Drives the real panels with a scripted dialog service in place of the system's: a test queues
// the path the player would choose, presses the button and reads the panel's frame.
struct BackupPanels : testing_support::MenuFixture, ::testing::Test {
  // The members a slot record must have come from the game, so they are handed to the backup
  // utility before a panel is opened.
  BackupPanels() { api.backup->requiredMembers = dinerGame::utils::slotBackupRequiredMembers(); }

  BackupUtility& backup() { return *api.backup; }
  // Presses a button and lets the dialogs and the file answer.
  void pressAndSettle(SmartButton& button) {
    press(button);
    // The dialog does not answer within the press itself, so time has to move on before the
    // panel's frame can be checked.
    for (int i = 0; i < 3; ++i) host.advanceTime(1);
  }
  // A panel that has not yet shown a result has no label on its frame and reads as "1" here.
  static std::string frameOf(const rt::MovieClip& panel) { return panel.currentLabel().value_or("1"); }
  fs::path writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::path path = dir.path() / name;
    // Binary mode keeps the bytes from being translated. The stream is a temporary that closes at
    // the end of the statement, so the file is complete when its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Makes a new store on the same folder with each call, so two runs share only what was written
  // to disk.
  std::shared_ptr<rt::FileStore> saves() { return std::make_shared<rt::FileStore>(dir.path() / "saves"); }

  // Runs a load of the given file into slot 3 and answers the panel's frame.
  std::string loadIntoSlotThree(const fs::path& file) {
    api.loadBackup(3, kPrefix, "/", [this] { ++closed; });
    // Queued before the press, because a dialog that finds no answer counts as cancelled; the
    // panel would then be gone and its frame could not be read.
    dialogs.openAnswers.push_back(file);
    pressAndSettle(*backup().loadButton);
    return frameOf(*backup().loadMC);
  }

  testing_support::TempDir dir;
  rt::ScriptedDialogService dialogs;
  // Declared after the dialogs it is built from, so it is destroyed before them.
  rt::FileDialogScope dialogScope{dialogs};
  int closed = 0;
};

// Follows one career from slot 1 through a file into slot 3 and then into a second run on the same
// folder. The second run proves that the restore was stored and not just shown.
TEST_F(BackupPanels, ASlotSavedToAFileRestoresIntoAnotherSlotAndLoadsAfterARestart) {
  fs::path file = dir.path() / "chosen.tullo";
  {
    ProfileGame run(saves());
    auto& user = run.user();
    user.createNewSlot(1, "Wenna");
    testing_support::playCareer(user, 6, false, 16);
    user.totalTips = 98765;
    user.saveData(false);
    user.createNewSlot(3, "Other");
    run.record(3)["onlyhere"] = "kept";  // a key the backup lacks
    // Writes the extra key out, so that finding it after the restart shows the stored record was
    // merged into and not replaced.
    run.registry.getLocal(kPrefix + "3", "/")->flush();

    // The name is given without an extension; the dialog is offered it with ".tullo" added, as
    // checked below.
    api.saveBackup(user.loadSlotDataForBackup(1), kPrefix, "tullosfrostelle_backup_1");
    rt::MovieClip& savePanel = *backup().saveMC;
    EXPECT_EQ(savePanel.parent(), overlay.get());
    EXPECT_EQ(frameOf(savePanel), "1");
    EXPECT_EQ(backup().saveButton->label, "Save...");
    EXPECT_EQ(backup().saveButton->width(), 161);  // 140 in whole large segments
    // Centred on a stage 640 wide: (640 - 161) / 2 = 239.5, so the division must not be a
    // whole-number one.
    EXPECT_EQ(backup().saveButton->x(), (640 - 161) / 2.0);
    EXPECT_EQ(backup().saveButton->y(), 242);
    EXPECT_EQ(backup().saveCloseButton->y(), 291);
    dialogs.saveAnswers.push_back(file);
    pressAndSettle(*backup().saveButton);
    EXPECT_EQ(dialogs.suggestedNames, std::vector<std::string>{"tullosfrostelle_backup_1.tullo"});
    EXPECT_EQ(frameOf(savePanel), "success");
    // The player is told where the file went, in a size that fits the box.
    auto status = savePanel.tf("status_txt");
    EXPECT_EQ(status->text(), "Your backup was saved in\n" + rt::pathForPlayer(dir.path()) + "\nas chosen.tullo");
    EXPECT_LE(status->textWidth(), status->width());
    EXPECT_LE(status->textHeight(), status->height());
    // Once the save has succeeded only the close button is left, so the same panel cannot save
    // again.
    EXPECT_FALSE(backup().saveButton->visible());
    EXPECT_TRUE(backup().saveCloseButton->visible());
    pressAndSettle(*backup().saveCloseButton);
    EXPECT_EQ(overlay->numChildren(), 0);
    ASSERT_TRUE(fs::exists(file));

    EXPECT_EQ(loadIntoSlotThree(file), "success");
    ASSERT_EQ(dialogs.openFilters.size(), 1u);
    ASSERT_EQ(dialogs.openFilters[0].size(), 1u);
    EXPECT_EQ(dialogs.openFilters[0][0].description, "Tullo Backup Files");
    EXPECT_EQ(dialogs.openFilters[0][0].extension, "*.tullo");
    EXPECT_TRUE(backup().loadCloseButton->visible());
    EXPECT_FALSE(backup().loadButton->visible());
    pressAndSettle(*backup().loadCloseButton);
    // The caller hears back when the player closes the panel, not when the restore succeeds.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(overlay->numChildren(), 0);
  }
  // The game started again on the same folder.
  ProfileGame again(saves());
  again.user().loadData(3);
  EXPECT_EQ(again.user().myName, "Wenna");
  EXPECT_EQ(again.user().myRank, 6);
  EXPECT_EQ(again.user().totalTips, 98765);
  EXPECT_EQ(again.user().currentDay, 23);
  const rt::Value three = again.record(3);
  EXPECT_EQ(three.find("gameSKU")->asString(), kPrefix);
  EXPECT_EQ(three.find("onlyhere")->asString(), "kept");
  // Slot 1 is as it was.
  again.user().loadData(1);
  EXPECT_EQ(again.user().myName, "Wenna");
}

// Checks the frame shown for each kind of bad file and that slot 3 stays the same. "invalid"
// stands for a readable file whose identifier is absent or wrong, "failure" for one that cannot be
// read.
TEST_F(BackupPanels, RefusedAndDamagedFilesLeaveTheSlotUntouched) {
  ProfileGame run(std::make_shared<rt::MemoryStore>());
  run.user().createNewSlot(1, "Wenna");
  rt::Value record = run.user().loadSlotDataForBackup(1);
  auto fileWith = [&](const rt::Value& sku) {
    // A deep copy keeps the identifier out of the shared record; otherwise the case without one
    // would inherit it from the file made before.
    rt::Value r = record.deepCopy();
    // An undefined value means leaving the key out altogether, which is a different case from a
    // wrong identifier or one that is a number.
    if (!sku.isUndefined()) r["gameSKU"] = sku;
    return marrowby::api::utils::encodeBackup(r);
  };
  const auto good = fileWith(kPrefix);
  rt::ByteArray plainAmf;
  plainAmf.writeObject(record);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* frame;
  } cases[] = {
      {"another game", fileWith("tullosfrostelle"), "invalid"},
      {"no identifier", fileWith(rt::Value()), "invalid"},
      {"identifier not text", fileWith(7), "invalid"},
      {"garbage", {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'}, "failure"},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "failure"},
      {"AMF3 without zlib", plainAmf.bytes, "failure"},
      {"zlib holding no value", rt::zlibCompress(std::vector<std::uint8_t>{}), "failure"},
      {"empty", {}, "failure"},
  };
  run.user().createNewSlot(3, "Other");
  // Comparing the encoded bytes covers the whole record at once, so a change to any key would
  // show, not just to a few chosen ones.
  const auto before = rt::amf3Encode(run.record(3));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass opens a new load panel while the previous one still shows its result; the new one
    // takes its place.
    EXPECT_EQ(loadIntoSlotThree(writeFile("case.tullo", c.bytes)), c.frame);
    EXPECT_EQ(rt::amf3Encode(run.record(3)), before);
    EXPECT_TRUE(backup().loadCloseButton->visible());
  }
  // A file the dialog names but that cannot be read.
  EXPECT_EQ(loadIntoSlotThree(dir.path() / "gone.tullo"), "failure");
  // Nine loads were made without a press on the close button. A panel that is replaced by the next
  // one does not call back.
  EXPECT_EQ(closed, 0);
}

TEST_F(BackupPanels, CancellingADialogClosesThePanelAndCallsBack) {
  api.loadBackup(2, kPrefix, "/", [this] { ++closed; });
  pressAndSettle(*backup().loadButton);  // no answer queued: the player cancels
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(backup().loadMC);
  EXPECT_EQ(overlay->numChildren(), 0);

  ProfileGame run(std::make_shared<rt::MemoryStore>());
  run.user().createNewSlot(2, "Wenna");
  int saveClosed = 0;
  api.saveBackup(run.user().loadSlotDataForBackup(2), kPrefix, "tullosfrostelle_backup_2", [&] { ++saveClosed; });
  pressAndSettle(*backup().saveButton);
  // The name was offered, so the dialog did open and the panel closed because of the cancelled
  // choice, not before it.
  EXPECT_EQ(dialogs.suggestedNames, std::vector<std::string>{"tullosfrostelle_backup_2.tullo"});
  EXPECT_EQ(saveClosed, 1);
  EXPECT_FALSE(backup().saveMC);
  EXPECT_EQ(overlay->numChildren(), 0);
}

// Saving fails at two different stages: with no record the dialog is not even opened, while with a
// record the player chooses a path that runs through an ordinary file, and the write fails.
TEST_F(BackupPanels, SavingAnEmptySlotOrToAnUnwritablePlaceFails) {
  api.saveBackup(rt::Value(), kPrefix);  // an empty slot has no record
  pressAndSettle(*backup().saveButton);
  EXPECT_EQ(frameOf(*backup().saveMC), "failure");
  EXPECT_TRUE(dialogs.suggestedNames.empty());
  EXPECT_TRUE(backup().saveCloseButton->visible());

  rt::Value record = rt::Value::newObject();
  record["rank"] = 2;
  api.saveBackup(record, kPrefix);
  EXPECT_EQ(overlay->numChildren(), 1);  // the earlier panel is gone
  // A folder that is a file: nothing can be written there.
  dialogs.saveAnswers.push_back(writeFile("plain", {'x'}) / "x.tullo");
  pressAndSettle(*backup().saveButton);
  EXPECT_EQ(frameOf(*backup().saveMC), "failure");
}

// The first panel's answer is still pending when a second panel for another slot opens. That
// answer must reach neither slot: not 2, whose panel is gone, and not 3, whose player has chosen
// nothing yet.
TEST_F(BackupPanels, ASecondLoadPanelDropsTheFirstOnesDialog) {
  ProfileGame run(std::make_shared<rt::MemoryStore>());
  run.user().createNewSlot(1, "Wenna");
  rt::Value record = run.user().loadSlotDataForBackup(1);
  record["gameSKU"] = kPrefix;
  const fs::path file = writeFile("one.tullo", marrowby::api::utils::encodeBackup(record));
  api.loadBackup(2, kPrefix, "/");
  dialogs.openAnswers.push_back(file);
  // Pressed without letting time pass, unlike pressAndSettle, so the chosen file has not arrived
  // when the next panel opens.
  press(*backup().loadButton);  // the answer is on its way
  api.loadBackup(3, kPrefix, "/");
  for (int i = 0; i < 3; ++i) host.advanceTime(1);
  EXPECT_EQ(frameOf(*backup().loadMC), "1");
  EXPECT_FALSE(run.record(2).find("rank"));
  EXPECT_FALSE(run.record(3).find("rank"));
}

TEST_F(BackupPanels, TheHelpPanelClosesOnOk) {
  api.showHelpBackup();
  api.showHelpBackup();  // a second one replaces the first
  ASSERT_EQ(overlay->numChildren(), 1);
  SmartButton& ok = *backup().helpCloseButton;
  EXPECT_EQ(ok.label, "OK");
  EXPECT_EQ(ok.y(), 267);
  EXPECT_EQ(ok.x(), (640 - ok.width()) / 2);
  press(ok);
  EXPECT_EQ(overlay->numChildren(), 0);
  // The utility lets go of the panel as well as taking it off the overlay.
  EXPECT_FALSE(backup().helpMC);
}

}  // namespace
