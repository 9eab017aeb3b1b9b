/*
 * Drives the real title screen and save-slot panel through pointer input and reads the outcome
 * back from the game object and the stored slots. Screens are looked up afresh on every call,
 * since reopening the title replaces the object, and a lookup that finds nothing throws.
 * openSlotScreen leads from the title to the resting slot page, while saveSlot and record reach
 * the slots' storage without any screen.
 */
#include "TitleSlotsGame.hpp"

#include <algorithm>
#include <stdexcept>

#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "rt/core/Log.hpp"
#include "rt/net/SharedObject.hpp"
#include "support/PointerInput.hpp"

namespace title_slots_test {

TitleSlotsGame::TitleSlotsGame() : ShellGame(true) {
  // The sink captures this, so the destructor has to take it out before uncaught is gone.
  errorSink_ = rt::log::addSink([this](rt::log::Level level, std::string_view line) {
    if (level == rt::log::Level::Error) uncaught.emplace_back(line);
  });
}

TitleSlotsGame::~TitleSlotsGame() { rt::log::removeSink(errorSink_); }

void TitleSlotsGame::TearDown() { EXPECT_EQ(uncaught, std::vector<std::string>{}); }

dinerGame::screens::SplashScreen& TitleSlotsGame::title() {
  if (!game.splashScreen) throw std::runtime_error("no title screen");
  return *game.splashScreen;
}

dinerGame::screens::SlotSelectScreen& TitleSlotsGame::slots() {
  // The panel is recognised by the class of its content; other content, or none, gives a null cast
  // and is passed over.
  for (auto& panel : api().screenSet)
    if (auto* content = dynamic_cast<dinerGame::screens::SlotSelectScreen*>(panel->gameClass.get())) return *content;
  throw std::runtime_error("no slot screen");
}

marrowby::api::MarrowbyAPI& TitleSlotsGame::api() { return *game.apiHelper->api; }

rt::Ref<rt::MovieClip> TitleSlotsGame::slotGroup(int n) {
  return slotClip().path<rt::MovieClip>("slots.slot" + std::to_string(n) + "MC");
}

void TitleSlotsGame::reopenTitle(bool useIris) {
  game.removeSplashScreen();
  game.showSplashScreen(useIris);
}

void TitleSlotsGame::press(rt::MovieClip& clip, const std::string& path) {
  SCOPED_TRACE(path);
  pressObject(*clip.pathObject(path));
}

void TitleSlotsGame::pressObject(const rt::DisplayObject& target) { testing_support::pressAtMiddle(host, target); }

void TitleSlotsGame::openSlotScreen() {
  if (!game.splashScreen) game.showSplashScreen(false);
  press(titleClip(), "play_btn");
  // The title leaves some frames after the press; the wait gives up after 60 frames instead of
  // hanging.
  for (int i = 0; i < 60 && game.splashScreen; ++i) frames(1);
  ASSERT_EQ(openPanels("SlotSelect"), 1);
  // The panel slides in and the slot page with it.
  frames(30);
}

void TitleSlotsGame::saveSlot(int n, const std::string& name, double score, double rank) {
  auto slot = registry.getLocal("tulloscrisporahd" + std::to_string(n), "/");
  rt::Object& data = slot->data();
  data["playername"] = name;
  data["score"] = score;
  data["tips"] = 0;
  data["rank"] = rank;
  data["day"] = rank + 1;  // a rank rises at most once a day
  slot->flush();
}

rt::Value TitleSlotsGame::record(int n) {
  return registry.getLocal("tulloscrisporahd" + std::to_string(n), "/")->dataRecord();
}

bool TitleSlotsGame::dayBuilt() const {
  return std::find(log.calls.begin(), log.calls.end(), "new customers") != log.calls.end();
}

}  // namespace title_slots_test
