/*
 * Drives the on-screen file list through a headless host: a file reference asks for a file, the
 * overlay shows the matches, and simulated clicks and keys answer. It also checks that the overlay
 * covers the game below it and leaves the stage once an answer is given.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "rt/app/HeadlessHost.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/FileChooserOverlay.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/text/TextField.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kEscape = 27, kDown = 40;

TEST(FileChooserOverlay, PicksABackupByClickAndCancelsWithEscape) {
  testing_support::TempDir dir;
  for (auto [name, age] : {std::pair{"old.tullo", 300}, {"new.tullo", 10}, {"mid.tullo", 100}}) {
    std::ofstream(dir.path() / name) << name;
    // The files are created almost together, so their ages are set by hand. Newest first gives
    // new, mid, old, which differs from alphabetical order.
    fs::last_write_time(dir.path() / name, fs::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  rt::HeadlessHost host;
  // The game underneath: it must not hear clicks while the list is shown.
  auto game = rt::make<rt::Sprite>();
  game->graphics().beginFill(0x00FF00);
  game->graphics().drawRect(0, 0, 640, 480);
  int gameClicks = 0;
  game->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event&) { ++gameClicks; });
  host.stage().addChild(game);

  rt::FolderDialogService dialogs(dir.path());
  rt::FileDialogScope scope(dialogs);
  rt::FileChooserOverlay overlay(dialogs, host.stage());
  EXPECT_EQ(overlay.root(), nullptr);

  rt::FileReference ref;
  std::vector<std::string> seen;
  for (const char* type : {rt::Event::SELECT, rt::Event::CANCEL})
    ref.addEventListener(type, [&](rt::Event& e) { seen.push_back(e.type()); });

  ref.browse({rt::FileFilter("Tullo Backup Files", "*.tullo")});
  ASSERT_NE(overlay.root(), nullptr);
  // The last child is drawn on top, so the overlay must be the last one to receive clicks before
  // the game.
  EXPECT_EQ(host.stage().getChildAt(host.stage().numChildren() - 1), overlay.root());
  // Reads the label of a row, relying on the text field being its first child.
  auto nameOf = [&](const char* row) {
    return host.find(row).as<rt::DisplayObjectContainer>()->getChildAt(0).as<rt::TextField>()->text();
  };
  EXPECT_EQ(nameOf("file0"), "new.tullo");
  EXPECT_EQ(nameOf("file2"), "old.tullo");

  host.pointerDown(2, 2);  // the backdrop
  host.pointerUp(2, 2);
  EXPECT_EQ(gameClicks, 0);

  // Moves the selection from row 0 to row 1. The click below still picks the row it lands on, not
  // the selected one.
  host.runtime().keyDown(kDown, 0);
  host.advanceTime(1);
  EXPECT_EQ(dialogs.selected(), 1u);
  host.click("file2");
  // The answer arrives on a tick, not inside the click, so time must pass before the name is
  // checked.
  host.advanceTime(1);
  EXPECT_EQ(ref.name(), "old.tullo");
  EXPECT_EQ(overlay.root(), nullptr);

  ref.browse({rt::FileFilter("Tullo Backup Files", "*.tullo")});
  host.runtime().keyDown(kEscape, 0);
  host.advanceTime(1);
  host.advanceTime(1);
  EXPECT_EQ(overlay.root(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"select", "cancel"}));
  // Only the game is left, so neither round left an overlay behind.
  EXPECT_EQ(host.stage().numChildren(), 1);
}

}  // namespace
