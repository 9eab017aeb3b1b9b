#pragma once
// Slot 1 saved between days 1 and 2, with tips and tickets to spend and a few
// lobby pieces owned but not placed: where the shop, the lobby editor and the
// between-days panel are checked from. The collector's slot owns one of every
// piece and poster the catalogue sells instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ProfileGame.hpp"

namespace testing_support {

// The slot, its owned pieces bought by `buy` from the profile's tips.
inline void writeSlotBetweenDays(const std::filesystem::path& dir, const std::function<void(ProfileGame&)>& buy) {
  ProfileGame game(std::make_shared<rt::FileStore>(dir));
  auto& user = game.user();
  user.createNewSlot(1, "Shopper", "zovid");
  playCareer(user, 1);  // the first day, to its end
  user.totalTips = 300000;
  user.totalTickets = 3;
  buy(game);
  user.saveData(false);
  user.flushSaveSlot();
}

inline void writeShopperSlot(const std::filesystem::path& dir) {
  writeSlotBetweenDays(dir, [](ProfileGame& game) {
    for (const char* tag : {"furni_crisporatable_medium", "poster_buffalo", "furni_palm_tree"})
      ASSERT_TRUE(game.user().purchaseFurniture(tag, true)) << tag;
  });
}

// The tags of every piece and poster the lobby's catalogue sells, in its order.
inline std::vector<std::string> lobbyPiecesAndPosters(const dinerGame::data::GameData& data) {
  using dinerGame::data::FurniData;
  std::vector<std::string> tags;
  for (const FurniData& item : data.furniItems)
    if (item.type == FurniData::TYPE_FURNI || item.type == FurniData::TYPE_POSTER) tags.push_back(item.tag);
  return tags;
}

// The pieces whose art carries no name: a window shows the sky. Every other
// piece and poster names itself on its art by its title.
inline bool namesNothing(const std::string& tag) {
  for (const char* window : {"poster_window", "poster_window2", "poster_window3", "poster_window4"})
    if (tag == window) return true;
  return false;
}

inline void writeCollectorSlot(const std::filesystem::path& dir) {
  writeSlotBetweenDays(dir, [](ProfileGame& game) {
    for (const std::string& tag : lobbyPiecesAndPosters(*game.game.gameData)) {
      game.user().totalTips = 300000;
      ASSERT_TRUE(game.user().purchaseFurniture(tag, true)) << tag;
    }
    game.user().totalTips = 300000;
  });
}

}  // namespace testing_support
