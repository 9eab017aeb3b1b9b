// The whole restore of a backup file into a save slot, as the load panel runs
// it: inflate, read one AMF3 value, check it, merge it into the slot and flush.
// Whatever the bytes, the restore must end on an outcome without crashing or
// hanging, a refused or failed restore must leave the slot exactly as it was,
// and a successful one must leave a slot that reads back the same from storage.
// Half the mutations work on the inflated AMF3 (InflatedMutator.hpp).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "InflatedMutator.hpp"
#include "dinerGame/utils/SlotBackupCheck.hpp"
#include "marrowby/api/utils/BackupFile.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::log::setStderrFallback(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using marrowby::api::utils::RestoreOutcome;
  const std::string prefix = "tulloscrisporahd";
  auto store = std::make_shared<rt::MemoryStore>();
  rt::SharedObjectRegistry registry(store);
  rt::SharedObjectScope scope(registry);
  auto slot = rt::SharedObject::getLocal(prefix + "3", "/");
  slot->data()["rank"] = 2;
  slot->data()["onlyhere"] = "kept";
  const std::vector<std::uint8_t> before = rt::amf3Encode(slot->dataRecord());

  const RestoreOutcome outcome = marrowby::api::utils::restoreBackup(
      {data, size}, prefix, 3, "/", dinerGame::utils::slotBackupRequiredMembers());
  const std::vector<std::uint8_t> after = rt::amf3Encode(slot->dataRecord());
  if (outcome != RestoreOutcome::Success) {
    if (after != before || store->writes != 0) std::abort();
    return 0;
  }
  // Stored as it is in memory, with the keys the file lacked.
  if (store->writes != 1 || !slot->data().has("onlyhere") || !slot->data().has("gameSKU")) std::abort();
  rt::SharedObjectRegistry again(store);
  if (rt::amf3Encode(again.getLocal(prefix + "3", "/")->dataRecord()) != after) std::abort();
  return 0;
}
