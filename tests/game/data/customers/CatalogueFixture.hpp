#pragma once
// A game object with a real profile and the customer catalogue. The profile's
// topping lists are filled here with every food tag and its title; a test
// unlocks (and reveals) the toppings it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/UserData.hpp"

class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game.userData = rt::makeOwned<dinerGame::data::UserData>(&game);
    game.customerData = rt::makeOwned<dinerGame::data::CustomerData>(&game);
    for (const auto& [tag, title] : kToppings) {
      user().toppingIndexes.push_back(tag);
      user().toppingNames.push_back(title);
    }
    user().toppingsUnlocked.assign(kToppings.size(), 0);
    user().toppingsRevealed.assign(kToppings.size(), 0);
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

  static inline const std::vector<std::pair<std::string, std::string>> kToppings = {
      {"wing", "Wings"},
      {"boneless", "Boneless Wings"},
      {"strips", "Chicken Strips"},
      {"shrimp", "Shrimp"},
      {"hogwing", "Hog Wings"},
      {"tofu", "Tofu Skewers"},
      {"bbq", "BBQ Sauce"},
      {"atomic", "Atomic Sauce"},
      {"teriyaki", "Teriyaki Sauce"},
      {"calypso", "Calypso Sauce"},
      {"medium", "Medium Sauce"},
      {"buffalo", "Buffalo Sauce"},
      {"spicygarlic", "Spicy Garlic Sauce"},
      {"honeymustard", "Honey Mustard Sauce"},
      {"wildonion", "Wild Onion Sauce"},
      {"wasabi", "Wasabi Sauce"},
      {"parmesan", "Parmesan Sauce"},
      {"smokybacon", "Smoky Bacon Sauce"},
      {"thaichili", "Thai Chili Sauce"},
      {"scorchberry", "Scorchberry Sauce"},
      {"carrot", "Carrots"},
      {"fry", "French Fries"},
      {"greenpepper", "Green Peppers"},
      {"celery", "Celery"},
      {"cheesecubes", "Cheese Cubes"},
      {"redpepper", "Red Peppers"},
      {"curlyfry", "Curly Fries"},
      {"potatoskin", "Potato Skins"},
      {"ranch", "Ranch Dip"},
      {"bluecheese", "Blue Cheese Dip"},
      {"mangochili", "Mango Chili Dip"},
      {"kungpao", "Kung Pao Dip"},
      {"zestypesto", "Zesty Pesto Dip"},
      {"awesomesauce", "Awesome Sauce Dip"},
  };
};
