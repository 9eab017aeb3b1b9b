#pragma once
// The plate-building station. Not yet built: this class has only the interface
// the game shell uses, so that a day can be set up, run and released, and the
// queue in which the sauce station's finished bowls wait.
#include <memory>
#include <utility>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"

namespace dinerGame::models {
class WingOrder;
}

namespace dinerGame::screens {

class BuildScreen : public StationScreen {
 public:
  explicit BuildScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  virtual void restoreSoundAfterAd() {}
  // A sauced bowl from the sauce station, oldest first.
  void addToWingQueue(std::shared_ptr<models::WingOrder> bowl) { wingQueue.push_back(std::move(bowl)); }

  std::vector<std::shared_ptr<models::WingOrder>> wingQueue;

 protected:
  BuildScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
