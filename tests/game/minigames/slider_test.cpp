/*
 * Tests the sliding-ball minigame on a grid of 13 columns by 9 rows with tiles 50 units wide. The
 * Slider fixture creates the game directly in the screen's holder, so a test can lay out its own
 * board, start slides with trySlide or the pointer, and step time with updateScreen. On top of
 * that, solve searches a level for a winning list of moves. The level test uses it to prove each
 * goal reachable, and the last test replays its moves through the real screen by pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dinerGame/screens/minigames/MiniGameSlider.hpp"
#include "MiniGameFixture.hpp"
#include "support/PointerInput.hpp"

namespace {

using dinerGame::screens::MiniGameSlider;
using minigames_test::MiniGame;
using minigames_test::MiniGameFixture;
using minigames_test::MiniGameScreen;

struct Slider : MiniGameFixture {
  explicit Slider(double prizesWon = 0) : MiniGameFixture(1, 2) {
    // Has to be set before the game is created, because the level is chosen from this count: 0
    // prizes gives level 1, 13 gives level 14.
    game.userData->minigamePrizes[2] = prizesWon;
    view = &open("slider");
    made = MiniGame::create<MiniGameSlider>(view, view->clip->mc("holder"), "slider");
    slider = static_cast<MiniGameSlider*>(made.get());
    slider->updateScreen();  // the one-frame intro
  }
  // Runs while the game object and the screen in the base class are both still alive; the members
  // and the base are destroyed only after this body.
  ~Slider() { made->destroy(); }

  // A board without walls and boxes, the ball on (c, r), the goal on (gc, gr).
  void openBoard(int c, int r, int gc, int gr) {
    // Cells are indexed [row][column], 9 rows of 13. In level, 0 is free and 1 is a wall. In
    // boxes, a cell holds the number of its box, so 1 stands for the clip box1 and for
    // boxStates[1], and 0 means no box.
    slider->level.assign(9, std::vector<double>(13, 0));
    slider->boxes.assign(9, std::vector<double>(13, 0));
    place(c, r);
    slider->goalXtile = gc;
    slider->goalYtile = gr;
  }
  void place(int c, int r) {
    // The ball's position is its centre: column 6 puts it at 6 * 50 + 25 = 325.
    slider->clip->mc("ball")->setX(c * 50 + 25);
    slider->clip->mc("ball")->setY(r * 50 + 25);
  }
  std::pair<int, int> ballTile() {
    auto ball = slider->clip->mc("ball");
    // Floor rather than a plain cast, which rounds towards zero: a ball at x = -10 is in column
    // -1, not in column 0.
    return {static_cast<int>(std::floor(ball->x() / 50)), static_cast<int>(std::floor(ball->y() / 50))};
  }
  // A slide by direct swipe; runs frames until the ball rests or the play ends.
  void slide(int dx, int dy) {
    // 13 is the shortest distance that the pointer test below sees accepted as a swipe; 12 is not
    // enough.
    slider->trySlide(dx * 13, dy * 13, false);
    // The cap keeps a ball that never comes to rest from hanging the test.
    for (int i = 0; i < 100 && slider->isMoving; ++i) slider->updateScreen();
  }

  MiniGameScreen* view;
  std::unique_ptr<MiniGame> made;
  MiniGameSlider* slider;
};

TEST(MiniGameSlider, GoalIsCaughtOrCrossedByDistanceAndDirection) {
  struct Way {
    int dx, dy, startC, startR, reach;
    std::vector<int> caught;
  };
  // For each direction, caught lists the distances in tiles at which the goal stops a ball on an
  // open board. At other distances the ball runs across it: moving right from column 0, a goal 4
  // tiles away is hit and one 5 tiles away is not. The lists differ by direction, so they can't be
  // merged into one.
  const std::vector<Way> ways = {
      {1, 0, 0, 4, 12, {1, 2, 3, 4, 6, 7, 9, 10, 11}},  {0, 1, 6, 0, 8, {1, 2, 3, 4, 6, 7}},
      {-1, 0, 12, 4, 12, {1, 2, 3, 4, 6, 9, 10}}, {0, -1, 6, 8, 8, {1, 2, 3, 4, 6}},
  };
  for (const auto& way : ways) {
    for (int k = 1; k <= way.reach; ++k) {
      SCOPED_TRACE(std::to_string(way.dx) + "," + std::to_string(way.dy) + " at " + std::to_string(k));
      for (bool wallBehind : {false, true}) {
        // A new game for each case, so that no ball position or didHitGoal is carried over from
        // the one before.
        Slider s;
        const int gc = way.startC + way.dx * k, gr = way.startR + way.dy * k;
        s.openBoard(way.startC, way.startR, gc, gr);
        const int wc = gc + way.dx, wr = gr + way.dy;
        if (wallBehind && wc >= 0 && wc < 13 && wr >= 0 && wr < 9) s.slider->level[wr][wc] = 1;
        // A wall right behind the goal makes the ball stop there, so the goal is hit at any
        // distance. When that tile would lie off the board no wall is placed and the open list
        // applies: moving right with the goal in column 12, the ball is not caught.
        const bool expected = wallBehind && wc >= 0 && wc < 13 && wr >= 0 && wr < 9
                                  ? true
                                  : std::find(way.caught.begin(), way.caught.end(), k) != way.caught.end();
        s.slide(way.dx, way.dy);
        EXPECT_EQ(s.slider->didHitGoal, expected) << (wallBehind ? "with a wall behind" : "open");
      }
    }
  }
}

TEST(MiniGameSlider, SwipesByPointerAndRefusedSwipes) {
  Slider s;
  s.openBoard(6, 4, 0, 0);
  s.slider->level[4][8] = 1;  // a wall two tiles right
  s.slider->boxes[5][6] = 1;  // an intact box right below
  s.host.runFrames(1);
  const auto ball = s.slider->clip->mc("ball");
  s.host.pointerDown(ball->x(), ball->y());
  s.host.pointerMove(ball->x() + 12, ball->y());
  s.slider->updateScreen();
  EXPECT_FALSE(s.slider->isMoving);
  // A move that is too short leaves the press pending, so the same press can still grow into a
  // swipe.
  EXPECT_TRUE(s.slider->isClicking);
  s.host.pointerMove(ball->x() + 13, ball->y() + 13);  // a tie counts as vertical: into the box
  s.sounds.clear();
  s.slider->updateScreen();
  EXPECT_FALSE(s.slider->isMoving);
  EXPECT_FALSE(s.slider->isClicking);
  // Pushing against a box from the next tile plays the sound and uses up the press, but does not
  // damage the box.
  EXPECT_EQ(s.slider->boxStates[1], 0);
  EXPECT_EQ(s.count("minigame_slider_hitwall.wav"), 1);
  s.host.pointerUp(ball->x(), ball->y());

  // A press in the top strip starts nothing.
  s.host.pointerDown(300, 30);
  EXPECT_FALSE(s.slider->isClicking);
  s.host.pointerUp(300, 30);

  s.host.pointerDown(ball->x(), ball->y());
  s.host.pointerMove(ball->x() + 13, ball->y());
  s.slider->updateScreen();
  EXPECT_TRUE(s.slider->isMoving);
  s.host.pointerUp(ball->x(), ball->y());
  for (int i = 0; i < 20 && s.slider->isMoving; ++i) s.slider->updateScreen();
  // From column 6 the ball stops on 7, the last free tile before the wall in column 8.
  EXPECT_EQ(s.ballTile(), std::make_pair(7, 4));
  s.slider->trySlide(13, 0, false);  // the wall is next to it now
  EXPECT_FALSE(s.slider->isMoving);
}

// A press let go beside the art of a wide window, or outside the window, where
// the release reaches only the stage, ends the swipe: the pointer moving on
// afterwards slides nothing.
TEST(MiniGameSlider, ASwipeEndsOnAReleaseAwayFromTheArt) {
  Slider s;
  s.openBoard(6, 4, 0, 0);
  s.wideWindow();
  const auto ball = s.slider->clip->mc("ball");
  for (const rt::Point& up : testing_support::releasesBesideTheArt(s.host)) {
    SCOPED_TRACE(std::to_string(up.x) + ", " + std::to_string(up.y));
    // Pointer calls take stage coordinates, which need not equal the clip's own in a wide window,
    // so both points are converted.
    const rt::Point at = s.slider->clip->localToGlobal({ball->x(), ball->y()});
    s.host.pointerDown(at.x, at.y);
    ASSERT_TRUE(s.slider->isClicking);
    testing_support::releaseAt(s.host, up);
    EXPECT_FALSE(s.slider->isClicking);
    // 60 units is well past the swipe distance, so a press that was still held would start a slide
    // here.
    const rt::Point beside = s.slider->clip->localToGlobal({ball->x() + 60, ball->y()});
    s.host.pointerMove(beside.x, beside.y);
    s.slider->updateScreen();
    EXPECT_FALSE(s.slider->isMoving);
  }
}

TEST(MiniGameSlider, BoxesBreakAfterTwoBumpsAndTheBoardCanBeLeft) {
  Slider s;
  s.openBoard(2, 4, 0, 0);
  s.slider->level[4][0] = 1;
  s.slider->boxes[4][5] = 1;
  auto box = s.slider->clip->mc("walls")->mc("box1");
  s.slide(1, 0);
  EXPECT_EQ(s.ballTile(), std::make_pair(4, 4));
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_EQ(s.slider->clip->mc("smash")->x(), box->x());
  // The ball has to back away to the wall first, since a box is not damaged by a ball that starts
  // right beside it.
  s.slide(-1, 0);
  EXPECT_EQ(s.ballTile(), std::make_pair(1, 4));
  s.slide(1, 0);
  EXPECT_EQ(box->currentFrame(), 3);
  EXPECT_EQ(s.ballTile(), std::make_pair(4, 4));
  // The box is broken after its second bump, so this slide passes through it and leaves the board,
  // which ends the play without a prize.
  s.slide(1, 0);
  EXPECT_TRUE(s.slider->isOutro);
  EXPECT_FALSE(s.slider->skuToWin);
  // 29 updates still show the game; the 30th moves the screen on to "finishgame".
  for (int i = 1; i < 30; ++i) s.slider->updateScreen();
  EXPECT_NE(s.label(), "finishgame");
  s.slider->updateScreen();
  EXPECT_EQ(s.label(), "finishgame");
  EXPECT_FALSE(s.view->wonPrizeSKU);
  for (int i = 0; i < 40; ++i) s.slider->updateScreen();
  EXPECT_EQ(s.count("applause.wav"), 1);
}

// The moves that bring the ball to the goal, found by trying every slide from
// every reachable state (boxes break as they do in play); none when unreachable.
std::optional<std::vector<std::pair<int, int>>> solve(Slider& s) {
  using State = std::pair<std::pair<int, int>, std::vector<double>>;
  const std::vector<std::pair<int, int>> dirs = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // Breadth-first search. A state is the ball's tile plus the damage of the boxes, since the same
  // tile offers other slides once a box is broken. seen keeps the moves that led to each state and
  // stops the ball's to and fro from being queued again and again.
  std::map<State, std::vector<std::pair<int, int>>> seen;
  const State start{s.ballTile(), s.slider->boxStates};
  seen[start] = {};
  std::deque<State> queue{start};
  while (!queue.empty()) {
    const State state = queue.front();
    queue.pop_front();
    for (const auto& dir : dirs) {
      // Each try plays on the one real game, so the ball, the boxes and the end flags are put back
      // to the queued state first.
      s.place(state.first.first, state.first.second);
      s.slider->boxStates = state.second;
      s.slider->isOutro = s.slider->isFinished = s.slider->didHitGoal = false;
      s.slide(dir.first, dir.second);
      auto moves = seen[state];
      moves.push_back(dir);
      // States are taken in order of their number of moves, so the first hit is also a shortest
      // solution.
      if (s.slider->didHitGoal) return moves;
      // The play ended without the goal, so no further slide can start from here.
      if (s.slider->isOutro) continue;
      const State next{s.ballTile(), s.slider->boxStates};
      if (!seen.count(next)) {
        seen[next] = moves;
        queue.push_back(next);
      }
    }
  }
  return std::nullopt;
}

TEST(MiniGameSlider, EveryLevelHasItsPiecesOnFreeTilesAndAReachableGoal) {
  for (int level = 1; level <= 14; ++level) {
    SCOPED_TRACE(level);
    Slider s(level - 1);
    ASSERT_EQ(s.slider->whichDifficulty, level);
    auto walls = s.slider->clip->mc("walls");
    std::vector<std::string> pieces = {"start", "finish"};
    for (int n = 1; n <= 6; ++n) pieces.push_back("box" + std::to_string(n));
    for (const auto& name : pieces) {
      auto piece = walls->child(name);
      const int c = static_cast<int>(std::floor(piece->x() / 50)), r = static_cast<int>(std::floor(piece->y() / 50));
      // An ASSERT, because r and c index the level on the next line.
      ASSERT_TRUE(c >= 0 && c < 13 && r >= 0 && r < 9) << name;
      EXPECT_EQ(s.slider->level[r][c], 0) << name;
    }
    EXPECT_TRUE(solve(s)) << "the goal cannot be reached";
  }
}

TEST(MiniGameSlider, LevelsFollowPrizesWon) {
  for (const auto& [won, level, hint] : std::vector<std::tuple<double, double, bool>>{{0, 1, true}, {13, 14, false}}) {
    Slider s(won);
    EXPECT_EQ(s.slider->whichDifficulty, level);
    EXPECT_EQ(s.slider->clip->child("training")->visible(), hint);
  }
  // With 30 prizes the level is held only to the range 1 to 14, and twenty new games are tried so
  // that a pick that varies is covered.
  for (int i = 0; i < 20; ++i) {
    Slider s(30);
    EXPECT_GE(s.slider->whichDifficulty, 1);
    EXPECT_LE(s.slider->whichDifficulty, 14);
  }
}

// Played from the screen's Play button to the goal with pointer swipes only.
TEST(MiniGameSlider, APlayByPointerWinsTheFirstPrize) {
  std::optional<std::vector<std::pair<int, int>>> moves;
  {
    // Planned on a game of its own, because solve leaves its board as the last try left it. The
    // block destroys that game before the real screen opens.
    Slider planner;
    moves = solve(planner);
  }
  ASSERT_TRUE(moves);
  MiniGameFixture f(1, 2);

  auto& screen = f.open();
  ASSERT_TRUE(f.runUntil("waiting"));
  f.snapshot("offer");
  f.press("play_btn");
  ASSERT_TRUE(f.runUntil("showgame"));
  f.host.runFrames(2);
  f.snapshot("slider");
  auto* slider = dynamic_cast<MiniGameSlider*>(screen.miniGame.get());
  ASSERT_TRUE(slider);
  for (const auto& [dx, dy] : *moves) {
    auto ball = slider->clip->mc("ball");
    // A press in the strip at the top is ignored, and a ball in row 0 sits at y = 25, so the press
    // is made no higher than 60. It need not be on the ball.
    const double x = ball->x(), y = std::max(ball->y(), 60.0);
    f.host.pointerDown(x, y);
    f.host.pointerMove(x + dx * 30, y + dy * 30);
    // One frame with the pointer still down lets the game read the swipe, since a release ends it.
    f.host.runFrames(1);
    f.host.pointerUp(x + dx * 30, y + dy * 30);
    for (int i = 0; i < 60 && slider->isMoving; ++i) f.host.runFrames(1);
  }
  EXPECT_TRUE(slider->didHitGoal);
  ASSERT_TRUE(f.runUntil("showprize"));
  f.host.runFrames(10);
  f.snapshot("prize");
  EXPECT_EQ(*screen.wonPrizeSKU, f.game.gameData->minigamePrizes[2][0]);
  EXPECT_EQ(f.game.userData->minigamePrizes[2], 1);
  ASSERT_TRUE(f.runUntil("(closed)"));
}

}  // namespace
