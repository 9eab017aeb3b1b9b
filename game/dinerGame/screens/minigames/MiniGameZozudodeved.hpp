#pragma once
// Zozudodeved: the chef follows the pointer with a plate and catches burger
// parts dropping from the top until the pile reaches the goal line (a prize).
// Parts that fall past are misses; the level's allowed misses drop the plate
// (nothing). No press is handled, only the pointer's x.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/screens/minigames/MiniGame.hpp"

namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class MiniGameZozudodeved : public MiniGame {
 public:
  // A part in the air or on the pile, with its own height and spin.
  struct Part {
    rt::Ref<rt::MovieClip> clip;
    double myHeight = 0;
    double shouldRotateDir = 0;
  };

  MiniGameZozudodeved(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);
  ~MiniGameZozudodeved() override;

  void setupScreen() override;
  void updateScreen() override;
  void destroy() override;

  void reset();
  void decideDifficulty();
  // Drops `part` (a part name or "any") at x, or at a chosen x when x is -1.
  void dropNewTopping(const std::string& part = "any", double x = -1);
  void checkSuccess();
  // The drop position for a candidate x (already rounded), by the last drop and the pile.
  double limitDropX(double candidate) const;

  double whichDifficulty = 1;
  bool shouldFollow = true;
  bool isDropping = true;
  std::vector<Part> stackedParts;
  std::vector<Part> fallingParts;
  double currentStackHeight = 0;
  std::vector<std::string> toppingOptions;
  std::vector<double> toppingHeights;
  double minDropX = 75;
  double maxDropX = 565;
  double dropSpeed = 10;
  double rotateSpeed = 25;
  double edgeBuffer = 15;
  double toppingWidth = 35;
  double holderY = 115;
  double dropTimer = 0;
  double dropTimerInterval = 45;
  double dropTimerMax = 60;
  double lastDropX = 320;
  double workerSpeed = 8;
  double workerMaxSpeed = 30;
  double minWorkerX = 35;
  double maxWorkerX = 595;
  double displacementRange = 5;
  double workerNormalY = 280;
  double targetHeight = 260;
  double allowedMisses = 5;
  double currentMisses = 0;
  bool isDroppingPlate = false;
  bool isRaisingPlate = false;
  double raiseTimer = 0;
  double raiseTimerMax = 40;
  bool isIntro = true;
  double introTimer = 0;
  double introTimerMax = 30;
  std::unique_ptr<models::Worker> worker;

 private:
  void updatePart(std::size_t i);
  void catchPart(std::size_t i, double w, double top);
  void knockOff(Part& part, double w);
  void countMiss();
  rt::Ref<rt::MovieClip> chef() const;
  rt::Ref<rt::MovieClip> stack() const;
};

}  // namespace dinerGame::screens
