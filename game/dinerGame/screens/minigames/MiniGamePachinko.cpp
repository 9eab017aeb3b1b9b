/*
 * Plays a ball-drop game frame by frame on a board built from per-level tables. Setup picks the
 * level first, because the walls, bars and bumpers are all looked up by it. Before the tap, an
 * update only slides the ball along the top; after it, an update adds gravity, resolves
 * collisions, tests for a landing and then looks for a ball that is getting nowhere. The ball
 * clip's position and the two speed fields are shared by these steps, and each step works on what
 * the one before left. A landing goes through resetBall to checkSuccess, and the result is handed
 * to the screen after a short delay. Screen y grows downwards, so a negative vertical speed is
 * upwards.
 */
#include "dinerGame/screens/minigames/MiniGamePachinko.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "dinerGame/screens/MiniGameScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using models::Ramp;

namespace {

using Bars = std::vector<MiniGamePachinko::BarRow>;
using Bumpers = std::vector<MiniGamePachinko::BumperRow>;

// The board's outline: 16 points joined into the 15 walls, the same on every level.
const std::vector<rt::Point> kBoard = {{0, 0},     {2, 329},   {87, 480},  {135, 480}, {189, 385}, {240, 471},
                                       {289, 385}, {291, 480}, {348, 480}, {350, 385}, {399, 471}, {450, 385},
                                       {506, 480}, {553, 480}, {638, 330}, {640, 0}};

// Bars per level; entry 0 is empty.
const std::vector<Bars> kBars = {
    {},
    {{64, 131, 123, 182}, {168, 252, 236, 290}, {392, 260, 458, 218}, {485, 162, 557, 131}, {533, 308, 609, 292},
     {56, 284, 124, 323}},
    {{39, 182, 97, 234}, {129, 261, 201, 291}, {538, 224, 600, 177}, {433, 285, 507, 259}},
    {{70, 152, 128, 204}, {247, 218, 311, 174}, {114, 258, 179, 302}, {364, 316, 438, 290}, {522, 212, 572, 152}},
    {{200, 231, 264, 186}, {430, 237, 375, 181}, {83, 259, 152, 295}, {470, 294, 539, 258}},
    {{442, 329, 514, 298}, {123, 312, 198, 333}},
    {{354, 321, 430, 302}, {212, 304, 284, 335}, {206, 152, 262, 206}, {436, 150, 377, 201}},
    {},
    {{334, 189, 405, 157}, {223, 159, 294, 191}},
    {{405, 270, 341, 309}, {212, 215, 285, 242}},
    {{122, 207, 190, 168}, {433, 147, 501, 186}},
    {{405, 252, 344, 300}, {528, 173, 595, 133}, {52, 307, 108, 253}, {346, 137, 408, 185}, {533, 249, 599, 291},
     {59, 137, 122, 183}, {210, 181, 272, 134}, {211, 258, 275, 303}},
    {{512, 295, 580, 256}, {59, 252, 116, 305}},
    {{491, 365, 567, 346}, {70, 345, 142, 376}},
    {{297, 286, 358, 237}, {206, 210, 278, 239}, {189, 120, 236, 182}, {459, 185, 494, 115}},
};

// Bumpers per level; entry 0 is empty.
const std::vector<Bumpers> kBumpers = {
    {},
    {{380, 347, "pepperoni"}, {263, 337, "sausage"}, {522, 244, "sausage"}, {486, 345, "sausage"},
     {131, 373, "pepperoni"}, {604, 187, "pepperoni"}, {34, 219, "pepperoni"}, {320, 216, "pepperoni"},
     {376, 152, "mushroom"}, {262, 154, "mushroom"}},
    {{165, 157, "pepper"}, {392, 221, "onion"}, {579, 298, "sausage"}, {232, 226, "onion"}, {52, 127, "sausage"},
     {458, 167, "pepper"}, {564, 116, "sausage"}, {305, 180, "pepper"}, {57, 293, "sausage"}, {272, 322, "olive"},
     {355, 322, "olive"}, {428, 344, "olive"}, {195, 345, "olive"}, {126, 346, "olive"}, {505, 343, "olive"}},
    {{231, 335, "pepperoni"}, {189, 193, "mushroom"}, {491, 260, "mushroom"}, {379, 191, "mushroom"},
     {102, 358, "mushroom"}, {459, 139, "pepperoni"}, {585, 287, "pepperoni"}, {61, 254, "pepperoni"},
     {328, 244, "onion"}, {509, 354, "onion"}},
    {{173, 329, "pepperoni"}, {446, 330, "pepperoni"}, {350, 246, "olive"}, {285, 245, "olive"},
     {319, 173, "pepperoni"}, {463, 165, "onion"}, {150, 168, "onion"}, {563, 323, "pepper"}, {78, 337, "pepper"},
     {599, 166, "olive"}, {529, 168, "olive"}, {90, 172, "olive"}, {39, 171, "olive"}},
    {{103, 249, "pepper"}, {373, 216, "pepper"}, {520, 238, "pepper"}, {232, 221, "pepper"}, {455, 169, "pepperoni"},
     {314, 164, "pepperoni"}, {168, 169, "pepperoni"}, {377, 361, "sausage"}, {255, 364, "sausage"},
     {57, 173, "pepperoni"}, {573, 168, "pepperoni"}, {48, 315, "mushroom"}, {593, 305, "mushroom"},
     {315, 266, "olive"}, {236, 126, "olive"}, {389, 126, "olive"}, {113, 132, "olive"}, {520, 127, "olive"}},
    {{319, 234, "pepperoni"}, {504, 217, "pepper"}, {128, 221, "pepper"}, {136, 320, "sausage"},
     {496, 310, "sausage"}, {596, 205, "olive"}, {42, 209, "olive"}, {552, 138, "olive"}, {96, 141, "olive"},
     {569, 281, "olive"}, {73, 294, "olive"}},
    {{419, 280, "mushroom"}, {214, 288, "mushroom"}, {530, 174, "olive"}, {104, 283, "pepperoni"},
     {533, 273, "pepperoni"}, {589, 154, "olive"}, {475, 198, "olive"}, {417, 223, "olive"}, {220, 229, "olive"},
     {173, 205, "olive"}, {124, 178, "olive"}, {74, 155, "olive"}, {319, 261, "pepperoni"}, {320, 169, "pepperoni"},
     {628, 234, "pepperoni"}, {6, 244, "pepperoni"}, {488, 347, "olive"}, {541, 360, "olive"}, {157, 354, "olive"},
     {102, 381, "olive"}, {270, 343, "onion"}, {374, 338, "onion"}, {56, 335, "olive"}, {587, 315, "olive"}},
    {{361, 215, "pepperoni"}, {266, 217, "pepperoni"}, {432, 283, "sausage"}, {379, 309, "olive"},
     {312, 300, "sausage"}, {252, 313, "olive"}, {193, 284, "sausage"}, {84, 319, "olive"}, {579, 157, "onion"},
     {511, 160, "onion"}, {543, 225, "mushroom"}, {481, 249, "onion"}, {523, 345, "onion"}, {80, 221, "mushroom"},
     {134, 257, "onion"}, {119, 166, "onion"}, {55, 157, "onion"}, {139, 358, "onion"}, {590, 306, "olive"}},
    {{370, 194, "sausage"}, {431, 136, "onion"}, {490, 201, "mushroom"}, {591, 167, "sausage"},
     {572, 300, "pepperoni"}, {86, 283, "mushroom"}, {172, 181, "onion"}, {297, 160, "mushroom"}, {37, 160, "sausage"},
     {180, 304, "pepperoni"}, {449, 352, "pepper"}, {113, 124, "olive"}, {96, 208, "olive"}, {253, 295, "olive"},
     {241, 361, "olive"}, {343, 132, "olive"}, {331, 255, "olive"}, {435, 232, "olive"}, {516, 144, "olive"},
     {499, 301, "olive"}, {534, 242, "olive"}, {532, 359, "olive"}, {602, 242, "olive"}, {106, 355, "olive"},
     {234, 140, "olive"}},
    {{319, 259, "pepperoni"}, {271, 201, "olive"}, {268, 313, "olive"}, {376, 202, "olive"}, {381, 315, "olive"},
     {432, 253, "sausage"}, {204, 259, "sausage"}, {488, 335, "pepper"}, {171, 332, "mushroom"}, {113, 274, "onion"},
     {590, 257, "mushroom"}, {61, 162, "sausage"}, {324, 150, "onion"}, {576, 150, "pepperoni"}, {55, 317, "sausage"},
     {576, 328, "olive"}, {506, 251, "onion"}},
    {{158, 320, "sausage"}, {308, 219, "sausage"}, {466, 131, "mushroom"}, {161, 127, "mushroom"},
     {464, 324, "sausage"}, {112, 382, "olive"}, {164, 226, "pepperoni"}, {464, 224, "pepper"}, {542, 373, "olive"}},
    {{371, 250, "sausage"}, {303, 279, "olive"}, {430, 210, "sausage"}, {482, 171, "olive"}, {112, 165, "olive"},
     {239, 241, "sausage"}, {180, 203, "sausage"}, {539, 136, "mushroom"}, {56, 119, "mushroom"}, {73, 349, "onion"},
     {574, 334, "onion"}, {158, 346, "onion"}, {472, 340, "onion"}, {11, 216, "olive"}, {619, 196, "olive"},
     {251, 340, "olive"}, {377, 337, "olive"}},
    {{76, 179, "onion"}, {174, 178, "onion"}, {275, 177, "onion"}, {373, 176, "onion"}, {474, 174, "onion"},
     {570, 172, "onion"}, {322, 243, "olive"}, {523, 237, "olive"}, {124, 244, "olive"}, {224, 242, "sausage"},
     {423, 242, "sausage"}, {66, 298, "mushroom"}, {170, 305, "mushroom"}, {284, 302, "mushroom"},
     {379, 304, "mushroom"}, {476, 299, "mushroom"}, {575, 294, "mushroom"}, {621, 235, "sausage"},
     {18, 241, "sausage"}},
    {{120, 190, "pepper"}, {590, 248, "sausage"}, {281, 355, "olive"}, {459, 281, "olive"}, {114, 335, "sausage"},
     {91, 291, "onion"}, {530, 288, "pepperoni"}, {384, 300, "pepperoni"}, {218, 344, "pepperoni"},
     {400, 362, "olive"}, {543, 182, "pepper"}, {56, 235, "pepperoni"}, {144, 370, "olive"}, {531, 370, "onion"},
     {382, 143, "olive"}, {43, 144, "olive"}},
};

// Corners send the ball off as from a resting mass of 2.
constexpr double CORNER_MASS = 2;
// A ball falling straight onto a corner or a bumper still leaves sideways.
constexpr double MIN_SIDEWAYS = 0.1;
// The ball is put this far back along its path from a corner, and this far clear of a bumper.
constexpr double CLEARANCE = 2;
// The x through which the normal of a cut segment is drawn.
constexpr double NORMAL_X = 400;
// The probe starts at a corner inside the ball and must end outside it, so that it crosses the rim
// once. Any length above the ball's diameter, 34 at radius 17, does that.
constexpr double PROBE_LENGTH = 1000;
// A stuck ball is nudged towards the middle of the board.
constexpr double kBoardMiddle = 320;
// The middle of each hole's floor (or of its V), and a height inside the holes
// from which a ball settles on any of them.
constexpr double kHoleMiddles[] = {111, 240, 319.5, 399, 529.5};
// This must stay greater than bottomBounds (430), or a ball put here would not count as landing.
constexpr double kHoleDropY = 435;

// Any kind not named here, pepperoni and pepper among them, gets the last sound.
const char* bumperSound(const std::string& kind) {
  if (kind == "olive" || kind == "mushroom") return "grabtopping.wav";
  if (kind == "sausage" || kind == "onion") return "droptopping.wav";
  return "boing.wav";
}

}  // namespace

// The tables are copied into members, and the level lookups and setupWalls read those members, not
// the constants.
MiniGamePachinko::MiniGamePachinko(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : MiniGame(screen, std::move(container), std::move(type)), rampCoords(kBoard), barCoords(kBars),
      bumperCoords(kBumpers) {}

// Ramp angles go straight into sin and cos, so they are radians, while a clip's rotation takes
// degrees: pi / 2 becomes 90.
double MiniGamePachinko::radsToDegrees(double r) { return r * 180 / std::numbers::pi; }

// The limits lie between the hole middles, and a ball exactly on a limit belongs to the hole on
// its right: 160 gives 0, 161 gives 1. Any x is accepted, since values beyond the board fall into
// the first or last hole. The result indexes landedWhichHole, prizeAmounts and kHoleMiddles, so
// those three must keep the same left-to-right order.
int MiniGamePachinko::holeAt(double x) {
  if (x < 161) return 0;
  if (x < 280) return 1;
  if (x < 347) return 2;
  if (x < 450) return 3;
  return 4;
}

// The level is a double used as an index, so it is range-checked before the cast. A level outside
// the table yields a shared empty list, which leaves a board with walls but no bars.
const std::vector<MiniGamePachinko::BarRow>& MiniGamePachinko::levelBars() const {
  static const std::vector<BarRow> none;
  return whichDifficulty >= 0 && whichDifficulty < static_cast<double>(barCoords.size())
             ? barCoords[static_cast<std::size_t>(whichDifficulty)]
             : none;
}

// Works as levelBars does. The collision test reads these rows directly, so a bumper's place and
// size come from the table and not from its clip.
const std::vector<MiniGamePachinko::BumperRow>& MiniGamePachinko::levelBumpers() const {
  static const std::vector<BumperRow> none;
  return whichDifficulty >= 0 && whichDifficulty < static_cast<double>(bumperCoords.size())
             ? bumperCoords[static_cast<std::size_t>(whichDifficulty)]
             : none;
}

void MiniGamePachinko::setupScreen() {
  clip = ClipUtility::getNewMovieClip("minigamePachinkoMC");
  container->addChild(clip);
  screen->setTitle("Duzar Ivizavor");
  setupPrizes(type);
  screen->updateStars();
  decideDifficulty();
  ball = clip->mc("ball");
  // Starting from 0 makes resetBall deal ball 1. Left at its initial 1, it would equal totalBalls
  // and resetBall would end the game at once.
  usingWhichBall = 0;
  resetBall();
  setupWalls();
  setupBumpers();
  auto reload = clip->mc("reload");
  reload->gotoAndPlay("sliding1");
  reload->setVisible(false);
  scope.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &MiniGamePachinko::clickScreen);
}

// Plays the level after the one reached: 0 gives level 1, which matches the tables, whose entry 0
// is empty. Once MAX_LEVEL is reached, randomLevel chooses instead.
void MiniGamePachinko::decideDifficulty() {
  const double started = getStartingLevel();
  whichDifficulty = started < MAX_LEVEL ? started + 1 : randomLevel();
}

void MiniGamePachinko::setupWalls() {
  auto holder = clip->mc("holder");
  // The old bar clips are detached before the list is dropped, so a second call does not leave
  // them on the board.
  for (auto& bank : banks) rt::detach(bank);
  banks.clear();
  ramps.clear();
  // Neighbouring points share a wall, hence the i + 1 bound: 16 points give 15 walls. They must go
  // in before the bars, because checkIntersectingRamps finds a bar's clip by subtracting
  // WALL_COUNT from its place in ramps. Changing the number of points means changing WALL_COUNT
  // too.
  for (std::size_t i = 0; i + 1 < rampCoords.size(); ++i)
    ramps.emplace_back(rampCoords[i].x, rampCoords[i].y, rampCoords[i + 1].x, rampCoords[i + 1].y, defaultRampDecay,
                       false);
  for (const BarRow& row : levelBars()) {
    // The bar's segment and its clip are added in the same turn of the loop, which keeps ramps[15
    // + n] and banks[n] the same bar. None of the rows in kBars gives a decay, so they all take
    // defaultRampDecay.
    ramps.emplace_back(row.x1, row.y1, row.x2, row.y2, row.decay >= 0 ? row.decay : defaultRampDecay, true);
    auto bank = ClipUtility::getNewMovieClip("pachinko_anchovy");
    bank->setX(row.x1);
    bank->setY(row.y1);
    bank->setRotation(radsToDegrees(ramps.back().getAngle()));
    holder->addChild(bank);
    banks.push_back(bank);
  }
}

// Adds one clip per table row, in row order, so bumpers[i] is the picture of row i when
// checkIntersectingBumpers wants to animate it. The row's kind is also the end of the clip's name.
void MiniGamePachinko::setupBumpers() {
  auto holder = clip->mc("holder");
  for (auto& bumper : bumpers) rt::detach(bumper);
  bumpers.clear();
  for (const BumperRow& row : levelBumpers()) {
    auto bumper = ClipUtility::getNewMovieClip(std::string("pachinko_") + row.kind);
    bumper->setX(row.x);
    bumper->setY(row.y);
    // A whole number of degrees from 0 to 359. It changes only the look, since a bumper collides
    // as a circle.
    bumper->setRotation(std::floor(rt::mathRandom() * 360));
    holder->addChild(bumper);
    bumpers.push_back(bumper);
  }
}

// Deals the next ball, or ends the game when the last one has been used or the middle hole has
// been hit. With totalBalls at 1 the first call deals and the call after the landing ends the
// game. The per-ball counters for stuck balls are cleared here so that a new ball does not inherit
// nudges or depth from the last.
void MiniGamePachinko::resetBall() {
  if (usingWhichBall == totalBalls || landedWhichHole[2] > 0) {
    isDonePlaying = true;
    checkSuccess();
    return;
  }
  ball->setX(ballRadius);
  ball->setY(ballStartY);
  ballSpeedX = ballSpeedY = 0;
  gravity = 1;
  ballDirection = 1;
  didLaunch = false;
  stuckTimer = 0;
  deepestY = ballStartY;
  noDeeperTimer = 0;
  nudgesGiven = 0;
  usingWhichBall += 1;
  if (usingWhichBall >= 1 && usingWhichBall <= 3)
    clip->mc("reload")->gotoAndPlay("sliding" + std::to_string(static_cast<int>(usingWhichBall)));
}

void MiniGamePachinko::clickScreen(rt::MouseEvent&) {
  // Only the first press for a ball counts; resetBall clears the flag when it deals another.
  if (didLaunch) return;
  didLaunch = true;
  if (usingWhichBall == 1 || usingWhichBall == 2)
    clip->mc("reload")->gotoAndPlay("drop" + std::to_string(static_cast<int>(usingWhichBall) + 1));
  // The sideways run before the tap moves the clip directly and is not carried into the fall, so
  // the ball starts straight down.
  ballSpeedX = 0;
}

void MiniGamePachinko::updateScreen() {
  if (isDonePlaying) {
    endDelayTimer += 1;
    // Testing for equality makes this call happen once, on the 40th update after the end, although
    // the timer goes on counting.
    if (endDelayTimer == endDelayTimerMax) screen->finishMiniGame(skuToWin, amountToWin, skuIsClothing, skuClothingMode);
    return;
  }
  gameTimer += 1;
  if (!didLaunch) {
    // The ball turns when its rim meets the board's edge. It starts at x = 17 and moves 10 a
    // frame: after 60 frames it is at 617, the next step would give 627, so it is set to 623 (640
    // - 17) and sent back.
    ball->setX(ball->x() + ballSpeed * ballDirection);
    const double right = 640 - ballRadius;
    if (ball->x() > right && ballDirection == 1) {
      ball->setX(right);
      ballDirection = -1;
    } else if (ball->x() < ballRadius && ballDirection == -1) {
      ball->setX(ballRadius);
      ballDirection = 1;
    }
  } else {
    // Gravity comes first so that the collision tests see the speed this frame will really use.
    // The cap limits only the downward speed; at 1 a frame, a ball falling freely from rest
    // reaches 20 after 20 frames.
    ballSpeedY += gravity;
    if (ballSpeedY > terminalVelocity) ballSpeedY = terminalVelocity;
    checkForCollisions();
    landingTest();
    // landingTest may just have ended the game or dealt a new ball that waits at the top, and
    // neither may be judged as stuck.
    if (!isDonePlaying && didLaunch) checkProgress();
  }
  auto shadow = clip->mc("shadowball");
  shadow->setX(ball->x());
  shadow->setY(ball->y());
}

// A ball has landed once it stays below bottomBounds. The first frame below only sets the flag,
// and the following ones count up to dropBelowTimerMax, 15. Bouncing back above the line clears
// both flag and count, so a ball that hops out of a hole has to settle again.
void MiniGamePachinko::landingTest() {
  const double y = ball->y();
  if (y > bottomBounds && !didDropBelow) {
    didDropBelow = true;
  } else if (y < bottomBounds && didDropBelow) {
    didDropBelow = false;
    dropBelowTimer = 0;
  } else if (didDropBelow) {
    dropBelowTimer += 1;
    if (dropBelowTimer >= dropBelowTimerMax && y > bottomBounds) {
      landedWhichHole[static_cast<std::size_t>(holeAt(ball->x()))] += 1;
      auto fireworks = clip->mc("fireworks");
      fireworks->setX(ball->x());
      fireworks->setY(ball->y());
      fireworks->gotoAndPlay(1);
      playSound("getstar.wav");
      resetBall();
    }
  }
}

// Runs two watches, one for staying near a spot and one for not getting deeper. The second catches
// a ball that keeps moving, between two bumpers for instance, and so never trips the first.
void MiniGamePachinko::checkProgress() {
  const double x = ball->x(), y = ball->y();
  if (y > bottomBounds) {
    stuckTimer = noDeeperTimer = 0;
    return;
  }
  if (y > deepestY) {
    deepestY = y;
    noDeeperTimer = 0;
  } else {
    noDeeperTimer += 1;
  }
  // The reference spot moves only when the ball gets more than STUCK_RADIUS away from it, so small
  // jitter does not restart the count.
  if (std::hypot(x - stuckX, y - stuckY) > STUCK_RADIUS) {
    stuckX = x;
    stuckY = y;
    stuckTimer = 0;
  } else {
    stuckTimer += 1;
  }
  if (stuckTimer < STUCK_FRAMES && noDeeperTimer < NO_DEEPER_FRAMES) return;
  // Both counts restart, which gives the nudge its full time to work before another is given.
  // deepestY is kept, so climbing and falling back to the old depth is not taken for progress.
  stuckTimer = noDeeperTimer = 0;
  if (nudgesGiven < NUDGES_BEFORE_DROP) {
    nudgesGiven += 1;
    // The speed is set after this frame's movement, so it takes effect in the next update, after
    // gravity has been added: -6 becomes -5.
    ballSpeedX = x < kBoardMiddle ? NUDGE_SPEED_X : -NUDGE_SPEED_X;
    ballSpeedY = NUDGE_SPEED_Y;
    return;
  }
  // Still caught: it goes down into the hole below, where the landing takes over.
  ball->setX(kHoleMiddles[static_cast<std::size_t>(holeAt(x))]);
  // The next landing test finds the ball below the line and starts the count for the hole chosen
  // here.
  ball->setY(kHoleDropY);
  ballSpeedX = ballSpeedY = 0;
}

// A ball in the middle hole earns a prize. Otherwise the other holes pay their amounts times the
// balls they took, so one ball in hole 1 gives 100 and one in hole 4 gives 50.
void MiniGamePachinko::checkSuccess() {
  if (landedWhichHole[2] > 0) {
    decidePrize();
    playSound("customer_happy.wav");
    return;
  }
  double tips = 0;
  for (std::size_t h : {0u, 1u, 3u, 4u}) tips += landedWhichHole[h] * prizeAmounts[h];
  setTipsPrize(tips);
  playSound("customer_decent.wav");
}

// Both tests run on every call, the bumpers after the ramps, so they see any new position and
// speed. On a hit the tests have already placed the ball, and adding the speed on top could push
// it into what it has just been moved clear of.
void MiniGamePachinko::checkForCollisions() {
  const bool hitRamp = checkIntersectingRamps();
  const bool hitBumper = checkIntersectingBumpers();
  if (!hitRamp && !hitBumper) {
    ball->setX(ball->x() + ballSpeedX);
    ball->setY(ball->y() + ballSpeedY);
  }
}

// Finds where a circle of the ball's radius round (cx, cy) crosses a segment, by solving a
// quadratic for u, the fraction of the way from the first end to the second. One point means one
// end lies inside the ball; two mean the segment cuts through it. For a centre of (50, 10), radius
// 17 and a segment from (0, 0) to (100, 0), u is about 0.36 and 0.64, giving points near x = 36
// and x = 64.
std::vector<rt::Point> MiniGamePachinko::getSingleRampIntersectionArray(double cx, double cy, const Ramp& ramp) const {
  const double dx = ramp.x2 - ramp.x1, dy = ramp.y2 - ramp.y1;
  const double a = dx * dx + dy * dy;
  const double b = 2 * (dx * (ramp.x1 - cx) + dy * (ramp.y1 - cy));
  const double c = cx * cx + cy * cy + ramp.x1 * ramp.x1 + ramp.y1 * ramp.y1 - 2 * (ramp.x1 * cx + ramp.y1 * cy) -
                   ballRadius * ballRadius;
  const double disc = b * b - 4 * a * c;
  // Written as a negated test so that a value that is not a number also counts as no contact. A
  // mere touch gives 0 and is no contact either, nor is a segment of zero length.
  if (!(disc > 0)) return {};
  const double e = std::sqrt(disc);
  const double u1 = (-b + e) / (2 * a);
  const double u2 = (-b - e) / (2 * a);
  const auto outside = [](double u) { return u < 0 || u > 1; };
  if (outside(u1) && outside(u2)) {
    // With both crossings before the start, or both past the end, only the line's extension meets
    // the ball. If they lie on opposite sides, the whole segment is inside the ball, and its two
    // ends stand in for the crossings.
    if ((u1 < 0 && u2 < 0) || (u1 > 1 && u2 > 1)) return {};
    return {{ramp.x1, ramp.y1}, {ramp.x2, ramp.y2}};
  }
  std::vector<rt::Point> points;
  if (u2 > 0 && u2 <= 1) points.push_back({ramp.x1 + u2 * dx, ramp.y1 + u2 * dy});
  if (u1 > 0 && u1 <= 1) points.push_back({ramp.x1 + u1 * dx, ramp.y1 + u1 * dy});
  return points;
}

void MiniGamePachinko::bounce(const rt::Ref<rt::MovieClip>& piece) {
  try {
    if (piece) piece->gotoAndPlay("bounce");
  } catch (const std::exception&) {
    // A bar or bumper without its bounce still bounces the ball.
  }
}

// Splits the velocity into a part along phi and a part across it. The part across is kept, and the
// part along changes as in an elastic collision of a ball of mass 1 with a resting mass. A mass of
// 2 turns 9 into -3, while 50 turns it into about -8.6, so heavier pieces throw the ball back
// harder. A mass of 1 would stop that part dead.
void MiniGamePachinko::rebound(double phi, double mass, double vx, double vy) {
  const double vn = vx * std::cos(phi) + vy * std::sin(phi);
  const double vt = vy * std::cos(phi) - vx * std::sin(phi);
  const double vnAfter = vn * (1 - mass) / (1 + mass);
  ballSpeedX = vnAfter * std::cos(phi) - vt * std::sin(phi);
  ballSpeedY = vt * std::cos(phi) + vnAfter * std::sin(phi);
}

// Without this, a ball dropped squarely on a piece could bounce straight up and down on it for
// good. The current direction is kept, and a speed of exactly 0 becomes positive.
void MiniGamePachinko::keepMovingSideways() {
  if (ballSpeedX > -MIN_SIDEWAYS && ballSpeedX < MIN_SIDEWAYS) ballSpeedX = ballSpeedX >= 0 ? MIN_SIDEWAYS : -MIN_SIDEWAYS;
}

// Tests the place the ball would reach this frame against the walls and bars. Each hit moves the
// ball and changes its speed, and the segments after it are tested from that new place, so one
// frame can hold several hits and their order affects the result. Movement to the left at the
// start of the call walks the list backwards.
bool MiniGamePachinko::checkIntersectingRamps() {
  double nx = ball->x() + ballSpeedX, ny = ball->y() + ballSpeedY;
  const bool reversed = ballSpeedX < 0;
  bool hit = false;
  const std::size_t count = ramps.size();
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t index = reversed ? count - 1 - step : step;
    const Ramp& s = ramps[index];
    const double vx = ballSpeedX, vy = ballSpeedY;
    const auto points = getSingleRampIntersectionArray(nx, ny, s);
    const rt::Ref<rt::MovieClip> bank =
        s.isFloating && index >= WALL_COUNT && index - WALL_COUNT < banks.size() ? banks[index - WALL_COUNT] : nullptr;
    if (points.size() == 1) {
      // An end of the segment reaches into the ball: back off along the path.
      const bool firstEnd = std::hypot(s.x1 - nx, s.y1 - ny) <= ballRadius;
      const double ex = firstEnd ? s.x1 : s.x2, ey = firstEnd ? s.y1 : s.y2;
      const double theta = std::atan2(vy, vx);
      const Ramp probe(ex, ey, ex + PROBE_LENGTH * std::cos(theta), ey + PROBE_LENGTH * std::sin(theta),
                       defaultRampDecay, false);
      // Finds the rim point straight ahead of the corner in the direction of travel; its distance
      // from the corner is how far the ball has gone too deep. Take a ball due at (100, 100),
      // falling straight, with a corner at (100, 110): the rim point is (100, 117), so k is 7 + 2
      // and the ball goes back to (100, 91). Without a single crossing the segment is passed over
      // and does not count as a hit.
      const auto q = getSingleRampIntersectionArray(nx, ny, probe);
      if (q.size() != 1) continue;
      const double k = std::hypot(q[0].x - ex, q[0].y - ey) + CLEARANCE;
      ball->setX(nx + k * std::cos(theta + std::numbers::pi));
      ball->setY(ny + k * std::sin(theta + std::numbers::pi));
      nx = ball->x();
      ny = ball->y();
      hit = true;
      bounce(bank);
      rebound(std::atan2(q[0].y - ball->y(), q[0].x - ball->x()), CORNER_MASS, vx, vy);
      keepMovingSideways();
    } else if (points.size() == 2) {
      // The segment cuts through the ball: put the ball against it on its own side.
      const double mx = (points[0].x + points[1].x) / 2, my = (points[0].y + points[1].y) / 2;
      // The slope at right angles to the segment. A level segment has slope 0 and makes this
      // infinite, so a finite steepest value replaces it to keep the sums below usable.
      double m = -1 / s.getSlope();
      if (m == INFINITY) m = Ramp::STEEPEST;
      if (m == -INFINITY) m = -Ramp::STEEPEST;
      const double y400 = m * NORMAL_X + (my - m * mx);
      // The sign tells which side of the segment the ball is on, judged from its present place
      // rather than the one it is heading for, which may already be across. Negative is above: for
      // a level segment at y = 100 and a ball at y = 90, the product is negative.
      const double side = (s.getRightX() - s.getLeftX()) * (ball->y() - s.getLeftY()) -
                          (s.getRightY() - s.getLeftY()) * (ball->x() - s.getLeftX());
      const bool towardsUp = side < 0;
      const bool below = y400 < my;
      double nX, nY;
      // y400 < my means that the normal's point at x = 400 lies above the chord's middle. If the
      // ball is above too, or both are not, the direction runs towards that point; otherwise it is
      // turned round.
      if (towardsUp == below) {
        nX = NORMAL_X - mx;
        nY = y400 - my;
      } else {
        nX = mx - NORMAL_X;
        nY = my - y400;
      }
      const double psi = std::atan2(nY, nX);
      ball->setX(mx + ballRadius * std::cos(psi));
      ball->setY(my + ballRadius * std::sin(psi));
      nx = ball->x();
      ny = ball->y();
      hit = true;
      bounce(bank);
      const double alpha = s.getAngle();
      const double along = vx * std::cos(alpha) + vy * std::sin(alpha);
      // Only the speed across the segment is reversed and damped; the speed along it is kept. On a
      // level segment with a decay of 0.5, a velocity of (3, 20) becomes (3, -10).
      const double across = -(vy * std::cos(alpha) - vx * std::sin(alpha)) * s.decay;
      ballSpeedX = along * std::cos(alpha) - across * std::sin(alpha);
      ballSpeedY = along * std::sin(alpha) + across * std::cos(alpha);
    }
  }
  return hit;
}

// Solves for the moment t in this frame when the ball's centre comes within both radii of a
// bumper's centre; only 0 < t <= 1 is a hit. A ball at (100, 100) moving (0, 20) towards an onion
// at (100, 145) has a reach of 16 + 17 = 33, so it touches after 12 of its 20 units, at t = 0.6.
bool MiniGamePachinko::checkIntersectingBumpers() {
  double px = ball->x(), py = ball->y();
  bool hit = false;
  const auto& rows = levelBumpers();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BumperRow& row = rows[i];
    const auto kind = std::find(bumperTypes.begin(), bumperTypes.end(), row.kind) - bumperTypes.begin();
    // An unknown kind has no entry in the radius and bounce tables, so it is skipped unless the
    // row brings both values itself.
    if (kind >= static_cast<std::ptrdiff_t>(bumperTypes.size()) && (row.radius < 0 || row.mass < 0)) continue;
    const double rb = row.radius >= 0 ? row.radius : bumperRadii[static_cast<std::size_t>(kind)];
    const double mass = row.mass >= 0 ? row.mass : bumperBounce[static_cast<std::size_t>(kind)];
    const double reach = rb + ballRadius;
    const double vx = ballSpeedX, vy = ballSpeedY;
    const double a = vx * vx + vy * vy;
    const double b = 2 * ((px - row.x) * vx + (py - row.y) * vy);
    const double c = (px - row.x) * (px - row.x) + (py - row.y) * (py - row.y) - reach * reach;
    const double e = std::sqrt(b * b - 4 * a * c);  // not a number when there is no contact
    const double t1 = (-b + e) / (2 * a), t2 = (-b - e) / (2 * a);
    // The negated form also rejects roots that are not numbers, from a path that misses or a ball
    // with no speed.
    if (!((t1 > 0 && t1 <= 1) || (t2 > 0 && t2 <= 1))) continue;

    const double phi = std::atan2(py - row.y, px - row.x);
    // The ball is set on the line from the bumper through its present centre. The extra clearance
    // keeps it from starting the next frame in contact.
    ball->setX(row.x + (reach + CLEARANCE) * std::cos(phi));
    ball->setY(row.y + (reach + CLEARANCE) * std::sin(phi));
    px = ball->x();
    py = ball->y();
    rebound(phi, mass, vx, vy);
    keepMovingSideways();
    if (i < bumpers.size()) bounce(bumpers[i]);
    // Keeps hits on successive frames from stacking sounds: after one on frame 10, frame 11 stays
    // silent and frame 12 may play again.
    if (lastPlayedSoundOnFrame < gameTimer - 1) {
      playSound(bumperSound(row.kind));
      lastPlayedSoundOnFrame = gameTimer;
    }
    hit = true;
  }
  return hit;
}

// Listeners go first so that no press reaches a clip being taken down. The null check makes a
// second call harmless.
void MiniGamePachinko::destroy() {
  scope.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
