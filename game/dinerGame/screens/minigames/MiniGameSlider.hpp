#pragma once
// Durero Zavuvo: a ball on a board of 13 by 9 tiles. A swipe sends it sliding,
// faster each frame, until it bumps a wall or a box (boxes break after two
// bumps), drops into the goal (a prize) or leaves the board (nothing). One level
// a play, no time limit.
#include <array>
#include <string>
#include <vector>

#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class MouseEvent;
}

namespace dinerGame::screens {

class MiniGameSlider : public MiniGame {
 public:
  static constexpr int COLUMNS = 13;
  static constexpr int ROWS = 9;
  using Grid = std::vector<std::vector<double>>;
  // The wall grids of levels 1 to 14, top row first; '#' is a wall.
  static const std::array<std::array<const char*, ROWS>, MAX_LEVEL> LEVEL_ROWS;

  MiniGameSlider(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);

  void setupScreen() override;
  void updateScreen() override;
  void destroy() override;

  void reset();
  void decideDifficulty();
  void setupBoxes();
  void clickScreen(rt::MouseEvent& event);
  void releaseScreen(rt::MouseEvent& event);
  void checkSlidingDirection(bool force = false);
  // The swipe rule for a pointer move of (dx, dy) since the press.
  void trySlide(double dx, double dy, bool force);
  bool checkCollisionTile(double column, double row) const;
  bool checkHittingBoxes(double column, double row, bool testOnly = false);
  void startGame() {}
  void finishGame();
  void checkSuccess();

  double whichDifficulty = 1;
  bool isIntro = true;
  double introTimer = 0;
  double introTimerMax = 1;
  double tileWidth = 50;
  double clickStartX = 0, clickStartY = 0;
  bool isClicking = false;
  double minClickChange = 12;
  bool isMoving = false;
  double moveDirX = 0, moveDirY = 0;
  bool isFinished = false;
  double finishedTimer = 0;
  double finishedTimerMax = 30;
  bool isOutro = false;
  double goalXtile = 0, goalYtile = 0;
  bool didHitGoal = false;
  double targetFrame = 0;
  double frameDir = 1;
  double ballSpeed = 0;
  double ballSpeedStart = 10;
  double ballSpeedAccel = 2;
  double ballSpeedMax = 40;
  double hitsPerBox = 2;
  double maxBoxes = 6;
  std::vector<double> boxStates;
  Grid level;
  Grid boxes;
  std::vector<Grid> levels;

 private:
  void turnFace();
  void slideStep();
  rt::Ref<rt::MovieClip> ball() const;
  rt::Ref<rt::MovieClip> face() const;
  int tileOf(double v) const;

  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens
