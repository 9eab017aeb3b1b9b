#pragma once
// Where shared objects keep their data: the AMF3 bytes of each object's record
// under a checked key. FileStore is the player's data folder; MemoryStore and
// FailingStore serve tests and headless runs.
#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Errors.hpp"

namespace rt {

// A shared object's name and local path, checked: both must be made of
// [A-Za-z0-9_.-] and not be "." or "..", so a key can never leave its folder.
// The local paths "/" and "" are the folder "root"; one leading "/" is dropped
// ("/saves" is "saves"); any other separator is refused.
struct SharedObjectKey {
  std::string folder;
  std::string name;

  // Error (2134) when the name or the path is not safe.
  static SharedObjectKey make(std::string_view name, std::string_view localPath);
  std::string text() const { return folder + "/" + name; }
  auto operator<=>(const SharedObjectKey&) const = default;
};

// What a store raises when a stored copy is damaged and cannot be set aside (its
// folder refuses the move): the copy stays where it is, and nothing may be written
// over it. Any other IOError of a read means the copy may not be read at all.
class DamagedCopyError : public IOError {
 public:
  using IOError::IOError;
};

class SharedObjectStore {
 public:
  using Key = SharedObjectKey;
  virtual ~SharedObjectStore() = default;
  // The stored bytes, or nothing when the object was never stored. Damaged
  // copies are set aside by the store and answer nothing (DamagedCopyError when
  // that fails); IOError when the copy exists but cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> read(const Key& key) = 0;
  // Replaces the stored copy as one step: after a failure (IOError) the old copy
  // is still there, whole.
  virtual void write(const Key& key, std::span<const std::uint8_t> bytes) = 0;
  // Deletes the stored copy; nothing when there is none. IOError on failure.
  virtual void erase(const Key& key) = 0;
  // Keeps a copy that could not be used where nothing will overwrite it, and
  // logs why; notes where it went (noteSetAside) for takeSetAside.
  // DamagedCopyError when it cannot be moved.
  virtual void setAside(const Key& key, std::string_view reason) = 0;
  // Keeps a copy of the stored bytes, as they are, where nothing will overwrite
  // them, named by `label`; answers where it went ("" when nothing is stored).
  // IOError when the copy cannot be made.
  virtual std::string keepCopy(const Key& key, std::string_view label) = 0;

  // Where the copy of `key` last set aside went ("" when the store keeps none
  // that one could look for), or nothing when none was set aside since the last
  // call. A read sets aside inside the store, so this is how its caller learns
  // of it. Taken once.
  std::optional<std::string> takeSetAside(const Key& key);

 protected:
  void noteSetAside(const Key& key, std::string where) { setAside_[key] = std::move(where); }

 private:
  std::map<Key, std::string> setAside_;
};

// <dataDir>/sharedobjects/<folder>/<name>.rtso: "RTSO", format version 1, the
// bytes, and the CRC-32 of everything before it (big-endian). Writes go to a
// temporary file that is synced and renamed over the old one, then the folder is
// synced. A file failing its magic, version or checksum is logged and renamed to
// <name>.rtso.corrupt-<YYYYMMDD-HHMMSS>, never deleted; keepCopy copies the file
// to <name>.rtso.<label>-<YYYYMMDD-HHMMSS>. Temporary files of a
// write that was killed before its rename are removed (and logged) when the
// store opens its folder, once the process that wrote them is gone.
class FileStore : public SharedObjectStore {
 public:
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  explicit FileStore(std::filesystem::path dataDir);
  std::filesystem::path pathOf(const Key& key) const;

  std::optional<std::vector<std::uint8_t>> read(const Key& key) override;
  void write(const Key& key, std::span<const std::uint8_t> bytes) override;
  void erase(const Key& key) override;
  void setAside(const Key& key, std::string_view reason) override;
  std::string keepCopy(const Key& key, std::string_view label) override;

  // For tests of a crash in the middle of a write: called with "written" once
  // the temporary file is complete and synced, before the rename; a hook that
  // throws stands for the crash.
  void setFaultHook(std::function<void(std::string_view step)> hook) { faultHook_ = std::move(hook); }

 private:
  void removeLeftoverWrites();
  // "<name>.rtso.<label>-<date>" beside the file, not yet taken.
  std::filesystem::path besideName(const Key& key, std::string_view label) const;

  std::filesystem::path root_;
  std::function<void(std::string_view)> faultHook_;
};

// The file layout on its own, for tools and tests.
std::vector<std::uint8_t> encodeStoreFile(std::span<const std::uint8_t> payload);
// The payload, or nothing with the reason in `why`.
std::optional<std::vector<std::uint8_t>> decodeStoreFile(std::span<const std::uint8_t> file, std::string& why);

class MemoryStore : public SharedObjectStore {
 public:
  std::optional<std::vector<std::uint8_t>> read(const Key& key) override;
  void write(const Key& key, std::span<const std::uint8_t> bytes) override;
  void erase(const Key& key) override;
  void setAside(const Key& key, std::string_view reason) override;
  std::string keepCopy(const Key& key, std::string_view label) override;

  std::map<Key, std::vector<std::uint8_t>> objects;
  std::vector<std::pair<Key, std::string>> setAsideLog;  // what was set aside and why
  // The copies kept, with their labels.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> keptCopies;
  int writes = 0;
};

// Refuses every write and erase with IOError, as a full or read-only disk does.
class FailingStore : public SharedObjectStore {
 public:
  std::optional<std::vector<std::uint8_t>> read(const Key&) override { return std::nullopt; }
  void write(const Key& key, std::span<const std::uint8_t>) override;
  void erase(const Key& key) override;
  void setAside(const Key&, std::string_view) override {}
  std::string keepCopy(const Key&, std::string_view) override { return {}; }
};

}  // namespace rt
