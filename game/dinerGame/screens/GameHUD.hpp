#pragma once
// The heads-up display of a working day, on the overlay layer above the
// stations. Every change of station goes through it: a fade to black, the
// exchange of the active station at full black (inside updateHUD, so the old
// station's deactivateScreen and the new one's activateScreen run in the same
// frame step), and a fade back. It also owns the station buttons and rings, the
// pause and menu buttons, mute, the photo button, the door-chime and fryer timer
// alerts, and the layer in which the training and context hints show.
//
// One HUD exists per day, from setupGame to removeGame. What the game object and
// the stations call is virtual, so their tests can put a double in its place.
#include <filesystem>
#include <string>

#include "dinerGame/core/StandIn.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Event;
class MouseEvent;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::screens {

class StationScreen;

class GameHUD {
 public:
  // Keeps the game object and builds the clip (setupScreen).
  explicit GameHUD(core::GameModule* gameObj);
  GameHUD(const GameHUD&) = delete;
  GameHUD& operator=(const GameHUD&) = delete;
  virtual ~GameHUD();

  void setupScreen();
  // Puts the edge-anchored elements (menu, photo, pause and sound buttons, the
  // ticket rail's ends, the photo notice and an edge hint) at the visible
  // area's edges, as the set-up does.
  virtual void placeEdgeElements();
  // Once per day, from startGame: the mute button, then the instant switch to "order".
  virtual void startHUD();
  // Asks for a switch to a station ("order", "takeOrder", "diningTakeOrder",
  // "grill", "sauce", "build", "giveOrder", "diningGiveOrder" or "ending");
  // instant starts from full black. Ignored while a switch is under way.
  virtual void startTransition(const std::string& name, bool instant = false);
  // Exchanges the stations; updateHUD calls it at full black.
  void triggerTransition();
  // The per-frame step, while the day runs (not while paused).
  virtual void updateHUD();

  virtual void disableStationButtons();
  void enableStationButtons();
  // A customer (or, with isWaiter, the waiter with a dining order) starts entering.
  virtual void showCustomerAlert(bool isWaiter);
  // A fryer alarm rang; the amount has no effect.
  virtual void showTimerAlert(double amount = 0);
  virtual void hideTimerAlerts();
  virtual void updateMuteButton();

  void clickOrder(rt::MouseEvent& event);
  void clickGrill(rt::MouseEvent& event);
  void clickSauce(rt::MouseEvent& event);
  void clickBuild(rt::MouseEvent& event);
  void clickPause(rt::MouseEvent& event);
  void clickMenu(rt::MouseEvent& event);
  void clickMute(rt::MouseEvent& event);
  void clickUnmute(rt::MouseEvent& event);
  void clickPhoto(rt::MouseEvent& event);
  void showPhotoPlace(rt::MovieClip& popup, const std::filesystem::path& photo);
  // No button is wired to it.
  void clickHeatMap(rt::MouseEvent&) {}

  // Training and context hints (the script itself lives on the game object).
  // Whether a station button's tap may switch: during training only the grill
  // button at step 4, the sauce button at step 9 and the build button at step 16;
  // never after closing time.
  bool canClickInTraining(const rt::Event& event) const;
  // Plays a label on the hint clip's warning; any error is ignored.
  virtual void showTrainingWarning(const std::string& label);
  // Shows the hint clip stopped on a context hint's label.
  virtual void showContextTraining(const std::string& label);
  // Takes a context hint down (never the day-one clip while training runs).
  virtual void removeContextTraining();

  // Removes the listeners and the clips; safe to call twice.
  virtual void destroy();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  // The station shown: a transition name, or "none" before the first switch.
  std::string currentStation = "none";
  // The target of the switch under way, or "none".
  std::string transitionToScreen = "none";
  bool duringTransition = false;
  // The stations have been exchanged and the cover is clearing.
  bool switchedTransition = false;
  // Alpha change of the black cover per frame.
  double transitionSpeed = 0.2;
  rt::Ref<rt::MovieClip> trainingClip;
  std::string whichContextTraining = "none";
  // Fryer alarms since the player last visited the grill.
  double timersGoingOff = 0;
  // The menu was asked for and opens on a coming frame.
  bool waitingToOpenMenu = false;
  double waitingToOpenTimer = 0;

 protected:
  // Keeps the game object and builds nothing: for test doubles.
  GameHUD(core::GameModule* gameObj, core::StandIn) : gameObj(gameObj) {}

 private:
  // The station screen of a transition name; null for "ending" and unknown names.
  StationScreen* stationScreen(const std::string& name) const;
  void clickStation(const rt::MouseEvent& event, const std::string& station);
  void openMenuSoon();
  double contextHintX(const std::string& label) const;
  void setStationButtonsVisible(bool visible);
  void newTrainingClip();
  void dropTrainingClip();

  rt::ListenerScope scope;
  rt::ListenerScope trainingScope;
  // The visible right edge the elements were last placed against.
  double placedRight = 640;
};

}  // namespace dinerGame::screens
