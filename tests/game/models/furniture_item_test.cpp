/*
 * Checks how a piece of furniture is turned from pointer pixels into grid tiles, dragged, dropped,
 * sent home or put away. A FurnitureItem asks the editor whether cells are free and tells it about
 * placing, picking up and grading; GridEditor answers from sets of taken cells and writes the
 * calls down. The fixture puts that editor into the game and on the stage before items are made. A
 * drag runs as a press on the clip, a pointer move, a frame in which the item follows, and a
 * release. Tests then compare the recorded calls, the clip's layer and position, and the sounds
 * heard.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dinerGame/data/GameData.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/events/MouseEvent.hpp"
#include "support/CustomerDay.hpp"
#include "support/SoundLog.hpp"

namespace {

using dinerGame::data::FurniData;
using dinerGame::models::FurnitureItem;

// An editor whose grids are a set of taken cells, recording what the items ask.
class GridEditor : public dinerGame::screens::LobbyEditorScreen {
 public:
  // Builds the part of the editor's clip that the items use. Layers and tray are reached by name,
  // so the names must match what the item code looks up.
  explicit GridEditor(dinerGame::core::GameModule* game) : LobbyEditorScreen(game, dinerGame::core::StandIn{}) {
    clip = rt::make<rt::MovieClip>();
    for (const char* name : {"wall_layer", "floor0_layer", "floor1_layer", "floor2_layer", "moving_layer"}) {
      auto layer = rt::make<rt::MovieClip>();
      layer->setName(name);
      clip->addChild(layer);
    }
    auto tray = rt::make<rt::MovieClip>();
    tray->setName("putaway_tray");
    // The filled rectangle gives the tray an extent. Its right edge at x = 80 decides whether a
    // drop at x = 40 counts as putting away.
    tray->graphics().beginFill(0x808080, 1);
    tray->graphics().drawRect(0, 0, 80, 80);
    tray->setY(390);
    clip->addChild(tray);
  }
  // The wall has 16 columns and 7 rows, and a poster's height counts.
  bool isWallGridFree(double x, double y, double w, double h) override { return free(wall, x, y, w, h, 16, 7); }
  // The floor has 16 columns and 3 rows. The depth is ignored: a floor piece takes one row however
  // deep it is, as in take().
  bool isFloorGridFree(double x, double y, double w, double) override { return free(floor, x, y, w, 1, 16, 3); }
  void placeFurni(const FurniData& data, double x, double y) override {
    take(data, x, y, true);
    calls.push_back("place " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  }
  void pickupFurni(const FurniData& data, double x, double y) override {
    take(data, x, y, false);
    calls.push_back("pickup");
  }
  // Lets go of the item before destroying it, so the editor keeps no pointer to a destroyed one.
  // The object itself still belongs to the fixture's list.
  void putAwayFurni(FurnitureItem* item) override {
    calls.push_back("putaway");
    if (activeFurni == item) activeFurni = nullptr;
    item->destroy();
  }
  // Data is passed when a match star may be given and is null for a plain regrade; the two are
  // recorded differently.
  void gradeLayout(const FurniData* data, double, double) override { calls.push_back(data ? "grade star" : "grade"); }

  std::set<std::pair<int, int>> wall, floor;
  std::vector<std::string> calls;

 private:
  static bool free(const std::set<std::pair<int, int>>& cells, double x, double y, double w, double h, double cols,
                   double rows) {
    // The borders come first: a piece 2 wide at column 15 would end at 17, past the 16 columns,
    // and is refused without looking at cells.
    if (x < 0 || y < 0 || x + w > cols || y + h > rows) return false;
    for (int i = 0; i < int(w); ++i)
      for (int j = 0; j < int(h); ++j)
        if (cells.count({int(x) + i, int(y) + j})) return false;
    return true;
  }
  void take(const FurniData& data, double x, double y, bool on) {
    auto& cells = data.type == FurniData::TYPE_POSTER ? wall : floor;
    // Must agree with the free-cell queries: a poster fills its depth in rows, a floor piece one
    // row.
    const int h = data.type == FurniData::TYPE_POSTER ? data.depth : 1;
    for (int i = 0; i < data.width; ++i)
      for (int j = 0; j < h; ++j) {
        // Cells are a set, not a count: taking one twice changes nothing, and a single release
        // frees it.
        if (on)
          cells.insert({int(x) + i, int(y) + j});
        else
          cells.erase({int(x) + i, int(y) + j});
      }
  }
};

struct FurnitureItemTest : customers_test::CustomerDay, ::testing::Test {
  // Points into the editor that the game owns after SetUp, so it is valid as long as the game
  // keeps that screen.
  GridEditor* editor = nullptr;
  testing_support::SoundLog sounds;

  void SetUp() override {
    auto made = std::make_unique<GridEditor>(&game);
    // The plain pointer has to be taken before ownership moves to the game, because the unique_ptr
    // is empty afterwards.
    editor = made.get();
    game.lobbyEditorScreen = rt::adoptOwned<dinerGame::screens::LobbyEditorScreen>(std::move(made));
    game.soundManager = rt::makeOwned<dinerGame::managers::SoundManager>(&game);
    host.stage().addChild(editor->clip);
  }
  void TearDown() override {
    // Some tests have already destroyed an item by this point, so destroy() must bear a second
    // call.
    for (auto& item : items) item->destroy();
  }
  const FurniData& row(const std::string& tag) { return *game.gameData->getFurniFromTag(tag); }
  rt::Ref<rt::MovieClip> layer(const char* name) { return editor->clip->mc(name); }
  // A placed item in the editor, its cells taken.
  FurnitureItem& place(const std::string& tag, double x, double y) {
    // The tag's type picks the layer: posters go to the wall, and other pieces start in
    // floor1_layer whatever row they are given.
    const FurniData& data = row(tag);
    items.push_back(std::make_unique<FurnitureItem>(
        &game, layer(data.type == FurniData::TYPE_POSTER ? "wall_layer" : "floor1_layer"), data, x, y, false, false,
        false));
    // Built with its last flag off, the item does not report its own placement, so the cells are
    // taken here. This also leaves a "place" entry in calls, which tests clear when they count on
    // the log.
    editor->placeFurni(data, x, y);
    return *items.back();
  }
  void pressOn(FurnitureItem& item) {
    // The press goes straight to the clip, wherever the pointer is. A test that cares about the
    // grip moves the pointer first.
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
    item.clip->dispatchEvent(down);
  }
  // Moves the pointer there, lets the item follow for a frame and releases.
  void dropAt(FurnitureItem& item, double x, double y) {
    host.pointerMove(x, y);
    // The position is updated per frame; without this one the release would act on the item's
    // earlier place.
    host.runFrames(1);
    rt::MouseEvent up(rt::MouseEvent::MOUSE_UP);
    item.clickFurni(&up);
  }
  // Held by pointer so that the references place() hands out stay valid when the list grows.
  std::vector<std::unique_ptr<FurnitureItem>> items;
};

TEST_F(FurnitureItemTest, PointerFallsIntoWallAndFloorTilesOnlyInsideTheBands) {
  // Wall cells are 32 pixels from (117, 13), so the wall ends before x = 629 and y = 237. At (628,
  // 236) the offsets are 511 and 223, which give column 15 and row 6.
  FurnitureItem& poster = place("poster_buffalo", 0, 0);
  // Floor rows are separate bands, y 258 to 290, 326 to 358 and one ending at 425, with both edges
  // counted in. Their left ends step back from 140 to 121 to 102, so the column depends on the
  // row: x = 121 is column 0 in row 1 but outside row 0.
  FurnitureItem& table = place("furni_crisporatable_small", 0, 1);
  const struct {
    FurnitureItem* item;
    double x, y;
    std::optional<std::pair<double, double>> tile;
  } cases[] = {
      {&poster, 117, 13, std::pair{0.0, 0.0}},    {&poster, 116.9, 13, std::nullopt},
      {&poster, 628, 236, std::pair{15.0, 6.0}},  {&poster, 629, 100, std::nullopt},
      {&poster, 200, 237, std::nullopt},          {&table, 140, 258, std::pair{0.0, 0.0}},
      {&table, 140, 290, std::pair{0.0, 0.0}},    {&table, 140, 300, std::nullopt},
      {&table, 140, 257, std::nullopt},           {&table, 121, 326, std::pair{0.0, 1.0}},
      {&table, 152, 358, std::pair{0.0, 1.0}},    {&table, 102, 425, std::pair{0.0, 2.0}},
      {&table, 101, 425, std::nullopt},           {&table, 613, 400, std::pair{15.0, 2.0}},
      {&table, 140 + 32 * 16, 270, std::nullopt}, {&table, 300, 440, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto t = c.item->pixelToTile(c.x, c.y);
    // Stops here on a mismatch, since the comparison below reads both optionals.
    ASSERT_EQ(t.has_value(), c.tile.has_value()) << c.x << "," << c.y;
    if (t) {
      EXPECT_EQ(std::pair(t->x, t->y), *c.tile) << c.x << "," << c.y;
    }
  }
  // An item's own tile goes through pixels and back.
  EXPECT_EQ(table.getGridTile(false)->y, 1);
  // The floor rows are 0 to 2, so row 3 has no tile to return.
  table.ytile = 3;
  EXPECT_FALSE(table.getGridTile(false));
}

TEST_F(FurnitureItemTest, PlacedItemsStandOnTheirTileAndFloorPiecesAreCachedPictures) {
  FurnitureItem& poster = place("poster_buffalo", 2, 1);
  FurnitureItem& table = place("furni_crisporatable_small", 3, 2);
  // Wall pieces hang from the cell's upper left corner: column 2 adds 64 and row 1 adds 32.
  EXPECT_EQ(poster.clip->x(), 117 + 64);
  EXPECT_EQ(poster.clip->y(), 13 + 32);
  EXPECT_FALSE(poster.bitmap) << "posters stay live clips";
  // Floor pieces stand on the lower edge of their band: row 2 starts at x = 102, column 3 adds 96,
  // and y is 425.
  EXPECT_EQ(table.clip->x(), 102 + 96);
  EXPECT_EQ(table.clip->y(), 425);
  ASSERT_TRUE(table.bitmap);
  EXPECT_EQ(table.bitmap->scaleX(), 1 / game.upscaleAmount);
  EXPECT_GT(table.bitmap->bitmapData()->width(), table.bitmap->width()) << "drawn at the upscale";
  EXPECT_TRUE(poster.hasBeenPlacedOnce);
  // Destroying has to drop the clip and also take it off its layer, or the picture would stay on
  // screen.
  table.destroy();
  EXPECT_FALSE(table.clip);
  EXPECT_EQ(layer("floor1_layer")->numChildren(), 0);
}

TEST_F(FurnitureItemTest, DropOutcomesPlaceOrPutAwayOrSendTheItemHome) {
  enum Outcome { Placed, PutAway, SlidHome };
  const struct {
    double x, y;
    bool trayShown;
    Outcome outcome;
  } cases[] = {
      {300, 280, true, Placed},    // a free floor tile of row 0
      {150, 270, true, Placed},    // the first tile of row 0
      {250, 300, true, SlidHome},  // between two floor bands
      {40, 300, true, PutAway},    // no tile, left of the tray's right edge
      {40, 300, false, SlidHome},  // the same while the tray is hidden
      {205, 350, true, SlidHome},  // the other table's cells
  };
  for (const auto& c : cases) {
    // The cases share one editor, so cells, calls and items of the case before are cleared before
    // new pieces are placed.
    editor->floor.clear();
    editor->calls.clear();
    items.clear();
    place("furni_crisporatable_medium", 3, 1);
    FurnitureItem& item = place("furni_crisporatable_small", 8, 1);
    // Drops the two "place" entries from the setup, leaving the calls of this drag.
    editor->calls.clear();
    host.pointerMove(item.clip->x() + 5, item.clip->y() - 5);
    pressOn(item);
    ASSERT_TRUE(item.isDragging);
    // Set after the press, because picking up an item turns the tray on and would overwrite it.
    editor->shouldShowPutAway = c.trayShown;
    // Forgets whatever the pick-up played, so that the lists below hold the drop's sounds.
    sounds.clear();
    dropAt(item, c.x, c.y);
    switch (c.outcome) {
      case Placed:
        EXPECT_EQ(editor->calls.back(), "grade") << c.x << "," << c.y << ": no match star after the first placement";
        EXPECT_FALSE(item.isDragging);
        EXPECT_EQ(item.clip->alpha(), 1);
        EXPECT_EQ(sounds.names(), std::vector<std::string>{"droptopping.wav"});
        break;
      case PutAway:
        EXPECT_EQ(editor->calls.back(), "putaway") << c.x << "," << c.y;
        EXPECT_FALSE(editor->shouldShowPutAway);
        EXPECT_EQ(sounds.names(), std::vector<std::string>{"set_empty_cup.wav"});
        break;
      case SlidHome:
        // The old cells are reserved before the slide ends, so another piece cannot be put there
        // meanwhile.
        EXPECT_EQ(editor->calls.back(), "place 8,1") << c.x << "," << c.y << ": cells taken back at once";
        EXPECT_TRUE(item.isTweeningBack);
        host.runFrames(40);
        EXPECT_FALSE(item.isTweeningBack);
        // Back on column 8 of row 1: 121 + 256 = 377 across, and 358, the lower edge of that band.
        EXPECT_EQ(item.clip->x(), 121 + 8 * 32);
        EXPECT_EQ(item.clip->y(), 358);
        EXPECT_EQ(item.clip->parent(), layer("floor1_layer").get());
        EXPECT_EQ(sounds.names(), std::vector<std::string>{"droptopping.wav"});
        break;
    }
    // Whatever the outcome, the editor's hand must be empty, or the next pick-up would be refused.
    EXPECT_EQ(editor->activeFurni, nullptr);
  }
}

TEST_F(FurnitureItemTest, OneItemInHandAtATimeAndNoneWhileSlidingHome) {
  FurnitureItem& a = place("furni_crisporatable_small", 0, 0);
  FurnitureItem& b = place("furni_crisporatable_small", 5, 0);
  pressOn(a);
  EXPECT_EQ(editor->activeFurni, &a);
  EXPECT_TRUE(editor->shouldShowPutAway);
  pressOn(b);
  EXPECT_FALSE(b.isDragging) << "a second pick-up is refused";
  dropAt(a, 250, 300);  // no tile: home it goes
  ASSERT_TRUE(a.isTweeningBack);
  pressOn(a);
  EXPECT_FALSE(a.isDragging) << "still sliding";
  // The hand is free as soon as the slide begins; just the sliding piece itself refuses to be
  // taken.
  pressOn(b);
  EXPECT_TRUE(b.isDragging) << "another placed item can be taken";
}

TEST_F(FurnitureItemTest, TheItemInHandFollowsThePointerOnTopOfItsLayer) {
  FurnitureItem& a = place("furni_crisporatable_small", 0, 1);
  place("furni_crisporatable_small", 6, 1);
  place("furni_crisporatable_small", 10, 1);
  pressOn(a);
  // The tile is taken, so the item does not snap. It stays centred on the pointer, 16 left of it
  // and 16 below, at half opacity, and is raised above its neighbours in the same layer.
  host.pointerMove(121 + 6 * 32 + 4, 340);  // over the table at column 6 of row 1
  host.runFrames(1);
  auto row1 = layer("floor1_layer");
  EXPECT_EQ(row1->getChildIndex(a.clip), row1->numChildren() - 1);
  EXPECT_EQ(a.clip->alpha(), 0.5);
  EXPECT_EQ(a.clip->x(), 121 + 6 * 32 + 4 - 16);
  EXPECT_EQ(a.clip->y(), 340 + 16);
  // Column (300 - 140) / 32 = 5 is free, so the clip jumps to the tile's corner at (300, 290),
  // turns nearly opaque and changes to that row's layer.
  host.pointerMove(300, 270);  // a free tile of row 0: snaps
  host.runFrames(1);
  EXPECT_EQ(a.clip->parent(), layer("floor0_layer").get());
  EXPECT_EQ(a.clip->alpha(), 0.9);
  EXPECT_EQ(a.clip->x(), 140 + 5 * 32);
  EXPECT_EQ(a.clip->y(), 290);
  // y = 300 lies between the first two bands. With no row to belong to, the item goes to the
  // moving layer.
  host.pointerMove(300, 300);
  host.runFrames(1);
  EXPECT_EQ(a.clip->parent(), layer("moving_layer").get());
}

TEST_F(FurnitureItemTest, ANewItemPlacesItselfWithTheMatchStarOnce) {
  const FurniData& data = row("poster_buffalo");
  // The last flag makes the constructor place the item itself, taking its cells and asking for a
  // grade with the star. Later drops grade without it, because hasBeenPlacedOnce is set by then.
  items.push_back(std::make_unique<FurnitureItem>(&game, layer("wall_layer"), data, 4, 2, false, false, true));
  FurnitureItem& item = *items.back();
  EXPECT_EQ(editor->calls, (std::vector<std::string>{"place 4,2", "grade star"}));
  EXPECT_TRUE(item.hasBeenPlacedOnce);
  EXPECT_TRUE(user().hasPlacedFurniture);
}

TEST_F(FurnitureItemTest, WindowsTakeTheTrimColourAndShowTheirPaneOnlyInTheEditor) {
  user().lobbyTrim = 0x336699;
  const FurniData& data = row("poster_window");
  for (bool inLobby : {false, true}) {
    items.push_back(std::make_unique<FurnitureItem>(&game, layer("wall_layer"), data, 0, 0, false, inLobby, false));
    FurnitureItem& item = *items.back();
    // The trim colour is split into channel multipliers: 0x33, 0x66 and 0x99 over 255 are 0.2, 0.4
    // and 0.6.
    const auto ct = item.clip->child("trim")->colorTransform();
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(ct.blueMultiplier, 0x99 / 255.0);
    // The pane is drawn on the clip's own graphics, so an empty command list means no pane, as in
    // the lobby.
    EXPECT_EQ(item.clip->graphics().commands().empty(), inLobby);
  }
  user().lobbyTrim = 0xFF0000;
  // A changed trim colour reaches a window that already exists through this call.
  items.back()->updateWindowTint();
  EXPECT_EQ(items.back()->clip->child("trim")->colorTransform().greenMultiplier, 0);
}

TEST_F(FurnitureItemTest, UnknownArtLeavesAnEmptyItemAndTheGameGoesOn) {
  // A copy, so that the changed tag does not alter the catalogue's row.
  FurniData bogus = row("furni_crisporatable_small");
  bogus.tag = "furni_no_such_piece";
  items.push_back(std::make_unique<FurnitureItem>(&game, layer("floor0_layer"), bogus, 1, 0, false, true, false));
  EXPECT_FALSE(items.back()->clip);
  // Destroying must also work on an item that never got a clip.
  items.back()->destroy();
}

}  // namespace
