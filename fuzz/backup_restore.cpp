// The whole restore of a backup file, as the game runs it: the load panel
// inflates the file, reads one AMF3 value, checks it, merges it into the slot
// and flushes; then the save-slot screen reads the slot's label and the player
// opens the slot, plays and saves it. Whatever the bytes, the restore must end
// on an outcome without crashing or hanging; a refused or failed restore must
// leave the slot exactly as it was; a successful one must leave a slot that
// reads back the same from storage, that the profile loads with nothing left to
// repair, saves and loads again without an error escaping.
// Half the mutations work on the inflated AMF3 (InflatedMutator.hpp).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "InflatedMutator.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/utils/SlotBackupCheck.hpp"
#include "marrowby/api/utils/BackupFile.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"

namespace {

const std::string kPrefix = "tulloscrisporahd";

// The long-lived data objects the profile works with, made once: the catalogues
// never change. Each input gets a fresh profile and badge list.
dinerGame::core::GameModule& game() {
  static dinerGame::core::GameModule* g = [] {
    using namespace dinerGame;
    auto* made = new core::GameModule();
    made->customerData = rt::makeOwned<data::CustomerData>(made);
    made->gameData = rt::makeOwned<data::GameData>(made);
    made->clothingData = rt::makeOwned<data::ClothingData>(made);
    made->workerData = rt::makeOwned<data::WorkerData>();
    made->waiterData = rt::makeOwned<data::WorkerData>();
    return made;
  }();
  return *g;
}

// The slot as the profile finds it: opened, played a little and saved, then
// opened again in a new run on the same storage.
void playRestoredSlot(const std::shared_ptr<rt::MemoryStore>& store) {
  using namespace dinerGame;
  core::GameModule& g = game();
  g.challengeManager = rt::makeOwned<managers::ChallengeManager>(&g);
  g.userData = rt::makeOwned<data::UserData>(&g);
  g.userData->loadLabelsForSlot(3);
  g.userData->loadData(3);
  // The restore stored the record as a load would bring it into range.
  if (!g.userData->loadRepairs.empty()) std::abort();
  g.userData->recordCustomerVisit(12);
  g.userData->addToCustomersToday(12);
  g.userData->addToDailyScore(80, 70, 60, 50, 1200, 350, 1);
  g.userData->saveData();
  rt::SharedObjectRegistry again(store);
  rt::SharedObjectScope scope(again);
  g.userData = rt::makeOwned<data::UserData>(&g);
  g.userData->loadData(3);
}

// A restore of any file this size takes milliseconds: an input that takes
// seconds is a hang waiting for a player, so it must be a finding. Runs that
// give no -timeout of their own get this one.
constexpr const char* kDefaultTimeout = "-timeout=3";

void addDefaultTimeout(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::string_view((*argv)[i]).starts_with("-timeout=")) return;
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.push_back(const_cast<char*>(kDefaultTimeout));
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  addDefaultTimeout(argc, argv);
  rt::log::setStderrFallback(false);
  marrowby::api::utils::Tracer::setLevel(marrowby::api::utils::Tracer::OFF, false);
  game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using marrowby::api::utils::RestoreOutcome;
  auto store = std::make_shared<rt::MemoryStore>();
  rt::SharedObjectRegistry registry(store);
  rt::SharedObjectScope scope(registry);
  auto slot = rt::SharedObject::getLocal(kPrefix + "3", "/");
  slot->data()["rank"] = 2;
  slot->data()["onlyhere"] = "kept";
  const std::vector<std::uint8_t> before = rt::amf3Encode(slot->dataRecord());

  // The profile that checks the record, as the game's glue gives it to the restore.
  dinerGame::core::GameModule& g = game();
  g.challengeManager = rt::makeOwned<dinerGame::managers::ChallengeManager>(&g);
  g.userData = rt::makeOwned<dinerGame::data::UserData>(&g);
  const RestoreOutcome outcome = marrowby::api::utils::restoreBackup(
      {data, size}, kPrefix, 3, "/", dinerGame::utils::slotBackupRequiredMembers(),
      [&g](const rt::Value& record) { return g.userData->repairedRecord(record); });
  const std::vector<std::uint8_t> after = rt::amf3Encode(slot->dataRecord());
  if (outcome != RestoreOutcome::Success) {
    if (after != before || store->writes != 0) std::abort();
    return 0;
  }
  // Stored as it is in memory, with the keys the file lacked.
  if (store->writes != 1 || !slot->data().has("onlyhere") || !slot->data().has("gameSKU")) std::abort();
  {
    rt::SharedObjectRegistry again(store);
    if (rt::amf3Encode(again.getLocal(kPrefix + "3", "/")->dataRecord()) != after) std::abort();
  }
  playRestoredSlot(store);
  return 0;
}
