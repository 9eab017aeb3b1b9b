#pragma once
// The unlock cards between the between-days panel and the start of the day:
// what is new today (the hired waiter, pay day, a season, a holiday, a new
// customer, each new topping) as full-screen cards played one after another
// without input. A card's effect (the wage, a revealed topping, badge progress)
// happens as it is set up. From the hiring day on, while no waiter exists, it
// shows nothing and hands over to the hire screen instead.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/core/StandIn.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
}

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class UnlockScreen {
 public:
  // The card kind's symbol.
  static const char* cardSymbol(const std::string& kind);

  UnlockScreen(core::GameModule* gameObj, bool fromHire);
  UnlockScreen(const UnlockScreen&) = delete;
  UnlockScreen& operator=(const UnlockScreen&) = delete;
  virtual ~UnlockScreen();

  void decideLineup(bool fromHire);
  void setupScreen();
  void updateScreen(rt::Event& event);
  void setupNewUnlock();
  void destroyCurrentUnlock();
  void finishUnlocks();
  void showNewHireScreen();
  void setupPayDay();
  void setupNewHire();
  void setupTopping();
  void setupCustomer();
  // Removes the screen's listeners and clips.
  virtual void destroy();
  void buildCustomer(double n);
  void destroyCustomer();

  bool shouldShowNewHire = false;
  core::GameModule* gameObj;
  std::vector<std::string> lineupTypes;
  std::vector<rt::Value> lineupDetails;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> subclip;
  std::unique_ptr<models::Worker> worker;
  rt::Ref<rt::MovieClip> customerClip;
  rt::Ref<rt::MovieClip> toppingClip;
  int currentLineupIndex = -1;
  int moneyFrame = 40;

 protected:
  UnlockScreen(core::GameModule* gameObj, core::StandIn);

 private:
  const std::string& currentKind() const;
  rt::ListenerScope listeners;
};

}  // namespace dinerGame::screens
