/*
 * Keeps named records that outlive the program. The registry gives out one object per key and
 * loads it from the store on the first request; changes then live in memory until flush() encodes
 * the record as AMF3 and writes it. Stored bytes that do not decode to exactly one record are set
 * aside by the store, and the object keeps its initial data.
 */
#include "rt/net/SharedObject.hpp"

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/Amf3Writer.hpp"

namespace rt {

SharedObject::SharedObject(SharedObjectKey key, std::shared_ptr<SharedObjectStore> store)
    : key_(std::move(key)), store_(std::move(store)) {}

void SharedObject::load() {
  if (auto bytes = store_->read(key_)) {
    ByteArray in(std::move(*bytes));
    std::string why;
    try {
      // A member nested too deep for any flush to write is dropped, not the file.
      std::vector<std::string> tooDeep;
      Value v = Amf3Reader(in).readRecord(tooDeep);
      if (!v.isObject()) why = std::string("it holds a ") + v.kindName() + ", not a record";
      else if (in.bytesAvailable() != 0) why = "bytes follow the record";
      else {
        // Assigned only once the whole input has been accepted, so a failed read leaves data_ as
        // it was.
        data_ = std::move(v);
        droppedOnRead_ = std::move(tooDeep);
      }
    } catch (const Error& e) {
      why = std::string("bad AMF3 data: ") + e.what();
    }
    if (!why.empty()) store_->setAside(key_, why);
  }
  // Set aside here or by the read itself.
  setAside_ = store_->takeSetAside(key_);
}

std::shared_ptr<SharedObject> SharedObject::getLocal(std::string_view name, std::string_view localPath, bool) {
  return currentSharedObjects().getLocal(name, localPath);
}

std::string SharedObject::flush(int) {
  try {
    // The copy is made before the write replaces the stored version. If copying throws, nothing is
    // written and the label stays, so the next flush() tries again.
    if (!keepBeforeFlush_.empty()) {
      std::string kept = store_->keepCopy(key_, keepBeforeFlush_);
      // An empty name means nothing was stored yet, so there is no copy to report.
      if (!kept.empty()) keptCopy_ = KeptCopy{keepBeforeFlush_, std::move(kept)};
      keepBeforeFlush_.clear();
    }
    // Encoding finishes before the store is touched; a record that cannot be encoded leaves the
    // stored copy alone.
    std::vector<std::uint8_t> bytes = amf3Encode(data_);
    store_->write(key_, bytes);
    droppedOnRead_.clear();  // the stored copy holds them no more
  } catch (const std::exception& e) {
    log::error("Could not store \"{}\": {}", key_.text(), e.what());
    throw Error(2130, std::string("Unable to flush SharedObject: ") + e.what());
  }
  return SharedObjectFlushStatus::FLUSHED;
}

// Encodes the whole record on each call. The result is the AMF3 length, without what a store adds
// around it.
std::size_t SharedObject::size() const { return amf3Encode(data_).size(); }

// The record in memory is emptied even if deleting the stored copy fails. That failure is logged
// rather than thrown, and droppedOnRead_ is kept because the stored copy still exists.
void SharedObject::clear() {
  data_.object().clear();
  try {
    store_->erase(key_);
    droppedOnRead_.clear();
  } catch (const std::exception& e) {
    log::error("Could not delete the stored copy of \"{}\": {}", key_.text(), e.what());
  }
}

SharedObjectRegistry::SharedObjectRegistry(std::shared_ptr<SharedObjectStore> store) : store_(std::move(store)) {}

// Callers asking for the same key share one object and see each other's changes. The paths "" and
// "/" lead to the same key.
std::shared_ptr<SharedObject> SharedObjectRegistry::getLocal(std::string_view name, std::string_view localPath) {
  SharedObjectKey key = SharedObjectKey::make(name, localPath);
  if (auto it = objects_.find(key); it != objects_.end()) return it->second;
  std::shared_ptr<SharedObject> so(new SharedObject(key, store_));
  so->load();  // may throw: nothing is kept then, so the next call tries again
  objects_.emplace(std::move(key), so);
  return so;
}

// The data folder is resolved on the first call made without an installed registry, and stays the
// same afterwards.
SharedObjectRegistry& currentSharedObjects() {
  if (auto* installed = SharedObjectScope::installed()) return *installed;
  static SharedObjectRegistry fallback(std::make_shared<FileStore>(resolveDataDir()));
  return fallback;
}

}  // namespace rt
