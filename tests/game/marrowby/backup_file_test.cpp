// The backup file's bytes and the all-or-nothing restore into a slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/utils/SlotBackupCheck.hpp"
#include "marrowby/api/utils/BackupFile.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "rt/utils/Amf3Nesting.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

using marrowby::api::utils::decodeBackup;
using marrowby::api::utils::encodeBackup;
using marrowby::api::utils::restoreBackup;
using marrowby::api::utils::RestoreOutcome;

namespace {

// Serves two purposes: joined with a slot number it names that slot's shared object (slot 3 is
// "tulloscrisporahd3"), and alone it is the gameSKU that a backup must carry to be accepted.
const std::string kPrefix = "tulloscrisporahd";
const auto& kRequired = dinerGame::utils::slotBackupRequiredMembers();

// A record that the restore accepts once it is stamped with the identifier. The cases below start
// from it and spoil one thing at a time, so a refusal has a single cause. Its rank of 7 differs
// from the ranks the tests put into the target slots, which shows whose value is there afterwards.
rt::Value slotRecord(double rank = 7) {
  rt::Value r = rt::Value::newObject();
  r["rank"] = rank;
  r["score"] = 12000;
  r["tips"] = 4550;
  r["day"] = 9;
  r["playername"] = "Wenna";
  for (const char* list : {"unlocked", "stars", "seals", "visits", "first"}) r[list] = rt::Value::newArray({0, 1, 1});
  r["inventory"] = rt::Value::newArray({rt::Value::newArray({"wall1", 0, 1, 1, 0})});
  return r;
}

// Stamps the identifier before encoding. An empty sku skips the stamp, which is how the case of a
// file without an identifier is made.
std::vector<std::uint8_t> backupOf(rt::Value record, const std::string& sku = kPrefix) {
  if (!sku.empty()) record["gameSKU"] = sku;
  return encodeBackup(record);
}

TEST(BackupFile, IsOneZlibStreamOfAnAnonymousDynamicObject) {
  rt::Value r = rt::Value::newObject();
  r["rank"] = 3;
  r["gameSKU"] = kPrefix;
  const auto file = encodeBackup(r);
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file[0], 0x78);  // zlib header, deflate
  // A zlib stream's first two bytes, read as one big-endian number, must divide by 31. For example
  // 0x78 0x9C is 120 * 256 + 156 = 30876, which is 31 * 996.
  EXPECT_EQ((file[0] * 256 + file[1]) % 31, 0);
  std::vector<std::uint8_t> inner = rt::zlibUncompress(file, 1 << 20);
  // Object marker, inline traits of a dynamic class without sealed members, empty class name.
  ASSERT_GE(inner.size(), 4u);
  EXPECT_EQ(inner[0], 0x0A);
  // 0x0B is binary 1011: an object written in place, its traits written in place, not
  // externalizable, dynamic. The bits above those count the sealed members, here zero.
  EXPECT_EQ(inner[1], 0x0B);
  EXPECT_EQ(inner[2], 0x01);
  EXPECT_EQ(inner.back(), 0x01);  // the empty name that ends the members

  const rt::Value back = decodeBackup(encodeBackup(slotRecord()));
  EXPECT_EQ(back.find("playername")->asString(), "Wenna");
  EXPECT_EQ(back.find("inventory")->at(0).at(0).asString(), "wall1");
}

// The shared objects of one run on a store; a new run on the same store reads what was flushed.
struct StoreRun {
  explicit StoreRun(std::shared_ptr<rt::SharedObjectStore> store) : registry(std::move(store)), scope(registry) {}
  // Declared before the scope that is built from it. Members are built in this order and destroyed
  // in reverse, so the scope ends while the registry still exists.
  rt::SharedObjectRegistry registry;
  rt::SharedObjectScope scope;
  rt::Object& slot(int n) { return rt::SharedObject::getLocal(kPrefix + std::to_string(n), "/")->data(); }
};

TEST(BackupFile, ABackupOfSlotOneRestoresIntoSlotThreeAndSurvivesARestart) {
  testing_support::TempDir dir;
  std::vector<std::uint8_t> file;
  {
    // This run ends with the block, so the checks after it read what reached the folder and not
    // objects still held in memory.
    StoreRun run(std::make_shared<rt::FileStore>(dir.path()));
    rt::Object& one = run.slot(1);
    // Kept in a variable so that it outlives the loop below; before C++23 a temporary inside a
    // range-for's expression is destroyed before the first pass.
    const rt::Value record = slotRecord();
    for (const auto& [k, v] : record.object().members()) one[k] = v;
    rt::Object& three = run.slot(3);
    three["rank"] = 2;
    three["onlyhere"] = "kept";
    // Slot three is stored before the restore, so the merge meets an existing record holding a key
    // that the backup lacks.
    rt::SharedObject::getLocal(kPrefix + "3", "/")->flush();

    // A copy of slot one's object, so the identifier that backupOf adds does not end up in slot
    // one itself.
    rt::Value live(std::make_shared<rt::Object>(one));
    file = backupOf(live);
    EXPECT_EQ(restoreBackup(file, kPrefix, 3, "/", kRequired), RestoreOutcome::Success);
  }
  StoreRun fresh(std::make_shared<rt::FileStore>(dir.path()));
  rt::Object& three = fresh.slot(3);
  ASSERT_TRUE(three.has("rank"));
  EXPECT_EQ(three["rank"].asNumber(), 7);
  EXPECT_EQ(three["playername"].asString(), "Wenna");
  EXPECT_EQ(three["gameSKU"].asString(), kPrefix);
  EXPECT_EQ(three["onlyhere"].asString(), "kept");  // a merge, not a replacement
}

// Invalid is expected where the bytes decode to one whole value that is not an acceptable record;
// Failure where they do not decode to exactly one value.
struct Case {
  const char* name;
  std::vector<std::uint8_t> file;
  RestoreOutcome outcome;
};

TEST(BackupFile, RefusedAndDamagedFilesLeaveTheSlotUntouched) {
  const auto good = backupOf(slotRecord());
  // Half of the file loses the end of the deflate stream and the checksum behind it.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<std::uint8_t> flipped = good;
  // XOR with a nonzero value is certain to change the byte, whatever it held.
  flipped[flipped.size() / 2] ^= 0x5A;
  rt::Value noRank = slotRecord();
  noRank.object().erase("rank");
  rt::Value textScore = slotRecord();
  textScore["score"] = "lots";
  rt::ByteArray notObject;
  // A well-formed value in a well-formed zlib stream, so decoding succeeds and only the check of
  // the record can turn it down: Invalid, not Failure.
  notObject.writeObject(rt::Value(42));
  notObject.compress();
  const std::vector<std::uint8_t> amfNoZlib = [] {
    rt::ByteArray b;
    b.writeObject(slotRecord());
    return b.bytes;
  }();
  // One whole record and then more: a second value, or a stray byte.
  auto withTail = [](std::vector<std::uint8_t> tail) {
    rt::ByteArray b;
    rt::Value r = slotRecord();
    r["gameSKU"] = kPrefix;
    b.writeObject(r);
    // The tail goes in before compression, so the zlib stream itself is intact and only the AMF3
    // reading can notice that bytes are left over.
    b.bytes.insert(b.bytes.end(), tail.begin(), tail.end());
    return rt::zlibCompress(b.bytes);
  };
  // Replaces one number of an otherwise good record, so the outcome hangs on that value alone. The
  // tips case uses twice 9007199254740992, which is 2^53, the end of the range in which a double
  // can hold each whole number exactly.
  auto withNumber = [](const char* key, double n) {
    rt::Value r = slotRecord();
    r[key] = n;
    return backupOf(r);
  };
  const std::vector<Case> cases = {
      {"another game", backupOf(slotRecord(), "othergame"), RestoreOutcome::Invalid},
      {"no identifier", backupOf(slotRecord(), ""), RestoreOutcome::Invalid},
      {"no rank", backupOf(noRank), RestoreOutcome::Invalid},
      {"rank 0", backupOf(slotRecord(0)), RestoreOutcome::Invalid},
      {"score as text", backupOf(textScore), RestoreOutcome::Invalid},
      {"a number, not a record", notObject.bytes, RestoreOutcome::Invalid},
      {"empty file", {}, RestoreOutcome::Failure},
      {"garbage", {'h', 'e', 'l', 'l', 'o'}, RestoreOutcome::Failure},
      {"truncated", truncated, RestoreOutcome::Failure},
      {"damaged", flipped, RestoreOutcome::Failure},
      {"AMF3 without zlib", amfNoZlib, RestoreOutcome::Failure},
      {"zlib holding nothing", rt::zlibCompress(std::vector<std::uint8_t>{}), RestoreOutcome::Failure},
      {"a second value after the record", withTail({0x04, 0x07}), RestoreOutcome::Failure},
      {"a stray byte after the record", withTail({0x00}), RestoreOutcome::Failure},
      {"rank 1e12", withNumber("rank", 1e12), RestoreOutcome::Invalid},
      {"rank 1e300", withNumber("rank", 1e300), RestoreOutcome::Invalid},
      {"rank Infinity", withNumber("rank", INFINITY), RestoreOutcome::Invalid},
      {"rank NaN", withNumber("rank", NAN), RestoreOutcome::Invalid},
      {"rank 2.5", withNumber("rank", 2.5), RestoreOutcome::Invalid},
      {"rank -1", withNumber("rank", -1), RestoreOutcome::Invalid},
      {"score NaN", withNumber("score", NAN), RestoreOutcome::Invalid},
      {"tips Infinity", withNumber("tips", INFINITY), RestoreOutcome::Invalid},
      {"day -Infinity", withNumber("day", -INFINITY), RestoreOutcome::Invalid},
      {"score 1e308", withNumber("score", 1e308), RestoreOutcome::Invalid},
      {"tips past whole numbers", withNumber("tips", 9007199254740992.0 * 2), RestoreOutcome::Invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so its write count starts afresh and no earlier case can have
    // touched the slot.
    auto store = std::make_shared<rt::MemoryStore>();
    StoreRun run(store);
    run.slot(3)["rank"] = 2;
    // Started after the slot is set up, so the count of one line below covers the restore alone.
    testing_support::TraceCapture log;
    EXPECT_EQ(restoreBackup(c.file, kPrefix, 3, "/", kRequired), c.outcome);
    // The panel shows only the outcome; the log says why, once.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.has(c.outcome == RestoreOutcome::Invalid ? "is not a saved game of this game"
                                                             : "could not be restored"))
        << log.lines[0];
    // Still one member: had a refused record been merged even in part, playername or another of
    // its keys would show up here.
    EXPECT_EQ(run.slot(3).size(), 1u);
    EXPECT_EQ(run.slot(3)["rank"].asNumber(), 2);
    EXPECT_EQ(store->writes, 0);
  }
}

// A backup's key nested deeper than any save can write is left out with one
// line, and the rest restores (the slot keeps what it held under that key);
// past the depth a read goes to drop just one key, the backup is refused whole.
TEST(BackupFile, AKeyNestedTooDeepToSaveIsLeftOutOfTheRestore) {
  // Splices a member named "notes" into the encoded bytes by hand, holding the given number of
  // lists one inside the other. The record is itself a level, so a count equal to a limit already
  // goes one past it.
  const auto withDeepKey = [](int lists) {
    rt::Value record = slotRecord();
    record["gameSKU"] = kPrefix;
    std::vector<std::uint8_t> amf = rt::amf3Encode(record);
    amf.pop_back();  // the empty name that ends the members
    // A string's length is written doubled plus one when its text follows in place: five letters
    // give 5 * 2 + 1 = 11, or 0x0B.
    amf.insert(amf.end(), {0x0B, 'n', 'o', 't', 'e', 's'});
    // Opens a list with one item: 0x09 marks an array, 0x03 is 1 * 2 + 1 for the single item, and
    // 0x01 is the empty name that closes its named part. The next bytes are that item, so each
    // pass goes one level deeper.
    for (int i = 0; i < lists - 1; ++i) amf.insert(amf.end(), {0x09, 0x03, 0x01});
    // The innermost list, with no items, brings the total to the number asked for. The last 0x01
    // puts back the end of the record's members that was popped above.
    amf.insert(amf.end(), {0x09, 0x01, 0x01, 0x01});
    rt::ByteArray file(amf);
    file.compress("zlib");
    return file.bytes;
  };
  // The first depth is too deep to save but can still be skipped over; the second is too deep even
  // for that.
  for (const int lists : {rt::amf3::kMaxDepth, rt::amf3::kMaxDroppedDepth}) {
    SCOPED_TRACE(lists);
    const bool dropped = lists < rt::amf3::kMaxDroppedDepth;
    auto store = std::make_shared<rt::MemoryStore>();
    StoreRun run(store);
    run.slot(3)["rank"] = 2;
    run.slot(3)["notes"] = "kept";
    testing_support::TraceCapture log;
    EXPECT_EQ(restoreBackup(withDeepKey(lists), kPrefix, 3, "/", kRequired),
              dropped ? RestoreOutcome::Success : RestoreOutcome::Failure);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.has(dropped ? "The chosen backup's key \"notes\" held values nested deeper than 64 levels, "
                                  "which no save can write; it is left out."
                                : "The chosen backup could not be restored (AMF3: values nested deeper than 128 "
                                  "levels.); the slot keeps what it held."))
        << log.lines[0];
    EXPECT_EQ(run.slot(3)["rank"].asNumber(), dropped ? 7 : 2);
    EXPECT_EQ(run.slot(3)["notes"].asString(), "kept");
    // A restore that drops a key still writes the slot, and does so once; a refused one does not
    // reach the store.
    EXPECT_EQ(store->writes, dropped ? 1 : 0);
  }
}

// The file is good and only the write fails. The slot's two members must then read as before, with
// no rank 7 and no score or tips from the backup left in memory.
TEST(BackupFile, AWriteTheStorageRefusesEndsOnFailureWithTheSlotAsItWas) {
  StoreRun run(std::make_shared<rt::FailingStore>());
  run.slot(2)["rank"] = 4;
  run.slot(2)["playername"] = "Before";
  EXPECT_EQ(restoreBackup(backupOf(slotRecord()), kPrefix, 2, "/", kRequired), RestoreOutcome::Failure);
  EXPECT_EQ(run.slot(2).size(), 2u);
  EXPECT_EQ(run.slot(2)["rank"].asNumber(), 4);
  EXPECT_EQ(run.slot(2)["playername"].asString(), "Before");
}

}  // namespace
