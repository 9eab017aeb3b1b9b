// The lobby editor's inventory drawer (tabs, pages, panels, taking a piece out),
// the put-away button, the remove-all panel and the two colour popups.
#include <cmath>
#include <exception>
#include <string>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/LobbyThumbnails.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using data::FurniData;
using marrowby::api::utils::Tracer;
using models::FurnitureItem;

namespace {

// The part of each name before the underscore doubles as the drawer mode, so "poster_btn" selects
// "poster"; a new tab must follow that pattern.
constexpr const char* kTabs[] = {"furni_btn", "poster_btn", "wallpaper_btn", "flooring_btn"};
constexpr uint32_t kThemeOfTheMonthColour = 0x00B000;
constexpr uint32_t kOtherThemeColour = 0xB63FFF;
// These two form the box that fitItemThumbnail shrinks a piece or poster into; wallpaper and
// flooring use the fixed scale below instead.
constexpr double kThumbWidth = 73;
constexpr double kThumbHeight = 60;
constexpr double kSurfaceThumbScale = 0.25;
// Frames on which the panels clip counts as standing still; takeOutOfInventory ignores presses on
// any other frame.
constexpr int kRestingFrames[] = {6, 17};

}  // namespace

rt::MovieClip& LobbyEditorScreen::inventory() const { return *clip->mc("inventory"); }

// Panels are numbered from 1, so callers holding a zero-based position add one first.
rt::Ref<rt::MovieClip> LobbyEditorScreen::inventoryPanel(int n) const {
  return inventory().mc("panels")->mc("panel" + std::to_string(n));
}

void LobbyEditorScreen::setPageButtons(bool next, bool prev) {
  inventory().child("next_btn")->setVisible(next);
  inventory().child("prev_btn")->setVisible(prev);
}

// Wires the drawer once and fills its first page. The mode has to be selected before
// populatePanels runs, because selectMode is what loads workingArray.
void LobbyEditorScreen::setupInventory() {
  auto& inv = inventory();
  for (const char* tab : kTabs)
    listeners.listen(*inv.child(tab), rt::MouseEvent::MOUSE_DOWN, this, &LobbyEditorScreen::clickChangeMode);
  listeners.listen(*inv.child("next_btn"), rt::MouseEvent::MOUSE_DOWN, this, &LobbyEditorScreen::clickNext);
  listeners.listen(*inv.child("prev_btn"), rt::MouseEvent::MOUSE_DOWN, this, &LobbyEditorScreen::clickPrevious);
  for (int n = 1; n <= panelsPerSet; ++n) {
    auto panel = inventoryPanel(n);
    panel->setMouseEnabled(true);
    // With its children deaf to the mouse, a press anywhere on the panel arrives as a press on the
    // panel itself.
    panel->setMouseChildren(false);
    panel->buttonMode = true;
    panel->useHandCursor = true;
    // The bar slides sideways behind this mask, and populatePanels sets its x to show the
    // freshness.
    panel->path("freshbar.bar")->setMask(panel->path("freshbar.masker"));
    listeners.listen(*panel, rt::MouseEvent::MOUSE_DOWN, this, &LobbyEditorScreen::grabFurniFromInventory);
  }
  setPageButtons(false, false);
  inv.tf("effect_txt")->setText("");
  selectMode("furni");
  // A player with no furniture to place starts on the posters tab rather than on an empty page.
  if (workingArray.empty()) selectMode("poster");
  populatePanels();
  inv.setY(480);
}

void LobbyEditorScreen::clickChangeMode(rt::MouseEvent& e) {
  const auto* button = dynamic_cast<const rt::DisplayObject*>(e.currentTarget());
  if (!button) return;
  // Cuts the name at the underscore, so "wallpaper_btn" gives "wallpaper"; a name without one
  // would be used whole.
  const std::string newMode = button->name().substr(0, button->name().find('_'));
  playScreenSound(*gameObj, "buttonclick.wav");
  if (newMode != mode) selectMode(newMode);
}

// Loads the list for the new mode and returns to page 1. The frame label of the tab background is
// built from the mode, as in "inv_poster", so each mode needs a matching label.
void LobbyEditorScreen::selectMode(const std::string& newMode) {
  mode = newMode;
  inventory().mc("tabbg")->gotoAndStop("inv_" + mode);
  refreshInventory();
  whichSet = 1;
  inventory().mc("panels")->gotoAndPlay("nextset");
  setPageButtons(false, false);
}

// Reloads the entries for the current mode and pulls whichSet back if the list has shrunk below
// the current page. An empty list gives zero pages and leaves whichSet alone.
void LobbyEditorScreen::refreshInventory() {
  workingArray = gameObj->userData->getFurniAvailable(mode);
  const auto count = static_cast<int>(workingArray.size());
  // Rounds up, so a partly filled page counts: with 4 panels a page, 9 entries give (9 + 3) / 4 =
  // 3 pages.
  const int pages = (count + panelsPerSet - 1) / panelsPerSet;
  if (pages >= 1 && pages < whichSet) whichSet = pages;
}

void LobbyEditorScreen::clickNext(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  ++whichSet;
  inventory().mc("panels")->gotoAndPlay("nextset");
  // Both buttons go while the slide starts, so a quick second press cannot move whichSet again.
  setPageButtons(false, false);
}

void LobbyEditorScreen::clickPrevious(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  --whichSet;
  inventory().mc("panels")->gotoAndPlay("prevset");
  setPageButtons(false, false);
}

// Fills the panels from the page of workingArray that whichSet points at, then works out whether
// there are pages on either side. Each panel is fully reset, since it still carries the state of
// whatever it showed before.
void LobbyEditorScreen::populatePanels() {
  // Pages count from 1 and entries from 0: with 4 panels a page, page 3 starts at entry 8.
  const int offset = panelsPerSet * (whichSet - 1);
  auto& user = *gameObj->userData;
  const std::string monthTheme = user.getHolidayThemeThisMonth();
  const auto count = static_cast<int>(workingArray.size());
  for (int i = 0; i < panelsPerSet; ++i) {
    auto panel = inventoryPanel(i + 1);
    const int index = offset + i;
    const FurniData* data =
        index < count ? gameObj->gameData->getFurniFromTag(workingArray[static_cast<std::size_t>(index)]) : nullptr;
    // Covers both places past the end of the list and tags with no catalogue entry. The panel is
    // hidden rather than the next entry moved up, so panel positions keep matching the index
    // computed in takeOutOfInventory.
    if (!data) {
      panel->setVisible(false);
      continue;
    }
    const std::string& tag = data->tag;
    panel->setVisible(true);
    panel->tf("title_txt")->setText(data->title);
    panel->mc("theme")->gotoAndStop(data->theme);
    const double amount = user.getFurniAmount(tag, false);
    panel->path<rt::TextField>("tally.amount_txt")->setText(rt::numberToText(amount));
    // Freshness 0 leaves the bar at miniFreshStartX and 1 moves it the full miniFreshBarRange.
    panel->path("freshbar.bar")->setX(miniFreshStartX + miniFreshBarRange * user.getFurniItemFreshness(tag));
    auto points = panel->tf("points_txt");
    points->setHtmlText("<B>" + std::to_string(data->getMaxPoints(monthTheme)) + " Pts</B>");
    points->setTextColor(data->theme == monthTheme ? kThemeOfTheMonthColour : kOtherThemeColour);
    panel->child("tally")->setVisible(amount > 1);
    // The user data stores the surfaces in use as numbers while the list holds tags, so wallpaper
    // 3 is compared as "wall3".
    const bool inUse = tag == "wall" + rt::numberToText(user.lobbyWallpaper) ||
                       tag == "floor" + rt::numberToText(user.lobbyFlooring);
    panel->child("checkmark")->setVisible(inUse);
    // Must follow the amount handling above: it shows the tally clip even for a single copy, but
    // blanks its number.
    if (inUse) {
      panel->child("tally")->setVisible(true);
      panel->path<rt::TextField>("tally.amount_txt")->setText("");
    }
    auto thumb = panel->mc("thumb");
    // The old picture goes before the new one is added; otherwise pictures would pile up as pages
    // turn. A failure in either step is logged and the remaining panels are still filled.
    try {
      if (thumb->numChildren() > 0) thumb->removeChildAt(0);
    } catch (const std::exception&) {
      Tracer::error("Error removing thumb.");
    }
    try {
      thumb->addChild(createThumbnail(*data));
    } catch (const std::exception& e) {
      Tracer::error("No picture for the lobby item " + tag + ": " + e.what());
    }
    panel->child("hilite")->setVisible(false);
    panel->child("warning")->setVisible(false);
  }
  // Strictly greater, so an exactly full last page offers no next: 8 entries on page 2 of 4 panels
  // gives 8 > 8, which is false.
  shouldShowNext = count > offset + panelsPerSet;
  shouldShowPrev = whichSet > 1;
}

rt::Ref<rt::MovieClip> LobbyEditorScreen::createThumbnail(const FurniData& data) {
  if (data.type == FurniData::TYPE_FLOORING || data.type == FurniData::TYPE_WALLPAPER)
    return makeSurfaceThumbnail(data, kSurfaceThumbScale);
  return fitItemThumbnail(data, kThumbWidth, kThumbHeight);
}

// Requests the opening by raising isInvOpening; inventoryIsOpen stays false here. A drawer that is
// still closing may be reopened, since only the open and opening states return early.
void LobbyEditorScreen::openInventory() {
  if (inventoryIsOpen || isInvOpening) return;
  populatePanels();
  isInvClosing = false;
  inventoryIsOpen = false;
  isInvOpening = true;
}

// The counterpart of openInventory: it also interrupts an opening under way, and does nothing when
// the drawer is already closed or closing.
void LobbyEditorScreen::closeInventory() {
  if (!inventoryIsOpen && !isInvOpening) return;
  isInvOpening = false;
  isInvClosing = true;
  inventoryIsOpen = false;
}

void LobbyEditorScreen::clickOpenInventory(rt::MouseEvent&) {
  hideTrainingTips();
  playScreenSound(*gameObj, "buttonclick.wav");
  shouldShowPutAway = false;
  showTrimPopup = false;
  showTopPopup = false;
  hideFurniHUD(nullptr, true);
  if (inventoryIsOpen || isInvOpening) {
    closeInventory();
  } else {
    // A piece in hand goes back before openInventory fills the panels, so the drawer is filled
    // after the return.
    if (activeFurni) putAwayFurni(activeFurni);
    openInventory();
  }
  removeContextTraining();
}

// All panels share this handler, so the pressed one is found by comparing it with the event's
// current target. Presses while the drawer is closed or closing are dropped.
void LobbyEditorScreen::grabFurniFromInventory(rt::MouseEvent& e) {
  if (!inventoryIsOpen && !isInvOpening) return;
  for (int n = 1; n <= panelsPerSet; ++n)
    if (inventoryPanel(n).get() == e.currentTarget()) {
      takeOutOfInventory(n);
      return;
    }
}

void LobbyEditorScreen::takeOutOfInventory(int panelNumber) {
  // A page in mid-slide shows the old list's panels over the new list's entries.
  const int frame = inventory().mc("panels")->currentFrame();
  if (frame != kRestingFrames[0] && frame != kRestingFrames[1]) return;
  // The reverse of the layout in populatePanels: panel 2 on page 3, with 4 panels a page, is entry
  // 1 + 8 = 9.
  const int index = (panelNumber - 1) + panelsPerSet * (whichSet - 1);
  if (panelNumber < 1 || panelNumber > panelsPerSet || index < 0 ||
      static_cast<std::size_t>(index) >= workingArray.size()) {
    Tracer::error("No inventory entry " + std::to_string(index) + " behind panel " + std::to_string(panelNumber));
    return;
  }
  playScreenSound(*gameObj, "buttonclick.wav");
  // Held as a copy, so the tag stays valid even if a later call rebuilds workingArray.
  const std::string tag = workingArray[static_cast<std::size_t>(index)];
  const FurniData* data = gameObj->gameData->getFurniFromTag(tag);
  if (!data) {
    Tracer::error("No catalogue item " + tag + " in the inventory");
    return;
  }
  auto& user = *gameObj->userData;
  // Surfaces cover the whole lobby, so they are applied at once with no search for a free spot and
  // no piece in hand.
  if (data->type == FurniData::TYPE_WALLPAPER || data->type == FurniData::TYPE_FLOORING) {
    if (data->type == FurniData::TYPE_WALLPAPER)
      user.placeWallpaperInLobby(tag, surfaceNumber(*data));
    else
      user.placeFlooringInLobby(tag, surfaceNumber(*data));
    gradeLayout(data, -1, -1);
    updateLobbyBitmap();
    shouldShowPutAway = false;
    closeInventory();
    return;
  }
  // The spot search runs only if roomForFurni agrees; either one failing leaves spot empty.
  const auto spot = roomForFurni(*data) ? getAvailableSpotForFurni(*data) : std::nullopt;
  if (!spot) {
    Tracer::log("NOT ENOUGH ROOM!");
    // The drawer stays open so the player can choose something else; populatePanels clears the
    // warning on its next fill.
    inventoryPanel(panelNumber)->child("warning")->setVisible(true);
    return;
  }
  addFurni(*data, false, spot->x, spot->y, true);
  markCells(*data, spot->x, spot->y, 1);
  closeInventory();
  const bool poster = data->type == FurniData::TYPE_POSTER;
  // Each tip is shown for the first poster or first furniture piece taken out, then recorded as
  // trained so it does not return.
  if (poster && !user.hasTrained("poster")) {
    showContextTraining("poster");
    user.setTrained("poster");
  } else if (!poster && data->type == FurniData::TYPE_FURNI && !user.hasTrained("furni")) {
    showContextTraining("furni");
    user.setTrained("furni");
  }
}

void LobbyEditorScreen::clickPutAway(rt::MouseEvent&) {
  playScreenSound(*gameObj, "set_empty_cup.wav");
  shouldShowPutAway = false;
  hideFurniHUD(nullptr, true);
  if (activeFurni) putAwayFurni(activeFurni);
}

// Removes nothing yet: it swaps the single button for separate furniture and poster buttons, which
// lead to removeAllOfType.
void LobbyEditorScreen::clickRemoveAll(rt::MouseEvent&) {
  if (activeFurni || furniItems.empty()) {
    Tracer::log("Hey, you have furni in your hand! Can't remove all right now!");
    return;
  }
  removePanelExpanded = true;
  auto panel = clip->mc("removepanel");
  panel->child("removeall_btn")->setVisible(false);
  panel->child("removefurni_btn")->setVisible(true);
  panel->child("removeposters_btn")->setVisible(true);
}

// Puts away every placed item of one type, provided no piece is in hand. The panel folds up again
// whether or not anything was removed.
void LobbyEditorScreen::removeAllOfType(const std::string& type) {
  if (!activeFurni && !furniItems.empty()) {
    Tracer::log("Remove all furni!");
    // Walks from the end because putting an item away can shrink furniItems; the bounds test below
    // covers a list that lost more than one entry in a step.
    for (std::size_t i = furniItems.size(); i-- > 0;) {
      if (i >= furniItems.size()) continue;
      FurnitureItem* item = furniItems[i].get();
      if (!item || item->data.type != type) continue;
      // Each item goes through the same pick up and put away steps as a single piece, in that
      // order.
      pickupFurni(item->data, item->xtile, item->ytile);
      putAwayFurni(item);
    }
    shouldShowPutAway = false;
    hideFurniHUD(nullptr, true);
    playScreenSound(*gameObj, "set_empty_cup.wav");
  } else {
    Tracer::log("Hey, you have furni in your hand! Can't remove all right now!");
  }
  foldRemovePanel();
}

void LobbyEditorScreen::clickRemoveAllFurni(rt::MouseEvent&) { removeAllOfType(FurniData::TYPE_FURNI); }

void LobbyEditorScreen::clickRemoveAllPosters(rt::MouseEvent&) { removeAllOfType(FurniData::TYPE_POSTER); }

void LobbyEditorScreen::toggleColorPopup(bool trim) {
  // Either colour button counts as having learned the feature, so the tip is marked as trained
  // before the popups change.
  gameObj->userData->setTrained("toptrim");
  if (whichContextTraining == "toptrim") removeContextTraining();
  hideTrainingTips();
  closeInventory();
  // A second tap on the same button closes its popup; the other button switches it.
  bool& open = trim ? showTrimPopup : showTopPopup;
  (trim ? showTopPopup : showTrimPopup) = false;
  open = !open;
}

void LobbyEditorScreen::clickTrimButton(rt::MouseEvent&) { toggleColorPopup(true); }

void LobbyEditorScreen::clickTopButton(rt::MouseEvent&) { toggleColorPopup(false); }

void LobbyEditorScreen::clickColorPanel(rt::MouseEvent&) {
  auto panel = clip->mc("colorpanel");
  // The mouse position is read in the panel's own coordinates, which pickColorAt uses directly as
  // pixel positions in colorBMP.
  pickColorAt(panel->mouseX(), panel->mouseY());
}

void LobbyEditorScreen::pickColorAt(double px, double py) {
  if (!colorBMP || px < 0 || py < 0 || px >= colorBMP->width() || py >= colorBMP->height()) return;
  // Keeps the low 24 bits, red, green and blue: 0xFF336699 becomes 0x336699.
  const uint32_t colour = colorBMP->getPixel(static_cast<int>(px), static_cast<int>(py)) & 0xFFFFFF;
  Tracer::info("Use X/Y: " + rt::numberToText(px) + ", " + rt::numberToText(py) +
               ". Color = " + rt::numberToText(colour));
  auto& user = *gameObj->userData;
  if (showTrimPopup) {
    user.lobbyTrim = colour;
    // Placed items are retinted one by one on a trim change, while the top colour needs only the
    // bitmap redraw below.
    for (auto& item : furniItems)
      if (item) item->updateWindowTint();
  } else if (showTopPopup) {
    user.lobbyTop = colour;
  }
  showTrimPopup = false;
  showTopPopup = false;
  updateLobbyBitmap();
}

}  // namespace dinerGame::screens
