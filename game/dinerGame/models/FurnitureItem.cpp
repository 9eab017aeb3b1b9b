/*
 * Shows one furniture piece as a clip on a layer and, in the editor, carries it through a drag by
 * way of two listener scopes: pointerScope_ keeps the mouse handler until the piece goes,
 * frameScope_ holds the frame handler while the clip has to move. selectFurni hands the piece's
 * tile to the editor and starts the frames, updateFurni snaps the clip to a free tile or lets it
 * follow the pointer, and clickFurni ends the drag. Positions pass through tileToPixel and
 * pixelToTile, which must stay inverse to each other. lastXtile and lastYtile remember the home
 * tile for a failed drop.
 */
#include "dinerGame/models/FurnitureItem.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"

namespace dinerGame::models {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

// Until a first successful drop, the tile given here is also the home tile that a failed drop
// returns to. setupFurni runs in the body, when every field it reads is already set.
FurnitureItem::FurnitureItem(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, const data::FurniData& data,
                             double xtile, double ytile, bool isDragging, bool isLobby, bool shouldHilite)
    : gameObj(gameObj),
      container(std::move(container)),
      data(data),
      xtile(xtile),
      ytile(ytile),
      isDragging(isDragging),
      isLobby(isLobby),
      shouldHilite(shouldHilite),
      lastXtile(xtile),
      lastYtile(ytile) {
  setupFurni();
}

// The handlers are bound to this object, while the clip can live on in its layer, so both scopes
// are emptied here. Taking the clip off its layer is left to destroy().
FurnitureItem::~FurnitureItem() {
  pointerScope_.clear();
  frameScope_.clear();
}

// Looked up afresh on each call, and each caller tests the result for null before using it.
screens::LobbyEditorScreen* FurnitureItem::editor() const { return gameObj->lobbyEditorScreen.get(); }

// The pointer in the screen clip's coordinates, the same space the grid origins use. Without an
// editor it gives (0, 0), which lies outside both grids, so pixelToTile finds no tile there.
rt::Point FurnitureItem::pointer() const {
  const screens::LobbyEditorScreen* screen = editor();
  if (!screen || !screen->clip) return rt::Point(0, 0);
  return rt::Point(screen->clip->mouseX(), screen->clip->mouseY());
}

rt::Ref<rt::MovieClip> FurnitureItem::editorLayer(const std::string& name) const {
  const screens::LobbyEditorScreen* screen = editor();
  if (!screen || !screen->clip) return nullptr;
  return screen->clip->mc(name);
}

void FurnitureItem::playSound(const char* name) const { screens::playScreenSound(*gameObj, name); }

bool FurnitureItem::isWindow() const {
  return std::find(WINDOW_TAGS.begin(), WINDOW_TAGS.end(), data.tag) != WINDOW_TAGS.end();
}

// A music tag left empty in the game data is skipped, or a piece with an empty tag would count as
// a music piece.
bool FurnitureItem::isMusicPiece() const {
  const data::GameData& game = *gameObj->gameData;
  for (const std::string* tag : {&game.jukeboxTag, &game.phonographTag, &game.boomboxTag})
    if (!tag->empty() && data.tag == *tag) return true;
  return false;
}

// The row is passed in because updateFurni asks for the row under the pointer, which differs from
// ytile during a drag. Posters share one layer whatever their row.
std::string FurnitureItem::layerNameFor(double row) const {
  if (isPoster()) return "wall_layer";
  return "floor" + rt::numberToText(row) + "_layer";
}

rt::Ref<rt::MovieClip> FurnitureItem::createClip() {
  auto symbol = ClipUtility::getNewMovieClip(data.tag);
  if (!isFloorItem()) return symbol;

  // Floor pieces are many and never change, so each is drawn once, larger,
  // and shown scaled back down.
  const double u = gameObj->upscaleAmount;
  // Measured in the symbol's own space, so x and y are the offset of the art's corner from its
  // registration point and can be negative.
  const rt::Rectangle b = symbol->getBounds(symbol.get());
  const double sx = symbol->scaleX();
  const double sy = symbol->scaleY();
  // Bitmaps need whole pixels. With an upscale of 2, a scale of 1 and a width of 33.4, 66.8 rounds
  // to 67.
  const int w = rt::num::toInt32(rt::num::round(u * sx * b.width));
  const int h = rt::num::toInt32(rt::num::round(u * sy * b.height));
  auto picture = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
  // The translation brings the corner of the bounds to pixel (0, 0), since art left of or above it
  // would be cut off. With u = 2, sx = 1 and b.x = -10 the shift is 20, and the left edge lands at
  // 2 * -10 + 20 = 0.
  const rt::Matrix m(u * sx, 0, 0, u * sy, -u * sx * b.x, -u * sy * b.y);
  picture->draw(*symbol, &m, nullptr, nullptr, true);
  bitmap = rt::make<rt::Bitmap>(picture, "auto", true);
  // Only the upscale is undone here; the symbol's own scale is already part of the drawn pixels.
  bitmap->setScaleX(1 / u);
  bitmap->setScaleY(1 / u);
  bitmap->setX(b.x);
  bitmap->setY(b.y);
  // The holder keeps the bitmap's offset and shrink apart from the clip's position, so the code
  // that moves the piece can set x and y without regard to them. It also gives the piece the
  // MovieClip that button mode needs.
  auto holder = rt::make<rt::MovieClip>();
  holder->addChild(bitmap);
  Tracer::log("Create furni bitmap (MC = " + rt::numberToText(symbol->width()) + "x" +
              rt::numberToText(symbol->height()) + ", Bitmap = " + rt::numberToText(bitmap->width()) + "x" +
              rt::numberToText(bitmap->height()) + ", BMP = " + rt::numberToText(w) + "x" + rt::numberToText(h));
  return holder;
}

void FurnitureItem::setupFurni() {
  // Missing art for a tag leaves the item with what was built so far.
  try {
    clip = createClip();
    container->addChild(clip);

    // A piece created in hand never passes through selectFurni, so its frame handler has to start
    // here.
    if (isDragging) {
      const rt::Point p = pointer();
      clip->setX(p.x);
      clip->setY(p.y);
      listenForFrames();
    } else {
      if (auto at = tileToPixel(xtile, ytile)) {
        clip->setX(at->x);
        clip->setY(at->y);
      }
      // A piece laid out from the start counts as placed, so moving it later earns no match star.
      // A highlighted one stays unplaced until the clickFurni call below, which then grades it as
      // new.
      if (!shouldHilite) hasBeenPlacedOnce = true;
    }

    if (isLobby) {
      // In the restaurant's lobby only music pieces react to the mouse.
      if (isMusicPiece()) {
        clip->setMouseEnabled(true);
        clip->buttonMode = true;
        clip->useHandCursor = true;
        pointerScope_.listen(*clip, rt::MouseEvent::MOUSE_UP, this, &FurnitureItem::toggleMusicVolume);
      }
    } else {
      clip->setMouseEnabled(true);
      clip->buttonMode = true;
      clip->useHandCursor = true;
      pointerScope_.listen(*clip, rt::MouseEvent::MOUSE_DOWN, this, &FurnitureItem::selectFurni);
    }

    // A null event places the piece at its own tile. This has to follow the positioning above,
    // because a free tile is graded with a star position taken from the clip.
    if (shouldHilite) clickFurni(nullptr);

    if (isWindow()) {
      // The editor shows the window's pane; in the restaurant the sky shows through it.
      if (!isLobby) {
        // The pane covers the piece's whole footprint: a window 2 tiles wide and 3 deep gets 64 by
        // 96 pixels.
        auto& g = clip->graphics();
        g.beginFill(0x864AC1, 1);
        g.drawRect(0, 0, tileWidth * data.width, tileWidth * data.depth);
        g.endFill();
      }
      clip->child("trim")->setColorTransform(createColorTransform(gameObj->userData->lobbyTrim));
    }
  } catch (const std::exception&) {
  }
}

// Repeats the last step of setupFurni, so a window already on show takes a new trim colour without
// being rebuilt.
void FurnitureItem::updateWindowTint() {
  try {
    if (isWindow()) clip->child("trim")->setColorTransform(createColorTransform(gameObj->userData->lobbyTrim));
  } catch (const std::exception&) {
  }
}

// A poster is anchored at the top left of its tile, a floor piece at the bottom left, on its row's
// line. Tile (2, 1) is (117 + 64, 13 + 32) = (181, 45) on the wall and (121 + 64, 358) = (185,
// 358) on the floor. The column is not checked here.
std::optional<rt::Point> FurnitureItem::tileToPixel(double c, double r) const {
  if (isPoster()) return rt::Point(wallX + tileWidth * c, zoveV + tileWidth * r);
  if (isFloorItem()) {
    // The row indexes floorX and floorY, so it must be whole and in range. Written as a negation,
    // the test also turns away NaN.
    if (!(r >= 0 && r < static_cast<double>(floorX.size())) || r != std::floor(r)) return std::nullopt;
    const auto row = static_cast<std::size_t>(r);
    return rt::Point(floorX[row] + tileWidth * c, floorY[row]);
  }
  return std::nullopt;
}

std::optional<rt::Point> FurnitureItem::pixelToTile(double x, double y) const {
  const screens::LobbyEditorScreen* screen = editor();
  if (isPoster()) {
    const double columns = screen ? screen->wallGridWidth : 16;
    // Without an editor the grid sizes fall back to fixed values.
    const double rows = screen ? screen->wallGridHeight : 7;
    const double c = std::floor((x - wallX) / tileWidth);
    const double r = std::floor((y - zoveV) / tileWidth);
    if (c >= 0 && c < columns && r >= 0 && r < rows) return rt::Point(c, r);
    return std::nullopt;
  }
  if (isFloorItem()) {
    const double columns = screen ? screen->floorGridWidth : 16;
    const double rows = screen ? screen->floorGridHeight : 3;
    for (std::size_t r = 0; r < floorY.size() && static_cast<double>(r) < rows; ++r) {
      // A row reaches from its line up one tile, both edges included. The lower edge must count
      // because tileToPixel puts pieces exactly on it: (185, 358) falls in row 1, whose band is
      // 326 to 358, and gives column 64 / 32 = 2. Between the bands, at y = 300 for example, there
      // is no tile.
      if (y < floorY[r] - tileWidth || y > floorY[r]) continue;
      const double c = std::floor((x - floorX[r]) / tileWidth);
      if (c >= 0 && c < columns) return rt::Point(c, static_cast<double>(r));
      // The bands do not overlap, so no later row could match this point.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<rt::Point> FurnitureItem::getGridTile(bool underPointer) const {
  if (underPointer) {
    const rt::Point p = pointer();
    return pixelToTile(p.x, p.y);
  }
  // Going to pixels and back adds the column check that tileToPixel lacks. On a wall 16 tiles
  // wide, column 20 becomes x = 757, and pixelToTile turns it away.
  const auto at = tileToPixel(xtile, ytile);
  if (!at) return std::nullopt;
  return pixelToTile(at->x, at->y);
}

void FurnitureItem::listenForFrames() {
  // A failed drop calls this while the drag's handler is still listening. A second one would move
  // the piece twice per frame.
  if (frameScope_.size() == 0) frameScope_.listen(*clip, rt::Event::ENTER_FRAME, this, &FurnitureItem::updateFurni);
}

void FurnitureItem::stopFrames() { frameScope_.clear(); }

void FurnitureItem::updateFurni(rt::Event&) {
  if (isTweeningBack) {
    clip->setAlpha(0.9);
    const auto target = tileToPixel(xtile, ytile);
    if (!target) return;
    // Each frame covers 1 / 1.2, or five sixths, of the distance left. From 60 pixels away 10
    // remain, then about 1.7, then about 0.3; the fourth frame finds the distance within 1 and
    // sets the exact position.
    const double dx = target->x - clip->x();
    const double dy = target->y - clip->y();
    clip->setX(clip->x() + dx / tweenBackSpeed);
    clip->setY(clip->y() + dy / tweenBackSpeed);
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
      clip->setX(target->x);
      clip->setY(target->y);
      clip->setAlpha(1);
      isTweeningBack = false;
      stopFrames();
      playSound("droptopping.wav");
    }
    return;
  }
  if (!isDragging) return;
  screens::LobbyEditorScreen* screen = editor();
  if (!screen) return;
  if (!isPoster() && !isFloorItem()) return;

  const rt::Point p = pointer();
  // The offsets put the pointer in the middle of the piece's first tile: half a tile left and up
  // for a poster, left and down for a floor piece, whose anchor is at its foot.
  const double offsetX = isPoster() ? posterOffsetX : furniOffsetX;
  const double offsetY = isPoster() ? posterOffsetY : furniOffsetY;
  std::string layer = "moving_layer";
  bool snapped = false;
  if (const auto t = getGridTile(true)) {
    snapped = isPoster() ? screen->isWallGridFree(t->x, t->y, data.width, data.depth)
                         : screen->isFloorGridFree(t->x, t->y, data.width, data.depth);
    if (snapped) {
      // Never empty here, because pixelToTile returns only rows that tileToPixel accepts.
      const auto at = tileToPixel(t->x, t->y);
      clip->setX(at->x);
      clip->setY(at->y);
    }
    // The layer follows the tile even when its cells are taken; only outside the grid does the
    // piece stay on the moving layer.
    layer = layerNameFor(t->y);
  }
  if (!snapped) {
    clip->setX(p.x + offsetX);
    clip->setY(p.y + offsetY);
  }
  clip->setAlpha(snapped ? 0.9 : 0.5);
  setContainer(editorLayer(layer));
}

void FurnitureItem::setContainer(const rt::Ref<rt::MovieClip>& layer) {
  if (!layer) return;
  // During a drag this is called on each frame, mostly with the same layer, and then just raises
  // the clip. If the clip has left that layer, the code below adds it again.
  if (layer.get() == container.get()) {
    if (clip->parent() == container.get()) {
      container->setChildIndex(clip, container->numChildren() - 1);
      return;
    }
  }
  container = layer;
  if (clip->parent() == layer.get())
    layer->setChildIndex(clip, layer->numChildren() - 1);
  else
    layer->addChild(clip);
}

void FurnitureItem::closeEditorPopups(screens::LobbyEditorScreen& screen) const {
  screen.showTrimPopup = false;
  screen.showTopPopup = false;
}

void FurnitureItem::selectFurni(rt::MouseEvent& event) {
  screens::LobbyEditorScreen* screen = editor();
  // One piece at a time: nothing is picked up while the editor already has an active piece or this
  // one is still sliding home.
  if (!screen || isDragging || isTweeningBack || screen->activeFurni) return;
  playSound("grabtopping.wav");
  isDragging = true;
  screen->pickupFurni(data, xtile, ytile);
  screen->setActiveFurni(this);
  listenForFrames();
  screen->shouldShowPutAway = true;
  closeEditorPopups(*screen);
  screen->showFurniHUD(this);
  event.stopImmediatePropagation();
}

// Tries three outcomes in order: place on free cells, put away on the tray, slide home. The first
// that applies ends the call.
void FurnitureItem::clickFurni(rt::MouseEvent* event) {
  screens::LobbyEditorScreen* screen = editor();
  if (!screen) return;
  screen->hideFurniHUD(nullptr, true);
  // A mouse event counts only for a piece in hand. A null event passes, since a newly placed piece
  // was never dragged.
  if (event && !isDragging) return;
  if (!isPoster() && !isFloorItem()) return;

  const auto t = getGridTile(event != nullptr);
  const bool free = t && (isPoster() ? screen->isWallGridFree(t->x, t->y, data.width, data.depth)
                                     : screen->isFloorGridFree(t->x, t->y, data.width, data.depth));
  if (free) {
    clip->setAlpha(1);
    const auto at = tileToPixel(t->x, t->y);
    clip->setX(at->x);
    clip->setY(at->y);
    screen->placeFurni(data, t->x, t->y);
    // Only the first placement passes the piece and a star position; later moves grade the layout
    // with no piece named.
    if (hasBeenPlacedOnce) {
      screen->gradeLayout(nullptr, -1, -1);
    } else {
      // The match star rises from the piece's middle, at its foot for a poster.
      const double starX = clip->x() + clip->width() / 2;
      const double starY = isPoster() ? clip->y() + clip->height() : clip->y() - clip->height();
      screen->gradeLayout(&data, starX, starY);
      hasBeenPlacedOnce = true;
    }
    // The new tile also becomes the home for the next failed drop. It must be set before the layer
    // is chosen, as ytile picks the floor layer.
    xtile = lastXtile = t->x;
    ytile = lastYtile = t->y;
    if (screen->activeFurni == this) screen->activeFurni = nullptr;
    setContainer(editorLayer(layerNameFor(ytile)));
    stopFrames();
    isDragging = false;
    screen->shouldShowPutAway = false;
    closeEditorPopups(*screen);
    data::UserData& user = *gameObj->userData;
    if (!user.hasPlacedFurniture) {
      // Tracked at the first placement only; the flag is set even when there is no API to report
      // to.
      if (gameObj->apiHelper && gameObj->apiHelper->api)
        gameObj->apiHelper->api->trackCustomMetric("Placed_Furniture", "Screens", true);
      user.hasPlacedFurniture = true;
    }
    playSound("droptopping.wav");
    return;
  }

  rt::Ref<rt::DisplayObject> tray = screen->clip ? screen->clip->getChildByName("putaway_tray") : nullptr;
  // Judged by the clip's left edge against the tray's right edge, not by the pointer.
  if (tray && screen->shouldShowPutAway && clip->x() < tray->x() + tray->width()) {
    core::GameModule* game = gameObj;
    playSound("set_empty_cup.wav");
    // The editor destroys this item here: nothing of it is touched afterwards.
    screen->putAwayFurni(this);
    if (game->lobbyEditorScreen) game->lobbyEditorScreen->shouldShowPutAway = false;
    return;
  }

  // The piece goes home: its cells are taken back at once, only the picture still slides.
  isTweeningBack = true;
  screen->placeFurni(data, lastXtile, lastYtile);
  xtile = lastXtile;
  ytile = lastYtile;
  if (screen->activeFurni == this) screen->activeFurni = nullptr;
  setContainer(editorLayer(layerNameFor(ytile)));
  isDragging = false;
  screen->shouldShowPutAway = false;
  closeEditorPopups(*screen);
  listenForFrames();
}

void FurnitureItem::toggleMusicVolume(rt::MouseEvent&) {
  try {
    // Thrown only to reach the handler below, so a missing order screen is logged like any other
    // failure.
    if (!gameObj->orderScreen) throw std::runtime_error("no order screen");
    gameObj->orderScreen->toggleMusicMute(data.tag);
  } catch (const std::exception&) {
    Tracer::error("Error with toggling volume on furni.");
  }
}

rt::ColorTransform FurnitureItem::createColorTransform(double color) {
  return data::ClothingData::createColorTransform(color);
}

void FurnitureItem::destroy() {
  // createClip draws a picture for each floor piece alone, so its pixels can be disposed of with
  // the piece. Everything is null afterwards, and a second call does nothing.
  if (bitmap) {
    rt::detach(bitmap);
    if (bitmap->bitmapData()) bitmap->bitmapData()->dispose();
    bitmap->setBitmapData(nullptr);
    bitmap = nullptr;
  }
  pointerScope_.clear();
  stopFrames();
  if (container && clip && clip->parent() == container.get()) container->removeChild(clip);
  container = nullptr;
  clip = nullptr;
}

}  // namespace dinerGame::models
