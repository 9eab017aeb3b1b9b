#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "gamecenter/GameCenterStore.hpp"
#include "rt/core/Log.hpp"
#include "rt/system/Files.hpp"
#include "support/AllocationMeter.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// The copies of a damaged file set aside beside it: "<name>.corrupt-<date>".
std::vector<fs::path> copiesOf(const fs::path& file) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string textOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LocalGameCenterStore, KeepsBestScoresAndHighestPercentsAcrossRuns) {
  fs::path dir = fs::temp_directory_path() / ("crispora-gc-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    gamecenter::LocalGameCenterStore store(dir);
    store.recordScore("board", 500);
    store.recordScore("board", 300);
    store.recordAchievement("badge1", 40);
    store.recordAchievement("badge1", 20);
  }
  gamecenter::LocalGameCenterStore again(dir);
  EXPECT_EQ(again.bestScores.at("board"), 500);
  EXPECT_EQ(again.achievements.at("badge1"), 40);
  // The lower score and the lower percent changed nothing, and are neither kept nor logged.
  EXPECT_EQ(again.history.size(), 1u);
  int logLines = 0;
  std::ifstream log(dir / "gamecenter.log.jsonl");
  for (std::string l; std::getline(log, l);) ++logLines;
  EXPECT_EQ(logLines, 2);

  // A damaged file is set aside, reported and replaced by an empty store.
  std::ofstream(dir / "gamecenter.json") << "{ not json";
  std::vector<std::string> errors;
  int sink = rt::log::addSink([&](rt::log::Level l, std::string_view m) {
    if (l == rt::log::Level::Error) errors.emplace_back(m);
  });
  gamecenter::LocalGameCenterStore damaged(dir);
  rt::log::removeSink(sink);
  EXPECT_TRUE(damaged.bestScores.empty());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(copiesOf(dir / "gamecenter.json").size(), 1u);
  fs::remove_all(dir);
}

// A crash in the middle of a write leaves "gamecenter.json.tmp-<pid>".
// The next start removes those of writers that are gone, and nothing else.
TEST(LocalGameCenterStore, StartingRemovesTemporaryFilesOfCrashedWrites) {
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);

  fs::path dir = fs::temp_directory_path() / ("crispora-gc-tmp-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The store's own writes use this process's id; another running process stands for a second game.
  const std::string dead = std::to_string(gone), running = std::to_string(::getppid());
  for (const std::string& name : {"gamecenter.json.tmp-" + dead, "gamecenter.json.tmp-" + running,
                                  "gamecenter.json.tmp-" + dead + "x", std::string("notes.txt")})
    std::ofstream(dir / name) << "{";
  {
    gamecenter::LocalGameCenterStore store(dir);
    store.recordAchievement("badge1", 50);
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept = {"gamecenter.json", "gamecenter.json.tmp-" + running,
                                   "gamecenter.json.tmp-" + dead + "x", "gamecenter.log.jsonl", "notes.txt"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
  EXPECT_EQ(gamecenter::LocalGameCenterStore(dir).achievements.at("badge1"), 50);
  fs::remove_all(dir);
}

// A records file written by hand, and the errors logged while a store reads it.
class DamagedRecords : public ::testing::Test {
 protected:
  ~DamagedRecords() override { rt::log::removeSink(sink_); }
  fs::path records() const { return dir.path() / "gamecenter.json"; }
  void write(const std::string& text) const { std::ofstream(records(), std::ios::binary) << text; }

  testing_support::TempDir dir;
  std::vector<std::string> errors;

 private:
  int sink_ = rt::log::addSink([this](rt::log::Level l, std::string_view m) {
    if (l == rt::log::Level::Error) errors.emplace_back(m);
  });
};

// One value in a place of the records that no record can hold: it is dropped,
// every other record is kept, the file as it was is kept aside, one error is
// logged, and the records written next read back clean.
TEST_F(DamagedRecords, AValueNoRecordCanHoldIsDroppedAndTheRestKept) {
  const std::map<std::string, std::int32_t> scores = {
      {"board", 500}, {"low", std::numeric_limits<std::int32_t>::min()}, {"high", std::numeric_limits<std::int32_t>::max()}};
  const std::map<std::string, double> percents = {{"badge1", 40}, {"badge2", 100}, {"badge3", 0}, {"badge4", 12.5}};
  const std::string goodScores = R"("board":500,"low":-2147483648,"high":2.147483647e9)";
  const std::string goodPercents = R"("badge1":40,"badge2":100,"badge3":0,"badge4":12.5)";
  const std::string goodEntry = R"({"category":"board","score":500,"time":1700000000000})";
  // Past the range of a double: nothing holds it, and it is one damaged value all the same.
  const std::string digits400 = "1" + std::string(399, '0');
  struct Row {
    const char* where;             // a value in a record, or a whole section
    const char* value;             // nullptr: the section is missing
    const char* logged = nullptr;  // in the one error logged, when it matters
  } rows[] = {
      {"score", "3000000000"}, {"score", "2147483648"}, {"score", "-2147483649"}, {"score", "1e20"},
      {"score", "-5e9"},       {"score", "12.5"},       {"score", R"("12")"},     {"score", "null"},
      {"score", "true"},       {"score", "[500]"},      {"score", "{}"},
      {"percent", "150"},      {"percent", "-1"},       {"percent", R"("40")"},   {"percent", "null"},
      {"percent", "false"},
      {"history score", "3000000000"}, {"history score", "1e20"}, {"history score", "-5e9"},
      {"history score", "0.5"},        {"history score", R"("7")"}, {"history score", "null"},
      {"history time", R"("noon")"},   {"history time", "null"},    {"history time", "1e300"},
      {"history category", "5"},       {"history category", "null"},
      {"history entry", "5"},          {"history entry", "null"},   {"history entry", R"({"category":"board"})"},
      {"bestScores", "[500]"},         {"bestScores", "7"},         {"bestScores", nullptr},
      {"achievements", R"("all")"},    {"achievements", nullptr},
      {"history", "{}"},               {"history", "null"},         {"history", nullptr},
      {"score", "1e400", R"(bestScores["bad"] = 1e400)"},
      {"score", digits400.c_str(), R"(bestScores["bad"] = 1000000000000000000000000000000000000...)"},
      {"percent", "-1e400", R"(achievements["bad"] = -1e400)"},
      {"history time", "1e400", "history[1].time = 1e400"},
      {"history score", "-1e400", "history[1].score = -1e400"},
  };
  for (const Row& row : rows) {
    const std::string where = row.where, value = row.value ? row.value : "(missing)";
    SCOPED_TRACE(where + " = " + value);
    std::map<std::string, std::string> sections = {{"bestScores", "{" + goodScores + "}"},
                                                   {"achievements", "{" + goodPercents + "}"},
                                                   {"history", "[" + goodEntry + "]"}};
    if (where == "score") sections["bestScores"] = "{" + goodScores + R"(,"bad":)" + value + "}";
    if (where == "percent") sections["achievements"] = "{" + goodPercents + R"(,"bad":)" + value + "}";
    if (where == "history score")
      sections["history"] = "[" + goodEntry + R"(,{"category":"board","score":)" + value + R"(,"time":1700000000001}])";
    if (where == "history time")
      sections["history"] = "[" + goodEntry + R"(,{"category":"board","score":600,"time":)" + value + "}]";
    if (where == "history category")
      sections["history"] = "[" + goodEntry + R"(,{"category":)" + value + R"(,"score":600,"time":1700000000001}])";
    if (where == "history entry") sections["history"] = "[" + value + "," + goodEntry + "]";
    if (sections.contains(where)) {
      if (row.value) sections[where] = value;
      else sections.erase(where);
    }
    std::string text = "{";
    for (const auto& [name, section] : sections) text += (text.size() > 1 ? ",\n\"" : "\"") + name + "\": " + section;
    text += "}";
    for (const auto& copy : copiesOf(records())) fs::remove(copy);
    write(text);
    errors.clear();

    const auto expectKept = [&](const gamecenter::GameCenterStore& store) {
      EXPECT_EQ(store.bestScores, where == "bestScores" ? decltype(scores){} : scores);
      EXPECT_EQ(store.achievements, where == "achievements" ? decltype(percents){} : percents);
      if (where == "history") {
        EXPECT_TRUE(store.history.empty());
      } else if (store.history.size() == 1) {
        EXPECT_EQ(store.history[0].category, "board");
        EXPECT_EQ(store.history[0].score, 500);
        EXPECT_EQ(store.history[0].timeMs, 1700000000000.0);
      } else {
        ADD_FAILURE() << store.history.size() << " history entries";
      }
    };
    {
      gamecenter::LocalGameCenterStore store(dir.path());
      expectKept(store);
      EXPECT_EQ(errors.size(), 1u);
      if (row.logged && !errors.empty()) {
        EXPECT_NE(errors[0].find(row.logged), std::string::npos) << errors[0];
      }
      const auto copies = copiesOf(records());
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(textOf(copies[0]), text);
    }
    errors.clear();
    gamecenter::LocalGameCenterStore again(dir.path());
    expectKept(again);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// While it lives, this thread is held to the files' permissions as a player who
// is not root is: root's rights to pass over them are put down, then taken up again.
class HeldToPermissions {
 public:
  HeldToPermissions() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) lowered[cap / 32].effective &= ~(1u << (cap % 32));
    lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~HeldToPermissions() {
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
  }
  HeldToPermissions(const HeldToPermissions&) = delete;
  HeldToPermissions& operator=(const HeldToPermissions&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

std::string nestedLists(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// What becomes of the damaged file.
enum class Kept {
  MovedAside,   // moved beside it as it was; the store starts without it
  CopiedAside,  // copied beside it as it was; its valid records are kept and written back
  LeftAlone,    // left where it is, and not written over in this run
};

// Files nested deep, strange or unreadable: each is logged once, kept as it was,
// never crashes or hangs the game, and the store plays on with what it could read.
TEST_F(DamagedRecords, EachDeepStrangeOrUnreadableFileIsLoggedOnceAndKeptAsItWas) {
  const std::string deep = nestedLists(100000);
  const std::string deepObjects = [] {
    std::string t;
    for (int i = 0; i < 100000; ++i) t += R"({"a":)";
    return t + "1" + std::string(100000, '}');
  }();
  const auto records = [](const std::string& scores, const std::string& percents, const std::string& history) {
    return R"({"bestScores":{)" + scores + R"(},"achievements":{)" + percents + R"(},"history":[)" + history + "]}";
  };
  const auto text = [](std::string t) { return [t](const fs::path& f) { std::ofstream(f, std::ios::binary) << t; }; };
  const auto fifo = [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); };
  const std::string entry = R"({"category":"b","score":5,"time":1700000000000})";
  std::string huge = R"({"bestScores":{)";
  for (int i = 0; huge.size() <= std::size_t{5} << 20; ++i)
    huge += "\"board" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  huge += R"("b":5},"achievements":{},"history":[]})";
  const std::map<std::string, std::int32_t> none, b5 = {{"b", 5}};

  struct Row {
    const char* what;
    const char* file;  // the damaged one, in the data folder
    std::function<void(const fs::path& file)> make;
    Kept kept;
    std::map<std::string, std::int32_t> scores;  // what the store reads
    const char* logged;                          // in the one error logged
    bool held = false;                           // the store opens while held to the permissions
  } rows[] = {
      {"nested 100,000 lists deep", "gamecenter.json", text(deep), Kept::MovedAside, none, "the records are an array"},
      {"nested 100,000 objects deep", "gamecenter.json", text(deepObjects), Kept::CopiedAside, none,
       "bestScores is missing"},
      {"a score nested 100,000 deep", "gamecenter.json", text(records(R"("a":)" + deep + R"(,"b":5)", "", "")),
       Kept::CopiedAside, b5, R"(bestScores["a"] = an array)"},
      {"an achievement nested 100,000 deep", "gamecenter.json",
       text(records(R"("b":5)", R"("badge1":)" + deep, "")), Kept::CopiedAside, b5, R"(achievements["badge1"] = an array)"},
      {"a history entry nested 100,000 deep", "gamecenter.json", text(records(R"("b":5)", "", deep + "," + entry)),
       Kept::CopiedAside, b5, "history[0] = an array"},
      // A history entry's field nested deep is there, and of the wrong kind.
      {"a history entry's score nested 100,000 lists deep", "gamecenter.json",
       text(records(R"("b":5)", "", entry + R"(,{"category":"b","score":)" + deep + R"(,"time":1})")),
       Kept::CopiedAside, b5, "history[1].score = an array"},
      {"a history entry's category nested 100,000 objects deep", "gamecenter.json",
       text(records(R"("b":5)", "", entry + R"(,{"category":)" + deepObjects + R"(,"score":5,"time":1})")),
       Kept::CopiedAside, b5, "history[1].category = an object"},
      // What is not JSON as nlohmann read it stays refused whole.
      {"a name in overlong UTF-8", "gamecenter.json", text(records("\"b\":5,\"\xc0\x80\":6", "", "")), Kept::MovedAside,
       none, "syntax error"},
      {"a category of a surrogate in UTF-8", "gamecenter.json",
       text(records(R"("b":5)", "", "{\"category\":\"\xed\xa0\x80\",\"score\":5,\"time\":1}")), Kept::MovedAside, none,
       "syntax error"},
      {"a lone surrogate escaped in a name", "gamecenter.json", text(records(R"("b":5,"\ud800x":6)", "", "")),
       Kept::MovedAside, none, "syntax error"},
      {"a lone surrogate escaped after names with escaped quotes", "gamecenter.json",
       text(records(R"("b":5,"q\"\\":1,"\\\"":2,"\ud800x":6)", "", "")), Kept::MovedAside, none, "syntax error"},
      {"content after the records", "gamecenter.json", text(records(R"("b":5)", "", "") + " x"), Kept::MovedAside, none,
       "syntax error"},
      {"an unfinished text after the records", "gamecenter.json", text(records(R"("b":5)", "", "") + " \"x"),
       Kept::MovedAside, none, "syntax error"},
      {"a second value after the records", "gamecenter.json", text(records(R"("b":5)", "", "") + "{}"),
       Kept::MovedAside, none, "syntax error"},
      {"an unfinished word after the records", "gamecenter.json", text(records(R"("b":5)", "", "") + " tru"),
       Kept::MovedAside, none, "syntax error"},
      {"an unfinished number after the records", "gamecenter.json", text(records(R"("b":5)", "", "") + " 12"),
       Kept::MovedAside, none, "syntax error"},
      {"an unfinished text holding a brace after the records", "gamecenter.json",
       text(records(R"("b":"}")", "", "") + " \"}"), Kept::MovedAside, none, "syntax error"},
      {"a comment", "gamecenter.json", text("/* scores */" + records(R"("b":5)", "", "")), Kept::MovedAside, none,
       "syntax error"},
      {"NaN as a score", "gamecenter.json", text(records(R"("b":NaN)", "", "")), Kept::MovedAside, none,
       "syntax error"},
      {"Infinity as a percent", "gamecenter.json", text(records(R"("b":5)", R"("badge1":Infinity)", "")),
       Kept::MovedAside, none, "syntax error"},
      {"a form feed between values", "gamecenter.json", text(records("\"b\":5,\f\"c\":6", "", "")), Kept::MovedAside,
       none, "syntax error"},
      {"an empty file", "gamecenter.json", text(""), Kept::MovedAside, none, "syntax error"},
      // Of two values under one name the later counts; a long text is shown cut.
      {"a score given twice, the later a long text", "gamecenter.json",
       text(records(R"("b":5,"c":7,"c":")" + std::string(100, 'x') + "\"", "", "")), Kept::CopiedAside, b5,
       R"(bestScores["c"] = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...)"},
      {"a second damaged file beside an earlier copy", "gamecenter.json",
       [&](const fs::path& f) {
         // The name a copy made now takes, and the one after it.
         const std::string now = f.string() + ".corrupt-" + rt::localTimeText("%Y%m%d-%H%M%S");
         for (const auto& copy : {now, now + "-2"}) std::ofstream(copy) << "{ the first damaged file";
         std::ofstream(f) << "{ the second damaged file";
       },
       Kept::MovedAside, none, "syntax error"},
      {"far larger than any real records", "gamecenter.json", text(huge), Kept::MovedAside, none, "larger than 4 MiB"},
      {"a FIFO", "gamecenter.json", fifo, Kept::MovedAside, none, "not a regular file"},
      {"a FIFO for the report log", "gamecenter.log.jsonl", fifo, Kept::MovedAside, none, "not a regular file"},
      {"records the player may not read", "gamecenter.json",
       [&](const fs::path& f) {
         std::ofstream(f) << records(R"("b":5)", "", entry);
         fs::permissions(f, fs::perms::none);
       },
       Kept::LeftAlone, none, "Permission denied", true},
      {"damaged, in a folder that refuses the copy", "gamecenter.json",
       [&](const fs::path& f) {
         std::ofstream(f) << records(R"("b":5,"c":0.5)", "", "");
         fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       Kept::LeftAlone, b5, "could not be copied aside", true},
      {"not JSON, in a folder that refuses to move it", "gamecenter.json",
       [&](const fs::path& f) {
         std::ofstream(f) << "{ not json";
         fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       Kept::LeftAlone, none, "could not be set aside", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TempDir data;
    const fs::path file = data.path() / row.file, json = data.path() / "gamecenter.json";
    row.make(file);
    const bool wasFifo = fs::is_fifo(file);
    const std::string before = wasFifo ? "" : textOf(file);
    std::map<fs::path, std::string> others;
    for (const auto& e : fs::directory_iterator(data.path()))
      if (e.path() != file) others[e.path()] = textOf(e.path());
    errors.clear();
    {
      std::unique_ptr<gamecenter::LocalGameCenterStore> store;
      if (row.held) {
        HeldToPermissions held;
        // The rights are put down: this thread may not read the file, or not write into the folder.
        const auto refused = [](const fs::path& p, int flags) {
          const int fd = ::open(p.c_str(), flags | O_CLOEXEC, 0600);
          if (fd >= 0) ::close(fd);
          return fd < 0 && errno == EACCES;
        };
        ASSERT_TRUE(refused(file, O_RDONLY) || refused(data.path() / "probe", O_WRONLY | O_CREAT));
        store = std::make_unique<gamecenter::LocalGameCenterStore>(data.path());
      }
      fs::permissions(data.path(), fs::perms::owner_all);
      if (!wasFifo) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      if (!store) store = std::make_unique<gamecenter::LocalGameCenterStore>(data.path());
      EXPECT_EQ(store->bestScores, row.scores);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(row.logged), std::string::npos) << errors[0];
      // The game plays on and reports.
      store->recordScore("new", 7);
      store->flush();
    }
    std::vector<fs::path> copies;
    for (const auto& copy : copiesOf(file))
      if (!others.contains(copy)) copies.push_back(copy);
    if (row.kept == Kept::LeftAlone) {
      EXPECT_TRUE(copies.empty());
      EXPECT_EQ(textOf(file), before);
    } else {
      ASSERT_EQ(copies.size(), 1u);
      if (wasFifo) {
        EXPECT_TRUE(fs::is_fifo(copies[0]));
      } else {
        EXPECT_EQ(textOf(copies[0]), before);
      }
      // What was kept, and the report of this run, were written; a new start reads them without a word.
      EXPECT_NE(textOf(file).find("new"), std::string::npos);
      errors.clear();
      auto expected = row.scores;
      expected["new"] = 7;
      EXPECT_EQ(gamecenter::LocalGameCenterStore(data.path()).bestScores, expected);
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // Nothing else in the folder changed: an earlier copy is never replaced.
    for (const auto& [path, was] : others) {
      if (path == json) continue;
      EXPECT_EQ(textOf(path), was) << path;
    }
  }
}

// What lies below a history entry's field is passed over as the file is read,
// so a field far wider than any record's costs about what reading the file
// does: up to three times its bytes to read it whole (the read makes sure it
// has not grown). Built, its empty objects would take ten times more.
TEST_F(DamagedRecords, WhatLiesBelowAHistoryEntrysFieldIsNotBuilt) {
  std::string wide = "[{}";
  for (int i = 0; i < 100000; ++i) wide += ",{}";
  write(R"({"bestScores":{},"achievements":{},"history":[{"category":)" + wide + R"(],"score":5,"time":1}]})");
  const auto fileBytes = static_cast<std::size_t>(fs::file_size(records()));
  testing_support::AllocationMeter meter;
  gamecenter::LocalGameCenterStore store(dir.path());
  EXPECT_LT(meter.bytes(), 8 * fileBytes);
  EXPECT_TRUE(store.history.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("history[0].category = an array"), std::string::npos) << errors[0];
}

// A list far longer than any record's, where no record lies or of entries no
// record can take, is passed over as it is read, at about what reading the
// file costs; built, its empty objects took forty times more, and the time to
// build them grew with the square of its length. So are lists nested as deep
// as the file is long: yajl's stack of them takes a byte a level, in a block
// that grows to twice its size, so that its blocks add up to at most twice the file.
// Grown by what yajl asks for, 128 bytes at a time, each growth moved the whole
// stack, and the cost grew with the square of the depth.
TEST_F(DamagedRecords, ALongOrDeepListIsNotBuilt) {
  std::string objects = "{}";
  for (int i = 1; i < 100000; ++i) objects += ",{}";
  const std::string deep = nestedLists(1 << 20);
  const std::string sections = R"("bestScores":{"b":5},"achievements":{})";
  const std::map<std::string, std::int32_t> none, b5 = {{"b", 5}};
  struct Row {
    const char* what;
    std::string text;
    std::map<std::string, std::int32_t> scores;
    const char* logged;    // nullptr: read without a word
    std::size_t most = 4;  // the most bytes allocated for each byte of the file
  } rows[] = {
      {"beside the records", "{" + sections + R"(,"history":[],"x":[)" + objects + "]}", b5, nullptr},
      {"as the records", "[" + objects + "]", none, "the records are an array"},
      {"as history entries", "{" + sections + R"(,"history":[)" + objects + "]}", b5,
       "history[0].category is missing and 99999 more"},
      {"nested deep beside the records", "{" + sections + R"(,"history":[],"x":)" + deep + "}", b5, nullptr, 8},
      {"nested deep as the records", deep, none, "the records are an array", 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    write(row.text);
    errors.clear();
    testing_support::AllocationMeter meter;
    gamecenter::LocalGameCenterStore store(dir.path());
    EXPECT_LT(meter.bytes(), row.most * row.text.size());
    EXPECT_EQ(store.bestScores, row.scores);
    EXPECT_TRUE(store.history.empty());
    ASSERT_EQ(errors.size(), row.logged ? 1u : 0u);
    if (row.logged) {
      EXPECT_NE(errors[0].find(row.logged), std::string::npos) << errors[0];
    }
  }
}

// Files nlohmann read, odd as they are, still read without a word: a leading
// byte-order mark, NUL bytes after the records (as a crash may leave them),
// escaped and non-ASCII names, a number too near zero for a double (it reads
// as 0), and a name given twice (the later value counts).
TEST_F(DamagedRecords, OddFilesThatWereReadAreReadAlike) {
  const auto file = [](const std::string& scores, const std::string& history) {
    return R"({"bestScores":{)" + scores + R"(},"achievements":{},"history":[)" + history + "]}";
  };
  struct Row {
    const char* what;
    std::string text;
    std::map<std::string, std::int32_t> scores;
    std::size_t history = 0;
  } rows[] = {
      {"a byte-order mark", "\xEF\xBB\xBF" + file(R"("b":5)", ""), {{"b", 5}}},
      {"NUL bytes after the records", file(R"("b":5)", "") + std::string("\0\0\0 x", 6), {{"b", 5}}},
      {"escaped and non-ASCII names", file(R"("b\u00e9\ud83d\ude00\n\u0000":5,"é":6)", ""),
       {{std::string("b\u00e9\U0001F600\n\0", 9), 5}, {"é", 6}}},
      {"a number too near zero", file(R"("b":1e-400)", ""), {{"b", 0}}},
      {"numbers too near zero, negative and far past any exponent",
       file(R"("b":-1e-400,"c":-0.001e-99999999999999999999)", ""), {{"b", 0}, {"c", 0}}},
      {"names with escaped quotes and backslashes before one that is not ASCII",
       file(R"("q\"\\":1,"\\\"":2,"é\"":3)", ""), {{"q\"\\", 1}, {"\\\"", 2}, {"é\"", 3}}},
      {"a score given twice", file(R"("b":"five","b":5)", ""), {{"b", 5}}},
      {"a section given twice", R"({"bestScores":7,"bestScores":{"b":5},"achievements":{},"history":[]})", {{"b", 5}}},
      {"a history entry's field given twice",
       file("", R"({"category":{},"category":"b","score":[],"score":5,"time":1})"), {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    write(row.text);
    errors.clear();
    {
      gamecenter::LocalGameCenterStore store(dir.path());
      EXPECT_EQ(store.bestScores, row.scores);
      EXPECT_EQ(store.history.size(), row.history);
      store.recordScore("new", 7);
    }
    EXPECT_TRUE(copiesOf(records()).empty());
    auto expected = row.scores;
    expected["new"] = 7;
    EXPECT_EQ(gamecenter::LocalGameCenterStore(dir.path()).bestScores, expected);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// A percent the records could not read back is refused, and nothing is recorded.
TEST_F(DamagedRecords, APercentOutsideZeroToHundredIsRefused) {
  {
    gamecenter::LocalGameCenterStore store(dir.path());
    store.recordAchievement("badge1", 40);
    for (double percent : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0, 100.5}) {
      SCOPED_TRACE(percent);
      EXPECT_THROW(store.recordAchievement("badge2", percent), std::invalid_argument);
      EXPECT_THROW(store.recordAchievement("badge1", percent), std::invalid_argument);
    }
    EXPECT_EQ(store.achievements, (std::map<std::string, double>{{"badge1", 40}}));
  }
  EXPECT_EQ(gamecenter::LocalGameCenterStore(dir.path()).achievements, (std::map<std::string, double>{{"badge1", 40}}));
  EXPECT_TRUE(errors.empty());
}

// A name that is not UTF-8 could not be written: it is refused as it is
// reported, with an error, and the records made after it are written and read
// back. Kept, it failed every later write of the run.
TEST_F(DamagedRecords, ANameThatIsNotUtf8IsRefusedAndLaterRecordsAreWritten) {
  const struct Row {
    const char* what;
    std::string name;
  } rows[] = {
      {"a stray continuation byte", "board\x80"},  {"a sequence cut short", "board\xe2\x82"},
      {"Latin-1", "caf\xe9"},                     {"overlong", "\xc0\x80"},
      {"a surrogate", "\xed\xa0\x80"},            {"past U+10FFFF", "\xf4\x90\x80\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TempDir data;
    errors.clear();
    {
      gamecenter::LocalGameCenterStore store(data.path());
      EXPECT_FALSE(store.recordScore(row.name, 5));
      EXPECT_FALSE(store.recordAchievement(row.name, 50));
      ASSERT_EQ(errors.size(), 2u);
      for (const std::string& e : errors) EXPECT_NE(e.find("is not UTF-8"), std::string::npos) << e;
      EXPECT_TRUE(store.recordScore("board", 7));
      EXPECT_TRUE(store.recordAchievement("badge1", 40));
      store.flush();
    }
    EXPECT_EQ(errors.size(), 2u) << errors.back();
    gamecenter::LocalGameCenterStore again(data.path());
    EXPECT_EQ(again.bestScores, (std::map<std::string, std::int32_t>{{"board", 7}}));
    EXPECT_EQ(again.achievements, (std::map<std::string, double>{{"badge1", 40}}));
    EXPECT_EQ(again.history.size(), 1u);
    const std::string log = textOf(data.path() / "gamecenter.log.jsonl");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
  }
}


// The records a store holds, as a later start compares them.
struct Held {
  std::map<std::string, std::int32_t> scores;
  std::map<std::string, double> percents;
  std::vector<std::tuple<std::string, std::int32_t, double>> history;
  explicit Held(const gamecenter::GameCenterStore& s) : scores(s.bestScores), percents(s.achievements) {
    for (const auto& e : s.history) history.emplace_back(e.category, e.score, e.timeMs);
  }
  bool operator==(const Held&) const = default;
};

std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

// What the store writes, and the errors logged as it writes and as it reads back.
class WrittenRecords : public DamagedRecords {};

// What the store writes reads back as it was: every best score and percent,
// under names of any UTF-8 and control characters, percents and times that
// need all their digits, -0 among them; and of the history, which keeps its
// newest entries in memory as in the file, each entry with its time.
TEST_F(WrittenRecords, ReadBackAsTheyWereWithTheNewestHistory) {
  constexpr std::size_t cap = gamecenter::GameCenterStore::kMaxHistory;
  const std::vector<std::string> names = {"board", "tab\tquote\"back\\slash/", std::string("nul\0\x01\x1f\x7f end", 11),
                                          "\u00e9\u4e2d\U0001F600\u2028", std::string(300, 'x')};
  const double percents[] = {0.1 + 0.2, std::nextafter(100.0, 0.0), std::numeric_limits<double>::denorm_min(), -0.0,
                             100.0 / 3, 1e-300, 12.5, 100};
  const double times[] = {1700000000000.5, -8.64e15, 8.64e15, 0.1, -0.0, 1.2345678901234567e12, 0};
  // With the lowest and the highest score, two more entries than bests: the history just full, one past it, and more.
  for (const std::size_t bests : {cap - 2, cap - 1, cap + 50}) {
    SCOPED_TRACE(bests);
    const fs::path folder = dir.path() / std::to_string(bests);
    std::optional<Held> held;
    {
      gamecenter::LocalGameCenterStore store(folder);
      for (std::size_t i = 0; i < std::size(percents); ++i)
        store.recordAchievement(names[i % names.size()] + std::to_string(i), percents[i]);
      // Each a new best: the lowest and highest scores first, then rising ones under each name in turn.
      std::vector<std::pair<std::string, std::int32_t>> bestsMade = {
          {"low", std::numeric_limits<std::int32_t>::min()}, {"high", std::numeric_limits<std::int32_t>::max()}};
      for (std::size_t i = 0; i < bests; ++i)
        bestsMade.emplace_back(names[i % names.size()], static_cast<std::int32_t>(i));
      for (const auto& [name, score] : bestsMade) ASSERT_TRUE(store.recordScore(name, score));
      ASSERT_EQ(store.history.size(), std::min(bestsMade.size(), cap));
      for (std::size_t i = 0; i < store.history.size(); ++i) {
        const auto& made = bestsMade[bestsMade.size() - store.history.size() + i];
        EXPECT_EQ(std::pair(store.history[i].category, store.history[i].score), made) << i;
      }
      for (std::size_t i = 0; i < store.history.size(); ++i) store.history[i].timeMs = times[i % std::size(times)];
      held.emplace(store);
    }
    gamecenter::LocalGameCenterStore again(folder);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(copiesOf(folder / "gamecenter.json").empty());
    ASSERT_EQ(Held(again), *held);
    // Equal is not enough for a double: -0 is equal to 0.
    auto percent = again.achievements.begin();
    for (const auto& [name, was] : held->percents) EXPECT_EQ(bitsOf((percent++)->second), bitsOf(was)) << name;
    for (std::size_t i = 0; i < again.history.size(); ++i)
      EXPECT_EQ(bitsOf(again.history[i].timeMs), bitsOf(std::get<2>(held->history[i]))) << i;
  }
}

// The records go through yajl's generator straight into the temporary file,
// gathered a piece of 64 KiB at a time: a write of a few MiB allocates a few
// pieces' worth, never a copy of the file.
TEST_F(WrittenRecords, AWriteHoldsNoCopyOfTheFile) {
  constexpr std::size_t piece = 64 * 1024;
  gamecenter::LocalGameCenterStore store(dir.path());
  for (int i = 0; i < 3500; ++i) store.achievements[fmt::format("{:04}", i) + std::string(1000, 'x')] = 50;
  store.recordScore("board", 5);
  testing_support::AllocationMeter meter;
  store.flush();
  const std::size_t written = meter.bytes();
  const auto fileBytes = static_cast<std::size_t>(fs::file_size(records()));
  ASSERT_GT(fileBytes, std::size_t{3} << 20);
  EXPECT_LT(written, 3 * piece) << fileBytes << " bytes written";
  EXPECT_EQ(gamecenter::LocalGameCenterStore(dir.path()).achievements.size(), 3500u);
}

// Records that would be larger than a start reads are written within it, and
// the next start reads them without a word and sets nothing aside: what matters
// least goes first (the oldest history, then the lowest percents, then the
// lowest best scores), with one logged error. A file read whole may grow as it
// is written again: "1e8" is written 100000000.
TEST_F(WrittenRecords, RecordsPastWhatAStartReadsLoseWhatMattersLeastAndReadBack) {
  constexpr std::size_t cap = gamecenter::GameCenterStore::kMaxHistory;
  constexpr std::size_t most = gamecenter::LocalGameCenterStore::kMaxRecordBytes;
  const auto manyEntries = [] {
    std::string t = R"({"bestScores":{"board":58253},"achievements":{"badge1":40,"badge2":150},"history":[)";
    for (int i = 0; i < 58254; ++i)
      t += (i > 0 ? "," : "") + std::string(R"({"category":"board","score":)") + std::to_string(i) +
           R"(,"time":1700000000000})";
    return t + "]}";
  }();
  const auto shortScores = [] {
    std::string t = R"({"achievements":{"badge1":40,"badge2":150,"badge3":100},"history":[)"
                    R"({"category":"board","score":5,"time":1700000000000}],"bestScores":{"board":5)";
    for (int i = 0;; ++i) {
      const std::string score =
          fmt::format(R"(,"{:06} {:>100}":{}e{})", i, "a board the game never had", 1 + i % 9, 1 + i % 8);
      if (t.size() + score.size() + 2 > most) return t + "}}";
      t += score;
    }
  }();
  struct Row {
    const char* what;
    std::string file;  // "" for none
    std::function<void(gamecenter::GameCenterStore&)> play;
    std::size_t damaged;  // errors logged by the first start
    std::size_t history;  // entries kept
    bool drops;           // whether the write drops records
  } rows[] = {
      {"a compact file of 58,254 history entries, one percent damaged", manyEntries, {}, 1, cap, false},
      {"a file of best scores written short, one percent damaged", shortScores, {}, 1, 0, true},
      {"achievements under long names, more than a file holds", "",
       [](gamecenter::GameCenterStore& s) {
         for (int i = 0; i < 4300; ++i)
           s.achievements[fmt::format("{:04}", i) + std::string(1000, 'x')] = i % 100 + 0.5;
         s.recordScore("board", 5);
       },
       0, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::TempDir data;
    const fs::path file = data.path() / "gamecenter.json";
    if (!row.file.empty()) {
      ASSERT_LE(row.file.size(), most);
      std::ofstream(file, std::ios::binary) << row.file;
    }
    errors.clear();
    std::optional<Held> before, kept;
    {
      gamecenter::LocalGameCenterStore store(data.path());
      EXPECT_EQ(errors.size(), row.damaged);
      if (row.play) row.play(store);
      before.emplace(store);
      errors.clear();
      store.flush();
      kept.emplace(store);
      ASSERT_EQ(errors.size(), row.drops ? 1u : 0u);
      if (row.drops) {
        EXPECT_NE(errors[0].find("dropped"), std::string::npos) << errors[0];
      }
    }
    EXPECT_LE(fs::file_size(file), most);
    const auto copies = copiesOf(file);
    errors.clear();
    gamecenter::LocalGameCenterStore again(data.path());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(copiesOf(file), copies);
    EXPECT_TRUE(Held(again) == *kept);

    // The history keeps its newest entries; a record goes only when all that matters less has gone.
    EXPECT_EQ(kept->history.size(), row.history);
    EXPECT_TRUE(std::equal(kept->history.rbegin(), kept->history.rend(), before->history.rbegin()));
    const auto lowestWent = [](const auto& was, const auto& left) {
      std::optional<double> highestGone, lowestLeft;
      for (const auto& [name, v] : was) {
        const double value = v;
        if (left.contains(name)) lowestLeft = std::min(lowestLeft.value_or(value), value);
        else highestGone = std::max(highestGone.value_or(value), value);
      }
      if (highestGone && lowestLeft) {
        EXPECT_LE(*highestGone, *lowestLeft);
      }
      return highestGone.has_value();
    };
    const bool percentsWent = lowestWent(before->percents, kept->percents);
    const bool scoresWent = lowestWent(before->scores, kept->scores);
    EXPECT_EQ(percentsWent || scoresWent, row.drops);
    if (percentsWent) {
      EXPECT_TRUE(kept->history.empty());
    }
    if (scoresWent) {
      EXPECT_TRUE(kept->percents.empty());
    }
  }
}
}  // namespace
