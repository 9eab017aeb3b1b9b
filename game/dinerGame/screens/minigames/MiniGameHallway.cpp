/*
 * Runs one round as phases driven by gameTimer, which counts updateScreen calls. setupScreen draws
 * level and customers, startWalking darkens the stage once, and moveEyes then steps the eyes until
 * it sets isDoneHiding, after which reveal puts the figures behind the doors and fades the dark
 * out. A tap goes through clickDoor to chooseDoor, which settles the prize at once, while
 * updateDoorTimer holds back the report to the screen. Position i in the outside and inside lists
 * stands for door i + 1, before and after the dark, and this link carries the whole game.
 */
#include "dinerGame/screens/minigames/MiniGameHallway.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/screens/minigames/MiniGameFigures.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

constexpr int kDoors = 4;
// The eye and decoy vectors are indexed up to this count without a bounds check, so raising it
// means extending those vectors, doorX and the numbered clips as well.
constexpr std::size_t kLineup = 4;
// Wandering eyes turn round at the two walls; a leaving decoy counts as gone once it is past 0 or
// kStageWidth.
constexpr double kLeftWall = 10;
constexpr double kRightWall = 630;
constexpr double kStageWidth = 640;
// The rig stands on its left edge: figures are moved so their middle is on their holder.
constexpr double kFigureMiddle = 62;

// One difficulty row. Dark time is in updateScreen calls, and speeds are the distance moved per
// call by eyes 1 to 4. The first row with level <= upTo wins, so rows must stay in ascending
// order: level 6 gets two decoys, level 8 falls through to the last row and gets four.
struct LevelRow {
  int upTo;
  double shown, dark;
  double speeds[4], ySpeeds[4];
  double decoys;
};
// Customers shown, dark time, eye speeds and decoys by level (rows hold up to `upTo`).
constexpr LevelRow kLevels[] = {
    {1, 2, 120, {4, 3, 4, 3}, {2, 2, 2, 2}, 0}, {2, 4, 150, {6, 5, 6, 5}, {3, 3, 3, 3}, 0},
    {3, 4, 180, {7, 6, 7, 6}, {3, 3, 3, 3}, 0}, {4, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 0},
    {5, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 1}, {6, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 2},
    {7, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 3}, {1000, 4, 180, {9, 8, 9, 8}, {4, 3, 4, 3}, 4},
};
// Closers and the food critic join the pool from the day after the given one.
constexpr struct {
  // customerPool tests day > afterDay, so customer 2 first joins on day 3, and by day 9 customer 1
  // has joined too.
  double afterDay, customer;
} kDayCustomers[] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 1}};

std::string numbered(const char* prefix, std::size_t n) { return prefix + std::to_string(n); }

// -1, 0 or 1, the middle twice as likely.
double randomStep() { return std::floor(rt::mathRandom() * 2 + 0.5) - 1; }

template <class Step>
void guarded(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    // A figure that cannot be taken off does not stop the others.
  }
}

}  // namespace

MiniGameHallway::MiniGameHallway(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : MiniGame(screen, std::move(container), std::move(type)) {}

MiniGameHallway::~MiniGameHallway() = default;

void MiniGameHallway::setupScreen() {
  clip = ClipUtility::getNewMovieClip("minigameHallwayMC");
  container->addChild(clip);
  screen->setTitle("Duvoriz Evor");
  setupPrizes(type);
  screen->updateStars();
  // decideDifficulty fills the number lists and amountToUse that setupCustomers builds its figures
  // from, so the two cannot be swapped.
  decideDifficulty();
  setupCustomers();
  auto bg = clip->mc("bg");
  // A draw of exactly 0 would ask for frame 0: the first variant then.
  bg->gotoAndStop(std::clamp(static_cast<int>(std::ceil(rt::mathRandom() * bg->totalFrames())), 1, bg->totalFrames()));
  clip->mc("behind")->setMask(clip->child("doormask"));
  for (int k = 1; k <= kDoors; ++k) {
    auto button = clip->mc(numbered("btn_", static_cast<std::size_t>(k)));
    scope.listen(*button, rt::MouseEvent::MOUSE_DOWN, this, &MiniGameHallway::clickDoor);
    button->setVisible(false);
  }
  auto dark = clip->mc("darkcover");
  dark->setAlpha(0);
  // The buttons appear while the cover is still fading, so it must not catch the taps meant for
  // them.
  dark->setMouseEnabled(false);
  dark->setMouseChildren(false);
  for (std::size_t k = 1; k <= kLineup; ++k) clip->child(numbered("eyes_", k))->setVisible(false);
}

// Works on its own vector, so the customers added by day do not end up in the profile.
std::vector<double> MiniGameHallway::customerPool() const {
  auto& user = *gameObj().userData;
  std::vector<double> pool = user.getCustomerPool(4, true);
  const double day = user.getDay();
  for (const auto& joins : kDayCustomers)
    if (day > joins.afterDay) pool.push_back(joins.customer);
  return pool;
}

void MiniGameHallway::decideDifficulty() {
  whichDifficulty = levelAfterPrizes(static_cast<int>(prizeSKUs.size()));
  // Starting on the first row also gives a level above the last upTo a valid row, the easiest one.
  const LevelRow* row = &kLevels[0];
  for (const LevelRow& r : kLevels)
    if (whichDifficulty <= r.upTo) {
      row = &r;
      break;
    }
  amountToUse = row->shown;
  timeBlack = row->dark;
  eyeballSpeeds.assign(std::begin(row->speeds), std::end(row->speeds));
  eyeballYspeeds.assign(std::begin(row->ySpeeds), std::end(row->ySpeeds));
  extraEyesToUse = row->decoys;

  std::vector<double> pool = customerPool();
  // The profile tops its pool up to four; a damaged one that cannot cannot play this game.
  if (pool.size() < kLineup) throw std::runtime_error("Duvoriz Evor needs four customers, the pool has " +
                                                      std::to_string(pool.size()));
  outsideCustomerNumbers.clear();
  insideCustomerNumbers.clear();
  for (std::size_t n = 0; n < kLineup; ++n) {
    // The draw is an index from 0 to size - 1, and the min guards against a random value of 1.
    // Erasing the drawn entry below keeps it from being drawn twice.
    const auto i = std::min(pool.size() - 1, static_cast<std::size_t>(rt::mathRandom() * static_cast<double>(pool.size())));
    const double customer = pool[i];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    // Each list tosses its own coin for front or back, so both hold the same four customers in
    // orders that may differ. Draws A, B, C, D going back, front, back, front give D, B, A, C.
    for (auto* order : {&outsideCustomerNumbers, &insideCustomerNumbers}) {
      if (rt::mathRandom() > 0.5)
        order->push_back(customer);
      else
        order->insert(order->begin(), customer);
    }
  }
  // Limited to the customers on show, because the player must have seen the wanted one before the
  // dark. With two shown, a random value of 0.7 gives 1.4 and so index 1.
  const auto wanted = std::min(kLineup - 1, static_cast<std::size_t>(rt::mathRandom() * amountToUse));
  lookForWhichCustomer = outsideCustomerNumbers[wanted];
}

void MiniGameHallway::setupCustomers() {
  for (std::size_t i = 0; i < outsideCustomerNumbers.size(); ++i) {
    auto figure = buildCustomer(outsideCustomerNumbers[i]);
    auto front = clip->mc(numbered("front_", i + 1));
    front->addChild(figure);
    // Customers beyond amountToUse are built but hidden; they still take a door inside. On level 1
    // the two visible ones stand at 243 and 397, the middle doors.
    front->setVisible(static_cast<double>(i) < amountToUse);
    outsideCustomers.push_back(figure);
    figure->gotoAndPlay(i % 2 == 0 ? "portrait" : "stand");
  }
  for (const double n : insideCustomerNumbers) {
    auto figure = buildCustomer(n);
    // Inside figures are kept off the stage here; reveal adds them behind their doors once the
    // eyes are home.
    insideCustomers.push_back(figure);
    if (n == lookForWhichCustomer) {
      figure->gotoAndPlay("stand1_1");
    } else if (rt::mathRandom() > 0.7) {
      figure->gotoAndPlay("readpaper1");
      figure->mc("book")->gotoAndStop("newspaper");
    } else if (rt::mathRandom() > 0.4) {
      figure->gotoAndPlay("drinkcoffee1");
      figure->mc("mug")->gotoAndStop("coffee");
    } else if (rt::mathRandom() > 0.2) {
      figure->gotoAndPlay("dance2_1");
    } else if (rt::mathRandom() > 0.1) {
      figure->gotoAndPlay("dance3_1");
    } else {
      figure->gotoAndPlay("dance1_1");
    }
  }
  headshot = buildCustomer(lookForWhichCustomer, true);
  clip->mc("headshotholder")->addChild(headshot);
  clip->tf("customername_txt")->setText(gameObj().customerData->getCustomerName(lookForWhichCustomer) + "?");
  const auto place = std::find(outsideCustomerNumbers.begin(), outsideCustomerNumbers.end(), lookForWhichCustomer);
  auto arrow = clip->child("arrow");
  // doorX has an unused entry 0 so that door numbers index it directly, hence the + 1. Doors are
  // not numbered from left to right: door 3 at 88 is the leftmost.
  arrow->setX(doorX[static_cast<std::size_t>(place - outsideCustomerNumbers.begin()) + 1]);
  arrow->setVisible(true);
}

// Builds a separate figure per call, so the wanted customer exists three times: in front, inside
// and as the portrait. Dressing comes before the pose, which reaches into the filled parts.
// monthForOutfits, when set, replaces the profile's month.
rt::Ref<rt::MovieClip> MiniGameHallway::buildCustomer(double customerNumber, bool isHeadshot) {
  auto figure = ClipUtility::getNewMovieClip("customerMC");
  figure->setX(-kFigureMiddle);
  const data::CustomerData& customers = *gameObj().customerData;
  data::CustomerDressing::dress(*figure, customers.getCustomerClipName(customerNumber));
  const double month = monthForOutfits ? *monthForOutfits : gameObj().userData->getMonth(-1);
  data::CustomerDressing::setOutfitFrame(
      *figure, data::CustomerDressing::outfitFrame(customers.getCustomerHolidayOutfitMonth(customerNumber), month));
  MiniGameFigures::pose(*figure, isHeadshot);
  return figure;
}

void MiniGameHallway::clearCustomer(const rt::Ref<rt::MovieClip>& figure) { MiniGameFigures::takeApart(*figure); }

void MiniGameHallway::updateScreen() {
  // The equality below fires startWalking on a single call. isDoneHiding is tested before isHiding
  // because isHiding stays true after the walk. With the default times the dark falls on call 100
  // and the eyes move from call 116.
  gameTimer += 1;
  if (gameTimer == timeBeforeBlack)
    startWalking();
  else if (isDoneHiding)
    reveal();
  else if (isHiding && gameTimer > timeBeforeBlack + delayBeforeMoving)
    moveEyes();
  if (isOpened) updateDoorTimer();
}

void MiniGameHallway::startWalking() {
  isHiding = true;
  clip->child("darkcover")->setAlpha(1);
  clip->child("arrow")->setVisible(false);
  for (std::size_t k = 1; k <= kLineup; ++k) clip->child(numbered("front_", k))->setVisible(false);
  for (std::size_t k = 1; k <= kLineup; ++k) {
    auto eye = clip->mc(numbered("eyes_", k));
    // Eye k starts at the door where customer k was standing, and shows under the same rule as
    // that customer. Hidden eyes still take part in moveEyes.
    eye->setVisible(k == 1 || amountToUse >= static_cast<double>(k));
    eye->setX(doorX[k]);
    eye->setY(doorY);
    eye->mc("inside")->stop();
  }
  for (std::size_t i = 0; i < kLineup; ++i) {
    eyeballDirections[i] = randomStep();
    eyeballReturning[i] = false;
    // Gives 0 or 1, so an eye starts level or downwards; it already stands at doorY, the upper
    // limit for wandering.
    eyeballDirY[i] = std::floor(rt::mathRandom() + 0.5);
    clip->mc(numbered("eyes_", i + 1))->mc("inside")->stop();
  }
  // From level 4 the random directions give way to fixed ones without a zero, so that no eye stays
  // at its own door and gives its customer away. Even and odd levels use different patterns.
  if (whichDifficulty > 3)
    eyeballDirections = static_cast<int>(whichDifficulty) % 2 == 0 ? std::vector<double>{-1, 1, 1, -1}
                                                                   : std::vector<double>{1, -1, 1, -1};
  for (std::size_t j = 1; j <= kLineup; ++j)
    clip->child(numbered("extraeyes_", j))->setVisible(extraEyesToUse >= static_cast<double>(j));
  playSound("minigame_noammo.wav");
}

// Searches the inside order, so the result is where the customer ends up, not where they stood at
// first.
int MiniGameHallway::doorOf(double customer) const {
  const auto it = std::find(insideCustomerNumbers.begin(), insideCustomerNumbers.end(), customer);
  return it == insideCustomerNumbers.end() ? 0 : static_cast<int>(it - insideCustomerNumbers.begin()) + 1;
}

int MiniGameHallway::wantedDoor() const { return doorOf(lookForWhichCustomer); }

// Moves the eyes one step, and the decoys with them. Each pair wanders with random turns until the
// dark time is over, then heads sideways for its customer's inside door, rises through it and
// disappears. The count in finished restarts at 0 on each call, so eyes already home must pass
// through the same branch and be counted again.
void MiniGameHallway::moveEyes() {
  const bool darkOver = gameTimer > timeBeforeBlack + timeBlack;
  int finished = 0;
  for (std::size_t i = 0; i < kLineup; ++i) {
    const int door = i < outsideCustomerNumbers.size() ? doorOf(outsideCustomerNumbers[i]) : 0;
    // Home is the door this eye's customer has inside, usually not the one the eye started from;
    // without a known door it is the starting one.
    const double home = doorX[static_cast<std::size_t>(door > 0 ? door : static_cast<int>(i) + 1)];
    auto eye = clip->mc(numbered("eyes_", i + 1));
    auto inside = eye->mc("inside");
    double& dir = eyeballDirections[i];
    double& dirY = eyeballDirY[i];
    eye->setX(eye->x() + dir * eyeballSpeeds[i]);
    eye->setY(eye->y() + dirY * eyeballYspeeds[i]);
    eyeballDurations[i] += 1;
    if (eye->x() < kLeftWall && dir == -1) {
      eye->setX(kLeftWall);
      dir = 1;
    } else if (eye->x() > kRightWall && dir == 1) {
      eye->setX(kRightWall);
      dir = -1;
    }
    bool held = false;
    // Wandering eyes are kept between doorY and doorMaxY. A returning eye that has reached its
    // home x is let through the upper limit, or it could not rise to doorBackY.
    if (eye->y() < doorY && !(eyeballReturning[i] && eye->x() == home)) {
      eye->setY(doorY);
      held = true;
    } else if (eye->y() > doorMaxY) {
      eye->setY(doorMaxY);
      held = true;
    }
    if (held) {
      dirY = 0;
      if (dir == 0) inside->stop();
    }
    bool isHome = false;
    // A new heading comes after more than maxDuration calls, or with a 10% chance per call once
    // past minDuration. The end of the dark forces one last change, and eyeballReturning then
    // blocks further ones.
    if (!eyeballReturning[i] &&
        (eyeballDurations[i] > maxDuration || (eyeballDurations[i] > minDuration && rt::mathRandom() > 0.9) ||
         darkOver)) {
      dir = randomStep();
      dirY = randomStep();
      // From level 4 an eye may not pause sideways, so a zero becomes left or right.
      if (whichDifficulty >= 4 && dir == 0) dir = rt::mathRandom() > 0.5 ? -1 : 1;
      eyeballDurations[i] = 0;
      if (darkOver) {
        eyeballReturning[i] = true;
        dirY = -1;
        dir = eye->x() < home ? 1 : eye->x() > home ? -1 : 0;
        // Eyes without a visible customer skip the walk home, as nobody sees them, but they still
        // have to finish for the total below.
        if (static_cast<double>(i) >= amountToUse) eye->setX(home);
      }
    } else if (eyeballReturning[i]) {
      // A step rarely lands on home exactly, so an overshoot is snapped back: with home 243 and
      // speed 4, an eye at 240 reaches 244 and is set to 243. The exact comparison in the next
      // branch relies on this.
      if ((dir == 1 && eye->x() > home) || (dir == -1 && eye->x() < home)) {
        eye->setX(home);
        dir = 0;
      } else if (eye->x() == home) {
        dir = 0;
        if (eye->y() > doorBackY) {
          // Rises at the sideways speed. From 232 to 180 at speed 4 this takes 13 calls when dirY
          // is 0.
          eye->setY(eye->y() - eyeballSpeeds[i]);
        } else {
          // This branch runs again on later calls, so testing visible() before hiding the eye
          // makes the door sound play once.
          if (static_cast<double>(i) < amountToUse && eye->visible()) playSound("closedoor.wav");
          eye->setVisible(false);
          inside->stop();
          finished += 1;
          isHome = true;
        }
      }
    }
    if (!isHome) {
      if (dir != 0 || dirY != 0)
        inside->play();
      else
        inside->stop();
    }
    moveDecoy(i, darkOver, finished);
  }
  // Waits for the four eyes, hidden ones included, plus the decoys in play: with two decoys the
  // total is 6.
  if (finished == static_cast<int>(extraEyesToUse) + 4) isDoneHiding = true;
}

// Decoys bounce between the walls like the eyes, but have no home: when the dark time ends they
// keep their direction and walk off the stage. Hidden decoys move too without being counted; one
// that has left stays visible, so it is counted again on later calls.
void MiniGameHallway::moveDecoy(std::size_t i, bool darkOver, int& finished) {
  auto decoy = clip->mc(numbered("extraeyes_", i + 1));
  double& dir = extraEyeDirections[i];
  double& dirY = extraEyeDirY[i];
  const bool wandering = gameTimer < timeBeforeBlack + timeBlack;
  decoy->setX(decoy->x() + dir * extraEyeSpeeds[i]);
  decoy->setY(decoy->y() + dirY * extraEyeYspeeds[i]);
  extraEyeDurations[i] += 1;
  if (wandering) {
    if (decoy->x() < kLeftWall && dir == -1) {
      decoy->setX(kLeftWall);
      dir = 1;
    } else if (decoy->x() > kRightWall && dir == 1) {
      decoy->setX(kRightWall);
      dir = -1;
    }
  }
  bool held = false;
  if (decoy->y() < doorY) {
    decoy->setY(doorY);
    held = true;
  } else if (decoy->y() > doorMaxY) {
    decoy->setY(doorMaxY);
    held = true;
  }
  if (held) {
    dirY = 0;
    if (dir == 0) decoy->mc("inside")->stop();
  }
  // A decoy just put back on a wall is excluded, so the turn away from it is not overwritten by a
  // random one.
  if (wandering && decoy->x() > kLeftWall && decoy->x() < kRightWall &&
      (extraEyeDurations[i] > maxDuration || (extraEyeDurations[i] > minDuration && rt::mathRandom() > 0.9))) {
    dirY = randomStep();
    // Zero is not a choice here: a decoy standing still would not leave the stage, and the round
    // would not get past the dark.
    dir = rt::mathRandom() > 0.5 ? -1 : 1;
    extraEyeDurations[i] = 0;
  }
  if (darkOver && decoy->visible() && (decoy->x() < 0 || decoy->x() > kStageWidth)) finished += 1;
}

void MiniGameHallway::reveal() {
  auto dark = clip->mc("darkcover");
  // True on the first call only, since the fade below lowers alpha straight away; this keeps the
  // figures from being added again. At 0.05 per call the fade takes about 20 calls, and the doors
  // can be tapped during it.
  if (dark->alpha() == 1) {
    for (std::size_t k = 1; k <= kLineup; ++k) {
      clip->child(numbered("eyes_", k))->setVisible(false);
      clip->child(numbered("extraeyes_", k))->setVisible(false);
      clip->child(numbered("btn_", k))->setVisible(true);
      if (k <= insideCustomers.size())
        clip->path<rt::MovieClip>("behind." + numbered("back_", k))->addChild(insideCustomers[k - 1]);
    }
  }
  if (dark->alpha() > 0) dark->setAlpha(std::max(0.0, dark->alpha() - fadeUpSpeed));
}

void MiniGameHallway::clickDoor(rt::MouseEvent& event) {
  const auto* button = dynamic_cast<const rt::DisplayObject*>(event.currentTarget());
  if (!button) return;
  const std::string& name = button->name();
  const auto cut = name.find('_');
  // The door number is read from the button's name: "btn_3" gives 3. A name without an underscore
  // leaves 0, which chooseDoor rejects.
  int door = 0;
  if (cut != std::string::npos) door = std::atoi(name.c_str() + cut + 1);
  chooseDoor(door);
}

void MiniGameHallway::chooseDoor(int door) {
  if (door < 1 || door > kDoors) {
    Tracer::error("Duvoriz Evor has no door " + std::to_string(door));
    return;
  }
  choseWhichDoor = door;
  // Hiding the buttons at the first choice allows one tap per round, so the prize is settled once.
  for (std::size_t k = 1; k <= kLineup; ++k) clip->child(numbered("btn_", k))->setVisible(false);
  // From here updateScreen also runs updateDoorTimer, which ends the round.
  isOpened = true;
  clip->mc(numbered("door_", static_cast<std::size_t>(door)))->gotoAndPlay("open");
  const auto behind = static_cast<std::size_t>(door) - 1;
  if (behind < insideCustomerNumbers.size() && insideCustomerNumbers[behind] == lookForWhichCustomer) {
    if (behind < insideCustomers.size()) insideCustomers[behind]->gotoAndPlay("outsideoverjoyed");
    playSound("customer_overjoyed.wav");
  } else {
    playSound("customer_decent.wav");
  }
  playSound("opendoor.wav");
  checkSuccess();
}

void MiniGameHallway::checkSuccess() {
  if (choseWhichDoor == wantedDoor())
    decidePrize();
  else
    setNoPrize();
}

void MiniGameHallway::updateDoorTimer() {
  openedTimer += 1;
  const int wanted = wantedDoor();
  // Both moments are met by equality, so each happens once. With the defaults, a wrong guess opens
  // the wanted door 40 calls after the tap, and the round is reported at 80, leaving time to see
  // who was there.
  if (openedTimer == wrongDelayTimerMax) {
    if (choseWhichDoor != wanted && wanted > 0) {
      clip->mc(numbered("door_", static_cast<std::size_t>(wanted)))->gotoAndPlay("open");
      insideCustomers[static_cast<std::size_t>(wanted) - 1]->gotoAndPlay("decent3");
    }
  } else if (openedTimer == openedTimerMax) {
    screen->finishMiniGame(skuToWin, amountToWin, skuIsClothing, skuClothingMode);
    openedTimer += 1;
  }
}

void MiniGameHallway::clearCustomers() {
  Tracer::log("Clear customers.");
  for (auto* figures : {&outsideCustomers, &insideCustomers}) {
    for (const auto& figure : *figures) {
      // Parts come out before the figure is detached, and a failure in either step does not keep
      // the list from being emptied.
      clearCustomer(figure);
      guarded([&] { rt::detach(figure); });
    }
    figures->clear();
  }
  // With these empty, wantedDoor returns 0 and updateDoorTimer no longer reaches for an inside
  // figure.
  outsideCustomerNumbers.clear();
  insideCustomerNumbers.clear();
  if (headshot) {
    clearCustomer(headshot);
    guarded([&] { rt::detach(headshot); });
    headshot = {};
  }
}

void MiniGameHallway::destroy() {
  // clip is set in setupScreen and reset below, so calling this before setup or a second time does
  // nothing.
  if (!clip) return;
  clearCustomers();
  scope.clear();
  rt::detach(clip);
  clip = {};
}

}  // namespace dinerGame::screens
