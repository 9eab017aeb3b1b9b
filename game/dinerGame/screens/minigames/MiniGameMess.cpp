/*
 * Runs a timed search in which the player presses objects in a large picture that match a row of
 * thumbnails. reset draws the objects and cuts two tiles for each, a picture to show and a colour
 * to match; pressAt then looks for that colour in a hidden colour map around the press.
 * updateScreen drives the intro, the countdown and the closing wait through isIntro, isRunning and
 * isOutro. Finding everything, running out of time or too many misses all lead to endGame, which
 * settles the prize before the wait begins.
 */
#include "dinerGame/screens/minigames/MiniGameMess.hpp"

#include <algorithm>
#include <cmath>

#include "assets/AssetLibrary.hpp"
#include "assets/Current.hpp"
#include "dinerGame/screens/MiniGameScreen.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/Context.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Point.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// The first-play objects, always the same three.
const std::vector<double> kFirstLevelObjects = {40, 64, 42};
// Half the side of the square read round a press.
constexpr int kReach = 19;
// Both the number of strike_ clips in the scene and the miss count that ends the search.
constexpr int kStrikes = 3;

}  // namespace

MiniGameMess::MiniGameMess(MiniGameScreen* screen, rt::Ref<rt::MovieClip> container, std::string type)
    : MiniGame(screen, std::move(container), std::move(type)) {}

MiniGameMess::~MiniGameMess() = default;

// Turns a failed load into a logged null, so the screen still opens; the code that reads a sheet
// has to test it first.
std::shared_ptr<rt::BitmapData> MiniGameMess::newSheet(const char* name) const {
  try {
    return assets::library().newBitmapData(name);
  } catch (const std::exception& e) {
    Tracer::error(std::string("Vudad'o Dado has no bitmap ") + name + ": " + e.what());
    return nullptr;
  }
}

void MiniGameMess::setupScreen() {
  clip = ClipUtility::getNewMovieClip("minigameMessMC");
  container->addChild(clip);
  screen->setTitle("Vudad'o Dado");
  setupPrizes(type);
  screen->updateStars();
  thumbs.clear();
  thumbBitmaps.clear();
  colorthumbs.clear();
  // The sheets must be loaded before reset, which cuts the thumbnails out of them.
  tileSheet = newSheet("mess_thumbimage");
  tileColors = newSheet("mess_thumbcolor");
  imageColors = newSheet("mess_maincolor");
  reset();
  scope.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &MiniGameMess::clickScreen);
  clip->child("trainer")->setVisible(whichDifficulty == 1);
}

void MiniGameMess::decideDifficulty() {
  const double started = getStartingLevel();
  whichDifficulty = started < MAX_LEVEL ? started + 1 : MAX_LEVEL;
  struct Row {
    double level, objects, time;
  };
  static constexpr Row kLevels[] = {{1, 3, 600}, {2, 3, 540}, {3, 4, 540}, {4, 4, 480}, {6, 5, 540}, {7, 5, 480}};
  // Levels without a row below keep these values: six objects and 600 frames, which formatTime
  // shows as 20 seconds.
  numObjects = 6;
  maxTime = 600;
  for (const Row& row : kLevels)
    if (row.level == whichDifficulty) numObjects = row.objects, maxTime = row.time;
}

void MiniGameMess::reset() {
  decideDifficulty();
  for (int i = 1; i <= kStrikes; ++i) {
    auto strike = clip->mc("strike_" + std::to_string(i));
    strike->setVisible(i <= allowedMisses);
    if (i <= allowedMisses) strike->gotoAndStop(1);
  }
  currentMisses = 0;
  currTime = maxTime;
  whichObjects.clear();
  foundObjects.clear();
  // Draws again until the number is new, so the objects are distinct. This ends only while
  // totalPossibleObjects is at least numObjects.
  while (whichObjects.size() < static_cast<std::size_t>(numObjects)) {
    double n = 0;
    do {
      n = std::floor(rt::mathRandom() * totalPossibleObjects);
    } while (std::find(whichObjects.begin(), whichObjects.end(), n) != whichObjects.end());
    whichObjects.push_back(n);
    foundObjects.push_back(false);
  }
  // Replaces the random draw before any tile is cut. The fixed list has three entries, as many as
  // level 1 asks for, so foundObjects still matches it in length.
  if (whichDifficulty == 1) whichObjects = kFirstLevelObjects;
  clearThumbs();

  const double big = tileWidth * upscaleAmount;
  for (int s = 1; s <= static_cast<int>(maxObjects); ++s) {
    auto slot = clip->mc("thumb" + std::to_string(s));
    auto check = clip->mc("check" + std::to_string(s));
    slot->setVisible(false);
    check->setVisible(false);
    check->gotoAndStop(1);
    if (s > static_cast<int>(numObjects) || s > static_cast<int>(whichObjects.size())) continue;
    const double n = whichObjects[static_cast<std::size_t>(s) - 1];
    // Finds the tile in a sheet laid out row by row: with ten tiles to a row, object 42 would be
    // in row 4, column 2.
    const double row = std::floor(n / sheetWidth), column = n - sheetWidth * row;
    slot->setVisible(true);
    auto picture = std::make_shared<rt::BitmapData>(static_cast<int>(big), static_cast<int>(big), false, 0);
    if (tileSheet) picture->copyPixels(*tileSheet, rt::Rectangle(big * column, big * row, big, big), rt::Point(0, 0));
    auto shown = rt::make<rt::Bitmap>(picture, "auto", true);
    shown->setScaleX(1 / upscaleAmount);
    shown->setScaleY(1 / upscaleAmount);
    slot->addChild(shown);
    // The colour tile is only read, never shown, so it is cut at plain tile size without the
    // upscale.
    auto colour = std::make_shared<rt::BitmapData>(static_cast<int>(tileWidth), static_cast<int>(tileWidth), false, 0);
    if (tileColors)
      colour->copyPixels(*tileColors, rt::Rectangle(tileWidth * column, tileWidth * row, tileWidth, tileWidth),
                         rt::Point(0, 0));
    thumbBitmaps.push_back(shown);
    thumbs.push_back(picture);
    colorthumbs.push_back(colour);
  }
  formatTime(maxTime);
  isIntro = true;
  introTimer = 0;
}

// Disposes the pixels at once, even if a displayed bitmap still shares them, and clears the
// caller's pointer so that a second call does nothing.
void MiniGameMess::release(std::shared_ptr<rt::BitmapData>& data) {
  if (data) data->dispose();
  data.reset();
}

void MiniGameMess::clearThumbs() {
  for (std::size_t k = 0; k < colorthumbs.size(); ++k) {
    release(colorthumbs[k]);
    if (k < thumbs.size()) release(thumbs[k]);
    if (k < thumbBitmaps.size()) rt::detach(thumbBitmaps[k]);
  }
  colorthumbs.clear();
  thumbs.clear();
  thumbBitmaps.clear();
}

// Counts 30 frames to the second and shows the rest as hundredths: 100 frames give 3 seconds and
// 10 frames over, 10 / 30 * 100 rounds down to 33, and the fields read "03" and ":33".
void MiniGameMess::formatTime(double time) {
  const double s = std::floor(time / 30);
  const double h = std::floor((time - 30 * s) / 30 * 100);
  clip->tf("time_txt")->setText((s < 10 ? "0" : "") + rt::numberToText(s));
  clip->tf("cents_txt")->setText((h < 10 ? ":0" : ":") + rt::numberToText(h));
}

void MiniGameMess::updateScreen() {
  if (isIntro && ++introTimer >= introTimerMax) {
    isIntro = false;
    startSearch();
  }
  if (isRunning) {
    currTime -= 1;
    formatTime(currTime);
    if (currTime <= 0) endGame();
  }
  // Clearing isOutro makes the report go out once. When the clock ends the search, this wait
  // already counts its first frame in the same update.
  if (isOutro && ++outroTimer >= outroTimerMax) {
    isOutro = false;
    screen->finishMiniGame(skuToWin, amountToWin, skuIsClothing, skuClothingMode);
  }
}

void MiniGameMess::clickScreen(rt::MouseEvent&) { pressAt(clip->mouseX(), clip->mouseY()); }

void MiniGameMess::pressAt(double x, double y) {
  if (!isRunning) return;
  // The square round the press, cut to the colour map: outside it there is no colour.
  std::vector<uint32_t> seen;
  if (imageColors) {
    // Covers 38 pixels each way, from 19 before the press to 18 after it. At x = 5 the left edge
    // would be -14 and is cut to 0, so columns 0 to 23 are read.
    const int left = static_cast<int>(std::floor(x)) - kReach, top = static_cast<int>(std::floor(y)) - kReach;
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + 2 * kReach, imageColors->width());
    const int y1 = std::min(top + 2 * kReach, imageColors->height());
    for (int py = y0; py < y1; ++py)
      for (int px = x0; px < x1; ++px) seen.push_back(imageColors->getPixel32(px, py));
  }
  bool found = false;
  for (std::size_t k = 0; k < colorthumbs.size() && k < foundObjects.size() && !found; ++k) {
    // Objects already found are passed over, so pressing one again counts as a miss unless another
    // wanted colour lies within reach.
    if (foundObjects[k]) continue;
    const uint32_t key = colorthumbs[k]->getPixel32(2, 2);
    if (std::find(seen.begin(), seen.end(), key) == seen.end()) continue;
    found = true;
    foundObjects[k] = true;
    auto check = clip->mc("check" + std::to_string(k + 1));
    check->setVisible(true);
    check->gotoAndPlay(2);
    playSound("getstar.wav");
  }
  if (!found) {
    currentMisses += 1;
    playSound("boing.wav");
    for (int i = 1; i <= kStrikes; ++i) clip->mc("strike_" + std::to_string(i))->gotoAndStop(i <= currentMisses ? 2 : 1);
    if (currentMisses >= kStrikes) endGame();
  }
  // isRunning is tested again because the last strike above may already have ended the game, and
  // endGame must not settle the prize twice.
  if (isRunning && std::find(foundObjects.begin(), foundObjects.end(), false) == foundObjects.end()) {
    foundAllObjects = true;
    endGame();
  }
}

// Shared by the three ways a search can end. foundAllObjects must be set before the call, since
// checkSuccess decides by it alone.
void MiniGameMess::endGame() {
  isRunning = false;
  isIntro = false;
  isOutro = true;
  checkSuccess();
  outroTimer = 0;
}

void MiniGameMess::checkSuccess() {
  if (foundAllObjects) {
    decidePrize();
    playSound("customer_happy.wav");
  } else {
    setNoPrize();
    playSound("customer_decent.wav");
  }
}

void MiniGameMess::destroy() {
  clearThumbs();
  release(tileSheet);
  release(tileColors);
  release(imageColors);
  scope.clear();
  if (clip) rt::detach(clip);
  clip = {};
}

}  // namespace dinerGame::screens
