/*
 * Reads, appends to and replaces files through POSIX calls, reporting failures of these as
 * IOError. A replacement goes to a temporary file beside the target, which is synced, closed and
 * renamed over it before the folder is synced, so a reader finds either the old content or the
 * new. The temporary name carries the writer's process id, by which removeLeftoverWrites later
 * tells an abandoned file from one whose writer still runs. Helpers pick unused file names and
 * format local times.
 */
#include "rt/system/Files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"

namespace rt {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ioFail(const std::string& what, int err) { throw IOError(2038, what + ": " + std::strerror(err)); }

// A file descriptor closed on every path.
class Fd {
 public:
  // Takes ownership of the descriptor. A negative one is accepted, so the result of open can be
  // wrapped first and checked through get() afterwards.
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closing can report a failed delayed write; the caller must hear about it.
  int close() {
    int rc = ::close(fd_);
    // Cleared even when closing failed: the destructor must not close the number again, as it may
    // belong to another file by then.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// One write may take fewer bytes than asked, so the loop goes on with the rest, and a call
// interrupted by a signal is repeated.
void writeAll(int fd, std::span<const std::uint8_t> data, const fs::path& path) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ioFail("Could not write " + path.string(), errno);
    }
    data = data.subspan(static_cast<std::size_t>(n));
  }
}

// The writer's process id of a temporary file "<name>.tmp-<pid>" whose <name>
// ends with targetEnd, or 0.
pid_t writerOf(const std::string& fileName, std::string_view targetEnd) {
  static constexpr std::string_view kMark = ".tmp-";
  const auto at = fileName.rfind(kMark);
  if (at == std::string::npos || at == 0) return 0;
  // For "a.json.tmp-42" and the end ".json", the mark is at 6, the five characters from 1 match,
  // and the result is 42.
  if (at < targetEnd.size() || std::string_view(fileName).substr(at - targetEnd.size(), targetEnd.size()) != targetEnd)
    return 0;
  const std::string digits = fileName.substr(at + kMark.size());
  // Nine digits, at most 999999999, fit a 32-bit process id.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// A process that is gone answers ESRCH; one we may not signal still runs.
bool processGone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

// Returns how many files were removed. A folder that cannot be listed ends the loop through `ec`
// without an exception, and a file that cannot be removed is only logged.
int removeLeftoverWrites(const fs::path& dir, std::string_view targetEnd) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator files(dir, ec), end; !ec && files != end; files.increment(ec)) {
    const pid_t writer = writerOf(files->path().filename().string(), targetEnd);
    std::error_code typeError;
    // The writer makes regular files only: a link of that name is someone else's.
    if (writer <= 0 || !fs::is_regular_file(files->symlink_status(typeError)) || !processGone(writer)) continue;
    if (::unlink(files->path().c_str()) == 0) {
      ++removed;
      log::info("Removed {}, left by a save that was cut short", files->path().string());
    } else {
      log::warn("Could not remove {}, left by a save that was cut short: {}", files->path().string(),
                std::strerror(errno));
    }
  }
  return removed;
}

// A rename survives a power loss only once the folder holding the name is synced too.
void syncFolder(const fs::path& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) ioFail("Could not open the folder " + dir.string(), errno);
  if (::fsync(fd.get()) != 0) ioFail("Could not sync the folder " + dir.string(), errno);
}

void writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                         const std::function<void(std::string_view)>& faultHook, FileAccess access) {
  writeFileAtomicallyAsMade(path, [bytes](const ByteSink& sink) { sink(bytes); }, faultHook, access);
}

// `produce` may call the sink any number of times; with no call the file becomes empty. An
// exception before the rename, including one from `produce` or `faultHook`, removes the temporary
// file and leaves the target alone. If the folder sync fails after the rename, the call still
// throws although the new content is in place.
void writeFileAtomicallyAsMade(const fs::path& path, const std::function<void(const ByteSink&)>& produce,
                               const std::function<void(std::string_view)>& faultHook, FileAccess access) {
  fs::path dir = path.parent_path();
  // A bare file name has no parent path, and syncFolder needs a folder it can open.
  if (dir.empty()) dir = ".";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw IOError(2038, "Could not create the folder " + dir.string() + ": " + ec.message());

  // It must be in the target's folder, since rename does not work across file systems.
  fs::path tmp = dir / (path.filename().string() + ".tmp-" + std::to_string(::getpid()));
  bool renamed = false;
  try {
    // The umask applies to the mode given here.
    const mode_t mode = access == FileAccess::Usual ? 0666 : 0600;
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (fd.get() < 0) ioFail("Could not create " + tmp.string(), errno);
    // Small pieces are gathered, so that a file made a few bytes at a time
    // costs few writes; a large one goes straight through.
    constexpr std::size_t kGathered = 64 * 1024;
    std::vector<std::uint8_t> gathered;
    const auto drain = [&] {
      writeAll(fd.get(), gathered, tmp);
      gathered.clear();
    };
    produce([&](std::span<const std::uint8_t> piece) {
      // With 65000 bytes gathered, a piece of 1000 would pass 65536, so the buffer is written out
      // first. This also keeps the order when a large piece then bypasses the buffer.
      if (gathered.size() + piece.size() > kGathered) drain();
      if (piece.size() >= kGathered) return writeAll(fd.get(), piece, tmp);
      if (gathered.capacity() == 0) gathered.reserve(kGathered);
      gathered.insert(gathered.end(), piece.begin(), piece.end());
    });
    drain();
    // Synced before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (::fsync(fd.get()) != 0) ioFail("Could not sync " + tmp.string(), errno);
    if (fd.close() != 0) ioFail("Could not close " + tmp.string(), errno);
    if (faultHook) faultHook("written");
    if (::rename(tmp.c_str(), path.c_str()) != 0) ioFail("Could not replace " + path.string(), errno);
    renamed = true;
    syncFolder(dir);
  } catch (...) {
    if (!renamed) ::unlink(tmp.c_str());
    throw;
  }
}

// Reads from the offset `from` to the end; an offset at or past the end gives an empty result.
// More than maxBytes is an error, not a cut.
std::vector<std::uint8_t> readFileFrom(const fs::path& path, std::uint64_t from, std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) ioFail("Could not open " + path.string(), errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ioFail("Could not read " + path.string(), errno);
  if (!S_ISREG(st.st_mode)) throw IOError(2038, "Could not read " + path.string() + ": not a regular file");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  const std::uint64_t left = size > from ? size - from : 0;
  if (left > maxBytes)
    throw IOError(2038, "Could not read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  if (from > 0 && ::lseek(fd.get(), static_cast<off_t>(from), SEEK_SET) < 0) ioFail("Could not read " + path.string(), errno);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(left));
  std::size_t got = 0;
  while (true) {
    if (got == out.size()) {
      // The file may have grown since fstat; read on up to the limit.
      if (out.size() > maxBytes) throw IOError(2038, "Could not read " + path.string() + ": it keeps growing");
      // The one byte above the limit lets an oversized file be noticed. After a 100-byte file is
      // read the buffer is full, so it grows to 4096, or to maxBytes + 1 if that is less, and the
      // next read returns 0 and ends the loop.
      out.resize(std::min(maxBytes + 1, std::max<std::size_t>(out.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ioFail("Could not read " + path.string(), errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes)
    throw IOError(2038, "Could not read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  out.resize(got);
  return out;
}

std::vector<std::uint8_t> readWholeFile(const fs::path& path, std::size_t maxBytes) {
  return readFileFrom(path, 0, maxBytes);
}

// Creates the file if it is missing, but not its folder. O_APPEND puts each write at the file's
// current end.
void appendToFile(const fs::path& path, std::span<const std::uint8_t> bytes, FileAccess access) {
  // Without O_NONBLOCK, opening a FIFO waits for a reader.
  Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
               access == FileAccess::Usual ? 0666 : 0600));
  if (fd.get() < 0) ioFail("Could not open " + path.string(), errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ioFail("Could not write " + path.string(), errno);
  if (!S_ISREG(st.st_mode)) throw IOError(2038, "Could not write " + path.string() + ": not a regular file");
  writeAll(fd.get(), bytes, path);
  if (fd.close() != 0) ioFail("Could not close " + path.string(), errno);
}

// For "shot.png" the candidates are "shot.png", "shot (2).png", "shot (3).png" and so on. The
// links themselves are looked at, so a dangling one counts as taken.
fs::path firstFreeName(const fs::path& dir, std::string_view fileName) {
  fs::path name(fileName);
  std::string stem = name.stem().string(), ext = name.extension().string();
  fs::path candidate = dir / name;
  for (int n = 2; fs::exists(fs::symlink_status(candidate)); ++n)
    candidate = dir / (stem + " (" + std::to_string(n) + ")" + ext);
  return candidate;
}

std::string localTimeText(const char* layout) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[128];
  // strftime returns 0 when the text does not fit the buffer, which gives an empty string.
  std::size_t n = std::strftime(buf, sizeof buf, layout, &tm);
  return std::string(buf, n);
}

fs::path datedNameBeside(const fs::path& path, std::string_view label) {
  const std::string base = path.filename().string() + "." + std::string(label) + "-" + localTimeText("%Y%m%d-%H%M%S");
  fs::path beside = path.parent_path() / base;
  std::error_code ec;
  // A second file of the same second gets "-2" at the very end, after the time. A failed status
  // check counts as a free name and ends the search.
  for (int n = 2; fs::exists(fs::symlink_status(beside, ec)); ++n)
    beside = path.parent_path() / (base + "-" + std::to_string(n));
  return beside;
}

}  // namespace rt
