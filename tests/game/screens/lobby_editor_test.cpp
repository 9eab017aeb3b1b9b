// The lobby editor over a started game with a new slot: arrows, the grids and
// their cell test, free spots, the saved layout and damaged rows, the score
// display and the match star, the drawer's pages and pictures, remove-all,
// colours, the room's picture, the music pieces and the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TitleSlotsGame.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/managers/ChallengeManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/geom/Point.hpp"
#include "rt/media/Sound.hpp"
#include "rt/text/TextField.hpp"
#include "support/PointerInput.hpp"
#include "support/ProfileGame.hpp"

namespace title_slots_test {
namespace {

using dinerGame::data::FurniData;
using dinerGame::data::FurniInventoryRow;
using dinerGame::data::LobbyPlacementRow;
using dinerGame::screens::LobbyEditorScreen;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class Lobby : public TitleSlotsGame {
 protected:
  Lobby() {
    game.realLobbyEditor = true;
    game.removeSplashScreen();
    game.userData->createNewSlot(1, "Sam", "zovid");
  }
  void own(const std::string& tag, double unplaced) {
    game.userData->furniInventory.push_back(FurniInventoryRow{tag, unplaced, 0, 1, 0});
  }
  // Opens the editor and runs its first frame, which builds the saved layout.
  LobbyEditorScreen& open() {
    game.showLobbyEditorScreen();
    frames(1);
    return editor();
  }
  LobbyEditorScreen& editor() { return *game.lobbyEditorScreen; }
  const FurniData& item(const std::string& tag) { return *game.gameData->getFurniFromTag(tag); }
  // Runs the drawer open.
  void openDrawer() {
    editor().openInventory();
    frames(40);
  }
  // The grid cells the placed rows cover, as the editor should hold them.
  void expectGridsMatchLayout() {
    std::vector<std::vector<int>> wall(7, std::vector<int>(16, 0)), floor(3, std::vector<int>(16, 0));
    std::map<std::string, double> placed;
    for (const auto& row : game.userData->lobbyPlacement) {
      const FurniData& d = item(row.tag);
      auto& grid = d.type == FurniData::TYPE_POSTER ? wall : floor;
      for (int r = 0; r < d.depth; ++r)
        for (int c = 0; c < d.width; ++c) grid[static_cast<std::size_t>(row.y + r)][static_cast<std::size_t>(row.x + c)] += 1;
      placed[row.tag] += 1;
    }
    EXPECT_EQ(editor().wallGrid, wall);
    EXPECT_EQ(editor().floorGrid, floor);
    for (const auto& inv : game.userData->furniInventory) {
      const std::string& type = item(inv.tag).type;
      if (type == FurniData::TYPE_POSTER || type == FurniData::TYPE_FURNI) {
        EXPECT_EQ(inv.placed, placed[inv.tag]) << inv.tag;
      }
    }
    EXPECT_EQ(editor().furniItems.size(), game.userData->lobbyPlacement.size());
  }
  bool logged(const std::string& part) const {
    return std::any_of(trace.lines.begin(), trace.lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

TEST_F(Lobby, FirstVisitShowsTheInventoryArrowALaterOneTheColourArrow) {
  open();
  EXPECT_TRUE(editor().firstVisit);
  EXPECT_EQ(editor().whichContextTraining, "inventory");
  EXPECT_TRUE(game.userData->hasTrained("inventory"));
  EXPECT_TRUE(game.userData->hasVisitedLobbyEditor);
  game.removeLobbyEditorScreen();
  frames(1);
  open();
  EXPECT_FALSE(editor().firstVisit);
  EXPECT_EQ(editor().whichContextTraining, "toptrim");
  EXPECT_FALSE(game.userData->hasTrained("toptrim"));
}

TEST_F(Lobby, TheCellTestStopsAtTheGridsEdges) {
  open();
  struct Case {
    double x, y, w, h;
    bool wall, floor;
  };
  const Case cases[] = {
      {0, 0, 16, 7, true, false},  {0, 0, 16, 3, true, true},   {1, 0, 16, 1, false, false},
      {-1, 0, 1, 1, false, false}, {0, 6, 1, 1, true, false},   {0, 6, 1, 2, false, false},
      {15, 2, 1, 1, true, true},   {0, 0, 0, 9, true, true},    {3, 3, 2, -1, true, true},
      {kNaN, 0, 1, 1, false, false}, {0, kNaN, 1, 1, false, false}, {kNaN, 0, 0, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    EXPECT_EQ(editor().isWallGridFree(c.x, c.y, c.w, c.h), c.wall);
    EXPECT_EQ(editor().isFloorGridFree(c.x, c.y, c.w, c.h), c.floor);
  }
  editor().wallGrid[2][5] = 1;
  EXPECT_FALSE(editor().isWallGridFree(4, 1, 2, 2));
  EXPECT_TRUE(editor().isWallGridFree(6, 1, 2, 2));
}

// New posters fill the wall from the top left, row by row; floor pieces take the
// leftmost free place, the back row first.
TEST_F(Lobby, FreeSpotsFollowTheirOrder) {
  open();
  auto& e = editor();
  for (auto& row : e.wallGrid) std::fill(row.begin(), row.end(), 1);
  e.wallGrid[3][5] = e.wallGrid[3][6] = 0;
  EXPECT_FALSE(e.roomForFurni(item("poster_buffalo")));  // 3 x 1 in a 2 x 1 gap
  const auto gap = e.getAvailableSpotForFurni(item("poster_ticket"));
  ASSERT_TRUE(gap);
  EXPECT_EQ(std::make_pair(gap->x, gap->y), std::make_pair(5.0, 3.0));

  for (auto& row : e.wallGrid) std::fill(row.begin(), row.end(), 1);
  for (int r = 5; r < 7; ++r) std::fill(e.wallGrid[static_cast<std::size_t>(r)].begin(), e.wallGrid[static_cast<std::size_t>(r)].end(), 0);
  EXPECT_FALSE(e.getAvailableSpotForFurni(item("poster_atomic")));  // three deep never anchors below row 4

  const FurniData& table = item("furni_crisporatable_large");  // 4 wide
  auto spot = e.getAvailableSpotForFurni(table);
  ASSERT_TRUE(spot);
  EXPECT_EQ(std::make_pair(spot->x, spot->y), std::make_pair(0.0, 0.0));
  e.floorGrid[0][0] = e.floorGrid[0][3] = 1;
  spot = e.getAvailableSpotForFurni(table);
  ASSERT_TRUE(spot);
  EXPECT_EQ(std::make_pair(spot->x, spot->y), std::make_pair(0.0, 1.0));
  EXPECT_TRUE(e.roomForFurni(item("wall8")));
}

// A damaged save never puts a piece outside its grid or an unknown piece in the
// room: such rows are skipped with a log line, the good rows load as before.
TEST_F(Lobby, DamagedLayoutRowsAreSkipped) {
  own("poster_buffalo", 0);
  own("furni_flag1", 0);
  game.userData->furniInventory.back().placed = 1;
  game.userData->lobbyPlacement = {
      {"furni_flag1", 2, 1},     {"no_such_piece", 0, 0}, {"wall8", 0, 0},       {"poster_buffalo", 14, 0},
      {"poster_buffalo", 0, 7},  {"furni_flag1", -1, 0},  {"furni_flag1", 14.5, 0}, {"furni_flag1", 15, 2},
      {"furni_flag1", 0.5, 0},   {"furni_flag1", 6, 1.5}, {"poster_buffalo", kNaN, 2}, {"poster_buffalo", 3, kInf},
      {"furni_flag1", 1e300, 0}, {"furni_flag1", 0x1p54, 0}, {"poster_buffalo", -0.5, 3},
  };
  open();
  ASSERT_EQ(editor().furniItems.size(), 1u);
  EXPECT_EQ(editor().furniItems[0]->data.tag, "furni_flag1");
  EXPECT_EQ(editor().floorGrid[1][2], 1);
  EXPECT_EQ(editor().floorGrid[1][3], 1);
  int taken = 0;
  for (const auto& row : editor().floorGrid) taken += static_cast<int>(std::count(row.begin(), row.end(), 1));
  for (const auto& row : editor().wallGrid) taken += static_cast<int>(std::count(row.begin(), row.end(), 1));
  EXPECT_EQ(taken, 2);
  EXPECT_TRUE(logged("no catalogue item no_such_piece"));
  EXPECT_TRUE(logged("poster_buffalo at 14,0 lies outside its grid"));
  EXPECT_TRUE(logged("furni_flag1 at 0.5,0 lies outside its grid"));
  EXPECT_TRUE(logged("poster_buffalo at NaN,2 lies outside its grid"));
  EXPECT_TRUE(logged("wall8 is a wallpaper"));
  EXPECT_TRUE(editor().existingFurniIsSet);
}

// A piece put down on cells outside its grid, or on part of a cell, takes no
// cell and no place in the layout: it stays in storage, and the log names it
// and the cell. On its grid it is placed.
TEST_F(Lobby, PlacingOffTheGridIsRefused) {
  own("furni_flag1", 1);    // 2 wide
  own("poster_atomic", 1);  // 3 by 3
  open();
  const struct {
    const char* tag;
    double x, y;
    const char* cell;
  } cases[] = {
      {"furni_flag1", -1, 0, "-1,0"},     {"furni_flag1", 15, 0, "15,0"},         {"furni_flag1", 0, 3, "0,3"},
      {"furni_flag1", 0.5, 1, "0.5,1"},   {"furni_flag1", kNaN, 1, "NaN,1"},      {"furni_flag1", 0x1p54, 0, "18014398509481984,0"},
      {"poster_atomic", 14, 0, "14,0"},   {"poster_atomic", 0, 5, "0,5"},         {"poster_atomic", 2, kInf, "2,Infinity"},
      {"poster_atomic", 2, -0.5, "2,-0.5"},
  };
  const auto empty = [](std::size_t rows) { return std::vector<std::vector<int>>(rows, std::vector<int>(16, 0)); };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + c.cell);
    editor().placeFurni(item(c.tag), c.x, c.y);
    EXPECT_EQ(editor().wallGrid, empty(7));
    EXPECT_EQ(editor().floorGrid, empty(3));
    EXPECT_TRUE(game.userData->lobbyPlacement.empty());
    EXPECT_EQ(game.userData->getFurniAmount(c.tag, false), 1);
    EXPECT_TRUE(logged("Lobby piece " + std::string(c.tag) + " not placed: cell " + c.cell + " lies outside its grid"));
  }
  editor().placeFurni(item("furni_flag1"), 14, 2);
  EXPECT_EQ(editor().floorGrid[2][14] + editor().floorGrid[2][15], 2);
  EXPECT_EQ(game.userData->lobbyPlacement, (std::vector<LobbyPlacementRow>{{"furni_flag1", 14, 2}}));
}

// Taking pieces out, removing them and removing all posters keep the grids, the
// saved layout and the counts in step, whatever the order.
TEST_F(Lobby, GridsLayoutAndCountsStayInStep) {
  const std::vector<std::string> tags = {"poster_buffalo", "poster_ticket", "poster_atomic", "furni_flag1",
                                         "furni_crisporatable_large", "furni_palm_tree"};
  for (const auto& t : tags) own(t, 4);
  open();
  std::mt19937 random(7);
  for (int step = 0; step < 60; ++step) {
    auto& e = editor();
    const int action = static_cast<int>(random() % 4);
    if (action <= 1) {
      const FurniData& d = item(tags[random() % tags.size()]);
      if (game.userData->getFurniAmount(d.tag, false) < 1) continue;
      if (const auto spot = e.getAvailableSpotForFurni(d)) e.addFurni(d, false, spot->x, spot->y, true);
    } else if (action == 2 && !e.furniItems.empty()) {
      auto* piece = e.furniItems[random() % e.furniItems.size()].get();
      e.pickupFurni(piece->data, piece->xtile, piece->ytile);
      e.putAwayFurni(piece);
    } else if (action == 3) {
      rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
      e.clickRemoveAllPosters(press);
    }
    frames(1);
    SCOPED_TRACE(step);
    expectGridsMatchLayout();
  }
}

// Remove all posters: the floor pieces stay, the posters go back to the inventory.
TEST_F(Lobby, RemovingAllPostersKeepsTheFloorPieces) {
  own("poster_buffalo", 1);
  own("poster_ticket", 1);
  own("furni_flag1", 3);
  game.userData->furniInventory.back() = FurniInventoryRow{"furni_flag1", 0, 3, 1, 0};
  game.userData->furniInventory[game.userData->furniInventory.size() - 3] = FurniInventoryRow{"poster_buffalo", 0, 1, 1, 0};
  game.userData->furniInventory[game.userData->furniInventory.size() - 2] = FurniInventoryRow{"poster_ticket", 0, 1, 1, 0};
  game.userData->lobbyPlacement = {{"poster_buffalo", 0, 0}, {"furni_flag1", 0, 0}, {"poster_ticket", 5, 2},
                                   {"furni_flag1", 4, 1},    {"furni_flag1", 8, 2}};
  open();
  frames(10);
  press(*editor().clip, "removepanel.removeall_btn");
  EXPECT_TRUE(editor().removePanelExpanded);
  frames(10);
  press(*editor().clip, "removepanel.removeposters_btn");
  EXPECT_EQ(editor().furniItems.size(), 3u);
  EXPECT_EQ(game.userData->getFurniAmount("poster_buffalo", false), 1);
  EXPECT_EQ(game.userData->getFurniAmount("poster_ticket", false), 1);
  EXPECT_EQ(game.userData->getFurniAmount("furni_flag1", false), 0);
  EXPECT_FALSE(editor().removePanelExpanded);
  expectGridsMatchLayout();
}

// The score line and bars show the profile's figures; a new piece of a theme
// already in the room shows the match star with the count.
TEST_F(Lobby, TheScoreAndTheMatchStar) {
  own("furni_crisporatable_small", 2);
  open();
  auto& e = editor();
  auto& user = *game.userData;
  const double max = user.getLobbyMaxPoints();
  const double points = rt::num::round(max * user.getLobbyPercent());
  EXPECT_EQ(e.clip->tf("points_txt")->text(), rt::numberToText(points) + "/" + rt::numberToText(max) + " Points");
  EXPECT_DOUBLE_EQ(e.clip->child("pointbar")->x(), e.pointbarStartX + points / max * e.barRange);

  const FurniData& table = item("furni_crisporatable_small");  // theme "W"
  e.addFurni(table, false, 0, 0, true);
  const auto& star = *e.clip->mc("matchstar");
  EXPECT_FALSE(star.visible());  // the first "W" piece matches nothing
  e.addFurni(table, false, 4, 0, true);
  EXPECT_TRUE(star.visible());
  EXPECT_EQ(star.path<rt::TextField>("inside.num_txt")->text(), "2");
  EXPECT_GE(star.x(), star.width() / 2);
  EXPECT_GE(star.y(), star.height() / 2);
  EXPECT_GT(user.getLobbyMaxPoints(), max);
}

// Twelve panels a page; taking the last piece of the last page falls back a page.
TEST_F(Lobby, DrawerPagesAndTheirFallback) {
  std::vector<std::string> furni;
  for (const auto& f : game.gameData->furniItems)
    if (f.type == FurniData::TYPE_FURNI && f.inStore && furni.size() < 25) furni.push_back(f.tag);
  for (std::size_t i = 0; i < 12; ++i) own(furni[i], 1);
  open();
  auto& e = editor();
  EXPECT_EQ(e.mode, "furni");
  e.populatePanels();
  EXPECT_FALSE(e.shouldShowNext);
  own(furni[12], 1);
  e.refreshInventory();
  e.populatePanels();
  EXPECT_TRUE(e.shouldShowNext);
  for (std::size_t i = 13; i < 25; ++i) own(furni[i], 1);
  e.refreshInventory();
  e.whichSet = 3;
  e.populatePanels();
  EXPECT_TRUE(e.clip->path("inventory.panels.panel1")->visible());
  EXPECT_FALSE(e.clip->path("inventory.panels.panel2")->visible());
  openDrawer();
  frames(30);
  e.whichSet = 3;
  e.populatePanels();
  press(*e.clip, "inventory.panels.panel1");
  EXPECT_EQ(e.whichSet, 2);
  EXPECT_EQ(e.workingArray.size(), 24u);
}

// A piece with no free place shows its panel's warning and the drawer stays open.
TEST_F(Lobby, NoRoomShowsTheWarning) {
  own("furni_freezietreats", 1);  // 5 wide
  open();
  for (auto& row : editor().floorGrid) std::fill(row.begin(), row.end(), 1);
  openDrawer();
  ASSERT_TRUE(editor().inventoryIsOpen);
  press(*editor().clip, "inventory.panels.panel1");
  EXPECT_TRUE(editor().clip->path("inventory.panels.panel1.warning")->visible());
  EXPECT_TRUE(editor().inventoryIsOpen);
  EXPECT_TRUE(editor().furniItems.empty());
  EXPECT_TRUE(logged("NOT ENOUGH ROOM!"));
}

// The drawer's pictures fit a 73 x 60 box.
TEST_F(Lobby, DrawerPicturesFitTheirBox) {
  open();
  auto tall = editor().createThumbnail(item("poster_thaichili"));  // 28 x 60: fits as it is
  EXPECT_DOUBLE_EQ(tall->width(), 28);
  EXPECT_DOUBLE_EQ(tall->height(), 60);
  EXPECT_DOUBLE_EQ(tall->x(), 22.5);
  EXPECT_DOUBLE_EQ(tall->y(), 0);
  auto flag = editor().createThumbnail(item("furni_flag1"));  // 60 x 90: by its height
  EXPECT_NEAR(flag->width(), 40, 1e-9);
  EXPECT_NEAR(flag->height(), 60, 1e-9);
  EXPECT_NEAR(flag->x(), 16.5, 1e-9);
  EXPECT_NEAR(flag->y(), 60, 1e-9);
  auto wide = editor().createThumbnail(item("furni_freezietreats"));  // 156 x 70: by its width
  EXPECT_NEAR(wide->width(), 73, 1e-9);
  EXPECT_NEAR(wide->height(), 70 * 73.0 / 156, 1e-9);
  auto wall = editor().createThumbnail(item("wall9"));
  EXPECT_DOUBLE_EQ(wall->scaleX(), 0.25);
  EXPECT_EQ(wall->numChildren(), 4);  // two strips and their masks
}

// A tap outside the swatch picture changes nothing; inside it sets the open popup's colour.
TEST_F(Lobby, ColoursComeFromTheSwatchPicture) {
  open();
  auto& e = editor();
  auto& user = *game.userData;
  const uint32_t trim = user.lobbyTrim;
  e.showTrimPopup = true;
  e.pickColorAt(-1, 5);
  e.pickColorAt(5, e.colorBMP->height());
  EXPECT_EQ(user.lobbyTrim, trim);
  EXPECT_TRUE(e.showTrimPopup);
  const uint32_t expected = e.colorBMP->getPixel(45, 5) & 0xFFFFFF;
  e.pickColorAt(45.7, 5.2);
  EXPECT_EQ(user.lobbyTrim, expected);
  EXPECT_FALSE(e.showTrimPopup);
  EXPECT_EQ(user.lobbyTop, 0x00FF2Du);
}

// The room is one picture at the cached-art scale, shown at stage size; a new
// one frees the old one's pixels first.
TEST_F(Lobby, TheRoomPictureAndItsTint) {
  open();
  auto& e = editor();
  auto first = e.backdropBitmap;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bitmapData()->width(), 1464);
  EXPECT_EQ(first->bitmapData()->height(), 768);
  EXPECT_NEAR(first->width(), 915, 1e-9);
  EXPECT_NEAR(first->height(), 480, 1e-9);
  e.updateLobbyBitmap();
  EXPECT_TRUE(first->bitmapData()->disposed());
  EXPECT_NE(e.backdropBitmap, first);
  EXPECT_EQ(e.backdropBitmap->parent(), e.clip->child("backdrop_holder").get());

  const auto red = LobbyEditorScreen::createColorTransform(0xBF0000);
  EXPECT_DOUBLE_EQ(red.redMultiplier, 191.0 / 255);
  EXPECT_DOUBLE_EQ(red.greenMultiplier, 0);
  EXPECT_DOUBLE_EQ(red.blueMultiplier, 0);
  EXPECT_DOUBLE_EQ(red.alphaMultiplier, 1);
  const auto green = LobbyEditorScreen::createColorTransform(0x00FF2D);
  EXPECT_DOUBLE_EQ(green.greenMultiplier, 1);
  EXPECT_DOUBLE_EQ(green.blueMultiplier, 45.0 / 255);
}

// The music piece's loop plays while one stands in the room; the last one put away silences it.
TEST_F(Lobby, TheLastMusicPiecePutAwaySilencesItsLoop) {
  const std::string jukebox = game.gameData->jukeboxTag;
  ASSERT_FALSE(jukebox.empty());
  own(jukebox, 2);
  // Loops need the sound log's backend, which the fixture installs after the game started.
  game.soundManager = rt::makeOwned<dinerGame::managers::SoundManager>(&game);
  open();
  auto& e = editor();
  auto* first = e.addFurni(item(jukebox), false, 0, 0, true);
  auto* second = e.addFurni(item(jukebox), false, 8, 0, true);
  auto& loop = game.soundManager->track_jukebox;
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->soundTransform().volume, 1);
  e.pickupFurni(second->data, second->xtile, second->ytile);
  e.putAwayFurni(second);
  EXPECT_EQ(loop->soundTransform().volume, 1);
  e.pickupFurni(first->data, first->xtile, first->ytile);
  e.putAwayFurni(first);
  EXPECT_EQ(loop->soundTransform().volume, 0);
}

// On a view wider than the stage the clip starts at the visible left edge and
// the stage-fixed children are shifted back; the exit sits at the right edge.
TEST_F(Lobby, WideScreensKeepTheStageFixedChildrenInPlace) {
  game.OFFSCREEN_LEFT = -100;
  game.OFFSCREEN_RIGHT = 740;
  open();
  auto& e = editor();
  EXPECT_DOUBLE_EQ(e.clip->x(), -100);
  EXPECT_DOUBLE_EQ(e.clip->child("inventory_open_btn")->x(), 530 + 100);
  EXPECT_DOUBLE_EQ(e.clip->child("colorpanel")->x(), 13 + 100);
  EXPECT_DOUBLE_EQ(e.clip->child("help_btn")->x(), 44);
  EXPECT_DOUBLE_EQ(e.clip->child("backtogame_btn")->x(), 740 + 100 - 72);
  EXPECT_DOUBLE_EQ(e.pointbarStartX, -20 + 100);
  EXPECT_DOUBLE_EQ(e.freshbarStartX, 338 + 100);
  EXPECT_DOUBLE_EQ(e.trainingClip->x(), 100);
}

// A window that changes shape under the open editor lays it out as one opened
// at the new size: the stage-fixed children keep their stage places, the clip and
// the exit follow the edges, and the bars fill from the same stage points.
TEST_F(Lobby, AResizedWindowLaysTheOpenEditorOutAsOneOpenedAtThatSize) {
  const char* const children[] = {"inventory", "fader",     "hudbar",         "points_txt",   "point_plate",
                                  "fresh_plate", "fresh_label", "pointmask",  "freshmask",    "pointbg",
                                  "freshbg",   "inventory_close_btn", "inventory_open_btn", "invshadow",
                                  "top_btn",   "trim_btn",  "top_swatch",     "trim_swatch",  "trainingtips",
                                  "colorpanel", "backtogame_btn", "help_btn"};
  auto layout = [&] {
    auto& e = editor();
    std::vector<double> xs = {e.clip->x(), e.pointbarStartX, e.freshbarStartX, e.trainingClip->x()};
    for (const char* name : children) xs.push_back(e.clip->child(name)->x());
    return xs;
  };
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1136, 640}, Size{1400, 700}, Size{1024, 768}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    host.runtime().resize(size.w, size.h);
    host.runtime().deliverInput();
    game.userData->trainingFlags.clear();  // the inventory arrow shows on each opening
    open();
    const auto opened = layout();
    game.removeLobbyEditorScreen();
    frames(1);
    host.runtime().resize(1024, 768);
    host.runtime().deliverInput();
    game.userData->trainingFlags.clear();
    open();
    host.runtime().resize(size.w, size.h);
    host.runtime().deliverInput();
    EXPECT_EQ(layout(), opened);
    game.removeLobbyEditorScreen();
    frames(1);
  }
}

// A piece in the hand let go outside the window, where the release reaches only
// the stage, is let go all the same: it has no tile there and goes home.
TEST_F(Lobby, APieceInTheHandEndsOnAReleaseOutsideTheWindow) {
  auto& user = *game.userData;
  user.furniInventory.push_back(FurniInventoryRow{"furni_crisporatable_small", 0, 1, 1, 0});
  user.lobbyPlacement = {{"furni_crisporatable_small", 3, 1}};
  auto& e = open();
  ASSERT_EQ(e.furniItems.size(), 1u);
  auto& piece = *e.furniItems[0];
  rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
  piece.clip->dispatchEvent(down);
  ASSERT_EQ(e.activeFurni, &piece);
  host.pointerMove(300, 200);
  frames(1);
  testing_support::releaseAt(host, {-30, host.stage().stageHeight() / 2.0});
  EXPECT_EQ(e.activeFurni, nullptr);
  EXPECT_FALSE(piece.isDragging);
  EXPECT_TRUE(piece.isTweeningBack);
}

// The tips page round in both directions; help sets the lobby-points flag.
TEST_F(Lobby, TrainingTipsPageRound) {
  open();
  auto& e = editor();
  rt::MouseEvent press(rt::MouseEvent::MOUSE_DOWN);
  e.clickHelp(press);
  auto tips = e.clip->mc("trainingtips");
  EXPECT_TRUE(tips->visible());
  EXPECT_EQ(e.whichContextTraining, "none");
  EXPECT_TRUE(game.userData->hasTrained("lobbypoints"));
  e.clickTrainingPrevious(press);
  EXPECT_EQ(tips->currentFrame(), tips->totalFrames());
  e.clickTrainingNext(press);
  EXPECT_EQ(tips->currentFrame(), 1);
  e.hideTrainingTips();
  EXPECT_FALSE(tips->visible());
}

// Every theme needs ten pieces (wallpaper and flooring counted) for the matching badge.
TEST_F(Lobby, TheBadgeCheckCountsEachThemesPieces) {
  for (const int rows : {7, 8}) {
    SCOPED_TRACE(rows);
    auto& user = *game.userData;
    user.furniInventory.push_back(FurniInventoryRow{"furni_flag1", 0, static_cast<double>(rows), 1, 0});
    user.lobbyPlacement.clear();
    for (int i = 0; i < rows; ++i) user.lobbyPlacement.push_back({"furni_flag1", 2.0 * i, 0});
    user.lobbyWallpaper = 8;  // "Crispora" like the flags
    user.lobbyFlooring = 8;
    trace.lines.clear();
    open().checkForBadges();
    EXPECT_TRUE(logged("Items in each theme: " + std::to_string(rows + 2)));
    game.removeLobbyEditorScreen();
    frames(1);
  }
}

// The info box fades in at a quarter a frame; let go by force it fades from the
// next frame, let go gently it stays 15 frames first.
TEST_F(Lobby, TheInfoBoxFadesByItsRules) {
  own("furni_flag1", 1);
  game.userData->furniInventory.back() = FurniInventoryRow{"furni_flag1", 0, 1, 1, 0};
  game.userData->lobbyPlacement = {{"furni_flag1", 3, 2}};
  open();
  auto& e = editor();
  auto* piece = e.furniItems.front().get();
  auto hud = e.clip->mc("furnihud");
  e.showFurniHUD(piece);
  frames(4);
  EXPECT_DOUBLE_EQ(hud->alpha(), 1);
  e.hideFurniHUD(piece, false);
  frames(15);
  EXPECT_DOUBLE_EQ(hud->alpha(), 1);
  frames(4);
  EXPECT_DOUBLE_EQ(hud->alpha(), 0);
  e.showFurniHUD(piece);
  frames(4);
  e.hideFurniHUD(nullptr, true);
  frames(1);
  EXPECT_DOUBLE_EQ(hud->alpha(), 0.75);
  frames(3);
  EXPECT_DOUBLE_EQ(hud->alpha(), 0);
}

// The colour popup's palette holds pure black. Picked there for the counter
// top and for the trim, it is saved as 0, and the game started again shows both black.
TEST_F(Lobby, BlackPickedForTheTopAndTheTrimIsBlackWhenTheGameStartsAgain) {
  LobbyEditorScreen& e = open();
  std::optional<rt::Point> black;
  for (int y = 0; y < e.colorBMP->height() && !black; ++y)
    for (int x = 0; x < e.colorBMP->width() && !black; ++x)
      if ((e.colorBMP->getPixel(x, y) & 0xFFFFFF) == 0) black = rt::Point(x + 0.5, y + 0.5);
  ASSERT_TRUE(black) << "the palette holds no black";
  for (const char* button : {"top_btn", "trim_btn"}) {
    SCOPED_TRACE(button);
    press(*e.clip, button);
    frames(2);
    const rt::Point at = e.clip->mc("colorpanel")->localToGlobal(*black);
    host.pointerDown(at.x, at.y);
    host.pointerUp(at.x, at.y);
    frames(2);
  }
  EXPECT_EQ(game.userData->lobbyTop, 0u);
  EXPECT_EQ(game.userData->lobbyTrim, 0u);
  press(*e.clip, "backtogame_btn");

  testing_support::ProfileGame again(store);
  again.user().loadData(1);
  EXPECT_TRUE(again.user().loadRepairs.empty()) << again.user().loadRepairs.front();
  EXPECT_EQ(again.user().lobbyTop, 0u);
  EXPECT_EQ(again.user().lobbyTrim, 0u);
}

// Leaving saves the slot, reopens the between-days panel and closes the editor.
TEST_F(Lobby, LeavingSavesAndReturnsToThePanel) {
  own("furni_flag1", 1);
  open();
  editor().addFurni(item("furni_flag1"), false, 3, 2, true);
  frames(2);
  press(*editor().clip, "backtogame_btn");
  EXPECT_EQ(game.lobbyEditorScreen, nullptr);
  EXPECT_EQ(openPanels("StartDayPanel"), 1);
  const rt::Value saved = record(1);
  ASSERT_TRUE(saved.find("visitedlobby"));
  EXPECT_TRUE(saved.find("visitedlobby")->toBoolean());
  game.userData->loadData(1);
  ASSERT_EQ(game.userData->lobbyPlacement.size(), 1u);
  EXPECT_EQ(game.userData->lobbyPlacement[0], (LobbyPlacementRow{"furni_flag1", 3, 2}));
}

}  // namespace
}  // namespace title_slots_test
