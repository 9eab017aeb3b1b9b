#pragma once
// Vudad'o Dado: a search for 3 to 6 objects hidden in a cluttered picture
// before the clock runs out. A press finds an object when the object's key
// colour lies in the colour map within a small square round the press; a press
// that finds nothing is a miss, and the third miss ends the game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/screens/minigames/MiniGame.hpp"
#include "rt/events/ListenerScope.hpp"

namespace rt {
class Bitmap;
class BitmapData;
class MouseEvent;
}  // namespace rt

namespace dinerGame::screens {

class MiniGameMess : public MiniGame {
 public:
  MiniGameMess(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type);
  ~MiniGameMess() override;

  void setupScreen() override;
  void updateScreen() override;
  void destroy() override;

  void reset();
  void clearThumbs();
  void decideDifficulty();
  void checkSuccess();
  void endGame();
  void startSearch() { isRunning = true; }
  void formatTime(double time);
  void clickScreen(rt::MouseEvent& event);
  // A press at (x, y) in the game clip's coordinates.
  void pressAt(double x, double y);

  double whichDifficulty = 1;
  double allowedMisses = 3;
  double currentMisses = 0;
  bool isIntro = true;
  double introTimer = 0;
  double introTimerMax = 30;
  bool isOutro = false;
  double outroTimer = 0;
  double outroTimerMax = 40;
  double tileWidth = 45;
  double sheetWidth = 37;
  double sheetHeight = 2;
  double totalPossibleObjects = 74;
  double numObjects = 6;
  double maxObjects = 6;
  std::vector<double> whichObjects;
  std::vector<bool> foundObjects;
  double maxTime = 600;
  double currTime = 600;
  bool isRunning = false;
  std::shared_ptr<rt::BitmapData> tileSheet;
  std::shared_ptr<rt::BitmapData> tileColors;
  std::shared_ptr<rt::BitmapData> imageColors;
  std::vector<std::shared_ptr<rt::BitmapData>> colorthumbs;
  std::vector<std::shared_ptr<rt::BitmapData>> thumbs;
  std::vector<rt::Ref<rt::Bitmap>> thumbBitmaps;
  bool foundAllObjects = false;
  double upscaleAmount = 1.6;

 private:
  static void release(std::shared_ptr<rt::BitmapData>& data);
  std::shared_ptr<rt::BitmapData> newSheet(const char* name) const;

  rt::ListenerScope scope;
};

}  // namespace dinerGame::screens
