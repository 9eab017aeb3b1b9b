/*
 * Answers "save where" and "open which" questions through callbacks. FolderDialogService works in
 * one folder: a save gets a free name at once, while an open lists the matching files and holds
 * the callback until a choice or a cancel passes through finish(). ScriptedDialogService replies
 * at once from prepared queues and records what it was asked.
 */
#include "rt/net/FileDialogService.hpp"

#include <fnmatch.h>

#include <algorithm>

#include "rt/core/Log.hpp"
#include "rt/system/Files.hpp"

namespace rt {

namespace fs = std::filesystem;

// Each filter holds patterns split at ';', and one match is enough, ignoring case: "*.json; *.txt"
// accepts "A.TXT". An empty filter list accepts every name.
bool matchesFilters(std::string_view fileName, const std::vector<FileFilter>& filters) {
  if (filters.empty()) return true;
  std::string name(fileName);
  for (const auto& f : filters) {
    std::string_view patterns = f.extension;
    while (!patterns.empty()) {
      auto semi = patterns.find(';');
      std::string pattern(patterns.substr(0, semi));
      patterns = semi == std::string_view::npos ? std::string_view{} : patterns.substr(semi + 1);
      // For a pattern of spaces alone the search returns npos, so the erase empties it and it is
      // skipped.
      pattern.erase(0, pattern.find_first_not_of(' '));
      if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    }
  }
  return false;
}

// Reduces a suggestion to a bare, visible file name: folders and leading dots or spaces go,
// control characters become '_'. "../.." leaves nothing after those steps and becomes "backup".
std::string plainFileName(std::string_view suggested) {
  if (auto sep = suggested.find_last_of("/\\"); sep != std::string_view::npos) suggested.remove_prefix(sep + 1);
  std::string out;
  for (char c : suggested) {
    if (out.empty() && (c == '.' || c == ' ')) continue;
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '_' : c;
  }
  return out.empty() ? "backup" : out;
}

FolderDialogService::FolderDialogService(fs::path backupDir) : dir_(std::move(backupDir)) {}

void FolderDialogService::chooseSaveTarget(std::string suggestedName, Answer answer) {
  answer(firstFreeName(dir_, plainFileName(suggestedName)));
}

void FolderDialogService::chooseOpenFile(std::vector<FileFilter> filters, Answer answer) {
  // An earlier question still pending is answered with "nothing chosen" before its callback is
  // replaced.
  cancel();
  entries_.clear();
  selected_ = 0;
  std::error_code ec;
  // The same error code serves the entry checks and the loop. A file that fails a check is
  // skipped, and a successful increment clears the code, so the listing goes on.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !it->is_regular_file(ec) || !matchesFilters(name, filters)) continue;
    auto modified = it->last_write_time(ec);
    if (ec) continue;
    entries_.push_back({name, it->path(), modified});
  }
  if (ec && ec != std::errc::no_such_file_or_directory)
    log::warn("Could not list the backups folder {}: {}", dir_.string(), ec.message());
  // Newest first; the name settles equal times, so the order does not depend on the directory's.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  answer_ = std::move(answer);
  if (changed) changed();
}

void FolderDialogService::moveSelection(int delta) {
  if (entries_.empty()) return;
  // Signed arithmetic lets -1 from entry 0 be clamped back to 0 instead of wrapping.
  long next = static_cast<long>(selected_) + delta;
  selected_ = static_cast<std::size_t>(std::clamp(next, 0L, static_cast<long>(entries_.size()) - 1));
  if (changed) changed();
}

void FolderDialogService::choose(std::size_t index) {
  if (!answer_ || index >= entries_.size()) return;
  // The path is copied into the argument, so it survives finish() clearing the entries.
  finish(entries_[index].path);
}

void FolderDialogService::cancel() {
  if (answer_) finish(std::nullopt);
}

// All state is reset and listeners are told before the answer runs, so the callback may ask a new
// question without having it wiped afterwards.
void FolderDialogService::finish(std::optional<fs::path> result) {
  Answer answer = std::move(answer_);
  answer_ = nullptr;
  entries_.clear();
  selected_ = 0;
  if (changed) changed();
  answer(std::move(result));
}

namespace {
// An empty queue yields no path, which callers see as a cancelled dialog.
std::optional<fs::path> takeFront(std::deque<std::optional<fs::path>>& queue) {
  if (queue.empty()) return std::nullopt;
  auto a = std::move(queue.front());
  queue.pop_front();
  return a;
}
}  // namespace

void ScriptedDialogService::chooseSaveTarget(std::string suggestedName, Answer answer) {
  suggestedNames.push_back(std::move(suggestedName));
  answer(takeFront(saveAnswers));
}

void ScriptedDialogService::chooseOpenFile(std::vector<FileFilter> filters, Answer answer) {
  openFilters.push_back(std::move(filters));
  answer(takeFront(openAnswers));
}

}  // namespace rt
