#pragma once
// The save-slot backup panels: writing one slot's record into a file the player
// picks, reading such a file back into a slot, and a help panel. Each panel is
// a library symbol with a main button and a close button; the outcome of a save
// or a load is the panel's labelled frame ("success", "failure", "invalid").
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "marrowby/api/utils/BackupFile.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class FileReference;
}

namespace marrowby::api {
class MarrowbyAPI;
}

namespace marrowby::api::assets {
class SmartButton;
}

namespace marrowby::api::utils {

class BackupUtility {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* saveClassName = "saveBackupMC";
  static constexpr const char* loadClassName = "loadBackupMC";
  static constexpr const char* helpClassName = "helpBackupMC";
  static constexpr const char* fileExtension = ".tullo";
  static constexpr double buttonWidth = 140;
  static constexpr double mainButtonY = 242;
  static constexpr double closeButtonY = 291;
  static constexpr double helpButtonY = 267;

  explicit BackupUtility(MarrowbyAPI* api);
  virtual ~BackupUtility();
  BackupUtility(const BackupUtility&) = delete;
  BackupUtility& operator=(const BackupUtility&) = delete;

  MarrowbyAPI* api;
  // What a file must hold besides its game identifier before it is restored; the
  // game names the members its profile cannot do without.
  std::vector<RequiredMember> requiredMembers;
  // Brings a restored record's values into the game's ranges before it is stored.
  RecordRepair repairRecord;

  // Save side.
  std::shared_ptr<rt::FileReference> saveRef;
  rt::Ref<rt::MovieClip> saveMC;
  rt::Value saveData;
  rt::Ref<assets::SmartButton> saveButton;
  rt::Ref<assets::SmartButton> saveCloseButton;
  Callback saveCloseCallback;
  std::string saveDefaultName = "backup";
  std::string saveGameSKU;

  // Load side.
  std::shared_ptr<rt::FileReference> loadRef;
  rt::Ref<rt::MovieClip> loadMC;
  rt::Ref<assets::SmartButton> loadButton;
  rt::Ref<assets::SmartButton> loadCloseButton;
  Callback loadCloseCallback;
  std::string loadPrefix;
  std::string loadDirectory = "/";
  double loadWhichSlot = 0;

  // Help.
  rt::Ref<rt::MovieClip> helpMC;
  rt::Ref<assets::SmartButton> helpCloseButton;

  // The record is stamped with the game identifier and offered under defaultName + ".tullo".
  void saveBackup(rt::Value record, const std::string& gameSKU, const std::string& defaultName = "backup",
                  Callback closeCallback = nullptr);
  // A file the player picks is restored into the slot named prefix + slot.
  void loadBackup(double slot, const std::string& prefix, const std::string& directory,
                  Callback closeCallback = nullptr);
  void helpBackup(bool show = true);

  void clickSave(rt::Event& e);
  void clickSaveClose(rt::Event& e);
  void clickLoad(rt::Event& e);
  void clickLoadClose(rt::Event& e);
  void clickHelpClose(rt::Event& e);

  void onSaveComplete(rt::Event& e);
  void onSaveCancel(rt::Event& e);
  void onSaveIOError(rt::Event& e);
  void onSaveError(const std::exception& error);
  void onLoadSelect(rt::Event& e);
  void onLoadComplete(rt::Event& e);
  void onLoadCancel(rt::Event& e);
  void onLoadIOError(rt::Event& e);
  void onLoadError(const std::exception& error);

  void restoreSaveSlot();
  void finishSave();
  void finishLoad();

 private:
  // A panel symbol at frame 1 on top of the library's container.
  rt::Ref<rt::MovieClip> showPanel(const char* className);
  // A button of width 140, centred, listened to for its event label.
  rt::Ref<assets::SmartButton> addButton(rt::MovieClip& panel, rt::ListenerScope& scope, const std::string& label,
                                         const std::string& size, const std::string& eventLabel, double y,
                                         void (BackupUtility::*handler)(rt::Event&));
  // Shows an outcome frame with only the close button left.
  static void showOutcome(rt::MovieClip& panel, assets::SmartButton* closeButton, const char* frame);
  static void showSavedPlace(rt::MovieClip& panel, const std::filesystem::path& file);
  void closeHelp();

  rt::ListenerScope saveScope;
  rt::ListenerScope loadScope;
  rt::ListenerScope helpScope;
};

}  // namespace marrowby::api::utils
