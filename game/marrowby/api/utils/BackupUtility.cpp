/*
 * Runs the save, load and help panels and turns what happens to a backup file into a frame of the
 * panel. Opening a panel fills that side's members, its main button starts a file dialog, and the
 * file reference's events carry the work on from there. The finish methods empty those members
 * again and may run at any stage. Errors thrown while saving or restoring are caught and end in
 * the failure frame, which also brings the close button back.
 */
#include "marrowby/api/utils/BackupUtility.hpp"

#include <utility>

#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Errors.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/IOErrorEvent.hpp"
#include "rt/net/FileFilter.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"
#include "rt/utils/ByteArray.hpp"

namespace marrowby::api::utils {

using assets::SmartButton;

namespace {

// Below this a folder name is no longer readable; a longer one runs past the box.
constexpr double kSmallestPlaceSize = 9;

// Takes a button down: no more presses, off its panel, its parts released.
void dropButton(rt::Ref<SmartButton>& button) {
  // The finish methods also run before a first panel exists, so there may be no button yet;
  // clearing the reference afterwards makes a repeated call harmless.
  if (!button) return;
  button->destroy();
  button = nullptr;
}

// A file reference may be the one dispatching right now: it is released after the tick.
void dropReference(std::shared_ptr<rt::FileReference>& ref) {
  if (!ref) return;
  releaseAfterTick(std::move(ref));
  ref = nullptr;
}

}  // namespace

BackupUtility::BackupUtility(MarrowbyAPI* owner) : api(owner) {}

BackupUtility::~BackupUtility() {
  // The listeners were registered with this object as their target, so they come off before it
  // goes away.
  saveScope.clear();
  loadScope.clear();
  helpScope.clear();
}

rt::Ref<rt::MovieClip> BackupUtility::showPanel(const char* className) {
  rt::Ref<rt::MovieClip> panel = APIUtility::getNewMovieClip(className);
  // Stopped before it is shown, so the timeline does not play on into the outcome frames.
  panel->gotoAndStop(1);
  api->container->addChild(panel);
  return panel;
}

rt::Ref<SmartButton> BackupUtility::addButton(rt::MovieClip& panel, rt::ListenerScope& scope,
                                              const std::string& label, const std::string& size,
                                              const std::string& eventLabel, double y,
                                              void (BackupUtility::*handler)(rt::Event&)) {
  auto button = rt::make<SmartButton>(label, size, "button", eventLabel, "", false, false, false, nullptr, false,
                                      buttonWidth);
  // Centred on a width of 640 from the button's measured width: at 140 wide, x is (640 - 140) / 2
  // = 250.
  button->setX((640 - button->width()) / 2);
  button->setY(y);
  panel.addChild(button);
  // The listener belongs to the caller's scope, so clearing that one scope silences the panel's
  // buttons and its file reference together.
  scope.listen(*button, eventLabel, this, handler);
  return button;
}

// The main button was hidden when it was pressed and stays hidden here, so one panel carries one
// attempt; trying again means opening the panel anew.
void BackupUtility::showOutcome(rt::MovieClip& panel, SmartButton* closeButton, const char* frame) {
  panel.gotoAndStop(frame);
  if (closeButton) closeButton->setVisible(true);
}

// --- saving ---

void BackupUtility::saveBackup(rt::Value record, const std::string& gameSKU, const std::string& defaultName,
                               Callback closeCallback) {
  // An earlier save panel and its dialog are given up without a callback.
  finishSave();
  saveData = std::move(record);
  saveGameSKU = gameSKU;
  saveDefaultName = defaultName;
  saveCloseCallback = std::move(closeCallback);
  saveMC = showPanel(saveClassName);
  saveButton = addButton(*saveMC, saveScope, "Save...", "large", "clickSaveButton", mainButtonY,
                         &BackupUtility::clickSave);
  saveCloseButton = addButton(*saveMC, saveScope, "CLOSE", "small", "clickSaveCloseButton", closeButtonY,
                              &BackupUtility::clickSaveClose);
}

void BackupUtility::clickSave(rt::Event&) {
  try {
    // Both buttons go while the dialog is open, so a second press cannot start another file
    // reference over this one.
    saveButton->setVisible(false);
    saveCloseButton->setVisible(false);
    saveMC->gotoAndStop("saving");
    // An absent record (an empty slot) cannot take the identifier: the save fails here.
    saveData["gameSKU"] = saveGameSKU;
    // Encoding comes before the dialog: a record that cannot be written fails at once, without
    // asking the player for a file name.
    rt::ByteArray bytes(encodeBackup(saveData));
    saveRef = std::make_shared<rt::FileReference>();
    // The listeners are in place before save() is called, so an answer cannot arrive unheard.
    saveScope.listen(*saveRef, rt::Event::COMPLETE, this, &BackupUtility::onSaveComplete);
    saveScope.listen(*saveRef, rt::Event::CANCEL, this, &BackupUtility::onSaveCancel);
    saveScope.listen(*saveRef, rt::IOErrorEvent::IO_ERROR, this, &BackupUtility::onSaveIOError);
    saveRef->save(bytes, saveDefaultName + fileExtension);
  } catch (const std::exception& error) {
    onSaveError(error);
  }
}

void BackupUtility::onSaveComplete(rt::Event&) {
  if (!saveMC) return;
  showOutcome(*saveMC, saveCloseButton.get(), "success");
  // Without a path the success frame keeps its own text.
  if (saveRef && !saveRef->path().empty()) showSavedPlace(*saveMC, saveRef->path());
}

// The player has to find the file again to restore it, or to keep it elsewhere:
// the success frame says where it went, in a size that fits its box.
void BackupUtility::showSavedPlace(rt::MovieClip& panel, const std::filesystem::path& file) {
  // The file is already written at this point, so trouble with the label is only logged and the
  // success frame stays.
  try {
    auto status = panel.tf("status_txt");
    status->setText("Your backup was saved in\n" + rt::pathForPlayer(file.parent_path()) + "\nas " +
                    file.filename().string());
    rt::TextFormat format;
    // Tries sizes downwards in steps of 1 from the field's own size, or from 18 if it has none,
    // and stops at the first that fits. If none fits, the text stays at 9.
    for (double size = status->defaultTextFormat().size.value_or(18); size >= kSmallestPlaceSize; --size) {
      format.size = size;
      status->setTextFormat(format);
      // Measured after the format is applied, with 4 to spare in each direction: a box 200 wide
      // takes text up to 196.
      if (status->textWidth() <= status->width() - 4 && status->textHeight() <= status->height() - 4) break;
    }
  } catch (const std::exception& e) {
    Tracer::error(std::string("The backup panel cannot say where the file went: ") + e.what());
  }
}

// Failures the file reference reports as an event arrive here; those thrown inside clickSave go
// through onSaveError and end in the same frame.
void BackupUtility::onSaveIOError(rt::Event&) {
  if (saveMC) showOutcome(*saveMC, saveCloseButton.get(), "failure");
}

void BackupUtility::onSaveError(const std::exception&) {
  if (saveMC) showOutcome(*saveMC, saveCloseButton.get(), "failure");
}

// A cancelled dialog and a press on the close button both end here. The panel is taken down before
// the callback runs; an outcome frame alone does not run it, so the caller hears back only once
// the panel is closed.
void BackupUtility::onSaveCancel(rt::Event&) {
  finishSave();
  if (saveCloseCallback) saveCloseCallback();
}

void BackupUtility::clickSaveClose(rt::Event& e) { onSaveCancel(e); }

void BackupUtility::finishSave() {
  // Listeners go first, so nothing the reference or the buttons still send reaches a
  // half-dismantled panel. The callback is left set because onSaveCancel calls it after this.
  saveScope.clear();
  dropReference(saveRef);
  dropButton(saveButton);
  dropButton(saveCloseButton);
  rt::detach(saveMC);
  saveMC = nullptr;
}

// --- loading ---

void BackupUtility::loadBackup(double slot, const std::string& prefix, const std::string& directory,
                               Callback closeCallback) {
  // An earlier load panel is given up first, with its dialog: its answer must not
  // restore into the slot asked for now.
  finishLoad();
  // The dialog answers after this call has returned, so the target slot is kept in members until
  // restoreSaveSlot reads it.
  loadWhichSlot = slot;
  loadPrefix = prefix;
  loadDirectory = directory;
  loadCloseCallback = std::move(closeCallback);
  loadMC = showPanel(loadClassName);
  loadButton = addButton(*loadMC, loadScope, "Load...", "large", "clickLoadButton", mainButtonY,
                         &BackupUtility::clickLoad);
  loadCloseButton = addButton(*loadMC, loadScope, "CLOSE", "small", "clickLoadCloseButton", closeButtonY,
                              &BackupUtility::clickLoadClose);
}

void BackupUtility::clickLoad(rt::Event&) {
  try {
    loadButton->setVisible(false);
    loadCloseButton->setVisible(false);
    loadMC->gotoAndStop("loading");
    loadRef = std::make_shared<rt::FileReference>();
    // Browsing only picks a file, so just the two answers of the dialog are listened for here;
    // onLoadSelect adds the ones for reading.
    loadScope.listen(*loadRef, rt::Event::SELECT, this, &BackupUtility::onLoadSelect);
    loadScope.listen(*loadRef, rt::Event::CANCEL, this, &BackupUtility::onLoadCancel);
    loadRef->browse({rt::FileFilter("Tullo Backup Files", "*.tullo")});
  } catch (const std::exception& error) {
    onLoadError(error);
  }
}

void BackupUtility::onLoadSelect(rt::Event&) {
  try {
    loadScope.listen(*loadRef, rt::Event::COMPLETE, this, &BackupUtility::onLoadComplete);
    loadScope.listen(*loadRef, rt::IOErrorEvent::IO_ERROR, this, &BackupUtility::onLoadIOError);
    // Starts the actual read; its COMPLETE event leads to restoreSaveSlot.
    loadRef->load();
  } catch (const std::exception& error) {
    onLoadError(error);
  }
}

void BackupUtility::onLoadComplete(rt::Event&) { restoreSaveSlot(); }

void BackupUtility::restoreSaveSlot() {
  try {
    std::shared_ptr<rt::ByteArray> file = loadRef ? loadRef->data() : nullptr;
    // Thrown into the catch below, so missing data shows the failure frame like any other error.
    if (!file) throw rt::IOError("No backup file was read.");
    const char* frame = "failure";
    // The required members and the repair are read at this moment, so the game has to set them
    // before a file is restored. Another game's file shows "invalid", damaged bytes show
    // "failure", and the slot has changed only on "success".
    switch (restoreBackup(file->bytes, loadPrefix, loadWhichSlot, loadDirectory, requiredMembers, repairRecord)) {
      case RestoreOutcome::Success: frame = "success"; break;
      case RestoreOutcome::Invalid: frame = "invalid"; break;
      case RestoreOutcome::Failure: frame = "failure"; break;
    }
    if (loadMC) showOutcome(*loadMC, loadCloseButton.get(), frame);
  } catch (const std::exception& error) {
    onLoadError(error);
  }
}

void BackupUtility::onLoadIOError(rt::Event&) {
  if (loadMC) showOutcome(*loadMC, loadCloseButton.get(), "failure");
}

void BackupUtility::onLoadError(const std::exception&) {
  if (loadMC) showOutcome(*loadMC, loadCloseButton.get(), "failure");
}

// Mirrors onSaveCancel: cancelling the dialog closes the whole panel and then tells the caller.
void BackupUtility::onLoadCancel(rt::Event&) {
  finishLoad();
  if (loadCloseCallback) loadCloseCallback();
}

void BackupUtility::clickLoadClose(rt::Event& e) { onLoadCancel(e); }

void BackupUtility::finishLoad() {
  // Same order as finishSave. Slot, prefix and callback stay set until the next loadBackup
  // replaces them.
  loadScope.clear();
  dropReference(loadRef);
  dropButton(loadButton);
  dropButton(loadCloseButton);
  rt::detach(loadMC);
  loadMC = nullptr;
}

// --- help ---

void BackupUtility::helpBackup(bool) {
  // Closing first means a repeated call replaces the help panel instead of stacking a second one.
  closeHelp();
  helpMC = showPanel(helpClassName);
  helpCloseButton = addButton(*helpMC, helpScope, "OK", "large", "clickHelpCloseButton", helpButtonY,
                              &BackupUtility::clickHelpClose);
}

void BackupUtility::clickHelpClose(rt::Event&) { closeHelp(); }

void BackupUtility::closeHelp() {
  helpScope.clear();
  dropButton(helpCloseButton);
  rt::detach(helpMC);
  helpMC = nullptr;
}

}  // namespace marrowby::api::utils
