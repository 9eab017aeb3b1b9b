/*
 * Runs a shooting round as a small state machine: updateScreen aims the gun, then hands the frame
 * to the intro, the shooting or the closing wait, chosen by isIntro and isDone. setupScreen must
 * come first, since it builds the clip the other methods read and calls reset, which picks the
 * level and clones its targets. Presses arrive apart from the frames through clickScreen and
 * shootAt, which raise enemiesHit. Once the targets or the time run out, checkSuccess compares
 * that count with needToHit, and runDone later reports the result to the screen.
 */
#include "dinerGame/screens/minigames/MiniGameHotshot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

double degreesToRadians(double d) { return d * std::numbers::pi / 180; }

// Neither the clip nor its children take presses.
void passPresses(const rt::Ref<rt::MovieClip>& clip) {
  if (!clip) return;
  clip->setMouseEnabled(false);
  clip->setMouseChildren(false);
}

}  // namespace

MiniGameHotshot::MiniGameHotshot(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : MiniGame(screen, std::move(container), std::move(type)),
      hitAmounts(buildHitAmounts()),
      enemySets(buildEnemySets()) {}

MiniGameHotshot::~MiniGameHotshot() = default;

void MiniGameHotshot::setupScreen() {
  clip = ClipUtility::getNewMovieClip("minigameHotshotMC");
  container->addChild(clip);
  screen->setTitle("Rovav Iduv");
  setupPrizes(type);
  screen->updateStars();
  // The reticule follows the pointer, so if it took presses it would become the event's target and
  // clickScreen would not find the enemy clip beneath it.
  passPresses(clip->mc("reticule"));
  passPresses(clip->mc("gun"));
  clip->child("reticule")->setVisible(false);
  splatMC = ClipUtility::getNewMovieClip("minigame_hotshot_wallsplat");
  passPresses(clip->mc("particles"));
  passPresses(clip->mc("jet"));
  clip->mc("jet")->gotoAndStop(2);
  scope.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &MiniGameHotshot::clickScreen);
  reset();
}

void MiniGameHotshot::decideDifficulty() {
  const double started = getStartingLevel();
  whichDifficulty = started < MAX_LEVEL ? started + 1 : randomLevel();
}

void MiniGameHotshot::reset() {
  decideDifficulty();
  const auto level = static_cast<std::size_t>(whichDifficulty);
  needToHit = level < hitAmounts.size() ? hitAmounts[level] : 0;
  auto counter = clip->mc("counter");
  counter->mc("inside")->tf("num_txt")->setText(rt::numberToText(needToHit));
  setSignAngles({});
  clip->gotoAndStop(static_cast<int>(whichDifficulty));
  clip->mc("ground")->gotoAndStop((static_cast<int>(whichDifficulty) - 1) % 3 + 1);

  const double f = gameObj().upscaleAmount;
  if (splatBMP) {
    splatBMP->fillRect(rt::Rectangle(0, 0, splatBMP->width(), splatBMP->height()), 0);
  } else {
    // The splat layer holds f pixels per clip unit and is scaled back by 1 / f: with f at 2 it is
    // 1280 by 960 pixels and still covers 640 by 480. addSplat multiplies by the same f, and the
    // two must stay in step.
    splatBMP = std::make_shared<rt::BitmapData>(static_cast<int>(640 * f), static_cast<int>(480 * f), true, 0);
    splatBitmap = rt::make<rt::Bitmap>(splatBMP, "auto", false);
    splatBitmap->setScaleX(1 / f);
    splatBitmap->setScaleY(1 / f);
    auto wall = clip->mc("bgsplatholder");
    passPresses(wall);
    wall->addChild(splatBitmap);
  }
  auto sprayAtGun = clip->mc("gun")->mc("particles");
  sprayAtGun->gotoAndStop(sprayAtGun->totalFrames());
  // Must run before the hit text is written below, because it counts totalEnemies.
  setupEnemies();
  isIntro = true;
  introTimer = 0;
  gameTimer = 0;
  enemiesHit = 0;
  hittingSignDir = 0;
  hittingSign = false;
  clip->tf("hits_txt")->setText("Hit 0/" + rt::numberToText(totalEnemies));
  clip->tf("need_txt")->setText("Need " + rt::numberToText(needToHit));
}

void MiniGameHotshot::setupEnemies() {
  for (auto& enemy : enemies) enemy->destroy();
  enemies.clear();
  enemiesHit = 0;
  totalEnemies = 0;
  const auto level = static_cast<std::size_t>(whichDifficulty);
  // With no targets cloned, the first shooting frame ends the round.
  if (level >= enemySets.size()) {
    Tracer::error("Rovav Iduv has no level " + rt::numberToText(whichDifficulty));
    return;
  }
  for (const auto& model : enemySets[level]) {
    enemies.push_back(model->clone(this));
    totalEnemies += 1;
  }
}

void MiniGameHotshot::removeEnemy(const Enemy* target) {
  auto it = std::find_if(enemies.begin(), enemies.end(), [&](const auto& e) { return e.get() == target; });
  if (it == enemies.end()) return;
  // The caller may be the target's own update: the shooting loop holds it until that returns.
  (*it)->destroy();
  enemies.erase(it);
}

void MiniGameHotshot::updateScreen() {
  updateGun();
  if (isIntro)
    runIntro();
  else if (isDone)
    runDone();
  else
    runShooting();
}

void MiniGameHotshot::runIntro() {
  if (earlyIntroTimer < earlyIntroMax) {
    earlyIntroTimer += 1;
    return;
  }
  const double t = ++introTimer;
  auto counter = clip->mc("counter");
  // The sign drops from -200 to 117 in 20 frames, rests, then climbs back in the last 20. With
  // introTimerMax at 75 the climb is timed from t = 55, and the change of -317 takes 117 back to
  // -200.
  if (t <= 20)
    counter->setY(easeOut(t, -200, 317, 20, 15, 20));
  else if (t >= introTimerMax - 20)
    counter->setY(easeIn(t - (introTimerMax - 20), 117, -317, 20, 15, 20));
  if (hittingSign) swingSign();
  if (introTimer >= introTimerMax) {
    hittingSignDir = 0;
    counter->setY(-200);
    isIntro = false;
  }
}

// Moves the sign through four legs after a strike: out to the full angles, back to flat, out a
// third as far the other way, and back. It reads the timer in milliseconds, so the swing's speed
// does not depend on the frame rate.
void MiniGameHotshot::swingSign() {
  const double r = rt::getTimer() - hitSignTime;
  // The place of the strike shares 50 degrees between two axes. A hittingSignDir of 0 gives p = 50
  // and y = 0, 0.5 gives 25 and 25, and 1 gives 0 and 50.
  const double p = (1 - std::abs(hittingSignDir)) * 50, y = hittingSignDir * 50;
  // Each leg eases its four angles from one end to the other over 150 ms.
  auto leg = [&](double (*ease)(double, double, double, double), double t, double fromX, double toX, double fromY,
                 double toY) {
    // The order must match the fields of SignAngles: insideX, shadowX, insideY, shadowY. The
    // shadow takes half of each angle.
    setSignAngles({ease(t, fromX, toX - fromX, 150), ease(t, fromX / 2, (toX - fromX) / 2, 150),
                   ease(t, fromY, toY - fromY, 150), ease(t, fromY / 2, (toY - fromY) / 2, 150)});
  };
  if (r < 150)
    leg(&quadEaseOut, r, 0, p, 0, -y);
  else if (r <= 300)
    leg(&quadEaseIn, r - 150, p, 0, -y, 0);
  else if (r <= 450)
    leg(&quadEaseOut, r - 300, 0, -p / 3, 0, y / 3);
  else if (r <= 600)
    leg(&quadEaseIn, r - 450, -p / 3, 0, y / 3, 0);
}

void MiniGameHotshot::setSignAngles(const SignAngles& angles) {
  signAngles = angles;
  auto counter = clip->mc("counter");
  auto flat = [](const rt::Ref<rt::MovieClip>& part, double aboutX, double aboutY) {
    if (!part) return;
    part->setScaleY(std::cos(degreesToRadians(aboutX)));
    part->setScaleX(std::cos(degreesToRadians(aboutY)));
  };
  flat(counter->mc("inside"), angles.insideX, angles.insideY);
  flat(counter->mc("shadow"), angles.shadowX, angles.shadowY);
}

void MiniGameHotshot::runShooting() {
  if (enemies.empty() || gameTimer > MAX_GAME_TIME) {
    checkSuccess();
    isDone = true;
    return;
  }
  gameTimer += 1;
  // Walks from the back because an update may remove its own target, and the entries that then
  // shift down have already had their turn. If one update removes several, the index can pass the
  // new end: with five entries, losing two at index 4 leaves three, so index 3 is skipped.
  for (std::size_t i = enemies.size(); i-- > 0;) {
    if (i >= enemies.size()) continue;
    const std::shared_ptr<Enemy> held = enemies[i];  // alive through its own removal
    held->updateEnemy();
  }
}

void MiniGameHotshot::runDone() {
  doneTimer += 1;
  // Tests for equality so that the result is reported on a single frame, the 45th by default;
  // later frames return here.
  if (doneTimer != doneTimerMax) return;
  if (chilifeathersHit > 0) {
    Tracer::log("Hit " + rt::numberToText(chilifeathersHit) + " Chilifeathers");
    gameObj().challengeManager->recordTagged("chilifeather", chilifeathersHit);
  }
  screen->finishMiniGame(skuToWin, amountToWin, skuIsClothing, skuClothingMode);
}

void MiniGameHotshot::checkSuccess() {
  if (enemiesHit >= needToHit) {
    decidePrize();
    playSound("customer_happy.wav");
  } else {
    playSound("customer_decent.wav");
    setTipsPrize(10 * enemiesHit);
  }
}

// Rounds up to a frame: with 20 frames, x = 320 gives 10 and x = 321 gives 11, while 0 and 700 are
// held at 1 and 20. The inner max keeps the upper bound from falling below the lower when frames
// is 0.
int MiniGameHotshot::gunFrame(double x, int frames) {
  // The pointer can leave the 640-wide play area on wide screens.
  return std::clamp(static_cast<int>(std::ceil(x / 640 * frames)), 1, std::max(frames, 1));
}

void MiniGameHotshot::updateGun() {
  const double x = clip->mouseX(), y = clip->mouseY();
  auto reticule = clip->child("reticule");
  reticule->setX(x);
  reticule->setY(y);
  auto gun = clip->mc("gun");
  gun->gotoAndStop(gunFrame(x, 20));
  gun->setY(y / 480 * 30 + 360);
}

void MiniGameHotshot::clickScreen(rt::MouseEvent& event) {
  auto* pressed = event.targetAs<rt::MovieClip>();
  auto* parent = pressed ? pressed->parent() : nullptr;
  const bool onTarget =
      parent && (parent == clip->child("enemyholder").get() || parent == clip->child("bgenemyholder").get());
  shootAt(clip->mouseX(), clip->mouseY(), onTarget);
}

void MiniGameHotshot::showSpray(double x, double y) {
  auto spray = clip->mc("particles");
  spray->setX(x);
  spray->setY(y);
  if (rt::mathRandom() < 0.5) spray->setScaleX(-spray->scaleX());
  spray->gotoAndPlay(1);
}

void MiniGameHotshot::shootAt(double x, double y, bool onTarget) {
  playSound("hotshotsquirt.wav");
  auto gun = clip->mc("gun");
  gun->mc("middle")->gotoAndPlay("squirt");
  gun->mc("logo")->gotoAndPlay("squirt");
  gun->mc("particles")->gotoAndPlay(1);

  bool hit = false;
  if (onTarget) {
    // Stops at the first target in list order that accepts the point, so one shot scores at most
    // once even where targets overlap.
    for (std::size_t i = 0; i < enemies.size() && !hit; ++i) {
      const std::shared_ptr<Enemy> enemy = enemies[i];
      if (!enemy->checkHittingEnemy(x, y)) continue;
      hit = true;
      enemiesHit += 1;
      if (enemy->type == Enemy::TYPE_FLYER) chilifeathersHit += 1;
    }
  }
  auto counter = clip->mc("counter");
  auto inside = counter->child("inside");
  const rt::Point global = clip->localToGlobal(rt::Point(x, y));
  if (isIntro && inside->hitTestPoint(global.x, global.y, true)) {
    showSpray(x, y);
    hitSignTime = rt::getTimer();
    hittingSign = true;
    const double half = counter->width() / 2;
    // Takes the strike's distance from the sign's own origin as a share of half its width: 60 to
    // the right on a sign 240 wide gives 0.5. A width of zero gives 0 instead of a division by it.
    hittingSignDir = half > 0 ? counter->mouseX() / half : 0;
  } else if (hit) {
    showSpray(x, y);
  } else {
    addSplat(x, y);
  }

  auto jet = clip->mc("jet");
  jet->setX(x);
  jet->setY(y);
  jet->gotoAndPlay(1);
  const auto muzzle = gun->child("particles");
  const double dx = gun->x() + muzzle->x() - x, dy = gun->y() + muzzle->y() - y;
  // The length is set while the jet is unturned, and the turn is added afterwards. For a press
  // straight above the muzzle dx is 0 and dy positive, so 90 + 270 makes a full circle, which is
  // no turn. A press level with the muzzle on its right gives 180 + 270 = 450, a quarter turn.
  jet->setRotation(0);
  jet->setHeight(std::hypot(dx, dy));
  jet->setRotation(radsToDegrees(std::atan2(dy, dx)) + 270);
  clip->tf("hits_txt")->setText("Hit " + rt::numberToText(enemiesHit) + "/" + rt::numberToText(totalEnemies));
  if (hit) playSound("minigame_hotshot_hit.wav");
}

// Poses one reused clip at random and stamps it into the wall bitmap, so splats add no display
// objects. With draw false the clip is only posed.
void MiniGameHotshot::addSplat(double x, double y, bool draw) {
  if (!splatMC) return;
  const double f = gameObj().upscaleAmount;
  splatMC->setX(x * f);
  splatMC->setY(y * f);
  // A random value of 0 would round up to frame 0, so the max lifts it to 1.
  splatMC->gotoAndStop(static_cast<int>(std::max(1.0, std::ceil(rt::mathRandom() * splatMC->totalFrames()))));
  const double scale = (rt::mathRandom() * 0.5 + 0.5) * f;
  splatMC->setScaleX(scale);
  splatMC->setScaleY(scale);
  splatMC->setRotation(rt::mathRandom() * 360);
  if (draw && splatBMP && !splatBMP->disposed()) splatBMP->draw(*splatMC, &splatMC->matrix());
}

double MiniGameHotshot::radsToDegrees(double r) { return r * 180 / std::numbers::pi; }

// Clears splatBMP as well as disposing it, because reset takes a non-null pointer as a bitmap it
// can wipe and reuse. updateScreen must not run afterwards, since updateGun reads the clip at
// once.
void MiniGameHotshot::destroy() {
  if (splatBMP) {
    splatBMP->dispose();
    splatBMP.reset();
    if (splatBitmap) rt::detach(splatBitmap);
    splatBitmap = {};
  }
  for (auto& enemy : enemies) enemy->destroy();
  enemies.clear();
  scope.clear();
  if (clip) rt::detach(clip);
  clip = {};
}

}  // namespace dinerGame::screens
