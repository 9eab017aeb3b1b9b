/*
 * Runs a sliding puzzle: a swipe sends the ball in a straight line until a wall or box stops it,
 * it reaches the goal, or it leaves the board and loses. Walls come from a text grid, while the
 * start, finish and boxes are read from the level's picture and turned into tile positions. A
 * press sets isClicking, updates then measure the drag until it is long enough, and trySlide swaps
 * isClicking for isMoving, which slideStep works through. finishGame settles the result, and the
 * screen is told after a delay.
 */
#include "dinerGame/screens/minigames/MiniGameSlider.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "dinerGame/utils/PointerRelease.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

// A '#' is a wall and a '.' is open floor, with 13 columns to a row. Gaps at the edge are ways off
// the board: the top row of the first level is open at columns 4 and 5. These grids must agree
// with the walls drawn on the matching frame of the walls clip, since only the grid stops the
// ball.
const std::array<std::array<const char*, MiniGameSlider::ROWS>, MiniGame::MAX_LEVEL> MiniGameSlider::LEVEL_ROWS = {{
    {"####..#######", "####..#######", "#..........##", "#.....#....##", "......#....##", "......#....##",
     "...........##", "..........###", "#############"},
    {"####..##..###", "####..##..###", "##........###", ".............", "...........##", "##..##..##.##",
     "##..##.....##", "########..###", "########..###"},
    {"##..#..######", "##..#..######", "##..#..######", "...........##", "##..#......##", "##..#....####",
     "##..#.##.####", "##....#######", "#############"},
    {".............", ".#...........", "..........#..", ".............", "........#....", "....#......#.",
     "#.......##...", ".......#.....", "............."},
    {".............", "..........#..", ".....###.....", "......#......", "......#....#.", ".............",
     ".#...........", "........#....", "............."},
    {"##.#.########", "##.#.########", "#....##.....#", "#........#.##", "......#.#....", ".#..........#",
     "..#......#..#", ".......######", ".......######"},
    {"...........##", ".#.......#.##", ".....#......#", "..#..#....#..", ".........#...", "#.....#.#...#",
     "...#.........", ".#........#..", "....#..#....."},
    {".............", "......#......", ".#...........", "....#...#####", "....#....####", ".........####",
     "#........####", ".....#...####", ".#.#....#####"},
    {".............", "....###......", "#...#........", "#...#....#...", ".............", "#...#...#....",
     "#.........#..", "#..#.........", "..#.........."},
    {".......#.....", ".......#.....", ".#..........#", ".........#...", ".............", "....#........",
     "#.........#..", "###....#.....", "###..#....#.."},
    {".............", "..#..........", "........#....", ".#.........##", "....###.....#", "#...........#",
     "...##.......#", ".####....#..#", ".#####...####"},
    {"........##...", "........##...", ".......#.....", "#...........#", ".....#.#.....", "..#.......#..",
     "........#...#", ".#..........#", "....##...####"},
    {".............", ".....#.......", ".............", ".....#.##....", ".#.......#...", ".............",
     ".#..........#", ".#..##....#..", "....####..#.."},
    {"...........##", "...#.....#.##", ".......#...##", "..#.....#...#", "............#", "#....#.......",
     "...#.........", ".##.....#....", "....#...#..#."},
}};

namespace {

// The frames of the ball's face that look each way.
constexpr double FACE_DOWN = 1, FACE_RIGHT = 5, FACE_UP = 10, FACE_LEFT = 15;
// Presses in the top strip, under the screen's HUD, start no swipe.
constexpr double TOP_STRIP = 40;

}  // namespace

// Turns the text into numbers, 1 for a wall and 0 for floor, which is what checkCollisionTile
// compares with.
MiniGameSlider::MiniGameSlider(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : MiniGame(screen, std::move(container), std::move(type)) {
  for (const auto& rows : LEVEL_ROWS) {
    Grid grid;
    for (const char* row : rows) {
      std::vector<double> line;
      for (const char* c = row; *c; ++c) line.push_back(*c == '#' ? 1 : 0);
      grid.push_back(std::move(line));
    }
    levels.push_back(std::move(grid));
  }
}

rt::Ref<rt::MovieClip> MiniGameSlider::ball() const { return clip->mc("ball"); }
// The face is a clip inside the ball, so it can turn on its own while the ball plays its hit and
// jump animations.
rt::Ref<rt::MovieClip> MiniGameSlider::face() const { return clip->path<rt::MovieClip>("ball.inside"); }
// Rounds down rather than towards zero, so a place just left of or above the board gives -1 and
// not tile 0.
int MiniGameSlider::tileOf(double v) const { return static_cast<int>(std::floor(v / tileWidth)); }

void MiniGameSlider::setupScreen() {
  clip = ClipUtility::getNewMovieClip("minigameSliderMC");
  container->addChild(clip);
  screen->setTitle("Durero Zavuvo");
  setupPrizes(type);
  screen->updateStars();
  scope.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &MiniGameSlider::clickScreen);
  utils::listenForRelease(scope, *clip, gameObj().appStage(), [this](rt::MouseEvent& e) { releaseScreen(e); });
  reset();
}

// The training hint shows only for a player who has reached no level yet. Above that the next
// level is played, or a random one once MAX_LEVEL is reached.
void MiniGameSlider::decideDifficulty() {
  const double started = getStartingLevel();
  clip->child("training")->setVisible(started == 0);
  whichDifficulty = started < MAX_LEVEL ? started + 1 : randomLevel();
}

void MiniGameSlider::reset() {
  decideDifficulty();
  auto walls = clip->mc("walls");
  // The level's frame has to be set before the start, finish and box clips are looked up inside
  // walls.
  walls->gotoAndStop(static_cast<int>(whichDifficulty));
  // Levels count from 1 and the list from 0, so level 1 reads entry 0. The clamp keeps the index
  // within the 14 grids.
  level = levels[static_cast<std::size_t>(std::clamp(whichDifficulty, 1.0, 14.0)) - 1];
  setupBoxes();

  auto start = walls->child("start");
  auto finish = walls->child("finish");
  start->setVisible(false);
  finish->setVisible(false);
  goalXtile = tileOf(finish->x());
  goalYtile = tileOf(finish->y());
  // Start and goal are moved to the middle of their tiles, so small offsets in the picture do not
  // matter: a marker anywhere in tile 3 becomes 3.5 tile widths. Slides rely on the ball standing
  // in the middle of a tile.
  const auto centre = [&](double tile) { return tile * tileWidth + tileWidth / 2; };
  auto goal = clip->mc("goal");
  goal->setX(centre(goalXtile));
  goal->setY(centre(goalYtile));
  goal->gotoAndStop(1);
  ball()->setX(centre(tileOf(start->x())));
  ball()->setY(centre(tileOf(start->y())));
  ball()->gotoAndStop(1);

  isIntro = true;
  introTimer = 0;
  isFinished = isClicking = isMoving = false;
  targetFrame = FACE_DOWN;
  face()->gotoAndStop(static_cast<int>(FACE_UP));
  face()->child("arrow")->setVisible(false);
  walls->cacheAsBitmap = true;
}

// Fills two tables: boxes holds the number of the box on each tile, 0 for none, and boxStates
// holds how often each box has been bumped. It takes its size from level, so level must be chosen
// first.
void MiniGameSlider::setupBoxes() {
  boxes.assign(level.size(), std::vector<double>(level.empty() ? 0 : level.front().size(), 0));
  boxStates.assign(1, 0);
  auto walls = clip->mc("walls");
  for (int n = 1; n <= static_cast<int>(maxBoxes); ++n) {
    // Added before the clip is looked up, so that boxStates[n] stays the entry for box n even when
    // an earlier box is missing.
    boxStates.push_back(0);
    auto box = walls->slot<rt::MovieClip>("box" + std::to_string(n));
    if (!box) {
      Tracer::error("Slider level " + std::to_string(static_cast<int>(whichDifficulty)) + " has no box" +
                    std::to_string(n));
      continue;
    }
    const int c = tileOf(box->x()), r = tileOf(box->y());
    // A box beyond the grid is reported and left out, since writing its number would go outside
    // the table. The column test reads boxes[r], so the row must be checked first.
    if (r < 0 || r >= static_cast<int>(boxes.size()) || c < 0 || c >= static_cast<int>(boxes[r].size())) {
      Tracer::error("Slider box" + std::to_string(n) + " stands outside the board");
      continue;
    }
    boxes[r][c] = n;
    box->gotoAndStop(1);
  }
}

void MiniGameSlider::clickScreen(rt::MouseEvent&) {
  // A new swipe can start only while the ball is at rest and the game is under way.
  if (isIntro || isMoving || isFinished || isOutro) return;
  if (clip->mouseY() <= TOP_STRIP) return;
  clickStartX = clip->mouseX();
  clickStartY = clip->mouseY();
  isClicking = true;
}

void MiniGameSlider::releaseScreen(rt::MouseEvent&) { isClicking = false; }

// The drag is measured from where the press began, not from the last frame, so a slow swipe adds
// up until it is long enough.
void MiniGameSlider::checkSlidingDirection(bool force) {
  trySlide(clip->mouseX() - clickStartX, clip->mouseY() - clickStartY, force);
}

// Starts a slide along the longer part of the drag, with a tie counting as vertical: (30, -12)
// goes right and (10, -10) goes up. Short drags are ignored unless forced, and a drag of no length
// is ignored even then, as it has no direction.
void MiniGameSlider::trySlide(double dx, double dy, bool force) {
  const bool horizontal = std::abs(dx) > std::abs(dy);
  const double dirX = horizontal ? (dx > 0 ? 1 : -1) : 0;
  const double dirY = horizontal ? 0 : (dy > 0 ? 1 : -1);
  const double distance = horizontal ? std::abs(dx) : std::abs(dy);
  if (distance == 0 || (distance <= minClickChange && !force)) return;

  // The neighbouring tile: half a tile and the first step of a slide away.
  const double reach = tileWidth / 2 + ballSpeedStart;
  // Half a tile alone would end exactly on the tile's edge, which for left and up still counts as
  // the ball's own tile. The added first step takes the probe into the neighbour.
  const int probeC = tileOf(ball()->x() + reach * dirX);
  const int probeR = tileOf(ball()->y() + reach * dirY);
  if (checkCollisionTile(probeC, probeR) || checkHittingBoxes(probeC, probeR, true)) {
    // Ending the press here stops the sound from repeating on each update while the pointer is
    // held; the player has to press again.
    isClicking = false;
    playSound("minigame_slider_hitwall.wav");
    return;
  }

  clip->child("training")->setVisible(false);
  isClicking = false;
  isMoving = true;
  moveDirX = dirX;
  moveDirY = dirY;
  ballSpeed = ballSpeedStart;
  targetFrame = dirX < 0 ? FACE_LEFT : dirX > 0 ? FACE_RIGHT : dirY > 0 ? FACE_DOWN : FACE_UP;
  const double current = face()->currentFrame();
  frameDir = current < targetFrame ? 1 : -1;
  // Takes the shorter way round the ring of frames. With 20 frames, say, going from 1 to 15 is 14
  // steps forwards, more than half, so it goes backwards through 20 in 6.
  if (std::abs(current - targetFrame) > face()->totalFrames() / 2.0) frameDir = -frameDir;
  playSound("minigame_slider_slide.wav");
}

// Tiles outside the grid are not walls, which is what lets the ball slide off the board.
bool MiniGameSlider::checkCollisionTile(double column, double row) const {
  if (!(row >= 0 && row < static_cast<double>(level.size()))) return false;
  const auto& line = level[static_cast<std::size_t>(row)];
  if (!(column >= 0 && column < static_cast<double>(line.size()))) return false;
  return line[static_cast<std::size_t>(column)] == 1;
}

// Tells whether an unbroken box stands on the tile and, unless testOnly is set, counts a bump
// against it. The bump that breaks a box still stops the ball; only a later slide passes through.
bool MiniGameSlider::checkHittingBoxes(double column, double row, bool testOnly) {
  if (!(row >= 0 && row < static_cast<double>(boxes.size()))) return false;
  const auto& line = boxes[static_cast<std::size_t>(row)];
  if (!(column >= 0 && column < static_cast<double>(line.size()))) return false;
  const double n = line[static_cast<std::size_t>(column)];
  if (!(n > 0 && n < static_cast<double>(boxStates.size()))) return false;
  double& bumps = boxStates[static_cast<std::size_t>(n)];
  if (bumps >= hitsPerBox) return false;
  if (!testOnly) {
    bumps += 1;
    auto box = clip->mc("walls")->mc("box" + rt::numberToText(n));
    // Frame 1 is the untouched box, so the first bump shows frame 2.
    box->gotoAndStop(static_cast<int>(bumps) + 1);
    auto smash = clip->mc("smash");
    smash->setX(box->x());
    smash->setY(box->y());
    smash->gotoAndPlay(2);
  }
  return true;
}

void MiniGameSlider::updateScreen() {
  turnFace();
  if (isFinished) {
    finishedTimer += 1;
    if (finishedTimer >= finishedTimerMax) {
      // Cleared so that the screen is told only once. isOutro stays set and keeps later updates
      // idle.
      isFinished = false;
      screen->finishMiniGame(skuToWin, amountToWin, skuIsClothing, skuClothingMode);
    }
    return;
  }
  if (isOutro) return;
  if (isIntro) {
    introTimer += 1;
    if (introTimer >= introTimerMax) {
      isIntro = false;
      startGame();
    }
    return;
  }
  if (isClicking) {
    checkSlidingDirection(false);
    return;
  }
  if (isMoving) slideStep();
}

// Turns the face by one frame per update, wrapping at both ends, until it reaches targetFrame. It
// is called before the state checks, so the turn goes on during the intro, the slide and the
// ending.
void MiniGameSlider::turnFace() {
  auto inside = face();
  const int current = inside->currentFrame();
  if (current == targetFrame) return;
  int next = current + static_cast<int>(frameDir);
  if (next > inside->totalFrames()) next = 1;
  if (next <= 0) next = inside->totalFrames();
  inside->gotoAndStop(next);
}

// Moves the ball one step, testing the tile under its leading edge rather than its centre, so it
// stops when its rim meets a wall.
void MiniGameSlider::slideStep() {
  if (ballSpeed < ballSpeedMax) ballSpeed = std::min(ballSpeed + ballSpeedAccel, ballSpeedMax);
  auto b = ball();
  const double dirX = moveDirX, dirY = moveDirY;
  const double nx = b->x() + ballSpeed * dirX;
  const double ny = b->y() + ballSpeed * dirY;
  const int tc = tileOf(nx + tileWidth / 2 * dirX);
  const int tr = tileOf(ny + tileWidth / 2 * dirY);

  bool bumped = false;
  if (checkCollisionTile(tc, tr)) {
    Tracer::log("Play Hit Wall");
    playSound("minigame_slider_hitwall.wav");
    bumped = true;
  } else if (checkHittingBoxes(tc, tr)) {
    Tracer::log("Play Break Block");
    playSound("minigame_slider_breakblock.wav");
    bumped = true;
  }

  if (bumped) {
    // Back to the middle of the tile before the blocking one.
    if (dirX > 0) b->setX(tileWidth * tc - tileWidth / 2);
    // The factors differ because a tile's position is its left or top edge. For a blocking tile 5,
    // a ball moving right rests at 4.5 widths, in tile 4, and one moving left at 6.5, in tile 6.
    if (dirX < 0) b->setX(tileWidth * tc + tileWidth * 1.5);
    if (dirY > 0) b->setY(tileWidth * tr - tileWidth / 2);
    if (dirY < 0) b->setY(tileWidth * tr + tileWidth * 1.5);
    b->gotoAndPlay(dirX > 0 ? "hitright" : dirX < 0 ? "hitleft" : dirY > 0 ? "hitdown" : "hitup");
    isMoving = false;
    moveDirX = moveDirY = 0;
  } else {
    b->setX(nx);
    b->setY(ny);
    const double right = COLUMNS * tileWidth + tileWidth, bottom = ROWS * tileWidth + tileWidth;
    // The centre must be a full tile beyond the edge before the game is lost, so the ball is seen
    // leaving.
    if (nx < -tileWidth || nx > right || ny < -tileWidth || ny > bottom) {
      didHitGoal = false;
      finishGame();
    }
  }

  face()->child("arrow")->setVisible(false);
  const bool onGoal = tileOf(b->x()) == goalXtile && tileOf(b->y()) == goalYtile;
  const bool leadingOnGoal = tc == goalXtile && tr == goalYtile;
  // The goal counts once the centre is in its tile and the leading edge has left it, that is, when
  // the ball has reached the middle. A wall behind the goal gives the same result, as tc and tr
  // then name the wall's tile. The ball need not stop there by itself. A ball already lost is kept
  // out by isOutro.
  if (onGoal && !leadingOnGoal && !isOutro) {
    b->setX(goalXtile * tileWidth + tileWidth / 2);
    b->setY(goalYtile * tileWidth + tileWidth / 2);
    isMoving = false;
    Tracer::log("Play Boing");
    playSound("minigame_slider_boing.wav");
    b->gotoAndPlay("jump");
    clip->mc("goal")->gotoAndPlay(2);
    didHitGoal = true;
    finishGame();
  }
}

// Callers must set didHitGoal first, because checkSuccess reads it straight away. The result is
// thus settled before the closing delay starts to run.
void MiniGameSlider::finishGame() {
  isClicking = false;
  isMoving = false;
  isFinished = true;
  finishedTimer = 0;
  isOutro = true;
  checkSuccess();
}

void MiniGameSlider::checkSuccess() {
  if (didHitGoal) {
    decidePrize();
    playSound("customer_happy.wav");
  } else {
    setNoPrize();
    playSound("customer_decent.wav");
  }
}

// The scope holds both the press and the release listener, so clearing it drops the two together
// before the clip goes.
void MiniGameSlider::destroy() {
  scope.clear();
  if (clip) {
    rt::detach(clip);
    clip = nullptr;
  }
}

}  // namespace dinerGame::screens
