#pragma once
// The scene in front of the restaurant that opens every working day, on the
// overlay layer: the day number, the chef arriving, three customers outside
// and hints of the first orders. On the scene's last frame it starts the day
// (GameModule::startGame) and asks the game object to remove it.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/core/StandIn.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {
class Worker;
}

namespace rt {
class Event;
}

namespace dinerGame::screens {

class StartDayScreen {
 public:
  static constexpr const char* CLIP_SYMBOL = "startDayMC";
  static constexpr int STAND_FRAME = 66;
  static constexpr int OVERJOYED_FRAME = 72;

  // What the reading customer does: the rig's label, and the prop holder with
  // the label it stops at (empty for none).
  struct Activity {
    const char* label;
    const char* prop;
    const char* propLabel;
  };
  static Activity activityFor(double r);

  explicit StartDayScreen(core::GameModule* gameObj);
  StartDayScreen(const StartDayScreen&) = delete;
  StartDayScreen& operator=(const StartDayScreen&) = delete;
  virtual ~StartDayScreen();

  void setupScreen();
  void updateScreen(rt::Event& event);
  void setupCustomers();
  void setupCustomerModel(rt::MovieClip& rig, const std::string& clipName);
  void setupOrderHints();
  void destroyCustomerModel(rt::MovieClip& rig);
  // Removes the screen's clips; the scene's end has already removed the frame handler.
  virtual void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::unique_ptr<models::Worker> worker;
  std::string originalQuality;
  // The customer numbers on show: crossing, reading, foreground (none on a small screen).
  std::vector<double> customersShown;

 protected:
  StartDayScreen(core::GameModule* gameObj, core::StandIn);

 private:
  rt::ListenerScope listeners;
};

}  // namespace dinerGame::screens
