/*
 * Saves bytes to a chosen file, or lets a file be chosen and loaded, and reports the outcome
 * through events. Dialog answers and loads are posted to the runtime, and the events are
 * dispatched from there. Each posted function holds a raw this plus a weak pointer to alive_, and
 * must test the latter before touching any member.
 */
#include "rt/net/FileReference.hpp"

#include "rt/app/Runtime.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/events/IOErrorEvent.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/system/Files.hpp"

namespace rt {

namespace fs = std::filesystem;

void postToRuntime(std::function<void()> fn) {
  Runtime* runtime = Runtime::current();
  if (!runtime) throw Error("There is no running runtime to answer on.");
  runtime->post(std::move(fn));
}

// An installed service wins, then the scripted one in a headless runtime, then the backups folder.
// That folder is fixed the first time the last case is reached.
FileDialogService& currentFileDialogs() {
  if (auto* installed = FileDialogScope::installed()) return *installed;
  Runtime* runtime = Runtime::current();
  if (runtime && runtime->options().headless) {
    static ScriptedDialogService headless;
    return headless;
  }
  static FolderDialogService folder(currentDataDir() / "backups");
  return folder;
}

// The flag is set before asking because the service may answer before ask() returns. The posted
// answer clears it; if asking throws, no answer is awaited and it is cleared here.
void FileReference::openDialog(const std::function<void()>& ask) {
  if (dialogOpen_) throw IllegalOperationError(2041, "Only one file browsing session may be performed at a time.");
  if (!Runtime::current()) throw Error("There is no running runtime to answer on.");
  dialogOpen_ = true;
  try {
    ask();
  } catch (...) {
    dialogOpen_ = false;
    throw;
  }
}

void FileReference::dispatchPlain(const char* type) {
  Event e(type);
  dispatchEvent(e);
}

void FileReference::dispatchIoError(const std::string& text) {
  log::warn("File: {}", text);
  IOErrorEvent e(IOErrorEvent::IO_ERROR, false, false, text, 2038);
  dispatchEvent(e);
}

void FileReference::save(const ByteArray& data, const std::string& defaultFileName) {
  // The bytes are copied at the call, so later changes to the caller's array do not reach the
  // file. The nested callbacks share this one copy.
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(data.bytes);
  std::weak_ptr<int> alive = alive_;
  openDialog([&] {
    currentFileDialogs().chooseSaveTarget(defaultFileName, [this, alive, bytes](std::optional<fs::path> target) {
      postToRuntime([this, alive, bytes, target] {
        if (alive.expired()) return;
            dialogOpen_ = false;
        if (!target) {
          dispatchPlain(Event::CANCEL);
          return;
        }
        path_ = target;
        // SELECT comes before the write, so path_ is already set for its handlers, and a failed
        // write reports an I/O error after SELECT instead of COMPLETE.
        dispatchPlain(Event::SELECT);
        if (alive.expired()) return;  // a SELECT handler dropped the reference
        try {
          writeFileAtomically(*target, *bytes);
        } catch (const std::exception& e) {
          dispatchIoError(e.what());
          return;
        }
        log::info("Saved {}", target->string());
        dispatchPlain(Event::COMPLETE);
      });
    });
  });
}

bool FileReference::browse(const std::vector<FileFilter>& typeFilter) {
  std::weak_ptr<int> alive = alive_;
  openDialog([&] {
    currentFileDialogs().chooseOpenFile(typeFilter, [this, alive](std::optional<fs::path> chosen) {
      postToRuntime([this, alive, chosen] {
        if (alive.expired()) return;
            dialogOpen_ = false;
        if (!chosen) {
          dispatchPlain(Event::CANCEL);
          return;
        }
        path_ = chosen;
        // Content loaded from an earlier choice must not pass for that of the new file; load()
        // fills it again.
        data_ = nullptr;
        dispatchPlain(Event::SELECT);
      });
    });
  });
  // True means the question was asked; the choice itself arrives as SELECT or CANCEL.
  return true;
}

void FileReference::load() {
  if (!path_)
    throw IllegalOperationError(2037, "Functions called in incorrect sequence: load() before a file was chosen.");
  std::weak_ptr<int> alive = alive_;
  // Copied now, so a later browse() cannot redirect a load already posted.
  fs::path path = *path_;
  postToRuntime([this, alive, path] {
    if (alive.expired()) return;
    try {
      // If reading throws, the assignment does not happen and data_ keeps its former value.
      data_ = std::make_shared<ByteArray>(readWholeFile(path, kMaxLoadBytes));
    } catch (const std::exception& e) {
      dispatchIoError(e.what());
      return;
    }
    dispatchPlain(Event::COMPLETE);
  });
}

}  // namespace rt
