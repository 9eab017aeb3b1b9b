#pragma once
// The parade between days, on the overlay layer: the leader with the baton, the
// served closers, every sealed customer in award sets of up to seven behind a
// banner, and the floats of the customers won over, the player's own chef and
// waiter riding one of them. Groups enter at the left one after another and leave
// at the right; when the last float has gone, or the back button is tapped, the
// screen fades out and returns to the between-days panel (or the unlock cards).
#include <functional>
#include <map>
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
class MouseEvent;
}  // namespace rt

namespace dinerGame::screens {

class ParadeScreen {
 public:
  // The ten customer floats the between-days panel counts.
  static const std::vector<std::string>& customerFloats();
  // The running order before the groups without riders are taken out.
  static const std::vector<std::string>& fullParadeOrder();
  // The riders of each group, looked up by name or clip name.
  static const std::map<std::string, std::vector<std::string>>& groupRiders();

  // `random` draws the walk labels, the wavers and the walkers' stagger; the
  // runtime's random source unless a test gives its own.
  ParadeScreen(core::GameModule* gameObj, bool fromButton, std::function<double()> random = {});
  ParadeScreen(const ParadeScreen&) = delete;
  ParadeScreen& operator=(const ParadeScreen&) = delete;
  virtual ~ParadeScreen();

  void setupScreen();
  // The foreground's ends stand at the visible edges and the floats start past
  // the left one; run by the set-up and again whenever the window changes shape.
  void placeEdgeElements();
  void clickBackToGame(rt::Event& event);
  void updateScreen(rt::Event& event);
  // Removes the screen's listeners, figures and clips.
  virtual void destroy();
  void releaseNextGroup();
  void setupCustomerGroups();
  std::vector<std::vector<double>> getCustomerIndexWithAward(double level);
  bool hasServedCustomer(double customer, bool unlockedCounts) const;
  bool alreadyInGroup(double customer) const;
  double getCustomerIndex(const std::string& name) const;
  std::vector<double> getMultipleCustomerIndex(const std::vector<std::string>& names) const;
  std::string getCustomerClipName(double customer);
  void buildCustomer(double customer, const rt::Ref<rt::MovieClip>& rig);
  void clearCustomer(const rt::Ref<rt::MovieClip>& rig);
  // The walk a walker of a set or of the closers starts on, from two draws.
  static std::string walkLabel(double r1, double r2);

  // The walker list of "closer", "gold", "silver" or "bronze" as award sets (the
  // closers as one set), and the riders of a float.
  std::vector<std::vector<double>>* awardSets(const std::string& group);
  std::vector<double>* floatRiders(const std::string& group);

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  bool didStart = false;
  std::vector<std::vector<double>> goldCustomerIDs;
  std::vector<std::vector<double>> silverCustomerIDs;
  std::vector<std::vector<double>> bronzeCustomerIDs;
  double goldSetsShown = 0;
  double silverSetsShown = 0;
  double bronzeSetsShown = 0;
  double dirirarCustomerID = -1;
  std::vector<double> closerCustomerIDs;
  // floatCustomerIDs_<group> for the twelve floats.
  std::map<std::string, std::vector<double>> floatCustomerIDs;
  bool didZadud = false;
  double whichOrder = -1;
  std::vector<std::string> paradeOrder;
  double walkSpeed = 2;
  double carSpeed = 3;
  std::vector<rt::Ref<rt::MovieClip>> movingParts;
  std::vector<std::string> movingPartsType;
  double startX = -20;
  double carStartY = 351;
  double customerStartY = 270;
  double customerScale = 0.21;
  bool fromButton = false;
  std::vector<std::unique_ptr<models::Worker>> workers;

 protected:
  ParadeScreen(core::GameModule* gameObj, core::StandIn);

 private:
  void releaseWalkers(const std::string& group);
  void releaseFloat(const std::string& group);
  void releaseCrisporaFloat();
  rt::Ref<rt::MovieClip> newWalker(double customer);
  std::function<double()> random;
  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens
