/*
 * Answers the grades' questions about a plate from its plain records. Each item reports its sauce
 * quality and which ordered rows it can stand for, by its own tags or by its substitute marks. The
 * plate's two order queries share one collector, which walks the order's rows, picks the matching
 * items that pass a filter and sorts them by angle. The lists hold shared pointers to the plate's
 * own items, so a change made through a list shows on the plate.
 */
#include "dinerGame/models/PlateContents.hpp"

#include <algorithm>

#include "dinerGame/data/CustomerOrder.hpp"
#include "dinerGame/data/FoodData.hpp"
#include "dinerGame/models/WingOrder.hpp"

namespace dinerGame::models {

using data::FoodData;
using ItemList = std::vector<std::shared_ptr<PlateItem>>;

bool PlateItem::isMeat() const { return FoodData::isMeat(type); }

bool PlateItem::isOversauced() const {
  // The gap must exceed one unit: 8 units on 6 pieces count as oversauced, 7 on 6 do not.
  return isMeat() && FoodData::getSauceNumberAmount(sauceAmountValue) - orderMeatAmount > 1;
}

double PlateItem::getSauceQualityFrame() const {
  // A piece adds its three measures as fractions before scaling, where the bowl
  // scales each first: right at a cut-off the two can round apart.
  const double amount = WingOrder::saucePercent(sauceAmountValue, orderMeatAmount);
  // The three measures weigh the same: 0.9 + 1.0 + 0.8 = 2.7 becomes a score of 90.
  return WingOrder::qualityFrameOf((amount + sauceSpinValue + sauceTumbleValue) * 100 / 3);
}

void PlateItem::setMeatSubstitute(const std::string& meat, const std::string& sauce) {
  subMeatType = meat;
  subSauceType = sauce;
}

std::string PlateItem::getType() const { return subMeatType ? *subMeatType : type; }

std::string PlateItem::getSauce() const { return subSauceType ? *subSauceType : sauceType; }

std::string PlateItem::getTypeString() const {
  // One mark alone is not enough here, whereas getType and getSauce each look at their own mark.
  if (subMeatType && subSauceType) return *subMeatType + "_" + *subSauceType;
  return isMeat() ? type + "_" + sauceType : type;
}

double PlateItem::getRotationOnPlate() const { return rotationOnPlate; }

bool PlateItem::matchesWingRow(const data::WingRow& row) const {
  // Substitute marks add a second match and don't cancel the first, so a marked piece can still
  // belong to the row of its own tags.
  if (type == row.meat && sauceType == row.sauce) return true;
  return subMeatType && subSauceType && *subMeatType == row.meat && *subSauceType == row.sauce;
}

ItemList PlateContents::getMeatItems() const {
  ItemList meats;
  for (const auto& item : foodItems)
    if (item->isMeat()) meats.push_back(item);
  return meats;
}

namespace {

// Equal angles keep their listing order, as the plate's own sort does.
void sortByRotation(ItemList& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->getRotationOnPlate() < b->getRotationOnPlate(); });
}

// Every ordered row in order, wing rows first, with the items that belong to it.
template <class RowFilter, class ItemFilter>
ItemList collect(const ItemList& foodItems, const data::CustomerOrder& order, RowFilter rowWanted,
                 ItemFilter itemWanted) {
  ItemList result;
  for (const auto& row : order.wings) {
    if (!rowWanted(row.distro)) continue;
    // The whole plate is scanned anew for each row, and nothing is taken out once matched, so two
    // identical rows list the same item twice.
    for (const auto& item : foodItems)
      if (item->matchesWingRow(row) && itemWanted(*item)) result.push_back(item);
  }
  for (const auto& row : order.sides) {
    if (!rowWanted(row.distro)) continue;
    for (const auto& item : foodItems)
      if (item->type == row.side && itemWanted(*item)) result.push_back(item);
  }
  // Row order survives just as a tie-break: at equal angles a wing row's item comes before a
  // side's.
  sortByRotation(result);
  return result;
}

}  // namespace

ItemList PlateContents::getItemsOfDistro(const data::CustomerOrder& order, const std::string& distro) const {
  return collect(
      foodItems, order, [&](const std::string& rowDistro) { return rowDistro == distro; },
      [](const PlateItem&) { return true; });
}

ItemList PlateContents::getItemsOnHalf(const data::CustomerOrder& order, const std::string& half) const {
  bool left = half == FoodData::DISTRO_LEFT;
  // Any other name gives an empty list; without this test it would be treated as the right half.
  if (!left && half != FoodData::DISTRO_RIGHT) return {};
  return collect(
      foodItems, order, [](const std::string&) { return true; },
      [left](const PlateItem& item) {
        double angle = item.getRotationOnPlate();
        // The halves never overlap: 0 counts as left and exactly 180 as right.
        return left ? angle < 180 : angle >= 180;
      });
}

}  // namespace dinerGame::models
