#include "rt/net/SharedObjectStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kMagic[4] = {'R', 'T', 'S', 'O'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeader = 5;   // magic + version
constexpr std::size_t kTrailer = 4;  // crc32
// Room for ".rtso.corrupt-YYYYMMDD-HHMMSS-NN" inside a 255-byte file name.
constexpr std::size_t kMaxNameBytes = 200;

bool safePart(std::string_view s) {
  if (s.empty() || s.size() > kMaxNameBytes || s == "." || s == "..") return false;
  for (char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
              c == '-';
    if (!ok) return false;
  }
  return true;
}

std::uint32_t crcOf(std::span<const std::uint8_t> data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes the length as uInt; feed it in pieces.
  while (!data.empty()) {
    std::size_t n = std::min<std::size_t>(data.size(), 1u << 30);
    crc = crc32(crc, data.data(), static_cast<uInt>(n));
    data = data.subspan(n);
  }
  return static_cast<std::uint32_t>(crc);
}

[[noreturn]] void ioFail(const std::string& what, int err) {
  throw IOError(2038, what + ": " + std::strerror(err));
}

// A file descriptor closed on every path.
class Fd {
 public:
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
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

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

void syncFolder(const fs::path& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) ioFail("Could not open the folder " + dir.string(), errno);
  if (::fsync(fd.get()) != 0) ioFail("Could not sync the folder " + dir.string(), errno);
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

SharedObjectKey SharedObjectKey::make(std::string_view name, std::string_view localPath) {
  std::string_view folder = localPath;
  if (!folder.empty() && folder.front() == '/') folder.remove_prefix(1);
  if (folder.empty()) folder = "root";
  if (!safePart(name))
    throw Error(2134, "Cannot create SharedObject: the name \"" + std::string(name) +
                          "\" may only hold letters, digits, '_', '.' and '-'.");
  if (!safePart(folder))
    throw Error(2134, "Cannot create SharedObject: the local path \"" + std::string(localPath) + "\" is not allowed.");
  return {std::string(folder), std::string(name)};
}

std::vector<std::uint8_t> encodeStoreFile(std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> out(kHeader + payload.size() + kTrailer);
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  out[4] = kVersion;
  if (!payload.empty()) std::memcpy(out.data() + kHeader, payload.data(), payload.size());
  std::size_t end = kHeader + payload.size();
  std::uint32_t crc = crcOf(std::span<const std::uint8_t>(out.data(), end));
  for (std::size_t i = 0; i < kTrailer; ++i) out[end + i] = static_cast<std::uint8_t>(crc >> (8 * (3 - i)));
  return out;
}

std::optional<std::vector<std::uint8_t>> decodeStoreFile(std::span<const std::uint8_t> file, std::string& why) {
  if (file.size() < kHeader + kTrailer || !std::equal(std::begin(kMagic), std::end(kMagic), file.begin())) {
    why = "not a save file (no RTSO mark)";
    return std::nullopt;
  }
  if (file[4] != kVersion) {
    why = "format version " + std::to_string(file[4]) + " is not known";
    return std::nullopt;
  }
  std::span<const std::uint8_t> body = file.first(file.size() - kTrailer);
  std::uint32_t stored = 0;
  for (std::size_t i = body.size(); i < file.size(); ++i) stored = (stored << 8) | file[i];
  if (crcOf(body) != stored) {
    why = "checksum mismatch (the file is damaged or cut short)";
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(body.begin() + kHeader, body.end());
}

FileStore::FileStore(fs::path dataDir) : root_(std::move(dataDir) / "sharedobjects") {}

fs::path FileStore::pathOf(const Key& key) const { return root_ / key.folder / (key.name + ".rtso"); }

std::optional<std::vector<std::uint8_t>> FileStore::read(const Key& key) {
  fs::path path = pathOf(key);
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ioFail("Could not open " + path.string(), errno);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ioFail("Could not read " + path.string(), errno);
  if (!S_ISREG(st.st_mode)) {
    fd.close();
    setAside(key, "not a regular file");
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
    fd.close();
    setAside(key, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    return std::nullopt;
  }
  std::vector<std::uint8_t> file(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < file.size()) {
    ssize_t n = ::read(fd.get(), file.data() + got, file.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ioFail("Could not read " + path.string(), errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  file.resize(got);
  fd.close();
  std::string why;
  auto payload = decodeStoreFile(file, why);
  if (!payload) setAside(key, why);
  return payload;
}

void FileStore::write(const Key& key, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> file = encodeStoreFile(bytes);
  fs::path target = pathOf(key);
  fs::path dir = target.parent_path();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw IOError(2038, "Could not create the folder " + dir.string() + ": " + ec.message());

  fs::path tmp = dir / (key.name + ".rtso.tmp-" + std::to_string(::getpid()));
  bool renamed = false;
  try {
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) ioFail("Could not create " + tmp.string(), errno);
    writeAll(fd.get(), file, tmp);
    if (::fsync(fd.get()) != 0) ioFail("Could not sync " + tmp.string(), errno);
    if (fd.close() != 0) ioFail("Could not close " + tmp.string(), errno);
    if (faultHook_) faultHook_("written");
    if (::rename(tmp.c_str(), target.c_str()) != 0) ioFail("Could not replace " + target.string(), errno);
    renamed = true;
    syncFolder(dir);
  } catch (...) {
    if (!renamed) ::unlink(tmp.c_str());
    throw;
  }
}

void FileStore::erase(const Key& key) {
  fs::path path = pathOf(key);
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return;
    ioFail("Could not delete " + path.string(), errno);
  }
  syncFolder(path.parent_path());
}

void FileStore::setAside(const Key& key, std::string_view reason) {
  fs::path path = pathOf(key);
  std::string base = path.filename().string() + ".corrupt-" + timestamp();
  fs::path aside = path.parent_path() / base;
  // Never replace an earlier copy set aside in the same second.
  for (int n = 2; fs::exists(aside) || fs::is_symlink(aside); ++n) aside = path.parent_path() / (base + "-" + std::to_string(n));
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    int err = errno;
    log::error("The saved data \"{}\" cannot be read ({}) and could not be set aside: {}", key.text(), reason,
               std::strerror(err));
    ioFail("Could not set aside " + path.string(), err);
  }
  log::error("The saved data \"{}\" cannot be read ({}); it was kept as {} and starts empty.", key.text(), reason,
             aside.string());
}

std::optional<std::vector<std::uint8_t>> MemoryStore::read(const Key& key) {
  auto it = objects.find(key);
  if (it == objects.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::write(const Key& key, std::span<const std::uint8_t> bytes) {
  objects[key].assign(bytes.begin(), bytes.end());
  ++writes;
}

void MemoryStore::erase(const Key& key) { objects.erase(key); }

void MemoryStore::setAside(const Key& key, std::string_view reason) {
  objects.erase(key);
  setAsideLog.emplace_back(key, std::string(reason));
  log::error("The saved data \"{}\" cannot be read ({}); it starts empty.", key.text(), reason);
}

void FailingStore::write(const Key& key, std::span<const std::uint8_t>) {
  throw IOError(2038, "Could not write " + key.text() + ": No space left on device");
}

void FailingStore::erase(const Key& key) {
  throw IOError(2038, "Could not delete " + key.text() + ": Read-only file system");
}

}  // namespace rt
