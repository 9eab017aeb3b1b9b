// Slots and backups nested deep, or repeating one list by reference until it
// stands for more values than any memory holds, as a damaged or crafted file
// holds them: the slot list sets such a slot aside with one logged error and
// offers a new game in it, a restore ends on its failure page (as it does for a
// backup that is a FIFO), and the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "TitleSlotsGame.hpp"
#include "dinerGame/data/UserData.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "marrowby/api/utils/BackupUtility.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"

namespace title_slots_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void u29(Bytes& out, std::uint32_t v) {
  if (v >= 0x200000) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 22 | 0x80), static_cast<std::uint8_t>((v >> 15 & 0x7F) | 0x80),
                           static_cast<std::uint8_t>((v >> 8 & 0x7F) | 0x80), static_cast<std::uint8_t>(v & 0xFF)});
    return;
  }
  if (v >= 0x4000) out.push_back(static_cast<std::uint8_t>(v >> 14 | 0x80));
  if (v >= 0x80) out.push_back(static_cast<std::uint8_t>((v >> 7 & 0x7F) | 0x80));
  out.push_back(static_cast<std::uint8_t>(v & 0x7F));
}

// A saved game's record as a backup holds it, with no value shared by reference.
rt::Value savedRecord(const std::string& sku) {
  rt::Value r = rt::Value::newObject();
  r["rank"] = 5;
  r["score"] = 1250;
  r["tips"] = 300;
  r["day"] = 4;
  for (const char* list : {"unlocked", "stars", "seals", "visits", "first"}) r[list] = rt::Value::newArray({1, 0, 2});
  r["gameSKU"] = sku;
  return r;
}

// The record's AMF3 with a "playername" written as given, after its other members.
Bytes withName(const rt::Value& record, const Bytes& name) {
  Bytes out = rt::amf3Encode(record);
  out.pop_back();  // the empty name that ends the members
  const std::string key = "playername";
  u29(out, static_cast<std::uint32_t>(key.size() << 1 | 1));
  out.insert(out.end(), key.begin(), key.end());
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(0x01);
  return out;
}

// 100,000 lists, each inside the one before.
Bytes nestedLists() {
  Bytes out;
  for (int i = 0; i < 100000; ++i) out.insert(out.end(), {0x09, 0x03, 0x01});
  out.insert(out.end(), {0x09, 0x01, 0x01});
  return out;
}

// A list of 100,000 lists, each holding the one before it by reference. The
// record is object 0, the outer list object 1.
Bytes chainOfReferences() {
  constexpr std::uint32_t n = 100000;
  Bytes out = {0x09};
  u29(out, n << 1 | 1);
  out.insert(out.end(), {0x01, 0x09, 0x01, 0x01});
  for (std::uint32_t k = 1; k < n; ++k) {
    out.insert(out.end(), {0x09, 0x03, 0x01, 0x09});
    u29(out, (1 + k) << 1);
  }
  return out;
}

// A list holding the list below it twice, 60 times over: 2^60 lists when walked.
rt::Value repeatedList() {
  rt::Value list = rt::Value::newArray();
  for (int i = 0; i < 60; ++i) list = rt::Value::newArray({list, list});
  return list;
}

class DeepSave : public TitleSlotsGame, public ::testing::WithParamInterface<int> {
 protected:
  std::string nameOf(int n) { return slotGroup(n)->tf("name_txt")->text(); }
  void pressAndSettle(const rt::DisplayObject& button) {
    pressObject(button);
    for (int i = 0; i < 3; ++i) host.advanceTime(1);
  }
  // A new game starts in slot 1: the game goes on.
  void startsANewGameInSlotOne() {
    press(slotClip(), "slots.slot1MC.new_btn");
    EXPECT_EQ(slots().currentMode, "character");
    EXPECT_EQ(slots().selectedSlot, 1);
  }
};

enum class Where { Slot, Backup, FifoBackup };

struct Row {
  const char* what;
  Where where;
  Bytes (*record)(const std::string& sku);  // the AMF3 of the damaged record
};

const Row kRows[] = {
    {"a slot nested 100,000 lists deep", Where::Slot,
     [](const std::string& sku) { return withName(savedRecord(sku), nestedLists()); }},
    {"a slot with a chain of 100,000 references", Where::Slot,
     [](const std::string& sku) { return withName(savedRecord(sku), chainOfReferences()); }},
    {"a slot whose name repeats one list by reference", Where::Slot,
     [](const std::string& sku) {
       rt::Value r = savedRecord(sku);
       r["playername"] = repeatedList();
       return rt::amf3Encode(r);
     }},
    {"a backup nested 100,000 lists deep", Where::Backup,
     [](const std::string& sku) { return withName(savedRecord(sku), nestedLists()); }},
    {"a backup with a chain of 100,000 references", Where::Backup,
     [](const std::string& sku) { return withName(savedRecord(sku), chainOfReferences()); }},
    {"a backup whose visits repeat one list by reference", Where::Backup,
     [](const std::string& sku) {
       rt::Value r = savedRecord(sku);
       r["playername"] = "Pat";
       r["visits"] = repeatedList();
       return rt::amf3Encode(r);
     }},
    // Opening a FIFO to read waits for a writer that never comes.
    {"a backup that is a FIFO", Where::FifoBackup, [](const std::string&) { return Bytes{}; }},
};

TEST_P(DeepSave, IsRefusedAndTheGameGoesOn) {
  const Row& row = kRows[GetParam()];
  SCOPED_TRACE(row.what);
  const std::string prefix = game.userData->saveSlotPrefix;
  const Bytes record = row.record(prefix);
  if (row.where == Where::Slot) {
    store->objects[rt::SharedObjectKey::make(prefix + "1", "/")] = record;
    openSlotScreen();
    EXPECT_EQ(nameOf(1), "Empty Slot");
    ASSERT_EQ(store->setAsideLog.size(), 1u);
    EXPECT_NE(store->setAsideLog[0].second.find("bad AMF3 data"), std::string::npos) << store->setAsideLog[0].second;
    // The one error is the slot's, set aside.
    ASSERT_EQ(uncaught.size(), 1u);
    EXPECT_NE(uncaught[0].find(prefix + "1"), std::string::npos) << uncaught[0];
    uncaught.clear();
  } else {
    const auto file = temp.path() / "deep.tullo";
    if (row.where == Where::FifoBackup) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      rt::ByteArray bytes(record);
      bytes.compress("zlib");
      testing_support::writeFileBytes(file, bytes.bytes);
    }
    openSlotScreen();
    press(slotClip(), "slots.slot1MC.loadbackup_btn");
    auto& backup = *api().backup;
    ASSERT_TRUE(backup.loadMC);
    dialogs.openAnswers.push_back(file);
    pressAndSettle(*backup.loadButton);
    EXPECT_EQ(backup.loadMC->currentLabel(), "failure");
    pressAndSettle(*backup.loadCloseButton);
    EXPECT_EQ(nameOf(1), "Empty Slot");
    EXPECT_FALSE(store->objects.contains(rt::SharedObjectKey::make(prefix + "1", "/")));
  }
  startsANewGameInSlotOne();
}

INSTANTIATE_TEST_SUITE_P(Rows, DeepSave, ::testing::Range(0, static_cast<int>(std::size(kRows))),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name;
                           for (const char* c = kRows[info.param].what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace title_slots_test
