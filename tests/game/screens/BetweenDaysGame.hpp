#pragma once
// The whole game on a headless stage with recording doubles for the day's
// objects, and the real screens between two days: the end-of-day results, the
// between-days panel, the unlock cards and the start-of-day scene. The mini-game,
// the shop, the lobby editor and the parade stay recorded, the hire screen too
// unless asked for.
#include <memory>
#include <string>

#include "dinerGame/screens/HireWaiterScreen.hpp"
#include "dinerGame/screens/StartDayScreen.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "dinerGame/screens/UnlockScreen.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/assets/MenuScreen.hpp"
#include "support/ShellGame.hpp"

namespace screens_test {

class BetweenDaysGame : public testing_support::RecordingGame {
 public:
  using RecordingGame::RecordingGame;
  bool realUnlock = true;
  bool realStartDay = true;
  bool realHire = false;

 protected:
  rt::Owned<dinerGame::screens::StartDayScreen> newStartDayScreen() override {
    log.add("startDay");
    return realStartDay ? GameModule::newStartDayScreen() : RecordingGame::newStartDayScreen();
  }
  rt::Owned<dinerGame::screens::UnlockScreen> newUnlockScreen(bool flag) override {
    log.add(flag ? "unlock(true)" : "unlock(false)");
    return realUnlock ? GameModule::newUnlockScreen(flag) : RecordingGame::newUnlockScreen(flag);
  }
  rt::Owned<dinerGame::screens::HireWaiterScreen> newHireWaiterScreen() override {
    return realHire ? GameModule::newHireWaiterScreen() : RecordingGame::newHireWaiterScreen();
  }
};

struct BetweenDaysShell {
  BetweenDaysShell() {
    host.stage().addChild(game.clip);
    game.initGame();
  }
  ~BetweenDaysShell() { rt::detach(game.clip); }

  // The content of the open panel with that label, or null.
  template <class T>
  T* panel(const std::string& label) const {
    for (const auto& p : game.apiHelper->api->screenSet)
      if (p->getLabel() == label) return dynamic_cast<T*>(p->gameClass.get());
    return nullptr;
  }
  bool called(const std::string& call) const {
    for (const auto& c : log.calls)
      if (c == call) return true;
    return false;
  }
  // Runs frames until `done` or the limit; answers whether it came.
  template <class Done>
  bool runUntil(Done done, int limit = 900) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host.runFrames(1);
    }
    return done();
  }

  rt::HeadlessHost host{testing_support::ShellGame::stage1024()};
  assets::LibraryScope installed{testing_support::gameArt().library, testing_support::gameArt().sounds};
  std::shared_ptr<rt::MemoryStore> store = std::make_shared<rt::MemoryStore>();
  rt::SharedObjectRegistry registry{store};
  rt::SharedObjectScope storeScope{registry};
  rt::RecordingLinkService links;
  rt::LinkServiceScope linkScope{links};
  testing_support::TraceCapture trace;
  testing_support::CallLog log;
  BetweenDaysGame game{log};
};

}  // namespace screens_test
