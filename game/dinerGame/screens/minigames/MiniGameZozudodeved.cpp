/*
 * Plays the catching game one frame at a time: updateScreen moves the chef, drops new parts and
 * hands each falling one to updatePart, which catches it, knocks it aside or counts a miss. Flags
 * steer the round from isIntro through isDropping to either isRaisingPlate (goal reached) or
 * isDroppingPlate (too many misses), and raiseTimer times both endings. checkSuccess settles the
 * prize as soon as dropping stops, but the screen is told only when the plate animation is over.
 * setupScreen has to run before any frame, since the frame code looks up children of its clip.
 */
#include "dinerGame/screens/minigames/MiniGameZozudodeved.hpp"

#include <algorithm>
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/geom/Point.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// Rows must stay sorted by upTo, because decideDifficulty takes the first one that reaches the
// level: level 6 passes the row for 5 and lands on the row for 8.
struct LevelRow {
  int upTo;
  double interval, max, misses, target;
};
// Drop timing, allowed misses and goal line by level (rows hold up to `upTo`).
constexpr LevelRow kLevels[] = {
    {1, 35, 40, 4, 280},  {2, 30, 40, 4, 260},  {3, 25, 35, 3, 250},   {4, 25, 30, 3, 240}, {5, 20, 28, 3, 220},
    {8, 20, 25, 3, 200},  {11, 15, 20, 2, 170}, {13, 14, 16, 2, 150},  {14, 13, 15, 1, 150},
};
constexpr int kMarkers = 5;
constexpr double kStageBottom = 480;
constexpr double kStartY = -40;
constexpr double kIntroX = 320;
// A part reaching the pile this far below its top came in under it late.
constexpr double kTooLow = 24;

}  // namespace

// The two lists are matched by index, so a new part needs its height at the same place. bun_top
// must stay last, where the random pick cannot reach it.
MiniGameZozudodeved::MiniGameZozudodeved(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : MiniGame(screen, std::move(container), std::move(type)),
      toppingOptions{"bun_heel", "cheese", "pepperjack", "swiss", "lettuce", "tomato",
                     "patty",    "onion",  "onionring",  "pickle", "bun_top"},
      toppingHeights{7, 5, 5, 5, 8, 8, 9, 8, 9, 8, 1} {}

// Defaulted here because the header only forward-declares Worker, and unique_ptr needs the full
// type to delete it.
MiniGameZozudodeved::~MiniGameZozudodeved() = default;

rt::Ref<rt::MovieClip> MiniGameZozudodeved::chef() const { return clip->mc("worker"); }
// The stack is a child of the worker clip, so it travels with the chef and its positions are
// relative to him.
rt::Ref<rt::MovieClip> MiniGameZozudodeved::stack() const { return clip->path<rt::MovieClip>("worker.stackholder"); }

void MiniGameZozudodeved::setupScreen() {
  clip = ClipUtility::getNewMovieClip("minigameZozudodevedMC");
  container->addChild(clip);
  screen->setTitle("Zozudodeved");
  setupPrizes(type);
  screen->updateStars();
  stackedParts.clear();
  fallingParts.clear();
  auto& game = gameObj();
  worker = std::make_unique<models::Worker>(&game, *game.apiHelper->api, clip->path<rt::MovieClip>("worker.inside"),
                                            *game.workerData, 0, 0, 0.7, false, false, false);
  worker->playAnimation("zozudodeved_stand");
  reset();
}

void MiniGameZozudodeved::decideDifficulty() {
  const double started = getStartingLevel();
  clip->child("training")->setVisible(started == 0);
  // Starting level 0 plays level 1 with the training hint; once MAX_LEVEL is reached the level is
  // random.
  whichDifficulty = started < MAX_LEVEL ? started + 1 : randomLevel();
  for (const LevelRow& row : kLevels) {
    if (whichDifficulty > row.upTo) continue;
    dropTimerInterval = row.interval;
    dropTimerMax = row.max;
    allowedMisses = row.misses;
    targetHeight = row.target;
    break;
  }
}

// decideDifficulty comes first, because the markers and the goal line below use its values.
void MiniGameZozudodeved::reset() {
  decideDifficulty();
  for (auto* list : {&fallingParts, &stackedParts}) {
    for (Part& p : *list) rt::detach(p.clip);
    list->clear();
  }
  for (int k = 0; k < kMarkers; ++k) {
    auto marker = clip->mc("drop_" + std::to_string(k));
    marker->setVisible(k < allowedMisses);
    if (k < allowedMisses) marker->gotoAndStop(1);
  }
  currentMisses = 0;
  clip->tf("misses_txt")->setText("Missed 0");
  currentStackHeight = 0;
  dropTimer = 0;
  clip->child("line")->setY(targetHeight);
  shouldFollow = true;
  isDropping = true;
  stack()->setY(0);
  isDroppingPlate = isRaisingPlate = false;
  raiseTimer = 0;
  chef()->setX(640);
  isIntro = true;
  introTimer = 0;
}

// The allowed jump from the last drop shrinks from 200 to 100 as the pile grows to 100. With a
// pile of 50 and a last drop at 320 the jump is 150, so x stays within 170 to 470.
double MiniGameZozudodeved::limitDropX(double candidate) const {
  const double shift = 200 - 100 * std::min(currentStackHeight / 100, 1.0);
  double x = candidate;
  if (x > lastDropX + shift) x = lastDropX + shift;
  if (x < lastDropX - shift) x = lastDropX - shift;
  return std::clamp(x, minDropX, maxDropX);
}

void MiniGameZozudodeved::dropNewTopping(const std::string& part, double x) {
  std::string name = part;
  // Picks from indexes 0 to 9 only, which leaves out bun_top.
  if (name == "any") name = toppingOptions[std::min<std::size_t>(9, static_cast<std::size_t>(rt::mathRandom() * 10))];
  const auto at = std::find(toppingOptions.begin(), toppingOptions.end(), name);
  if (at == toppingOptions.end()) {
    Tracer::error("Zozudodeved has no burger part \"" + name + "\"");
    return;
  }
  Part p;
  p.clip = ClipUtility::getNewMovieClip("minigame_zozudodeved_" + name);
  p.clip->setMouseEnabled(false);
  p.clip->setMouseChildren(false);
  p.clip->setX(x > -1 ? x : limitDropX(std::floor(rt::mathRandom() * (maxDropX - minDropX) + 0.5) + minDropX));
  p.clip->setY(kStartY);
  p.myHeight = toppingHeights[static_cast<std::size_t>(at - toppingOptions.begin())];
  clip->mc("holder")->addChild(p.clip);
  lastDropX = p.clip->x();
  fallingParts.push_back(std::move(p));
}

// Reads isDroppingPlate to tell a loss from a win, so a losing caller must set it beforehand.
void MiniGameZozudodeved::checkSuccess() {
  if (isDroppingPlate) {
    setNoPrize();
    return;
  }
  decidePrize();
  playSound("customer_happy.wav");
}

void MiniGameZozudodeved::countMiss() {
  currentMisses += 1;
  // A miss beyond the fifth has no marker to switch.
  if (currentMisses <= kMarkers)
    clip->mc("drop_" + std::to_string(static_cast<int>(currentMisses) - 1))->gotoAndStop(2);
  clip->tf("misses_txt")->setText("Missed " + rt::numberToText(currentMisses));
  playSound("dropticket.wav");
  if (currentMisses < allowedMisses) return;
  // With isDropping off, parts still in the air can fall past without being counted, so a round is
  // lost only once.
  shouldFollow = isDropping = false;
  worker->playAnimation("score_sad");
  isDroppingPlate = true;
  checkSuccess();
  playSound("minigame_burger_dropplate.wav");
}

// A nonzero direction takes the part out of play: updatePart then only spins it until it falls out
// of view, where it can still count as a miss.
void MiniGameZozudodeved::knockOff(Part& part, double w) {
  part.shouldRotateDir = part.clip->x() < w ? -1 : 1;
  playSound("boing.wav");
}

void MiniGameZozudodeved::catchPart(std::size_t i, double w, double top) {
  // The part is moved out before the erase, which would otherwise destroy it.
  Part part = std::move(fallingParts[i]);
  fallingParts.erase(fallingParts.begin() + static_cast<std::ptrdiff_t>(i));
  // The catch window is wider than the pile allows, so an edge catch is pulled in: with the chef
  // at 300, a part at 345 is placed at 335.
  const double x = std::clamp(part.clip->x(), w - toppingWidth, w + toppingWidth);
  auto holder = chef();
  stack()->addChild(part.clip);
  part.clip->setX(x - w);
  // top was measured before this part's height is added, so the part rests on the old pile.
  part.clip->setY(top - holder->y());
  currentStackHeight += part.myHeight;
  stackedParts.push_back(std::move(part));
  playSound("droptopping.wav");
  clip->child("training")->setVisible(false);
  // A smaller y is higher. With the chef at 280 the plate is at 280 + 115 = 395, so a goal line at
  // 280 takes a pile of 115.
  if (holder->y() + holderY - currentStackHeight > targetHeight) return;
  shouldFollow = false;
  // Catching the bun_top dropped below comes through here again; this return keeps it from
  // dropping another and deciding the prize twice.
  if (!isDropping) return;
  dropNewTopping("bun_top", w);
  isDropping = false;
  checkSuccess();
}

void MiniGameZozudodeved::updatePart(std::size_t i) {
  auto holder = chef();
  const double w = holder->x();
  const double top = holder->y() + holderY - currentStackHeight;
  Part& part = fallingParts[i];
  part.clip->setY(part.clip->y() + dropSpeed);
  const double y = part.clip->y();
  if (y > kStageBottom) {
    // Left lying below the visible area.
    fallingParts.erase(fallingParts.begin() + static_cast<std::ptrdiff_t>(i));
    if (isDropping) countMiss();
    return;
  }
  if (part.shouldRotateDir != 0) {
    part.clip->setRotation(part.clip->rotation() + rotateSpeed * part.shouldRotateDir);
    return;
  }
  if (y < top) return;
  const double px = part.clip->x();
  const double window = toppingWidth + edgeBuffer;
  if (px > w - window && px < w + window) {
    if (y >= top + kTooLow) return knockOff(part, w);
    return catchPart(i, w, top);
  }
  // Beside the pile: its sides or middle touching the plate or the pile knock it off.
  const rt::Point at = clip->localToGlobal({px, y});
  const rt::Point side = clip->localToGlobal({px + part.clip->width() / 2, y});
  const double half = side.x - at.x;
  auto plate = stack();
  if (plate->hitTestPoint(at.x + half, at.y, true) || plate->hitTestPoint(at.x - half, at.y, true) ||
      plate->hitTestPoint(at.x, at.y, true))
    knockOff(part, w);
}

void MiniGameZozudodeved::updateScreen() {
  auto holder = chef();
  double target = clip->mouseX();
  clip->child("dot")->setX(target);
  if (isIntro) {
    target = kIntroX;
    if (++introTimer >= introTimerMax) {
      isIntro = false;
      shouldFollow = isDropping = true;
      dropNewTopping("bun_heel", kIntroX);
    }
  }
  if (!isIntro && isDropping) {
    dropTimer += 1;
    const bool chance = dropTimer >= dropTimerInterval && rt::mathRandom() < 0.2;
    // From the interval on, each frame has a one in five chance of a drop, and the maximum forces
    // one: on level 1 that is between frames 35 and 40.
    if (chance || dropTimer >= dropTimerMax) {
      dropNewTopping("any", -1);
      dropTimer = 0;
    }
  }
  if (shouldFollow) {
    target = std::clamp(target, minWorkerX, maxWorkerX);
    // Covers an eighth of the distance per frame, at most 30: 80 away moves 10, while 320 away
    // would give 40 and is cut to 30.
    holder->setX(holder->x() + std::clamp((target - holder->x()) / workerSpeed, -workerMaxSpeed, workerMaxSpeed));
  }
  // The bobbing sets the stack's y outright, so it must stop once an ending animates that same y.
  if (!isDroppingPlate && !isRaisingPlate) {
    const double wave = std::sin(holder->x() / 20);
    holder->setY(workerNormalY + displacementRange * wave);
    stack()->setY(-(displacementRange * 0.5) * wave);
  }
  // Runs backwards because updatePart may erase entry i. A bun_top added during a catch goes to
  // the end and first moves in the next frame.
  for (std::size_t i = fallingParts.size(); i-- > 0;) updatePart(i);
  // The lift waits until the last parts, bun_top included, have been caught or have fallen out of
  // view.
  if (!isDropping && fallingParts.empty() && !isRaisingPlate && !isDroppingPlate) {
    isRaisingPlate = true;
    worker->playAnimation("zozudodeved_lift");
  }
  auto plate = stack();
  if (isRaisingPlate) {
    raiseTimer += 1;
    // Eases out over seven frames: four of 10, then 8, 5 and 2, for 55 in all.
    const double lift = raiseTimer < 5 ? 10 : raiseTimer == 5 ? 8 : raiseTimer == 6 ? 5 : raiseTimer == 7 ? 2 : 0;
    plate->setY(plate->y() - lift);
  } else if (isDroppingPlate) {
    raiseTimer += 1;
    plate->setY(plate->y() + 2 * raiseTimer);
  }
  worker->animateModel();
  // raiseTimer grows by one per frame, so the exact match reports the result once. Zero misses
  // also implies a win, as each level needs at least one miss to lose.
  if (raiseTimer == raiseTimerMax) {
    if (currentMisses == 0) gameObj().challengeManager->recordTagged("zozudodeved", 1);
    screen->finishMiniGame(skuToWin, amountToWin, skuIsClothing, skuClothingMode);
  }
}

// Does nothing on a second call, since the worker, the lists and the clip are all emptied here.
void MiniGameZozudodeved::destroy() {
  if (worker) {
    worker->destroy();
    worker.reset();
  }
  for (auto* list : {&fallingParts, &stackedParts}) {
    for (Part& p : *list) rt::detach(p.clip);
    list->clear();
  }
  if (clip) rt::detach(clip);
  clip = {};
}

}  // namespace dinerGame::screens
