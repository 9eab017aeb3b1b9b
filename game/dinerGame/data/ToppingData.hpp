#pragma once
// Holiday toppers: the tables exist for holiday months, but no month has
// toppers, so every lookup answers the empty-topper set or nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::data {

class ToppingItem {
 public:
  // Only a non-empty colour list and a non-zero glow colour replace the defaults.
  ToppingItem(std::string type, std::string pieceName, int month, double capacity, double collisionPaddingX,
              double collisionPaddingY, double nudgeAmount, double dropRate, double maxSpeed, bool isSauce = false,
              const std::vector<std::uint32_t>* sauceColors = nullptr, std::uint32_t sauceGlowColor = 0,
              double rotationMin = 0, double rotationMax = 360);

  bool isSauce = false;
  std::uint32_t sauceGlowColor = 0;
  std::string type = "topping";
  std::string pieceName = "movieclipname";
  std::vector<std::uint32_t> sauceColors;
  std::vector<double> sauceThicknessDone = std::vector<double>(6, 3);
  std::vector<double> sauceThicknessFall = std::vector<double>(6, 2);
  double collisionPaddingX = 10;
  double collisionPaddingY = 7;
  double rotationMin = 0;
  double rotationMax = 360;
  double nudgeAmount = 5;
  double dropRate = 1;
  double maxSpeed = 12;
  double capacity = 20;
  int month = 0;
};

class ToppingData {
 public:
  explicit ToppingData(core::GameModule* gameObj);

  // The topper names of a month; January counts only when allowed.
  std::vector<std::string> getHolidayToppers(int month, bool allowJanuary = false) const;
  std::vector<ToppingItem*> getHolidayToppingData(int month, bool allowJanuary = false);
  ToppingItem* getToppingItemData(const std::string& type);

  core::GameModule* gameObj = nullptr;
  std::vector<ToppingItem> toppingItems;
  std::vector<std::vector<std::string>> toppersByMonth;
};

}  // namespace dinerGame::data
