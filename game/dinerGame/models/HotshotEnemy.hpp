#pragma once
// One target of Rovav Iduv. The level tables hold targets made without a game as
// templates; a play clones them for itself. A live target makes its clip when the
// play clock reaches its start, moves by its action (pop up, walk, fly or hop),
// can be squirted once (then it spins, hops and drops out) and asks its game to
// remove it when it is done.
#include <memory>
#include <string>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"

namespace dinerGame::screens {
class MiniGameHotshot;
}

namespace dinerGame::models {

class HotshotEnemy {
 public:
  static inline const std::string ACTION_POPUP = "popup";
  static inline const std::string ACTION_WALK = "walk";
  static inline const std::string ACTION_FLY = "fly";
  static inline const std::string ACTION_JUMP = "jump";
  static inline const std::string TYPE_PEPPER = "habandito";
  static inline const std::string TYPE_GUAC = "guacamonster";
  static inline const std::string TYPE_PINTO = "pinto";
  static inline const std::string TYPE_FLYER = "chilifeather";
  static constexpr double _2PI = 6.283185307179586;

  // A pop-up without an end rises in place: it starts its kind's depth below the point given.
  HotshotEnemy(double startTime, double duration, screens::MiniGameHotshot* minigame, std::string type,
               std::string action, bool bg, double startX, double startY, double endX = -1, double endY = -1,
               double useRotation = 0, double jumpHeight = 0, double jumpPeriod = 0);

  // The same target for `game`, with the start and end already settled.
  std::shared_ptr<HotshotEnemy> clone(screens::MiniGameHotshot* game) const;
  void initEnemy();
  void updateEnemy();
  // The squirt test at (x, y) in the game clip's coordinates, on the drawn shape.
  bool checkHittingEnemy(double x, double y);
  void destroy();

  static double tween(double t, double b, double c, double d);
  static double quadEaseIn(double t, double b, double c, double d);
  static double quadEaseOut(double t, double b, double c, double d);
  static double easeIn(double t, double b, double c, double d, double a = 15, double p = 10);
  static double easeOut(double t, double b, double c, double d, double a = 15, double p = 10);
  static double easeInOut(double t, double b, double c, double d, double a = 15, double p = 10);

  // How far below its resting point a pop-up of `kind` starts; 0 for an unknown kind.
  double popupDepth(const std::string& kind) const;

  double popupdepth_habandito = 120;
  double popupdepth_guacamonster = 200;
  double popupdepth_pinto = 130;
  double popupdepth_chilifeather = 120;
  screens::MiniGameHotshot* minigame = nullptr;
  rt::Ref<rt::MovieClip> clip;
  std::string action;
  std::string type;
  bool bg = false;
  double startTime = 0;
  double duration = 0;
  double startX = 0, startY = 0;
  double endX = -1, endY = -1;
  double useRotation = 0;
  double jumpHeight = 0;
  double jumpPeriod = 0;
  double jumpTimer = 0;
  double popupDuration = 15;
  double walkBounceRange = 6;
  double flyBounceRange = 8;
  double durationTimer = 0;
  bool isActive = false;
  bool didHit = false;
  double hitAtTime = 0;
  double hitAtY = 0;

 private:
  HotshotEnemy() = default;
  void moveActive(double t);
  void moveHit();
  void removeSelf();
  // 1, or -1 when the art is mirrored; the hit spin squeezes the width through it.
  double facing = 1;
};

}  // namespace dinerGame::models
