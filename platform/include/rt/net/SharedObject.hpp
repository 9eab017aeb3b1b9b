#pragma once
// The runtime's local shared objects: named records kept between runs. The
// game's three save slots and its quality setting live here, so a flush either
// stores the whole record or raises an error; it never answers "pending".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/Value.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/net/ServiceScope.hpp"
#include "rt/net/SharedObjectStore.hpp"

namespace rt {

class SharedObjectRegistry;

// The answers of SharedObject::flush. This runtime never answers PENDING.
struct SharedObjectFlushStatus {
  static constexpr const char* FLUSHED = "flushed";
  static constexpr const char* PENDING = "pending";
};

// No flush ever waits for the player, so no NetStatusEvent is ever sent; the
// game may still listen for one.
class SharedObject : public EventDispatcher {
 public:
  // The object of that name and path in the current registry: the same object
  // for the same name for as long as the registry lives. Error when the name or
  // path is not safe, IOError when a stored copy exists but cannot be read
  // (DamagedCopyError when it is damaged and cannot be set aside).
  // `secure` is accepted and has no meaning here.
  static std::shared_ptr<SharedObject> getLocal(std::string_view name, std::string_view localPath = "",
                                                bool secure = false);

  // The record the game reads and writes. dataRecord() shares it as a Value.
  Object& data() { return data_.object(); }
  const Value& dataRecord() const { return data_; }

  // Stores the record. Answers "flushed"; a failed write raises Error 2130 and
  // leaves the stored copy as it was. minDiskSpace is accepted: there is no
  // storage quota to ask the player about.
  std::string flush(int minDiskSpace = 0);
  // Bytes the record takes when stored.
  std::size_t size() const;
  // Empties the record and deletes the stored copy (a failure to delete is logged).
  void clear();

  const SharedObjectKey& key() const { return key_; }
  // Keeps the stored copy as it is now beside it, named by `label`, before a
  // flush replaces it; answers where ("" when nothing is stored). IOError when
  // the copy cannot be made.
  std::string keepStoredCopy(std::string_view label) { return store_->keepCopy(key_, label); }
  // The next flush first keeps the stored copy as it is then beside it, named by
  // `label`, as keepStoredCopy does; no flush writes until that copy is made.
  // The request stays with the object, whoever flushes it next.
  void keepStoredCopyBeforeFlush(std::string label) { keepBeforeFlush_ = std::move(label); }
  // The copy the last flush kept: its label and where it went, or nothing. Taken once.
  struct KeptCopy {
    std::string label, path;
  };
  std::optional<KeptCopy> takeKeptCopy() { return std::exchange(keptCopy_, std::nullopt); }
  // Where the stored copy went when the first read found it damaged and set it
  // aside ("" when the store keeps none that one could look for), or nothing.
  // Taken once: the object lives as long as its registry, so once a run.
  std::optional<std::string> takeSetAsideCopy() { return std::exchange(setAside_, std::nullopt); }
  // The members of the stored record that the first read left out, since they
  // nest deeper than any flush can write (amf3::kMaxDepth), in the order they
  // came: the rest of the file is read as it is. Nothing logs them here: whoever
  // reads the record says what it lost (the game's load notes each as a repair).
  // They stay named until a flush stores the record without them.
  const std::vector<std::string>& membersDroppedOnRead() const { return droppedOnRead_; }

 private:
  friend class SharedObjectRegistry;
  SharedObject(SharedObjectKey key, std::shared_ptr<SharedObjectStore> store);
  void load();

  SharedObjectKey key_;
  std::shared_ptr<SharedObjectStore> store_;
  Value data_ = Value::newObject();
  std::string keepBeforeFlush_;
  std::optional<KeptCopy> keptCopy_;
  std::optional<std::string> setAside_;
  std::vector<std::string> droppedOnRead_;
};

// The shared objects of one run, on one store.
class SharedObjectRegistry {
 public:
  explicit SharedObjectRegistry(std::shared_ptr<SharedObjectStore> store);
  std::shared_ptr<SharedObject> getLocal(std::string_view name, std::string_view localPath = "");
  SharedObjectStore& store() { return *store_; }

 private:
  std::shared_ptr<SharedObjectStore> store_;
  std::map<SharedObjectKey, std::shared_ptr<SharedObject>> objects_;
};

// The registry behind SharedObject::getLocal. The host installs its own with a
// SharedObjectScope; with none installed, a FileStore in resolveDataDir() is made
// on first use.
SharedObjectRegistry& currentSharedObjects();
using SharedObjectScope = ServiceScope<SharedObjectRegistry>;

}  // namespace rt
