/*
 * Takes over the constructor arguments as one clothing record, storing them as given with no check
 * or conversion.
 */
#include "dinerGame/data/ClothingItem.hpp"

#include <utility>

namespace dinerGame::data {

// The strings arrive by value and are moved into the fields. Each initialiser's inner name is the
// argument, the outer one the field.
ClothingItem::ClothingItem(std::string tag, std::string title, std::string description, std::string type, double price,
                           std::string gender, std::uint32_t options, bool inStore, bool addToDefaultInventory,
                           double holidayBonus, std::optional<std::string> tintSKU, double tintColor1,
                           double tintColor2, double tintColor3)
    : gender(std::move(gender)),
      type(std::move(type)),
      tag(std::move(tag)),
      title(std::move(title)),
      description(std::move(description)),
      options(options),
      price(price),
      inStore(inStore),
      addToDefaultInventory(addToDefaultInventory),
      holidayBonus(holidayBonus),
      tintSKU(std::move(tintSKU)),
      tintColor1(tintColor1),
      tintColor2(tintColor2),
      tintColor3(tintColor3) {}

}  // namespace dinerGame::data
