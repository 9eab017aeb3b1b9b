#pragma once
// Slot 1 saved between days 2 and 3, with tips and tickets to spend and a few
// lobby pieces owned but not placed: where the shop, the lobby editor and the
// between-days panel are checked from.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dinerGame/data/UserData.hpp"
#include "rt/net/SharedObjectStore.hpp"
#include "support/ProfileGame.hpp"

namespace testing_support {

inline void writeShopperSlot(const std::filesystem::path& dir) {
  ProfileGame game(std::make_shared<rt::FileStore>(dir));
  auto& user = game.user();
  user.createNewSlot(1, "Shopper", "zovid");
  user.currentDay = 2;
  user.totalTips = 300000;
  user.totalTickets = 3;
  for (const char* tag : {"furni_crisporatable_medium", "poster_buffalo", "furni_palm_tree"})
    ASSERT_TRUE(user.purchaseFurniture(tag, true)) << tag;
  user.saveData(false);
  user.flushSaveSlot();
}

}  // namespace testing_support
