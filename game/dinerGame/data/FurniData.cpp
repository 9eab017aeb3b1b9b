#include "dinerGame/data/FurniData.hpp"

#include <utility>

namespace dinerGame::data {

FurniData::FurniData(std::string theme, std::string tag, std::string title, int price, std::string effect,
                     std::string description, std::string type, int width, int depth, int waitingOffset,
                     std::string special, std::string scoreType, std::string toppingType, bool inStore)
    : inStore(inStore),
      tag(std::move(tag)),
      title(std::move(title)),
      effect(std::move(effect)),
      description(std::move(description)),
      type(std::move(type)),
      special(std::move(special)),
      scoreType(std::move(scoreType)),
      toppingType(std::move(toppingType)),
      theme(std::move(theme)),
      price(price),
      waitingOffset(waitingOffset),
      width(width),
      depth(depth) {}

int FurniData::getMaxPoints(const std::string& forTheme) const {
  int points = waitingOffset * 10;
  if (theme == forTheme) points *= SCORE_MONTH_MULTI;
  return points;
}

}  // namespace dinerGame::data
