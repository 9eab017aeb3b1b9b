/*
 * Looks up holiday toppers by month and topping records by month or type. Month lookups first go
 * through lookupMonth, which turns a January that is not allowed into 999; the records come from
 * toppingItems, which starts empty. A lookup that finds nothing answers with placeholder names, an
 * empty list or null.
 */
#include "dinerGame/data/ToppingData.hpp"

#include <utility>

namespace dinerGame::data {

namespace {

// January has its own toppers only in a new year; otherwise look up a month no table has.
int lookupMonth(int month, bool allowJanuary) { return month == 1 && !allowJanuary ? 999 : month; }

}  // namespace

ToppingItem::ToppingItem(std::string type, std::string pieceName, int month, double capacity, double collisionPaddingX,
                         double collisionPaddingY, double nudgeAmount, double dropRate, double maxSpeed, bool isSauce,
                         const std::vector<std::uint32_t>* sauceColors, std::uint32_t sauceGlowColor,
                         double rotationMin, double rotationMax)
    : isSauce(isSauce),
      type(std::move(type)),
      pieceName(std::move(pieceName)),
      collisionPaddingX(collisionPaddingX),
      collisionPaddingY(collisionPaddingY),
      rotationMin(rotationMin),
      rotationMax(rotationMax),
      nudgeAmount(nudgeAmount),
      dropRate(dropRate),
      maxSpeed(maxSpeed),
      capacity(capacity),
      month(month) {
  // The list is copied, so the caller's own may go away afterwards.
  if (sauceColors) this->sauceColors = *sauceColors;
  if (sauceGlowColor != 0) this->sauceGlowColor = sauceGlowColor;
}

// toppersByMonth starts with one empty row, so month 0 answers an empty list, while month 5 lies
// past the end and answers the three empty toppers.
ToppingData::ToppingData(core::GameModule* gameObj) : gameObj(gameObj), toppersByMonth(1) {}

std::vector<std::string> ToppingData::getHolidayToppers(int month, bool allowJanuary) const {
  const int m = lookupMonth(month, allowJanuary);
  // A negative month has no table either; it gets the empty toppers rather than a bad index.
  if (m >= 0 && static_cast<std::size_t>(m) < toppersByMonth.size()) return toppersByMonth[static_cast<std::size_t>(m)];
  return {"topper_empty", "topper_empty", "topper_empty"};
}

// The pointers lead into toppingItems itself, so they stop being valid once that vector grows or
// is reassigned.
std::vector<ToppingItem*> ToppingData::getHolidayToppingData(int month, bool allowJanuary) {
  const int m = lookupMonth(month, allowJanuary);
  std::vector<ToppingItem*> found;
  for (auto& item : toppingItems) {
    if (item.month == m) found.push_back(&item);
  }
  return found;
}

ToppingItem* ToppingData::getToppingItemData(const std::string& type) {
  for (auto& item : toppingItems) {
    if (item.type == type) return &item;
  }
  return nullptr;
}

}  // namespace dinerGame::data
