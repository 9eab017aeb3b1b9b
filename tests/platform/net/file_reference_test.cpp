/*
 * Checks saving, browsing and loading through a file reference, and the refusal of a URL load.
 * Dialog answers are scripted in advance, and the headless host's clock has to advance before a
 * result is delivered. Each test therefore starts a request, advances time, and then compares the
 * recorded events in order. Real files in a temporary folder show what was actually written or
 * read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "rt/app/HeadlessHost.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/events/IOErrorEvent.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/net/URLLoader.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing_support::TempDir;
using testing_support::readFileBytes;

// Every answer a dispatcher gives, in order, as "type" or "ioError:<id>".
struct Answers {
  std::vector<std::string> seen;
  void listen(rt::EventDispatcher& d) {
    for (const char* type : {rt::Event::SELECT, rt::Event::COMPLETE, rt::Event::CANCEL, rt::IOErrorEvent::IO_ERROR})
      d.addEventListener(type, [this](rt::Event& e) {
        // The cast gives null for events of other classes, so only an error event gets its number
        // added. The listeners hold a pointer to this object, so it must stay in place while
        // events can still arrive.
        auto* io = dynamic_cast<rt::IOErrorEvent*>(&e);
        seen.push_back(io ? e.type() + ":" + std::to_string(io->errorID) : e.type());
      });
  }
};

struct FileFixture : ::testing::Test {
  // The setting is global, so the destructor turns it back on for the tests that follow. It keeps
  // expected errors out of the test output.
  FileFixture() { rt::log::setStderrFallback(false); }
  ~FileFixture() override { rt::log::setStderrFallback(true); }
  TempDir dir;
  rt::HeadlessHost host;
  rt::ScriptedDialogService dialogs;
  // Declared after the dialogs it refers to, so it is destroyed before them.
  rt::FileDialogScope scope{dialogs};
  rt::FileReference ref;
  Answers answers;
};

using FileReferenceTest = FileFixture;

TEST_F(FileReferenceTest, SaveAnswersOnALaterTick) {
  // The cases run in order and depend on each other: the third treats the file written by the
  // first as a folder, which makes the write fail after a name was already chosen.
  struct Case {
    const char* what;
    std::optional<fs::path> choice;
    std::vector<std::string> expected;
  } cases[] = {
      {"written", dir.path() / "out" / "slot.tullo", {"select", "complete"}},
      {"cancelled", std::nullopt, {"cancel"}},
      {"into a file that is no folder", dir.path() / "out" / "slot.tullo" / "x.tullo", {"select", "ioError:2038"}},
  };
  answers.listen(ref);
  rt::ByteArray data;
  data.writeUTFBytes("backup bytes");
  for (const auto& c : cases) {
    answers.seen.clear();
    dialogs.saveAnswers.push_back(c.choice);
    ref.save(data, "tullosfrostelle_backup_2.tullo");
    EXPECT_TRUE(answers.seen.empty()) << c.what;
    // One request at a time: the first save is still waiting for its tick, so another on the same
    // reference throws.
    EXPECT_THROW(ref.save(data, "again.tullo"), rt::IllegalOperationError) << c.what;
    host.advanceTime(1);
    EXPECT_EQ(answers.seen, c.expected) << c.what;
  }
  EXPECT_EQ(readFileBytes(dir.path() / "out" / "slot.tullo"), data.bytes);
  // The chosen name is kept even though writing to it failed.
  EXPECT_EQ(ref.name(), "x.tullo");
  // Three and not six, so the saves that threw never reached the dialog.
  EXPECT_EQ(dialogs.suggestedNames.size(), 3u);
}

TEST_F(FileReferenceTest, BrowseThenLoadReadsTheChosenFile) {
  fs::path file = dir.path() / "a.tullo";
  std::ofstream(file) << "zzz";
  answers.listen(ref);
  // No file has been chosen yet, so there is nothing to load.
  EXPECT_THROW(ref.load(), rt::IllegalOperationError);

  // Used up in order, one for each browse: a cancel, a real file, and a path where no file exists.
  dialogs.openAnswers = {std::nullopt, file, dir.path() / "missing.tullo"};
  std::vector<rt::FileFilter> filters{rt::FileFilter("Tullo Backup Files", "*.tullo")};
  EXPECT_TRUE(ref.browse(filters));
  host.advanceTime(1);
  EXPECT_EQ(answers.seen, (std::vector<std::string>{"cancel"}));

  ref.browse(filters);
  host.advanceTime(1);
  EXPECT_EQ(ref.name(), "a.tullo");
  // Choosing a file sets the name only. The bytes arrive after load and another tick.
  EXPECT_EQ(ref.data(), nullptr);
  ref.load();
  host.advanceTime(1);
  ASSERT_NE(ref.data(), nullptr);
  EXPECT_EQ(ref.data()->bytes, (Bytes{'z', 'z', 'z'}));

  ref.browse(filters);
  host.advanceTime(1);
  ref.load();
  host.advanceTime(1);
  // A missing file can still be selected. The failure shows only when it is loaded, as an error
  // event and not an exception.
  EXPECT_EQ(answers.seen, (std::vector<std::string>{"cancel", "select", "complete", "select", "ioError:2038"}));
  EXPECT_EQ(dialogs.openFilters.at(0).at(0).extension, "*.tullo");
}

TEST_F(FileReferenceTest, AReferenceDroppedBeforeItsAnswerHearsNothing) {
  dialogs.saveAnswers.push_back(dir.path() / "late.tullo");
  auto early = std::make_unique<rt::FileReference>();
  int heard = 0;
  early->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++heard; });
  early->save(rt::ByteArray(Bytes{1}), "late.tullo");
  // Destroys the reference while its save is pending. The tick that follows must cope with it
  // being gone and call no listener.
  early.reset();
  host.advanceTime(1);
  EXPECT_EQ(heard, 0);
}

TEST_F(FileReferenceTest, TheBackupsFolderKeepsEverySave) {
  rt::FolderDialogService folder(dir.path() / "backups");
  // Takes the place of the fixture's scripted dialogs for the rest of this test, so the saves go
  // to a real folder.
  rt::FileDialogScope windowDialogs(folder);
  answers.listen(ref);
  for (std::uint8_t n : {std::uint8_t{1}, std::uint8_t{2}}) {
    // Both rounds suggest the same name. The second finds it taken and gets " (2)", so the first
    // file keeps its byte.
    ref.save(rt::ByteArray(Bytes{n}), "../tullosfrostelle_backup_1.tullo");
    host.advanceTime(1);
  }
  EXPECT_EQ(answers.seen, (std::vector<std::string>{"select", "complete", "select", "complete"}));
  EXPECT_EQ(readFileBytes(dir.path() / "backups" / "tullosfrostelle_backup_1.tullo"), Bytes{1});
  EXPECT_EQ(readFileBytes(dir.path() / "backups" / "tullosfrostelle_backup_1 (2).tullo"), Bytes{2});
}

TEST_F(FileReferenceTest, URLLoaderRefusesOnALaterTick) {
  rt::URLLoader loader;
  answers.listen(loader);
  loader.load(rt::URLRequest("https://example.com/ad.json"));
  // The refusal must not arrive inside load itself, so a caller that adds its listeners just after
  // load still hears it.
  EXPECT_TRUE(answers.seen.empty());
  host.advanceTime(1);
  EXPECT_EQ(answers.seen, (std::vector<std::string>{"ioError:2032"}));
}

}  // namespace
