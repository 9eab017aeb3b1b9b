#pragma once
// The hiring day's story screen: the restaurant's dining room in the player's
// lobby colours, then, after continue, the waiters that can be hired: the
// premade waiters the player's chef is not, and a custom one. A premade waiter
// is hired at once and the unlock cards follow; the custom one opens the
// first-time waiter editor.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/core/StandIn.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Bitmap;
class Event;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::data {
class WorkerData;
}

namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class HireWaiterScreen {
 public:
  static constexpr const char* CLIP_SYMBOL = "hireWaiterMC";
  static constexpr const char* DINING_SYMBOL = "giveOrderDiningMC";

  // The offered waiter types for the player's chef, in panel order.
  static std::vector<std::string> offersFor(const std::string& chef);

  HireWaiterScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params);
  HireWaiterScreen(const HireWaiterScreen&) = delete;
  HireWaiterScreen& operator=(const HireWaiterScreen&) = delete;
  virtual ~HireWaiterScreen();

  void setupScreen();
  void setupPanelOptions();
  void clickContinue(rt::Event& event);
  void clickPanelOne(rt::Event& event);
  void clickPanelTwo(rt::Event& event);
  void clickPanelThree(rt::Event& event);
  void chooseType(const std::string& type);
  void startClosingScreen() { isClosing = true; }
  void animateScreen(rt::Event& event);
  void closeHireWaiterScreen();
  // Removes the screen's listeners and clips.
  virtual void destroy();

  bool isClosing = false;
  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> container;
  rt::Ref<rt::MovieClip> clip;
  std::string selectedCharacter = "zovid";
  std::unique_ptr<models::Worker> workerZadud;
  std::unique_ptr<models::Worker> workerVovez;
  std::unique_ptr<models::Worker> workerCustom1;
  std::unique_ptr<models::Worker> workerCustom2;
  std::vector<std::string> panelNames;
  rt::Ref<rt::Bitmap> backgroundBitmap;
  rt::Ref<rt::MovieClip> diningClip;

 protected:
  HireWaiterScreen(core::GameModule* gameObj, core::StandIn);

 private:
  // The appearance records of the preview figures, which must outlive them.
  std::vector<std::unique_ptr<data::WorkerData>> looks;
  rt::ListenerScope listeners;
  rt::ListenerScope frames;
};

}  // namespace dinerGame::screens
