#pragma once
// The counter of a working day on the headless runtime: the customer side of
// CustomerDay plus a HUD whose clip holds the ticket holder and which records
// the switches and hints asked of it, the real ticket manager, and a build
// station that can set out a finished plate to take a ticket.
#include <memory>
#include <string>
#include <vector>

#include "CustomerDay.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/FoodPlate.hpp"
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
  void disableStationButtons() override { stationButtonsOff = true; }
  bool stationButtonsOff = false;
  rt::Ref<rt::MovieClip> ticketHolder;
  std::vector<std::string> transitions;
  std::vector<std::string> hints;
};

// A build station reduced to what the tickets use: its scene's plate holder and
// trash button, and a finished plate with its ticket holder in place.
class TrayBuildScreen : public dinerGame::screens::BuildScreen {
 public:
  explicit TrayBuildScreen(dinerGame::core::GameModule* game) : BuildScreen(game, dinerGame::core::StandIn{}) {
    clip = rt::make<rt::MovieClip>();
    for (const char* name : {"plateholder", "trash_btn", "done_btn"}) {
      auto part = rt::make<rt::MovieClip>();
      part->setName(name);
      clip->addChild(part);
    }
  }
  dinerGame::models::FoodPlate& setOutFinishedPlate() {
    currentPlate = std::make_shared<dinerGame::models::FoodPlate>(gameObj);
    auto holder = rt::make<rt::MovieClip>();
    holder->setX(currentPlate->ticketHolderTargetX);
    holder->setY(currentPlate->ticketHolderTargetY);
    currentPlate->clip->addChild(holder);
    currentPlate->ticketHolderClip = holder;
    return *currentPlate;
  }
  // Where the plate's ticket holder lies in the build scene.
  rt::Point trayOrigin() const {
    return {currentPlate->clip->x() + currentPlate->ticketHolderClip->x(),
            currentPlate->clip->y() + currentPlate->ticketHolderClip->y()};
  }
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
    game.gameStage->addChild(build->clip);
    game.buildScreen = rt::adoptOwned<dinerGame::screens::BuildScreen>(std::move(madeBuild));
    game.ticketManager = rt::makeOwned<dinerGame::managers::TicketManager>(&game);
  }
  ~CounterDay() {
    if (game.ticketManager) game.ticketManager->destroy();
    if (build->currentPlate && build->currentPlate->clip) build->currentPlate->destroy();
  }

  dinerGame::managers::TicketManager& tickets() { return *game.ticketManager; }
};

}  // namespace counter_test
