// Lobby pieces whose place lies outside their grid, set on the profile as no
// load leaves them: the lobby editor and the order station each leave them out
// of the room and the grids, name them in the log and go on, the day with them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/screens/LobbyEditorScreen.hpp"
#include "dinerGame/screens/OrderScreen.hpp"
#include "layout/ScreenWalk.hpp"
#include "support/HeadlessCareer.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

namespace {

using dinerGame::data::FurniData;
using dinerGame::data::LobbyPlacementRow;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tags of the pieces standing in a room, in order.
template <typename Items>
std::vector<std::string> tagsOf(const Items& items) {
  std::vector<std::string> tags;
  for (const auto& item : items) tags.push_back(item->data.tag);
  return tags;
}

TEST(LobbyOffGrid, PiecesOffTheirGridStayOutOfTheEditorAndTheCounter) {
  testing_support::TempDir data;
  testing_support::writeShopperSlot(data.path());
  testing_support::HeadlessCareer career(data.path());
  auto& p = *career.player;
  auto& game = career.game();
  ASSERT_TRUE(layout_test::openBetweenDays(p)) << p.failure;

  // The shopper's table and poster stand on their grids; its palm tree is
  // asked for off the floor, on part of a tile, past the edges, at no tile.
  auto& user = *game.userData;
  for (auto& owned : user.furniInventory)
    if (owned.tag == "furni_crisporatable_medium" || owned.tag == "poster_buffalo") owned.unplaced = 0, owned.placed = 1;
  const std::vector<LobbyPlacementRow> good = {{"furni_crisporatable_medium", 2, 1}, {"poster_buffalo", 4, 2}};
  const std::vector<std::pair<LobbyPlacementRow, std::string>> bad = {
      {{"furni_palm_tree", -1, 0}, "-1,0"},         {{"furni_palm_tree", 14.5, 2}, "14.5,2"},
      {{"furni_palm_tree", 0, 3}, "0,3"},           {{"furni_palm_tree", 15, 1}, "15,1"},
      {{"poster_buffalo", kNaN, 0}, "NaN,0"},       {{"poster_buffalo", 14, 6}, "14,6"},
      {{"furni_palm_tree", 0x1p54, 1}, "18014398509481984,1"}, {{"furni_palm_tree", 6.5, 2}, "6.5,2"}};
  user.lobbyPlacement = {good[0], bad[0].first};
  for (std::size_t i = 1; i < bad.size(); ++i) user.lobbyPlacement.push_back(bad[i].first);
  user.lobbyPlacement.push_back(good[1]);

  testing_support::TraceCapture trace;
  ASSERT_TRUE(layout_test::pressStrip(p, "StartDayPanel", "Decorate Lobby")) << p.failure;
  ASSERT_TRUE(p.runUntil([&] { return game.lobbyEditorScreen && game.lobbyEditorScreen->existingFurniIsSet; }, 600,
                         "the lobby editor"))
      << p.failure;
  auto& editor = *game.lobbyEditorScreen;
  EXPECT_EQ(tagsOf(editor.furniItems), (std::vector<std::string>{"furni_crisporatable_medium", "poster_buffalo"}));
  // Only the good pieces' cells are taken.
  std::vector<std::vector<int>> wall(7, std::vector<int>(16, 0)), floor(3, std::vector<int>(16, 0));
  for (const auto& row : good) {
    const FurniData& piece = *game.gameData->getFurniFromTag(row.tag);
    auto& grid = piece.type == FurniData::TYPE_POSTER ? wall : floor;
    for (int r = 0; r < piece.depth; ++r)
      for (int c = 0; c < piece.width; ++c) grid[static_cast<std::size_t>(row.y + r)][static_cast<std::size_t>(row.x + c)] = 1;
  }
  EXPECT_EQ(editor.wallGrid, wall);
  EXPECT_EQ(editor.floorGrid, floor);
  for (const auto& [row, cell] : bad)
    EXPECT_TRUE(trace.has("Saved lobby row skipped: " + row.tag + " at " + cell + " lies outside its grid")) << cell;

  for (int i = 0; i < 30; ++i) p.frame();
  ASSERT_TRUE(p.press("backtogame_btn")) << p.failure;
  ASSERT_TRUE(p.runUntil([&] { return !game.lobbyEditorScreen && p.panel("StartDayPanel") &&
                                      !p.panel("StartDayPanel")->isAnimating(); },
                         600, "the between-days panel"))
      << p.failure;

  // The day: the counter's lobby shows the good pieces only, and customers come in.
  ASSERT_TRUE(p.startNextDay()) << p.failure;
  ASSERT_TRUE(game.orderScreen);
  EXPECT_EQ(tagsOf(game.orderScreen->furniItems),
            (std::vector<std::string>{"furni_crisporatable_medium", "poster_buffalo"}));
  for (const auto& [row, cell] : bad)
    EXPECT_TRUE(trace.has("Lobby item " + row.tag + " lies off the lobby grid at " + cell)) << cell;
  ASSERT_TRUE(p.playOrder()) << p.failure;
}

}  // namespace
