/*
 * Checks the folder-based dialog service without any user interface: how a suggested name is
 * cleaned, how a free save name is found, and how files are listed and picked. Answers come
 * through a callback as an optional path, where an empty optional means cancelled.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "rt/net/FileDialogService.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Creates a small file and moves its time back, so that the order by age does not depend on how
// fast the test runs.
void touch(const fs::path& p, int ageSeconds) {
  std::ofstream(p) << "x";
  fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
}

TEST(FileDialogs, SuggestedNamesBecomePlainFileNames) {
  // Only the part after the last slash or backslash counts. Leading dots and spaces are dropped, a
  // line break becomes an underscore, and if nothing is left, as with "dir/", the name is
  // "backup".
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"tullosfrostelle_backup_2.tullo", "tullosfrostelle_backup_2.tullo"},
      {"../../etc/passwd", "passwd"},
      {"C:\\Users\\x\\slot.tullo", "slot.tullo"},
      {"...hidden.tullo", "hidden.tullo"},
      {" . .x", "x"},
      {"", "backup"},
      {"dir/", "backup"},
      {"..", "backup"},
      {"a\nb.tullo", "a_b.tullo"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::plainFileName(c.in), c.out) << c.in;
}

TEST(FileDialogs, SavingNeverTakesAnExistingName) {
  TempDir dir;
  rt::FolderDialogService dialogs(dir.path() / "backups");
  std::optional<fs::path> got;
  auto keep = [&](std::optional<fs::path> p) { got = std::move(p); };

  // The path part is dropped, so the target stays inside the backups folder.
  dialogs.chooseSaveTarget("../b.tullo", keep);
  EXPECT_EQ(got, dir.path() / "backups" / "b.tullo");  // the folder need not exist yet
  fs::create_directories(dir.path() / "backups");
  touch(dir.path() / "backups" / "b.tullo", 0);
  touch(dir.path() / "backups" / "b (2).tullo", 0);
  dialogs.chooseSaveTarget("b.tullo", keep);
  // The plain name and "(2)" both exist, so the first free number is 3.
  EXPECT_EQ(got, dir.path() / "backups" / "b (3).tullo");
}

TEST(FileDialogs, OpenListsMatchingFilesNewestFirst) {
  TempDir dir;
  touch(dir.path() / "old.tullo", 300);
  touch(dir.path() / "new.TULLO", 10);
  touch(dir.path() / "middle.tullo", 100);
  // This one and the next two must not be listed: a wrong extension, a name that starts with a
  // dot, and a folder whose name would match.
  touch(dir.path() / "notes.txt", 0);
  touch(dir.path() / ".hidden.tullo", 0);
  fs::create_directory(dir.path() / "folder.tullo");

  rt::FolderDialogService dialogs(dir.path());
  std::vector<std::optional<fs::path>> answers;
  auto keep = [&](std::optional<fs::path> p) { answers.push_back(std::move(p)); };
  std::vector<rt::FileFilter> filters{rt::FileFilter("Tullo Backup Files", "*.tullo")};

  dialogs.chooseOpenFile(filters, keep);
  ASSERT_TRUE(dialogs.choosing());
  std::vector<std::string> names;
  for (const auto& e : dialogs.entries()) names.push_back(e.name);
  // "new.TULLO" is listed too, so the pattern ignores case.
  EXPECT_EQ(names, (std::vector<std::string>{"new.TULLO", "middle.tullo", "old.tullo"}));
  // Moving past the end stops at the last of the three entries, index 2. One step back then
  // confirms index 1, the middle file.
  dialogs.moveSelection(5);
  EXPECT_EQ(dialogs.selected(), 2u);
  dialogs.moveSelection(-1);
  dialogs.confirm();
  EXPECT_FALSE(dialogs.choosing());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], dir.path() / "middle.tullo");

  // A second request cancels one still open; cancelling answers nothing.
  dialogs.chooseOpenFile(filters, keep);
  // One filter can hold several patterns separated by semicolons. Here only notes.txt matches, and
  // the request still open above is answered as cancelled.
  dialogs.chooseOpenFile({rt::FileFilter("Text", "*.jpg; *.txt")}, keep);
  ASSERT_EQ(dialogs.entries().size(), 1u);
  dialogs.cancel();
  // Nothing is open any more, so this adds no answer. The three expected are the picked file, the
  // replaced request and the cancelled one.
  dialogs.cancel();
  EXPECT_EQ(answers, (std::vector<std::optional<fs::path>>{dir.path() / "middle.tullo", std::nullopt, std::nullopt}));
}

}  // namespace
