// The editor's stats page, its lobby backdrop, and the switch between the chef
// and the waiter with the runs of the figures.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/CharacterEditorScreen.hpp"
#include "dinerGame/utils/LobbyBackdrop.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/StringUtility.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::StringUtility;

namespace {

// The full bar has its own position: a fraction of 0.5 puts the bar at 192, but a fraction of
// exactly 1 gives 384, which setupStats replaces with 408.
constexpr double kBarWidth = 384;
constexpr double kFullBarX = 408;

// Red, green and blue raised by `offset`, saturating; alpha kept.
void lighten(rt::BitmapData& data, int offset) {
  for (int y = 0; y < data.height(); ++y)
    for (int x = 0; x < data.width(); ++x) {
      const uint32_t p = data.getPixel32(x, y);
      // The cap applies to each channel on its own, so with an offset of 100 a value of 100
      // becomes 200 while 200 stops at 255. Without it the sum would spill into the neighbouring
      // channel once shifted back. The addition is unsigned, so offsets are expected to be zero or
      // more.
      const auto up = [offset](uint32_t c) { return std::min<uint32_t>(255, c + static_cast<uint32_t>(offset)); };
      data.setPixel32(x, y,
                      (p & 0xFF000000u) | (up((p >> 16) & 0xFF) << 16) | (up((p >> 8) & 0xFF) << 8) | up(p & 0xFF));
    }
}

}  // namespace

// Fills the stats page once. Nothing here registers a listener, so the call with false from
// destroy() has nothing to undo; the rankText bitmap made below is freed there separately.
void CharacterEditorScreen::setupStats(bool setup) {
  if (!setup) return;
  const auto& user = *gameObj->userData;
  auto stats = menu()->mc("stats");

  auto xpbar = stats->mc("xpbar");
  auto bar = xpbar->child("bar");
  // The mask stays in place while the bar slides beneath it, so progress is shown by moving the
  // bar's x and not by scaling it.
  bar->setMask(xpbar->child("masker"));
  double barX = user.getCurrentPointPercentage() * kBarWidth;
  if (barX == kBarWidth) barX = kFullBarX;
  bar->setX(barX);

  const double day = user.getDay();
  // Zero-based position in the seven-day week: day 1 gives 0, day 7 gives 6 and day 8 starts again
  // at 0. On day 10 the result is 2, so cells 0 and 1 are crossed off and cell 2 shows the number
  // 10.
  const double w = rt::num::mod(day - 1, 7);
  for (int i = 0; i < 7; ++i) {
    auto cell = stats->mc("day" + std::to_string(i));
    // The last cell carries the payday mark. It is set before the comparison with today because
    // the branch for the current day hides it again, leaving room for the circle and the number.
    if (i == 6) {
      cell->gotoAndStop(2);
      cell->child("payday")->setVisible(true);
    } else {
      cell->child("payday")->setVisible(false);
    }
    if (i < w) {
      cell->child("circle")->setVisible(false);
      cell->child("day")->setVisible(false);
      cell->child("calx")->setVisible(true);
    } else if (i == w) {
      cell->child("circle")->setVisible(true);
      cell->child("day")->setVisible(true);
      cell->child("payday")->setVisible(false);
      cell->child("calx")->setVisible(false);
      cell->path<rt::TextField>("day.day_txt")->setText(rt::numberToText(day));
    } else {
      cell->child("circle")->setVisible(false);
      cell->child("day")->setVisible(false);
      cell->child("calx")->setVisible(false);
    }
  }

  stats->tf("tipstoday_txt")->setText(user.getTipsTodayText());
  stats->tf("tipstotal_txt")->setText(user.getTipsTotalText(true));
  stats->tf("pointstoday_txt")->setText(StringUtility::addCommasToNumber(user.getTodayTotalScore()));
  stats->tf("pointstotal_txt")->setText(StringUtility::addCommasToNumber(user.getTotalPoints(true)));
  const double rank = user.getRank();
  stats->tf("rank_txt")->setText(rt::numberToText(rank));
  stats->tf("rank_title")->setText(user.getRankTitle(-1));
  // The text field still receives the rank but stays hidden, since the bitmap built below draws
  // the same number in its place.
  stats->child("rank_txt")->setVisible(false);

  rankText = gameObj->gameData->getTextSheet("small", rank, false);
  rankText->setScaleX(0.75);
  rankText->setScaleY(0.75);
  stats->addChild(rankText);
  // Centred on x 70 whatever the number of digits: a width of 40 gives x 50. The width is read
  // after scaling, so the order of these calls matters.
  rankText->setX(70 - rankText->width() / 2);
  rankText->setY(72);

  // A day without tips or points shows dashes, overwriting the zero texts set above.
  if (user.getTipsToday() == 0) stats->tf("tipstoday_txt")->setText("--");
  if (user.getTodayTotalScore() == 0) stats->tf("pointstoday_txt")->setText("--");
  // Clamped so that a player already past the threshold reads 0 more points, not a negative count.
  const double more = std::max(0.0, user.getPointsUntilNextRank(true));
  stats->tf("morepoints_txt")
      ->setHtmlText("<b>" + StringUtility::addCommasToNumber(more) + " more points to Rank " +
                    rt::numberToText(rank + 1) + "</b>");
  stats->tf("wage_txt")->setText(user.getWeeklyWageText());
  stats->tf("payday_txt")->setText(user.getPaydayMessage(false));
}

rt::Ref<rt::Bitmap> CharacterEditorScreen::createLobbyBackdropBitmap() {
  const auto& user = *gameObj->userData;
  // A new character stands in the plain starting lobby, only the trim is the player's.
  return utils::drawLobbyBackdrop(firsttime ? 1 : user.lobbyWallpaper, firsttime ? 1 : user.lobbyFlooring,
                                  user.lobbyTrim);
}

void CharacterEditorScreen::createBackdrop() {
  // A repeated call replaces the backdrop: the old pixels are released and the old bitmap leaves
  // the display list before the new one is drawn. An exception on the way is swallowed, and the
  // reference is dropped in either case.
  if (backdropBitmap) {
    try {
      if (backdropBitmap->bitmapData()) backdropBitmap->bitmapData()->dispose();
      rt::detach(backdropBitmap);
    } catch (const std::exception&) {
    }
    backdropBitmap = nullptr;
  }
  backdropBitmap = createLobbyBackdropBitmap();
  auto bgholder = clip->mc("bgholder");
  bgholder->addChild(backdropBitmap);
  bgholder->setMask(clip->child("bgmask"));
  // Centres the backdrop on x 320, so one 700 wide would start at -30.
  backdropBitmap->setX(320 - backdropBitmap->width() / 2);
  backdropBitmap->setY(-20);

  // The mirror shows a brightened strip of the same lobby. The strip is copied into its own bitmap
  // data first, because lighten() changes pixels in place and would otherwise brighten the
  // backdrop too.
  auto crop = std::make_shared<rt::BitmapData>(120, 270, false, 0xFFFFFFFF);
  crop->copyPixels(*backdropBitmap->bitmapData(), rt::Rectangle(33, 80, 120, 270), rt::Point(0, 0));
  lighten(*crop, 100);
  mirrorBitmap = rt::make<rt::Bitmap>(crop, "auto", true);
  // The 0.25 shears the strip downwards to the right: its left edge starts at y 25 and its right
  // edge, 120 further on, at y 55. The x set afterwards replaces only the horizontal shift.
  mirrorBitmap->setMatrix(rt::Matrix(1, 0.25, 0, 1, 0, 25));
  mirrorBitmap->setX(-20);
  clip->mc("mirrorbgholder")->addChild(mirrorBitmap);
}

// --- the worker and waiter switch ---

void CharacterEditorScreen::updateModeToggle() {
  // Moves the slider a single frame towards the side whichMode asks for, the first frame for the
  // worker and the last for the waiter. updateScreen() calls this every frame, which turns the
  // steps into a glide.
  auto slider = switchSlider();
  if (whichMode == "worker") {
    if (slider->currentFrame() > 1) slider->prevFrame();
  } else if (slider->currentFrame() < slider->totalFrames()) {
    slider->nextFrame();
  }
}

void CharacterEditorScreen::clickSwitchWorkerMode() {
  // A switch is refused while the new pair is still running in or the slider is between its end
  // frames, so a quick second click cannot start a run from a half-finished position.
  if (isRunning) return;
  auto slider = switchSlider();
  if (slider->currentFrame() != 1 && slider->currentFrame() != slider->totalFrames()) return;
  switchWorkerMode(whichMode == "worker" ? "waiter" : "worker");
  playSound("buttonclick.wav");
}

void CharacterEditorScreen::switchWorkerMode(const std::string& mode) {
  // Must come before whichMode changes, so that the typed name goes to the character being left.
  // Further down the field is overwritten with the other character's name.
  if (didClickChangeName) storeTypedName(whichMode);
  whichMode = mode;
  updateModeToggle();
  // makeFigure() builds from workerData, so the pointer has to change before new figures are made.
  workerData = mode == "worker" ? gameObj->workerData.get() : gameObj->waiterData.get();

  auto m = menu();
  const bool isPremade = premade(mode);
  m->path("tabs.body_btn")->setVisible(!isPremade);
  clip->child("namerollover_btn")->setVisible(!isPremade);
  // A premade character has no body tab, so an open customize page would be left without its
  // button; the clothes page takes over.
  if (isPremade && m->child("customize")->visible()) clickSectionClothes();

  getAvailableClothing(true);
  populateCustomizePanels();
  updatePaletteSelection();
  populateClothingPanels(true);
  for (const auto& type : clothingSectionTypes) {
    auto theme = m->path<rt::MovieClip>("clothes." + type + "_tab.theme");
    theme->stop();
    theme->setVisible(false);
  }
  const std::string& name = mode == "worker" ? gameObj->userData->myName : gameObj->userData->waiterName;
  clip->tf("name_txt")->setText(name);
  clip->path<rt::TextField>("changeNameMC.input_txt")->setText(name);

  // Small screens skip the run: both figures are replaced on the spot and isRunning is left alone.
  if (gameObj->isSmallScreen) {
    for (auto* figure : {&worker, &workerReverse}) {
      if (*figure) (*figure)->destroy();
      figure->reset();
    }
    makeFigures();
    return;
  }
  // A pair from an earlier switch may still be walking off, as isRunning ends when the new pair
  // arrives. It is destroyed before its slot is reused.
  if (leavingWorker) leavingWorker->destroy();
  // Ownership moves to the leaving slot, which leaves worker empty until makeFigure() fills it
  // below. Both current figures must exist here, as they are used without a check.
  leavingWorker = std::move(worker);
  leavingWorker->playAnimation("run");
  if (leavingWorkerReverse) leavingWorkerReverse->destroy();
  leavingWorkerReverse = std::move(workerReverse);
  leavingWorkerReverse->playAnimation("runreverse");
  // The newcomer starts workerStartOffset away from the leaving figure, which is 220 to its left
  // when OFFSCREEN_LEFT is 0.
  worker = makeFigure(false, leavingWorker->clip->x() + workerStartOffset);
  workerReverse = makeFigure(true, leavingWorkerReverse->clip->x() + workerStartOffset);
  isRunning = true;
  worker->playAnimation("run");
  workerReverse->playAnimation("runreverse");
}

void CharacterEditorScreen::animateFigures() {
  if (worker) {
    worker->animateModel();
    if (isRunning) {
      worker->clip->setX(worker->clip->x() + runSpeed);
      if (workerReverse) workerReverse->clip->setX(workerReverse->clip->x() + runSpeed);
      // The front figure alone decides when the run ends, and both then snap to their resting
      // places. With a runSpeed of 8, a figure 5 short of workerX would otherwise stop 3 beyond
      // it.
      if (worker->clip->x() >= workerX) {
        worker->clip->setX(workerX);
        if (workerReverse) workerReverse->clip->setX(workerReverseX);
        bothReact("react1");
        isRunning = false;
      }
    }
  }
  if (workerReverse) workerReverse->animateModel();
  if (leavingWorker) {
    leavingWorker->animateModel();
    // Not tied to isRunning: the leaving pair keeps moving after the new pair has stopped.
    leavingWorker->clip->setX(leavingWorker->clip->x() + runSpeed);
  }
  if (leavingWorkerReverse) {
    leavingWorkerReverse->animateModel();
    if (leavingWorker) {
      auto& mirror = *leavingWorkerReverse->clip;
      // Everything about the reflection follows from this distance past workerX. With a runSpeed
      // of 10 and a distance of 100, it stands 60 further left, 12.5 higher and 0.1 smaller, which
      // is 0.01 for each frame walked. The horizontal scale stays negative to keep the image
      // flipped.
      const double d = leavingWorker->clip->x() - workerX;
      if (d > 0) {
        // The image walks away into the mirror: up, left and smaller.
        mirror.setX(workerReverseX - 0.6 * d);
        mirror.setY(workerReverseY - 0.125 * d);
        const double scale = workerScale - 0.01 * d / runSpeed;
        mirror.setScaleY(scale);
        mirror.setScaleX(-scale);
      } else {
        mirror.setX(leavingWorker->clip->x() - 71);
        mirror.setY(leavingWorker->clip->y() - 31);
      }
    }
  }
  // Both must be out of view before either is destroyed, because the reflection takes its position
  // from the front figure.
  if (leavingWorker && leavingWorkerReverse && leavingWorker->clip->x() >= 320 &&
      leavingWorkerReverse->clip->x() < 0) {
    leavingWorker->destroy();
    leavingWorker.reset();
    leavingWorkerReverse->destroy();
    leavingWorkerReverse.reset();
  }
}

}  // namespace dinerGame::screens
