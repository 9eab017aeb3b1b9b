/*
 * Takes a target from waiting through moving or being hit to its removal, one step for each
 * updateEnemy call. durationTimer counts the steps since the target appeared, and moveActive works
 * out the position afresh from it rather than adding to the last one. checkHittingEnemy records
 * the step and height of the hit, and from then on moveHit moves the target relative to those two.
 * The easing functions take the step t, the start b, the change c and the length d.
 */
#include "dinerGame/models/HotshotEnemy.hpp"

#include <cmath>
#include <numbers>

#include "dinerGame/screens/minigames/MiniGameHotshot.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/geom/Point.hpp"

namespace dinerGame::models {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

HotshotEnemy::HotshotEnemy(double startTime, double duration, screens::MiniGameHotshot* minigame, std::string type,
                           std::string action, bool bg, double startX, double startY, double endX, double endY,
                           double useRotation, double jumpHeight, double jumpPeriod)
    : minigame(minigame),
      action(std::move(action)),
      type(std::move(type)),
      bg(bg),
      startTime(startTime),
      duration(duration),
      startX(startX),
      startY(startY),
      endX(endX),
      endY(endY),
      useRotation(useRotation),
      jumpHeight(jumpHeight),
      jumpPeriod(jumpPeriod) {
  // Both ends must be -1 for this. A habandito given at y = 300 gets endY = 300 and startY = 420,
  // so it rises 120 pixels. The action and type parameters have been moved from by now, hence the
  // this-> on both.
  if (this->action == ACTION_POPUP && endX == -1 && endY == -1) {
    this->endX = startX;
    this->endY = startY;
    this->startY = startY + popupDepth(this->type);
  }
}

double HotshotEnemy::popupDepth(const std::string& kind) const {
  if (kind == TYPE_PEPPER) return popupdepth_habandito;
  if (kind == TYPE_GUAC) return popupdepth_guacamonster;
  if (kind == TYPE_PINTO) return popupdepth_pinto;
  if (kind == TYPE_FLYER) return popupdepth_chilifeather;
  Tracer::error("Rovav Iduv: no pop-up depth for target kind " + kind);
  return 0;
}

std::shared_ptr<HotshotEnemy> HotshotEnemy::clone(screens::MiniGameHotshot* game) const {
  // The default constructor is private, which std::make_shared cannot reach. The clip, the timers
  // and the hit state are not copied, so a clone starts unplayed.
  std::shared_ptr<HotshotEnemy> copy(new HotshotEnemy());
  copy->minigame = game;
  copy->action = action;
  copy->type = type;
  copy->bg = bg;
  copy->startTime = startTime;
  copy->duration = duration;
  copy->startX = startX;
  copy->startY = startY;
  copy->endX = endX;
  copy->endY = endY;
  copy->useRotation = useRotation;
  copy->jumpHeight = jumpHeight;
  copy->jumpPeriod = jumpPeriod;
  return copy;
}

void HotshotEnemy::initEnemy() {
  clip = ClipUtility::getNewMovieClip("minigame_hotshot_" + type);
  clip->setX(startX);
  clip->setY(startY);
  clip->setRotation(useRotation);
  clip->setMouseChildren(false);
  if (auto splat = clip->child("splat")) splat->setVisible(false);
  // Pop-ups face either way at random; the others are mirrored when they travel to the right.
  // moveHit multiplies by facing so that the spin keeps this direction.
  const bool mirrored = action == ACTION_POPUP ? rt::mathRandom() < 0.5 : startX < endX;
  facing = mirrored ? -1 : 1;
  clip->setScaleX(facing);
  isActive = true;
  if (minigame && minigame->clip) {
    if (auto layer = minigame->clip->mc(bg ? "bgenemyholder" : "enemyholder")) layer->addChild(clip);
  }
  // Picks a random frame: with 4 frames, a random value of 0.6 gives 2.4, rounded up to frame 3.
  if (type == TYPE_PINTO) clip->gotoAndStop(static_cast<int>(std::ceil(rt::mathRandom() * clip->totalFrames())));
}

void HotshotEnemy::updateEnemy() {
  // The step that reaches the start time only creates the clip; movement begins on the next one,
  // with t = 1.
  if (!isActive && !didHit) {
    if (minigame && minigame->gameTimer >= startTime) initEnemy();
    return;
  }
  if (!clip) return;
  if (didHit) {
    moveHit();
    return;
  }
  moveActive(++durationTimer);
}

void HotshotEnemy::moveActive(double t) {
  if (action == ACTION_POPUP) {
    if (t <= popupDuration) {
      clip->setX(easeOut(t, startX, endX - startX, popupDuration, 15, 10));
      clip->setY(easeOut(t, startY, endY - startY, popupDuration, 15, 10));
    } else if (t <= duration + popupDuration) {
      // With a duration of 60 the target rises in steps 1 to 15, sinks in steps 61 to 75 and is
      // removed at 76. In between, t - duration is zero or negative, where easeIn gives the
      // resting point or a value extremely close to it, so the same line also holds the target
      // still.
      clip->setX(easeIn(t - duration, endX, startX - endX, popupDuration, 15, 10));
      clip->setY(easeIn(t - duration, endY, startY - endY, popupDuration, 15, 10));
    }
    if (t >= duration + popupDuration + 1) removeSelf();
    return;
  }
  const double x = tween(t, startX, endX - startX, duration);
  double y = tween(t, startY, endY - startY, duration);
  if (action == ACTION_WALK) {
    // The bob depends on x, so it follows the distance walked. startTime shifts the wave, which
    // keeps targets with different starts out of step.
    y += walkBounceRange * std::sin(x / 20 + startTime);
  } else if (action == ACTION_FLY) {
    y += flyBounceRange * std::sin(x / 100 + startTime);
    clip->setRotation(5 * std::sin(t * 0.125 + startTime));
  } else if (action == ACTION_JUMP) {
    if (++jumpTimer > jumpPeriod) jumpTimer = 0;
    // The hop climbs for half the period and falls for the other half. With a period of 20 it is
    // at jumpHeight when the timer is 10 and back on its line at 20. It is subtracted because y
    // grows downwards.
    const double half = jumpPeriod / 2;
    // A zero period would divide by zero: such a target just walks its line.
    if (half > 0)
      y -= jumpTimer <= half ? quadEaseOut(jumpTimer, 0, jumpHeight, half)
                             : quadEaseIn(jumpTimer - half, jumpHeight, -jumpHeight, half);
  }
  clip->setX(x);
  clip->setY(y);
  if (t >= duration) removeSelf();
}

void HotshotEnemy::moveHit() {
  // Steps since the hit: 1 to 10 are the spin and hop, 11 to 30 the fall.
  const double h = ++durationTimer - hitAtTime;
  // The tilt a flyer had when hit returns to upright by 0.2 degrees a step, clamped so that it
  // does not swing past 0.
  double r = clip->rotation();
  if (r < 0)
    r = std::min(r + 0.2, 0.0);
  else if (r > 0)
    r = std::max(r - 0.2, 0.0);
  clip->setRotation(r);
  // One turn about the upright axis, drawn flat as the width closing and opening.
  const double spin = h <= 10 ? quadEaseOut(h, 0, 360, 10) : 0;
  clip->setScaleX(facing * std::cos(spin * std::numbers::pi / 180));
  // The hop peaks 40 pixels up at step 5 and is back at hitAtY at step 10. The fall then runs
  // evenly, reaching y = 700 at step 30, when the target is removed.
  if (h < 5)
    clip->setY(quadEaseOut(h, hitAtY, -40, 5));
  else if (h <= 10)
    clip->setY(quadEaseIn(h - 5, hitAtY - 40, 40, 5));
  else
    clip->setY(tween(h - 10, hitAtY, 700 - hitAtY, 20));
  if (durationTimer >= hitAtTime + 30) removeSelf();
}

void HotshotEnemy::removeSelf() {
  if (minigame) minigame->removeEnemy(this);
}

bool HotshotEnemy::checkHittingEnemy(double x, double y) {
  // A target already hit answers false, so one target counts once.
  if (!isActive || didHit || !clip || !minigame || !minigame->clip) return false;
  // hitTestPoint takes stage coordinates, so the point is converted from the game clip's space
  // first.
  const rt::Point global = minigame->clip->localToGlobal(rt::Point(x, y));
  if (!clip->hitTestPoint(global.x, global.y, true)) return false;
  didHit = true;
  hitAtTime = durationTimer;
  hitAtY = clip->y();
  if (auto splat = clip->child("splat")) splat->setVisible(true);
  return true;
}

void HotshotEnemy::destroy() {
  if (clip) rt::detach(clip);
  clip = {};
}

double HotshotEnemy::tween(double t, double b, double c, double d) { return c * t / d + b; }

double HotshotEnemy::quadEaseIn(double t, double b, double c, double d) {
  const double u = t / d;
  return c * u * u + b;
}

double HotshotEnemy::quadEaseOut(double t, double b, double c, double d) {
  const double u = t / d;
  return -c * u * (u - 2) + b;
}

namespace {

// The amplitude and phase shift of the elastic easings.
void elasticShape(double c, double d, double& a, double& p, double& s) {
  if (p == 0) p = d * 0.3;
  // An amplitude smaller than the change is raised to it, which also keeps the asin argument
  // within -1 to 1. For c = -120 and a = 15, a becomes -120 and s is a quarter period. With c = 0
  // the 15 stays, so a pop-up rising in place also sways sideways, by about 5.6 pixels at its
  // first step.
  if (a == 0 || (c > 0 && a < c) || (c < 0 && a < -c)) {
    a = c;
    s = p / 4;
  } else {
    s = p / HotshotEnemy::_2PI * std::asin(c / a);
  }
}

}  // namespace

double HotshotEnemy::easeIn(double t, double b, double c, double d, double a, double p) {
  // The ends are returned directly, because at t = 0 the formula would still leave a small share,
  // 2 to the power -10, of the swing.
  if (t == 0) return b;
  const double u = t / d;
  if (u == 1) return b + c;
  double s = 0;
  elasticShape(c, d, a, p, s);
  return -(a * std::pow(2, 10 * (u - 1)) * std::sin(((u - 1) * d - s) * _2PI / p)) + b;
}

double HotshotEnemy::easeOut(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  const double u = t / d;
  if (u == 1) return b + c;
  double s = 0;
  elasticShape(c, d, a, p, s);
  return a * std::pow(2, -10 * u) * std::sin((u * d - s) * _2PI / p) + c + b;
}

double HotshotEnemy::easeInOut(double t, double b, double c, double d, double a, double p) {
  if (t == 0) return b;
  // Here u runs from 0 to 2, one unit for each half, and after the subtraction below its sign
  // tells which half it is. The default period is 1.5 times that of the one-sided easings.
  double u = t / (d / 2);
  if (u == 2) return b + c;
  if (p == 0) p = d * 0.3 * 1.5;
  double s = 0;
  elasticShape(c, d, a, p, s);
  u -= 1;
  if (u < 0) return -0.5 * (a * std::pow(2, 10 * u) * std::sin((u * d - s) * _2PI / p)) + b;
  return a * std::pow(2, -10 * u) * std::sin((u * d - s) * _2PI / p) * 0.5 + c + b;
}

}  // namespace dinerGame::models
