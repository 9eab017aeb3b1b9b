#pragma once
// Where FileReference asks the player for a file. The window uses
// FolderDialogService (saves go into the backups folder; opening picks from its
// files in a small list over the game); tests and headless runs use
// ScriptedDialogService.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/net/FileFilter.hpp"

namespace rt {

class FileDialogService {
 public:
  // The chosen file, or nothing when the player cancelled.
  using Answer = std::function<void(std::optional<std::filesystem::path>)>;
  virtual ~FileDialogService() = default;
  virtual void chooseSaveTarget(std::string suggestedName, Answer answer) = 0;
  virtual void chooseOpenFile(std::vector<FileFilter> filters, Answer answer) = 0;
};

// A suggested file name made safe to use inside a folder: its last path
// component, without leading dots, spaces or separators, control characters
// replaced by '_'; "backup" when nothing is left.
std::string plainFileName(std::string_view suggested);

class FolderDialogService : public FileDialogService {
 public:
  struct Entry {
    std::string name;
    std::filesystem::path path;
    std::filesystem::file_time_type modified;
  };

  explicit FolderDialogService(std::filesystem::path backupDir);
  const std::filesystem::path& folder() const { return dir_; }

  // Answers at once: the plain file name in the backups folder, with " (2)",
  // " (3)"… added before the extension while that name is taken.
  void chooseSaveTarget(std::string suggestedName, Answer answer) override;
  // Lists the folder's files that match, newest first, and waits for the
  // player. A request still open is cancelled first.
  void chooseOpenFile(std::vector<FileFilter> filters, Answer answer) override;

  // The open list, for the overlay that shows it.
  bool choosing() const { return answer_ != nullptr; }
  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t selected() const { return selected_; }
  void moveSelection(int delta);  // stays inside the list
  void choose(std::size_t index);  // answers with that file; out of range: nothing
  void confirm() { choose(selected_); }
  void cancel();
  // Called whenever the list opens, its selection moves or it closes (the overlay redraws).
  std::function<void()> changed;

 private:
  void finish(std::optional<std::filesystem::path> result);

  std::filesystem::path dir_;
  std::vector<Entry> entries_;
  std::size_t selected_ = 0;
  Answer answer_;
};

// Answers from queues filled by the test or the driver: each request takes the
// front answer of its kind; an empty queue answers "cancelled".
class ScriptedDialogService : public FileDialogService {
 public:
  void chooseSaveTarget(std::string suggestedName, Answer answer) override;
  void chooseOpenFile(std::vector<FileFilter> filters, Answer answer) override;

  std::deque<std::optional<std::filesystem::path>> saveAnswers;
  std::deque<std::optional<std::filesystem::path>> openAnswers;
  std::vector<std::string> suggestedNames;           // every save request's suggestion
  std::vector<std::vector<FileFilter>> openFilters;  // every open request's filters
};

}  // namespace rt
