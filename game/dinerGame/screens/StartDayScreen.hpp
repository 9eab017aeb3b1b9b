#pragma once
// The opening scene of a working day on the overlay layer; at its end it calls
// GameModule::startGame, then GameModule::removeStartDayScreen. Not yet built:
// it shows nothing and hands the day over on its first frame.
#include "dinerGame/core/StandIn.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace rt {
class Event;
}

namespace dinerGame::screens {

class StartDayScreen {
 public:
  explicit StartDayScreen(core::GameModule* gameObj);
  StartDayScreen(const StartDayScreen&) = delete;
  StartDayScreen& operator=(const StartDayScreen&) = delete;
  virtual ~StartDayScreen();

  // Removes the screen's listeners and clips.
  virtual void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;

 protected:
  StartDayScreen(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

 private:
  void handOver(rt::Event& event);
  rt::ListenerScope listeners;
};

}  // namespace dinerGame::screens
