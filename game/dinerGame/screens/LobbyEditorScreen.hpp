#pragma once
// The lobby editor, laid over the game on the overlay layer between days. The
// player takes furniture and posters out of the inventory drawer, places and
// moves them on the floor and wall grids, changes wallpaper, flooring and the
// trim and countertop colours, and sees the lobby's points. Leaving saves the
// profile and goes back to the between-days panel.
//
// The pieces in the room are FurnitureItem figures; the grids, the saved layout
// (UserData::lobbyPlacement) and the inventory counts are kept in step by
// placeFurni, pickupFurni and putAwayFurni. The room behind them is one picture
// drawn from lobbyBackdropMC (createLobbyBackdropBitmap).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dinerGame/core/StandIn.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/ColorTransform.hpp"
#include "rt/geom/Point.hpp"

namespace dinerGame::core {
class GameModule;
}
namespace dinerGame::data {
class FurniData;
}
namespace dinerGame::models {
class FurnitureItem;
}
namespace rt {
class Event;
class MouseEvent;
}  // namespace rt

namespace dinerGame::screens {

class LobbyEditorScreen {
 public:
  static constexpr const char* CLIP_SYMBOL = "lobbyEditorMC";
  static constexpr const char* BACKDROP_SYMBOL = "lobbyBackdropMC";
  static constexpr const char* TRAINING_SYMBOL = "trainingMC";
  static constexpr const char* SWATCH_BITMAP = "colorswatches";
  static constexpr double BACKDROP_WIDTH = 915;
  static constexpr double BACKDROP_HEIGHT = 480;
  // The lobby score that earns the "lobbypoints" badge, and the pieces every theme needs for "allmatching".
  static constexpr double BADGE_POINTS = 750;
  static constexpr double BADGE_THEME_ITEMS = 10;

  explicit LobbyEditorScreen(core::GameModule* gameObj);
  LobbyEditorScreen(const LobbyEditorScreen&) = delete;
  LobbyEditorScreen& operator=(const LobbyEditorScreen&) = delete;
  virtual ~LobbyEditorScreen();

  // --- life, layout, arrows, tips, mute, exit ---
  void setupScreen();
  // Wide-screen layout: the clip starts at the visible left edge while the
  // stage-fixed children keep their stage places; the exit button keeps its
  // distance from the right edge. Run by the set-up and again whenever the
  // window changes shape.
  void placeEdgeElements();
  void clickHelp(rt::MouseEvent& e);
  void clickBackToGame(rt::MouseEvent& e);
  void checkForBadges();
  virtual void destroy();
  void clickScreen(rt::MouseEvent& e);
  void clickMute(rt::MouseEvent& e);
  void updateMuteButton();
  void clickUnmute(rt::MouseEvent& e);
  void showContextTraining(const std::string& context);
  void removeContextTraining();
  void showTrainingTips();
  // With an event the press goes no further.
  void hideTrainingTips(rt::MouseEvent* e = nullptr);
  void clickTrainingNext(rt::MouseEvent& e);
  void clickTrainingPrevious(rt::MouseEvent& e);

  // --- inventory drawer, put-away, remove-all, colours ---
  void setupInventory();
  void clickNext(rt::MouseEvent& e);
  void clickPrevious(rt::MouseEvent& e);
  void grabFurniFromInventory(rt::MouseEvent& e);
  void refreshInventory();
  void populatePanels();
  rt::Ref<rt::MovieClip> createThumbnail(const data::FurniData& data);
  void clickTrimButton(rt::MouseEvent& e);
  void clickTopButton(rt::MouseEvent& e);
  void clickColorPanel(rt::MouseEvent& e);
  void clickOpenInventory(rt::MouseEvent& e);
  void clickPutAway(rt::MouseEvent& e);
  void clickRemoveAll(rt::MouseEvent& e);
  void clickRemoveAllFurni(rt::MouseEvent& e);
  void clickRemoveAllPosters(rt::MouseEvent& e);
  void openInventory();
  void closeInventory();
  void clickChangeMode(rt::MouseEvent& e);
  void selectMode(const std::string& newMode);
  // The tab's panel with that tag taken out of the drawer (the panel number, 1 to 12).
  void takeOutOfInventory(int panelNumber);
  // Sets the colour of the open popup from the swatch pixel at (px, py) in the popup.
  void pickColorAt(double px, double py);

  // --- grids, placement, score, info box, frame update ---
  void createGrids();
  void createExistingFurni();
  // What a furniture item asks of the editor; virtual so tests of the items can stand in for it.
  virtual bool isWallGridFree(double x, double y, double w, double h);
  virtual bool isFloorGridFree(double x, double y, double w, double h);
  // Takes the piece's cells and records the placement.
  virtual void placeFurni(const data::FurniData& data, double x, double y);
  // Frees the piece's cells and removes the placement.
  virtual void pickupFurni(const data::FurniData& data, double x, double y);
  void adjustFloorLayering(double row);
  // Takes a piece (already picked up) out of the room; it is released after this tick.
  virtual void putAwayFurni(models::FurnitureItem* item);
  models::FurnitureItem* addFurni(const data::FurniData& data, bool isDragging, double x, double y,
                                  bool shouldHilite);
  virtual void setActiveFurni(models::FurnitureItem* item);
  void updateScreen(rt::Event& e);
  // Regrades the layout; with data, shows the match star at (x, y), or at the pointer for (-1, -1).
  virtual void gradeLayout(const data::FurniData* data, double x, double y);
  virtual void showFurniHUD(models::FurnitureItem* item);
  virtual void hideFurniHUD(models::FurnitureItem* item, bool force);
  bool roomForFurni(const data::FurniData& data) const;
  std::optional<rt::Point> getAvailableSpotForFurni(const data::FurniData& data) const;

  // --- the room's picture ---
  rt::Ref<rt::Bitmap> createLobbyBackdropBitmap();
  static rt::ColorTransform createColorTransform(double color);
  void updateLobbyBitmap();

  core::GameModule* gameObj;
  rt::Ref<rt::MovieClip> clip;
  std::vector<std::vector<int>> wallGrid;
  double wallGridWidth = 16;
  double wallGridHeight = 7;
  std::vector<std::vector<int>> floorGrid;
  double floorGridWidth = 16;
  double floorGridHeight = 3;
  std::vector<std::unique_ptr<models::FurnitureItem>> furniItems;
  models::FurnitureItem* activeFurni = nullptr;
  bool inventoryIsOpen = false;
  bool isInvOpening = false;
  bool isInvClosing = false;
  double invOpenSpeed = 4;
  int whichSet = 1;
  int panelsPerSet = 12;
  std::vector<std::string> workingArray;
  bool shouldShowNext = false;
  bool shouldShowPrev = false;
  bool existingFurniIsSet = false;
  std::string mode = "furni";
  rt::Ref<rt::MovieClip> trainingClip;
  std::string whichContextTraining = "none";
  rt::Ref<rt::Bitmap> backdropBitmap;
  bool shouldShowPutAway = false;
  double putAwayClosedX = -91;
  double putAwayOpenX = 0;
  double putAwayTweenSpeed = 2;
  bool showTrimPopup = false;
  bool showTopPopup = false;
  std::shared_ptr<rt::BitmapData> colorBMP;
  double barRange = 103;
  double pointbarStartX = -20;
  double freshbarStartX = 338;
  double miniFreshBarRange = 76;
  double miniFreshStartX = -107;
  bool shouldShowFurniHUD = false;
  double hideFurniHUDTimer = 0;
  double hideFurniHUDTimerMax = 15;
  models::FurnitureItem* whichHUDFurni = nullptr;
  double furniHUDTargetX = -1000;
  double furniHUDTargetY = 0;
  bool firstVisit = false;
  bool removePanelExpanded = false;

 protected:
  // Keeps the game object and builds nothing: for test doubles of the game shell.
  LobbyEditorScreen(core::GameModule* gameObj, core::StandIn);

 private:
  // The visible left edge the stage-fixed children were last placed against.
  double placedLeft = 0;
  rt::MovieClip& inventory() const;
  rt::Ref<rt::MovieClip> inventoryPanel(int n) const;
  void setPageButtons(bool next, bool prev);
  void silenceFurniMusic();
  void setMusicVolume(const std::string& tag, double volume);
  void removeAllOfType(const std::string& type);
  void foldRemovePanel();
  void toggleColorPopup(bool trim);
  // The grid a piece of that kind stands on: the wall's for a poster, the floor's for floor furniture.
  std::vector<std::vector<int>>* gridOf(const data::FurniData& data);
  void markCells(const data::FurniData& data, double x, double y, int value);
  // Whether a saved layout row can stand in the room; logs why not.
  bool isSavedRowValid(const std::string& tag, const data::FurniData* data, double x, double y) const;
  void updatePutAway();
  void updateRemovePanel();
  void updateFurniHUD();
  void updateInventoryDrawer();

  rt::ListenerScope listeners;
};

}  // namespace dinerGame::screens
