#pragma once
// Rovav Iduv: a sign drops in with the hits needed, then the level's targets pop
// up, walk, fly and hop on a frame clock while every press squirts the gun at the
// pointer. A target under the press is hit; a miss splats the wall behind. When
// no target is left the hits decide the prize, or 10 cents of tips per hit.
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/models/HotshotEnemy.hpp"
#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class BitmapData;
class Bitmap;
class MouseEvent;
}  // namespace rt

namespace dinerGame::screens {

class MiniGameHotshot : public MiniGame {
 public:
  using Enemy = models::HotshotEnemy;
  using EnemyList = std::vector<std::shared_ptr<Enemy>>;
  static constexpr double _2PI = Enemy::_2PI;
  // The longest play, in frames of the play clock.
  static constexpr double MAX_GAME_TIME = 420;

  MiniGameHotshot(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);
  ~MiniGameHotshot() override;

  void setupScreen() override;
  void updateScreen() override;
  void destroy() override;

  void reset();
  void setupEnemies();
  // Destroys the first entry that is `target` and drops it; the object itself lives
  // on while its own update is still running.
  void removeEnemy(const Enemy* target);
  void addSplat(double x, double y, bool draw = true);
  void decideDifficulty();
  void checkSuccess();
  static double easeIn(double t, double b, double c, double d, double a = 15, double p = 10) {
    return Enemy::easeIn(t, b, c, d, a, p);
  }
  static double easeOut(double t, double b, double c, double d, double a = 15, double p = 10) {
    return Enemy::easeOut(t, b, c, d, a, p);
  }
  static double quadEaseIn(double t, double b, double c, double d) { return Enemy::quadEaseIn(t, b, c, d); }
  static double quadEaseOut(double t, double b, double c, double d) { return Enemy::quadEaseOut(t, b, c, d); }
  void updateGun();
  void clickScreen(rt::MouseEvent& event);
  // One shot at (x, y) in the game clip; `onTarget` when the press landed on a target's clip.
  void shootAt(double x, double y, bool onTarget);
  static double radsToDegrees(double r);
  // The gun's aim frame for a pointer x, kept to the gun's frames.
  static int gunFrame(double x, int frames);

  // The level tables: hits needed and target templates, by level (0 is empty).
  static std::vector<double> buildHitAmounts();
  static std::vector<EnemyList> buildEnemySets();

  double chilifeathersHit = 0;
  double whichDifficulty = 1;
  bool isIntro = true;
  double earlyIntroTimer = 0;
  double earlyIntroMax = 30;
  double introTimer = 0;
  double introTimerMax = 75;
  double gameTimer = 0;
  rt::Ref<rt::MovieClip> splatMC;
  std::shared_ptr<rt::BitmapData> splatBMP;
  rt::Ref<rt::Bitmap> splatBitmap;
  double enemiesHit = 0;
  double totalEnemies = 0;
  double needToHit = 0;
  double hittingSignDir = 0;
  double hitSignTime = 0;
  bool hittingSign = false;
  bool isDone = false;
  double doneTimer = 0;
  double doneTimerMax = 45;
  EnemyList enemies;
  std::vector<double> hitAmounts;
  std::vector<EnemyList> enemySets;

  // The sign's turn about its horizontal (X) and upright (Y) axes, for "inside" and "shadow".
  struct SignAngles {
    double insideX = 0, shadowX = 0, insideY = 0, shadowY = 0;
  };
  SignAngles signAngles;
  // Sets the sign's turn; drawn flat as the sign's height and width closing.
  void setSignAngles(const SignAngles& angles);

 private:
  void runIntro();
  void runShooting();
  void runDone();
  void swingSign();
  void showSpray(double x, double y);
  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens
