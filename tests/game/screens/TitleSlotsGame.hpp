#pragma once
// The game started headless with its real title screen and save-slot panel,
// scripted file dialogs and a log of the sounds played. The day and the story
// screens past the slot screen are the shell's recording doubles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ShellGame.hpp"
#include "support/SoundLog.hpp"
#include "support/TempDir.hpp"
#include "dinerGame/screens/SlotSelectScreen.hpp"
#include "dinerGame/screens/SplashScreen.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/net/FileDialogService.hpp"
#include "rt/net/FileReference.hpp"
#include "rt/text/TextField.hpp"

namespace title_slots_test {

class TitleSlotsGame : public ::testing::Test, public testing_support::ShellGame {
 protected:
  TitleSlotsGame();
  ~TitleSlotsGame() override;
  // No handler of a test may fail uncaught: the frame loop would only log it.
  void TearDown() override;

  dinerGame::screens::SplashScreen& title();
  dinerGame::screens::SlotSelectScreen& slots();
  marrowby::api::MarrowbyAPI& api();
  rt::MovieClip& titleClip() { return *title().clip; }
  rt::MovieClip& slotClip() { return *slots().clip; }
  rt::Ref<rt::MovieClip> slotGroup(int n);
  // The title again, as a return from a game shows it.
  void reopenTitle(bool useIris);

  // Real pointer input at the middle of a child of a screen's clip; the press
  // must reach it, so a covered or hidden button fails the test.
  void press(rt::MovieClip& clip, const std::string& path);
  void pressObject(const rt::DisplayObject& target);
  void frames(int n) { host.runFrames(n); }
  // Starts from the title and runs until the slot page rests on screen.
  void openSlotScreen();
  // A saved game in the slot, as the slot list reads it.
  void saveSlot(int n, const std::string& name, double score, double rank);
  rt::Value record(int n);
  // The day was built (setupGame ran).
  bool dayBuilt() const;

  testing_support::TempDir temp;
  rt::ScriptedDialogService dialogs;
  rt::FileDialogScope dialogScope{dialogs};
  testing_support::SoundLog sounds;
  std::vector<std::string> uncaught;

 private:
  int errorSink_ = 0;
};

}  // namespace title_slots_test
