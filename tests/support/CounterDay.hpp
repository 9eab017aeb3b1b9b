#pragma once
// The counter of a working day on the headless runtime: the customer side of
// CustomerDay plus a HUD whose clip holds the ticket holder and which records
// the switches and hints asked of it, the real ticket manager, and a build
// station whose plate tray can be made ready, full or sliding out.
#include <memory>
#include <string>
#include <vector>

#include "CustomerDay.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/screens/BuildScreen.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "rt/display/MovieClip.hpp"

namespace counter_test {

class RecordingHud : public dinerGame::screens::GameHUD {
 public:
  explicit RecordingHud(dinerGame::core::GameModule* game) : GameHUD(game, dinerGame::core::StandIn{}) {
    clip = rt::make<rt::MovieClip>();
    ticketHolder = rt::make<rt::MovieClip>();
    ticketHolder->setName("ticket_holder");
    clip->addChild(ticketHolder);
    currentStation = "order";
  }
  void startTransition(const std::string& name, bool) override { transitions.push_back(name); }
  void showContextTraining(const std::string& label) override {
    hints.push_back(label);
    whichContextTraining = label;
  }
  void removeContextTraining() override { whichContextTraining = "none"; }
  rt::Ref<rt::MovieClip> ticketHolder;
  std::vector<std::string> transitions;
  std::vector<std::string> hints;
};

// The plate's tray: its ticket holder lies at `origin` in the build scene.
class TrayBuildScreen : public dinerGame::screens::BuildScreen {
 public:
  explicit TrayBuildScreen(dinerGame::core::GameModule* game) : BuildScreen(game, dinerGame::core::StandIn{}) {
    holder = rt::make<rt::MovieClip>();
  }
  rt::Ref<rt::DisplayObjectContainer> plateTicketHolder() const override {
    return ready && !taken ? rt::Ref<rt::DisplayObjectContainer>(holder) : nullptr;
  }
  rt::Point plateTicketHolderOrigin() const override { return origin; }
  void takeTicketOnPlate(const std::shared_ptr<dinerGame::models::Ticket>& ticket) override { taken = ticket; }
  void checkForPatternTraining() override { ++patternChecks; }
  void hideTrashButton() override { trashHidden = true; }

  rt::Ref<rt::MovieClip> holder;
  rt::Point origin{20, 200};
  bool ready = true;
  std::shared_ptr<dinerGame::models::Ticket> taken;
  int patternChecks = 0;
  bool trashHidden = false;
};

struct CounterDay : customers_test::CustomerDay {
  RecordingHud* hud = nullptr;
  TrayBuildScreen* build = nullptr;

  CounterDay() {
    auto madeHud = std::make_unique<RecordingHud>(&game);
    hud = madeHud.get();
    game.hud = rt::adoptOwned<dinerGame::screens::GameHUD>(std::move(madeHud));
    game.clip->addChild(hud->clip);
    auto madeBuild = std::make_unique<TrayBuildScreen>(&game);
    build = madeBuild.get();
    game.buildScreen = rt::adoptOwned<dinerGame::screens::BuildScreen>(std::move(madeBuild));
    game.ticketManager = rt::makeOwned<dinerGame::managers::TicketManager>(&game);
  }
  ~CounterDay() {
    if (game.ticketManager) game.ticketManager->destroy();
  }

  dinerGame::managers::TicketManager& tickets() { return *game.ticketManager; }
};

}  // namespace counter_test
