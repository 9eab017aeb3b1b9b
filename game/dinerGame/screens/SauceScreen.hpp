#pragma once
// The sauce station. Not yet built beyond its queue: the fryer's bowls wait in
// `wingQueue`; the rest has only the interface the game shell uses, so that a
// day can be set up, run and released.
#include <memory>
#include <utility>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"

namespace dinerGame::models {
class WingOrder;
}

namespace dinerGame::screens {

class SauceScreen : public StationScreen {
 public:
  explicit SauceScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  virtual void restoreSoundAfterAd() {}
  // A bowl from the fryer joins the queue; the station takes it up later.
  void addToWingQueue(std::shared_ptr<models::WingOrder> bowl) { wingQueue.push_back(std::move(bowl)); }

  // Bowls waiting to be sauced, oldest first.
  std::vector<std::shared_ptr<models::WingOrder>> wingQueue;

 protected:
  SauceScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
