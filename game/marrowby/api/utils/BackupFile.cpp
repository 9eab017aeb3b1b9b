#include "marrowby/api/utils/BackupFile.hpp"

#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/ByteArray.hpp"

namespace marrowby::api::utils {

std::vector<std::uint8_t> encodeBackup(const rt::Value& record) {
  rt::ByteArray bytes;
  bytes.writeObject(record);
  bytes.compress("zlib");
  return std::move(bytes.bytes);
}

rt::Value decodeBackup(std::span<const std::uint8_t> file) {
  rt::ByteArray bytes(std::vector<std::uint8_t>(file.begin(), file.end()));
  bytes.uncompress("zlib");
  std::vector<std::string> tooDeep;
  rt::Value record = rt::Amf3Reader(bytes).readRecord(tooDeep);
  // Bytes after the record mean the file is not what this game writes.
  if (bytes.bytesAvailable() != 0) throw rt::IOError("The backup holds bytes after its record.");
  // A key no save could write is left out; the rest of the backup is read as it is.
  for (const std::string& key : tooDeep)
    Tracer::error("The chosen backup's key \"" + key + "\" held values nested deeper than " +
                  std::to_string(rt::amf3::kMaxDepth) + " levels, which no save can write; it is left out.");
  return record;
}

bool isRestorable(const rt::Value& record, const std::string& gameSKU, const std::vector<RequiredMember>& required) {
  if (!record.isObject()) return false;
  const rt::Value* sku = record.find("gameSKU");
  if (!sku || !sku->isString() || sku->asString() != gameSKU) return false;
  for (const RequiredMember& m : required) {
    const rt::Value* v = record.find(m.name);
    if (!v || v->kind() != m.kind || (m.mustBeTrue && !v->toBoolean()) || (m.accepts && !m.accepts(*v)))
      return false;
  }
  return true;
}

namespace {

void reportKeptCopy(rt::SharedObject& so, double slot) {
  if (const auto kept = so.takeKeptCopy())
    Tracer::error("Save slot " + rt::numberToText(slot) +
                  " held a record that is not an empty slot's; the restored backup replaces it, and the file is kept "
                  "as " + kept->path + ".");
}

}  // namespace

RestoreOutcome restoreBackup(std::span<const std::uint8_t> file, const std::string& prefix, double slot,
                             const std::string& directory, const std::vector<RequiredMember>& required,
                             const RecordRepair& repair) {
  try {
    const rt::Value record = decodeBackup(file);
    if (!isRestorable(record, prefix, required)) {
      Tracer::error("The chosen backup is not a saved game of this game, or lacks what a slot needs; nothing was "
                    "restored.");
      return RestoreOutcome::Invalid;
    }
    // The slot's name comes from the game, never from the file.
    auto so = rt::SharedObject::getLocal(prefix + rt::numberToText(slot), directory, false);
    rt::Object& data = so->data();
    const rt::Object before = data;  // members share values; the merge only replaces them
    try {
      // A merge: members the file lacks keep their values.
      for (const auto& [name, value] : record.object().members()) data[name] = value;
      // What a damaged or crafted file holds out of range is never stored as it came.
      if (repair) {
        const rt::Value mended = repair(so->dataRecord());
        if (!mended.isObject()) throw rt::ArgumentError("the record could not be checked");
        for (const auto& [name, value] : mended.object().members()) data[name] = value;
      }
      // Whatever the slot list showed, a record already in the slot is kept as its
      // file is before the backup is written over it; without that copy nothing is written.
      if (!before.empty()) so->keepStoredCopyBeforeFlush("corrupt");
      const bool stored = so->flush(15360) == rt::SharedObjectFlushStatus::FLUSHED;
      reportKeptCopy(*so, slot);
      if (!stored) throw rt::IOError("the slot was not stored");
    } catch (...) {
      reportKeptCopy(*so, slot);
      data = before;
      throw;
    }
    return RestoreOutcome::Success;
  } catch (const std::exception& e) {
    // The panel shows the failure; the log says why.
    Tracer::error(std::string("The chosen backup could not be restored (") + e.what() + "); the slot keeps what it held.");
    return RestoreOutcome::Failure;
  }
}

}  // namespace marrowby::api::utils
