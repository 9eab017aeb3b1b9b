#pragma once
// The heartbeat of a working day: on every frame of the game stage it advances
// the day clock and updates the HUD, the customer manager and all eight
// stations, shown or not. One instance per day: setupGame creates it, startGame
// starts it, removeGame destroys it, so the clock starts at 0 every day.
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
class KeyboardEvent;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::events {

class GameControls {
 public:
  // Keeps the game object; registers nothing.
  explicit GameControls(core::GameModule* gameObj);
  GameControls(const GameControls&) = delete;
  GameControls& operator=(const GameControls&) = delete;
  virtual ~GameControls();

  core::GameModule* gameObj;
  // Frames of the day that ran while the game was not paused: the day's time base.
  double gameplayTimer = 0;
  // getTimer() at the previous frame, for the frame-rate readout.
  double lastTime = 0;

  // The cycle runs from the next frame of the game stage; the stage takes the
  // keyboard focus.
  void setupGameCycle();
  void gameCycle(rt::Event& event);
  void keyListener(rt::KeyboardEvent& event);
  void resetKeyFocus();
  // Safe when the cycle was never registered.
  void removeGameCycle();
  void destroy();

 private:
  rt::ListenerScope listeners;
};

}  // namespace dinerGame::events
