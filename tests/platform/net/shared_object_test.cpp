/*
 * Checks how saved records travel from a shared object through its registry to a store and back,
 * and where the data folder lies. A restart is played by building a second registry over the same
 * store or folder, so whatever it reads must have been stored by a flush. Damage is planted before
 * getLocal, because that call reads and decodes the record; the tests then look at the object, the
 * log and the files left behind. Failed saves must raise an error while the data stays in memory.
 * The last test covers the choice of data folder and how paths are shown to the player.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "support/PathLimitFolder.hpp"
#include "support/TempDir.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/system/DataDir.hpp"
#include "rt/utils/Amf3Nesting.hpp"
#include "rt/utils/Amf3Writer.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing_support::TempDir;
using testing_support::readFileBytes;
using testing_support::writeFileBytes;

// Collects platform log lines for the life of the test.
struct LogCapture {
  // Declared before `id` because members are built in order: the sink registered by `id` appends
  // to this vector, so the vector has to exist first.
  std::vector<std::string> lines;
  int id = rt::log::addSink([this](rt::log::Level, std::string_view m) { lines.emplace_back(m); });
  // The sink holds a pointer to this object, so it must be unregistered before the object goes;
  // later log lines would otherwise write into a dead vector.
  ~LogCapture() { rt::log::removeSink(id); }
};

TEST(SharedObject, SameObjectPerNameAndRecordSurvivesARestart) {
  // The store is held outside the block so that it outlives the first registry and stands in for
  // the disk across the restart.
  auto store = std::make_shared<rt::MemoryStore>();
  {
    rt::SharedObjectRegistry reg(store);
    rt::SharedObjectScope scope(reg);
    auto slot = rt::SharedObject::getLocal("tulloscrisporahd1", "/");
    EXPECT_EQ(slot, rt::SharedObject::getLocal("tulloscrisporahd1", "/"));
    EXPECT_EQ(slot, rt::SharedObject::getLocal("tulloscrisporahd1", ""));
    EXPECT_NE(slot, rt::SharedObject::getLocal("tulloscrisporahd2", "/"));
    EXPECT_NE(slot, rt::SharedObject::getLocal("tulloscrisporahd1", "/other"));
    slot->data()["rank"] = 4;
    slot->data()["unlocked"] = rt::Value::newArray({0, 1, 1});
    EXPECT_EQ(slot->flush(15360), "flushed");
    EXPECT_EQ(slot->size(), store->objects.begin()->second.size());
  }
  rt::SharedObjectRegistry restarted(store);
  auto slot = restarted.getLocal("tulloscrisporahd1", "/");
  EXPECT_EQ(slot->data()["rank"].toNumber(), 4);
  EXPECT_EQ(slot->data()["unlocked"].array().join(), "0,1,1");

  // Clearing reaches the store as well: the stored entry is gone without another flush.
  slot->clear();
  EXPECT_TRUE(slot->data().empty());
  EXPECT_TRUE(store->objects.empty());
}

TEST(SharedObject, UnsafeNamesAndPathsAreRefused) {
  rt::SharedObjectRegistry reg(std::make_shared<rt::MemoryStore>());
  // Names and paths become file and folder names, so separators, dot segments, spaces and
  // non-ASCII letters are refused with an error rather than altered. A path may be one plain
  // folder such as "/saves", but "a/b" is not accepted.
  struct Case {
    const char* name;
    const char* path;
  } refused[] = {
      {"../x", "/"}, {"a/b", "/"}, {"..", "/"}, {".", "/"}, {"", "/"}, {"a\\b", "/"}, {"slot 1", "/"},
      {"x", "/../"}, {"x", "a/b"}, {"x", ".."}, {"x", "//"}, {"x", "/.."}, {"caf\xC3\xA9", "/"},
  };
  for (const auto& c : refused) EXPECT_THROW(reg.getLocal(c.name, c.path), rt::Error) << c.name << " " << c.path;
  EXPECT_THROW(reg.getLocal(std::string(201, 'a'), "/"), rt::Error);
  EXPECT_NO_THROW(reg.getLocal("crispora.quality_v-2", "/saves"));
}

TEST(FileStore, WritesTheFileLayoutInTheSlotsFolder) {
  TempDir dir;
  auto store = std::make_shared<rt::FileStore>(dir.path());
  rt::SharedObjectRegistry reg(store);
  auto so = reg.getLocal("tulloscrisporahd2", "/");
  so->data()["playername"] = "Vovez";
  so->flush();

  fs::path file = dir.path() / "sharedobjects" / "root" / "tulloscrisporahd2.rtso";
  Bytes bytes = readFileBytes(file);
  Bytes amf = rt::amf3Encode(so->dataRecord());
  // The file is a 5-byte header (four magic letters and the version, 1), the AMF3 record, then 4
  // closing bytes. A 20-byte record would thus make a 29-byte file.
  ASSERT_EQ(bytes.size(), 5 + amf.size() + 4);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{'R', 'T', 'S', 'O', 1}));
  EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.end() - 4), amf);
  std::string why;
  EXPECT_TRUE(rt::decodeStoreFile(bytes, why));
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);  // no temporary file left

  rt::SharedObjectRegistry restarted(std::make_shared<rt::FileStore>(dir.path()));
  EXPECT_EQ(restarted.getLocal("tulloscrisporahd2", "/")->data()["playername"].asString(), "Vovez");
}

TEST(FileStore, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
  TempDir dir;
  auto store = std::make_shared<rt::FileStore>(dir.path());
  rt::SharedObjectRegistry reg(store);
  auto so = reg.getLocal("tulloscrisporahd1", "/");
  so->data()["day"] = 7;
  so->flush();
  fs::path file = store->pathOf(so->key());
  Bytes before = readFileBytes(file);

  LogCapture log;
  // The hook is called with the name of each step reached; throwing at "written" stops the save
  // when the temporary file is complete but has not yet replaced the real one.
  store->setFaultHook([](std::string_view step) {
    if (step == "written") throw rt::IOError("power cut");
  });
  so->data()["day"] = 8;
  try {
    so->flush();
    FAIL() << "the flush reported success";
  } catch (const rt::Error& e) {
    // Callers of flush see the runtime's error 2130, not the IOError thrown inside the store.
    EXPECT_EQ(e.errorID(), 2130);
  }
  // The old bytes are untouched and the folder holds one entry, so a save that fails with an
  // exception also removes its own temporary file.
  EXPECT_EQ(readFileBytes(file), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
  EXPECT_EQ(so->data()["day"].toNumber(), 8);  // still in memory for the next try

  store->setFaultHook(nullptr);
  so->flush();
  rt::SharedObjectRegistry restarted(std::make_shared<rt::FileStore>(dir.path()));
  EXPECT_EQ(restarted.getLocal("tulloscrisporahd1", "/")->data()["day"].toNumber(), 8);
}

// A save killed between writing its temporary file and the rename leaves the
// file behind; the next start removes it once its writer is gone, and leaves
// the writes of running games alone.
TEST(FileStore, OpeningTheFolderRemovesTemporaryFilesOfGoneWriters) {
  // Produces a process id that belongs to no running process. The child leaves through _exit so
  // that it does not run the test program's exit handlers, and waitpid is needed because an exited
  // child keeps its id until it is collected.
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);

  TempDir dir;
  const fs::path slots = dir.path() / "sharedobjects" / "root";
  fs::create_directories(slots);
  const std::string running = std::to_string(getpid());
  const std::string dead = std::to_string(gone);
  // Only the two names ending in the dead id may vanish. This process and process 1 are both
  // running, "x" before the digits makes the suffix no process id, and the set-aside copy is not a
  // temporary file at all.
  for (const std::string& name : std::vector<std::string>{"tulloscrisporahd1.rtso", "tulloscrisporahd1.rtso.tmp-" + dead,
                                  "tulloscrisporahd2.rtso.tmp-" + dead, "tulloscrisporahd2.rtso.tmp-" + running,
                                  "tulloscrisporahd3.rtso.tmp-1", "notes.rtso.tmp-x" + dead,
                                  "tulloscrisporahd1.rtso.corrupt-20260101-000000"})
    writeFileBytes(slots / name, {1, 2, 3});

  LogCapture log;
  rt::FileStore store(dir.path());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(slots)) left.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before being compared with the
  // sorted list.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.rtso.tmp-x" + dead, "tulloscrisporahd1.rtso",
                                            "tulloscrisporahd1.rtso.corrupt-20260101-000000",
                                            "tulloscrisporahd2.rtso.tmp-" + running, "tulloscrisporahd3.rtso.tmp-1"}));
  // One line for each removed file; the five that stay are not mentioned.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("cut short"), std::string::npos);
}

TEST(FileStore, ADamagedFileIsSetAsideAndReported) {
  rt::Value rec = rt::Value::newObject();
  rec["rank"] = 3;
  Bytes good = rt::encodeStoreFile(rt::amf3Encode(rec));
  // Works on a copy, so `good` stays intact for the other cases. Offsets 0 to 3 are the magic, 4
  // is the version, and the record starts at 5, so changing offset 7 damages the record and leaves
  // the header valid.
  auto patched = [&](std::size_t at, std::uint8_t b) {
    Bytes x = good;
    x[at] = b;
    return x;
  };
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty file", {}},
      {"wrong magic", patched(0, 'X')},
      {"unknown version", patched(4, 2)},
      {"a flipped byte", patched(7, static_cast<std::uint8_t>(good[7] ^ 0x40))},
      {"cut short", Bytes(good.begin(), good.end() - 6)},
      {"checksum fine, AMF3 bad", rt::encodeStoreFile(Bytes{0x0A, 0x0B, 0x01, 0x09})},
      {"checksum fine, not a record", rt::encodeStoreFile(rt::amf3Encode(rt::Value::newArray({1})))},
      {"checksum fine, bytes after the record", [&] {
         Bytes amf = rt::amf3Encode(rec);
         amf.push_back(0x01);
         return rt::encodeStoreFile(amf);
       }()},
  };
  // Each case gets its own folder, so the entry counted below can only be that case's set-aside
  // copy.
  for (const auto& c : cases) {
    TempDir dir;
    auto store = std::make_shared<rt::FileStore>(dir.path());
    rt::SharedObjectRegistry reg(store);
    fs::path file = store->pathOf(rt::SharedObjectKey::make("slot", "/"));
    // The damaged file has to be in place before getLocal, which reads it.
    writeFileBytes(file, c.file);

    LogCapture log;
    auto so = reg.getLocal("slot", "/");
    // Damage does not make getLocal fail here: the game gets an empty record and can go on.
    EXPECT_TRUE(so->data().empty()) << c.what;
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_NE(log.lines[0].find("slot"), std::string::npos) << log.lines[0];

    EXPECT_FALSE(fs::exists(file)) << c.what;
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(file.parent_path())) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u) << c.what;
    EXPECT_EQ(kept[0].filename().string().rfind("slot.rtso.corrupt-", 0), 0u) << kept[0];
    // The copy keeps the damaged bytes exactly, so nothing that might still be recovered is lost.
    EXPECT_EQ(readFileBytes(kept[0]), c.file) << c.what;
    // The object tells where the copy went, once.
    EXPECT_EQ(so->takeSetAsideCopy(), kept[0].string()) << c.what;
    EXPECT_EQ(so->takeSetAsideCopy(), std::nullopt) << c.what;

    // The next save starts a fresh file and leaves the damaged one alone.
    so->data()["rank"] = 1;
    so->flush();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(readFileBytes(kept[0]), c.file) << c.what;
    // A new registry reads the fresh file and has nothing to report; the older copy lying beside
    // it does not count as new damage.
    EXPECT_EQ(rt::SharedObjectRegistry(store).getLocal("slot", "/")->takeSetAsideCopy(), std::nullopt) << c.what;
  }

  // A store in memory keeps no copy: the object says so with no place.
  auto memory = std::make_shared<rt::MemoryStore>();
  memory->objects[rt::SharedObjectKey::make("slot", "/")] = {0x0A, 0x0B, 0x01, 0x09};
  EXPECT_EQ(rt::SharedObjectRegistry(memory).getLocal("slot", "/")->takeSetAsideCopy(), "");
}

// A damaged file that the system will not let the store move aside (here its
// set-aside name is too long) is left as it is and told apart from a file that
// may not be read: the game must then save nothing over it, and says why.
TEST(FileStore, ADamagedFileThatCannotBeMovedAsideIsLeftAsItIs) {
  rt::Value rec = rt::Value::newObject();
  rec["rank"] = 3;
  Bytes flipped = rt::encodeStoreFile(rt::amf3Encode(rec));
  flipped[7] ^= 0x40;
  struct Case {
    const char* what;
    Bytes file;
    const char* reason;
    // A bad checksum is noticed while the store reads the file. Bad AMF3 under a good checksum
    // passes that read and is noticed only when the registry decodes the record, so the direct
    // store->read check is skipped for it.
    bool byTheStore;  // the store's own read finds the damage
  } cases[] = {
      {"a flipped byte", flipped, "checksum mismatch", true},
      {"checksum fine, AMF3 bad", rt::encodeStoreFile(Bytes{0x0A, 0x0B, 0x01, 0x09}), "bad AMF3 data", false},
  };
  const auto key = rt::SharedObjectKey::make("slot", "/");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The folder path is made so long that the ordinary file name still fits while the longer
    // set-aside name does not. The read-back below confirms the first half before the test relies
    // on it.
    auto store = std::make_shared<rt::FileStore>(testing_support::dataFolderAtPathLimit(dir.path(), key));
    fs::path file = store->pathOf(key);
    writeFileBytes(file, c.file);
    ASSERT_EQ(readFileBytes(file), c.file);

    LogCapture log;
    rt::SharedObjectRegistry reg(store);
    // Unlike damage that could be moved aside, this throws instead of handing out an empty record,
    // since flushing one would overwrite the only copy.
    EXPECT_THROW(reg.getLocal("slot", "/"), rt::DamagedCopyError);
    if (c.byTheStore) {
      // The file is still in place, so reading it again finds the same damage and throws again.
      EXPECT_THROW(store->read(key), rt::DamagedCopyError);
    }
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("could not be set aside"), std::string::npos) << log.lines[0];
    EXPECT_EQ(readFileBytes(file), c.file);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
  }
}

TEST(SharedObject, AFailedFlushRaisesTheRuntimesError) {
  rt::SharedObjectRegistry reg(std::make_shared<rt::FailingStore>());
  auto so = reg.getLocal("tulloscrisporahd3", "/");
  so->data()["rank"] = 2;
  LogCapture log;
  try {
    so->flush(15360);
    FAIL() << "the flush reported success";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.errorID(), 2130);
  }
  EXPECT_EQ(log.lines.size(), 1u);
  // The value survives in memory, so the game can try to save again.
  EXPECT_EQ(so->data()["rank"].toNumber(), 2);

  // A record that cannot be stored (it contains itself) fails the same way.
  rt::SharedObjectRegistry mem(std::make_shared<rt::MemoryStore>());
  auto loop = mem.getLocal("loop", "/");
  loop->data()["self"] = loop->dataRecord();
  EXPECT_THROW(loop->flush(), rt::Error);
  // Breaks the loop so that the record no longer holds itself when the test ends.
  loop->data().clear();
}

// A stored record holding a key nested deeper than any flush can write loses
// just that key: the rest reads as it is, nothing is set aside, and the key is
// named (for the record's reader to report) until a flush stores the record
// without it. Past the depth a record read goes, the file is damaged as a whole.
TEST(SharedObject, AKeyNestedTooDeepToWriteIsDroppedAndNamedUntilAFlush) {
  // Builds by hand a record the encoder would refuse: `rank`, then `deep` holding `deepLists`
  // nested lists. Each pass of the loop opens a list of one element whose element is the next
  // list; the final bytes are the empty innermost list and the empty name that closes the record.
  // With deepLists = 3, two lists wrap an empty third.
  const auto stored = [](int deepLists) {
    rt::Value rec = rt::Value::newObject();
    rec["rank"] = 3;
    Bytes amf = rt::amf3Encode(rec);
    amf.pop_back();  // the empty name that ends the members
    amf.insert(amf.end(), {0x09, 'd', 'e', 'e', 'p'});
    for (int i = 0; i < deepLists - 1; ++i) amf.insert(amf.end(), {0x09, 0x03, 0x01});
    amf.insert(amf.end(), {0x09, 0x01, 0x01, 0x01});
    return amf;
  };
  const rt::SharedObjectKey key = rt::SharedObjectKey::make("slot", "/");
  auto store = std::make_shared<rt::MemoryStore>();
  store->objects[key] = stored(rt::amf3::kMaxDepth);  // 65 tall with the record
  {
    rt::SharedObjectRegistry reg(store);
    LogCapture log;
    auto so = reg.getLocal("slot", "/");
    EXPECT_EQ(so->data().size(), 1u);
    EXPECT_EQ(so->data()["rank"].toNumber(), 3);
    EXPECT_EQ(so->membersDroppedOnRead(), std::vector<std::string>{"deep"});
    EXPECT_EQ(so->takeSetAsideCopy(), std::nullopt);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // Asking for the names does not use them up, unlike takeSetAsideCopy, which answers once.
    EXPECT_EQ(reg.getLocal("slot", "/")->membersDroppedOnRead(), std::vector<std::string>{"deep"});
    so->flush();
    EXPECT_TRUE(so->membersDroppedOnRead().empty());
  }
  // Read through a new registry, so the missing key shows that the flush really rewrote the stored
  // bytes.
  auto again = rt::SharedObjectRegistry(store).getLocal("slot", "/");
  EXPECT_TRUE(again->membersDroppedOnRead().empty());
  EXPECT_EQ(again->data()["rank"].toNumber(), 3);

  // That many lists plus the record around them nest one level past the limit, so the whole record
  // is set aside instead of losing one key.
  store->objects[key] = stored(rt::amf3::kMaxDroppedDepth);
  LogCapture log;
  auto damaged = rt::SharedObjectRegistry(store).getLocal("slot", "/");
  EXPECT_TRUE(damaged->data().empty());
  EXPECT_TRUE(damaged->membersDroppedOnRead().empty());
  ASSERT_EQ(store->setAsideLog.size(), 1u);
  EXPECT_NE(store->setAsideLog[0].second.find("nested deeper than"), std::string::npos) << store->setAsideLog[0].second;
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(DataDir, FlagThenEnvironmentThenHome) {
  // Restores a variable when the test ends, because the environment is shared with every other
  // test in the process. `saved` stays without a value if the variable was unset, so it is unset
  // again rather than set to an empty text.
  struct Env {
    const char* name;
    std::optional<std::string> saved;
    explicit Env(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) saved = v;
    }
    ~Env() {
      if (saved) setenv(name, saved->c_str(), 1);
      else unsetenv(name);
    }
    void set(const char* v) {
      if (v) setenv(name, v, 1);
      else unsetenv(name);
    }
  } data("CRISPORA_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
  // The flag and CRISPORA_DATA_DIR are used as they are, while XDG_DATA_HOME gets "crispora"
  // appended: "/xdg" gives "/xdg/crispora". A relative XDG_DATA_HOME is ignored and the folder
  // under HOME is used.
  struct Case {
    const char* flag;
    const char* data;
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/flag", "/env", "/xdg", "/flag"},
      {"", "/env", "/xdg", "/env"},
      {"", "", "/xdg", "/xdg/crispora"},
      {"", nullptr, "relative", "/home/p/.local/share/crispora"},
      {"", nullptr, nullptr, "/home/p/.local/share/crispora"},
  };
  home.set("/home/p");
  for (const auto& c : cases) {
    data.set(c.data);
    xdg.set(c.xdg);
    EXPECT_EQ(rt::resolveDataDir(c.flag), fs::path(c.expected)) << c.expected;
  }
  // Messages show where a file went with the home folder as "~".
  struct Shown {
    // The home folder must match as whole path parts: "/home/pat" begins with the letters of
    // "/home/p" but is not inside it, so it stays as it is. Dot segments are resolved first.
    const char* path;
    const char* shown;
  } shown[] = {{"/home/p/.local/share/crispora/backups", "~/.local/share/crispora/backups"},
               {"/home/p", "~"},
               {"/home/pat/x.png", "/home/pat/x.png"},
               {"/srv/../srv/backups/", "/srv/backups/"}};
  for (const auto& c : shown) EXPECT_EQ(rt::pathForPlayer(c.path), c.shown) << c.path;
  // A relative path is taken from the current folder, so both spellings show the same text.
  EXPECT_EQ(rt::pathForPlayer("rel/x.tullo"), rt::pathForPlayer(fs::current_path() / "rel/x.tullo"));
}

}  // namespace
