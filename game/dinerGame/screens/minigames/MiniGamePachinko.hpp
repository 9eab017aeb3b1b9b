#pragma once
// Duzar Ivizavor: a ball runs back and forth along the top of an upright board;
// one tap drops it. It falls under gravity, bounces off the walls, the anchovy
// bars and the topping bumpers, and comes to rest in one of five holes: the
// middle one wins the next prize, the others pay a little in tips.
#include <string>
#include <vector>

#include "dinerGame/models/Ramp.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/Point.hpp"

namespace rt {
class MouseEvent;
}

namespace dinerGame::screens {

class MiniGamePachinko : public MiniGame {
 public:
  // A bar from (x1, y1) to (x2, y2); a decay below 0 means the board's own.
  struct BarRow {
    double x1, y1, x2, y2;
    double decay = -1;
  };
  // A bumper of a kind centred on (x, y); a radius or mass below 0 means the kind's.
  struct BumperRow {
    double x, y;
    const char* kind;
    double radius = -1;
    double mass = -1;
  };
  static constexpr int WALL_COUNT = 15;

  MiniGamePachinko(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);

  void setupScreen() override;
  void updateScreen() override;
  void destroy() override;

  void setupWalls();
  void setupBumpers();
  void clickScreen(rt::MouseEvent& event);
  void resetBall();
  void decideDifficulty();
  void checkSuccess();
  void checkForCollisions();
  bool checkIntersectingBumpers();
  std::vector<rt::Point> getSingleRampIntersectionArray(double cx, double cy, const models::Ramp& ramp) const;
  bool checkIntersectingRamps();
  static double radsToDegrees(double r);
  // The hole under a ball landing at x.
  static int holeAt(double x);

  bool isDonePlaying = false;
  double whichDifficulty = 1;
  double lastPlayedSoundOnFrame = 0;
  double gameTimer = 0;
  double totalBalls = 1;
  double usingWhichBall = 1;
  std::vector<double> landedWhichHole = {0, 0, 0, 0, 0};
  std::vector<double> prizeAmounts = {50, 100, 0, 100, 50};
  bool didLaunch = false;
  double ballSpeed = 10;
  double ballDirection = 1;
  double ballRadius = 17;
  double ballStartY = 80;
  double defaultRampDecay = 0.5;
  rt::Ref<rt::MovieClip> ball;
  double gravity = 1;
  double terminalVelocity = 20;
  double ballSpeedX = 0, ballSpeedY = 0;
  std::vector<std::string> bumperTypes = {"olive", "mushroom", "sausage", "pepperoni", "pepper", "onion"};
  std::vector<double> bumperRadii = {5, 10, 12, 20, 20, 16};
  std::vector<double> bumperBounce = {2, 10, 30, 40, 50, 36};
  double bottomBounds = 430;
  bool didDropBelow = false;
  double dropBelowTimer = 0;
  double dropBelowTimerMax = 15;
  double endDelayTimer = 0;
  double endDelayTimerMax = 40;
  std::vector<rt::Point> rampCoords;
  std::vector<std::vector<BarRow>> barCoords;
  std::vector<std::vector<BumperRow>> bumperCoords;
  std::vector<models::Ramp> ramps;
  std::vector<rt::Ref<rt::MovieClip>> bumpers;
  std::vector<rt::Ref<rt::MovieClip>> banks;

  // A few boards can catch the ball for good: wedged between a bar's end and a
  // wall or a bumper, or rattling between two bumpers. A ball above the holes
  // that stays within STUCK_RADIUS of one spot for STUCK_FRAMES frames, or gets
  // no deeper for NO_DEEPER_FRAMES frames, is nudged up and towards the middle;
  // after NUDGES_BEFORE_DROP nudges it drops into the hole below it. A ball in
  // free play takes well under half of either time.
  static constexpr double STUCK_RADIUS = 8;
  static constexpr double STUCK_FRAMES = 90;
  static constexpr double NO_DEEPER_FRAMES = 300;
  static constexpr double NUDGES_BEFORE_DROP = 3;
  static constexpr double NUDGE_SPEED_X = 4;
  static constexpr double NUDGE_SPEED_Y = -6;
  double stuckX = 0, stuckY = 0;  // where the ball last moved on from
  double stuckTimer = 0;          // frames since
  double deepestY = 0;            // the lowest the ball in play has been
  double noDeeperTimer = 0;       // frames since
  double nudgesGiven = 0;         // for the ball in play

 private:
  void landingTest();
  // Frees a ball that has stopped getting anywhere.
  void checkProgress();
  void bounce(const rt::Ref<rt::MovieClip>& piece);
  // The ball's new velocity after meeting a resting mass along the angle phi.
  void rebound(double phi, double mass, double vx, double vy);
  void keepMovingSideways();
  const std::vector<BumperRow>& levelBumpers() const;
  const std::vector<BarRow>& levelBars() const;

  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens
