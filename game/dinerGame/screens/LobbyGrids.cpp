// The lobby editor's grids: the cell test, placing, picking up, adding and
// putting away pieces, the saved layout rebuilt on the first frame, the free
// spot for a new piece, the score display, the info box and the frame update.
#include <algorithm>
#include <cmath>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/app/Runtime.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"

namespace dinerGame::screens {

using data::FurniData;
using marrowby::api::utils::Tracer;
using models::FurnitureItem;

namespace {

constexpr uint32_t kThemeOfTheMonthColour = 0x00B000;
constexpr uint32_t kOtherThemeColour = 0xB63FFF;
// A smaller y is higher on the stage, so the panel rises from 436 to 400 when folded and to 331
// when both choices show. setupScreen starts it at the hidden value.
constexpr double kRemovePanelHidden = 436;
constexpr double kRemovePanelFolded = 400;
constexpr double kRemovePanelUnfolded = 331;
// The change of alpha per frame: a full fade takes four frames.
constexpr double kHudFade = 0.25;
constexpr double kPosterHudY = 270;
constexpr double kHudItemHeightCap = 250;

// Tests the block of w by h cells whose top left is (x, y), addressed as grid[row][column]. One
// cell outside or taken fails the whole block: on a 16-wide grid, x 14 with w 3 passes columns 14
// and 15 and fails at 16. A block of zero width or height tests no cell and counts as free.
bool cellsFree(const std::vector<std::vector<int>>& grid, double x, double y, double w, double h) {
  // A tile that is not a number lies in no grid.
  if (w > 0 && h > 0 && (std::isnan(x) || std::isnan(y))) return false;
  const auto rows = static_cast<double>(grid.size());
  const double columns = grid.empty() ? 0 : static_cast<double>(grid[0].size());
  for (double row = y; row < y + h; ++row)
    for (double column = x; column < x + w; ++column) {
      // The bounds test must come before the casts below, because turning a negative number into
      // an index is undefined.
      if (row < 0 || row >= rows || column < 0 || column >= columns) return false;
      if (grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != 0) return false;
    }
  return true;
}

bool isMusicTag(const data::GameData& game, const std::string& tag) {
  return tag == game.jukeboxTag || tag == game.boomboxTag || tag == game.phonographTag;
}

}  // namespace

// Cells hold 0 when free and 1 when taken. The rows are appended, so this must run once per
// screen, and before any piece is tested or marked. The wall gets 7 rows and the floor 3, each of
// 16 cells.
void LobbyEditorScreen::createGrids() {
  for (int row = 0; row < static_cast<int>(wallGridHeight); ++row)
    wallGrid.emplace_back(static_cast<std::size_t>(wallGridWidth), 0);
  for (int row = 0; row < static_cast<int>(floorGridHeight); ++row)
    floorGrid.emplace_back(static_cast<std::size_t>(floorGridWidth), 0);
}

bool LobbyEditorScreen::isWallGridFree(double x, double y, double w, double h) {
  return cellsFree(wallGrid, x, y, w, h);
}

bool LobbyEditorScreen::isFloorGridFree(double x, double y, double w, double h) {
  return cellsFree(floorGrid, x, y, w, h);
}

// Wallpaper and flooring stand on no grid and give null, which markCells takes as nothing to mark.
std::vector<std::vector<int>>* LobbyEditorScreen::gridOf(const FurniData& data) {
  if (data.type == FurniData::TYPE_POSTER) return &wallGrid;
  if (data.type == FurniData::TYPE_FURNI) return &floorGrid;
  return nullptr;
}

// Only a placement on whole cells inside its grid is written: any other (only a
// damaged layout asks for one) touches no cell.
void LobbyEditorScreen::markCells(const FurniData& data, double x, double y, int value) {
  auto* grid = gridOf(data);
  if (!grid || !data.fitsLobbyGrid(x, y)) return;
  // The casts rely on the fit test above. A poster covers width by depth cells, but a floor piece
  // covers one row whatever its depth. A floor piece of width 3 at (4, 1) marks columns 4 to 6 of
  // row 1; a poster of width 2 and depth 3 at (5, 2) marks columns 5 and 6 of rows 2 to 4.
  const auto left = static_cast<std::size_t>(x), top = static_cast<std::size_t>(y);
  const auto right = left + static_cast<std::size_t>(data.width);
  const auto bottom = top + static_cast<std::size_t>(data.type == FurniData::TYPE_POSTER ? data.depth : 1);
  for (std::size_t row = top; row < bottom && row < grid->size(); ++row)
    for (std::size_t column = left; column < right && column < (*grid)[row].size(); ++column)
      (*grid)[row][column] = value;
}

void LobbyEditorScreen::placeFurni(const FurniData& data, double x, double y) {
  // A bad cell is refused before anything is written, so the grid and the saved layout cannot
  // drift apart. A kind without a grid passes this test, is recorded and marks no cell.
  if (gridOf(data) && !data.fitsLobbyGrid(x, y)) {
    Tracer::error("Lobby piece " + data.tag + " not placed: cell " + rt::numberToText(x) + "," +
                  rt::numberToText(y) + " lies outside its grid");
    return;
  }
  markCells(data, x, y, 1);
  auto& user = *gameObj->userData;
  user.placeFurniInLobby(data.tag, x, y);
  if (data.type == FurniData::TYPE_FURNI) adjustFloorLayering(y);
  // Placing the piece completes what these arrows ask for. Removing them sets the context to
  // "none", so the "lobbypoints" arrows can follow in the same call.
  if (trainingClip && (whichContextTraining == "poster" || whichContextTraining == "furni")) removeContextTraining();
  if (whichContextTraining == "none" && !firstVisit && !user.hasTrained("lobbypoints"))
    showContextTraining("lobbypoints");
  refreshInventory();
}

// The reverse of placeFurni. x and y must be the ones the piece was placed with, since the cells
// to free and the saved row to remove are both found by them.
void LobbyEditorScreen::pickupFurni(const FurniData& data, double x, double y) {
  markCells(data, x, y, 0);
  gameObj->userData->removeFurniFromLobby(data.tag, x, y);
  refreshInventory();
}

void LobbyEditorScreen::adjustFloorLayering(double) {}

// Tags without a music loop, and loops that are not there, are passed over quietly, unlike in
// silenceFurniMusic.
void LobbyEditorScreen::setMusicVolume(const std::string& tag, double volume) {
  if (!gameObj->soundManager) return;
  const auto& game = *gameObj->gameData;
  auto& sound = *gameObj->soundManager;
  managers::SoundManager::Channel* track = nullptr;
  if (tag == game.jukeboxTag)
    track = &sound.track_jukebox;
  else if (tag == game.phonographTag)
    track = &sound.track_phonograph;
  else if (tag == game.boomboxTag)
    track = &sound.track_boombox;
  if (track && *track) (*track)->setSoundTransform(rt::SoundTransform(volume, 0));
}

// Builds the figure only: it marks no cell and records nothing, so callers must do that.
// furniItems owns the piece, and the returned pointer stays good when the list grows because the
// list holds pointers, not the pieces themselves.
FurnitureItem* LobbyEditorScreen::addFurni(const FurniData& data, bool isDragging, double x, double y,
                                           bool shouldHilite) {
  std::string layer = "moving_layer";
  if (!isDragging) {
    // Floor rows 0, 1 and 2 each have their own layer. A dragged piece goes on the moving layer
    // whatever its kind.
    if (data.type == FurniData::TYPE_POSTER)
      layer = "wall_layer";
    else
      layer = y == 0 ? "floor0_layer" : (y == 1 ? "floor1_layer" : "floor2_layer");
  }
  furniItems.push_back(std::make_unique<FurnitureItem>(gameObj, clip->mc(layer), data, x,
                                                       y, isDragging, false, shouldHilite));
  FurnitureItem* item = furniItems.back().get();
  if (isDragging) activeFurni = item;
  // A music piece is heard as soon as it is in the room, even while still being dragged.
  setMusicVolume(data.tag, 1);
  return item;
}

void LobbyEditorScreen::setActiveFurni(FurnitureItem* item) { activeFurni = item; }

void LobbyEditorScreen::putAwayFurni(FurnitureItem* item) {
  if (!item) return;
  const std::string tag = item->data.tag;
  // The piece has already left the saved layout by now, so this asks whether another with the same
  // tag remains. If one does, the music plays on.
  if (isMusicTag(*gameObj->gameData, tag) && !gameObj->userData->isFurniInLobby(tag)) setMusicVolume(tag, 0);
  // Both plain pointers are dropped before the piece is released, so that the frame update and
  // clickScreen cannot reach a dead piece.
  if (activeFurni == item) activeFurni = nullptr;
  if (whichHUDFurni == item) whichHUDFurni = nullptr;
  const auto it = std::find_if(furniItems.begin(), furniItems.end(), [&](const auto& p) { return p.get() == item; });
  if (it != furniItems.end()) {
    // The piece is moved out and its slot erased before destroy runs, so the list never holds an
    // empty or half-destroyed entry. Without a current runtime it is freed at the end of this
    // block.
    auto owned = std::move(*it);
    furniItems.erase(it);
    owned->destroy();
    // The piece may be the one calling (a drop on the tray): it is released after this tick.
    if (auto* runtime = rt::Runtime::current())
      runtime->deferRelease(std::shared_ptr<FurnitureItem>(std::move(owned)));
  }
  if (trainingClip && (whichContextTraining == "poster" || whichContextTraining == "furni")) removeContextTraining();
  gradeLayout(nullptr, -1, -1);
}

// The checks run from unknown tag to wrong kind to bad cell, and each failure is logged. A
// rejected row is merely not built; it stays in the saved layout.
bool LobbyEditorScreen::isSavedRowValid(const std::string& tag, const FurniData* data, double x, double y) const {
  if (!data) {
    Tracer::error("Saved lobby row skipped: no catalogue item " + tag);
    return false;
  }
  const bool poster = data->type == FurniData::TYPE_POSTER;
  if (!poster && data->type != FurniData::TYPE_FURNI) {
    Tracer::error("Saved lobby row skipped: " + tag + " is a " + data->type + ", not a piece");
    return false;
  }
  if (!data->fitsLobbyGrid(x, y)) {
    Tracer::error("Saved lobby row skipped: " + tag + " at " + rt::numberToText(x) + "," + rt::numberToText(y) +
                  " lies outside its grid");
    return false;
  }
  return true;
}

// Called once, by updateScreen. It marks the cells itself instead of using placeFurni, which would
// record each piece in the profile a second time and could bring up training arrows.
void LobbyEditorScreen::createExistingFurni() {
  auto& game = *gameObj->gameData;
  // A copy: building the pieces must not walk a list that changes under it.
  const auto rows = gameObj->userData->lobbyPlacement;
  for (const auto& row : rows) {
    const FurniData* data = game.getFurniFromTag(row.tag);
    if (!isSavedRowValid(row.tag, data, row.x, row.y)) continue;
    addFurni(*data, false, row.x, row.y, false);
    markCells(*data, row.x, row.y, 1);
  }
  existingFurniIsSet = true;
  gradeLayout(nullptr, -1, -1);
}

// The piece's data proposes the anchors, and the test given to it checks them against the live
// grid, with one row for a floor piece and depth rows for a poster. An empty result means that no
// proposed anchor was free.
std::optional<rt::Point> LobbyEditorScreen::getAvailableSpotForFurni(const FurniData& data) const {
  const bool poster = data.type == FurniData::TYPE_POSTER;
  const auto spot = data.firstLobbyAnchor([&](double column, double row) {
    return cellsFree(poster ? wallGrid : floorGrid, column, row, data.width, poster ? data.depth : 1);
  });
  if (!spot) return std::nullopt;
  return rt::Point(spot->first, spot->second);
}

// Wallpaper and flooring take no cells, so there is room for them however full the lobby is.
bool LobbyEditorScreen::roomForFurni(const FurniData& data) const {
  if (data.type == FurniData::TYPE_FLOORING || data.type == FurniData::TYPE_WALLPAPER) return true;
  return getAvailableSpotForFurni(data).has_value();
}

void LobbyEditorScreen::gradeLayout(const FurniData* data, double x, double y) {
  auto& user = *gameObj->userData;
  const double max = user.getLobbyMaxPoints();
  const double matching = user.getLobbyMatchingPoints();
  const double freshness = user.getLobbyFreshness();
  const double percent = user.getLobbyPercent();
  const double points = rt::num::round(max * percent);
  // A maximum of 0 gives an empty bar instead of a division by zero. With max 1000 and percent
  // 0.4, points is 400 and share 0.4, so from a start of -20 the bar goes to -20 + 0.4 * 103 =
  // 21.2.
  const double share = max > 0 ? points / max : 0;
  clip->child("pointbar")->setX(pointbarStartX + share * barRange);
  clip->child("freshbar")->setX(freshbarStartX + freshness * barRange);
  clip->tf("points_txt")
      ->setHtmlText("<b>" + rt::numberToText(points) + "/" + rt::numberToText(max) + " Points</b>");
  Tracer::info("Matching: " + rt::numberToText(matching) + ", Max: " + rt::numberToText(max) +
               ", Percent = " + rt::numberToText(max > 0 ? matching / max : 0));
  Tracer::info("Freshness: " + rt::numberToText(freshness * 100));
  Tracer::info("Lobby Overall Percent: " + rt::numberToText(percent));
  Tracer::info("Actual Points Earned: " + rt::numberToText(points) + " out of " + rt::numberToText(max));
  // Callers pass null when a piece is put away or the saved room is rebuilt; the bars and the text
  // are then up to date and no star plays.
  if (!data) {
    Tracer::info("Null. No Starburst.");
    return;
  }
  const double n = user.getLobbyMatchingInTheme(data->theme);
  Tracer::info("Check for Match Starburst: Matching = " + rt::numberToText(n) + " (Theme " + data->theme + ")");
  // A single piece matches nothing, so the star starts at two of a theme.
  if (n <= 1) return;
  auto matchstar = clip->mc("matchstar");
  matchstar->mc("theme")->gotoAndStop(data->theme);
  matchstar->path<rt::TextField>("inside.num_txt")->setText(rt::numberToText(n));
  matchstar->gotoAndPlay("show");
  if (x == -1 && y == -1) {
    Tracer::info("Mouse Coord. " + rt::numberToText(clip->mouseX()) + ", " + rt::numberToText(clip->mouseY()));
    x = clip->mouseX();
    y = clip->mouseY();
  } else {
    Tracer::info("Furni Coord. " + rt::numberToText(x) + "," + rt::numberToText(y));
  }
  // Holds the star at least half its size from the clip's left and top edges: one 80 wide asked
  // for at x 10 goes to x 40.
  x = std::max(x, matchstar->width() / 2);
  y = std::max(y, matchstar->height() / 2);
  matchstar->setX(x);
  matchstar->setY(y);
}

// Fills the box and sets where it should go. The moving and fading are left to updateFurniHUD, so
// a box already on show glides from one piece to the next.
void LobbyEditorScreen::showFurniHUD(FurnitureItem* item) {
  if (!item) return;
  const FurniData& d = item->data;
  auto& user = *gameObj->userData;
  const std::string month = user.getHolidayThemeThisMonth();
  // Without its art (a bare test editor) there is no box to fill.
  auto hud = clip ? clip->getChildByName("furnihud").tryAs<rt::MovieClip>() : nullptr;
  if (!hud) return;
  hud->tf("name_txt")->setText(d.title);
  hud->tf("effect_txt")->setHtmlText("<B>" + d.effect + " Bonus</B>");
  auto points = hud->tf("points_txt");
  points->setHtmlText("<B>" + std::to_string(d.getMaxPoints(month)) + " Points</B>");
  points->setTextColor(d.theme == month ? kThemeOfTheMonthColour : kOtherThemeColour);
  hud->mc("theme")->gotoAndStop(d.theme);
  // The bar slides under its mask: freshness 0.5 puts it at -107 + 0.5 * 76 = -69.
  hud->path("freshbar.bar")->setX(miniFreshStartX + user.getFurniItemFreshness(d.tag) * miniFreshBarRange);
  whichHUDFurni = item;
  hud->setVisible(true);
  const auto& itemClip = item->clip;
  // Centres the box over the piece, at 32 pixels a cell. A piece 3 cells wide at x 100 with a box
  // 120 wide gives 100 + 48 - 60 = 88.
  furniHUDTargetX = itemClip->x() + (d.width * 32) / 2 - hud->width() / 2;
  // Posters use one fixed height. For floor pieces the box sits 60 above the top, counting at most
  // 250 of the piece's height: y 400, height 300 and a box 80 high give 400 - 250 - 80 - 60 = 10.
  if (d.type == FurniData::TYPE_POSTER)
    furniHUDTargetY = kPosterHudY;
  else
    furniHUDTargetY = itemClip->y() - std::min(kHudItemHeightCap, itemClip->height()) - hud->height() - 60;
  if (furniHUDTargetY < 0) furniHUDTargetY = 0;
  shouldShowFurniHUD = true;
  hideFurniHUDTimer = 0;
}

void LobbyEditorScreen::hideFurniHUD(FurnitureItem* item, bool force) {
  // Without force, only the piece the box belongs to may close it, so a late call from the
  // previous piece cannot hide the box of the next one.
  if (!force && item != whichHUDFurni) return;
  whichHUDFurni = nullptr;
  shouldShowFurniHUD = false;
  // A forced hide starts the timer at its limit, so the fade begins on the next frame. Otherwise
  // the box lingers, and the fade starts on the 16th frame.
  hideFurniHUDTimer = force ? hideFurniHUDTimerMax : 0;
}

// The rebuild of the saved room comes first, so the rest of the frame already sees its pieces.
// updateRemovePanel, for one, depends on furniItems being filled.
void LobbyEditorScreen::updateScreen(rt::Event&) {
  if (!clip) return;
  if (!existingFurniIsSet) createExistingFurni();
  updatePutAway();
  updateRemovePanel();
  // The cell grid shows only while the put-away tray is called for.
  clip->child("grid")->setVisible(shouldShowPutAway);
  auto colorpanel = clip->mc("colorpanel");
  // The two popups share one panel, and the pointer's x tells which button it belongs to. The trim
  // popup wins if both flags are set.
  if (showTrimPopup) {
    colorpanel->setVisible(true);
    colorpanel->child("pointer")->setX(332);
  } else if (showTopPopup) {
    colorpanel->setVisible(true);
    colorpanel->child("pointer")->setX(165);
  } else {
    colorpanel->setVisible(false);
  }
  updateFurniHUD();
  updateInventoryDrawer();
}

// Each frame covers half the remaining gap, from -91 to -45.5 and then -22.75, until at most 1 is
// left and the button snaps home. putAwayTweenSpeed is a divisor, so a larger value moves it more
// slowly.
void LobbyEditorScreen::updatePutAway() {
  auto button = clip->child("putaway_btn");
  auto tray = clip->child("putaway_tray");
  const double target = shouldShowPutAway ? putAwayOpenX : putAwayClosedX;
  const double d = target - button->x();
  if (d == 0) return;
  button->setX(std::abs(d) <= 1 ? target : button->x() + d / putAwayTweenSpeed);
  tray->setX(button->x());
}

void LobbyEditorScreen::updateRemovePanel() {
  auto panel = clip->mc("removepanel");
  // The panel is offered only when there is something to remove and no piece is in hand. It closes
  // half the gap each frame: from 436 towards 400 it goes to 418, then 409.
  if (!furniItems.empty() && !activeFurni) {
    const double target = removePanelExpanded ? kRemovePanelUnfolded : kRemovePanelFolded;
    const double y = panel->y();
    double next = y + (target - y) / 2;
    if ((y < target && next > target) || (y > target && next < target)) next = target;
    panel->setY(next);
    return;
  }
  if (panel->y() < kRemovePanelHidden) panel->setY(panel->y() + (kRemovePanelHidden - panel->y()) / 2);
  // Within 1 of the hidden place the panel snaps to it and folds, so it comes up folded the next
  // time. Folding only here keeps the buttons from changing while the panel is still sliding away.
  if (panel->y() >= kRemovePanelHidden - 1) {
    panel->setY(kRemovePanelHidden);
    foldRemovePanel();
  }
}

void LobbyEditorScreen::foldRemovePanel() {
  removePanelExpanded = false;
  auto panel = clip->mc("removepanel");
  panel->child("removeall_btn")->setVisible(true);
  panel->child("removefurni_btn")->setVisible(false);
  panel->child("removeposters_btn")->setVisible(false);
}

void LobbyEditorScreen::updateFurniHUD() {
  auto hud = clip->mc("furnihud");
  if (shouldShowFurniHUD) {
    if (hud->alpha() < 1) hud->setAlpha(std::min(1.0, hud->alpha() + kHudFade));
  } else {
    ++hideFurniHUDTimer;
    // The timer delays only the start of the fade. Once alpha has left 1 the fade runs on each
    // frame until 0, and a box hidden while still fading in turns back without waiting.
    if ((hideFurniHUDTimer > hideFurniHUDTimerMax || hud->alpha() != 1) && hud->alpha() > 0)
      hud->setAlpha(std::max(0.0, hud->alpha() - kHudFade));
  }
  // The box moves even while it is fading or invisible. It halves the gap each frame and snaps
  // once both axes are within 1.
  const double dx = furniHUDTargetX - hud->x();
  const double dy = furniHUDTargetY - hud->y();
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
    hud->setX(furniHUDTargetX);
    hud->setY(furniHUDTargetY);
  } else {
    hud->setX(hud->x() + dx / 2);
    hud->setY(hud->y() + dy / 2);
  }
}

// The flags are tested in the order open, closing, opening, so whatever starts the closing must
// also clear inventoryIsOpen or the drawer will not move. With no flag set the drawer is shut and
// only the open button shows.
void LobbyEditorScreen::updateInventoryDrawer() {
  auto& inv = inventory();
  auto openButton = clip->child("inventory_open_btn");
  auto closeButton = clip->child("inventory_close_btn");
  if (inventoryIsOpen) {
    auto panels = inv.mc("panels");
    const int frame = panels->currentFrame();
    // Frames 6 and 17 are the two resting places of the panels. The page buttons show only there,
    // so no page can be turned while the panels are moving.
    if (frame == 6 || frame == 17) {
      panels->stop();
      setPageButtons(shouldShowNext, shouldShowPrev);
    } else {
      setPageButtons(false, false);
    }
    // Frames 11 and 22 end the two page turns. The new contents are filled in first, then the clip
    // plays from 1 to rest at 6, or from 12 to rest at 17.
    if (panels->currentFrame() == 11) {
      populatePanels();
      panels->gotoAndPlay(1);
    } else if (panels->currentFrame() == 22) {
      populatePanels();
      panels->gotoAndPlay(12);
    }
    closeButton->setVisible(true);
    openButton->setVisible(false);
  } else if (isInvClosing) {
    // The drawer is shut at y 480 and open at 0, and covers a quarter of the gap each frame with
    // invOpenSpeed at 4: closing goes from 0 to 120, then 210.
    const double d = 480 - inv.y();
    if (std::abs(d) <= 1) {
      inv.setY(480);
      isInvClosing = false;
    } else {
      inv.setY(inv.y() + d / invOpenSpeed);
    }
    closeButton->setVisible(false);
    openButton->setVisible(true);
  } else if (isInvOpening) {
    const double d = 0 - inv.y();
    if (std::abs(d) <= 1) {
      inv.setY(0);
      isInvOpening = false;
      // The drawer counts as open only on arrival, so the panel frames above are not handled while
      // it is still sliding up.
      inventoryIsOpen = true;
    } else {
      inv.setY(inv.y() + d / invOpenSpeed);
    }
    closeButton->setVisible(true);
    openButton->setVisible(false);
  } else {
    closeButton->setVisible(false);
    openButton->setVisible(true);
  }
}

}  // namespace dinerGame::screens
