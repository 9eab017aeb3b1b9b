#pragma once
// The plate-building station. Not yet built: this class has only the interface
// the game shell uses, so that a day can be set up, run and released, and the
// queue in which the sauce station's finished bowls wait.
#include <memory>
#include <utility>
#include <vector>

#include "dinerGame/screens/StationScreen.hpp"
#include "rt/display/Ref.hpp"
#include "rt/geom/Point.hpp"

namespace rt {
class DisplayObjectContainer;
}

namespace dinerGame::models {
class Ticket;
class WingOrder;
}

namespace dinerGame::screens {

class BuildScreen : public StationScreen {
 public:
  explicit BuildScreen(core::GameModule* gameObj) : StationScreen(gameObj) {}

  virtual void restoreSoundAfterAd() {}
  // A sauced bowl from the sauce station, oldest first.
  void addToWingQueue(std::shared_ptr<models::WingOrder> bowl) { wingQueue.push_back(std::move(bowl)); }

  // Outside the training, may hint at the arrangement the hanging ticket asks for.
  virtual void checkForPatternTraining() {}
  // What a ticket dropped on the plate's tray needs of the current plate: its
  // ticket holder while it can take a ticket (finished, no ticket yet, not
  // sliding out), else null; where that holder lies in the build scene; taking
  // the ticket and sending the plate out; hiding the trash button.
  virtual rt::Ref<rt::DisplayObjectContainer> plateTicketHolder() const { return nullptr; }
  virtual rt::Point plateTicketHolderOrigin() const { return {}; }
  virtual void takeTicketOnPlate(const std::shared_ptr<models::Ticket>& /*ticket*/) {}
  virtual void hideTrashButton() {}

  std::vector<std::shared_ptr<models::WingOrder>> wingQueue;

 protected:
  BuildScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}
};

}  // namespace dinerGame::screens
