/*
 * Holds the stored bytes of shared objects on disk, in memory, or in a store that refuses changes.
 * FileStore wraps each payload with a mark, a version and a checksum, and verifies them on
 * reading. A damaged file is renamed rather than deleted, so the object can start empty while the
 * old bytes survive; takeSetAside() then reports this once. Keys are checked when made, because
 * they become folder and file names.
 */
#include "rt/net/SharedObjectStore.hpp"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/system/Files.hpp"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kMagic[4] = {'R', 'T', 'S', 'O'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeader = 5;   // magic + version
constexpr std::size_t kTrailer = 4;  // crc32
// Room for ".rtso.corrupt-YYYYMMDD-HHMMSS-NN" inside a 255-byte file name.
constexpr std::size_t kMaxNameBytes = 200;

// Accepts one path component only. Without '/' and with "." and ".." refused, a key cannot lead
// outside the store's folder.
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
    // Pieces of at most 1 GiB fit into uInt, and the running value carries over: 3 GiB takes three
    // calls.
    std::size_t n = std::min<std::size_t>(data.size(), 1u << 30);
    crc = crc32(crc, data.data(), static_cast<uInt>(n));
    data = data.subspan(n);
  }
  return static_cast<std::uint32_t>(crc);
}

[[noreturn]] void ioFail(const std::string& what, int err) {
  throw IOError(2038, what + ": " + std::strerror(err));
}

}  // namespace

// "/game" gives the folder "game", while "" and "/" give "root". Only one leading slash is
// removed, so "/a/b" is refused for the slash that remains.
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

// Layout: 4 bytes of mark, 1 of version, the payload, then 4 of checksum, so 10 bytes of payload
// make a file of 19.
std::vector<std::uint8_t> encodeStoreFile(std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> out(kHeader + payload.size() + kTrailer);
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  out[4] = kVersion;
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!payload.empty()) std::memcpy(out.data() + kHeader, payload.data(), payload.size());
  std::size_t end = kHeader + payload.size();
  // The checksum covers the mark and version as well as the payload.
  std::uint32_t crc = crcOf(std::span<const std::uint8_t>(out.data(), end));
  // Highest byte first: the shifts run 24, 16, 8, 0. decodeStoreFile() reads them back in the same
  // order.
  for (std::size_t i = 0; i < kTrailer; ++i) out[end + i] = static_cast<std::uint8_t>(crc >> (8 * (3 - i)));
  return out;
}

// On failure why says what was wrong; on success it is left alone. The length test comes first and
// makes the later fixed offsets valid, and the version is tested before the checksum so an unknown
// format is reported as such and not as damage.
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
  // Each step moves the earlier bytes up by eight bits: 12 34 56 78 in hex becomes 0x12345678.
  for (std::size_t i = body.size(); i < file.size(); ++i) stored = (stored << 8) | file[i];
  if (crcOf(body) != stored) {
    why = "checksum mismatch (the file is damaged or cut short)";
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(body.begin() + kHeader, body.end());
}

FileStore::FileStore(fs::path dataDir) : root_(std::move(dataDir) / "sharedobjects") { removeLeftoverWrites(); }

// Goes through the key folders one level below the root. A root that does not exist sets the error
// code, and the loop does not start. The rt:: prefix is needed, since the plain name would find
// this member.
void FileStore::removeLeftoverWrites() {
  std::error_code ec;
  for (fs::directory_iterator folders(root_, ec), end; !ec && folders != end; folders.increment(ec))
    if (folders->is_directory(ec)) rt::removeLeftoverWrites(folders->path());
}

fs::path FileStore::pathOf(const Key& key) const { return root_ / key.folder / (key.name + ".rtso"); }

// No value means either that nothing is stored or that the copy was just set aside; takeSetAside()
// tells the two apart. Other failures throw, so they are not taken for an empty start.
std::optional<std::vector<std::uint8_t>> FileStore::read(const Key& key) {
  fs::path path = pathOf(key);
  std::error_code ec;
  auto st = fs::status(path, ec);
  // Tested before the error code, because a missing file may set that code too and is an ordinary
  // case here.
  if (st.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) throw IOError(2038, "Could not read " + path.string() + ": " + ec.message());
  if (st.type() != fs::file_type::regular) {
    setAside(key, "not a regular file");
    return std::nullopt;
  }
  // On failure file_size returns the largest possible value, so the error code is checked as well;
  // otherwise a file that could not be measured would be set aside as too large.
  if (fs::file_size(path, ec) > kMaxFileBytes && !ec) {
    setAside(key, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    return std::nullopt;
  }
  std::vector<std::uint8_t> file = readWholeFile(path, kMaxFileBytes);
  std::string why;
  auto payload = decodeStoreFile(file, why);
  if (!payload) setAside(key, why);
  return payload;
}

void FileStore::write(const Key& key, std::span<const std::uint8_t> bytes) {
  writeFileAtomically(pathOf(key), encodeStoreFile(bytes), faultHook_);
}

// Deleting what is not there counts as success.
void FileStore::erase(const Key& key) {
  fs::path path = pathOf(key);
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return;
    ioFail("Could not delete " + path.string(), errno);
  }
  syncFolder(path.parent_path());
}

// Hands the note over once and forgets it. An empty string, as MemoryStore leaves, still means the
// data was set aside, but with no copy kept.
std::optional<std::string> SharedObjectStore::takeSetAside(const Key& key) {
  auto it = setAside_.find(key);
  if (it == setAside_.end()) return std::nullopt;
  std::string where = std::move(it->second);
  setAside_.erase(it);
  return where;
}

fs::path FileStore::besideName(const Key& key, std::string_view label) const {
  return datedNameBeside(pathOf(key), label);
}

// Moves the damaged file to a dated name in the same folder, which frees the key's own name for
// the next write.
void FileStore::setAside(const Key& key, std::string_view reason) {
  fs::path path = pathOf(key);
  fs::path aside = besideName(key, "corrupt");
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    // Saved at once, because the logging below may change errno.
    int err = errno;
    log::error("The saved data \"{}\" cannot be read ({}) and could not be set aside: {}", key.text(), reason,
               std::strerror(err));
    // Throwing keeps the object from starting empty, since a later flush would then overwrite the
    // only copy of the damaged data.
    throw DamagedCopyError(2038, "Could not set aside " + path.string() + ": " + std::strerror(err));
  }
  log::error("The saved data \"{}\" cannot be read ({}); it was kept as {} and starts empty.", key.text(), reason,
             aside.string());
  noteSetAside(key, aside.string());
}

// Unlike setAside(), this leaves the original in place. The file's bytes are copied as they are,
// header and checksum included, and an empty result means there was nothing to copy.
std::string FileStore::keepCopy(const Key& key, std::string_view label) {
  fs::path path = pathOf(key);
  std::error_code ec;
  if (!fs::exists(path, ec)) return {};
  fs::path copy = besideName(key, label);
  writeFileAtomically(copy, readWholeFile(path, kMaxFileBytes));
  return copy.string();
}

std::string MemoryStore::keepCopy(const Key& key, std::string_view label) {
  auto it = objects.find(key);
  if (it == objects.end()) return {};
  keptCopies.emplace_back(std::string(label), it->second);
  // A label for messages, not a path; the bytes themselves are in keptCopies.
  return key.text() + "." + std::string(label);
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

// The damaged bytes are dropped here, and only the key and the reason remain in setAsideLog.
void MemoryStore::setAside(const Key& key, std::string_view reason) {
  objects.erase(key);
  setAsideLog.emplace_back(key, std::string(reason));
  log::error("The saved data \"{}\" cannot be read ({}); it starts empty.", key.text(), reason);
  noteSetAside(key, "");  // no copy is kept
}

// Fails as a full disk would, so a caller's error handling can be exercised: SharedObject::flush()
// turns this into error 2130.
void FailingStore::write(const Key& key, std::span<const std::uint8_t>) {
  throw IOError(2038, "Could not write " + key.text() + ": No space left on device");
}

// SharedObject::clear() only logs this one, and its record in memory is empty all the same.
void FailingStore::erase(const Key& key) {
  throw IOError(2038, "Could not delete " + key.text() + ": Read-only file system");
}

}  // namespace rt
