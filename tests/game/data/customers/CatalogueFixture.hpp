#pragma once
// A game object with the game tables, a real profile and the customer
// catalogue; a test unlocks (and reveals) the toppings it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"

class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game.gameData = rt::makeOwned<dinerGame::data::GameData>(&game);
    game.userData = rt::makeOwned<dinerGame::data::UserData>(&game);
    game.customerData = rt::makeOwned<dinerGame::data::CustomerData>(&game);
    // The profile's topping lists follow the unlock schedule's topping rows.
    user().toppingIndexes.clear();
    user().toppingNames.clear();
    for (const auto& row : game.gameData->unlockArray) {
      if (row.type != "topping" && row.type != "toppingfiller") continue;
      user().toppingIndexes.push_back(row.tag);
      user().toppingNames.push_back(row.title);
    }
    ASSERT_EQ(user().toppingIndexes.size(), 34u);
    user().toppingsUnlocked.assign(34, 0);
    user().toppingsRevealed.assign(34, 0);
  }

  dinerGame::data::UserData& user() { return *game.userData; }
  dinerGame::data::CustomerData& catalogue() { return *game.customerData; }

  // Unlocks exactly these toppings; with revealed, they are shown as well.
  void unlockOnly(std::initializer_list<std::string> tags, bool revealed = true) {
    std::fill(user().toppingsUnlocked.begin(), user().toppingsUnlocked.end(), 0);
    std::fill(user().toppingsRevealed.begin(), user().toppingsRevealed.end(), 0);
    for (const auto& tag : tags) setTopping(tag, true, revealed);
  }
  void unlockAll() {
    std::fill(user().toppingsUnlocked.begin(), user().toppingsUnlocked.end(), 1);
    std::fill(user().toppingsRevealed.begin(), user().toppingsRevealed.end(), 1);
  }
  void setTopping(const std::string& tag, bool unlocked, bool revealed) {
    auto it = std::find(user().toppingIndexes.begin(), user().toppingIndexes.end(), tag);
    ASSERT_NE(it, user().toppingIndexes.end()) << tag;
    auto i = static_cast<std::size_t>(it - user().toppingIndexes.begin());
    user().toppingsUnlocked[i] = unlocked ? 1 : 0;
    user().toppingsRevealed[i] = revealed ? 1 : 0;
  }

  dinerGame::core::GameModule game;
};
