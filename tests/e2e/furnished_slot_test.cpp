// A saved game whose lobby is furnished: bought pieces placed on both grids,
// another wallpaper, flooring and trim. It must come back whole from the
// player's data folder. With CRISPORA_LOBBY_SLOT_DIR set, the slot is written
// there for the command-line check that continues it by clicks: still on its
// first day, so that Continue leads straight into the day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/UserData.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ProfileGame.hpp"
#include "support/TempDir.hpp"

namespace {

struct Placement {
  const char* tag;
  double x, y;
};

// A window with the sky behind it, posters, tables, an arcade cabinet, gum and a jukebox.
const Placement kLobby[] = {
    {"poster_window", 1, 0},
    {"poster_window3", 12, 1},
    {"poster_buffalo", 5, 1},
    {"poster_viva", 8, 2},
    {"furni_crisporatable_medium", 0, 0},
    {"furni_gumball_cloudberry", 6, 0},
    {"furni_arcade_grilljak", 9, 0},
    {"furni_valentine_jukebox", 3, 1},
    {"furni_crisporatable_small", 11, 1},
    {"furni_taco_cactus", 0, 2},
    {"furni_comicbooks", 13, 2},
};

void furnish(dinerGame::data::UserData& user) {
  user.createNewSlot(1, "Lobby", "zovid");
  user.totalTips = 250000;
  for (const auto& p : kLobby) {
    ASSERT_TRUE(user.purchaseFurniture(p.tag, true)) << p.tag;
    ASSERT_TRUE(user.placeFurniInLobby(p.tag, p.x, p.y)) << p.tag;
  }
  // The wallpaper and the flooring bought and put up as the lobby editor does.
  ASSERT_TRUE(user.purchaseFurniture("wall8", true));
  ASSERT_TRUE(user.placeWallpaperInLobby("wall8", 8));
  ASSERT_TRUE(user.purchaseFurniture("floor5", true));
  ASSERT_TRUE(user.placeFlooringInLobby("floor5", 5));
  user.lobbyTrim = 0x2a6fb0;
  user.lobbyTop = 0xf2c14e;
  user.saveData(false);
  user.flushSaveSlot();
}

TEST(FurnishedSlot, AFurnishedLobbyComesBackFromTheDataFolder) {
  testing_support::TempDir temp;
  const char* wanted = std::getenv("CRISPORA_LOBBY_SLOT_DIR");
  const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : temp.path();
  if (wanted) std::filesystem::remove_all(dir);
  std::vector<dinerGame::data::LobbyPlacementRow> saved;
  {
    testing_support::ProfileGame game(std::make_shared<rt::FileStore>(dir));
    furnish(game.user());
    saved = game.user().lobbyPlacement;
  }
  testing_support::ProfileGame again(std::make_shared<rt::FileStore>(dir));
  again.user().loadData(1);
  EXPECT_EQ(again.user().currentDay, 1);
  EXPECT_EQ(again.user().lobbyPlacement, saved);
  EXPECT_EQ(again.user().lobbyWallpaper, 8);
  EXPECT_EQ(again.user().lobbyTrim, 0x2a6fb0u);
}

}  // namespace
