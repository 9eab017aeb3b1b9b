#pragma once
// A file the player picks: save() offers bytes under a suggested name, browse()
// and load() read one back. Every answer arrives as an event on a later tick
// (Runtime::post): SELECT when the player has chosen, then COMPLETE when the
// bytes are written or read, IOErrorEvent.IO_ERROR when that failed, CANCEL when
// the player backed out. The dialogs come from the installed FileDialogService.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/events/EventDispatcher.hpp"
#include "rt/net/FileDialogService.hpp"
#include "rt/net/FileFilter.hpp"
#include "rt/net/ServiceScope.hpp"
#include "rt/utils/ByteArray.hpp"

namespace rt {

class FileReference : public EventDispatcher {
 public:
  // Larger files are refused with IO_ERROR rather than read into memory.
  static constexpr std::size_t kMaxLoadBytes = std::size_t{64} << 20;

  // Offers a copy of the bytes as they are now. IllegalOperationError while a
  // dialog of this reference is open.
  void save(const ByteArray& data, const std::string& defaultFileName = {});
  // Opens the open dialog; true when it opened (always, unless one is already
  // open, which raises IllegalOperationError).
  bool browse(const std::vector<FileFilter>& typeFilter = {});
  // Reads the file chosen by browse(): COMPLETE with data() set, or IO_ERROR.
  // IllegalOperationError when no file was chosen.
  void load();

  // The bytes read by load(); null before.
  std::shared_ptr<ByteArray> data() const { return data_; }
  // The chosen file's name; empty before a choice.
  std::string name() const { return path_ ? path_->filename().string() : std::string(); }
  // Where the chosen file is; empty before a choice.
  std::filesystem::path path() const { return path_.value_or(std::filesystem::path()); }

 private:
  void openDialog(const std::function<void()>& ask);
  void dispatchPlain(const char* type);
  void dispatchIoError(const std::string& text);

  // Posted work checks it: a reference dropped before its answer hears nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::optional<std::filesystem::path> path_;
  std::shared_ptr<ByteArray> data_;
  bool dialogOpen_ = false;
};

// The dialogs behind FileReference. The host installs its own with a
// FileDialogScope; with none installed, a headless runtime cancels every dialog
// (a ScriptedDialogService with no answers) and a windowed one uses the backups
// folder of currentDataDir().
FileDialogService& currentFileDialogs();
using FileDialogScope = ServiceScope<FileDialogService>;

// Work for the current runtime's next tick; Error when no runtime is current.
void postToRuntime(std::function<void()> fn);

}  // namespace rt
